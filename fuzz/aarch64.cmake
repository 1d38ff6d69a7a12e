# Cross-builds for aarch64 with Debian's GNU toolchain; a static binary, so
# that qemu-aarch64 runs it without an aarch64 root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
