/*
 * Tests the BSDL reader, which turns a boundary-scan description into a CScanObj: entity, pins by
 * package number, cells, opcodes and IDCODEs. Most tests write a text to a temporary file and read
 * it with ReadBsdlForSimulation, which takes the package name as an argument. Variants of tst8.bsd
 * made by Replaced must match the plain file's read through Signature, or must produce one exact
 * error line. Later tests build devices through the CScanObj constructor with package tables from
 * a program directory. There, CScriptedUi scripts each chooser dialog or message box in the order
 * it must appear. The last tests read a built device's stored text again with ReadStoredBsdlText.
 */
#include "device/BsdlReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "platform/TextFile.h"
#include "support/PackageChoiceFiles.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace bsdl_reader_test {

using test::CScriptedUi;

// Ends in "/", so a fixture name is simply appended.
const std::string kFixtures = TEST_FIXTURES_DIR "/bsdl/";

// Allows up to 16 MiB (16 << 20). A failed read fails the test with the file's name, but the
// function still returns, so the test goes on with whatever text it got.
std::string Fixture(const std::string& strName) {
  std::string strText;
  EXPECT_TRUE(ReadWholeFile(kFixtures + strName, strText, 16u << 20)) << strName;
  return strText;
}

// A BSDL text in a file of its own, removed with the object.
class CTempBsdl {
public:
  // The name joins the process id with a counter that only rises, so files stay apart within one
  // run and between test processes running at once. For example, the third file of process 4711 is
  // bsdl_4711_3.bsd.
  explicit CTempBsdl(const std::string& strText) {
    static int s_nFiles = 0;
    m_strPath = (std::filesystem::temp_directory_path() /
                 ("bsdl_" + std::to_string(::getpid()) + "_" + std::to_string(++s_nFiles) + ".bsd"))
                    .string();
    EXPECT_TRUE(WriteWholeFile(m_strPath, strText));
  }
  // Uses the error_code overload, so a file that is already gone does not throw from the
  // destructor.
  ~CTempBsdl() {
    std::error_code ec;
    std::filesystem::remove(m_strPath, ec);
  }
  const std::string& Path() const { return m_strPath; }

private:
  std::string m_strPath;
};

// Only the first match is replaced. A missing strOld fails the test and leaves the text unchanged,
// so that case then reads the unchanged fixture.
std::string Replaced(std::string strText, const std::string& strOld, const std::string& strNew) {
  const std::size_t n = strText.find(strOld);
  EXPECT_NE(n, std::string::npos) << strOld;
  if (n != std::string::npos) strText.replace(n, strOld.size(), strNew);
  return strText;
}

// One simulation read: the device, the reader's return value and every error line it gave.
struct SimRead {
  CScanObj dev;
  bool bValid = false;
  std::vector<std::string> astrErrors;
};

// The package defaults to "TST8", the name of the fixture's own map. The temporary file is removed
// when this returns, after the reader is done with it.
void ReadText(const std::string& strText, SimRead& read, const std::string& strPackage = "TST8") {
  CTempBsdl file(strText);
  read.bValid = ReadBsdlForSimulation(file.Path(), strPackage, read.dev, read.astrErrors);
}

// Matches a whole line exactly, not a part of one.
bool HasError(const std::vector<std::string>& astrErrors, const std::string& strMessage) {
  return std::find(astrErrors.begin(), astrErrors.end(), strMessage) != astrErrors.end();
}

// Puts each message in brackets on its own line, so leading and trailing blanks show in failure
// output.
std::string Joined(const std::vector<std::string>& astr) {
  std::string str;
  for (const std::string& s : astr) str += "  [" + s + "]\n";
  return str;
}

// Everything the rest of the system reads of a device, pins by number, so
// that two layouts of one part can be compared whole.
std::string Signature(const CScanObj& dev) {
  // The map is keyed by pin number, so a layout that lists pins in another order still gives the
  // same string. Each value packs every field of the pin.
  std::map<std::string, std::string> mapPins;
  for (const CScanPin& pin : dev.m_ppPins) {
    mapPins[pin.m_strNumber] = pin.m_strName + " " + pin.m_strPinType + " in" + std::to_string(pin.m_nInputCell) +
                               pin.m_chInputSafe + " out" + std::to_string(pin.m_nOutputCell) + pin.m_chOutputSafe +
                               " ctl" + std::to_string(pin.m_nControlCell) + pin.m_chControlSafe + " cc" +
                               std::to_string(pin.m_nCCell) + " dis" + std::to_string(pin.m_nDisval) +
                               pin.m_strDisrslt + " scan" + std::to_string(pin.m_bScanPin) + " " +
                               pin.m_strCellFunction;
  }
  // Header line: entity, IR length, boundary length and the capture pattern.
  std::string str = dev.m_strEntity + " ir" + std::to_string(dev.m_nIrLength) + " bl" +
                    std::to_string(dev.m_nBoundaryLength) + " cap" + dev.m_strInstructionCapture + "\n";
  // Rows 0 to 4 of the opcode tables. Each row's bits are written only up to the IR length and
  // never past kMaxIrLength, so an oversized length cannot index past a row.
  for (int nRow = 0; nRow <= 4; ++nRow) {
    str += dev.m_astrOpcode[nRow] + ":";
    for (int i = 0; i < dev.m_nIrLength && i < CScanObj::kMaxIrLength; ++i) str += std::to_string(dev.m_anOpcode[nRow][i]);
    str += "\n";
  }
  // The three flags as digits, e.g. "101" for a device with EXTEST and IDCODE but no INTEST.
  str += std::to_string(dev.m_bHasExtest) + std::to_string(dev.m_bHasIntest) + std::to_string(dev.m_bHasIdcode) + "\n";
  for (int n = 0; n < dev.m_nIdCodeCount; ++n) str += dev.m_aIdCode[n].m_strIdcode + "\n";
  for (const auto& [strNumber, strPin] : mapPins) str += strNumber + ": " + strPin + "\n";
  return str;
}

// Returns the first pin with this number, or nullptr. Callers that dereference the result directly
// rely on the number being in the map.
const CScanPin* PinNumbered(const CScanObj& dev, const std::string& strNumber) {
  for (const CScanPin& pin : dev.m_ppPins)
    if (pin.m_strNumber == strNumber) return &pin;
  return nullptr;
}

TEST(BsdlReader, ReadsThePlainFileIntoTheDevice) {
  SimRead read;
  ReadText(Fixture("tst8.bsd"), read);
  ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
  const CScanObj& dev = read.dev;
  EXPECT_EQ(dev.m_strEntity, "TST8");
  EXPECT_EQ(dev.m_nPins, 6);
  EXPECT_EQ(dev.m_nIrLength, 4);
  EXPECT_EQ(dev.m_nBoundaryLength, 10);
  // Every line of the fixture's text is kept: 14 here.
  EXPECT_EQ(dev.m_nBsdlTextLines, 14);

  // D(3 downto 0) lists its pins from the left index: pin 1 is D(3).
  const std::string aExpected[][2] = {{"1", "D(3)"}, {"2", "D(2)"}, {"3", "D(1)"}, {"4", "D(0)"}, {"5", "CLK"}, {"6", "VCC"}};
  for (const auto& e : aExpected) {
    const CScanPin* pPin = PinNumbered(dev, e[0]);
    ASSERT_NE(pPin, nullptr) << e[0];
    EXPECT_EQ(pPin->m_strName, e[1]);
  }
  // D(1) is a three-state pin: output cell 5 with safe value 0, input cell 6, and control cell 0,
  // whose disable value 1 gives Z.
  const CScanPin& d1 = *PinNumbered(dev, "3");
  EXPECT_EQ(d1.m_strPinType, "INOUT");
  EXPECT_EQ(d1.m_nOutputCell, 5);
  EXPECT_EQ(d1.m_chOutputSafe, '0');
  EXPECT_EQ(d1.m_nInputCell, 6);
  EXPECT_EQ(d1.m_nCCell, 0);
  EXPECT_EQ(d1.m_nControlCell, 0);
  EXPECT_EQ(d1.m_chControlSafe, '1');
  EXPECT_EQ(d1.m_nDisval, 1);
  EXPECT_EQ(d1.m_strDisrslt, "Z");
  EXPECT_EQ(PinNumbered(dev, "5")->m_nInputCell, 9);
  EXPECT_EQ(PinNumbered(dev, "6")->m_nViewKind, CScanPin::kViewStatic);

  // SAMPLE 0001: bit 0 (nearest TDO) is the last character.
  EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeSamplePreload], "1000");
  // The string is stored reversed so that its index 0 is bit 0, the same index as in the int row.
  EXPECT_EQ(dev.m_anOpcode[CScanObj::kModeSamplePreload][0], 1);
  EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeBypass], "1111");
  EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeExtest], "0000");
  EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeIdcode], "0100");
  EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeIntest], "1111");  // no INTEST: BYPASS stands in
  EXPECT_EQ(dev.m_bHasIntest, 0);
  // One entry per IR bit, bit 0 first, with -1 for a bit that may read either way. The fixture's
  // capture "0X01" reversed gives 1, 0, X, 0.
  EXPECT_EQ(dev.m_pnExpectedIrCapture, (std::vector<int>{1, 0, -1, 0}));
  ASSERT_EQ(dev.m_nIdCodeCount, 1);
  // The 32-bit IDCODE splits into 4 version bits, 16 part bits, 11 manufacturer bits and a marker
  // bit, in the file's order.
  EXPECT_EQ(dev.m_aIdCode[0].m_strVersion, "0001");
  EXPECT_EQ(dev.m_aIdCode[0].m_strMfrCode, "00110011011");
  // Captured cells start from the safe values: control 1, D(1) output 0, CLK 1.
  EXPECT_EQ(dev.m_pnCapturedCells, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  // A freshly read device starts in SAMPLE/PRELOAD.
  EXPECT_EQ(dev.m_nMode, CScanObj::kModeSamplePreload);
  EXPECT_TRUE(dev.m_astrStatements.empty());
}

