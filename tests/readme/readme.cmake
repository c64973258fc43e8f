# The README's C++ blocks, each compiled as printed against the libraries with the build, so that
# a change of the interface that breaks an example breaks the build of whoever made it. A block
# with its own #include lines is a whole file and is compiled alone, which also shows that the
# headers it names are enough; a shorter one is given every public header, and statements
# without a main() are put inside one (extract_blocks.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md
  ${CMAKE_CURRENT_LIST_DIR}/extract_blocks.py)
execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/extract_blocks.py
    ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/readme
  OUTPUT_VARIABLE maskfield_readme_sources COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${maskfield_readme_sources}" maskfield_readme_sources)
string(REPLACE "\n" ";" maskfield_readme_sources "${maskfield_readme_sources}")
if(NOT maskfield_readme_sources)
  message(FATAL_ERROR "README.md has no C++ block to compile")
endif()
foreach(source ${maskfield_readme_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(readme_${name} ${source})
  target_include_directories(readme_${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_link_libraries(readme_${name} PRIVATE maskfield_field maskfield_screen maskfield_terminal
    maskfield_warnings)
endforeach()
