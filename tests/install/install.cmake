# maskfield as a library for other programs.
#
# As another project takes it: installed and found with find_package, or built from the checkout
# with FetchContent. Each test builds a small consumer out of tree and runs it on a headless
# console.
foreach(mode install shared fetchcontent)
  if(NOT mode STREQUAL "fetchcontent" AND NOT MASKFIELD_INSTALL)
    continue()
  endif()
  add_test(NAME consumer_${mode}
    COMMAND ${CMAKE_COMMAND}
      -DMODE=${mode}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/consumer_${mode}
      -DGENERATOR=${CMAKE_GENERATOR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DSANITIZE=${MASKFIELD_SANITIZE}
      -DVERSION=${PROJECT_VERSION}
      -P ${CMAKE_CURRENT_LIST_DIR}/run_consumer.cmake)
  # Each builds a project of its own (the shared one all of maskfield again): `make check` leaves
  # them out.
  set_tests_properties(consumer_${mode} PROPERTIES LABELS slow TIMEOUT 600)
endforeach()

# The picture test checks the SVG renderer, which lives with the screenshot tool.
if(TARGET svg_test)
  target_link_libraries(svg_test PRIVATE maskfield_pictures)
endif()
