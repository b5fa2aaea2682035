# Cross build for 64-bit ARM Linux (the phones' processor) with Debian's cross toolchain:
# `cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake`. Every library the game links
# is built from source inside the build (VARNOK_DEPS_FROM_SOURCE, the arm64 preset), so only
# the toolchain's own C and C++ libraries come from the system. scripts/setup installs what
# it needs; scripts/cross-arm64 uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries only from the cross toolchain's folder; headers and CMake packages from either,
# since the JDK's JNI headers (the same for aarch64) live in the host's folders.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# No binfmt handler is registered for arm64 here, so CTest (and the test discovery at build
# time) starts every test program through the user-mode emulator, with the loader and the C
# library of the cross toolchain.
find_program(VARNOK_QEMU_AARCH64 qemu-aarch64)
if(VARNOK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VARNOK_QEMU_AARCH64};-L;/usr/aarch64-linux-gnu" CACHE STRING "runs arm64 programs here")
endif()

# pkg-config would answer with the host's x86-64 libraries; the cross build has none to find.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/aarch64-linux-gnu/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
