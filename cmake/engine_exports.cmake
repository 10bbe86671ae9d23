# Each engine library keeps its export names in a list file, one name a line in
# ordinal order. The list becomes a linker version script so that exactly those
# names leave the library, and each library binds its own symbols to itself.
function(engine_export_list target list_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} names)
  list(JOIN names ";\n    " body)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
  # A list that names nothing yet hides every name.
  if(names)
    set(body "  global:\n    ${body};\n")
  endif()
  file(WRITE ${script}.in "{\n${body}  local:\n    *;\n};\n")
  configure_file(${script}.in ${script} COPYONLY)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script} -Wl,-Bsymbolic)
  # Clang leaves its sanitizer and coverage runtimes out of shared libraries, for the
  # program to bring: under them a library's undefined names are the runtime's.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT (VORN_SANITIZE OR VORN_FUZZ))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})

  add_test(NAME ${target}.exports
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_exports $<TARGET_FILE:${target}> ${list_file})
endfunction()
