# Each GoogleTest program is one CTest entry: a program starts once for all its cases
# (start-up under the sanitizers and Qt costs more than most cases). On a failure
# CTest shows the program's output, which names the failed cases; each program also
# writes its cases' results and times to test-results/, read by scripts/test.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)

set(VORN_TEST_DEFINITIONS
  VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VORN_BINARY_DIR="${PROJECT_BINARY_DIR}")

# Every test source parses GoogleTest's headers, and the program's tests Qt's widgets as
# well: each group's headers are precompiled once. A test of the program links the
# widgets, so that a compiler that cannot reuse the header still finds them. QTest
# stays out: it defines its users' build folder, which differs from one test program
# to the next. Qt asks the code that uses it to be position-independent, and the
# header serves only code compiled as it was: every test program compiles so.
if(BUILD_TESTING)
  set(engine_test_headers <gtest/gtest.h> <algorithm> <cmath> <filesystem> <fstream>
      <functional> <memory> <string> <vector>)
  vorn_precompile_headers(vorn_engine_test_headers LIBRARIES GTest::gtest
    HEADERS ${engine_test_headers})
  vorn_precompile_headers(vorn_program_test_headers LIBRARIES GTest::gtest Qt6::Widgets
    HEADERS ${engine_test_headers} <QAction> <QApplication> <QCheckBox> <QComboBox>
            <QLabel> <QLineEdit> <QMenu> <QPushButton> <QTimer>)
  target_compile_definitions(vorn_engine_test_headers PRIVATE ${VORN_TEST_DEFINITIONS})
  target_compile_definitions(vorn_program_test_headers PRIVATE ${VORN_TEST_DEFINITIONS})
endif()

# No test reaches the machine's print scheduler, whose queues come and go with the
# machine: the one named here is a socket that does not exist, so a program lists its
# own printers alone. The tests of printing start a scheduler of their own.
set(VORN_TEST_PRINT_SCHEDULER ${PROJECT_BINARY_DIR}/no-print-scheduler)

# vorn_add_test(<name> SOURCES <files...> LIBRARIES <targets...>)
function(vorn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${VORN_TEST_DEFINITIONS})
  target_compile_options(${name} PRIVATE -fPIC)
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/app(/|$)")
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM vorn_program_test_headers)
  else()
    target_precompile_headers(${name} REUSE_FROM vorn_engine_test_headers)
  endif()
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
