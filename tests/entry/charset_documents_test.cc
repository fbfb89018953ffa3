// Documents in the languages of Western Europe, each written in the character sets a host may
// use, converted with and without naming that set.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "entry/host_conversion.h"
#include "testing/doc_builder.h"
#include "testing/fault_platform.h"
#include "testing/files.h"
#include "testing/host_document.h"
#include "testing/iconv.h"
#include "testing/locales.h"
#include "testing/wk1_records.h"

namespace vorelkaw {
namespace {

using testing::DocBuilder;

struct Language {
  const char* name;
  std::string header;              // UTF-8
  std::vector<std::string> lines;  // UTF-8
  std::string cp437Header;         // what the worksheet carries with a set named
  std::vector<std::string> cp437Lines;
};

// The letters 437 lacks come out unaccented: À Ê Î Á Ó ø Ø.
const Language kLanguages[] = {
    {"French",
     "Recette du chef",
     {"À côté de l'Île, Ça Être", "Élève: crème brûlée, maïs, Noël, garçon",
      "Thé à 3,50 « très bon »"},
     "Recette du chef",
     {"A c\x93t\x82 de l'Ile, \x80"
      "a Etre",
      "\x90l\x8Ave: cr\x8Ame br\x96l\x82"
      "e, ma\x8Bs, No\x89l, gar\x87on",
      "Th\x82 \x85 3,50 \xAE tr\x8As bon \xAF"}},
    {"German",
     "Grüße",
     {"Grüße aus Köln", "Äpfel, Öl, Übermaß, süß", "Straße ½ £"},
     "Gr\x81\xE1"
     "e",
     {"Gr\x81\xE1"
      "e aus K\x94ln",
      "\x8Epfel, \x99l, \x9A"
      "berma\xE1, s\x81\xE1",
      "Stra\xE1"
      "e \xAB \x9C"}},
    {"Spanish",
     "Año",
     {"¿Qué tal? ¡Año nuevo!", "Niño, acción, pingüino", "Ángel y Óscar, Ñandú"},
     "A\xA4o",
     {"\xA8Qu\x82 tal? \xAD"
      "A\xA4o nuevo!",
      "Ni\xA4o, acci\xA2n, ping\x81ino",
      "Angel y Oscar, \xA5"
      "and\xA3"}},
    {"Danish",
     "Kære",
     {"Blåbærgrød på Ærø", "Øresund, søster, Åse", "Kærlig hilsen"},
     "K\x91re",
     {"Bl\x86"
      "b\x91rgrod p\x86 \x92ro",
      "Oresund, soster, \x8Fse", "K\x91rlig hilsen"}},
};

struct DocumentCharset {
  const char* selectorName;
  const char* iconvName;
};
const DocumentCharset kCharsets[] = {
    {"cp1252", "CP1252"}, {"latin1", "ISO-8859-1"}, {"utf-8", "UTF-8"}};

class CharsetDocuments : public ::testing::Test, protected testing::HostDocumentConversion {
 protected:
  CharsetDocuments() : HostDocumentConversion("sheet.wk1") {}

