# Configures the project into a fresh folder and checks the outcome:
#
#   cmake -DSOURCE_DIR=<project> -DBINARY_DIR=<fresh folder> -DGENERATOR=<generator>
#         -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> -DJDK_HOME=<jdk>
#         -DSETTINGS=<cache settings, |-separated> -DOUTCOME=fails|succeeds
#         -DEXPECTED=<text of the configuration's output> [-DSKIPPED_TEST=<name>]
#         -P configure_outcome.cmake
#
# SKIPPED_TEST: a test that the configured folder then runs and reports as skipped.
string(REPLACE "|" ";" _settings "${SETTINGS}")
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
          -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DLAUNCHER_JDK_HOME=${JDK_HOME}
          ${_settings}
  RESULT_VARIABLE _result
  OUTPUT_VARIABLE _output
  ERROR_VARIABLE _output)
# CMake wraps long messages; compare the words, not the line breaks.
string(REGEX REPLACE "[ \n]+" " " _flat_output "${_output}")

if(OUTCOME STREQUAL "fails" AND _result EQUAL 0)
  message(FATAL_ERROR "The configuration succeeded; it should have failed with \"${EXPECTED}\":\n${_output}")
elseif(OUTCOME STREQUAL "succeeds" AND NOT _result EQUAL 0)
  message(FATAL_ERROR "The configuration failed:\n${_output}")
endif()
string(FIND "${_flat_output}" "${EXPECTED}" _found)
if(_found EQUAL -1)
  message(FATAL_ERROR "The configuration's output lacks \"${EXPECTED}\":\n${_output}")
endif()

if(SKIPPED_TEST)
  execute_process(
    COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BINARY_DIR} -R "^${SKIPPED_TEST}"
    RESULT_VARIABLE _result
    OUTPUT_VARIABLE _output
    ERROR_VARIABLE _output)
  string(FIND "${_output}" "${SKIPPED_TEST}" _found)
  if(NOT _result EQUAL 0 OR _found EQUAL -1 OR NOT _output MATCHES "\\*\\*\\*Skipped")
    message(FATAL_ERROR "The test \"${SKIPPED_TEST}\" did not report itself as skipped:\n${_output}")
  endif()
endif()
file(REMOVE_RECURSE "${BINARY_DIR}")
