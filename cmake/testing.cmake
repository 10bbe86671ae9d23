# Each GoogleTest program is one CTest entry: a program starts once for all its cases
# (start-up under the sanitizers and Qt costs more than most cases). On a failure
# CTest shows the program's output, which names the failed cases; each program also
# writes its cases' results and times to test-results/, read by scripts/test.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)

# Every test source parses GoogleTest's headers, and the program's tests Qt's widgets as
# well: the first test program of each group precompiles the group's headers and the
# others reuse them. A test of the program links the widgets, so that a compiler that
# cannot reuse the header still finds them. QTest stays out: it defines its users'
# build folder, which differs from one test program to the next. Qt asks the code
# that uses it to be position-independent, and one header serves only code compiled as
# it was: every test program compiles so.
set(VORN_ENGINE_TEST_HEADERS
  <gtest/gtest.h> <algorithm> <cmath> <filesystem> <fstream> <functional> <memory>
  <string> <vector>)
set(VORN_PROGRAM_TEST_HEADERS ${VORN_ENGINE_TEST_HEADERS}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QMenu>
  <QPushButton> <QTimer>)

function(vorn_share_test_headers name)
  target_compile_options(${name} PRIVATE -fPIC)
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/app(/|$)")
    set(group PROGRAM)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  else()
    set(group ENGINE)
  endif()
  get_property(owner GLOBAL PROPERTY VORN_${group}_TEST_HEADERS_OWNER)
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE ${VORN_${group}_TEST_HEADERS})
    set_property(GLOBAL PROPERTY VORN_${group}_TEST_HEADERS_OWNER ${name})
  endif()
endfunction()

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
  vorn_share_test_headers(${name})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;CUPS_SERVER=${VORN_TEST_PRINT_SCHEDULER};GTEST_BRIEF=1;GTEST_OUTPUT=json:${PROJECT_BINARY_DIR}/test-results/${name}.json")
endfunction()
