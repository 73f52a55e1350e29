/*
 * Tests the reading and writing of .scn scan files. A fixture builds a document of three devices
 * with bound and unbound canvas objects, writes it with WriteScanFileText, reads it back with
 * ReadScanFileText, and checks that the bytes and the bindings match. Other tests change single
 * lines of written or stored files and then call Recount so the trailer's line count stays right.
 * They expect the section's error message through the scripted UI and an empty document.
 * CScanFileLines is tested alone for whole-file checks and header revisions, and files of older
 * revisions are read into one board and saved again in the current format.
 */
#include "document/ScanFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "document/ScanFileCommands.h"
#include "document/ScanFileLines.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/TextFile.h"
#include "support/BindingChecker.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace scan_file_reader_test {

using test::CheckBindings;
using test::CScriptedUi;
using test::CTempFolder;

// TEST_DATA_DIR is a string literal joined at compile time; the trailing slash lets names be
// appended directly, as in kDataDir + "bsdl/" + file.
const std::string kDataDir = TEST_DATA_DIR "/";

// Splits on CRLF only, and each returned line lacks its line end; text after the last "\r\n" is
// not returned, so text without one gives no lines. For "a\r\nb\r\n" the result is {"a", "b"}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  return lines;
}

// Inverse of SplitLines: every line, the last included, gets a CRLF, which the reader needs of a
// whole file.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Gives the trailer's count line the count of the lines before it again.
std::string Recount(std::vector<std::string> lines) {
  // The last line holds the count of all lines before it: 61 lines give "60", as the empty
  // document's file shows. After a test edits a copy, recounting keeps the line-count check
  // passing so the corrupted section is what gets refused. The vector needs at least that count
  // line.
  lines.back() = std::to_string(lines.size() - 1);
  return JoinLines(lines);
}

// Returns the index of the first line equal to line at or after from. When none matches, the test
// is marked failed and 0 is returned so the caller still indexes inside the vector.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  ADD_FAILURE() << "no line " << line;
  return 0;
}

