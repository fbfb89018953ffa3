// Reading a worksheet file for show: record by record, up to its EOF record, so that a file that
// is no worksheet (zeros, a device that never ends, gigabytes of anything) is refused at its
// first record that no worksheet has, and memory stays within what the largest worksheet needs.
#pragma once

#include <string>

namespace vorelkaw::cli {

// The most records a worksheet holds: a cell record for every cell of the largest sheet, and as
// many again for everything else.
inline constexpr size_t kMaxWorksheetRecords = 2 * 8192 * 256;

// Reads from `descriptor` the records of one worksheet into `bytes`: from its start through its
// EOF record, or up to the end of the input, or up to the first record that is not a
// worksheet's, which it leaves unread (a second BOF, an opcode above 0xFF, a record beyond
// kMaxWorksheetRecords); of a file that begins with no BOF record only that first header. Returns
// 0, or the system's error number; `problem` tells, when it is not empty, why reading stopped
// before an EOF record.
int ReadWorksheetRecords(int descriptor, std::string& bytes, std::string& problem);

}  // namespace vorelkaw::cli
