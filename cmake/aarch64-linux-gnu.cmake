# Cross build for 64-bit ARM Linux (the phones' processor) with Debian's cross toolchain and
# its arm64 multiarch packages: `cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake`.
# scripts/setup installs what it needs; scripts/cross-arm64 uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries only from the arm64 side; headers and CMake packages from either, since
# architecture-independent ones (nlohmann-json, the SDL headers) live in the host's folders.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# No binfmt handler is registered for arm64 here, so CTest (and the test discovery at build
# time) starts every test program through the user-mode emulator, with the multiarch
# loader and libraries found from /.
find_program(VARNOK_QEMU_AARCH64 qemu-aarch64)
if(VARNOK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VARNOK_QEMU_AARCH64};-L;/" CACHE STRING "runs arm64 programs here")
endif()