// Real files spread values over lines, join strings with & at either end of a
// line, put several opcodes or cells on one line and list the cells in any
// order; none of it may change the device.
TEST(BsdlReader, VendorLayoutsReadToTheSameDeviceAsThePlainFile) {
  SimRead plain;
  ReadText(Fixture("tst8.bsd"), plain);
  ASSERT_TRUE(plain.bValid) << Joined(plain.astrErrors);
  // The plain read's Signature is the reference every layout below must match.
  const std::string strPlain = Signature(plain.dev);
  const std::string strBase = Fixture("tst8.bsd");

  struct Case {
    const char* szName;
    std::string strText;
  };
  // Each case changes one point of the plain file with Replaced; only the vendor-layout case is a
  // fixture of its own.
  const Case aCases[] = {
      {"vendor layout: ascending vector, 1149.6 and 1532 use clauses, unused attributes",
       Fixture("tst8_vendor_layout.bsd")},
      {"length value on the next line", Replaced(strBase, "entity is 4;", "entity is\n   4\n   ;")},
      {"register starting on the next line, one cell a line, a tab",
       Replaced(strBase, "entity is \"0 (BC_1, *, CONTROL, 1), 1 (BC_1, D(3)",
                "entity is\n  \"0 (BC_1, *, CONTROL, 1),\" &\n  \"1\t(BC_1, D(3)")},
      {"entity header and generic on one line", Replaced(strBase, "entity TST8 is\ngeneric", "entity TST8 is generic")},
      {"lower-case keywords and names", Replaced(Replaced(strBase, "attribute BOUNDARY_LENGTH of TST8", "ATTRIBUTE boundary_length OF tst8"),
                                                 "end TST8;", "END tst8;")},
      {"last line without a line end", strBase.substr(0, strBase.size() - 1)},
      {"CR LF line ends", [&] {
         std::string str;
         // Turns every LF into CR LF.
         for (char ch : strBase) str += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
         return str;
       }()},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    SimRead read;
    ReadText(c.strText, read);
    // ASSERT ends the test at the first layout that reads invalid, so the cases after it are not
    // run.
    ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
    EXPECT_EQ(Signature(read.dev), strPlain);
  }
}

// VHDL lets a statement break between any two of its words, so a line may open
// with a word that also opens statements (ENTITY after an attribute's ":");
// only ";" ends a statement. Each row moves one break of the plain file.
TEST(BsdlReader, StatementsBreakWhereverVhdlAllows) {
  SimRead plain;
  ReadText(Fixture("tst8.bsd"), plain);
  ASSERT_TRUE(plain.bValid) << Joined(plain.astrErrors);
  const std::string strPlain = Signature(plain.dev);
  const std::string strBase = Fixture("tst8.bsd");
  // These three statements must appear in tst8.bsd character for character, or Replaced fails the
  // case.
  const std::string strLength = "attribute INSTRUCTION_LENGTH of TST8 : entity is 4;";
  const std::string strMap = "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";";
  const std::string strOpcodes =
      "attribute INSTRUCTION_OPCODE of TST8 : entity is \"BYPASS (1111), EXTEST (0000), SAMPLE (0001), IDCODE (0010)\";";

  struct Case {
    const char* szName;
    std::string strText;
  };
  const Case aCases[] = {
      {"every attribute broken after its colon, entity is opening the next line",
       Fixture("tst8_entity_is_on_next_line.bsd")},
      {"an unread attribute broken after its colon",
       Replaced(strBase, strLength,
                "attribute COMPONENT_CONFORMANCE of TST8 :\n          entity is \"STD_1149_1_1993\";\n" + strLength)},
      {"break before of", Replaced(strBase, strLength, "attribute INSTRUCTION_LENGTH\n   of TST8 : entity is 4;")},
      {"break before the colon", Replaced(strBase, strLength, "attribute INSTRUCTION_LENGTH of TST8\n   : entity is 4;")},
      {"break before is", Replaced(strBase, strLength, "attribute INSTRUCTION_LENGTH of TST8 : entity\n   is 4;")},
      {"a word on every line",
       Replaced(strBase, strLength, "attribute\nINSTRUCTION_LENGTH\nof\nTST8\n:\nentity\nis\n4\n;")},
      {"entity header over three lines", Replaced(strBase, "entity TST8 is", "entity\n  TST8\n  is")},
      {"end broken before the name", Replaced(strBase, "end TST8;", "end\n  TST8;")},
      {"end entity over two lines", Replaced(strBase, "end TST8;", "end\nentity TST8;")},
      {"use clause broken", Replaced(strBase, "use STD_1149_1_2001.all;", "use\n   STD_1149_1_2001.all\n;")},
      {"generic broken inside its brackets",
       Replaced(strBase, "(PHYSICAL_PIN_MAP : string", "(PHYSICAL_PIN_MAP :\n   string")},
      {"port keyword alone, one declaration a line",
       Replaced(strBase, "port (D : inout bit_vector(3 downto 0); CLK : in bit; VCC : linkage bit);",
                "port\n(\n  D : inout bit_vector(3 downto 0);\n  CLK : in bit;\n  VCC : linkage bit\n);")},
      {"constant broken before its type and its value",
       Replaced(strBase, strMap, "constant TST8 :\n  PIN_MAP_STRING :=\n  \"D:(1,2,3,4), CLK:5, VCC:6\";")},
      {"& ending the line", Replaced(strBase, strMap, "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), \" &\n  \"CLK:5, VCC:6\";")},
      {"& opening the line", Replaced(strBase, strMap, "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), \"\n  & \"CLK:5, VCC:6\";")},
      {"& alone on its line", Replaced(strBase, strMap, "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), \"\n&\n\"CLK:5, VCC:6\";")},
      {"comments inside a statement",
       Replaced(strBase, strOpcodes,
                "attribute INSTRUCTION_OPCODE of TST8 : -- the opcodes\n  -- a whole comment line\n  entity is -- listed below\n"
                "  \"BYPASS (1111), EXTEST (0000), \" & -- two; more follow\n  \"SAMPLE (0001), IDCODE (0010)\" -- last\n  ;")},
      {"a semicolon alone closing the register",
       Replaced(strBase, "9 (BC_1, CLK, INPUT, 1)\";", "9 (BC_1, CLK, INPUT, 1)\"\n;")},
      {"several statements on one line",
       Replaced(Replaced(strBase, strLength + "\n", strLength + " "), "entity is 10;\n", "entity is 10;   ")},
      {"the last statement followed by another on its line", Replaced(strBase, "end TST8;", "end TST8; -- done")},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    SimRead read;
    ReadText(c.strText, read);
    ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
    // Stricter than the layout test above: the reader must not give even one error line.
    EXPECT_TRUE(read.astrErrors.empty()) << Joined(read.astrErrors);
    EXPECT_EQ(Signature(read.dev), strPlain);
  }
}

