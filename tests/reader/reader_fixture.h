// Shared set-up of the reader tests: a reader state over a fault-injecting platform, a recording
// row sink, documents written to a temporary file and read back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "reader/reader_state.h"
#include "reader/running_text_reader.h"
#include "reader/scanner.h"
#include "reader/table_reader.h"
#include "table/table.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/recording_sink.h"

namespace vorelkaw::testing {

// A single escape sequence from a builder, parsed as the scanner would, with the tab settings
// `remembered`.
struct ParsedEscape {
  explicit ParsedEscape(const DocBuilder& doc,
                        const RememberedTabs& remembered = RememberedTabs{}) {
    const std::string bytes = doc.Build();
    const std::string body = bytes.substr(1);  // the ESC is the text run's end
    length = static_cast<int16_t>(body.size());
    std::memcpy(storage.data(), body.data(), body.size());
    status = ParseEscape(storage.data(), length, remembered, escape);
  }
  std::array<char, kEscapeBodySize> storage{};
  int16_t length = 0;
  Escape escape;
  StatusCode status = ST_OK;
};

class ReaderTest : public ::testing::Test {
 protected:
  ReaderTest() { NewTable(table()); }

  Table& table() { return state.currentTable; }
  std::string Text() const { return state.textBuffer.data(); }

  // Writes the document and opens it as the input.
  void Open(const DocBuilder& doc) {
    if (input >= 0) (void)state.files.BufClose(input);
    input = state.files.BufOpen(doc.WriteTo(dir.File("doc")).c_str(), 0);
    ASSERT_GE(input, 0);
  }
  StatusCode ReadRunning(const DocBuilder& doc) {
    Open(doc);
    return ReadRunningText(state, input, table(), sink);
  }
  StatusCode ReadRegion(const DocBuilder& doc) {
    Open(doc);
    return ReadTable(state, input, table(), sink);
  }

  // The table's rows, entries separated by '|', a null text as '~'.
  std::vector<std::string> Rows() {
    return Collect([](const TableEntry& entry) {
      return std::string(entry.text != nullptr ? entry.text : "~");
    });
  }
  // The entries' attribute words, in the same layout.
  std::vector<std::string> RowAttributes() {
    return Collect([](const TableEntry& entry) { return std::to_string(entry.attributes); });
  }

  FaultPlatform platform;
  TempDir dir;
  FileLayer files{platform};
  ReaderState state{platform, files};
  RecordingSink sink;
  BufferedFile input = -1;

 private:
  std::vector<std::string> Collect(const std::function<std::string(const TableEntry&)>& show) {
    std::vector<std::string> rows;
    for (const TableRow* row = table().firstRow; row != nullptr; row = row->next) {
      std::string line;
      for (const TableEntry* entry = row->firstEntry; entry != nullptr; entry = entry->next) {
        if (entry != row->firstEntry) line += '|';
        line += show(*entry);
      }
      rows.push_back(line);
    }
    return rows;
  }
};

using Cells = std::vector<std::string>;

}  // namespace vorelkaw::testing
