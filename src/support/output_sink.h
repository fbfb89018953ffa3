// What a format's writer writes to: an open file of the buffered file layer. Borrowed, never
// owned, and small enough to pass by value.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/buffered_file.h"
#include "support/status.h"

namespace vorelkaw {

struct OutputSink {
  FileLayer& files;
  BufferedFile handle;
};

// Opens the output file `name` for writing and keeps its handle in `handle` (-1 included): the
// platform handle `reserved` when it is not -1 (the file the entry point reserved, which stays
// the caller's), else the file created or cut to length 0 by name. ST_NO_OUTPUT_NAME for a null
// name (nothing is touched), ST_CANT_CREATE_OUTPUT when the file cannot be opened.
StatusCode OpenOutputFile(FileLayer& files, const char* name, int reserved, BufferedFile& handle);

// Flushes the buffered bytes, forces them to the device, so the file is durable before it is
// renamed into place, and closes it. ST_WRITE_ERROR when the flush, the sync or the close fails;
// the file is closed and `handle` is -1 either way. ST_OK when no file is open.
StatusCode CloseOutputFile(FileLayer& files, BufferedFile& handle);

// Hands `text` to the buffered file layer, in as many writes as its length needs. Returns ST_OK
// when the layer took every byte, ST_WRITE_ERROR at the first failed or short write.
StatusCode PutText(const OutputSink& sink, std::string_view text);

}  // namespace vorelkaw