// A section keyword that cannot continue the open statement shows that the
// statement before it lost its ";".
TEST(BsdlReader, KeywordAfterAnOpenStatementStartsTheNextOne) {
  const std::string strBase = Fixture("tst8.bsd");
  struct Case {
    const char* szName;
    std::string strOld, strNew, strMessage;
  };
  // Each case expects the open statement to be closed at the keyword and reported with its own
  // kind's message. The quoted statement is upper-cased except for the leading "attribute".
  const Case aCases[] = {
      // ENTITY continues only an attribute waiting for its class.
      {"entity after a finished attribute value", "TST8 : entity is 10;", "TST8 : entity is 10\nentity is 3;",
       "attribute BOUNDARY_LENGTH line [attribute BOUNDARY_LENGTH OF TST8 : ENTITY IS 10] must end with ;"},
      {"attribute after an attribute's colon", "TST8 : entity is 4;", "TST8 :\nattribute X of TST8 : entity is 4;",
       "attribute INSTRUCTION_LENGTH line [attribute INSTRUCTION_LENGTH OF TST8 :] must contain the word is"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    SimRead read;
    ReadText(Replaced(strBase, c.strOld, c.strNew), read);
    EXPECT_FALSE(read.bValid);
    EXPECT_TRUE(HasError(read.astrErrors, c.strMessage)) << Joined(read.astrErrors);
  }
}

// One row per message of the reader, each with the smallest change of the
// plain file that brings it about.
TEST(BsdlReader, ReportsEachFaultWithItsMessage) {
  const std::string strBase = Fixture("tst8.bsd");
  // The exact statements that the rows below cut or change. Each must exist in tst8.bsd.
  const std::string strPort = "port (D : inout bit_vector(3 downto 0); CLK : in bit; VCC : linkage bit);";
  const std::string strMap = "\"D:(1,2,3,4), CLK:5, VCC:6\";";
  const std::string strOpcodes = "\"BYPASS (1111), EXTEST (0000), SAMPLE (0001), IDCODE (0010)\";";
  const std::string strIdcode = "\"00010000000000010000001100110111\";";
  const std::string strRegisterEnd = "9 (BC_1, CLK, INPUT, 1)\";";
  struct Case {
    std::string strOld, strNew, strMessage;
  };
  // Messages are compared as whole lines, including double blanks such as "TAP SCAN  line" and the
  // trailing "\n" of the invalid-port line, so they must match the reader's text exactly.
  const Case aCases[] = {
      {"end TST8;", "", "   end"},
      {"generic (PHYSICAL_PIN_MAP : string := \"TST8\");", "generic (PHYSICAL_PIN_MAP : string := \"TST8\")",
       "Generic field must end with a ';'"},
      {"string := \"TST8\"", "string := TST8", "Generic field needs two \""},
      {"entity TST8 is", "entity TST8", "Entity line must end with IS"},
      {"entity TST8 is", "entity is", "Entity line must contain an entity name"},
      {"use STD_1149_1_2001.all;", "use STD_1149_1_2001.all", "Use field line must end with ;"},
      {"use STD_1149_1_2001.all;", "use STD_1149_6_2003.all;", "BSDL file must contain the field \"use STD_1149_1_1990.all\""},
      {strMap, "\"D:(1,2,3,4), CLK:5, VCC:6\"", "Constant field must end with a ';'"},
      {strMap, "\"D:(1,2,3,4), CLK:5, VCC:6;", "Constant field line [\"D:(1,2,3,4), CLK:5, VCC:6;] must contain two \"'s"},
      {strMap, "\"D:(1,2,3,4),\" \"CLK:5, VCC:6\";",
       "Constant field line [\"D:(1,2,3,4),\"], & or ; must follow second \""},
      {strMap, "\"D:(1,2,3,4),\" & CLK:5 & \"VCC:6\";", "Constant field line [CLK:5] must start with \""},
      {strMap, "\"D:(1,2,3,4),\" & - pins & \"CLK:5, VCC:6\";", "Constant field comment line [- PINS] must start with two -"},
      {strMap, "\"D:(1,2,3,4), CL\" & \"K:5, VCC:6\";",
       "Constant field line [\"K:5, VCC:6\"] must start with , or ) to finish line before"},
      {strPort, "port", "Port field is empty"},
      {strPort, "port D : inout bit; CLK : in bit; VCC : linkage bit);", "Port field must begin with '('"},
      {strPort, "port (D : inout bit_vector(3 downto 0); CLK : in bit; VCC : linkage bit)", "Port field must end with ';'"},
      {strPort, "port (D : inout bit_vector(3 downto 0); CLK : in bit; VCC : linkage bit;", "Port field must end with ');'"},
      {strPort, "port (D : inout bit_vector(3 downto 0); CLK : in bit VCC : linkage bit);",
       "Port field: each ':' must have a matching ';'"},
      {strPort, "port (D : inout bit_vector(3 downto 0; CLK : in bit; VCC : linkage bit);",
       "Port field: each '(' must have a matching ')'"},
      {strPort, "port (D : inout bit_vector; CLK : in bit; VCC : linkage bit);", "Port field: bit_vector must be followed by ("},
      {strPort, "port (D : inout bit_vector(3 upto 0); CLK : in bit; VCC : linkage bit);",
       "Port field: bit_vector must be followed by (# To #) or (# DOWNTO #)"},
      {strPort, "port (D : inout bit_vector(3 downto 0; CLK : in bit); VCC : linkage bit);",
       "Port field: bit_vector must be followed by (# To #) "},
      {"CLK : signal is true;", "CLK : signal is true", "attribute TAP SCAN  line [TAP_SCAN_RESET OF CLK : SIGNAL IS TRUE] must end with ;"},
      {"of CLK : signal", "of CLK signal", "attribute TAP SCAN  line [TAP_SCAN_RESET OF CLK SIGNAL IS TRUE;] must contain :"},
      {"TAP_SCAN_RESET of CLK", "TAP_SCAN_RESET CLK", "attribute TAP SCAN  line [TAP_SCAN_RESET CLK : SIGNAL IS TRUE;] must contain the word OF"},
      {"of CLK : signal is true", "of TRST : signal is false", "attribute TAP SCAN  line [TRST : SIGNAL IS FALSE] has invalid pin name"},
      {"signal is true", "signal is maybe", "attribute TAP SCAN  line [TAP_SCAN_RESET OF CLK : SIGNAL IS MAYBE] BOOLean must be TRUE or FALSE"},
      {"TST8 : entity is 4;", "TST8 : entity 4;",
       "attribute INSTRUCTION_LENGTH line [attribute INSTRUCTION_LENGTH OF TST8 : ENTITY 4;] must contain the word is"},
      {"TST8 : entity is 4;", "TST8 : entity is 4",
       "attribute INSTRUCTION_LENGTH line [attribute INSTRUCTION_LENGTH OF TST8 : ENTITY IS 4] must end with ;"},
      {"TST8 : entity is 4;", "TST8 : entity is 0x4;",
       "attribute INSTRUCTION_LENGTH line [attribute INSTRUCTION_LENGTH OF TST8 : ENTITY IS 0X4;] must contain an integer"},
      {"TST8 : entity is 10;", "TST8 : entity 10;",
       "attribute BOUNDARY_LENGTH line [attribute BOUNDARY_LENGTH OF TST8 : ENTITY 10;] must contain the word is"},
      {"TST8 : entity is 10;", "TST8 : entity is 10",
       "attribute BOUNDARY_LENGTH line [attribute BOUNDARY_LENGTH OF TST8 : ENTITY IS 10] must end with ;"},
      {"TST8 : entity is 10;", "TST8 : entity is ten;",
       "attribute BOUNDARY_LENGTH line [attribute BOUNDARY_LENGTH OF TST8 : ENTITY IS TEN;] must contain an integer"},
      {strOpcodes, "\"BYPASS (1111), EXTEST (0000), SAMPLE (0001), IDCODE (0010)\"", "INSTRUCTION_OPCODE field must end with a ';'"},
      {"SAMPLE (0001)", "SAMPLE 0001", "SAMPLE field in INSTRUCTION_OPCODE must be followed by '('"},
      {strOpcodes, "\"BYPASS (1111), EXTEST (0000), IDCODE (0010), SAMPLE (0001\";",
       "SAMPLE field in INSTRUCTION_OPCODE must be followed by '(...)'"},
      {"SAMPLE (0001)", "SAMPLE (00001)", "INSTRUCTION_OPCODE: Number strings must be Instruction_Length long"},
      {"SAMPLE (0001)", "SAMPLE (00Z1)", "INSTRUCTION_OPCODE: Number strings must be made of 1's, 0's or X's"},
      {"SAMPLE (0001)", "PRELOAD (0001)", "INSTRUCTION_OPCODE must contain a line for SAMPLE"},
      {"TST8 : entity is \"0X01\";", "TST8 : entity \"0X01\";",
       "attribute INSTRUCTION_CAPTURE line [attribute INSTRUCTION_CAPTURE OF TST8 : ENTITY \"0X01\";] must contain the word is"},
      {"TST8 : entity is \"0X01\";", "TST8 : entity is \"0X01\"",
       "attribute INSTRUCTION_CAPTURE line [attribute INSTRUCTION_CAPTURE OF TST8 : ENTITY IS \"0X01\"] must end with ;"},
      {"\"0X01\"", "0X01",
       "attribute INSTRUCTION_CAPTURE line [attribute INSTRUCTION_CAPTURE OF TST8 : ENTITY IS 0X01;] must contain string in quotes"},
      {"\"0X01\"", "\"0Z01\"",
       "attribute INSTRUCTION_CAPTURE line [attribute INSTRUCTION_CAPTURE OF TST8 : ENTITY IS \"0Z01\";], entity must contain only 0,1,or X"},
      {"end TST8;", "attribute COMPLIANCE_PATTERNS of TST8 : entity (CLK) (1);\nend TST8;",
       "attribute COMPLIANCE_PATTERNS line [attribute COMPLIANCE_PATTERNS OF TST8 : ENTITY (CLK) (1);] must contain the word is"},
      {"end TST8;", "attribute COMPLIANCE_PATTERNS of TST8 : entity is \"(CLK) (1)\"\nend TST8;",
       "attribute COMPLIANCE_PATTERNS line [attribute COMPLIANCE_PATTERNS OF TST8 : ENTITY IS \"(CLK) (1)\"] must end with ;"},
      {"end TST8;", "attribute COMPLIANCE_PATTERNS of TST8 : entity is (CLK) (1);\nend TST8;",
       "attribute COMPLIANCE_PATTERNS line [attribute COMPLIANCE_PATTERNS OF TST8 : ENTITY IS (CLK) (1);] must contain string in quotes"},
      {strIdcode, "\"00010000000000010000001100110111\"", "IDCODE_REGISTER field must end with a ';'"},
      {strIdcode, "00010000000000010000001100110111;", "IDCODE_REGISTER must contain bit fields inside quotes"},
      {strIdcode, "\"0001\" & \"0000000000010000001100110111;", "IDCODE_REGISTER must contain an even number of quotes"},
      {strIdcode, "\"0001000000000001000000110011011\";", "Each IDCODE must be 32 bits long."},
      {strIdcode, "\"0001 000000000001000000110011011\";", "The IDCODE may only contain the characters X,0,1"},
      {strRegisterEnd, "9 (BC_1, CLK, INPUT, 1)\"", "BOUNDARY_REGISTER field must end with a ';'"},
      {strRegisterEnd, "9 (BC_1, CLK(2\";", "BOUNDARY_REGISTER line [9 (BC_1, CLK(2], each ( must have matching )"},
      {"CONTROL, 1), 1 (BC_1", "CONTROL, 1) 1 (BC_1",
       "BOUNDARY_REGISTER line [1 (BC_1, D(3), OUTPUT3, X, 0, 1, Z), 2 (BC_1, D(3), INPUT, X), 3 (BC_1, D(2), OU...], each cell number must be separated by ,"},
      {"8 (BC_1, D(0), INPUT, X), ", "8 (BC_1, D(0), INPUT, X),\" & 9 (BC_1) & \"",
       "BOUNDARY_REGISTER line [9 (BC_1)] must start with \""},
      {"8 (BC_1, D(0), INPUT, X)", "8 (BC_1, D(0), INPUT)", "BOUNDARY_REGISTER line [8 (BC_1, D(0), INPUT)], has invalid format within ()"},
      {"9 (BC_1, CLK, INPUT, 1)", "9 (BC_1, NOPE, INPUT, 1)", "Invalid Port in BOUNDARY_REGISTER line: 9 (BC_1, NOPE, INPUT, 1) \n"},
      {"TST8 : entity is 10;", "TST8 : entity is 11;",
       "BOUNDARY_LENGTH number must match the number of cells in the BOUNDARY_REGISTER section of the bsdl"},
  };
  // The first row's change leaves "end" missing under its header.
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.strMessage);
    SimRead read;
    ReadText(Replaced(strBase, c.strOld, c.strNew), read);
    EXPECT_FALSE(read.bValid);
    // Both the reader's return value and the device's own flag must show the fault.
    EXPECT_EQ(read.dev.m_bValid, 0);
    EXPECT_TRUE(HasError(read.astrErrors, c.strMessage)) << Joined(read.astrErrors);
  }
}

