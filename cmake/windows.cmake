# What the Windows build needs before the targets: libpng cross-built from
# Debian's source into a prefix of the build folder (once), zlib's static
# library from libz-mingw-w64-dev, and a statically linked runtime.
set(WIDEON_MINGW_DEPS ${CMAKE_BINARY_DIR}/mingw-deps CACHE PATH
    "Prefix holding libpng cross-built for MinGW (scripts/mingw-libpng.sh)")
if(NOT EXISTS ${WIDEON_MINGW_DEPS}/lib/libpng16.a)
  message(STATUS "Cross-building libpng from Debian's source into ${WIDEON_MINGW_DEPS}")
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/mingw-libpng.sh ${WIDEON_MINGW_DEPS} ${CMAKE_TOOLCHAIN_FILE}
    RESULT_VARIABLE libpng_result)
  if(NOT libpng_result EQUAL 0)
    message(FATAL_ERROR "libpng for MinGW could not be built (scripts/mingw-libpng.sh)")
  endif()
endif()
# Found under the find root, not through CMAKE_PREFIX_PATH (re-rooted).
list(APPEND CMAKE_FIND_ROOT_PATH ${WIDEON_MINGW_DEPS})
set(ZLIB_USE_STATIC_LIBS ON)
set(PNG_USE_STATIC_LIBS ON)

# Every program and module: no MinGW runtime DLL (libstdc++, libgcc,
# winpthread) may be needed beside them.
add_link_options(-static)
# Windows keeps the stack 16-byte aligned; GCC's aligned 32-byte spills of AVX
# values would fault. The assembler makes every such move an unaligned one
# (same results, no fault).
add_compile_options(-Wa,-muse-unaligned-vector-move)
