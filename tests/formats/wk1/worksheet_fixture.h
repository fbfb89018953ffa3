// A conversion state writing into a real file, for tests of the worksheet writer's bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convert/conversion_state.h"
#include "support/memory_blocks.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "formats/wk1/record_output.h"

namespace vorelkaw {

class WorksheetTest : public ::testing::Test {
 protected:
  // Bytes the buffered layer holds before it must write to the platform: a test that fills all
  // but a few of them makes the next record's write reach the (faulted) platform.
  static constexpr int16_t kBufferedBytes = 2048;

  WorksheetTest() {
    // The document defaults; a bare state has none.
    state.separators.decimalSeparator = Copy(".");
    state.separators.thousandsSeparator = Copy(",");
    state.separators.currencySymbol = Copy("$");
  }

  void SetUp() override { Reopen(); }

  // Starts the output file afresh, closing it first if it is open.
  void Reopen() {
    if (state.output >= 0) {
      (void)state.files.BufClose(state.output);
    }
    state.output = state.files.BufOpen(path.c_str(), 1);
    ASSERT_GE(state.output, 0);
  }

  // Closes the output and returns everything written to it.
  std::string Written() {
    if (state.output >= 0) {
      EXPECT_EQ(state.files.BufClose(state.output), 0);
    }
    state.output = -1;
    return testing::ReadFile(path);
  }

  // What the record writers write to: the test's output file.
  RecordSink Sink() { return RecordSink{state.files, state.output}; }

  char* Copy(const char* text) {
    auto* copy = static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(strlen(text) + 1)));
    std::memcpy(copy, text, strlen(text) + 1);
    return copy;
  }

  testing::TempDir dir;
  testing::FaultPlatform platform;
  ConversionState state{platform};
  std::string path = dir.File("out.wk1");
};

}  // namespace vorelkaw
