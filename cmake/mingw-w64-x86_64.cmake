# Cross-builds the Windows program and its tests on Linux with MinGW-w64
# (Debian's g++-mingw-w64-x86-64):
#
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
#
# The compilers are the posix-threads variant: its std::chrono::steady_clock
# is the monotonic performance counter, which the movie's pacing needs (the
# win32 variant of GCC 12 falls back to the wall clock). Everything links
# statically, so tirel.scr and the test programs need no DLL beyond the
# system's own. CTest runs the test programs through Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIREL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TIREL_MINGW_TRIPLET}-windres)

# Headers, libraries and packages come from the MinGW tree only; programs
# (the build's own tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TIREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Runs a built Windows program (a test, or a tool of the build) under Wine,
# in a Wine prefix inside the build folder, made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run;${CMAKE_BINARY_DIR}/wine-prefix)
