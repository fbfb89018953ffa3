// A scratch directory and a clean platform in which a test converts a whole document through the
// host entry and reads back the bytes it wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "entry/host_conversion.h"
#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw::testing {

class HostDocumentConversion {
 public:
  explicit HostDocumentConversion(const char* outputName) : output(dir.File(outputName)) {}

  // Writes `document` as the input, converts it with `selector`, expecting success, and returns
  // the output's bytes.
  std::string Convert(const std::string& document, const char* selector) {
    WriteFile(input, document);
    const HostResult result =
        ConvertForHost(platform, input.c_str(), output.c_str(), selector, nullptr);
    EXPECT_EQ(result.returnCode, 0) << result.message;
    return ReadFile(output);
  }

  TempDir dir;
  FaultPlatform platform;
  std::string input = dir.File("document.rdo");
  std::string output;
};

}  // namespace vorelkaw::testing
