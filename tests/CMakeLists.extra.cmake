# Tests of the command-line tool: the worksheet viewer on its own, then the tool as a process,
# the real spreadsheet readers on its output, and the installed package.
add_executable(cli_view_tests cli/grid_renderer_test.cc)
target_include_directories(cli_view_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/cli)
target_link_libraries(cli_view_tests PRIVATE vorelkaw_wk1_view vorelkaw_testing GTest::gtest_main vorelkaw_warnings)
gtest_discover_tests(cli_view_tests DISCOVERY_TIMEOUT 60)

if(NOT TARGET vorelkaw_tool)
  return()
endif()

# The tool converts every example into the committed worksheet bytes and shows each of them as
# committed: the same files on every platform, under Wine for the Windows build.
string(REPLACE ";" "\\;" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
string(REPLACE ";" "\\;" example_list "${examples}")
add_test(NAME Tool.ConvertsAndShowsTheExamples
         COMMAND ${CMAKE_COMMAND} -DEMULATOR=${emulator}
                 -DTOOL=$<TARGET_FILE:vorelkaw_tool> -DEXAMPLES=${example_list}
                 -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/host/expected
                 -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/tool-examples
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/examples_test.cmake)

if(WIN32)
  add_test(NAME InstalledPackage.WindowsHostLinksTheImportLibrary
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE}
                   -DEMULATOR=${emulator} -DHOST=${CMAKE_CURRENT_SOURCE_DIR}/host/linked_host
                   -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/report.rdo
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/host/expected/report.wk1
                   -DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}/installed-package
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/windows_install_test.cmake)
  set_tests_properties(InstalledPackage.WindowsHostLinksTheImportLibrary PROPERTIES TIMEOUT 300)
  # The tests below drive the tool through POSIX processes, pseudo-terminals and signals; the
  # spreadsheet readers and the installed package's pkg-config build are Linux programs.
  return()
endif()

add_library(cli_test_support STATIC cli/process.cc cli/tool.cc)
target_include_directories(cli_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/cli)
target_link_libraries(cli_test_support PUBLIC vorelkaw_testing GTest::gtest PRIVATE vorelkaw_warnings)
target_compile_definitions(cli_test_support PUBLIC
  VORELKAW_TOOL="$<TARGET_FILE:vorelkaw_tool>"
  VORELKAW_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
  VORELKAW_VERSION="${PROJECT_VERSION}")

add_executable(cli_tool_tests cli/convert_command_test.cc cli/show_command_test.cc
  cli/command_line_test.cc cli/standard_streams_test.cc cli/progress_bar_test.cc
  cli/manual_page_test.cc cli/hostile_use_test.cc)
target_compile_definitions(cli_tool_tests PRIVATE
  VORELKAW_MANUAL_PAGE="${PROJECT_SOURCE_DIR}/cli/vorelkaw.1")
target_link_libraries(cli_tool_tests PRIVATE cli_test_support GTest::gtest_main vorelkaw_warnings)
add_dependencies(cli_tool_tests vorelkaw_tool)
gtest_discover_tests(cli_tool_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

add_executable(cli_install_tests cli/install_test.cc)
target_link_libraries(cli_install_tests PRIVATE cli_test_support GTest::gtest_main vorelkaw_warnings)
target_compile_definitions(cli_install_tests PRIVATE
  VORELKAW_CMAKE="${CMAKE_COMMAND}"
  VORELKAW_BUILD_DIR="${PROJECT_BINARY_DIR}"
  VORELKAW_C_COMPILER="${CMAKE_C_COMPILER}"
  VORELKAW_README="${PROJECT_SOURCE_DIR}/README.md"
  VORELKAW_SANITIZER_FLAGS="$<$<BOOL:${VORELKAW_SANITIZE}>:-fsanitize=address,undefined>")
add_dependencies(cli_install_tests vorelkaw_tool)
gtest_discover_tests(cli_install_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# One process for all reader tests, so that each reader, LibreOffice above all, starts once.
add_executable(cli_reader_tests cli/spreadsheet_readers_test.cc cli/workbook_readers_test.cc
  cli/page_text_readers_test.cc cli/reader_grids.cc)
target_compile_definitions(cli_reader_tests PRIVATE VORELKAW_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(cli_reader_tests PRIVATE cli_test_support vorelkaw_wk1_view GTest::gtest_main vorelkaw_warnings)
add_dependencies(cli_reader_tests vorelkaw_tool)
add_test(NAME SpreadsheetReaders COMMAND cli_reader_tests)
set_tests_properties(SpreadsheetReaders PROPERTIES TIMEOUT 600)
