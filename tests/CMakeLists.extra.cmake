# Tests of the command-line tool: the worksheet viewer on its own, then the tool as a process,
# the real spreadsheet readers on its output, and the installed package.
add_executable(cli_view_tests cli/wk1_reader_test.cc cli/grid_renderer_test.cc cli/sheet_bytes.cc)
target_include_directories(cli_view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cli)
target_link_libraries(cli_view_tests PRIVATE vorelkaw_wk1_view vorelkaw_testing GTest::gtest_main vorelkaw_warnings)
gtest_discover_tests(cli_view_tests DISCOVERY_TIMEOUT 60)
