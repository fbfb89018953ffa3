// NTB: the tab settings of a table region, 32 bytes of tab map and 20 numbers of tab kinds.
#pragma once

#include "reader/scanner.h"
#include "support/status.h"
#include "table/table.h"

namespace vorelkaw {

inline constexpr int kTabMapBytes = 32;
inline constexpr int kTabKindNumbers = 20;

// Sets table.widths from the distances between consecutive tab stops of the map (position
// 8k + j is bit 7 - j of byte k; widths past the last interval keep their values, intervals
// past the 40th are dropped) and all 40 table.kinds from the digit pairs of the kind numbers.
// ST_BAD_NTB_HEX for a map byte that is not two hexadecimal digits: the widths of the bytes
// before it are written, the kinds are untouched. Settings applied without a fault are
// remembered with their body in `remembered`; an escape that ParseEscape found to carry the
// remembered body (escape.tabsRemembered) is applied from there. Requires: escape is an NTB from
// ParseEscape with the same `remembered`, its parameters as they stand in the body.
StatusCode SetTabs(RememberedTabs& remembered, Table& table, const Escape& escape);

}  // namespace vorelkaw
