# Cross-compiling for 64-bit ARM Linux with Debian's aarch64 cross compiler,
# against Debian's arm64 libraries unpacked into a sysroot of the build tree's
# own: WIDEON_ARM64_SYSROOT, by default build-dir/sysroot, filled by
# scripts/arm64-sysroot.sh at the first configure. Programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(arm64_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${arm64_triple}-gcc)
set(CMAKE_CXX_COMPILER ${arm64_triple}-g++)

# try_compile reads this file again in a project of its own: it gets the
# same sysroot, and never fetches one.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WIDEON_ARM64_SYSROOT)
get_property(in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT in_try_compile)
  if(NOT WIDEON_ARM64_SYSROOT)
    set(WIDEON_ARM64_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
  endif()
  set(WIDEON_ARM64_SYSROOT ${WIDEON_ARM64_SYSROOT} CACHE PATH "arm64 libraries and headers (scripts/arm64-sysroot.sh)")
  get_filename_component(arm64_source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
  if(NOT EXISTS ${WIDEON_ARM64_SYSROOT}/.complete)
    execute_process(COMMAND ${arm64_source}/scripts/arm64-sysroot.sh ${WIDEON_ARM64_SYSROOT} RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "scripts/arm64-sysroot.sh ${WIDEON_ARM64_SYSROOT} failed")
    endif()
  endif()
endif()
set(arm64_libs ${WIDEON_ARM64_SYSROOT}/usr/lib/${arm64_triple} ${WIDEON_ARM64_SYSROOT}/lib/${arm64_triple})

# The cross toolchain's own C library first, then the sysroot's packages.
set(CMAKE_FIND_ROOT_PATH /usr/${arm64_triple} ${WIDEON_ARM64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${arm64_triple})
include_directories(SYSTEM ${WIDEON_ARM64_SYSROOT}/usr/include/${arm64_triple} ${WIDEON_ARM64_SYSROOT}/usr/include)
# Debian keeps zlib and expat in /lib: the linker must find what the
# libraries need in both folders.
foreach(dir IN LISTS arm64_libs)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${dir} -Wl,-rpath-link,${dir}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -L${dir} -Wl,-rpath-link,${dir}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -L${dir} -Wl,-rpath-link,${dir}")
endforeach()

set(ENV{PKG_CONFIG_LIBDIR}
    "${WIDEON_ARM64_SYSROOT}/usr/lib/${arm64_triple}/pkgconfig:${WIDEON_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${WIDEON_ARM64_SYSROOT})

# The tests run as arm64 programs under qemu-user, with the sysroot's libraries.
find_program(WIDEON_QEMU_AARCH64 qemu-aarch64)
if(WIDEON_QEMU_AARCH64)
  string(REPLACE ";" ":" arm64_path "${arm64_libs}")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WIDEON_QEMU_AARCH64} -L /usr/${arm64_triple} -E LD_LIBRARY_PATH=${arm64_path})
endif()
