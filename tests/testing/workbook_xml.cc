/*
 * Unpacks a zip archive held in memory and examines its parts. VisitParts finds the directory from
 * the end of the archive, follows each entry to its local header, unpacks the data and passes name
 * and text to a callback. One public function uses the callback to run expat over the XML parts,
 * the other to pick out a part's text.
 */
#include "testing/workbook_xml.h"

#include <expat.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace vorelkaw::testing {
namespace {

constexpr uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr size_t kEndOfDirectorySize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

// Builds a little-endian number from its highest byte down: 50 4b 05 06 gives 0x06054b50. The
// result holds 32 bits, so width may be at most 4.
uint32_t Little(std::string_view bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

bool Inflate(const std::string& compressed, size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream stream{};
  // Negative window bits select raw deflate, the form zip uses, without a zlib header or checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // The output buffer has exactly the size the directory states, so a stream that needs more room
  // does not reach Z_STREAM_END and one that ends early fails the total.
  return result == Z_STREAM_END && stream.total_out == size;
}

std::string XmlFault(const std::string& text) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate(nullptr), XML_ParserFree);
  // The final 1 marks this as the last piece, so text cut off inside an element is an error and
  // not a wait for more input.
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK) {
    return "";
  }
  return std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
         std::to_string(XML_GetCurrentLineNumber(parser.get())) + ", column " +
         std::to_string(XML_GetCurrentColumnNumber(parser.get()));
}

// Calls `visit` with the name and text of every part of `archive`, in the order of its
// directory, while it returns "". Returns what is wrong with the archive, or what `visit`
// returned that was not "".
std::string VisitParts(
    std::string_view archive,
    const std::function<std::string(const std::string&, const std::string&)>& visit) {
  if (archive.size() < kEndOfDirectorySize) return "not a zip archive";
  // The end record is expected in the very last 22 bytes, so an archive that closes with a comment
  // is refused.
  const size_t end = archive.size() - kEndOfDirectorySize;
  if (Little(archive, end, 4) != kEndOfDirectorySignature) return "no zip directory at the end";
  const uint32_t entries = Little(archive, end + 10, 2);
  size_t entry = Little(archive, end + 16, 4);
  for (uint32_t i = 0; i < entries; ++i) {
    if (entry + kDirectoryEntrySize > archive.size() ||
        Little(archive, entry, 4) != kDirectoryEntrySignature) {
      return "a damaged zip directory";
    }
    const uint32_t method = Little(archive, entry + 10, 2);
    const uint32_t compressedSize = Little(archive, entry + 20, 4);
    const uint32_t size = Little(archive, entry + 24, 4);
    const uint32_t nameLength = Little(archive, entry + 28, 2);
    const uint32_t extraLength = Little(archive, entry + 30, 2);
    const uint32_t commentLength = Little(archive, entry + 32, 2);
    const size_t local = Little(archive, entry + 42, 4);
    const std::string name(archive.substr(entry + kDirectoryEntrySize, nameLength));
    entry += kDirectoryEntrySize + nameLength + extraLength + commentLength;
    if (local + kLocalHeaderSize > archive.size() ||
        Little(archive, local, 4) != kLocalHeaderSignature) {
      return name + ": a damaged local header";
    }
    // The local header has its own name and extra lengths, which can differ from the directory's.
    // A header at 0 with a 19-byte name and no extra field puts the data at 49.
    const size_t data =
        local + kLocalHeaderSize + Little(archive, local + 26, 2) + Little(archive, local + 28, 2);
    const std::string compressed(archive.substr(data, compressedSize));
    std::string text;
    if (method == kStored) {
      text = compressed;
    } else if (method != kDeflated || !Inflate(compressed, size, text)) {
      return name + ": cannot be unpacked";
    }
    if (std::string answer = visit(name, text); !answer.empty()) return answer;
  }
  return "";
}

}  // namespace

std::string WorkbookBytesXmlFault(std::string_view workbook) {
  int parts = 0;
  const std::string fault =
      VisitParts(workbook, [&](const std::string& name, const std::string& text) {
        // Parts with other names are not parsed, but VisitParts has already unpacked them, so
        // damage in them is still reported.
        if (!name.ends_with(".xml") && !name.ends_with(".rels")) return std::string();
        ++parts;
        const std::string xmlFault = XmlFault(text);
        return xmlFault.empty() ? xmlFault : name + ": " + xmlFault;
      });
  if (!fault.empty()) return fault;
  // Without the count, an archive with no XML in it would pass.
  return parts > 0 ? "" : "no XML part";
}

std::string WorkbookBytesPart(std::string_view workbook, const std::string& partName) {
  std::string found;
  const std::string fault =
      VisitParts(workbook, [&](const std::string& name, const std::string& text) {
        if (name == partName) found = text;
        return std::string();
      });
  // The callback never stops the walk, so the last of two equal names wins, and a damaged part
  // after the match discards the text already found.
  return fault.empty() ? found : "";
}

}  // namespace vorelkaw::testing
