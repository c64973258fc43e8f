# The end-to-end tests: the real program in a private tmux server, driven by key presses and
# read back from the screen. Every tests/e2e/test_*.py is one CTest test.
find_package(Python3 COMPONENTS Interpreter)
find_program(MASKFIELD_TMUX tmux)
if(TARGET maskfield AND Python3_Interpreter_FOUND AND MASKFIELD_TMUX)
  file(GLOB e2e_modules CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test_*.py)
  foreach(module ${e2e_modules})
    get_filename_component(name ${module} NAME_WE)
    add_test(NAME e2e_${name}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/run.py
        --binary $<TARGET_FILE:maskfield> ${name})
    set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 120 LABELS e2e)
  endforeach()
endif()

# The whole demonstration cycle against fixture screens, and the fault and bad-input matrix:
# one CTest test per module, each on private tmux servers of its own.
if(TARGET maskfield AND Python3_Interpreter_FOUND AND MASKFIELD_TMUX)
  foreach(name cycle_test signals_test terminals_test input_test)
    add_test(NAME e2e_${name}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/run.py
        --binary $<TARGET_FILE:maskfield> ${name})
    set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 180 LABELS e2e)
  endforeach()
endif()
