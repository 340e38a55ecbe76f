# The CLAP suites cross-built into one program and run under Wine on
# build-windows/wideon.clap, next to the VST DLL for the same bits (and the
# VST3 bundle's DLL for the same texts, tests/formats); the
# module loaded and unloaded as scanning hosts do; and the editor in real
# windows (the X server scripts/wine-tests.sh starts), drawn as the VST DLL's
# editor is. Included by tests/system/windows/CMakeLists.txt (its
# wine_test_suite, editor_screenshot_test and wine_test_main). Both modules are found by file name in
# the build folder, the program's folder and its working directory, as hosts
# find them.
set(clap_tests_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(clap_tests
  ${clap_tests_dir}/clap_test_host.cpp
  ${clap_tests_dir}/clap_edit_ring_test.cpp
  ${clap_tests_dir}/clap_editor_gestures_test.cpp
  ${clap_tests_dir}/clap_gui_test.cpp
  ${clap_tests_dir}/clap_win32_editor_test.cpp
  ${clap_tests_dir}/clap_win32_editor_scale_test.cpp
  ${clap_tests_dir}/clap_life_test.cpp
  ${clap_tests_dir}/clap_params_test.cpp
  ${clap_tests_dir}/clap_process_test.cpp
  ${clap_tests_dir}/clap_state_test.cpp
  ${clap_tests_dir}/clap_unload_test.cpp
  ${clap_tests_dir}/../formats/text_agreement_test.cpp)
target_include_directories(clap_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(clap_tests PRIVATE wideon_clap_parts wideon_engine wine_test_main psapi PNG::PNG ZLIB::ZLIB gdi32 user32)
target_compile_definitions(clap_tests PRIVATE
  WIDEON_CLAP_PATH="$<TARGET_FILE_NAME:wideon_clap>"
  WIDEON_PLUGIN_PATH="$<TARGET_FILE_NAME:wideon>"
  WIDEON_VST3_MODULE="Wideon.vst3/Contents/x86_64-win/Wideon.vst3"
  WIDEON_PROJECT_VERSION="${PROJECT_VERSION}")
add_dependencies(clap_tests wideon_clap wideon wideon_vst3)
set_target_properties(clap_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
wine_test_suite(clap_tests)
# One editor window on the X server at a time (tests/system/windows).
set_tests_properties(clap_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR} LABELS wine
  RESOURCE_LOCK editor_display FIXTURES_SETUP clap_editor_screenshot)

# The editor's picture the suite wrote against the Linux build's off-screen
# render of the VST editor, as editor_screenshot_matches_linux compares the
# VST DLL's.
editor_screenshot_test(clap_editor_screenshot_matches_linux ${CMAKE_BINARY_DIR}/clap-editor-windows.png
  clap_editor_screenshot)

# The editor's pictures at the host's scales, written by the scale tests,
# against the Linux render at each (which equals the reference pictures in
# docs/ at 2x and 3x).
foreach(scale 1 1.5 2 3)
  editor_screenshot_test(clap_editor_screenshot_${scale}x_matches_linux
    ${CMAKE_BINARY_DIR}/clap-editor-windows@${scale}x.png clap_editor_screenshot ${scale})
endforeach()
