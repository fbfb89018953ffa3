/*
 * Opens, feeds and closes an output file through the buffered file layer, turning its results into
 * statuses.
 */
#include "support/output_sink.h"

#include <cstdint>
#include <limits>

namespace vorelkaw {

StatusCode OpenOutputFile(FileLayer& files, const char* name, int reserved, BufferedFile& handle) {
  if (name == nullptr) return ST_NO_OUTPUT_NAME;
  // Any negative `reserved` opens by name; 0 counts as a real handle.
  handle = reserved >= 0 ? files.BufAttach(reserved) : files.BufOpen(name, 1);
  return handle < 0 ? ST_CANT_CREATE_OUTPUT : ST_OK;
}

StatusCode CloseOutputFile(FileLayer& files, BufferedFile& handle) {
  if (handle < 0) return ST_OK;
  const bool synced = files.BufSync(handle) == 0;
  // Runs even after a failed sync, so the handle is not left open.
  const bool closed = files.BufClose(handle) == 0;
  handle = -1;
  return synced && closed ? ST_OK : ST_WRITE_ERROR;
}

StatusCode PutText(const OutputSink& sink, std::string_view text) {
  // The count must fit an int16_t: 70,000 bytes go out as 32,767, 32,767 and 4,466.
  constexpr size_t kLargestWrite = std::numeric_limits<int16_t>::max();
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, kLargestWrite);
    const auto count = static_cast<int16_t>(piece.size());
    if (sink.files.BufWrite(sink.handle, piece.data(), count) != count) return ST_WRITE_ERROR;
    text.remove_prefix(piece.size());
  }
  return ST_OK;
}

}  // namespace vorelkaw
