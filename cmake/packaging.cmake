# Linux installation and the Debian package. Included before the
# subdirectories, so the stripping default below comes first in the install
# script and covers every installed target.
#
#   cmake --install build                  /usr/local/lib/vst/wideon.so, /usr/local/bin/vsthost,
#                                          /usr/local/lib/lv2/wideon.lv2 (lv2/CMakeLists.txt)
#   cmake --install build --prefix DIR     DIR/lib/vst/wideon.so, DIR/bin/vsthost
#   cpack --config build/CPackConfig.cmake wideon_VERSION_ARCH.deb: /usr/lib/vst, /usr/bin
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# Installed files carry no symbols or debug information (a quarter of the
# size); the build tree keeps them for debugging. `cmake --install` strips
# only when asked, so ask unless the caller decided.
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()" ALL_COMPONENTS)

# The folders Linux hosts scan (lib, never the multiarch lib/x86_64-linux-gnu
# GNUInstallDirs would give for /usr), and the usual one for programs.
set(WIDEON_INSTALL_VST_DIR lib/vst)
set(WIDEON_INSTALL_BIN_DIR bin)

# Declared once every target exists.
function(wideon_install_targets)
  install(TARGETS wideon LIBRARY DESTINATION ${WIDEON_INSTALL_VST_DIR} COMPONENT vst)
  if(TARGET vsthost)
    install(TARGETS vsthost RUNTIME DESTINATION ${WIDEON_INSTALL_BIN_DIR} COMPONENT vsthost)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL wideon_install_targets)

# One package of everything installed, whichever component installs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wideon)
set(CPACK_PACKAGE_VENDOR "Tessel studio")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo-field effect (VST 2.4 and LV2 plug-ins) and the vsthost command-line host")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Left/right exchange, mid and side gain, rotation of the stereo image and\n"
    "output level, with four factory programs and an editor, for any Linux host\n"
    "that loads VST 2.4 or LV2 plug-ins. vsthost shows a plug-in's record, renders audio\n"
    "files through it, opens its editor and validates it.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessel studio <wideon@tessel.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# wideon_VERSION_ARCH.deb (no Debian revision).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps on the installed files, so
# they follow the code; the editor draws its text in Liberation Sans, which
# no library asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_arm64.cmake)
endif()
include(CPack)
