# The arm64 Debian package, cross-built: dpkg-shlibdeps knows only the build
# machine's packages, so the dependencies are read from the installed
# programs' and libraries' DT_NEEDED entries, each library mapped to the arm64
# package that holds it (the sysroot's list, scripts/arm64-sysroot.sh), at
# least the upstream version the build was linked against.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# Nor does the build machine's dpkg-shlibdeps run on the staged files.
set(CPACK_PRE_BUILD_SCRIPTS "")
# CPack reads one project file when it runs: this one reads the build's
# Depends and then the reproducible dates' file it would otherwise have read,
# so the arm64 package carries the release's time as the amd64 one does.
set(WIDEON_ARM64_DEPENDS_FILE ${CMAKE_BINARY_DIR}/arm64_depends.cmake)
set(arm64_cpack_file ${CMAKE_BINARY_DIR}/CPackArm64.cmake)
file(CONFIGURE OUTPUT ${arm64_cpack_file} @ONLY CONTENT [=[
# Written by cmake/packaging_arm64.cmake.
include("@WIDEON_ARM64_DEPENDS_FILE@")
include("@CPACK_PROJECT_CONFIG_FILE@")
]=])
set(CPACK_PROJECT_CONFIG_FILE ${arm64_cpack_file})

function(wideon_arm64_depends)
  set(binaries)
  foreach(target wideon vsthost wideon_lv2_dsp wideon_lv2_ui wideon_clap wideon_vst3)
    if(TARGET ${target})
      list(APPEND binaries $<TARGET_FILE:${target}>)
    endif()
  endforeach()
  string(REPLACE ";" "|" binaries "${binaries}")
  add_custom_target(arm64_depends ALL
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} "-DBINARIES=${binaries}"
            -DSHLIBS=${WIDEON_ARM64_SYSROOT}/.shlibs "-DEXTRA=${CPACK_DEBIAN_PACKAGE_DEPENDS}"
            -DOUTPUT=${WIDEON_ARM64_DEPENDS_FILE} -P ${PROJECT_SOURCE_DIR}/cmake/arm64_depends.cmake
    VERBATIM)
  foreach(target wideon vsthost wideon_lv2_dsp wideon_lv2_ui wideon_clap wideon_vst3)
    if(TARGET ${target})
      add_dependencies(arm64_depends ${target})
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL wideon_arm64_depends)
