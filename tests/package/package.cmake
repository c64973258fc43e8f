# maskfield where its users look for it, tested on what `cmake --install` and `make package` give:
# the manual pages, the shell completions, the pkg-config file and the Debian package.
find_package(Python3 QUIET COMPONENTS Interpreter)
if(NOT MASKFIELD_INSTALL OR NOT Python3_Interpreter_FOUND OR NOT TARGET maskfield_generate_completions)
  return()
endif()

set(maskfield_sanitize_flag)
if(MASKFIELD_SANITIZE)
  set(maskfield_sanitize_flag --sanitize)
endif()
add_test(NAME installed_files
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/installed.py
    --build ${PROJECT_BINARY_DIR}
    --generator $<TARGET_FILE:maskfield_generate_completions>
    --cxx ${CMAKE_CXX_COMPILER}
    --version ${PROJECT_VERSION}
    --libdir ${CMAKE_INSTALL_LIBDIR}
    --zsh-completions ${MASKFIELD_ZSH_COMPLETION_DIR}
    ${maskfield_sanitize_flag})
add_test(NAME debian_package
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/debian_package.py
    --build ${PROJECT_BINARY_DIR} --version ${PROJECT_VERSION}
    --readme ${PROJECT_SOURCE_DIR}/README.md
    ${maskfield_sanitize_flag})
set_tests_properties(installed_files debian_package PROPERTIES
  LABELS slow
  TIMEOUT 300
  ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
