# The manual pages, gzipped: maskfield-prompt(1) and maskfield(1) for the programs, maskfield(3)
# for the library; the README they point to, in the documentation directory of each package
# (maskfield's and libmaskfield-dev's, as Debian names them).
if(NOT MASKFIELD_INSTALL OR NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/configure_on_install.cmake)

set(MASKFIELD_PROGRAMS_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/maskfield)
set(MASKFIELD_DEVELOPMENT_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libmaskfield-dev)

foreach(page maskfield-prompt.1 maskfield.1 maskfield.3)
  string(REGEX MATCH "[0-9]$" section ${page})
  if(section STREQUAL "3")
    set(component development)
  else()
    set(component programs)
  endif()
  maskfield_install_configured(${PROJECT_SOURCE_DIR}/docs/man/${page}.in
    ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component} COMPRESS)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${MASKFIELD_PROGRAMS_DOCDIR}
  COMPONENT programs)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${MASKFIELD_DEVELOPMENT_DOCDIR}
  COMPONENT development)
