// The codes of the intermediate format: their ids and the number of parameters each must carry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorelkaw {

// Id of a code; equals its row in kCodeTable. kCodeBad is also the id of every unknown code.
enum CodeId : int16_t {
  kCodeBbt,
  kCodeBrj,
  kCodeBul,
  kCodeCmt,
  kCodeDtb,
  kCodeEbt,
  kCodeErj,
  kCodeEul,
  kCodeItf,
  kCodeIto,
  kCodeHnl,
  kCodeSbp,
  kCodeSnl,
  kCodeSnp,
  kCodeSpo,
  kCodeTab,
  kCodeBcm,
  kCodeCds,
  kCodeEcm,
  kCodeHcb,
  kCodeIps,
  kCodeLpi,
  kCodeNtb,
  kCodeScb,
  kCodeSpf,
  kCodeSpi,
  kCodeShl,
  kCodeNln,
  kCodeRsm,
  kCodeCtx,
  kCodeEct,
  kCodeAfr,
  kCodeStm,
  kCodeHnp,
  kCodeHf1,
  kCodeHf2,
  kCodeHfx,
  kCodeHfd,
  kCodeCps,
  kCodeFm,
  kCodeHm,
  kCodeSfs,
  kCodeStp,
  kCodeUcs,
  kCodeMcs,
  kCodeHex,
  kCodeAcs,
  kCodeXmt,
  kCodeXlg,
  kCodeXts,
  kCodeXds,
  kCodeXcs,
  kCodeXcp,
  kCodeEat,
  kCodeSfl,
  kCodeRsp,
  kCodeLmr,
  kCodeBad,
};

inline constexpr int kCodeCount = 58;
inline constexpr int16_t kAnyParameterCount = -1;

struct CodeEntry {
  int16_t id;
  char code[4];        // three code characters and a NUL
  int16_t paramCount;  // exact number of parameters, or kAnyParameterCount
};

extern const std::array<CodeEntry, kCodeCount> kCodeTable;

static_assert(kCodeCount <= 64, "one bit per code");

// The ids of the rows of `codes`, a table with a row for each id, whose `effect` is not kNone,
// one bit each: what a set of the codes a table acts on, written out for its users, must equal.
template <typename Row>
constexpr uint64_t CodesActedOn(const std::array<Row, kCodeCount>& codes) {
  uint64_t set = 0;
  for (std::size_t id = 0; id < codes.size(); ++id) {
    if (codes[id].effect != decltype(Row::effect)::kNone) set |= uint64_t{1} << id;
  }
  return set;
}

// The row of the code whose three characters are `code[0..2]` exactly (case matters), or null
// when there is none. Requires: four readable bytes at `code` (the three and the one after
// them, which is read with them and not looked at).
const CodeEntry* FindCode(const char* code);

}  // namespace vorelkaw