// An EXTEST, INTEST or IDCODE opcode that does not fit the 8-bit register is
// never shifted: shifting it would run another instruction (EXTEST (1) lands
// on SAMPLE's bits, EXTEST (0011) on IDCODE's). The mode falls back as for a
// file without it, the device stays valid and a note names the instruction.
TEST(BsdlReader, MalformedModeOpcodeFallsBackWithANote) {
  // TVX44.bsd has an 8-bit instruction register, so each case below breaks one opcode by its
  // length or its characters.
  const std::string strBase = TEST_DATA_DIR "/bsdl/TVX44.bsd";
  std::string strFile;
  ASSERT_TRUE(ReadWholeFile(strBase, strFile, 1u << 20));
  const std::string kLength = "INSTRUCTION_OPCODE: Number strings must be Instruction_Length long";
  const std::string kChars = "INSTRUCTION_OPCODE: Number strings must be made of 1's, 0's or X's";
  struct Case {
    const char* szOld;
    const char* szNew;
    int nMode;
    const char* szShifted;  // the mode's opcode as the file would write it
    std::vector<std::string> astrNotes;
  };
  // A faulty EXTEST still shifts 00000000, while a faulty INTEST or IDCODE shifts BYPASS's ones.
  // Each note starts with the opcode as written, then the message.
  const std::vector<Case> aCases = {
      {"EXTEST (00000000)", "EXTEST (1)", CScanObj::kModeExtest, "00000000", {"EXTEST (1): " + kLength}},
      {"EXTEST (00000000)", "EXTEST (0011)", CScanObj::kModeExtest, "00000000", {"EXTEST (0011): " + kLength}},
      {"EXTEST (00000000)", "EXTEST (0000Z000)", CScanObj::kModeExtest, "00000000", {"EXTEST (0000Z000): " + kChars}},
      // One note per fault, not per character.
      {"EXTEST (00000000)", "EXTEST (Z1Z)", CScanObj::kModeExtest, "00000000",
       {"EXTEST (Z1Z): " + kLength, "EXTEST (Z1Z): " + kChars}},
      {"INTEST (00000010)", "INTEST (000000010)", CScanObj::kModeIntest, "11111111", {"INTEST (000000010): " + kLength}},
      {"INTEST (00000010)", "INTEST (0000001O)", CScanObj::kModeIntest, "11111111", {"INTEST (0000001O): " + kChars}},
      {"IDCODE (00000011)", "IDCODE (11)", CScanObj::kModeIdcode, "11111111", {"IDCODE (11): " + kLength}},
      {"IDCODE (00000011)", "IDCODE (0000 0011)", CScanObj::kModeIdcode, "11111111",
       {"IDCODE (0000 0011): " + kLength, "IDCODE (0000 0011): " + kChars}},
      // Well formed: taken, X shifted as 0.
      {"EXTEST (00000000)", "EXTEST (0000010X)", CScanObj::kModeExtest, "00000100", {}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szNew);
    SimRead read;
    // An empty package name makes the reader take the package that the file's generic names.
    ReadText(Replaced(strFile, c.szOld, c.szNew), read, "");
    ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
    const CScanObj& dev = read.dev;
    EXPECT_EQ(dev.m_astrOpcodeNotes, c.astrNotes);
    // The file's IDCODE_REGISTER raises m_bHasIdcode whatever the opcode.
    const int bTaken = c.astrNotes.empty() ? 1 : 0;
    if (c.nMode == CScanObj::kModeExtest) {
      EXPECT_EQ(dev.m_bHasExtest, bTaken);
    } else if (c.nMode == CScanObj::kModeIntest) {
      EXPECT_EQ(dev.m_bHasIntest, bTaken);
    }
    std::string strShifted;
    // Reads the row from bit IrLength-1 down to bit 0, which gives the file's order. For example,
    // "0000010X" shifts "00000100", with X as 0.
    for (int i = dev.m_nIrLength - 1; i >= 0; --i) strShifted += std::to_string(dev.m_anOpcode[c.nMode][i]);
    EXPECT_EQ(strShifted, c.szShifted);
    // The other modes keep the file's opcodes.
    EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeSamplePreload], "10000000");
    if (c.nMode != CScanObj::kModeIdcode) {
      // The IDCODE cases replace this opcode, so they are left out. "11000000" is the file's
      // 00000011.
      EXPECT_EQ(dev.m_astrOpcode[CScanObj::kModeIdcode], "11000000");
    }
  }
  {
    // Longer than an opcode row: passed over like any other length, never written.
    SCOPED_TRACE("opcode_over_100_bits.bsd");
    SimRead read;
    ReadText(Fixture("opcode_over_100_bits.bsd"), read);
    ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
    ASSERT_EQ(read.dev.m_astrOpcodeNotes.size(), 1u);
    // The note quotes only the start of the long opcode and ends it with "...". EXTEST keeps the
    // fallback row of zeros.
    EXPECT_TRUE(read.dev.m_astrOpcodeNotes[0].starts_with("EXTEST (000"));
    EXPECT_TRUE(read.dev.m_astrOpcodeNotes[0].ends_with("...): " + kLength)) << read.dev.m_astrOpcodeNotes[0];
    EXPECT_EQ(read.dev.m_astrOpcode[CScanObj::kModeExtest], "0000");
  }
}

// An IDCODE_REGISTER read before the opcodes gives no IDCODE opcode: without a
// usable one IDCODE still shifts BYPASS, not an empty row of zeros (EXTEST).
TEST(BsdlReader, IdcodeRegisterBeforeTheOpcodesGivesNoOpcode) {
  std::string strFile;
  ASSERT_TRUE(ReadWholeFile(TEST_DATA_DIR "/bsdl/TVX44.bsd", strFile, 1u << 20));
  // Moves the IDCODE_REGISTER statement to just before INSTRUCTION_LENGTH, so it is read before
  // the opcodes. It also makes the IDCODE opcode 3 bits long in an 8-bit register.
  const std::size_t nRegister = strFile.find("   attribute IDCODE_REGISTER");
  ASSERT_NE(nRegister, std::string::npos);
  // The statement ends at its first ";", and the cut runs through that line's LF, so the statement
  // moves as whole lines.
  const std::size_t nEnd = strFile.find('\n', strFile.find(';', nRegister)) + 1;
  const std::string strRegister = strFile.substr(nRegister, nEnd - nRegister);
  strFile.erase(nRegister, nEnd - nRegister);
  strFile = Replaced(strFile, "   attribute INSTRUCTION_LENGTH", strRegister + "   attribute INSTRUCTION_LENGTH");
  strFile = Replaced(strFile, "IDCODE (00000011)", "IDCODE (011)");
  SimRead read;
  ReadText(strFile, read, "");
  ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
  EXPECT_EQ(read.dev.m_bHasIdcode, 1);  // the register was read
  // BYPASS's all-ones row, with bit 0 set in the int row.
  EXPECT_EQ(read.dev.m_astrOpcode[CScanObj::kModeIdcode], "11111111");
  EXPECT_EQ(read.dev.m_anOpcode[CScanObj::kModeIdcode][0], 1);
}

