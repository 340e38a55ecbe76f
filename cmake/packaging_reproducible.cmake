# Builds that give the same bytes wherever and whenever they are made, as a
# distribution checks by building twice: no folder names and no build times
# in what is shipped.
include_guard(GLOBAL)

# File names in debug information and __FILE__ are relative: the source
# folder becomes ".", the build folder "build". The build folder's map is
# given last because GCC takes the last that matches, and build/ usually
# lies inside the sources.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
if(WIN32)
  # A PE file's header holds its link time unless told not to.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# Every file in a package carries the newest release's date (unless the
# caller gives SOURCE_DATE_EPOCH), which CPack reads when it runs; a zip
# keeps local times, so the zone is UTC whoever packs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackReproducible.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [=[
# Written by cmake/packaging_reproducible.cmake.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @WIDEON_RELEASE_EPOCH@)
endif()
set(ENV{TZ} UTC)
]=])

# Folders made by an install or for a package are rwxr-xr-x whatever the
# umask of whoever builds (files get theirs from install() already).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
