# Each GoogleTest program is one CTest entry: a program starts once for all its cases
# (start-up under the sanitizers and Qt costs more than most cases). On a failure
# CTest shows the program's output, which names the failed cases; each program also
# writes its cases' results and times to test-results/, read by scripts/test.
find_package(GTest REQUIRED)

# No test reaches the machine's print scheduler, whose queues come and go with the
# machine: the one named here is a socket that does not exist, so a program lists its
# own printers alone. The tests of printing start a scheduler of their own.
set(VORN_TEST_PRINT_SCHEDULER ${PROJECT_BINARY_DIR}/no-print-scheduler)

# vorn_add_test(<name> SOURCES <files...> LIBRARIES <targets...>)
function(vorn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VORN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;CUPS_SERVER=${VORN_TEST_PRINT_SCHEDULER};GTEST_BRIEF=1;GTEST_OUTPUT=json:${PROJECT_BINARY_DIR}/test-results/${name}.json")
endfunction()

# CTest starts the entries of the highest cost first; without costs of its own from an
# earlier run, as in a fresh clone, it would start them in the order they were added,
# and the longest programs, added last, would end the run alone on one core. Each of
# the longest gives about its seconds in a quiet two-core run.
function(vorn_test_cost name seconds)
  set_tests_properties(${name} PROPERTIES COST ${seconds})
endfunction()