TEST(BsdlReader, MissingFileAndMissingFieldsAreReportedWhole) {
  SimRead missing;
  // An empty text gives a header, then one line per required field in this order, then the
  // separate use-clause line. m_strLastError keeps only the header.
  ReadText("", missing);  // an empty file: every field is missing
  ASSERT_FALSE(missing.bValid);
  const std::vector<std::string> astrExpected = {"The following necessary fields are missing:",
                                                 "   entity",
                                                 "   use",
                                                 "   generic",
                                                 "   port",
                                                 "   constant",
                                                 "   attribute INSTRUCTION_LENGTH",
                                                 "   attribute INSTRUCTION_OPCODE",
                                                 "   attribute BOUNDARY_LENGTH",
                                                 "   attribute BOUNDARY_REGISTER",
                                                 "   end",
                                                 "BSDL file must contain the field \"use STD_1149_1_1990.all\""};
  EXPECT_EQ(missing.astrErrors, astrExpected);
  EXPECT_EQ(missing.dev.m_strLastError, "The following necessary fields are missing:");

  CScanObj dev;
  std::vector<std::string> astrErrors;
  const std::string strPath = kFixtures + "no_such_file.bsd";
  EXPECT_FALSE(ReadBsdlForSimulation(strPath, "TST8", dev, astrErrors));
  // A path that does not exist gives exactly one line, naming the path and ending in "\n".
  EXPECT_EQ(astrErrors, std::vector<std::string>{"Could not open BSDL file " + strPath + "\n"});
}

// Values that would not fit the record's fixed tables are refused with an
// error line instead of being written past them.
TEST(BsdlReader, RefusesValuesBeyondTheRecordsLimits) {
  struct Case {
    const char* szFixture;
    std::string strMessage;
  };
  // The limits these messages state: IR length 2 to 100 bits, at most 15 IDCODEs, boundary length
  // at most 1048576. D(4) lies outside D(3 downto 0), so the reader reports it as an invalid port.
  const Case aCases[] = {
      {"instruction_length_over_100.bsd", "INSTRUCTION_LENGTH 101 is not supported: it must be 2 to 100 bits"},
      {"idcode_over_15.bsd", "IDCODE_REGISTER holds 16 IDCODEs; at most 15 are supported"},
      {"boundary_length_over_limit.bsd", "BOUNDARY_LENGTH 2000000000 is not supported: it must not be above 1048576"},
      {"vector_index_out_of_range.bsd", "Invalid Port in BOUNDARY_REGISTER line: 8 (BC_1, D(4), INPUT, X) \n"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szFixture);
    SimRead read;
    ReadText(Fixture(c.szFixture), read);
    EXPECT_FALSE(read.bValid);
    EXPECT_TRUE(HasError(read.astrErrors, c.strMessage)) << Joined(read.astrErrors);
    // A refused device has no cell buffers at all.
    EXPECT_FALSE(read.dev.HasCellBuffers());
  }
}

// Faults found by feeding the reader by hand: each must end in an error line,
// never in an overflow or in a device that takes the bad value.
TEST(BsdlReader, RefusesMalformedInputWithAnErrorLine) {
  struct Case {
    const char* szFixture;
    std::string strMessage;
  };
  const Case aCases[] = {
      // The highest cell number plus one must not overflow.
      {"cell_number_int_max.bsd",
       "BOUNDARY_LENGTH number must match the number of cells in the BOUNDARY_REGISTER section of the bsdl"},
      {"control_cell_not_in_register.bsd",
       "BOUNDARY_REGISTER line [1 (BC_1, D(3), OUTPUT3, X, 10, 1, Z)], control cell 10 is not a cell of the register"},
      {"nul_in_entity_name.bsd", "Entity name must not contain control characters"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szFixture);
    SimRead read;
    ReadText(Fixture(c.szFixture), read);
    EXPECT_FALSE(read.bValid);
    // Exactly one line, not merely a line among others.
    EXPECT_EQ(read.astrErrors, std::vector<std::string>{c.strMessage});
    EXPECT_FALSE(read.dev.HasCellBuffers());
  }
  {
    SCOPED_TRACE("a control cell field that is no number");
    SimRead read;
    // The control field is a word, not a number. The message quotes it as written.
    ReadText(Replaced(Fixture("tst8.bsd"), "OUTPUT3, X, 0, 1, Z), 2", "OUTPUT3, X, CTL, 1, Z), 2"), read);
    EXPECT_FALSE(read.bValid);
    EXPECT_TRUE(HasError(read.astrErrors, "BOUNDARY_REGISTER line [1 (BC_1, D(3), OUTPUT3, X, CTL, 1, Z)], control cell "
                                          "CTL is not a cell of the register"))
        << Joined(read.astrErrors);
  }
}

// The size is checked before anything is read: the file here is sparse.
TEST(BsdlReader, RefusesAFileLargerThan16MB) {
  CTempBsdl file("");
  std::error_code ec;
  // One byte over kMaxFileBytes. Resizing an empty file adds no written data.
  std::filesystem::resize_file(file.Path(), CBsdlReader::kMaxFileBytes + 1, ec);
  ASSERT_FALSE(ec) << ec.message();
  CScanObj dev;
  std::vector<std::string> astrErrors;
  EXPECT_FALSE(ReadBsdlForSimulation(file.Path(), "TST8", dev, astrErrors));
  EXPECT_EQ(astrErrors, std::vector<std::string>{"BSDL file is larger than 16 MB"});
  // Nothing of the file's text is kept.
  EXPECT_EQ(dev.m_nBsdlTextLines, 0);
}

// A line may hold 4,999 characters before its line end, whichever end it has;
// the first longer one refuses the file, named with its number, and nothing of
// the file is kept. The long line is a comment, which the reader would
// otherwise pass over.
TEST(BsdlReader, RefusesAFileWithALineOfMoreThan4999Characters) {
  const std::string strBase = Fixture("tst8.bsd");
  struct Case {
    const char* szName;
    std::size_t nChars;
    std::string strEnd;   // the file's line end
    bool bLast;           // the long line ends the file, without a line end
    int nRefusedLine;     // 0: the file is read
  };
  const Case aCases[] = {
      {"4999 characters, LF", 4999, "\n", false, 0},
      {"4999 characters, CR LF", 4999, "\r\n", false, 0},
      {"5000 characters, LF", 5000, "\n", false, 3},
      {"5000 characters, CR LF", 5000, "\r\n", false, 3},
      {"5000 characters ending the file", 5000, "\n", true, 15},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    // "-- " plus nChars - 3 x's, so the line is exactly nChars long: 3 + 4997 = 5000.
    const std::string strLong = "-- " + std::string(c.nChars - 3, 'x');
    std::string strText;
    int nLine = 0;
    for (std::size_t nStart = 0; nStart < strBase.size();) {
      const std::size_t nEnd = strBase.find('\n', nStart);
      if (++nLine == 3 && !c.bLast) strText += strLong + c.strEnd;
      strText += strBase.substr(nStart, nEnd - nStart) + c.strEnd;
      nStart = nEnd + 1;
    }
    if (c.bLast) strText += strLong;
    CTempBsdl file(strText);
    CScanObj dev;
    std::vector<std::string> astrErrors;
    const bool bValid = ReadBsdlForSimulation(file.Path(), "TST8", dev, astrErrors);
    if (c.nRefusedLine == 0) {
      ASSERT_TRUE(bValid) << Joined(astrErrors);
      ASSERT_EQ(dev.m_nBsdlTextLines, 15);
      EXPECT_EQ(dev.m_astrBsdlText[2], strLong);
      EXPECT_EQ(dev.m_nPins, 6);
    } else {
      EXPECT_FALSE(bValid);
      EXPECT_EQ(astrErrors, std::vector<std::string>{"Line " + std::to_string(c.nRefusedLine) + " of BSDL file " +
                                                     file.Path() +
                                                     " is longer than the 4999 characters a line can hold"});
      // A refused file leaves neither text lines nor pins.
      EXPECT_EQ(dev.m_nBsdlTextLines, 0);
      EXPECT_EQ(dev.m_nPins, 0);
    }
  }
}

// The simulator asks nothing, so a package without a pin map cannot be
// mended by a choice: it is refused.
TEST(BsdlReader, SimulationRefusesAPackageWithoutPinMap) {
  struct Case {
    const char* szName;
    std::string strText;
    std::string strPackage;
    std::string strMessage;  // empty: the device reads
  };
  const Case aCases[] = {
      {"the package asked for has no map", Fixture("tst8.bsd"), "OTHER",
       "The BSDL file has no pin map (PIN_MAP_STRING) for Package Type OTHER"},
      {"no package asked for, the generic's has no map", Fixture("generic_names_no_pin_map.bsd"), "",
       "The BSDL file has no pin map (PIN_MAP_STRING) for Package Type UNDEFINED"},
      {"one of the file's maps asked for", Fixture("generic_names_no_pin_map.bsd"), "OTHER", ""},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    SimRead read;
    // The package name decides which PIN_MAP_STRING the pins come from.
    ReadText(c.strText, read, c.strPackage);
    if (c.strMessage.empty()) {
      ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
      EXPECT_EQ(read.dev.m_nPins, 6);
      // The map chosen in the fixture lists pin 8 first for D, so pin 8 is D(3), the left index.
      EXPECT_EQ(PinNumbered(read.dev, "8")->m_strName, "D(3)");
    } else {
      EXPECT_FALSE(read.bValid);
      EXPECT_EQ(read.astrErrors, std::vector<std::string>{c.strMessage});
      EXPECT_EQ(read.dev.m_nPins, 0);
      EXPECT_FALSE(read.dev.HasCellBuffers());
    }
  }
}

