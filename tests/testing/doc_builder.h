// Builds intermediate documents for tests, so each case reads like the document it stands for:
//
//   const std::string doc =
//       DocBuilder().Text("Qty").Tab().Text("1,250.00").Hnl().Build();
//
// Text() adds a text run, Code() any escape sequence (ESC GS code p1 US p2 ... RS); the named
// helpers are shorthands for the codes tests need most. Nothing is validated: a builder writes
// malformed documents just as readily (Raw(), Escape(), wrong parameter counts through Code()).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorelkaw::testing {

inline constexpr char kEsc = 0x1B;
inline constexpr char kGs = 0x1D;
inline constexpr char kRs = 0x1E;
inline constexpr char kUs = 0x1F;

class DocBuilder {
 public:
  // A text run: the bytes as they stand (an ESC in them starts an escape sequence).
  DocBuilder& Text(std::string_view text);
  // Any bytes as they stand, for truncated or malformed input.
  DocBuilder& Raw(std::string_view bytes);
  // ESC GS `code` then the parameters separated by US, then RS. `code` is normally three
  // characters; any other length makes a malformed sequence.
  DocBuilder& Code(std::string_view code, const std::vector<std::string>& params = {});
  // ESC GS `body` RS with the body exactly as given (use kUs inside it).
  DocBuilder& Escape(std::string_view body);

  // Line and cell ends.
  DocBuilder& Hnl() { return Code("HNL"); }  // hard line end; ends a table row
  DocBuilder& Snl() { return Code("SNL"); }  // soft line end
  DocBuilder& Shl() { return Code("SHL"); }  // hyphen and line end
  DocBuilder& Tab() { return Code("TAB"); }
  DocBuilder& Dtb() { return Code("DTB"); }
  DocBuilder& Afr() { return Code("AFR", {"0", "0", "0"}); }

  // Attributes and sizes.
  DocBuilder& Bbt() { return Code("BBT"); }  // bold on
  DocBuilder& Ebt() { return Code("EBT"); }  // bold off
  DocBuilder& Ito() { return Code("ITO"); }  // italic on
  DocBuilder& Itf() { return Code("ITF"); }  // italic off
  DocBuilder& Bul() { return Code("BUL"); }  // underline on
  DocBuilder& Eul() { return Code("EUL"); }  // underline off
  // SPF with the size in twentieths of a point as its fifth parameter.
  DocBuilder& Spf(int twentieths);
  DocBuilder& Cps(int points);

  // ACS: the character written as hex digits, then `skip` input bytes to drop.
  DocBuilder& Acs(std::string_view hex, int skip);
  // STM: the indent of the following lines.
  DocBuilder& Stm(int indent);
  // Header and footer: HF1/HF2 open the text, HFX closes it (placement 4 or 5: header).
  DocBuilder& Hf1();
  DocBuilder& Hf2();
  DocBuilder& Hfx(int placement);

  // Comments; TableStart writes "table 1 1 3 <columns>", TableEnd "endtable".
  DocBuilder& Cmt(std::string_view text) { return Code("CMT", {std::string(text)}); }
  DocBuilder& Xmt(std::string_view text) { return Code("XMT", {std::string(text)}); }
  DocBuilder& TableStart(int columns);
  DocBuilder& TableEnd() { return Cmt("endtable"); }

  // NTB: tab stops at the given character positions (0 to 255) and the alignment kind digits
  // of consecutive columns (0 to 9; missing ones are 0).
  DocBuilder& Ntb(std::initializer_list<int> stops, std::initializer_list<int> kinds = {});
  // The 52 NTB parameters the same arguments give, for variants made with Code() or Escape().
  static std::vector<std::string> NtbParameters(std::initializer_list<int> stops,
                                                std::initializer_list<int> kinds = {});

  // Number conventions.
  DocBuilder& Xds(std::string_view text) { return Code("XDS", {std::string(text)}); }
  DocBuilder& Xts(std::string_view text) { return Code("XTS", {std::string(text)}); }
  DocBuilder& Xcs(std::string_view text) { return Code("XCS", {std::string(text)}); }
  DocBuilder& Xcp(int position) { return Code("XCP", {std::to_string(position)}); }
  DocBuilder& Xlg(int position) { return Code("XLG", {std::to_string(position)}); }

  const std::string& Build() const { return bytes_; }
  size_t size() const { return bytes_.size(); }
  // Writes the document to `path` and returns the path.
  std::string WriteTo(const std::string& path) const;

 private:
  std::string bytes_;
};

}  // namespace vorelkaw::testing
