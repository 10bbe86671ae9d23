# What makes a build cheaper without changing what it builds.

# A second build on the same machine compiles only what changed; the cache lives in
# the user's cache folder.
find_program(VORN_CCACHE ccache)
if(VORN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VORN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VORN_CCACHE})
endif()

# lld links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VORN_HAVE_LLD)
if(VORN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
