# Every tree compiles through ccache when it is installed (scripts/install-deps installs it), so a
# source built with the same flags in two trees (the desktop tree and the core tree beside it) is
# compiled once, and a clean clone rebuilds from the cache.
#
# The settings make the trees of one checkout share their results:
#   base_dir   the checkout: paths inside it are hashed relative to the compiler's folder, which
#              is the top of each tree (build/, build-core/, ... at the same depth)
#   hash_dir   off: the folder a tree is in does not split the cache (debug information then names
#              the first tree's folder as the compilation folder; the file names stay relative)
#   sloppiness what the tests' precompiled header needs: the header is compiled into the cache too,
#              so every tree gets the same bytes of it and the sources that use it hit the cache
# ZEPHYL_CCACHE=OFF compiles without it.
option(ZEPHYL_CCACHE "Compile through ccache when it is installed" ON)
if(ZEPHYL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ZEPHYL_CCACHE_PROGRAM ccache)
  find_program(ZEPHYL_ENV_PROGRAM env)
  # A cached path that no longer exists (ccache removed since) compiles without it.
  if(ZEPHYL_CCACHE_PROGRAM AND EXISTS "${ZEPHYL_CCACHE_PROGRAM}" AND ZEPHYL_ENV_PROGRAM)
    set(zephyl_compiler_launcher
      ${ZEPHYL_ENV_PROGRAM}
      CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZEPHYL_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${zephyl_compiler_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${zephyl_compiler_launcher})
  endif()
endif()
