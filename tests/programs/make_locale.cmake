# Makes a locale in a folder of the build, for programs started with LOCPATH set
# to that folder; no root rights needed.
#   cmake -DLOCALE=<language_territory.charmap, e.g. ja_JP.UTF-8> -DFOLDER=<folder> -P make_locale.cmake
# localedef reads the locale's sources from Debian's locales package.
if(NOT LOCALE MATCHES "^([^.]+)\\.(.+)$")
  message(FATAL_ERROR "LOCALE=${LOCALE} is not of the form language_territory.charmap")
endif()
set(_source ${CMAKE_MATCH_1})
set(_charmap ${CMAKE_MATCH_2})
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
  message(FATAL_ERROR "Cannot make the locale ${LOCALE}: localedef not found.")
endif()
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${LOCALEDEF} -i ${_source} -f ${_charmap} ${FOLDER}/${LOCALE}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Cannot make the locale ${LOCALE} in ${FOLDER}: localedef ended with ${_result}:\n"
                      "${_output}\nIts sources come from Debian's locales package (tools/install-deps installs it).")
endif()
message(STATUS "Made the locale ${FOLDER}/${LOCALE}")
