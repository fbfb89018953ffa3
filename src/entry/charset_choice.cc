/*
 * Feeds the document's bytes to a CharsetDetector until it decides or the input ends, then closes
 * the input and hands over the result; on failure `charset` keeps its value.
 */
#include "entry/charset_choice.h"

#include <cstdint>
#include <span>

#include "charset/detection.h"
#include "convert/conversion_driver.h"

namespace vorelkaw {

StatusCode DetectDocumentCharset(ConversionState& state, const char* inputName, Charset& charset) {
  BufferedFile input = -1;
  if (StatusCode status = OpenInput(state, inputName, input); status != ST_OK) return status;
  CharsetDetector detector;
  int16_t got = 1;
  // The bytes are looked at where the file layer has buffered them; a one-byte read refills.
  while (!detector.Decided() && got > 0) {
    char* buffered = nullptr;
    const int16_t count = state.files.BufPeek(input, buffered);
    if (count > 0) {
      detector.Feed(
          std::span(reinterpret_cast<const uint8_t*>(buffered), static_cast<size_t>(count)));
      // Marks the peeked bytes as consumed; without it the next peek would show them again.
      state.files.BufDeliverPeeked(input, count);
      continue;
    }
    uint8_t byte = 0;
    got = state.files.BufRead(input, &byte, 1);
    if (got > 0) detector.Feed(std::span(&byte, 1));
  }
  CloseInput(state, input);
  // A failed read ends the loop like the end of input does, and just the sign tells them apart.
  if (got < 0) return ST_READ_ERROR;
  charset = detector.Result();
  return ST_OK;
}

}  // namespace vorelkaw
