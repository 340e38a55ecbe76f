# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which has std::thread and std::mutex for the tests).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# Libraries and headers come from the MinGW prefix (and the prefix our own
# cross-built libpng is installed into, appended by the project), never from
# the build machine; programs do.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config would otherwise read the build machine's Linux .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${mingw_triple}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The Windows programs of the test suite run under Wine.
find_program(WIDEON_WINE wine)
if(WIDEON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WIDEON_WINE})
endif()
