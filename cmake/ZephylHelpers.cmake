# zephyl_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library of one module; its headers are included as
# "platform/json/Json.h" style paths from src/. The libraries of core modules are
# listed in the global property ZEPHYL_CORE_LIBRARIES, which the test "core-symbols"
# holds free of SDL and litehtml.
function(zephyl_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ZEPHYL_MODULE_KIND STREQUAL "core")
    set_property(GLOBAL APPEND PROPERTY ZEPHYL_CORE_LIBRARIES ${name})
  endif()
endfunction()

# zephyl_test_code(TARGET)
# Test code (the unit tests, the fuzz targets' replay drivers, the secret scan) is built for
# debugging (-Og) and, with GCC, against the one precompiled header of tests/support
# (UnitTestHeaders.h: GoogleTest, JSON and the standard headers tests use), made once per tree by
# zephyl_test_support; the code under test keeps the flags of the build type. The header is
# valid only where the macros it was made with are defined alike, so every piece of test code
# gets the same ones.
function(zephyl_test_code target)
  target_compile_options(${target} PRIVATE -Og)
  target_compile_definitions(${target} PRIVATE ZEPHYL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE GTest::gtest)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT target STREQUAL zephyl_test_support)
    target_precompile_headers(${target} REUSE_FROM zephyl_test_support)
  endif()
endfunction()

# zephyl_unit_test(NAME SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT VAR=VALUE ...])
# One GoogleTest executable per module; every test case becomes a CTest test, run with the
# ENVIRONMENT given, labelled unit, with the name of its folder (tests/unit/<folder>) and the
# LABELS given: `ctest -L shop` runs one family.
function(zephyl_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  zephyl_test_code(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  # Without the desktop every test executable is one of the core's.
  if(NOT ZEPHYL_DESKTOP)
    set_property(GLOBAL APPEND PROPERTY ZEPHYL_CORE_EXECUTABLES ${name})
  endif()
  set(properties)
  if(ARG_ENVIRONMENT)
    list(APPEND properties PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    ${properties})
  # The labels are set by a script CTest runs after the discovery, over the list of test cases it
  # made: the discovery writes its properties out unquoted, so it can give a test one label only.
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  set(labels unit ${folder} ${ARG_LABELS})
  file(WRITE ${labels_script}
    "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
endfunction()

# zephyl_find_httplib()
# Debian's cpp-httplib is a compiled library with TLS; its pkg-config file
# carries the feature defines its header needs. Defines the target
# zephyl::httplib once for the whole build.
function(zephyl_find_httplib)
  if(TARGET zephyl::httplib)
    return()
  endif()
  find_package(PkgConfig REQUIRED)
  find_package(OpenSSL 3.0 REQUIRED)
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
  add_library(zephyl::httplib INTERFACE IMPORTED GLOBAL)
  target_link_libraries(zephyl::httplib INTERFACE PkgConfig::CPPHTTPLIB OpenSSL::SSL OpenSSL::Crypto)
endfunction()

# zephyl_find_jni()
# jni.h (and, off Android, libjvm as JNI::JVM, for the tests that start a VM) of the JDK whose
# javac is on the PATH, which scripts/install-deps installs. CMake's FindJNI does not know
# Debian's versioned JDK folders, so JAVA_HOME is taken from javac unless it is given. On Android
# the NDK's jni.h serves.
#
# Cross-built for another Linux machine, that JDK's jni.h still serves (its jni_md.h decides by
# the compiler's own macros), but its libjvm is of the wrong machine, and FindJNI would take it:
# JNI::JVM is then the libjvm of the Java home the toolchain file names (ZEPHYL_TARGET_JAVA_HOME),
# and is left undefined when that is not installed.
macro(zephyl_find_jni)
  if(ANDROID)
    find_package(JNI REQUIRED)
  else()
    if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
      find_program(ZEPHYL_JAVAC javac REQUIRED)
      file(REAL_PATH ${ZEPHYL_JAVAC} zephyl_javac_path)
      get_filename_component(zephyl_jdk_bin ${zephyl_javac_path} DIRECTORY)
      get_filename_component(JAVA_HOME ${zephyl_jdk_bin} DIRECTORY)
    endif()
    if(CMAKE_CROSSCOMPILING)
      find_path(ZEPHYL_JNI_INCLUDE_DIR jni.h PATHS "${JAVA_HOME}/include" "$ENV{JAVA_HOME}/include"
        NO_DEFAULT_PATH REQUIRED)
      set(JNI_INCLUDE_DIRS ${ZEPHYL_JNI_INCLUDE_DIR} ${ZEPHYL_JNI_INCLUDE_DIR}/linux)
      find_library(ZEPHYL_TARGET_JVM jvm PATHS "${ZEPHYL_TARGET_JAVA_HOME}/lib/server" NO_DEFAULT_PATH)
      if(ZEPHYL_TARGET_JVM AND NOT TARGET JNI::JVM)
        add_library(JNI::JVM UNKNOWN IMPORTED)
        set_target_properties(JNI::JVM PROPERTIES IMPORTED_LOCATION ${ZEPHYL_TARGET_JVM})
      endif()
    else()
      find_package(JNI REQUIRED COMPONENTS JVM)
    endif()
  endif()
endmacro()
