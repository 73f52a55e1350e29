/*
 * Loads net names into scan pins from a plain pin/net list or from UCF NET ... LOC statements,
 * then checks the names and the discrepancy log. A callback answers each replace-this-name
 * question, and the file's refusal message is checked for UCF text cut short. The writers' plain,
 * UCF and discrepancy texts are compared with golden fixture files and then read back. UCF loading
 * takes two calls in order: ReadUcfStatements can refuse the whole file, and ParseUcfStatements,
 * which gives pins their names, runs only after a successful read.
 */
#include "device/NetNamesFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "device/ScanPin.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace net_names_file_test {

// TEST_FIXTURES_DIR is a compile-time string, so the fixture folder is fixed when the test is
// built.
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/devicedialogs/";
// A fixed date goes into every writer, so the written text can match the golden files byte for
// byte.
const char* const kDate = "Mon Jan 05 09:07:03 2026";

std::string Fixture(const std::string& strName) {
  std::string strText;
  // 16u << 20 caps the read at 16 MiB. A fixture that cannot be read fails the test under its own
  // name, and whatever text was read is still returned.
  EXPECT_TRUE(ReadWholeFile(kFixtures + strName, strText, 16u << 20)) << strName;
  return strText;
}

// Pins 1, 12, P12 and A10000000 (wider than the plain file's column), with the
// given net names.
struct Pins {
  // astrNets is indexed 0 to 3, so it needs at least four entries, one name per pin.
  explicit Pins(std::vector<std::string> astrNets = {"", "", "", ""}) {
    const char* aszNumbers[] = {"1", "12", "P12", "A10000000"};
    for (size_t n = 0; n < 4; ++n) {
      m_aPins.emplace_back("IO" + std::to_string(n), aszNumbers[n]);
      m_aPins.back().m_strNetName = astrNets[n];
    }
    // Pointers are taken only after every emplace_back has run, since a later reallocation of
    // m_aPins would leave earlier pointers dangling.
    for (CScanPin& pin : m_aPins) m_apPins.push_back(&pin);
  }
  std::vector<std::string> Nets() const {
    std::vector<std::string> astr;
    for (const CScanPin& pin : m_aPins) astr.push_back(pin.m_strNetName);
    return astr;
  }
  std::vector<CScanPin> m_aPins;
  std::vector<CScanPin*> m_apPins;
};

using Nets = std::vector<std::string>;

// Builds the discrepancy line expected for a pin number that no pin carries. The number is quoted
// exactly as the file spelled it.
std::string NoPin(const std::string& strNumber) {
  return "Error: '" + strNumber + "' - No corresponding pin found in BSDL file, please check for exact spelling.\n";
}

// Reads text as a plain list or a .ucf file into pins; a question fails the test.
struct Loaded {
  // ReadPinNetList's result is not recorded, so for a plain list bRead always stays true.
  bool bRead = true;
  Nets astrNets;
  std::string strDiscrepancies;
  std::string strRefusal;
};
// Pins is always given as a temporary. A copy would keep m_apPins pointing at the source object's
// pins, not at its own.
Loaded Load(const std::string& strText, bool bUcf, Pins pins = Pins()) {
  // The callback receives the pin number, the old name and the new name, and returns the answer.
  // No case here should ask anything; "No" would keep the old name.
  CNetNamesFile file(pins.m_apPins, [](const std::string& strPin, const std::string&, const std::string&) {
    ADD_FAILURE() << "asked about pin " << strPin;
    return std::string("No");
  });
  CLineReader reader;
  reader.OpenText(strText);
  Loaded loaded;
  if (bUcf) {
    loaded.bRead = file.ReadUcfStatements(reader);
    if (loaded.bRead) file.ParseUcfStatements();
  } else {
    file.ReadPinNetList(reader);
  }
  // The names are read back from the pins after loading, so the test checks what the pins actually
  // hold, not what the file object stored.
  loaded.astrNets = pins.Nets();
  loaded.strDiscrepancies = file.m_strDiscrepancies;
  loaded.strRefusal = file.m_strUcfRefusal;
  return loaded;
}

