/*
 * Starts the built tool for a test and supplies documents to feed it, either taken from the
 * examples or generated in memory. RunTool is independent of the others: a test passes it the path
 * from ExamplePath or CopyExample, or first writes the bytes of SlowDocument to a file.
 */
#include "tool.h"

#include <filesystem>

#include "testing/doc_builder.h"

namespace vorelkaw::cli::testing {

ProcessResult RunTool(const std::vector<std::string>& arguments, ProcessOptions options) {
  std::vector<std::string> command = {VORELKAW_TOOL};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // `options` is a copy, so this adds to the caller's own list without changing it.
  options.unset.push_back("W4WSAV");
  return RunProcess(command, options);
}

std::string ExamplePath(const std::string& name) {
  return std::string(VORELKAW_EXAMPLES_DIR) + "/" + name;
}

std::string CopyExample(const vorelkaw::testing::TempDir& dir, const std::string& name) {
  const std::string copy = dir.File(name);
  // Throws if the target exists, so a directory takes each example once.
  std::filesystem::copy_file(ExamplePath(name), copy);
  return copy;
}

std::string SlowDocument() {
  using vorelkaw::testing::DocBuilder;
  const std::string toggle = DocBuilder().Bbt().Ebt().Build();
  std::string document;
  document.reserve(toggle.size() * 3'000'000 + 64);
  for (int i = 0; i < 3'000'000; ++i) document += toggle;
  return document + DocBuilder().Text("finally").Hnl().Build();
}

std::vector<std::string> TemporaryFilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 8 && name.starts_with("vk")) names.push_back(name);
  }
  return names;
}

}  // namespace vorelkaw::cli::testing
