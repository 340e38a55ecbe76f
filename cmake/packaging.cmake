# Linux installation and the Debian package. Included before the
# subdirectories, so the stripping default below comes first in the install
# script and covers every installed target.
#
#   cmake --install build                  /usr/local/lib/vst/wideon.so, /usr/local/bin/vsthost,
#                                          /usr/local/lib/lv2/wideon.lv2 (lv2/CMakeLists.txt),
#                                          /usr/local/lib/clap/wideon.clap (clap/CMakeLists.txt),
#                                          /usr/local/lib/vst3/Wideon.vst3 (vst3/CMakeLists.txt)
#   cmake --install build --prefix DIR     the same under DIR
#   cpack --config build/CPackConfig.cmake wideon_VERSION_ARCH.deb: the same under /usr
# and, as Debian wants them, the copyright, the changelog and vsthost's
# manual page in /usr/share.
include(${CMAKE_CURRENT_LIST_DIR}/packaging_facts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/packaging_reproducible.cmake)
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
set(WIDEON_INSTALL_DOC_DIR share/doc/wideon)
set(WIDEON_INSTALL_MAN_DIR share/man/man1)

# Declared once every target exists.
function(wideon_install_targets)
  install(TARGETS wideon LIBRARY DESTINATION ${WIDEON_INSTALL_VST_DIR} COMPONENT vst)
  if(TARGET vsthost)
    install(TARGETS vsthost RUNTIME DESTINATION ${WIDEON_INSTALL_BIN_DIR} COMPONENT vsthost)
  endif()
  if(TARGET vsthost_manual_page)
    # The manual page is written from vsthost's usage text when that changes.
    set(page ${CMAKE_BINARY_DIR}/vsthost.1)
    add_custom_command(OUTPUT ${page} ${page}.gz
      COMMAND vsthost_manual_page ${page} ${WIDEON_RELEASE_DAY}
      COMMAND gzip -9nkf ${page}
      DEPENDS vsthost_manual_page
      COMMENT "Writing vsthost's manual page"
      VERBATIM)
    add_custom_target(vsthost_manual ALL DEPENDS ${page} ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${WIDEON_INSTALL_MAN_DIR} COMPONENT vsthost)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL wideon_install_targets)

# The copyright in Debian's machine-readable form, the terms being LICENSE's
# (each line indented, an empty one as " ."), and the changelog compressed
# without a name or time in its header.
string(REGEX REPLACE "\n+$" "" terms "${WIDEON_LICENSE_TERMS}")
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " WIDEON_LICENSE_BODY " ${terms}")
set(CPACK_PACKAGE_NAME wideon)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WIDEON_VENDOR} <${WIDEON_MAINTAINER_ADDRESS}>"
    CACHE STRING "Maintainer field of the Debian package")
configure_file(${PROJECT_SOURCE_DIR}/resources/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(${WIDEON_CHANGELOG} ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(wideon_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${WIDEON_INSTALL_DOC_DIR} COMPONENT doc)

# One package of everything installed, whichever component installs it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "${WIDEON_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo-field effect as VST 2.4, VST3, LV2 and CLAP plug-ins, and vsthost")
# Lines of at most 80 columns, as Debian's tools want them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Left/right exchange, mid and side gain, rotation of the stereo image and\n"
    "output level, with four factory programs and an editor, for any Linux host\n"
    "that loads VST 2.4, VST3, LV2 or CLAP plug-ins: each format has the editor\n"
    "and the programs.\n"
    "vsthost shows a plug-in's record, renders audio files through it, opens its\n"
    "editor and validates it.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# wideon_VERSION_ARCH.deb (no Debian revision).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps on the installed files, so
# they follow the code (packaging_depends.cmake); the editor draws its text
# in Liberation Sans, which no library asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packaging_depends.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_arm64.cmake)
endif()
include(CPack)
