/*
 * Checks the directory part derived from an output path, for several sets of platform separators
 * and for buffers that are just large enough or too small.
 */
#include "formats/xlsx/scratch_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vorelkaw {
namespace {

TEST(ScratchDirectory, IsTheOutputsDirectoryAsTheCLibraryNamesIt) {
  struct Case {
    const char* separators;
    const char* path;
    const char* directory;
  };
  // The separators before the file name are dropped, as in "a//vk000001", but a root keeps one:
  // "//vk000001" gives "/". A drive without a separator gets a dot, "C:.", because "C:" alone is
  // not cut like a directory name.
  const Case cases[] = {
      {"/", "out.xlsx", "."},
      {"/", "a/b/vk000001", "a/b"},
      {"/", "a//vk000001", "a"},
      {"/", "/vk000001", "/"},
      {"/", "//vk000001", "/"},
      // Only the platform's separators count.
      {"/", "a\\b:c", "."},
      {"\\/:", "C:\\out\\vk000001", "C:\\out"},
      {"\\/:", "C:\\vk000001", "C:\\"},
      {"\\/:", "C:\\\\vk000001", "C:\\"},
      {"\\/:", "C:vk000001", "C:."},
      {"\\/:", "\\vk000001", "\\"},
      {"\\/:", "\\\\server\\share\\vk000001", "\\\\server\\share"},
      {"\\/:", "a/b\\vk000001", "a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::array<char, 64> buffer;
    ASSERT_TRUE(WriteScratchDirectory(c.path, c.separators, buffer.data(), buffer.size()));
    EXPECT_STREQ(buffer.data(), c.directory);
  }
}

TEST(ScratchDirectory, RefusesADirectoryLongerThanItsRoom) {
  const std::string path = std::string(10, 'd') + "/vk000001";
  // Ten characters and the terminating null fill the 11 bytes exactly. "C:." needs four, one more
  // than the three offered below.
  std::array<char, 11> room;
  EXPECT_TRUE(WriteScratchDirectory(path, "/", room.data(), room.size()));
  EXPECT_FALSE(WriteScratchDirectory(path, "/", room.data(), room.size() - 1));
  EXPECT_FALSE(WriteScratchDirectory("C:vk000001", "\\/:", room.data(), 3));
}

}  // namespace
}  // namespace vorelkaw
