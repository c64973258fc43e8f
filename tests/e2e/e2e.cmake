# The end-to-end tests: the real programs in a private tmux server, driven by key presses and
# read back from the screen, or on a pseudo-terminal of their own for the bytes they send. Every
# tests/e2e/test_*.py is one CTest test, on tmux servers of its own, so they run in parallel; each
# module names the program it drives, which run.py finds in this build directory. Without tmux or
# python3 there are none; `make test` names what is missing.
find_package(Python3 COMPONENTS Interpreter)
find_program(MASKFIELD_TMUX tmux)
if(TARGET maskfield AND Python3_Interpreter_FOUND AND MASKFIELD_TMUX)
  file(GLOB e2e_modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.py)
  foreach(module ${e2e_modules})
    get_filename_component(name ${module} NAME_WE)
    add_test(NAME e2e_${name}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/run.py
        --build ${PROJECT_BINARY_DIR} ${name})
    # The longest module takes some 10 s alone; a 2-core machine running the whole suite at
    # once, or a sanitizer build, takes several times that.
    set_tests_properties(e2e_${name} PROPERTIES
      TIMEOUT 240
      LABELS e2e
      ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  endforeach()
endif()
