# Toolchain file: the core cross-built for 64-bit ARM Linux with Debian's aarch64-linux-gnu
# compilers, linked against the arm64 builds of its libraries that multiarch installs beside the
# machine's own (scripts/install-deps --arm64), and its tests run under qemu-aarch64.
#   cmake -S . -B build-arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DZEPHYL_DESKTOP=OFF
# `make test-arm64` does this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers come from the machine's own folders, where the arm64 builds sit in
# /usr/lib/aarch64-linux-gnu; pkg-config must read their .pc files, never the machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# CTest runs every test program (and GoogleTest's listing of its cases) through qemu. The arm64
# loader and libraries are where multiarch puts them, so qemu needs no prefix of its own.
find_program(ZEPHYL_QEMU_AARCH64 qemu-aarch64)
if(NOT ZEPHYL_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64 not found: scripts/install-deps --arm64 installs it")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEPHYL_QEMU_AARCH64})

# The Java VM the JNI tests start must be an arm64 one (jni.h comes from the JDK that builds);
# without it the JNI tests are left out, saying so.
set(ZEPHYL_TARGET_JAVA_HOME /usr/lib/jvm/java-17-openjdk-arm64 CACHE PATH
  "The Java home whose libjvm the JNI tests of a cross-built tree start")
