# Install and export: `cmake --install` puts the public headers under include/maskfield/<layer>/
# (never those under internal/) and the static libraries in place, and find_package(maskfield) gives maskfield::console,
# maskfield::terminal, maskfield::field and maskfield::screen. The same names work in-tree, for a
# project that takes maskfield in with add_subdirectory or FetchContent.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A project that builds maskfield as part of itself usually installs only its own files.
option(MASKFIELD_INSTALL "Install maskfield's headers, libraries and CMake package"
  ${PROJECT_IS_TOP_LEVEL})

set(maskfield_libraries console terminal_core terminal field screen)

set(maskfield_targets)
foreach(name ${maskfield_libraries})
  set_target_properties(maskfield_${name} PROPERTIES EXPORT_NAME ${name})
  # The headers are C++20; a consumer gets the standard with the target.
  target_compile_features(maskfield_${name} PUBLIC cxx_std_20)
  target_include_directories(maskfield_${name} PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  add_library(maskfield::${name} ALIAS maskfield_${name})
  list(APPEND maskfield_targets maskfield_${name})
endforeach()

# Inside another project only the libraries are built by default; the demonstration program and
# the prompt stay available as targets of their own.
if(NOT PROJECT_IS_TOP_LEVEL)
  foreach(target maskfield maskfield_demo maskfield-prompt maskfield_prompt)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endif()

if(NOT MASKFIELD_INSTALL)
  return()
endif()

install(TARGETS ${maskfield_targets} EXPORT maskfieldTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
foreach(name ${maskfield_libraries})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${name}/include/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.hpp" PATTERN internal EXCLUDE)
endforeach()
# The prompt for shell scripts, on the PATH beside the libraries.
if(PROJECT_IS_TOP_LEVEL)
  install(TARGETS maskfield-prompt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(EXPORT maskfieldTargets NAMESPACE maskfield::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)

set(MASKFIELD_EXPORTED_LIBRARIES ${maskfield_libraries})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maskfieldConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