// A document with three devices from the shipped BSDL files (one of them kept in
// BYPASS), every kind of canvas object bound through the document, unbound
// objects, text boxes, the power LED and settings.
class ScanFileReader : public ::testing::Test {
 protected:
  // Devices are numbered in the order added, so the three files become DUT1/U1, DUT2/U2 and
  // DUT3/U3 at x 100, 200 and 300; FillObjects binds to the first and the last of them.
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    for (const char* file : {"TVX44.bsd", "TVF256.bsd", "TVM144.bsd"}) AddDevice(*m_doc, file);
    ASSERT_EQ(3u, m_doc->m_listDevices.size());
    FillObjects(*m_doc);
  }

  void AddDevice(CZelvorDoc& doc, const std::string& file) {
    // The BSDL path and the document's package tables go to the constructor; m_bValid reports
    // whether the file parsed, and the assertion stops SetUp before an invalid device is numbered
    // or listed.
    auto device = std::make_unique<CScanObj>(kDataDir + "bsdl/" + file, doc.m_nZoom, doc.m_strWorkDir, 0, "", "", 0,
                                             doc.m_nPkgPinFileCount, doc.m_nPkgTypeCount, doc.m_nCustomPkgCount,
                                             doc.m_aPkgPinFile, doc.m_astrPkgTypes, doc.m_astrPkgTypeDims);
    ASSERT_TRUE(device->m_bValid) << file;
    // Counted up before it names the device, so numbering starts at 1; the round trip expects 3
    // read back.
    ++doc.m_nDeviceNumber;
    device->m_strDutName = "DUT" + std::to_string(doc.m_nDeviceNumber);
    device->m_strDeviceName = "U" + std::to_string(doc.m_nDeviceNumber);
    device->m_nX = 100 * doc.m_nDeviceNumber;
    doc.m_listDevices.push_back(std::move(device));
  }

  // The n-th pin with a cell of the device.
  static CScanPin& CellPin(CScanObj& device, int n) {
    // Only pins with a cell are counted, and n is counted down after each compare: for n = 2 the
    // first two such pins are skipped and the third is returned. With too few, the test fails and
    // the first pin is returned so the fixture can go on.
    for (CScanPin& pin : device.m_ppPins)
      if (pin.HasAnyCell() && n-- == 0) return pin;
    ADD_FAILURE() << "too few pins with cells";
    return device.m_ppPins.front();
  }

  template <class T>
  static T& Add(OwnedList<T>& list) {
    // The list owns each object through a unique_ptr, so the returned reference stays valid while
    // later objects are added.
    list.push_back(std::make_unique<T>());
    return *list.back();
  }

  void FillObjects(CZelvorDoc& doc) {
    CScanObj& dev = *doc.m_listDevices.front();
    CScanObj& dev3 = *doc.m_listDevices.back();
    // Copies the device's DUT name and display name and the pin's name and number into any element
    // with these fields, and sets cell kind 1, before the document's Bind call for it.
    auto name = [](auto& element, CScanObj& device, CScanPin& pin) {
      element.m_strDevice = device.m_strDutName;
      element.m_strDisplayName = device.m_strDeviceName;
      element.m_strPinName = pin.m_strName;
      element.m_strPinNumber = pin.m_strNumber;
      element.m_nCellKind = 1;
    };

    CScanLED& led = Add(doc.m_listLeds);
    led.m_strName = "LED_1";
    led.m_strLabel = "Ready";
    led.m_nLatching = 1;
    led.m_nColor = -1;  // 4294967295 in the file
    name(led, dev, CellPin(dev, 0));
    // Each Bind call returns how many elements it bound to pins: 1 for this LED, 7 for the seven
    // segments, 4 for the hex bits.
    ASSERT_EQ(1, doc.BindLed(led));
    // Objects added without a pin stay unbound; the file must keep them too, as the list sizes
    // checked after reading show.
    CScanLED& loose = Add(doc.m_listLeds);
    loose.m_strName = "LED_2";
    loose.m_nColor = 5;

    CScanToggle& toggle = Add(doc.m_listToggles);
    toggle.m_strName = "SW_1";
    toggle.m_bMomentary = 1;
    toggle.m_nState = 1;
    name(toggle, dev3, CellPin(dev3, 1));
    ASSERT_EQ(1, doc.BindToggle(toggle));

    CScan7SegLED& seven = Add(doc.m_listSevenSegs);
    seven.m_strName = "7SEG_1";
    // Segment s goes on cell pin s + 1 of the first device, so pins 1 to 7, leaving pin 0 to the
    // LED.
    for (int s = 0; s < CScan7SegLED::kSegments; ++s) {
      C7SegLedSegment& segment = seven.m_aSegments[static_cast<size_t>(s)];
      name(segment, dev, CellPin(dev, s + 1));
      segment.m_strBindingText = "segment " + std::to_string(s);
    }
    ASSERT_EQ(7, doc.BindSevenSegLed(seven));
    // No segment bound, but a colour of its own: it must not be lost.
    CScan7SegLED& colored = Add(doc.m_listSevenSegs);
    colored.m_strName = "7SEG_2";
    colored.m_aSegments[3].m_nColor = 6;

    CScanHex7SegLED& hex = Add(doc.m_listHexSevenSegs);
    hex.m_strName = "HEX_1";
    // The four bits take cell pins 0 to 3 of the third device, so its pin 1 carries both the
    // toggle and a hex bit.
    for (int b = 0; b < CScanHex7SegLED::kBits; ++b) name(hex.m_aBits[static_cast<size_t>(b)], dev3, CellPin(dev3, b));
    ASSERT_EQ(4, doc.BindHexLed(hex));
    // Set after binding; the stored fixture's test likewise expects 0 for a bound hex display and
    // 1 for a loose one.
    hex.m_bUndefined = 0;
    CScanHex7SegLED& hexLoose = Add(doc.m_listHexSevenSegs);
    hexLoose.m_strName = "HEX_2";
    hexLoose.m_aBits[2].m_nState = 1;

    CScanBarGraphLED& bar = Add(doc.m_listBarGraphs);
    bar.m_strName = "BAR_1";
    // Only bar 7 is bound, on cell pin 2 of the first device and with its invert flag set, so one
    // bind is expected.
    name(bar.m_aBars[7], dev, CellPin(dev, 2));
    bar.m_aBars[7].m_bInvert = 1;
    ASSERT_EQ(1, doc.BindBarGraphLed(bar));

    // Two wheels with one name: different switches, both kept.
    for (int w = 0; w < 2; ++w) {
      CScanThumbWheel& wheel = Add(doc.m_listThumbWheels);
      wheel.m_strName = "WHEEL";
      wheel.m_nX = 300 + 50 * w;
      wheel.m_nValue = 5;
      for (int b = 0; b < 4; ++b) {
        CThumbWheelBit& bit = wheel.m_aBits[static_cast<size_t>(b)];
        // The first wheel takes cell pins 3 to 6 and the second 7 to 10 (3 + b + 4 * w); the same
        // name thus maps to different pins, which the round trip checks through the first bit's
        // pin number.
        CScanPin& pin = CellPin(dev, 3 + b + 4 * w);
        // These bit fields are filled crosswise to the name lambda: m_strDeviceName gets the DUT
        // name and m_strDutName the display name, and the older-layout test expects "DUT1" in
        // m_strDeviceName.
        bit.m_strDeviceName = dev.m_strDutName;
        bit.m_strDutName = dev.m_strDeviceName;
        bit.m_strPinName = pin.m_strName;
        bit.m_strPinNumber = pin.m_strNumber;
        bit.m_nCellKind = 2;
        bit.m_nOutputCell = pin.m_nOutputCell;
      }
      // Called with m_nValue already 5 and the bits named, before binding.
      wheel.SetBitsFromDigit();
      ASSERT_EQ(4, doc.BindThumbWheel(wheel));
    }
    Add(doc.m_listThumbWheels).m_strName = "WHEEL_LOOSE";

    CScanDIPswitch& dip = Add(doc.m_listDipSwitches);
    dip.m_strName = "DIP_1";
    for (int p = 0; p < 2; ++p) {
      CDipSwitchPosition& position = dip.m_aPositions[static_cast<size_t>(p)];
      name(position, dev3, CellPin(dev3, 5));  // both positions on one pin
      position.m_strBindingText = "pos " + std::to_string(p);
    }
    // Both positions on one pin still count as two bindings.
    ASSERT_EQ(2, doc.BindDipSwitch(dip));
    Add(doc.m_listDipSwitches).m_strName = "DIP_LOOSE";

    CScanMulti& multi = Add(doc.m_listMultis);
    multi.m_strName = "MULTI_1";
    multi.m_strHoverText = "hover";
    // Rows are built apart and handed over by SetRows: rows on cell pins 12 and 13 of the first
    // device get m_nActive 0 and 1, and the round trip expects row 1 back with 1.
    std::vector<CMultiSwitchRow> rows(2);
    for (int r = 0; r < 2; ++r) {
      CScanPin& pin = CellPin(dev, 12 + r);
      rows[static_cast<size_t>(r)].m_strDeviceName = dev.m_strDutName;
      rows[static_cast<size_t>(r)].m_strDutName = dev.m_strDeviceName;
      rows[static_cast<size_t>(r)].m_strPinName = pin.m_strName;
      rows[static_cast<size_t>(r)].m_strPinNumber = pin.m_strNumber;
      rows[static_cast<size_t>(r)].m_nCellKind = 2;
      rows[static_cast<size_t>(r)].m_nOutputCell = pin.m_nOutputCell;
      rows[static_cast<size_t>(r)].m_nActive = r;
    }
    multi.SetRows(rows);
    multi.m_bUndefined = 0;
    ASSERT_EQ(2, doc.BindMultiSwitch(multi));
    Add(doc.m_listMultis).m_strName = "MULTI_EMPTY";

    CScanTextBox& box = Add(doc.m_listTextBoxes);
    box.m_strText = "Board A";
    box.m_crText = 0x00FF8040;
    box.m_lf.lfHeight = -13;
    box.m_lf.SetFaceName("Arial");
    // Both the power LED object and its flag are set; the reader must restore the object with its
    // label "PWR".
    doc.m_pPowerLed = std::make_unique<CScanPowerLED>();
    doc.m_pPowerLed->m_strLabel = "PWR";
    doc.m_bPowerLed = 1;
    // Document counters kept apart from the object lists; the round trip compares the whole
    // written text, so they must survive too.
    doc.m_nLedCount = 2;
    doc.m_nMultiCount = 2;
    doc.m_bShowLines = 0;
    doc.m_nExtentRight = 777;
    doc.m_bHasDevices = 1;
    // Pin-level state: a marked pin and an input-safe value of zero, then a design warning of
    // three lines that must come back with its newlines.
    CellPin(dev, 0).m_bMarked = 1;
    CellPin(dev, 0).m_chInputSafe = '\0';
    dev.m_strDesignWarning = "first\nsecond\nthird\n";
  }

  // Holds the message boxes and dialogs a test expects; VerifyAllShown checks that each expected
  // one appeared.
  CScriptedUi m_ui;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ScanFileReader, RoundTripGivesTheSameDocumentAndTheSameFile) {
  // Written twice, from the fixture and from what was read, and compared line by line so a failure
  // names the first line that differs.
  const std::string text = WriteScanFileText(*m_doc);
  CZelvorDoc back(kDataDir);
  // Starts at 1, so the expectation of 0 shows that reading cleared the scanning flag.
  int bScanning = 1;
  ASSERT_EQ(1, ReadScanFileText(back, text, &bScanning));
  EXPECT_EQ(0, bScanning);
  const std::vector<std::string> written = SplitLines(text);
  const std::vector<std::string> again = SplitLines(WriteScanFileText(back));
  ASSERT_EQ(written.size(), again.size());
  for (size_t i = 0; i < written.size(); ++i)
    ASSERT_EQ(written[i], again[i]) << "line " << i;
  // CheckBindings returns one text per mismatch between objects and pins; each becomes a failure.
  for (const std::string& problem : CheckBindings(back)) ADD_FAILURE() << problem;

  ASSERT_EQ(3u, back.m_listDevices.size());
  auto it = back.m_listDevices.begin();
  // The read device's BSDL text, pin count, drive cells and expected IR capture are compared with
  // the first device written.
  const CScanObj& first = **m_doc->m_listDevices.begin();
  const CScanObj& dev = **it;
  EXPECT_EQ(first.m_astrBsdlText, dev.m_astrBsdlText);
  EXPECT_EQ(first.m_nPins, dev.m_nPins);
  EXPECT_EQ(first.m_pnDriveCells, dev.m_pnDriveCells);
  EXPECT_EQ(first.m_pnExpectedIrCapture, dev.m_pnExpectedIrCapture);
  EXPECT_EQ("first\nsecond\nthird\n", dev.m_strDesignWarning);
  EXPECT_EQ("U1", dev.m_strDeviceName);
  EXPECT_EQ(3, back.m_nDeviceNumber);

  EXPECT_EQ(2u, back.m_listLeds.size());
  // -1, written as 4294967295, must read back as -1.
  EXPECT_EQ(-1, back.m_listLeds.front()->m_nColor);
  EXPECT_EQ(1u, back.m_listToggles.size());
  EXPECT_EQ(m_doc->m_nToggleCount, back.m_nToggleCount);
  ASSERT_EQ(2u, back.m_listSevenSegs.size());
  // The unbound 7-segment display keeps the colour of its segment 3.
  EXPECT_EQ(6, back.m_listSevenSegs.back()->m_aSegments[3].m_nColor);
  EXPECT_EQ(2u, back.m_listHexSevenSegs.size());
  EXPECT_EQ(1u, back.m_listBarGraphs.size());
  ASSERT_EQ(3u, back.m_listThumbWheels.size());
  EXPECT_NE(back.m_listThumbWheels.front()->m_aBits[0].m_strPinNumber,
            (*std::next(back.m_listThumbWheels.begin()))->m_aBits[0].m_strPinNumber);
  EXPECT_EQ(2u, back.m_listDipSwitches.size());
  ASSERT_EQ(2u, back.m_listMultis.size());
  EXPECT_EQ(2u, back.m_listMultis.front()->m_pRows.size());
  EXPECT_EQ(1, back.m_listMultis.front()->m_pRows[1].m_nActive);
  ASSERT_EQ(1u, back.m_listTextBoxes.size());
  EXPECT_EQ(0x00FF8040u, back.m_listTextBoxes.front()->m_crText);
  EXPECT_EQ("Arial", back.m_listTextBoxes.front()->m_lf.lfFaceName);
  ASSERT_TRUE(back.m_pPowerLed);
  EXPECT_EQ("PWR", back.m_pPowerLed->m_strLabel);
  EXPECT_EQ(777, back.m_nExtentRight);
  EXPECT_EQ(0, back.m_bShowLines);
  // A freshly read document is not dirty.
  EXPECT_EQ(0, back.m_bDirty);
}

