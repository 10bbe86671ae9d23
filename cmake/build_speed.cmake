# What makes a build cheaper without changing what it builds.

# A second build on the same machine compiles only what changed; the cache lives in
# the user's cache folder. Depend mode takes the headers from the compiler's own
# dependency file, so a miss (every step of a first build) costs no extra preprocessor
# run; paths below the source folder are hashed relative to it and the build folder is
# left out of the hash (it only names the compile folder in the debug information), so
# clones and worktrees share hits.
find_program(VORN_CCACHE ccache)
if(VORN_CCACHE)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_DEPEND=true CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=true ${VORN_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# lld links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VORN_HAVE_LLD)
if(VORN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Most of a first build goes to the sources that include Qt's widgets or GoogleTest:
# each parses the same headers again. The targets named here compile their sources
# in batches of the given size, which parse those headers once per batch. Most of the
# engine's sources are cheap one by one and stay so, where a change recompiles just
# its own file; its families named here cost a cold build at least twice as much one
# by one. A batch of 32 sources costs a third less than four batches of 8. The
# window libraries' sources share file-scope names and keep batches of 16, where those
# names do not meet: each of their batches parses about 2 s of headers. The display
# and DXF libraries keep batches of 8; their batches parse a tenth of that.
# vorn_compile_in_batches(<size> <targets...>)
function(vorn_compile_in_batches size)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
    endif()
  endforeach()
endfunction()

# A header that several targets share is precompiled by a target of its own, which
# uses no more than each of them: GCC reuses a header only where every macro defined
# when it was made is defined alike, and clang only for code compiled alike (the
# targets of this project are all position-independent).
# vorn_precompile_headers(<name> HEADERS <headers...> LIBRARIES <targets...>)
function(vorn_precompile_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBRARIES" ${ARGN})
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# The program's libraries over Qt's widgets parse the same Qt and standard headers in
# every batch: the window libraries the widgets, the model and the page output Qt's
# core and painting through the platform, and the file streams' standard headers.
# vorn_share_widget_headers(<targets...>)
function(vorn_share_widget_headers)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  vorn_precompile_headers(vorn_widget_headers LIBRARIES Qt6::Widgets HEADERS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
    <QMenu> <QMdiSubWindow> <QPainter> <QPushButton> <QRadioButton> <QVBoxLayout>
    <QWidget> <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem>
    <functional> <memory> <optional> <string> <unordered_map> <utility> <vector>)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM vorn_widget_headers)
  endforeach()
endfunction()

# The engine's sources are compiled one by one, and each parses the same standard
# headers again.
# vorn_share_standard_headers(<targets...>)
function(vorn_share_standard_headers)
  vorn_precompile_headers(vorn_standard_headers HEADERS
    <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <memory> <optional> <span>
    <string> <utility> <vector>)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM vorn_standard_headers)
  endforeach()
endfunction()
