# libFuzzer targets for the readers of outside bytes (VORN_FUZZ, clang only); built,
# never run by the tests. Each target's seed folders, the fixtures of the reader's
# tests, are listed one a line in <target>.seeds beside it, so that a run starts as
#   <target> corpus $(cat <target>.seeds)

# vorn_fuzz_target(<name> SOURCES <files...> LIBRARIES <targets...> SEEDS <folders...>)
function(vorn_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  list(JOIN ARG_SEEDS "\n" seeds)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.seeds "${seeds}\n")
endfunction()