  // The language's document in `iconvName`: the header, then one line per text.
  static std::string Document(const Language& language, const char* iconvName) {
    DocBuilder document;
    document.Hf1().Text(testing::Recode(language.header, iconvName)).Hfx(5);
    for (const std::string& line : language.lines) {
      document.Text(testing::Recode(line, iconvName)).Hnl();
    }
    return document.Build();
  }
};

// The label texts, without the blank every label starts with.
std::vector<std::string> Labels(const std::string& sheet) {
  std::vector<std::string> labels;
  for (const wk1_reading::CellRecord& record : testing::CellsOf(sheet)) {
    EXPECT_EQ(record.opcode, wk1_reading::kLabel);
    labels.push_back(record.cell.text.substr(1));
  }
  return labels;
}

std::vector<wk1_reading::Record> RecordsOf(const std::string& sheet) {
  std::vector<wk1_reading::Record> records;
  std::string error;
  EXPECT_TRUE(wk1_reading::SplitRecords(sheet, records, error)) << error;
  return records;
}

// The header body without its NUL.
std::string HeaderOf(const std::string& sheet) {
  const std::string body = testing::BodyOf(sheet, wk1_reading::kHeader);
  return body.empty() ? body : body.substr(0, body.size() - 1);
}

TEST_F(CharsetDocuments, EveryLabelAndTheHeaderAreWrittenInCp437) {
  for (const Language& language : kLanguages) {
    for (const DocumentCharset& charset : kCharsets) {
      SCOPED_TRACE(std::string(language.name) + " in " + charset.selectorName);
      const std::string sheet = Convert(Document(language, charset.iconvName),
                                        (std::string("1;charset=") + charset.selectorName).c_str());
      EXPECT_EQ(Labels(sheet), language.cp437Lines);
      EXPECT_EQ(HeaderOf(sheet), language.cp437Header);
    }
  }
}

// Told from the texts, the set is the one the document was written in: UTF-8 for UTF-8, and
// cp1252 for the single-byte sets, which for these letters is the same as Latin-1. The header
// is text too, and the verdict covers it.
TEST_F(CharsetDocuments, AnAutomaticSetIsTheOneTheDocumentIsWrittenIn) {
  for (const Language& language : kLanguages) {
    for (const DocumentCharset& charset : kCharsets) {
      SCOPED_TRACE(std::string(language.name) + " in " + charset.selectorName);
      const std::string document = Document(language, charset.iconvName);
      const std::string named = std::string(";charset=") + charset.selectorName;
      for (const char* format : {"1", "c"}) {
        SCOPED_TRACE(format);
        EXPECT_TRUE(testing::BytesEqual(
            Convert(document, (format + named).c_str()),
            Convert(document, (std::string(format) + ";charset=auto").c_str())));
      }
    }
  }
  // A header alone in UTF-8 settles a document whose lines are ASCII.
  const std::string headerOnly = DocBuilder()
                                     .Hf1()
                                     .Text(
                                         "Gr\xC3\xBC\xC3\x9F"
                                         "e")
                                     .Hfx(5)
                                     .Text("plain")
                                     .Hnl()
                                     .Build();
  EXPECT_EQ(HeaderOf(Convert(headerOnly, "1;charset=auto")),
            "Gr\x81\xE1"
            "e");
}

// Without a set, or with raw, the document's bytes go in unchanged; and whichever set is named,
// every record but the texts is the same, so the layout never depends on the option.
TEST_F(CharsetDocuments, WithoutASetTheBytesStayAndTheLayoutNeverChanges) {
  for (const Language& language : kLanguages) {
    for (const DocumentCharset& charset : kCharsets) {
      SCOPED_TRACE(std::string(language.name) + " in " + charset.selectorName);
      const std::string document = Document(language, charset.iconvName);
      const std::string verbatim = Convert(document, "1");
      EXPECT_TRUE(testing::BytesEqual(Convert(document, "1;charset=raw"), verbatim));
      std::vector<std::string> ownBytes;
      for (const std::string& line : language.lines) {
        ownBytes.push_back(testing::Recode(line, charset.iconvName));
      }
      EXPECT_EQ(Labels(verbatim), ownBytes);
      EXPECT_EQ(HeaderOf(verbatim), testing::Recode(language.header, charset.iconvName));

      const std::string translated =
          Convert(document, (std::string("1;charset=") + charset.selectorName).c_str());
      const std::vector<wk1_reading::Record> before = RecordsOf(verbatim);
      const std::vector<wk1_reading::Record> after = RecordsOf(translated);
      ASSERT_EQ(before.size(), after.size());
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].opcode, after[i].opcode);
        if (before[i].opcode == wk1_reading::kLabel) {
          EXPECT_EQ(before[i].body.substr(0, 6), after[i].body.substr(0, 6));  // place, prefix
        } else if (before[i].opcode != wk1_reading::kHeader &&
                   before[i].opcode != wk1_reading::kFooter) {
          EXPECT_EQ(before[i].body, after[i].body) << "record " << i;
        }
      }
    }
  }
}

// A process locale with a decimal comma changes nothing: numbers, widths and texts come out the
// same as under "C", with and without a character set named.
TEST_F(CharsetDocuments, BytesDoNotDependOnTheProcessLocale) {
  const std::vector<std::string> locales = testing::DecimalCommaLocales();
  REQUIRE_DECIMAL_COMMA_LOCALES(locales);
  DocBuilder builder;
  builder.Hf1().Text("Preise f\xC3\xBCr 2024").Hfx(5);
  builder.Text("1,234.50").Hnl().Text("3.14159").Hnl().Text("12,5").Hnl().Text("(2,048)").Hnl();
  builder.Ntb({0, 20}, {0, 2}).TableStart(2);
  builder.Text("Caf\xC3\xA9 cr\xC3\xA8me").Tab().Text("$2.50").Hnl();
  builder.Text("Th\xC3\xA9").Tab().Text("12.5%").Hnl().TableEnd();
  const std::string document = builder.Build();

  testing::LocaleGuard guard;
  // The workbook library formats its numbers with the C library, which follows the locale.
  std::vector<const char*> selectors = {"1", "1;charset=utf-8", "c", "c;charset=utf-8"};
  // A workbook is stamped with its input's time, which each conversion here writes anew.
  if (VORELKAW_WITH_XLSX) selectors.push_back("x;charset=utf-8;time=1700000000");
  for (const char* selector : selectors) {
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    const std::string underC = Convert(document, selector);
    for (const std::string& name : locales) {
      SCOPED_TRACE(name + " " + selector);
      ASSERT_NE(std::setlocale(LC_ALL, name.c_str()), nullptr);
      EXPECT_TRUE(testing::BytesEqual(Convert(document, selector), underC));
    }
  }
}

}  // namespace
}  // namespace vorelkaw
