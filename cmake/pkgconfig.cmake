# maskfield.pc, for programs built with make, meson or plain c++:
#   c++ -std=c++20 prog.cpp $(pkg-config --cflags --libs maskfield)
if(NOT MASKFIELD_INSTALL)
  return()
endif()
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/configure_on_install.cmake)

# The libraries in link order: each before those it uses.
set(maskfield_pkgconfig_libraries terminal terminal_core screen field console)
# The pkg-config modules the libraries use. A new dependency is one more name here.
set(maskfield_pkgconfig_dependencies ncursesw re2 libutf8proc)

set(MASKFIELD_PC_LIBS)
foreach(name ${maskfield_pkgconfig_libraries})
  list(APPEND MASKFIELD_PC_LIBS -lmaskfield_${name})
endforeach()
list(JOIN MASKFIELD_PC_LIBS " " MASKFIELD_PC_LIBS)
list(JOIN maskfield_pkgconfig_dependencies ", " MASKFIELD_PC_REQUIRES)
# A program linked against shared libraries needs the dependencies only at their own link, but a
# static library leaves its dependencies to the program's link, where `pkg-config --libs` must
# name them.
get_target_property(maskfield_pkgconfig_type maskfield_console TYPE)
if(maskfield_pkgconfig_type STREQUAL "STATIC_LIBRARY")
  set(MASKFIELD_PC_REQUIRES_FIELD Requires)
else()
  set(MASKFIELD_PC_REQUIRES_FIELD Requires.private)
endif()

maskfield_install_configured(${CMAKE_CURRENT_LIST_DIR}/maskfield.pc.in
  ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
