#include "reader/code_table.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorelkaw {
namespace {

constexpr int16_t kAny = kAnyParameterCount;

// The three code characters as one number, for an exact comparison in one step: the first in
// the lowest byte, as a little-endian load of them gives it.
constexpr uint32_t CodeKey(const char* code) {
  // The casts through uint8_t keep a char above 0x7F from sign-extending into the other bytes.
  // "BBT" gives 0x544242.
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16;
}

// CodeKey of four readable bytes, in one load where the machine allows it.
uint32_t LoadedCodeKey(const char* code) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t word;
    // memcpy because the code may start at any address, where reading through a uint32_t pointer
    // would be undefined.
    std::memcpy(&word, code, sizeof word);
    // Drops the fourth byte, whatever follows the code, so the key equals the one CodeKey gives.
    return word & 0x00FF'FFFF;
  } else {
    return CodeKey(code);
  }
}

struct KeyedCode {
  uint32_t key;
  int16_t id;
};

// Rows stand in the order of CodeId, so a new code needs its enumerator, its row and kCodeCount
// changed together.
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

// A perfect hash of the codes, built at compile time: every code has a slot of its own, so a
// lookup is one multiplication and one comparison, with no probing whose length depends on the
// code (and no branch that guesses it). The multiplier was searched for among odd numbers until
// the 58 codes fell into 58 different slots of the 256.
constexpr size_t kSlotBits = 8;
constexpr size_t kSlots = size_t{1} << kSlotBits;
constexpr uint32_t kMultiplier = 0xF9E3'586F;
// No key of three characters has a bit above its 24 set.
constexpr uint32_t kNoKey = 0xFFFF'FFFF;

constexpr size_t SlotOf(uint32_t key) {
  return static_cast<size_t>((key * kMultiplier) >> (32 - kSlotBits));
}

constexpr std::array<KeyedCode, kSlots> HashedCodes() {
  std::array<KeyedCode, kSlots> slots{};
  for (KeyedCode& slot : slots) slot = {kNoKey, -1};
  for (const CodeEntry& entry : kCodes)
    slots[SlotOf(CodeKey(entry.code))] = {CodeKey(entry.code), entry.id};
  return slots;
}

constexpr std::array<KeyedCode, kSlots> kHashed = HashedCodes();

constexpr bool EveryCodeHasItsSlot() {
  for (const CodeEntry& entry : kCodes) {
    if (kHashed[SlotOf(CodeKey(entry.code))].id != entry.id) return false;
  }
  return true;
}
static_assert(EveryCodeHasItsSlot(), "the multiplier must give every code a slot of its own");

constexpr bool IdsArePositions() {
  for (size_t i = 0; i < kCodes.size(); ++i) {
    if (kCodes[i].id != static_cast<int16_t>(i)) return false;
  }
  return true;
}
static_assert(IdsArePositions(), "a code's id is its row in the table");

constexpr bool KeysAreUnique() {
  for (size_t i = 0; i < kCodes.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (CodeKey(kCodes[i].code) == CodeKey(kCodes[j].code)) return false;
    }
  }
  return true;
}
static_assert(KeysAreUnique(), "an exact lookup needs unique codes");

}  // namespace

const std::array<CodeEntry, kCodeCount> kCodeTable = kCodes;

const CodeEntry* FindCode(const char* code) {
  const uint32_t key = LoadedCodeKey(code);
  const KeyedCode& slot = kHashed[SlotOf(key)];
  if (slot.key != key) return nullptr;
  return &kCodeTable[static_cast<size_t>(slot.id)];
}

}  // namespace vorelkaw
