# The program: the demonstration in the user's terminal, built as build/demo/maskfield.
add_executable(maskfield ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(maskfield PRIVATE maskfield_demo maskfield_terminal
  $<BUILD_INTERFACE:maskfield_warnings>)
