#include "tool.h"

#include <filesystem>

namespace vorelkaw::cli::testing {

ProcessResult RunTool(const std::vector<std::string>& arguments, ProcessOptions options) {
  std::vector<std::string> command = {VORELKAW_TOOL};
  command.insert(command.end(), arguments.begin(), arguments.end());
  options.unset.push_back("W4WSAV");
  return RunProcess(command, options);
}

std::string ExamplePath(const std::string& name) {
  return std::string(VORELKAW_EXAMPLES_DIR) + "/" + name;
}

std::string CopyExample(const vorelkaw::testing::TempDir& dir, const std::string& name) {
  const std::string copy = dir.File(name);
  std::filesystem::copy_file(ExamplePath(name), copy);
  return copy;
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
