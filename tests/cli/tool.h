// The tool under test as a process, and the files a test gives it.
#pragma once

#include <string>
#include <vector>

#include "process.h"
#include "testing/files.h"

namespace vorelkaw::cli::testing {

// Runs the built vorelkaw with `arguments`. W4WSAV is taken out of the environment, so that what
// happens to inputs depends on the tool alone.
ProcessResult RunTool(const std::vector<std::string>& arguments, ProcessOptions options = {});

// The path of a document of examples/ ("report.rdo").
std::string ExamplePath(const std::string& name);

// Copies the example `name` into `dir` and returns the copy's path, so a test may lose it.
std::string CopyExample(const vorelkaw::testing::TempDir& dir, const std::string& name);

// A document that takes the library a while to read: bold switched on and off millions of
// times, then one line.
std::string SlowDocument();

// Names of the temporary files the library left in `directory` ("vk" and six characters).
std::vector<std::string> TemporaryFilesIn(const std::string& directory);

}  // namespace vorelkaw::cli::testing
