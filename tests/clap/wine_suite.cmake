# The CLAP suites that need no window, cross-built into one program and run
# under Wine on build-windows/wideon.clap, next to the VST DLL for the same
# bits; and the module loaded and unloaded as scanning hosts do. Included by tests/system/windows/CMakeLists.txt (its wine_test_suite
# and wine_test_main). Both modules are found by file name in the build
# folder, the program's folder and its working directory, as hosts find them.
set(clap_tests_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(clap_tests
  ${clap_tests_dir}/clap_test_host.cpp
  ${clap_tests_dir}/clap_life_test.cpp
  ${clap_tests_dir}/clap_params_test.cpp
  ${clap_tests_dir}/clap_process_test.cpp
  ${clap_tests_dir}/clap_state_test.cpp
  ${clap_tests_dir}/clap_unload_test.cpp)
target_include_directories(clap_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(clap_tests PRIVATE wideon_engine wine_test_main psapi)
target_compile_definitions(clap_tests PRIVATE
  WIDEON_CLAP_PATH="$<TARGET_FILE_NAME:wideon_clap>"
  WIDEON_PLUGIN_PATH="$<TARGET_FILE_NAME:wideon>"
  WIDEON_PROJECT_VERSION="${PROJECT_VERSION}")
add_dependencies(clap_tests wideon_clap wideon)
set_target_properties(clap_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
wine_test_suite(clap_tests)
set_tests_properties(clap_tests PROPERTIES WORKING_DIRECTORY ${CMAKE_BINARY_DIR} LABELS wine)