TEST(NetNamesFile, PlainListGivesEachPinTheNameAfterItsNumber) {
  struct Case {
    const char* szComment;
    std::string strText;
    Nets astrNets;
    std::string strDiscrepancies;
  };
  const Case aCases[] = {
      {"blanks, a tab, CR LF and text after the name", "1 CLK\r\n12\tRESET_N\n  P12   D0  ignored here\n",
       {"CLK", "RESET_N", "D0", ""}, ""},
      {"comments, empty lines and a bare pin number are skipped", "// 1 CLK\n/x 12 A\n\n   \nA10000000\n1 B",
       {"B", "", "", ""}, ""},
      {"pin numbers compare exactly", "p12 D0\n12 D1\nP12 D2\n", {"", "D1", "D2", ""}, NoPin("p12")},
      {"a pin given its own name again asks nothing", "1 CLK\n1 CLK\n", {"CLK", "", "", ""}, ""},
      {"a line of 4999 characters is read whole", "1 " + std::string(4997, 'N'), {std::string(4997, 'N'), "", "", ""},
       ""},
      // A name cut to fit would be one the file never gave.
      {"a longer line is listed and skipped, not cut; the next line is read",
       "12 A\n1 " + std::string(4998, 'N') + "\n12 A\n", {"", "A", "", ""},
       "Error: line 2 - longer than the 4999 bytes a line can hold; line skipped.\n"},
      {"a longer comment is skipped like any comment", "//" + std::string(6000, 'x') + "\n1 A\n", {"A", "", "", ""},
       ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    const Loaded loaded = Load(c.strText, false);
    EXPECT_EQ(loaded.astrNets, c.astrNets);
    EXPECT_EQ(loaded.strDiscrepancies, c.strDiscrepancies);
  }
}

TEST(NetNamesFile, ReplacingANameFollowsTheAnswerAndLogsOnlyReplacements) {
  struct Case {
    const char* szComment;
    std::vector<std::string> astrAnswers;  // one per question asked
    Nets astrNets;
    std::string strDiscrepancies;
  };
  const std::string strWarn1 = "Warning: Replaced net name 'OLD1' with 'NEW1'\n";
  const std::string strWarn2 = "Warning: Replaced net name 'OLD2' with 'NEW2'\n";
  const std::string strWarnSecond = "Warning: Replaced net name 'FIRST' with 'SECOND'\n";
  // After YesToAll, no more questions are asked and the remaining replacements are applied. An
  // empty answer, as from a closed dialog, keeps the old name like No. Only names actually
  // replaced are logged.
  const Case aCases[] = {
      {"Yes each time", {"Yes", "Yes", "Yes"}, {"NEW1", "NEW2", "SECOND", ""}, strWarn1 + strWarn2 + strWarnSecond},
      {"Yes to All asks no more", {"YesToAll"}, {"NEW1", "NEW2", "SECOND", ""}, strWarn1 + strWarn2 + strWarnSecond},
      {"No keeps every name", {"No", "No", "No"}, {"OLD1", "OLD2", "FIRST", ""}, ""},
      {"closed counts as No", {"", "Yes", ""}, {"OLD1", "NEW2", "FIRST", ""}, strWarn2},
  };
  // Pin P12 has no name: it takes the first and is asked about the second.
  const std::string strText = "1 NEW1\n12 NEW2\nP12 FIRST\nP12 SECOND\n";
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    Pins pins({"OLD1", "OLD2", "", ""});
    // Each question is recorded as pin, old name, new name, in the order it was asked.
    std::vector<std::vector<std::string>> aQuestions;
    size_t nAsked = 0;
    CNetNamesFile file(pins.m_apPins, [&](const std::string& strPin, const std::string& strOld,
                                          const std::string& strNew) {
      aQuestions.push_back({strPin, strOld, strNew});
      // Answers are handed out in order. Once they run out, "unexpected" is returned and nAsked
      // stops growing, so the check below catches any extra question.
      return nAsked < c.astrAnswers.size() ? c.astrAnswers[nAsked++] : std::string("unexpected");
    });
    CLineReader reader;
    reader.OpenText(strText);
    file.ReadPinNetList(reader);
    // nAsked equals the answer count only if every answer was used. In the YesToAll case this
    // proves exactly one question was asked.
    EXPECT_EQ(nAsked, c.astrAnswers.size());
    EXPECT_EQ(pins.Nets(), c.astrNets);
    EXPECT_EQ(file.m_strDiscrepancies, c.strDiscrepancies);
    ASSERT_FALSE(aQuestions.empty());
    // Pin 1 comes first in the text and already holds OLD1, so it is always asked about first.
    EXPECT_EQ(aQuestions[0], (std::vector<std::string>{"1", "OLD1", "NEW1"}));
  }
}

