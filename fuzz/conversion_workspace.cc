/*
 * Sets up and judges the files around each fuzzed conversion. The constructor makes one empty
 * directory, which serves every run of the process. Prepare must come before each conversion,
 * because CheckFiles compares what it finds with the document and the old output written there.
 * Checks report through Require, so the first that fails ends the process.
 */
#include "conversion_workspace.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "wk1_reading/structure_check.h"
#include "wk1_reading/worksheet_reader.h"
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
#include "testing/workbook_xml.h"
#endif

namespace vorelkaw::fuzzing {
namespace {

// Neither empty, nor ending in CR LF, nor starting like a ZIP archive, so a conversion that claims
// a CSV file or workbook but wrote nothing fails its check.
constexpr char kOldOutput[] = "the previous worksheet";

// A TMPDIR that is set wins over /dev/shm, since temp_directory_path consults it.
std::filesystem::path ScratchRoot() {
  const std::filesystem::path shm("/dev/shm");
  std::error_code error;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(shm, error)) return shm;
  return std::filesystem::temp_directory_path();
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "cannot write " + path);
}

// A file that cannot be opened reads as empty, so an old output that was deleted differs from
// kOldOutput.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::abort();
}

// The process number keeps fuzzers running side by side apart. directory_ is declared first, so it
// is ready when both paths are built from it.
Workspace::Workspace()
    : directory_(ScratchRoot() / ("vorelkaw-fuzz-" + std::to_string(getpid()))),
      input_((directory_ / "input.rdo").string()),
      output_((directory_ / "output.wk1").string()) {
  // An earlier process with the same number may have left files, as an abort skips the destructor.
  std::filesystem::remove_all(directory_);
  std::filesystem::create_directories(directory_);
  // The input must outlive the conversion so that it can be compared afterwards.
  setenv("W4WSAV", "1", 1);
}

Workspace::~Workspace() {
  std::error_code error;
  // The overload with an error code does not throw for a failed removal, which would end the
  // process from a destructor.
  std::filesystem::remove_all(directory_, error);
}

void Workspace::Prepare(std::string_view document) const {
  WriteWhole(input_, document);
  WriteWhole(output_, kOldOutput);
}

std::string Workspace::CheckFiles(std::string_view document, bool completed, const char* message,
                                  bool removalRefused, char format) const {
  Require(ReadWhole(input_) == document, "the input changed");
  const std::string output = ReadWhole(output_);
  if (completed && format == 'c') {
    // Lines end in CR LF, and the file does, unless it is empty.
    Require(output.empty() || output.ends_with("\r\n"), "a CSV file without its last line end");
  } else if (completed && format == 'x') {
    Require(output.starts_with("PK\x03\x04"), "a workbook that is no ZIP archive");
#if VORELKAW_WITH_XLSX && !defined(_WIN32)
    const std::string xmlFault = testing::WorkbookBytesXmlFault(output);
    Require(xmlFault.empty(), "a workbook that is no well-formed XML: " + xmlFault);
#endif
  } else if (completed) {
    const std::string defect = wk1_reading::Wk1StructureError(output);
    Require(defect.empty(), "malformed worksheet: " + defect);
    wk1_reading::Worksheet sheet;
    std::string error;
    Require(wk1_reading::ReadWorksheet(output, sheet, error), "show refuses it: " + error);
  } else {
    // Reached by failed and cancelled conversions alike.
    Require(output == kOldOutput, std::string("\"") + message + "\" changed the output");
  }
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    const std::string name = entry.path().filename().string();
    if (name == "input.rdo" || name == "output.wk1") continue;
    // rfind from position 0 tests the prefix only: "vk1" may stay after a refused removal, "avk1"
    // may not.
    Require(removalRefused && name.rfind("vk", 0) == 0, "left behind: " + name);
    // What a refused removal leaves may be a workbook's private directory with the book in it.
    std::filesystem::remove_all(entry.path());
  }
  return output;
}

}  // namespace vorelkaw::fuzzing
