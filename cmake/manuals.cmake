# The manual pages: maskfield-prompt(1), maskfield(1) for the demonstration and maskfield(3) for
# the library, with the README they point to.
if(NOT MASKFIELD_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/configure_on_install.cmake)

foreach(page maskfield-prompt.1 maskfield.1 maskfield.3)
  string(REGEX MATCH "[0-9]$" section ${page})
  maskfield_install_configured(${PROJECT_SOURCE_DIR}/docs/man/${page}.in
    ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