TEST(NetNamesFile, UcfStatementsGiveTheirNetToEveryListedPin) {
  struct Case {
    const char* szComment;
    std::string strText;
    Nets astrNets;
    std::string strDiscrepancies;
  };
  // The tab in "C\tD" is logged as three blanks. The quoted " E " loses its outer blanks and is
  // applied as E.
  const Case aCases[] = {
      {"one statement over three lines", "NET \"CLK\"\n  LOC\n  = \"1\";\n", {"CLK", "", "", ""}, ""},
      {"a list of pins, blanks around the commas", "# pins\nNET BUS LOC = 12 ,P12,  A10000000;\n",
       {"", "BUS", "BUS", "BUS"}, ""},
      {"names that hold the keywords are names", "NET CLOCK LOC = 1;\nNET NET_X LOC=12;\nNET \"LOC_NET\" LOC = P12;",
       {"CLOCK", "NET_X", "LOC_NET", ""}, ""},
      // A plain list would keep only the first word of such a name.
      {"a quoted name with a blank or tab inside is skipped and logged",
       "NET \"A B\" LOC = 1;\nNET \"C\tD\" LOC = 12;\nNET \" E \" LOC = P12;\n", {"", "", "E", ""},
       "Error: 'A B' - Net names must not contain blanks; statement skipped.\n"
       "Error: 'C   D' - Net names must not contain blanks; statement skipped.\n"},
      {"lower-case and capitalised keywords", "net clk loc = 1;\nNet Rst Loc = \"12\";",
       {"clk", "Rst", "", ""}, ""},
      {"statements without a location are left alone", "NET A IOSTANDARD = LVCMOS33;\nCONFIG PART = X;\n",
       {"", "", "", ""}, ""},
      {"an unknown pin is logged, the rest applied", "NET D LOC = p12, P12;\n", {"", "", "D", ""}, NoPin("p12")},
      {"a last line naming nothing, as under a written head", "NET A LOC = 1;\n---------\n", {"A", "", "", ""}, ""},
      {"a longer comment is skipped like any comment", "# " + std::string(6000, 'x') + "\nNET A LOC = 1;\n",
       {"A", "", "", ""}, ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    const Loaded loaded = Load(c.strText, true);
    // None of these cases refuses the file: names are applied statement by statement, and problems
    // only go into the log.
    EXPECT_TRUE(loaded.bRead);
    EXPECT_EQ(loaded.astrNets, c.astrNets);
    EXPECT_EQ(loaded.strDiscrepancies, c.strDiscrepancies);
  }
}

TEST(NetNamesFile, UcfFileWithAStatementCutShortAppliesNothing) {
  const std::string strLong = "Line 3 of the UCF file is longer than the 4999 bytes a line can hold.\n"
                              "Net Names were not loaded.";
  const struct {
    const char* szComment;
    std::string strText;
    std::string strRefusal;
  } aCases[] = {
      {"the last statement lacks its ';'", "NET A LOC = 1;\nNET B LOC = 12\n", CNetNamesFile::kUcfStatementMessage},
      {"two statements ran together", "NET A LOC = 1\nNET B LOC = 12;\n", CNetNamesFile::kUcfStatementMessage},
      {"two locations in one statement", "NET A LOC = 1 LOC = 12;\n", CNetNamesFile::kUcfStatementMessage},
      {"a line longer than the readers take", "NET A LOC = 1;\n\nNET \"" + std::string(4990, 'N') + "\" LOC = 12;\n",
       strLong},
      {"a longer line inside a statement", "NET A LOC = 1;\nNET B\n" + std::string(5000, '1') + " LOC = 12;\n",
       strLong},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szComment);
    const Loaded loaded = Load(c.strText, true);
    EXPECT_FALSE(loaded.bRead);
    // A refusal applies no statement at all, not even the complete NET A LOC = 1; that comes
    // before the faulty one.
    EXPECT_EQ(loaded.astrNets, (Nets{"", "", "", ""}));
    EXPECT_EQ(loaded.strRefusal, c.strRefusal);
  }
}

