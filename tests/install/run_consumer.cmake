# Builds and runs the consumer project against maskfield, the way another project would take it:
#   MODE=install       install the build in BUILD_DIR into a prefix, then find_package(maskfield);
#                      the example program is built against the same prefix
#   MODE=shared        build SOURCE_DIR again with shared libraries (-DBUILD_SHARED_LIBS=ON),
#                      install that, and find_package(maskfield): the consumer runs on them
#   MODE=fetchcontent  FetchContent from the checkout SOURCE_DIR, as a subproject
# Run with cmake -P; every step that fails stops the test with its output.
foreach(variable MODE SOURCE_DIR BUILD_DIR WORK_DIR GENERATOR CXX_COMPILER BUILD_TYPE VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "run_consumer.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out
    INPUT_FILE /dev/null)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command}\nfailed (${status}):\n${out}")
  endif()
endfunction()

set(common -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
if(SANITIZE)
  # Libraries built with the sanitizers need them at the consumer's link as well.
  set(flags "-fsanitize=address,undefined")
  list(APPEND common -DCMAKE_CXX_FLAGS=${flags} -DCMAKE_EXE_LINKER_FLAGS=${flags})
endif()

file(REMOVE_RECURSE ${WORK_DIR})
set(consumer ${WORK_DIR}/consumer)
if(MODE STREQUAL "install" OR MODE STREQUAL "shared")
  set(prefix ${WORK_DIR}/prefix)
  set(build ${BUILD_DIR})
  if(MODE STREQUAL "shared")
    set(build ${WORK_DIR}/maskfield)
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${common} -DBUILD_SHARED_LIBS=ON
      -DMASKFIELD_BUILD_TESTS=OFF -DMASKFIELD_BUILD_BENCH=OFF -DMASKFIELD_SANITIZE=${SANITIZE})
    run(${CMAKE_COMMAND} --build ${build})
  endif()
  run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix} --config ${BUILD_TYPE})
  if(NOT EXISTS ${prefix}/include/maskfield/field/edit.hpp)
    message(FATAL_ERROR "the headers are not under ${prefix}/include/maskfield")
  endif()
  # Only the public headers are installed: nothing under internal/, nothing but maskfield/.
  file(GLOB_RECURSE installed RELATIVE ${prefix}/include ${prefix}/include/*)
  set(unexpected ${installed})
  list(FILTER unexpected EXCLUDE REGEX "^maskfield/(console|terminal|field|screen)/[a-z0-9_]+\\.hpp$")
  list(REMOVE_ITEM unexpected maskfield/version.hpp)
  if(unexpected)
    message(FATAL_ERROR "installed headers that are not public: ${unexpected}")
  endif()
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer -B ${consumer} ${common}
    -DCMAKE_PREFIX_PATH=${prefix})
  if(MODE STREQUAL "install")
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples -B ${WORK_DIR}/examples ${common}
      -DCMAKE_PREFIX_PATH=${prefix})
    run(${CMAKE_COMMAND} --build ${WORK_DIR}/examples)
  endif()
elseif(MODE STREQUAL "fetchcontent")
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/consumer -B ${consumer} ${common}
    -DMASKFIELD_CHECKOUT=${SOURCE_DIR} -DMASKFIELD_SANITIZE=${SANITIZE})
else()
  message(FATAL_ERROR "MODE is install or fetchcontent, not ${MODE}")
endif()
run(${CMAKE_COMMAND} --build ${consumer})

if(MODE STREQUAL "fetchcontent")
  # As a subproject maskfield builds its libraries and nothing else.
  file(GLOB_RECURSE programs LIST_DIRECTORIES false ${consumer}/_deps/*)
  list(FILTER programs INCLUDE REGEX "/(maskfield|phone_and_amount|maskfield_screenshots|[a-z_]+_test)$")
  if(programs)
    message(FATAL_ERROR "built as a subproject, maskfield also built: ${programs}")
  endif()
endif()

execute_process(COMMAND ${consumer}/consumer RESULT_VARIABLE status OUTPUT_VARIABLE out
  ERROR_VARIABLE err INPUT_FILE /dev/null)
set(expected "4155550123|(415) 555-0123|5\n49.95|49.95|6\nZoë|ended\n🇨🇿👍🏽é|terminal's colours\nsubmitted|José||\nterminal|1|not run\nversion|${VERSION}\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "the consumer ended with ${status} and printed\n${out}${err}\n"
    "instead of\n${expected}")
endif()
if(MODE STREQUAL "shared")
  # It runs on the installed shared libraries, found by their SONAMEs of the major version.
  string(REGEX MATCH "^[0-9]+" major ${VERSION})
  execute_process(COMMAND ldd ${consumer}/consumer OUTPUT_VARIABLE linked COMMAND_ERROR_IS_FATAL ANY)
  foreach(library console terminal_core terminal field screen)
    if(NOT linked MATCHES "libmaskfield_${library}\\.so\\.${major} => ${prefix}/")
      message(FATAL_ERROR "the consumer does not run on ${prefix}'s "
        "libmaskfield_${library}.so.${major}:\n${linked}")
    endif()
  endforeach()
endif()
message(STATUS "${MODE}: the consumer built and printed what it should")
