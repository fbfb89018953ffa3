#include "reader/document_reader.h"

#include "reader/running_text_reader.h"
#include "reader/table_reader.h"

namespace vorelkaw {
namespace {

// One reading step: running text up to a table region, then the region. ST_OK when a whole
// table was read, ST_END_OF_INPUT at the end of the document.
StatusCode ReadStep(ReaderState& state, BufferedFile input, Table& table, RowSink& sink) {
  if (StatusCode status = ReadRunningText(state, input, table, sink); status != ST_OK) {
    return status;
  }
  return ReadTable(state, input, table, sink);
}

}  // namespace

StatusCode ReadDocument(ReaderState& state, BufferedFile input, RowSink& sink) {
  StatusCode status = ST_OK;
  do {
    Table& table = state.currentTable;
    NewTable(table);
    status = ReadStep(state, input, table, sink);
    if (status == ST_OK) status = sink.PutTable(table);
    FreeTable(table);
  } while (status == ST_OK);
  return status == ST_END_OF_INPUT ? ST_OK : status;
}

}  // namespace vorelkaw