TEST(NetNamesFile, HandWrittenUcfFileLoadsNamesLikeItsKeywords) {
  // The fixture's names must come through with characters such as < and > intact. Its one unknown
  // pin, p12, is logged while the other pins are still named.
  const Loaded loaded = Load(Fixture("net_names_keywords_and_lists.ucf"), true);
  EXPECT_TRUE(loaded.bRead);
  EXPECT_EQ(loaded.astrNets, (Nets{"CLOCK", "BUS<0>", "NET_X", "NET_X"}));
  EXPECT_EQ(loaded.strDiscrepancies, NoPin("p12"));
}

TEST(NetNamesFile, WritersMatchTheGoldenFilesAndReadBack) {
  const Pins pins({"CLK", "", "DATA_0", "RESET_N"});
  const struct {
    const char* szFile;
    bool bUcf;
  } aCases[] = {{"net_names_golden.txt", false}, {"net_names_golden.ucf", true}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szFile);
    // Pin 12 has an empty name. Reading back into fresh empty pins must give every pin exactly its
    // written name and log no discrepancy.
    const std::string strText =
        c.bUcf ? CNetNamesFile::UcfText(pins.m_apPins, kDate) : CNetNamesFile::PlainText(pins.m_apPins, kDate);
    EXPECT_EQ(strText, Fixture(c.szFile));
    const Loaded loaded = Load(strText, c.bUcf);
    EXPECT_TRUE(loaded.bRead);
    EXPECT_EQ(loaded.astrNets, pins.Nets());
    EXPECT_EQ(loaded.strDiscrepancies, "");
  }
}

TEST(NetNamesFile, UcfFileWrittenWithoutNetNamesReadsBack) {
  const Pins none;
  const std::string strText = CNetNamesFile::UcfText(none.m_apPins, kDate);
  // The head and the dashes under it, nothing more.
  EXPECT_EQ(strText.substr(strText.size() - 35), std::string(33, '-') + "\r\n");
  // A file with no statements changes nothing, so a name a pin already has, such as KEEP, stays.
  const Loaded loaded = Load(strText, true, Pins({"KEEP", "", "", ""}));
  EXPECT_TRUE(loaded.bRead);
  EXPECT_EQ(loaded.astrNets, (Nets{"KEEP", "", "", ""}));
}

TEST(NetNamesFile, DiscrepancyFileHasFourHeadLinesThenTheLines) {
  // The head is the file line, the date and two empty lines, each ending in CR LF. Each LF-ended
  // discrepancy line is written with CR LF after it.
  EXPECT_EQ(CNetNamesFile::DiscrepancyText("/n/a.txt", kDate, ""),
            std::string("Discrepancies in Net Names File: /n/a.txt\r\n") + kDate + "\r\n\r\n\r\n");
  EXPECT_EQ(CNetNamesFile::DiscrepancyText("/n/a.txt", kDate, NoPin("x")),
            std::string("Discrepancies in Net Names File: /n/a.txt\r\n") + kDate + "\r\n\r\n\r\n" +
                "Error: 'x' - No corresponding pin found in BSDL file, please check for exact spelling.\r\n");
}

}  // namespace net_names_file_test
}  // namespace tavrin
