# Install and export: `cmake --install` puts the public headers under include/maskfield/<layer>/
# (never those under internal/), the static libraries and maskfield-prompt in place, and
# find_package(maskfield) gives the imported targets maskfield::<layer> of every layer that
# maskfield_add_layer() declared with INSTALL.
include(CMakePackageConfigHelpers)

# A project that builds maskfield as part of itself usually installs only its own files.
option(MASKFIELD_INSTALL "Install maskfield's headers, libraries and CMake package"
  ${PROJECT_IS_TOP_LEVEL})
if(NOT MASKFIELD_INSTALL)
  return()
endif()

get_property(maskfield_layers GLOBAL PROPERTY MASKFIELD_INSTALLED_LAYERS)
get_property(maskfield_header_dirs GLOBAL PROPERTY MASKFIELD_INSTALLED_HEADERS)
list(REMOVE_DUPLICATES maskfield_header_dirs)
list(TRANSFORM maskfield_layers PREPEND maskfield_ OUTPUT_VARIABLE maskfield_targets)

# Each file belongs to one of two components, which `make package` makes two packages of:
# "programs" (the programs, their manual pages and completions, and the shared libraries they run
# on when the libraries are shared) and "development" (headers, libraries to link, the CMake and
# pkg-config files, maskfield(3)).
install(TARGETS ${maskfield_targets} EXPORT maskfieldTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT programs
    NAMELINK_COMPONENT development)
foreach(directory ${maskfield_header_dirs})
  install(DIRECTORY ${directory}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
    FILES_MATCHING PATTERN "*.hpp" PATTERN internal EXCLUDE)
endforeach()
# The prompt for shell scripts and the demonstration, on the PATH beside the libraries.
if(PROJECT_IS_TOP_LEVEL)
  install(TARGETS maskfield-prompt maskfield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT programs)
  # Programs that carry the terminal library's static archive say so to lintian.
  get_target_property(maskfield_static_programs maskfield MASKFIELD_STATIC_DEPENDENCIES)
  if(maskfield_static_programs AND TARGET maskfield_static_NCURSESW)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/maskfield.lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME maskfield
      COMPONENT programs)
  endif()
endif()
install(EXPORT maskfieldTargets NAMESPACE maskfield:: COMPONENT development
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)

set(MASKFIELD_EXPORTED_LIBRARIES ${maskfield_layers})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maskfieldConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield COMPONENT development)

# `cmake --install --strip` (and the package, which installs that way) strips the static libraries
# of their debug information too, as it strips programs and shared libraries: most of their size.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB _maskfield_archives
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libmaskfield_*.a\")
      foreach(_maskfield_archive \${_maskfield_archives})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment
          --remove-section=.note --enable-deterministic-archives \"\${_maskfield_archive}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()" COMPONENT development)
endif()
