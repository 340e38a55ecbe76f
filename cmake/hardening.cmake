# Debian's hardening, as dpkg-buildflags gives it on Debian 12 with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all, for every Linux program and module
# (x86-64 and arm64 alike): a plug-in runs inside someone else's process, so
# an overrun in it should stop there rather than become the host's.
#   fortify      checked variants of the C library's copies and formats where
#                the compiler knows a buffer's size (it needs the optimiser)
#   stackprotector  a canary in every function with a local array or a local
#                whose address is taken
#   format       a printf-style call whose format is neither a literal nor
#                given arguments is an error
#   relro, bindnow  every symbol bound at load, the tables read-only after it
#   pie          programs at a random address (CMAKE_POSITION_INDEPENDENT_CODE)
# None of these touches floating-point arithmetic: the output bits stay. The
# Windows build keeps MinGW's defaults (its PE files have no such dynamic
# section, and its stack protector needs a library of its own).
include_guard(GLOBAL)
if(WIN32)
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
# Executables are linked as PIE explicitly, not only where the compiler does
# so by default.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
