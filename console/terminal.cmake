# The terminal backend: the console presented on a real terminal by a renderer of its own, on the
# terminfo layer of ncurses, with the pure pieces it is made of (rendering, key decoding, glyph
# and colour tables).
find_package(PkgConfig REQUIRED)
pkg_check_modules(NCURSESW REQUIRED IMPORTED_TARGET ncursesw)

add_library(maskfield_terminal
  ${CMAKE_CURRENT_LIST_DIR}/cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_style.cpp
)
target_link_libraries(maskfield_terminal
  PUBLIC maskfield_console
  PRIVATE PkgConfig::NCURSESW $<BUILD_INTERFACE:maskfield_warnings>)
