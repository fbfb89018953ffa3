// An output file for tests of the worksheet writer's bytes, with the document's default number
// conventions.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "cells/cell_classification.h"
#include "formats/wk1/cell_records.h"
#include "formats/wk1/record_output.h"
#include "sheet/sheet_cell.h"
#include "support/buffered_file.h"
#include "support/memory_blocks.h"
#include "testing/fault_platform.h"
#include "testing/files.h"

namespace vorelkaw {

class WorksheetTest : public ::testing::Test {
 protected:
  // Bytes the buffered layer holds before it must write to the platform: a test that fills all
  // but a few of them makes the next record's write reach the (faulted) platform.
  static constexpr int16_t kBufferedBytes = 2048;

  WorksheetTest() {
    // The document defaults.
    separators.decimalSeparator = Copy(".");
    separators.thousandsSeparator = Copy(",");
    separators.currencySymbol = Copy("$");
  }
  ~WorksheetTest() override {
    MemFree(separators.decimalSeparator);
    MemFree(separators.thousandsSeparator);
    MemFree(separators.currencySymbol);
  }

  void SetUp() override { Reopen(); }

  // Starts the output file afresh, closing it first if it is open.
  void Reopen() {
    if (output >= 0) {
      (void)files.BufClose(output);
    }
    output = files.BufOpen(path.c_str(), 1);
    ASSERT_GE(output, 0);
  }

  // Closes the output and returns everything written to it.
  std::string Written() {
    if (output >= 0) {
      EXPECT_EQ(files.BufClose(output), 0);
    }
    output = -1;
    return testing::ReadFile(path);
  }

  // What the record writers write to: the test's output file.
  RecordSink Sink() { return RecordSink{files, output}; }

  // The cell record of `text` as a conversion writes it: recognised under `separators` first.
  StatusCode PutText(const char* text, int16_t column, int16_t row, int16_t kind, int16_t width,
                     std::optional<Charset> textCharset = std::nullopt, uint16_t attributes = 0) {
    SheetCell cell;
    cell.column = column;
    cell.row = row;
    cell.kind = kind;
    cell.width = width;
    cell.attributes = attributes;
    cell.text = text;
    cell.conventions = &separators;
    if (StatusCode st = ClassifyCell(platform, separators, text, cell.value); st != ST_OK) {
      return st;
    }
    return WriteCell(Sink(), cell, textCharset);
  }

  char* Copy(const char* text) {
    auto* copy = static_cast<char*>(MemAlloc(platform, static_cast<uint32_t>(strlen(text) + 1)));
    std::memcpy(copy, text, strlen(text) + 1);
    return copy;
  }

  testing::TempDir dir;
  testing::FaultPlatform platform;
  FileLayer files{platform};
  BufferedFile output = -1;
  SeparatorSettings separators;
  std::string path = dir.File("out.wk1");
};

}  // namespace vorelkaw
