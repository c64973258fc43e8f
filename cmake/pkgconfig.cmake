# maskfield.pc, for programs built with make, meson or plain c++:
#   c++ -std=c++20 prog.cpp $(pkg-config --cflags --libs maskfield)
if(NOT MASKFIELD_INSTALL)
  return()
endif()
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/configure_on_install.cmake)

# The libraries in link order: each before those it uses.
set(maskfield_pkgconfig_libraries terminal terminal_core screen field console)
# What the libraries themselves link, by the prefixes of their pkg_check_modules() (ncursesw, RE2,
# utf8proc); a new dependency is one more name here. Only their libraries are passed on, as their
# own pkg-config files name them, never their Cflags (such as -D_XOPEN_SOURCE=600): maskfield's
# public headers include none of them, so a user's compile needs nothing of theirs.
set(maskfield_pkgconfig_modules NCURSESW RE2 UTF8PROC)
set(maskfield_pkgconfig_dependencies)
set(maskfield_pkgconfig_flags)
foreach(module ${maskfield_pkgconfig_modules})
  list(APPEND maskfield_pkgconfig_flags ${${module}_LDFLAGS})
endforeach()
foreach(flag ${maskfield_pkgconfig_flags})
  string(REGEX REPLACE "^-L" "" directory "${flag}")
  if(NOT flag STREQUAL directory AND directory IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    continue()  # the linker searches there anyway
  endif()
  list(APPEND maskfield_pkgconfig_dependencies ${flag})
endforeach()
list(REMOVE_DUPLICATES maskfield_pkgconfig_dependencies)

set(MASKFIELD_PC_LIBS)
foreach(name ${maskfield_pkgconfig_libraries})
  list(APPEND MASKFIELD_PC_LIBS -lmaskfield_${name})
endforeach()
# A shared library brings its dependencies itself; a static one leaves them to the program's
# link, where `pkg-config --libs` must name them.
get_target_property(maskfield_pkgconfig_type maskfield_console TYPE)
if(maskfield_pkgconfig_type STREQUAL "STATIC_LIBRARY")
  list(APPEND MASKFIELD_PC_LIBS ${maskfield_pkgconfig_dependencies})
  set(MASKFIELD_PC_LIBS_PRIVATE)
else()
  set(MASKFIELD_PC_LIBS_PRIVATE ${maskfield_pkgconfig_dependencies})
endif()
list(JOIN MASKFIELD_PC_LIBS " " MASKFIELD_PC_LIBS)
list(JOIN MASKFIELD_PC_LIBS_PRIVATE " " MASKFIELD_PC_LIBS_PRIVATE)

maskfield_install_configured(${CMAKE_CURRENT_LIST_DIR}/maskfield.pc.in
  ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