// A TAP that reaches only a debug port has no package and one internal cell:
// it reads as a device whose pins are all static.
TEST(BsdlReader, DebugPortTapReadsWithStaticPins) {
  SimRead read;
  ReadText(Fixture("debug_port_tap.bsd"), read, "");
  ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
  // A file without a package gives "NONE".
  EXPECT_EQ(read.dev.m_strPackage, "NONE");
  EXPECT_EQ(read.dev.m_nBoundaryLength, 1);
  ASSERT_EQ(read.dev.m_nPins, 5);
  for (const CScanPin& pin : read.dev.m_ppPins) EXPECT_EQ(pin.m_nViewKind, CScanPin::kViewStatic) << pin.m_strName;
  EXPECT_EQ(read.dev.m_pnCapturedCells.size(), 1u);
  EXPECT_EQ(read.dev.m_aIdCode[0].m_strVersion, "XXXX");
}

// A register that names no cell of a vector's first element must still bind
// every other element to its own pin.
TEST(BsdlReader, EveryVectorElementBindsItsOwnPin) {
  SimRead read;
  ReadText(Fixture("vector_without_left_element.bsd"), read);
  ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
  const CScanObj& dev = read.dev;
  EXPECT_EQ(PinNumbered(dev, "1")->m_strName, "D");  // D(3): no cell, keeps the plain name
  EXPECT_EQ(PinNumbered(dev, "1")->m_nOutputCell, -1);
  const char* aszNames[] = {"D(2)", "D(1)", "D(0)"};
  const int anOutput[] = {3, 5, 7};
  // Pins 2 to 4 take D(2), D(1) and D(0); each has output cell n and input cell n + 1, i.e. 3/4,
  // 5/6 and 7/8.
  for (int n = 0; n < 3; ++n) {
    const CScanPin& pin = *PinNumbered(dev, std::to_string(n + 2));
    EXPECT_EQ(pin.m_strName, aszNames[n]);
    EXPECT_EQ(pin.m_nOutputCell, anOutput[n]);
    EXPECT_EQ(pin.m_nInputCell, anOutput[n] + 1);
  }
}

TEST(BsdlReader, NormalisesOnlyPaddedPinNumbers) {
  const std::pair<const char*, const char*> aCases[] = {
      {"A01", "A1"}, {"07", "7"},   {"A1", "A1"},       {"AA12", "AA12"}, {"A10", "A10"},
      {"A00", "A00"}, {"1A", "1A"}, {"A1B2", "A1B2"},   {"A3B2", "A3B2"}, {"P_01", "P_1"},
  };
  // Only padded numbers change. "A01" gives "A1", "07" gives "7" and "P_01" gives "P_1". "A00",
  // "A10", "1A" and mixed forms such as "A1B2" stay as written.
  for (const auto& [szIn, szOut] : aCases) {
    SCOPED_TRACE(szIn);
    EXPECT_EQ(CBsdlReader::NormalisePinNumber(szIn), szOut);
  }
}

TEST(BsdlReader, DesignWarningAndCompliancePatternsKeepTheirText) {
  SimRead read;
  // The ";" inside the first string must stay text and must not end the statement. The two pieces
  // are joined with "\n", and the second loses its leading blanks.
  ReadText(Replaced(Fixture("tst8.bsd"), "end TST8;",
                    "attribute DESIGN_WARNING of TST8 : entity is \"Keep CLK low;\" &\n"
                    "   \"  then scan -- not a comment here\";\n"
                    "attribute COMPLIANCE_PATTERNS of TST8 : entity is \"(CLK) (1)\";\nend TST8;"),
           read);
  ASSERT_TRUE(read.bValid) << Joined(read.astrErrors);
  // "--" starts a comment even inside a string: the second line stops there.
  EXPECT_EQ(read.dev.m_strDesignWarning, "Keep CLK low;\nthen scan\n");
  EXPECT_EQ(read.dev.m_strCompliancePatterns, "(CLK) (1)");
}

// ---- Construction through the platform layer --------------------------------

struct PackageTables {
  // One entry per line of PkgsPinFiles.pkg: the name, then the rest of the line.
  std::vector<CPackageEntry> aEntries;
  std::vector<std::string> astrTypes;
  std::vector<std::string> astrDims;
};

// Skips empty lines and lines starting with "/". A file that cannot be opened gives an empty list.
std::vector<std::string> TableLines(const std::string& strPath) {
  std::vector<std::string> astrLines;
  CLineReader reader;
  if (!reader.Open(strPath, 16u << 20)) return astrLines;
  std::string strLine;
  while (reader.ReadLine(strLine) != CLineReader::Status::End)
    if (!strLine.empty() && strLine[0] != '/') astrLines.push_back(strLine);
  return astrLines;
}

// A line is split at its first blank, and the second part starts at the next non-blank. A line
// without a blank becomes its own name with an empty second part, since find_first_not_of from
// npos gives npos.
PackageTables LoadTables(const std::string& strProgramDir) {
  PackageTables t;
  for (const std::string& strLine : TableLines(strProgramDir + "PinFiles/PkgsPinFiles.pkg")) {
    const std::size_t nBlank = strLine.find(' ');
    std::size_t nBase = strLine.find_first_not_of(' ', nBlank);
    t.aEntries.push_back({strLine.substr(0, nBlank), nBase == std::string::npos ? "" : strLine.substr(nBase)});
  }
  t.astrTypes = TableLines(strProgramDir + "PinFiles/PkgTypes.pkg");
  t.astrDims = TableLines(strProgramDir + "PinFiles/PkgTypesDims.pkg");
  return t;
}

std::unique_ptr<CScanObj> Construct(const std::string& strPath, const std::string& strProgramDir) {
  const PackageTables t = LoadTables(strProgramDir);
  // The two table counts are passed as int alongside the vectors they count.
  return std::make_unique<CScanObj>(strPath, 2, strProgramDir, 0, "", "", 0, static_cast<int>(t.aEntries.size()),
                                    static_cast<int>(t.astrTypes.size()), 0, t.aEntries, t.astrTypes, t.astrDims);
}

TEST(BsdlReader, ConstructorBuildsTheDeviceWithItsDrawing) {
  CScriptedUi ui;
  // The fixture directory serves as the program directory, so the PinFiles tables come from the
  // fixtures.
  auto pDev = Construct(kFixtures + "tst8.bsd", kFixtures);
  ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
  EXPECT_EQ(pDev->m_strPackage, "TST8");
  EXPECT_EQ(pDev->m_strDutName, "TST8");
  EXPECT_EQ(pDev->m_nWidth, 96);
  // TST8's map numbers pins 1 to 6 only, so there is no pin 8.
  EXPECT_EQ(PinNumbered(*pDev, "8"), nullptr);
  EXPECT_EQ(PinNumbered(*pDev, "6")->m_rcPin.left, 54);
  EXPECT_EQ(pDev->m_nIntegrityTest, CScanObj::kIntegrityFull);
  EXPECT_EQ(pDev->m_nStaticPinNames, 1);  // VCC
}

TEST(BsdlReader, PackageChoicesGoThroughTheChooser) {
  const std::string strBase = Fixture("tst8.bsd");
  const std::string strSecondMap = "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";\n"
                                   "constant OTHER : PIN_MAP_STRING := \"D:(8,7,6,5), CLK:4, VCC:3\";";
  const std::string strOneMap = "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";";
  {
    SCOPED_TRACE("two pin maps: the user picks the second");
    CScriptedUi ui;
    // The first chooser lists the file's own packages. A double click on entry 1, "OTHER", chooses
    // it.
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE3), "Select from Package Types listed in the BSDL File:");
      EXPECT_EQ(d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST).GetText(1), "OTHER");
      d.UserDoubleClick(CDlgSelectPackageType::IDC_STANDARD_LIST, 1);
    });
    // OTHER is no package of the table: the drawing is chosen next.
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE1),
                "The Package Types listed in the BSDL file are undefined or not recognized. ");
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE3), "Select From Available Package Types:");
      // Entries of the available list show the name padded, then the pin count and size from the
      // tables.
      EXPECT_EQ(d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST).GetText(0), "TST8      8 pins, 10 x 10 mm");
      d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, 0);
      d.UserClick(IDOK);
    });
    CTempBsdl file(Replaced(strBase, strOneMap, strSecondMap));
    auto pDev = Construct(file.Path(), kFixtures);
    ui.VerifyAllShown();
    ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
    EXPECT_EQ(pDev->m_strPackage, "TST8");
    // The drawing is TST8's, while the pins follow OTHER's map. The substitution is recorded, so
    // the chooser need not be shown again.
    EXPECT_EQ(pDev->m_strBsdlPackage, "OTHER");
    EXPECT_EQ(pDev->m_bPackageSubstituted, 1);
    EXPECT_EQ(pDev->m_strLastError, "");
    // OTHER's map lists pin 8 first for D, so pin 8 is D(3).
    EXPECT_EQ(PinNumbered(*pDev, "8")->m_strName, "D(3)");  // the pins of OTHER's map
  }
  {
    SCOPED_TRACE("a use clause of another standard alone: asked, then still refused");
    CScriptedUi ui;
    // A use clause of another standard: the message box is answered with OK, and the device is
    // still refused with the use-clause line.
    CTempBsdl file(Replaced(strBase, "STD_1149_1_2001", "STD_1532_2002"));
    ui.ExpectMessageBox("This program is for BSDL file standard STD_1149_1_1990.all\nBSDL file " + file.Path() +
                            " uses standard STD_1532_2002.ALL",
                        IDOK);
    auto pDev = Construct(file.Path(), kFixtures);
    ui.VerifyAllShown();
    EXPECT_EQ(pDev->m_bValid, 0);
    EXPECT_EQ(pDev->m_astrErrors,
              std::vector<std::string>{"BSDL file must contain the field \"use STD_1149_1_1990.all\""});
  }
}

