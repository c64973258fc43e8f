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

install(TARGETS ${maskfield_targets} EXPORT maskfieldTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(directory ${maskfield_header_dirs})
  install(DIRECTORY ${directory}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.hpp" PATTERN internal EXCLUDE)
endforeach()
# The prompt for shell scripts and the demonstration, on the PATH beside the libraries.
if(PROJECT_IS_TOP_LEVEL)
  install(TARGETS maskfield-prompt maskfield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(EXPORT maskfieldTargets NAMESPACE maskfield::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)

set(MASKFIELD_EXPORTED_LIBRARIES ${maskfield_layers})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maskfieldConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
