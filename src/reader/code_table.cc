#include "reader/code_table.h"

#include <algorithm>
#include <cstdint>

namespace vorelkaw {
namespace {

constexpr int16_t kAny = kAnyParameterCount;

// The three code characters as one number, for an exact comparison in one step.
constexpr uint32_t CodeKey(const char* code) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2]));
}

struct KeyedCode {
  uint32_t key;
  int16_t id;
};

constexpr std::array<CodeEntry, kCodeCount> kCodes = {{
    {kCodeBbt, "BBT", 0},    {kCodeBrj, "BRJ", 0},    {kCodeBul, "BUL", 0},
    {kCodeCmt, "CMT", kAny}, {kCodeDtb, "DTB", 0},    {kCodeEbt, "EBT", 0},
    {kCodeErj, "ERJ", 0},    {kCodeEul, "EUL", 0},    {kCodeItf, "ITF", 0},
    {kCodeIto, "ITO", 0},    {kCodeHnl, "HNL", 0},    {kCodeSbp, "SBP", 1},
    {kCodeSnl, "SNL", 0},    {kCodeSnp, "SNP", 0},    {kCodeSpo, "SPO", 1},
    {kCodeTab, "TAB", 0},    {kCodeBcm, "BCM", 0},    {kCodeCds, "CDS", kAny},
    {kCodeEcm, "ECM", 0},    {kCodeHcb, "HCB", 0},    {kCodeIps, "IPS", 2},
    {kCodeLpi, "LPI", 2},    {kCodeNtb, "NTB", 52},   {kCodeScb, "SCB", 0},
    {kCodeSpf, "SPF", kAny}, {kCodeSpi, "SPI", 1},    {kCodeShl, "SHL", 0},
    {kCodeNln, "NLN", 0},    {kCodeRsm, "RSM", 4},    {kCodeCtx, "CTX", 3},
    {kCodeEct, "ECT", 0},    {kCodeAfr, "AFR", 3},    {kCodeStm, "STM", 2},
    {kCodeHnp, "HNP", 0},    {kCodeHf1, "HF1", 6},    {kCodeHf2, "HF2", 6},
    {kCodeHfx, "HFX", 2},    {kCodeHfd, "HFD", 0},    {kCodeCps, "CPS", 1},
    {kCodeFm, "FM.", 1},     {kCodeHm, "HM.", 1},     {kCodeSfs, "SFS", 1},
    {kCodeStp, "STP", 2},    {kCodeUcs, "UCS", kAny}, {kCodeMcs, "MCS", kAny},
    {kCodeHex, "HEX", kAny}, {kCodeAcs, "ACS", 2},    {kCodeXmt, "XMT", kAny},
    {kCodeXlg, "XLG", 1},    {kCodeXts, "XTS", 1},    {kCodeXds, "XDS", 1},
    {kCodeXcs, "XCS", 1},    {kCodeXcp, "XCP", 1},    {kCodeEat, "EAT", 0},
    {kCodeSfl, "SFL", 4},    {kCodeRsp, "RSP", 2},    {kCodeLmr, "LMR", 1},
    {kCodeBad, "BAD", 0},
}};

// The codes ordered by key, so a lookup is a binary search instead of a scan of all 58.
constexpr std::array<KeyedCode, kCodeCount> SortedByKey() {
  std::array<KeyedCode, kCodeCount> sorted{};
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = {CodeKey(kCodes[i].code), kCodes[i].id};
  std::sort(sorted.begin(), sorted.end(),
            [](const KeyedCode& a, const KeyedCode& b) { return a.key < b.key; });
  return sorted;
}

constexpr std::array<KeyedCode, kCodeCount> kByKey = SortedByKey();

constexpr bool IdsArePositions() {
  for (size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i].id != static_cast<int16_t>(i)) return false;
  }
  return true;
}
static_assert(IdsArePositions(), "a code's id is its row in the table");

constexpr bool KeysAreUnique() {
  for (size_t i = 1; i < kByKey.size(); ++i) {
    if (kByKey[i - 1].key == kByKey[i].key) return false;
  }
  return true;
}
static_assert(KeysAreUnique(), "an exact lookup needs unique codes");

}  // namespace

const std::array<CodeEntry, kCodeCount> kCodeTable = kCodes;

const CodeEntry* FindCode(const char* code) {
  const uint32_t key = CodeKey(code);
  const auto* found =
      std::lower_bound(kByKey.begin(), kByKey.end(), key,
                       [](const KeyedCode& entry, uint32_t wanted) { return entry.key < wanted; });
  if (found == kByKey.end() || found->key != key) return nullptr;
  return &kCodeTable[static_cast<size_t>(found->id)];
}

}  // namespace vorelkaw