// Without a pin map for the package the device would have no pins: the user
// is told so at the top of the chooser.
TEST(BsdlReader, ChooserSaysWhichPinMapIsMissing) {
  const std::string strMissing = "The BSDL file has no pin map (PIN_MAP_STRING) for Package Type ";
  {
    SCOPED_TRACE("the generic names none of the file's maps");
    CScriptedUi ui;
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [&](CDialog& d) {
      // Each first line ends in ". " and names the package the generic asked for.
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE1), strMissing + "UNDEFINED. ");
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE3), "Select from Package Types listed in the BSDL File:");
      EXPECT_EQ(d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST).GetText(0), "TST8");
      d.UserDoubleClick(CDlgSelectPackageType::IDC_STANDARD_LIST, 0);
    });
    auto pDev = Construct(kFixtures + "generic_names_no_pin_map.bsd", kFixtures);
    ui.VerifyAllShown();
    ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
    EXPECT_EQ(pDev->m_strPackage, "TST8");
    EXPECT_EQ(pDev->m_nPins, 6);
  }
  {
    SCOPED_TRACE("a known package and no pin map at all");
    CScriptedUi ui;
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [&](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE1), strMissing + "TST8. ");
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE3), "Select From Available Package Types:");
      d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, 0);
      d.UserClick(IDOK);
    });
    // Renaming the constant's type leaves no pin map at all. TST8 is still a known drawing, so the
    // device is valid with 0 pins.
    CTempBsdl file(Replaced(Fixture("tst8.bsd"), "TST8 : PIN_MAP_STRING", "TST8 : STRING"));
    auto pDev = Construct(file.Path(), kFixtures);
    ui.VerifyAllShown();
    ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
    EXPECT_EQ(pDev->m_strPackage, "TST8");
    EXPECT_EQ(pDev->m_strBsdlPackage, "TST8");
    EXPECT_EQ(pDev->m_nPins, 0);
  }
  {
    SCOPED_TRACE("a map of no known package keeps the unknown-package lines");
    CScriptedUi ui;
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE1),
                "The Package Types listed in the BSDL file are undefined or not recognized. ");
      d.UserClick(IDCANCEL);
    });
    // The debug-port file's map fits no package of the table. Cancel leaves the device invalid
    // with the missing-drawing line.
    auto pDev = Construct(kFixtures + "debug_port_tap.bsd", kFixtures);
    ui.VerifyAllShown();
    EXPECT_EQ(pDev->m_bValid, 0);
    EXPECT_EQ(pDev->m_astrErrors, std::vector<std::string>{test::kNoPackageDrawingLine});
  }
}

// Whichever chooser the user cancels, the device has no package and so no
// drawing: it ends invalid with the line that says so, read no further.
TEST(BsdlReader, CancelledPackageChoiceEndsWithTheMissingDrawingLine) {
  const std::string strBase = Fixture("tst8.bsd");
  const std::string strOneMap = "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";";
  const std::string strTwoMaps = strOneMap + "\nconstant OTHER : PIN_MAP_STRING := \"D:(8,7,6,5), CLK:4, VCC:3\";";
  struct Case {
    const char* szName;
    std::string strText;
    std::vector<int> anChoices;  // the list position chosen in each chooser shown; -1 Cancel
  };
  const Case cases[] = {
      {"a package of no table", Replaced(Replaced(strBase, "constant TST8", "constant QFN99"), "\"TST8\"", "\"QFN99\""),
       {-1}},
      {"two pin maps", Replaced(strBase, strOneMap, strTwoMaps), {-1}},
      {"two pin maps, the chosen one of no table", Replaced(strBase, strOneMap, strTwoMaps), {1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    CScriptedUi ui;
    for (int nChoice : c.anChoices) {
      // nChoice is captured by value because the lambda runs later, during Construct, after this
      // loop iteration has ended.
      ui.ExpectDialog(CDlgSelectPackageType::IDD, [nChoice](CDialog& d) {
        if (nChoice < 0) {
          d.UserClick(IDCANCEL);
          return;
        }
        d.UserDoubleClick(CDlgSelectPackageType::IDC_STANDARD_LIST, nChoice);
      });
    }
    CTempBsdl file(c.strText);
    auto pDev = Construct(file.Path(), kFixtures);
    ui.VerifyAllShown();
    EXPECT_EQ(pDev->m_bValid, 0);
    EXPECT_EQ(pDev->m_astrErrors, std::vector<std::string>{test::kNoPackageDrawingLine});
    EXPECT_EQ(pDev->m_strPackage, "");
    EXPECT_EQ(pDev->m_nPins, 0);
    EXPECT_FALSE(pDev->HasCellBuffers());
  }
}

TEST(BsdlReader, BypassDeviceTakesTheChosenPackage) {
  // The smallest bypass text: entity, the BYPASS_DEVICE line, a 6-bit IR length split over two
  // lines, and end.
  const std::string strText =
      "entity TVB is\nBYPASS_DEVICE\nattribute INSTRUCTION_LENGTH of TVB : entity is\n 6;\nend TVB;\n";
  for (bool bCancel : {false, true}) {
    SCOPED_TRACE(bCancel ? "cancelled" : "chosen");
    CScriptedUi ui;
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [bCancel](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(CDlgSelectPackageType::IDC_LINE3), "Select a Package Type for this Bypass Device");
      if (bCancel) {
        d.UserClick(IDCANCEL);
        return;
      }
      d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, 0);
      d.UserClick(IDOK);
    });
    CTempBsdl file(strText);
    auto pDev = Construct(file.Path(), kFixtures);
    ui.VerifyAllShown();
    EXPECT_EQ(pDev->m_bBypassDevice, 1);
    EXPECT_EQ(pDev->m_nMode, CScanObj::kModeBypass);
    EXPECT_EQ(pDev->m_nBoundaryLength, 1);
    EXPECT_EQ(pDev->m_strEntity, "TVB");
    EXPECT_EQ(pDev->m_astrOpcode[0], "");
    for (int nRow = 0; nRow <= 2; ++nRow)
      EXPECT_EQ(std::vector<int>(pDev->m_anOpcode[nRow].begin(), pDev->m_anOpcode[nRow].begin() + 6),
                std::vector<int>(6, 1));
    // Bits 0 and 1 are fixed at 1 and 0; the other four may read either way.
    EXPECT_EQ(pDev->m_pnExpectedIrCapture, (std::vector<int>{1, 0, -1, -1, -1, -1}));
    // Cell buffers exist even after a cancel, unlike the refused devices above.
    EXPECT_TRUE(pDev->HasCellBuffers());
    if (bCancel) {
      EXPECT_EQ(pDev->m_bValid, 0);
      EXPECT_EQ(pDev->m_astrErrors, std::vector<std::string>{test::kNoPackageDrawingLine});
    } else {
      EXPECT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
      EXPECT_EQ(pDev->m_strPackage, "TST8");
      EXPECT_EQ(pDev->m_strBsdlPackage, "BYPASS_DEVICE");
      EXPECT_EQ(pDev->m_nPins, 0);
    }
  }
}

// ---- The shipped files ------------------------------------------------------

struct DataFile {
  const char* szFile;
  const char* szPackage;
  // The device's pin count when built with its own package.
  int nPins;
  // A lower bound on the boundary length, not the exact count.
  int nMinCells;
  // EXTEST, INTEST and IDCODE as the file writes them; no INTEST: BYPASS.
  const char* aszOpcodes[3];
};
// Each opcode is written as in the file. TVM144's INTEST "11111" is its BYPASS, since the comment
// above says BYPASS stands in where there is no INTEST.
const DataFile kDataFiles[] = {
    {"TVX44.bsd", "PLCC44", 44, 96, {"00000000", "00000010", "00000011"}},
    {"TVM144.bsd", "TQFP144", 144, 100, {"00000", "11111", "00010"}},
    {"TVF256.bsd", "FBGA256", 256, 601, {"0000001111", "0000000111", "0000001001"}},
};

