# Compiles settings_keys_check.cpp as it stands, which must succeed, and with each of
# its faults, each of which must fail.
#   cmake -DCOMPILER=<c++ compiler> -DSOURCE_DIR=<repository> -P check_settings_keys.cmake

cmake_minimum_required(VERSION 3.25)

set(check "${SOURCE_DIR}/app/model/base/tests/settings_keys_check.cpp")
set(compile "${COMPILER}" -std=c++20 -fsyntax-only "-I${SOURCE_DIR}")

execute_process(COMMAND ${compile} "${check}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check does not compile as it stands:\n${errors}")
endif()
foreach(fault MISSPELLED_KEY KEY_OF_ANOTHER_KIND NAMED_BY_STRINGS)
  execute_process(COMMAND ${compile} -D${fault} "${check}" RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "A setting read with ${fault} compiles.")
  endif()
endforeach()
