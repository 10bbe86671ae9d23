# Libraries the program opens at their first use rather than at its start: each is opened
# by the name its own file gives itself (its SONAME), read here from the very library whose
# headers the build compiles against, so the two cannot drift apart.
function(vorn_late_library target macro library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers
                  RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${headers}")
  if(failed OR NOT found)
    message(FATAL_ERROR "${library} names no shared object name")
  endif()
  target_compile_definitions(${target} PRIVATE ${macro}="${CMAKE_MATCH_1}")
endfunction()
