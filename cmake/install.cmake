# Install and export: `cmake --install` puts headers and libraries in place, and
# find_package(maskfield) gives maskfield::console, maskfield::terminal, maskfield::field and
# maskfield::screen. The same names work in-tree (add_subdirectory, FetchContent).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(maskfield_libraries console field screen)
if(TARGET maskfield_terminal)
  list(APPEND maskfield_libraries terminal)
endif()

foreach(name ${maskfield_libraries})
  set_target_properties(maskfield_${name} PROPERTIES EXPORT_NAME ${name})
  target_include_directories(maskfield_${name} PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/maskfield>)
  add_library(maskfield::${name} ALIAS maskfield_${name})
  list(APPEND maskfield_targets maskfield_${name})
endforeach()

install(TARGETS ${maskfield_targets} EXPORT maskfieldTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY console field screen
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/maskfield
  FILES_MATCHING PATTERN "*.hpp")
install(EXPORT maskfieldTargets NAMESPACE maskfield::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/maskfieldConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/maskfieldConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/maskfield)
