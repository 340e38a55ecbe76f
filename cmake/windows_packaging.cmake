# The Windows zip: wideon-VERSION-win64.zip holding wideon.dll and
# wideon.clap (stripped), the Wideon.vst3 bundle folder (installed by
# vst3/CMakeLists.txt), INSTALL.txt and LICENSE.txt, made by
# scripts/package-windows.sh (cpack --config build-windows/CPackConfig.cmake).
# The Linux installation and Debian package are cmake/packaging.cmake's.
if(NOT WIN32)
  return()
endif()

# With CRLF line endings, which every Windows editor shows as lines.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows_install.txt.in ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY NEWLINE_STYLE CRLF)
function(wideon_install_windows)
  install(TARGETS wideon wideon_clap LIBRARY DESTINATION . RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/INSTALL.txt DESTINATION .)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL wideon_install_windows)

# The licence, with Windows line ends like the zip's other text.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME wideon)
set(CPACK_PACKAGE_VENDOR "${WIDEON_VENDOR}")
set(CPACK_PACKAGE_FILE_NAME wideon-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