TEST_F(ScanFileReader, RefusesEachCorruptSectionWithItsMessage) {
  // Each case below corrupts one line of this freshly written file.
  const std::vector<std::string> lines = SplitLines(WriteScanFileText(*m_doc));
  // Section markers located by text; the cases address lines next to them, such as the one before
  // "Before Modes" or after "*** Start of Scan Obj Pin Info".
  const size_t nStart = IndexOf(lines, "*** Start of Scan Objects");
  const size_t nModes = IndexOf(lines, "Before Modes");
  const size_t nTdi = IndexOf(lines, "Before TDI Buffer");
  const size_t nPins = IndexOf(lines, "*** Start of Scan Obj Pin Info");
  const size_t nFirstPin = IndexOf(lines, "*** Scan Obj Pin Info");
  const size_t nStatic = IndexOf(lines, "Before static names");
  const size_t nText = IndexOf(lines, "*** BSDL file for display");
  const size_t nBoxes = IndexOf(lines, "*** Text Box Info");
  // Searched from the first pin record, so the LED slot found is one inside the pin records.
  const size_t nLedSlot = IndexOf(lines, "*** Pin LED Info", nFirstPin);
  const size_t nMulti = IndexOf(lines, "*** Undefined Multi Info");
  struct Case {
    const char* what;
    size_t line;
    std::string value;
    const char* message;
  };
  // Each value is negative or claims more records than the file holds, such as 2000000000 boundary
  // cells, and the case expects the message of the section that reads it; a changed section line
  // is refused too, with the text box message.
  const Case cases[] = {
      {"section line changed", nStart, "*** Start of Scan Object", "Textbox info is corrupt."},
      {"instruction length beyond the opcode rows", nModes - 1, "101", "Before Modes"},
      {"instruction length negative", nModes - 1, "-4", "Before Modes"},
      {"boundary length beyond the file", nTdi - 1, "2000000000", "Before TDI Buffer"},
      {"boundary length negative", nTdi - 1, "-1", "Before TDI Buffer"},
      {"pin count beyond the file", nPins + 1, "99999999", "Pin info is corrupt."},
      {"static names beyond the file", nStatic + 1, "2147483647", "After static names."},
      {"BSDL text beyond the file", nText + 1, "50000000", "BSDL File info is corrupt."},
      {"text boxes beyond the file", nBoxes + 1, "400000", "Textbox info is corrupt."},
      {"face name longer than the font record", nBoxes + 24, std::string(40, 'A'), "Textbox info is corrupt."},
      {"pin cell beyond the register", nFirstPin + 5, "100000", "Pin info is corrupt."},
      {"LED records beyond the file", nLedSlot + 2, "1000000", "Pin LED info is corrupt."},
      {"unbound multi switches beyond the file", nMulti + 1, "99999999", "Undefined 7 seg info is corrupt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy per case, so only one line differs from the written file.
    std::vector<std::string> bad = lines;
    bad[c.line] = c.value;
    CZelvorDoc doc(kDataDir);
    m_ui.ExpectMessageBox(std::string("Error opening .scn file: \n") + c.message);
    // Recount keeps the trailer valid, so the refusal comes from the section read;
    // ReadScanFileText still returns 1 after its message, and the document must be left empty and
    // not dirty.
    EXPECT_EQ(1, ReadScanFileText(doc, Recount(bad)));
    m_ui.VerifyAllShown();
    EXPECT_TRUE(doc.m_listDevices.empty());
    EXPECT_TRUE(doc.m_listLeds.empty());
    EXPECT_EQ(0, doc.m_bDirty);
  }
}

TEST_F(ScanFileReader, MultiSwitchRowsBeyondTheFileAreRefused) {
  std::vector<std::string> lines = SplitLines(WriteScanFileText(*m_doc));
  const size_t nSlot = IndexOf(lines, "*** Pin Multi Switch Info ***", IndexOf(lines, "MULTI_1") - 20);
  const size_t nName = IndexOf(lines, "MULTI_1", nSlot);
  lines[nName + 8] = "300000000";
  CZelvorDoc doc(kDataDir);
  m_ui.ExpectMessageBox("Error opening .scn file: \nMulti Switch info is corrupt.");
  ReadScanFileText(doc, Recount(lines));
  m_ui.VerifyAllShown();
  EXPECT_TRUE(doc.m_listMultis.empty());
}

TEST_F(ScanFileReader, OlderCurrentRevisionsLackTheirLaterLines) {
  // A file of the smallest kind, without devices, for two revisions.
  CZelvorDoc empty(kDataDir);
  // Set before writing so the rev7.0 copy can be checked to still carry it.
  empty.m_nGridSize = 4;
  std::vector<std::string> lines = SplitLines(WriteScanFileText(empty));
  // The empty document writes 61 lines, the last holding 60, the count of those before it.
  ASSERT_EQ(61u, lines.size());
  EXPECT_EQ("60", lines.back());

  // rev7.0: no window placement, scanning flag, multi counter or multi section.
  std::vector<std::string> rev70 = lines;
  rev70[0] = "Scan File: Revision 7.0";
  rev70.erase(rev70.begin() + 4, rev70.begin() + 8);  // window placement
  const size_t nGeneral = IndexOf(rev70, "*** General Info");
  // The multi counter at 15 after "*** General Info" is erased before the scanning flag at 3, so
  // the first erase does not shift the second index.
  rev70.erase(rev70.begin() + static_cast<long>(nGeneral) + 15);  // multi counter
  rev70.erase(rev70.begin() + static_cast<long>(nGeneral) + 3);   // scanning flag
  const size_t nMulti = IndexOf(rev70, "*** Undefined Multi Info");
  // The multi section marker and the count line after it.
  rev70.erase(rev70.begin() + static_cast<long>(nMulti), rev70.begin() + static_cast<long>(nMulti) + 2);
  CZelvorDoc doc(kDataDir);
  // Recount makes the trailer match the shorter file.
  ASSERT_EQ(1, ReadScanFileText(doc, Recount(rev70)));
  EXPECT_EQ(4, doc.m_nGridSize);
  EXPECT_EQ("rev7.0", doc.m_strScanFileRev);
}

TEST(ScanFileLines, AcceptsOnlyWholeFiles) {
  // Four lines with 3 in the last: the trailer counts the lines before it.
  const std::string whole = "Omvyre File: Revision 2.2\r\nx\r\nEnd of Scan File.  Line Count is\r\n3\r\n";
  struct Case {
    const char* what;
    std::string text;
    int bInvalid;
    const char* tag;
  };
  // A current header tagged "rev9.3" is accepted with CRLF, as is a "Revision 9.4" file with LF
  // ends; a wrong count, a missing final line end, a header alone, a blank after the header or a
  // line of 6000 characters each make the text invalid.
  const Case cases[] = {
      {"whole", whole, 0, "rev9.3"},
      {"LF line ends", "Scan File: Revision 9.4\nx\nEnd of Scan File.  Line Count is\n3\n", 0, "rev9.3"},
      {"count one short", "Omvyre File: Revision 2.2\r\nx\r\nEnd of Scan File.  Line Count is\r\n2\r\n", 1, ""},
      {"no last line end", whole.substr(0, whole.size() - 2), 1, ""},
      {"two lines", "Omvyre File: Revision 2.2\r\n", 1, ""},
      {"header with trailing blank", "Omvyre File: Revision 2.2 \r\nx\r\nEnd of Scan File.  Line Count is\r\n3\r\n",
       1, ""},
      {"line longer than the reader takes",
       "Omvyre File: Revision 2.2\r\n" + std::string(6000, 'x') + "\r\nEnd of Scan File.  Line Count is\r\n3\r\n", 1,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScanFileLines lines;
    int bInvalid = 0;
    lines.LoadScanFileText(c.text, bInvalid);
    EXPECT_EQ(c.bInvalid, bInvalid);
    // The tag is checked only for files accepted.
    if (!c.bInvalid) {
      EXPECT_EQ(c.tag, lines.m_strScanFileRev);
    }
  }
  int bRev21 = 0;
  // Refused at the line that settles it: nothing after it is read and held.
  for (const std::string& text : {"Not a scan file\n" + std::string(100000, '\n'),
                                  "Omvyre File: Revision 2.2\n" + std::string(6000, 'x') + std::string(100000, '\n')}) {
    CScanFileLines lines;
    int bInvalid = 0;
    lines.LoadScanFileText(text, bInvalid);
    EXPECT_EQ(1, bInvalid);
    // At most two lines are held although 100000 more follow the deciding line.
    EXPECT_LE(lines.Count(), 2);
  }
  // The third argument is set to 1 for a "Revision 2.1" header, which is still tagged "rev9.3";
  // the others default when left out, as for the 4.0a header.
  EXPECT_EQ("rev9.3", CScanFileLines::RevisionOfHeader("Omvyre File: Revision 2.1", nullptr, &bRev21));
  EXPECT_EQ(1, bRev21);
  EXPECT_EQ("rev4.0a", CScanFileLines::RevisionOfHeader("Scan File: Revision 4.0a"));
}


// Reads a stored fixture of at most 16 MiB (16u << 20 = 16777216 bytes); a failed read is
// recorded, and the test goes on with whatever text holds.
std::string ReadFixture(const std::string& name) {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(std::string(TEST_FIXTURES_DIR) + "/document/scan/" + name, text, 16u << 20)) << name;
  return text;
}

template <class T>
size_t PinsListing(const CZelvorDoc& doc, const T* object) {
  size_t n = 0;
  for (const auto& device : doc.m_listDevices)
    for (const CScanPin& pin : device->m_ppPins) n += pin.IsBound(object) ? 1 : 0;
  return n;
}

// A file the writer made: a CPLD with a hex display and a multi switch on its
// pins, and an object of every kind bound to no pin. It reads without a
// message, binds what it binds, and saves back to the same bytes.
TEST_F(ScanFileReader, ReadsHexDisplayMultiSwitchAndUnboundObjects) {
  const std::string text = ReadFixture("hex_multi_undefined.scn");
  CZelvorDoc doc(kDataDir);
  ASSERT_EQ(1, ReadScanFileText(doc, text));
  m_ui.VerifyAllShown();
  ASSERT_EQ(1u, doc.m_listDevices.size());
  const CScanObj& cpld = *doc.m_listDevices.front();
  EXPECT_EQ("CPLD", cpld.m_strDeviceName);
  EXPECT_EQ(CScanObj::kModeExtest, cpld.m_nMode);
  for (const std::string& problem : CheckBindings(doc)) ADD_FAILURE() << problem;

  ASSERT_EQ(2u, doc.m_listHexSevenSegs.size());
  const CScanHex7SegLED& hex = *doc.m_listHexSevenSegs.front();
  EXPECT_EQ("HEX_1", hex.m_strName);
  EXPECT_EQ(0, hex.m_bUndefined);
  // Four pins, one per bit of the display.
  EXPECT_EQ(4u, PinsListing(doc, &hex));
  const CScanHex7SegLED& looseHex = *doc.m_listHexSevenSegs.back();
  EXPECT_EQ(1, looseHex.m_bUndefined);
  EXPECT_EQ(1, looseHex.m_aBits[1].m_nState);

  ASSERT_EQ(2u, doc.m_listMultis.size());
  const CScanMulti& multi = *doc.m_listMultis.front();
  EXPECT_EQ(0, multi.m_bUndefined);
  // Three rows, three pins.
  EXPECT_EQ(3u, PinsListing(doc, &multi));
  ASSERT_EQ(3u, multi.m_pRows.size());
  EXPECT_EQ(0, multi.m_pRows[0].m_nActive);
  EXPECT_EQ(1, multi.m_pRows[1].m_nActive);
  const CScanMulti& looseMulti = *doc.m_listMultis.back();
  EXPECT_EQ(1, looseMulti.m_bUndefined);
  EXPECT_EQ("not wired yet", looseMulti.m_strHoverText);
  EXPECT_EQ(0u, PinsListing(doc, &looseMulti));

  ASSERT_EQ(2u, doc.m_listLeds.size());
  EXPECT_EQ(1, doc.m_listLeds.back()->m_bUndefined);
  EXPECT_EQ(1, doc.m_listLeds.back()->m_nLatching);
  ASSERT_EQ(1u, doc.m_listToggles.size());
  EXPECT_EQ(1, doc.m_listToggles.front()->m_bMomentary);
  ASSERT_EQ(1u, doc.m_listSevenSegs.size());
  EXPECT_EQ(6, doc.m_listSevenSegs.front()->m_aSegments[3].m_nColor);
  ASSERT_EQ(1u, doc.m_listBarGraphs.size());
  EXPECT_EQ(1, doc.m_listBarGraphs.front()->m_aBars[2].m_bInvert);
  EXPECT_EQ(1u, doc.m_listThumbWheels.size());
  EXPECT_EQ(1u, doc.m_listDipSwitches.size());

  // The writer must reproduce the stored file byte for byte.
  EXPECT_EQ(text, WriteScanFileText(doc));
}

// Files of every layout hold the same board, which the two older layouts
// rebuild from the shipped BSDL files: a CPLD in EXTEST with an LED, a toggle, a 7-segment display and a bar
// graph each on two pins, a thumbwheel and a DIP switch, then a part kept in
// BYPASS, and unbound displays.
TEST_F(ScanFileReader, ReadsEachOlderLayoutIntoTheBoard) {
  struct Case {
    const char* file;
    const char* tag;
    bool bRev2;
    int nGrid;      // the document's grid size
    int nItemGrid;  // the grid step of the power LED and the text boxes
  };
  // For rev4.0a and rev5.0 the document's grid is 16 while the power LED and text box keep 12;
  // rev2.0 expects 8 for both.
  const Case cases[] = {
      {"rev2.0.scn", "rev2.0", true, 8, 8},  // no grid line: the document keeps its own
      {"rev4.0.scn", "rev4.0", false, 16, 16},
      {"rev4.0a.scn", "rev4.0a", false, 16, 12},
      {"rev5.0.scn", "rev5.0", false, 16, 12},
      // The same board saved by later revisions, devices stored whole.
      {"rev6.0.scn", "rev6.0", false, 16, 16},
      {"rev9.1.scn", "rev9.1", false, 16, 16},
      {"rev9.4.scn", "rev9.3", false, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CZelvorDoc doc(kDataDir);
    int bScanning = 1;
    // bScanning starts at 1 and must be 0 after each read.
    ASSERT_EQ(1, ReadScanFileText(doc, ReadFixture(c.file), &bScanning));
    m_ui.VerifyAllShown();
    EXPECT_EQ(0, bScanning);
    EXPECT_EQ(c.tag, doc.m_strScanFileRev);
    EXPECT_EQ(0, doc.m_bDirty);
    EXPECT_EQ(2, doc.m_nZoom);
    EXPECT_EQ(c.nGrid, doc.m_nGridSize);
    EXPECT_EQ(500, doc.m_nExtentRight);
    EXPECT_EQ(508, doc.m_nLastDeviceRight);
    for (const std::string& problem : CheckBindings(doc)) ADD_FAILURE() << problem;

    ASSERT_EQ(2u, doc.m_listDevices.size());
    const CScanObj& cpld = *doc.m_listDevices.front();
    const CScanObj& buffer = *doc.m_listDevices.back();
    EXPECT_EQ("DUT1", cpld.m_strDutName);
    // Read from rev2.0, the device name is "DUT1", the same as its DUT name; later layouts give
    // "Board CPLD".
    EXPECT_EQ(c.bRev2 ? "DUT1" : "Board CPLD", cpld.m_strDeviceName);
    EXPECT_EQ(CScanObj::kModeExtest, cpld.m_nMode);
    EXPECT_EQ(300, cpld.m_nX);
    EXPECT_EQ(140, cpld.m_nY);
    EXPECT_EQ(10, cpld.m_ptPinOrigin.x);
    EXPECT_EQ("IO(0)", cpld.m_astrStaticPinNames.at(0));
    ASSERT_EQ(96u, cpld.m_pnDriveCells.size());
    // Drive cells 5 and 6 read as 1 and 0 in every layout.
    EXPECT_EQ(1, cpld.m_pnDriveCells[5]);
    EXPECT_EQ(0, cpld.m_pnDriveCells[6]);
    EXPECT_EQ("NET_1", cpld.m_ppPins.at(0).m_strNetName);
    EXPECT_EQ("DUT2", buffer.m_strDutName);
    EXPECT_EQ(CScanObj::kModeBypass, buffer.m_nMode);
    EXPECT_EQ(400, buffer.m_nX);

    ASSERT_TRUE(doc.m_pPowerLed);
    EXPECT_EQ(c.nItemGrid, doc.m_pPowerLed->m_nGrid);
    // Only the rev2.0 file reads the power LED as selected.
    EXPECT_EQ(c.bRev2 ? 1 : 0, doc.m_pPowerLed->m_bSelected);
    ASSERT_EQ(1u, doc.m_listTextBoxes.size());
    EXPECT_EQ(c.nItemGrid, doc.m_listTextBoxes.front()->m_nGrid);
    // The old default face is replaced on reading a 2.0 file.
    EXPECT_EQ("Arial", doc.m_listTextBoxes.front()->m_lf.lfFaceName);

    // The LED's pin views its OUTPUT cell.
    ASSERT_EQ(1u, doc.m_listLeds.size());
    const CScanLED& led = *doc.m_listLeds.front();
    EXPECT_EQ(2, led.m_nCellKind);
    EXPECT_EQ(cpld.m_ppPins.at(0).m_nOutputCell, led.m_nOutputCell);
    EXPECT_EQ(0, led.m_bUndefined);
    EXPECT_EQ(c.bRev2 ? "LED_1" : "Ready", led.m_strLabel);
    ASSERT_EQ(1u, doc.m_listToggles.size());
    EXPECT_EQ(3, doc.m_nToggleCount);  // 2 in the file, 1 for the toggle read

    // Objects on two pins are joined again.
    ASSERT_EQ(2u, doc.m_listSevenSegs.size());
    const CScan7SegLED& seven = *doc.m_listSevenSegs.front();
    EXPECT_EQ(2u, PinsListing(doc, &seven));
    // Read from rev2.0, the first segment's binding text is "a" with "; viewing INPUT cell"
    // appended; the second segment's text is empty in all layouts.
    EXPECT_EQ(c.bRev2 ? "a;  viewing INPUT cell" : "a", seven.m_aSegments[0].m_strBindingText);
    EXPECT_EQ("", seven.m_aSegments[1].m_strBindingText);
    // Each segment views the cells of its own pin, not of the pin it was read under.
    EXPECT_EQ(cpld.m_ppPins.at(3).m_nInputCell, seven.m_aSegments[1].m_nInputCell);
    ASSERT_EQ(1u, doc.m_listBarGraphs.size());
    EXPECT_EQ(2u, PinsListing(doc, doc.m_listBarGraphs.front().get()));
    ASSERT_EQ(2u, doc.m_listThumbWheels.size());
    EXPECT_EQ(2u, PinsListing(doc, doc.m_listThumbWheels.front().get()));
    EXPECT_EQ("DUT1", doc.m_listThumbWheels.front()->m_aBits[0].m_strDeviceName);
    ASSERT_EQ(1u, doc.m_listDipSwitches.size());
    EXPECT_EQ(1u, PinsListing(doc, doc.m_listDipSwitches.front().get()));
    ASSERT_EQ(1u, doc.m_listHexSevenSegs.size());
    // The unbound hex display's bit 2 keeps state 1.
    EXPECT_EQ(1, doc.m_listHexSevenSegs.front()->m_aBits[2].m_nState);

    // Saved again, the board reads back in the current format unchanged.
    const std::string text = WriteScanFileText(doc);
    // The saved text starts at offset 0 with the current header.
    EXPECT_EQ(0u, text.find("Omvyre File: Revision 2.2\r\n"));
    CZelvorDoc again(kDataDir);
    ASSERT_EQ(1, ReadScanFileText(again, text));
    EXPECT_EQ(2u, again.m_listDevices.size());
    EXPECT_EQ(2u, again.m_listSevenSegs.size());
    for (const std::string& problem : CheckBindings(again)) ADD_FAILURE() << problem;
  }
}

TEST_F(ScanFileReader, RefusesAWrongOlderFileWithTheMessageOfItsSection) {
  struct Case {
    const char* what;
    const char* file;
    const char* line;  // the line to replace, found by its text
    int nOffset;       // lines after it
    const char* value;
    const char* message;
  };
  // Each case replaces one line, found by its text plus an offset, in a stored file of the named
  // revision; the zoom case puts in a value the reader does not take as a zoom.
  const Case cases[] = {
      {"text boxes beyond the file", "rev4.0.scn", "Board A", -5, "99999", "Textbox info is corrupt."},
      {"devices beyond the file", "rev2.0.scn", "TVX44.bsd", -1, "99999", "Obj info is corrupt."},
      {"cells beyond the file", "rev4.0.scn", "-1", 1, "2000000000", "Before TDI Buffer"},
      {"pins beyond the file", "rev2.0.scn", "NET_1", -3, "1000000", "Pin info is corrupt."},
      {"LED records beyond the file", "rev5.0.scn", "NET_1", 12, "1000000", "Pin LED info is corrupt."},
      {"zoom that is none", "rev2.0.scn", "Scan File: Revision 2.0", 1, "3", "Zoom & Grid info is corrupt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = SplitLines(ReadFixture(c.file));
    // The index goes through long so negative offsets such as -5 can be added, then back to size_t
    // for indexing.
    lines[static_cast<size_t>(static_cast<long>(IndexOf(lines, c.line)) + c.nOffset)] = c.value;
    CZelvorDoc doc(kDataDir);
    m_ui.ExpectMessageBox(std::string("Error opening .scn file: \n") + c.message);
    EXPECT_EQ(1, ReadScanFileText(doc, Recount(lines)));
    m_ui.VerifyAllShown();
    EXPECT_TRUE(doc.m_listDevices.empty());
    EXPECT_TRUE(doc.m_listLeds.empty());
  }

  // Cut short inside the pins, with the trailer made whole again.
  {
    std::vector<std::string> lines = SplitLines(ReadFixture("rev4.0.scn"));
    // Erases from the line "IO(3)" up to, but not including, the last two lines, the trailer text
    // and its count, so the file ends inside the pin records.
    lines.erase(lines.begin() + static_cast<long>(IndexOf(lines, "IO(3)")), lines.end() - 2);
    CZelvorDoc doc(kDataDir);
    m_ui.ExpectMessageBox("Error opening .scn file: \nPin info is corrupt.");
    EXPECT_EQ(1, ReadScanFileText(doc, Recount(lines)));
    m_ui.VerifyAllShown();
    EXPECT_TRUE(doc.m_listDevices.empty());
  }
  // A BSDL file that is gone, or one with a line longer than a BSDL line may
  // be: its error list, the message, an empty document.
  CTempFolder work;
  // The work folder links PinFiles from the data directory and its bsdl folder holds a copy of
  // TVX44.bsd; the second device's file is the one replaced.
  const std::string strBsdlDir = work.Path() + "bsdl/";
  std::error_code ec;
  std::filesystem::create_directory_symlink(kDataDir + "PinFiles", work.Path() + "PinFiles", ec);
  ASSERT_FALSE(ec) << ec.message();
  std::filesystem::create_directory(strBsdlDir, ec);
  std::filesystem::copy_file(kDataDir + "bsdl/TVX44.bsd", strBsdlDir + "TVX44.bsd", ec);
  ASSERT_FALSE(ec) << ec.message();
  std::string strDevice;
  ASSERT_TRUE(ReadWholeFile(kDataDir + "bsdl/TVBYP5.bsd", strDevice, 1u << 20));
  // "-- " plus 4997 characters makes a first line of 5000 characters, one more than the 4999 the
  // expected error names, followed by the contents of TVBYP5.bsd.
  ASSERT_TRUE(WriteWholeFile(strBsdlDir + "long.bsd", "-- " + std::string(4997, 'x') + "\r\n" + strDevice));
  struct BsdlCase {
    const char* what;
    const char* name;  // in place of the second device's file
    std::string error;
  };
  const BsdlCase bsdlCases[] = {
      {"a file that is gone", "moved.bsd", "Could not open BSDL file " + strBsdlDir + "moved.bsd\n"},
      {"a line of 5000 characters", "long.bsd",
       "Line 1 of BSDL file " + strBsdlDir + "long.bsd is longer than the 4999 characters a line can hold"},
  };
  for (const BsdlCase& c : bsdlCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = SplitLines(ReadFixture("rev2.0.scn"));
    // The rev2.0 fixture names each device's BSDL file; the second device's name is replaced by
    // one under the work folder.
    lines[IndexOf(lines, "TVBYP5.bsd")] = c.name;
    // The document uses the work folder as its directory, so BSDL files are looked up in its bsdl
    // folder.
    CZelvorDoc doc(work.Path());
    std::vector<std::string> errors;
    // The syntax error dialog comes first: its first m_nErrors entries are kept for the check
    // below, then OK is clicked, and the message box follows.
    m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& d) {
      errors.assign(d.m_astrErrors.begin(), d.m_astrErrors.begin() + d.m_nErrors);
      d.UserClick(IDOK);
    });
    m_ui.ExpectMessageBox(
        "Could not find the BSDL file for one of the devices in the saved file,\n"
        "Make sure the BSDL files are in the \\bsdl\\ folder in the Tavrin Directory");
    ReadScanFileText(doc, Recount(lines));
    m_ui.VerifyAllShown();
    // Exactly one error, naming the file and, for the long line, its line number and the length
    // limit.
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_TRUE(doc.m_listDevices.empty());
    EXPECT_TRUE(doc.m_listLeds.empty());
  }
}

}  // namespace scan_file_reader_test
}  // namespace tavrin