TEST(BsdlReader, ShippedFilesBuildValidDevices) {
  const std::string strDataDir = TEST_DATA_DIR "/";
  for (const DataFile& f : kDataFiles) {
    SCOPED_TRACE(f.szFile);
    CScriptedUi ui;  // nothing may be asked
    auto pDev = Construct(strDataDir + "bsdl/" + f.szFile, strDataDir);
    ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
    EXPECT_EQ(pDev->m_strPackage, f.szPackage);
    EXPECT_EQ(pDev->m_nPins, f.nPins);
    EXPECT_GE(pDev->m_nBoundaryLength, f.nMinCells);
    EXPECT_EQ(pDev->m_nIdCodeCount, 1);
    // The IDCODE's last character must be the marker bit "1".
    EXPECT_EQ(pDev->m_aIdCode[0].m_strMarker, "1");
    // Every instruction of the file was taken as written.
    EXPECT_TRUE(pDev->m_astrOpcodeNotes.empty()) << Joined(pDev->m_astrOpcodeNotes);
    const int anModes[] = {CScanObj::kModeExtest, CScanObj::kModeIntest, CScanObj::kModeIdcode};
    for (int k = 0; k < 3; ++k) {
      std::string strOpcode = pDev->m_astrOpcode[anModes[k]];
      // Reversed back from stored order to the file's order before the compare.
      std::reverse(strOpcode.begin(), strOpcode.end());
      EXPECT_EQ(strOpcode, f.aszOpcodes[k]) << anModes[k];
    }
    // Every pin number has its place in the drawing, and no two pins share one.
    std::vector<std::string> astrNumbers;
    for (const CScanPin& pin : pDev->m_ppPins) {
      // A zero width would mean the pin number found no place in the drawing.
      EXPECT_NE(pin.m_rcPin.Width(), 0) << pin.m_strNumber;
      astrNumbers.push_back(pin.m_strNumber);
    }
    std::sort(astrNumbers.begin(), astrNumbers.end());
    // After sorting, any duplicate numbers sit next to each other, and adjacent_find finds them.
    EXPECT_EQ(std::adjacent_find(astrNumbers.begin(), astrNumbers.end()), astrNumbers.end());
    // Each cell is held by one pin at most, and every output cell with a
    // control cell found it.
    std::vector<int> anUses(static_cast<std::size_t>(pDev->m_nBoundaryLength), 0);
    for (const CScanPin& pin : pDev->m_ppPins) {
      for (int nCell : {pin.m_nInputCell, pin.m_nOutputCell})
        if (nCell >= 0) ++anUses[static_cast<std::size_t>(nCell)];
      if (pin.m_nCCell >= 0) {
        EXPECT_EQ(pin.m_nControlCell, pin.m_nCCell) << pin.m_strName;
      }
    }
    EXPECT_EQ(*std::max_element(anUses.begin(), anUses.end()), 1);
  }
  {
    SCOPED_TRACE("TVBYP5.bsd");
    CScriptedUi ui;
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [](CDialog& d) {
      CListBox list = d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST);
      for (int n = 0; n < list.GetCount(); ++n)
        if (list.GetText(n).starts_with("SO8")) d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, n);
      d.UserClick(IDOK);
    });
    auto pDev = Construct(strDataDir + "bsdl/TVBYP5.bsd", strDataDir);
    ASSERT_EQ(pDev->m_bValid, 1) << Joined(pDev->m_astrErrors);
    EXPECT_EQ(pDev->m_strPackage, "SO8");
    EXPECT_EQ(pDev->m_nIrLength, 5);
  }
}

// A scan file keeps the text of each device's file; read again as the device
// was built, it gives what the file gave, without asking anything again.
TEST(BsdlReader, StoredTextReadsAsTheFileDid) {
  const std::string strDataDir = TEST_DATA_DIR "/";
  const std::string strTst8 = Fixture("tst8.bsd");
  struct Case {
    const char* what;
    std::string strPath;  // empty: strText in a file of its own
    std::string strText;
    std::string strProgramDir;
    std::function<void(CScriptedUi&)> answer;  // what the user answered when the device was added
  };
  // Makes an answer that selects entry nEntry of the chooser and presses OK.
  auto choose = [](int nEntry) {
    return [nEntry](CScriptedUi& ui) {
      ui.ExpectDialog(CDlgSelectPackageType::IDD, [nEntry](CDialog& d) {
        d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, nEntry);
        d.UserClick(IDOK);
      });
    };
  };
  std::vector<Case> cases;
  for (const DataFile& f : kDataFiles) cases.push_back({f.szFile, strDataDir + "bsdl/" + f.szFile, "", strDataDir, {}});
  cases.push_back({"compliance patterns and a design warning", "",
                   Replaced(strTst8, "end TST8;",
                            "attribute DESIGN_WARNING of TST8 : entity is \"Keep CLK low\";\n"
                            "attribute COMPLIANCE_PATTERNS of TST8 : entity is \"(CLK) (1)\";\nend TST8;"),
                   kFixtures, {}});
  cases.push_back({"the pin map of the package chosen in place of the file's", "",
                   Replaced(strTst8, "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";",
                            "constant TST8 : PIN_MAP_STRING := \"D:(1,2,3,4), CLK:5, VCC:6\";\n"
                            "constant OTHER : PIN_MAP_STRING := \"D:(8,7,6,5), CLK:4, VCC:3\";"),
                   kFixtures, [&](CScriptedUi& ui) {
                     // The first chooser takes OTHER from the file's list. The second takes
                     // drawing entry 0.
                     choose(1)(ui);
                     choose(0)(ui);
                   }});
  cases.push_back({"a part kept in BYPASS", strDataDir + "bsdl/TVBYP5.bsd", "", strDataDir, choose(0)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CTempBsdl> pFile;
    // Held for the whole iteration, so the temporary file is still there when the stored text is
    // read again.
    if (c.strPath.empty()) pFile = std::make_unique<CTempBsdl>(c.strText);
    std::unique_ptr<CScanObj> pAdded;
    {
      // This CScriptedUi is gone before the next one is made, so the second read runs under a UI
      // that expects nothing.
      CScriptedUi ui;
      if (c.answer) c.answer(ui);
      pAdded = Construct(pFile ? pFile->Path() : c.strPath, c.strProgramDir);
    }
    ASSERT_EQ(pAdded->m_bValid, 1) << Joined(pAdded->m_astrErrors);
    CScriptedUi ui;  // nothing is asked again
    CScanObj again;
    // Passes the package and the substitution flag from the first build, so no chooser is needed.
    EXPECT_TRUE(ReadStoredBsdlText(*pAdded, pAdded->m_strBsdlPackage, pAdded->m_bPackageSubstituted, again))
        << Joined(again.m_astrErrors);
    ui.VerifyAllShown();
    EXPECT_EQ(again.m_nErrors, 0);
    EXPECT_EQ(again.m_strBsdlPath, pAdded->m_strBsdlPath);
    EXPECT_EQ(again.m_strCompliancePatterns, pAdded->m_strCompliancePatterns);
    EXPECT_EQ(again.m_strDesignWarning, pAdded->m_strDesignWarning);
    EXPECT_EQ(again.m_bBypassDevice, pAdded->m_bBypassDevice);
    // Bypass devices are compared only by entity and IR length.
    if (!pAdded->m_bBypassDevice) {
      EXPECT_EQ(Signature(again), Signature(*pAdded));
    } else {
      EXPECT_EQ(again.m_strEntity, "TVBYP5");
      EXPECT_EQ(again.m_nIrLength, 5);
    }
  }
}

// The simulator reads the same files with nothing but the package name.
TEST(BsdlReader, SimulationEntryReadsShippedFilesWithoutAsking) {
  for (const DataFile& f : kDataFiles) {
    // Reading with no package name and with the file's own package name must give the same device.
    for (const std::string& strPackage : {std::string(), std::string(f.szPackage)}) {
      SCOPED_TRACE(std::string(f.szFile) + " package '" + strPackage + "'");
      CScanObj dev;
      std::vector<std::string> astrErrors;
      ASSERT_TRUE(ReadBsdlForSimulation(TEST_DATA_DIR "/bsdl/" + std::string(f.szFile), strPackage, dev, astrErrors))
          << Joined(astrErrors);
      EXPECT_EQ(dev.m_strPackage, f.szPackage);
      EXPECT_EQ(dev.m_nPins, f.nPins);
      // There is one captured cell per boundary cell and one expected capture bit per IR bit.
      EXPECT_EQ(static_cast<int>(dev.m_pnCapturedCells.size()), dev.m_nBoundaryLength);
      EXPECT_EQ(static_cast<int>(dev.m_pnExpectedIrCapture.size()), dev.m_nIrLength);
    }
  }
  CScanObj dev;
  std::vector<std::string> astrErrors;
  ASSERT_TRUE(ReadBsdlForSimulation(TEST_DATA_DIR "/bsdl/TVBYP5.bsd", "", dev, astrErrors)) << Joined(astrErrors);
  // With no package named, the bypass file reads with "BYPASS_DEVICE" as its package and stays in
  // BYPASS.
  EXPECT_EQ(dev.m_strPackage, "BYPASS_DEVICE");
  EXPECT_EQ(dev.m_nMode, CScanObj::kModeBypass);
}

}  // namespace bsdl_reader_test
}  // namespace tavrin
