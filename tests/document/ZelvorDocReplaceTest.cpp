#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "devicedialogs/PinBsdl.h"
#include "devicedialogs/TempFolder.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/TextFile.h"
#include "support/BindingChecker.h"
#include "support/PackageChoiceFiles.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_replace_test {

using test::CScriptedUi;
using test::CTempFolder;
using test::PinSpec;
using D = CDlgUpdateBsdl;

// Pin S has no cells.
const std::vector<PinSpec> kOldPins = {{"A", "1", 0, 1, 2}, {"B", "2", 3, 4, 5}, {"C", "3", 6},
                                       {"D", "4", 7, 8},    {"E", "5", 9, 10, 11}, {"S", "6"}};

class ZelvorDocReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = std::make_unique<CZelvorDoc>(std::string(TEST_DATA_DIR) + "/");
    const std::string strOld = test::WritePinBsdl(m_dir.Path() + "OLDPART.bsd", "OLDPART", kOldPins, {});
    AddDevice(strOld);
    AddDevice(strOld);
    m_doc->m_bDirty = 0;
  }
  void AddDevice(const std::string& path) {
    m_ui.ExpectFileDialog(path);
    m_doc->OnAddDevice();
    m_ui.VerifyAllShown();
  }
  CScanObj& Device(int n) { return **std::next(m_doc->m_listDevices.begin(), n - 1); }
  std::string WriteNew(const std::vector<PinSpec>& pins) {
    return test::WritePinBsdl(m_dir.Path() + "NEWPART.bsd", "NEWPART", pins, {}, 16);
  }
  // Update/Replace on device n with the file; Cancel when bOk is false.
  void Replace(int n, const std::string& path, bool bByName, bool bOk = true) {
    m_ui.ExpectDialog(D::IDD, [=](CDialog& d) {
      d.UserClick(D::IDC_SELECT_NEW_BSDL);
      if (bByName) d.UserClick(D::IDC_BY_PIN_NAME);
      d.UserClick(bOk ? IDOK : IDCANCEL);
    });
    m_ui.ExpectFileDialog(path);
    m_doc->ReplaceDevice(Device(n), std::next(m_doc->m_listDevices.begin(), n - 1));
    m_ui.VerifyAllShown();
  }
  void ExpectConsistent() {
    for (const std::string& problem : test::CheckBindings(*m_doc)) ADD_FAILURE() << problem;
  }

  template <class T>
  T& Add(OwnedList<T>& list) {
    list.push_back(std::make_unique<T>());
    return *list.back();
  }
  // Names pin (name, number) of device n in a binding record.
  template <class E>
  static void Name(E& e, int n, const char* name, const char* number, int nKind) {
    e.m_strDevice = "DUT" + std::to_string(n);
    e.m_strDisplayName = e.m_strDevice;
    e.m_strPinName = name;
    e.m_strPinNumber = number;
    e.m_nCellKind = nKind;
  }
  static void Name(CThumbWheelBit& b, const char* name, const char* number, int nKind) {
    b.m_strDeviceName = b.m_strDutName = "DUT1";
    b.m_strPinName = name;
    b.m_strPinNumber = number;
    b.m_nCellKind = nKind;
  }
  static CMultiSwitchRow Row(const char* name, const char* number, int nKind) {
    CMultiSwitchRow row;
    row.m_strDeviceName = row.m_strDutName = "DUT1";
    row.m_strPinName = name;
    row.m_strPinNumber = number;
    row.m_nCellKind = nKind;
    return row;
  }
  CScanLED& AddLed(int nDevice, const char* name, const char* number, int nKind, int nLatching) {
    CScanLED& led = Add(m_doc->m_listLeds);
    Name(led, nDevice, name, number, nKind);
    led.m_nLatching = nLatching;
    EXPECT_EQ(1, m_doc->BindLed(led));
    return led;
  }
  CScanToggle& AddToggle(const char* name, const char* number, int nKind, int bMomentary) {
    CScanToggle& toggle = Add(m_doc->m_listToggles);
    Name(toggle, 1, name, number, nKind);
    toggle.m_bMomentary = bMomentary;
    EXPECT_EQ(1, m_doc->BindToggle(toggle));
    return toggle;
  }
  CScanMulti& AddMulti(std::vector<CMultiSwitchRow> rows) {
    CScanMulti& multi = Add(m_doc->m_listMultis);
    multi.SetRows(std::move(rows));
    multi.m_bUndefined = 0;
    multi.m_nState = 1;
    m_doc->BindMultiSwitch(multi);
    return multi;
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocReplace, ByNumberMovesObjectsToRenamedPinsAndUnbindsWhatLostItsPinOrCell) {
  CScanLED& ledA = AddLed(1, "A", "1", kCellOutput, 1);
  CScanLED& ledB = AddLed(1, "B", "2", kCellOutput, 0);  // new B has no output cell
  CScanLED& ledOther = AddLed(2, "A", "1", kCellOutput, 0);
  CScanToggle& toggleB = AddToggle("B", "2", kCellInput, 0);
  CScanToggle& toggleC = AddToggle("C", "3", kCellInput, 1);

  CScan7SegLED& seg = Add(m_doc->m_listSevenSegs);
  Name(seg.m_aSegments[0], 1, "A", "1", kCellOutput);
  Name(seg.m_aSegments[1], 1, "C", "3", kCellInput);
  // On the other device, whose user name is the replaced device's too.
  Name(seg.m_aSegments[2], 2, "A", "1", kCellOutput);
  seg.m_aSegments[2].m_strDisplayName = Device(2).m_strDeviceName = "U7";
  seg.m_bUndefined = 0;
  seg.m_bEnablePin = 1;
  seg.m_nActiveLevel = 1;
  seg.m_strEnableDevice = "DUT1";
  seg.m_strEnablePinNumber = "5";
  seg.m_nEnableCellKind = kCellInput;
  seg.m_nEnableInputCell = seg.m_nEnableCell = 9;
  m_doc->BindSevenSegLed(seg);

  CScanHex7SegLED& hex = Add(m_doc->m_listHexSevenSegs);
  Name(hex.m_aBits[0], 1, "E", "5", kCellInput);
  hex.m_bUndefined = 0;
  hex.m_bEnablePin = 1;
  hex.m_strEnableDevice = "DUT1";
  hex.m_strEnablePinNumber = "3";  // vanishes
  hex.m_nEnableCellKind = kCellInput;
  hex.m_nEnableInputCell = hex.m_nEnableCell = 6;
  m_doc->BindHexLed(hex);

  CScanBarGraphLED& bar = Add(m_doc->m_listBarGraphs);
  Name(bar.m_aBars[0], 1, "D", "4", kCellInput);  // its counterpart is static
  bar.m_bUndefined = 0;
  m_doc->BindBarGraphLed(bar);

  CScanThumbWheel& wheel = Add(m_doc->m_listThumbWheels);
  Name(wheel.m_aBits[0], "A", "1", kCellOutput);
  Name(wheel.m_aBits[1], "C", "3", kCellInput);
  wheel.m_aBits[1].m_nState = 1;
  Name(wheel.m_aBits[4], "C", "3", kCellInput);  // a type-0 wheel does not use bit 4
  m_doc->BindThumbWheel(wheel);

  CScanDIPswitch& dip = Add(m_doc->m_listDipSwitches);
  Name(dip.m_aPositions[0], 1, "E", "5", kCellInput);
  Name(dip.m_aPositions[1], 1, "C", "3", kCellInput);
  dip.m_aPositions[0].m_strBindingText = dip.m_aPositions[1].m_strBindingText = "bound";
  dip.m_aPositions[1].m_nState = dip.m_aPositions[1].m_bInvert = 1;
  m_doc->BindDipSwitch(dip);

  CScanMulti& multiC = AddMulti({Row("C", "3", kCellInput), Row("C", "3", kCellInput)});
  CScanMulti& multiCE = AddMulti({Row("C", "3", kCellInput), Row("E", "5", kCellInput)});

  CScanObj& old = Device(1);
  old.m_bSelected = 1;
  m_doc->m_listSelDevices.push_back(&old);
  old.m_strDeviceName = "U7";
  old.m_nX = 300;
  old.m_nY = 200;
  old.m_nInputHighColor = 6;
  m_doc->m_posInsertAfter = &old;
  ExpectConsistent();

  const std::string strNew = WriteNew({{"AX", "1", 20, 21, 22},
                                       {"B", "2", 23},
                                       {"D", "4"},
                                       {"E", "5", 12, 13, 14},
                                       {"F", "7", 15}});
  Replace(1, strNew, false);
  ExpectConsistent();

  CScanObj& dev = Device(1);
  EXPECT_NE(&dev, &old);  // old is gone; only its address is compared
  EXPECT_EQ(strNew, dev.m_strBsdlPath);
  EXPECT_EQ("DUT1", dev.m_strDutName);
  EXPECT_EQ("U7", dev.m_strDeviceName);
  EXPECT_EQ(300, dev.m_nX);
  EXPECT_EQ(200, dev.m_nY);
  EXPECT_EQ(CPoint(300 + dev.m_rcPackage.left - dev.m_rcBody.left, 200 + dev.m_rcPackage.top - dev.m_rcBody.top),
            dev.m_ptPinOrigin);
  EXPECT_EQ(6, dev.m_nInputHighColor);
  EXPECT_EQ(0, dev.m_bSelected);
  EXPECT_TRUE(m_doc->m_listSelDevices.empty());
  EXPECT_EQ(&dev, m_doc->m_posInsertAfter);
  EXPECT_EQ("DUT2", Device(2).m_strDutName);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bViewChanged);
  EXPECT_EQ(m_dir.Path().substr(0, m_dir.Path().size() - 1), m_doc->m_strDefaultBsdlDir);

  // LEDs and switches: moved to the renamed pin, or reset keeping their kind.
  EXPECT_EQ("AX", ledA.m_strPinName);
  EXPECT_EQ(21, ledA.m_nOutputCell);
  EXPECT_EQ("U7", ledA.m_strDisplayName);
  EXPECT_EQ(0, ledA.m_bUndefined);
  EXPECT_EQ(1, ledB.m_bUndefined);
  EXPECT_EQ(0, ledB.m_nLatching);
  EXPECT_EQ(23, toggleB.m_nInputCell);
  EXPECT_EQ(0, toggleB.m_bUndefined);
  EXPECT_EQ(1, toggleC.m_bUndefined);
  EXPECT_EQ(1, toggleC.m_bMomentary);
  // Another device's binding is left alone although its pin is named alike.
  EXPECT_EQ("DUT2", ledOther.m_strDevice);
  EXPECT_EQ("A", ledOther.m_strPinName);
  EXPECT_EQ(1, ledOther.m_nOutputCell);

  // The 7-segment display keeps segment a, loses b and takes the enable cells of
  // the new pin 5.
  EXPECT_EQ("AX", seg.m_aSegments[0].m_strPinName);
  EXPECT_EQ(21, seg.m_aSegments[0].m_nOutputCell);
  EXPECT_EQ("Device: U7;    Pin: 1;    PinName: AX;   viewing OUTPUT cell", seg.m_aSegments[0].m_strBindingText);
  EXPECT_EQ(1, seg.IsSegmentReset(1));
  EXPECT_EQ("DUT2", seg.m_aSegments[2].m_strDevice);
  EXPECT_EQ("A", seg.m_aSegments[2].m_strPinName);
  EXPECT_EQ(1, seg.m_aSegments[2].m_nOutputCell);
  EXPECT_EQ(0, seg.m_bUndefined);
  EXPECT_TRUE(dev.m_ppPins[0].IsBound(&seg));
  EXPECT_TRUE(Device(2).m_ppPins[0].IsBound(&seg));
  EXPECT_EQ(1, seg.m_bEnablePin);
  EXPECT_EQ(12, seg.m_nEnableInputCell);
  EXPECT_EQ(12, seg.m_nEnableCell);
  EXPECT_EQ(14, seg.m_nEnableControlCell);
  // The hexadecimal display's enable pin vanished: it shows its bits unconditionally.
  EXPECT_EQ(0, hex.m_bEnablePin);
  EXPECT_EQ(-1, hex.m_nEnableCell);
  EXPECT_EQ(12, hex.m_aBits[0].m_nInputCell);
  // The bar graph's only bar lost its pin: the display is undefined.
  EXPECT_EQ(1, bar.IsBarReset(0));
  EXPECT_EQ(1, bar.m_bUndefined);

  EXPECT_EQ(21, wheel.m_aBits[0].m_nOutputCell);
  EXPECT_EQ("", wheel.m_aBits[1].m_strDeviceName);
  EXPECT_EQ("", wheel.m_aBits[1].m_strPinNumber);
  EXPECT_EQ(0, wheel.m_aBits[1].m_nState);
  EXPECT_EQ(-1, wheel.m_aBits[1].m_nCellKind);
  EXPECT_EQ(-1, wheel.m_aBits[1].m_nInputCell);
  EXPECT_EQ("3", wheel.m_aBits[4].m_strPinNumber);

  EXPECT_EQ("Device: U7;     Pin: 5;     PinName: E     (INPUT)", dip.m_aPositions[0].m_strBindingText);
  EXPECT_EQ(12, dip.m_aPositions[0].m_nInputCell);
  EXPECT_EQ(CDipSwitchPosition::kUndefinedText, dip.m_aPositions[1].m_strBindingText);
  EXPECT_EQ("", dip.m_aPositions[1].m_strDevice);
  EXPECT_EQ(0, dip.m_aPositions[1].m_nState);
  EXPECT_EQ(0, dip.m_aPositions[1].m_bInvert);

  EXPECT_EQ(0, multiC.m_nRowCount);
  EXPECT_EQ(1, multiC.m_bUndefined);
  EXPECT_EQ(0, multiC.m_nState);
  ASSERT_EQ(1, multiCE.m_nRowCount);
  EXPECT_EQ(0, multiCE.m_bUndefined);
  EXPECT_EQ(12, multiCE.m_pRows[0].m_nInputCell);
  EXPECT_EQ("U7", multiCE.m_pRows[0].m_strDutName);
}

TEST_F(ZelvorDocReplace, ByNameFollowsPinsThatChangedNumber) {
  CScanLED& ledA = AddLed(1, "A", "1", kCellOutput, 1);  // renamed: no counterpart by name
  CScanLED& ledB = AddLed(1, "B", "2", kCellOutput, 0);
  CScan7SegLED& seg = Add(m_doc->m_listSevenSegs);
  Name(seg.m_aSegments[0], 1, "B", "2", kCellOutput);
  Name(seg.m_aSegments[1], 1, "C", "3", kCellInput);  // vanishes, and B takes its number
  seg.m_bUndefined = 0;
  m_doc->BindSevenSegLed(seg);
  CScanMulti& multi = AddMulti({Row("B", "2", kCellOutput), Row("D", "4", kCellOutput)});
  ExpectConsistent();

  Replace(1, WriteNew({{"AX", "1", 20, 21, 22}, {"B", "3", 3, 4, 5}, {"D", "4"}, {"E", "5", 9, 10, 11}}), true);
  ExpectConsistent();

  EXPECT_EQ(1, ledA.m_bUndefined);
  EXPECT_EQ(1, ledA.m_nLatching);
  EXPECT_EQ("3", ledB.m_strPinNumber);
  EXPECT_EQ(4, ledB.m_nOutputCell);
  EXPECT_EQ(0, ledB.m_bUndefined);
  EXPECT_EQ("3", seg.m_aSegments[0].m_strPinNumber);
  EXPECT_EQ("B", seg.m_aSegments[0].m_strPinName);
  EXPECT_EQ(1, seg.IsSegmentReset(1));
  // The static counterpart of D is passed over; the row on B follows it.
  ASSERT_EQ(1, multi.m_nRowCount);
  EXPECT_EQ("3", multi.m_pRows[0].m_strPinNumber);
  EXPECT_EQ(0, multi.m_bUndefined);
}

TEST_F(ZelvorDocReplace, ReplacementResetsTheOperatingSettingsItsDialogLists) {
  CScanObj& old = Device(1);
  old.m_nMode = CScanObj::kModeExtest;
  old.m_nExtestApply = 2;
  old.m_nIntegrityTest = CScanObj::kIntegrityOff;
  std::vector<std::string> lines;
  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    d.UserClick(D::IDC_SELECT_NEW_BSDL);
    CListBox list = d.GetListBox(D::IDC_DISCREPANCY_LIST);
    for (int n = 0; n < list.GetCount(); ++n) lines.push_back(list.GetText(n));
    d.UserClick(IDOK);
  });
  m_ui.ExpectFileDialog(WriteNew(kOldPins));
  m_doc->ReplaceDevice(old, m_doc->m_listDevices.begin());
  m_ui.VerifyAllShown();
  auto listed = [&](const std::string& strLine) {
    return std::find(lines.begin(), lines.end(), strLine) != lines.end();
  };
  EXPECT_TRUE(listed("Old device Mode: Extest;     New device Mode: Sample/Preload"));
  EXPECT_TRUE(listed("Old device EXTEST Drive: Force all pins and switches safe;     "
                     "New device EXTEST Drive: Apply switch values, freeze all other pins"));
  EXPECT_TRUE(listed("Old device Integrity Test: Off;     New device Integrity Test: Full"));
  const CScanObj& now = Device(1);
  EXPECT_EQ("NEWPART", now.m_strEntity);
  EXPECT_EQ(CScanObj::kModeSamplePreload, now.m_nMode);
  EXPECT_EQ(0, now.m_nExtestApply);
  EXPECT_EQ(CScanObj::kIntegrityFull, now.m_nIntegrityTest);
  ExpectConsistent();
}

TEST_F(ZelvorDocReplace, RefusedWhileScanningAndCancelChangesNothing) {
  CScanLED& led = AddLed(1, "C", "3", kCellInput, 0);
  CScanObj* pOld = &Device(1);
  const std::string strNew = WriteNew({{"A", "1", 0, 1, 2}});

  m_doc->m_bScanning = 1;
  m_ui.ExpectMessageBox("You can not update/replace a device while scanning");
  m_doc->ReplaceDevice(*pOld, m_doc->m_listDevices.begin());
  m_ui.VerifyAllShown();
  m_doc->m_bScanning = 0;

  Replace(1, strNew, false, false);
  EXPECT_EQ(pOld, &Device(1));
  EXPECT_EQ("OLDPART", Device(1).m_strEntity);
  EXPECT_EQ(0, led.m_bUndefined);
  EXPECT_EQ(6, led.m_nInputCell);
  EXPECT_EQ(0, m_doc->m_bDirty);
  ExpectConsistent();
}

// A new file the reader refuses, here for a line longer than a BSDL line may
// be, is listed with its error; OK then replaces nothing.
TEST_F(ZelvorDocReplace, RefusedFileLeavesTheOldDeviceInPlace) {
  CScanObj* pOld = &Device(1);
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(WriteNew(kOldPins), strText, 1u << 20));
  const std::string strLong = m_dir.Path() + "long.bsd";
  ASSERT_TRUE(WriteWholeFile(strLong, strText + "-- " + std::string(4998, 'x') + "\n"));
  std::vector<std::string> astrErrors;
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(D::IDC_SELECT_NEW_BSDL);
    d.UserClick(IDOK);
  });
  m_ui.ExpectFileDialog(strLong);
  m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& e) {
    astrErrors.assign(e.m_astrErrors.begin(), e.m_astrErrors.begin() + e.m_nErrors);
    e.UserClick(IDOK);
  });
  m_ui.ExpectMessageBox("There were errors in new BSDL file. Please select another file.");
  m_doc->ReplaceDevice(*pOld, m_doc->m_listDevices.begin());
  m_ui.VerifyAllShown();
  const int nLine = static_cast<int>(std::count(strText.begin(), strText.end(), '\n')) + 1;
  EXPECT_EQ(astrErrors, std::vector<std::string>{"Line " + std::to_string(nLine) + " of BSDL file " + strLong +
                                                 " is longer than the 4999 characters a line can hold"});
  EXPECT_EQ(pOld, &Device(1));
  EXPECT_EQ("OLDPART", Device(1).m_strEntity);
  EXPECT_EQ(0, m_doc->m_bDirty);
  ExpectConsistent();
}

// A new file whose package the user did not choose is a file with errors: the
// list says why, and the old device stays with its bindings.
TEST_F(ZelvorDocReplace, NoPackageChosenKeepsTheOldDevice) {
  CScanLED& led = AddLed(1, "C", "3", kCellInput, 0);
  CScanObj* pOld = &Device(1);
  const std::vector<test::PackageChoiceFile> files = test::WritePackageChoiceFiles(TEST_DATA_DIR "/", m_dir.Path());
  ASSERT_EQ(3u, files.size());
  for (const test::PackageChoiceFile& file : files) {
    for (const test::NoPackageChoice& way : test::kNoPackageChoices) {
      SCOPED_TRACE(std::string(file.szName) + ", " + way.szName);
      std::vector<std::string> astrLines;
      m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
        d.UserClick(D::IDC_SELECT_NEW_BSDL);
        d.UserClick(IDOK);
      });
      m_ui.ExpectFileDialog(file.strPath);
      m_ui.ExpectDialog(CDlgSelectPackageType::IDD, way.fnLeave);
      m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& e) {
        astrLines.assign(e.m_astrErrors.begin(), e.m_astrErrors.begin() + e.m_nErrors);
        EXPECT_EQ(file.strPath, e.m_strFileName);
        e.UserClick(IDOK);
      });
      m_ui.ExpectMessageBox("There were errors in new BSDL file. Please select another file.");
      m_doc->ReplaceDevice(*pOld, m_doc->m_listDevices.begin());
      m_ui.VerifyAllShown();
      EXPECT_EQ(std::vector<std::string>{test::kNoPackageDrawingLine}, astrLines);
      ASSERT_EQ(2u, m_doc->m_listDevices.size());
      EXPECT_EQ(pOld, &Device(1));
      EXPECT_EQ("OLDPART", Device(1).m_strEntity);
      EXPECT_EQ(0, led.m_bUndefined);
      EXPECT_EQ(6, led.m_nInputCell);
      EXPECT_EQ(0, m_doc->m_bDirty);
      ExpectConsistent();
    }
  }
}

// Net names the user gave the old pins stay with the pins that take their
// place: each old pin, in table order, names the first new pin with its key
// (static or not) that has no name from an earlier old pin.
TEST_F(ZelvorDocReplace, NetNamesFollowTheirPinsByTheMatchKey) {
  struct OldPin {
    int nIndex;          // in the old pin table
    const char* szName;  // nullptr: as the file gave it
    const char* szNumber;
    const char* szNet;
  };
  struct Case {
    const char* szWhat;
    bool bByName;
    std::vector<OldPin> oldPins;
    std::vector<PinSpec> newPins;  // the TAP pins follow them
    std::vector<std::string> astrNets;  // expected, new pin by pin
  };
  const std::vector<OldPin> kNamed = {{0, nullptr, nullptr, "CLK"},
                                      {1, nullptr, nullptr, "RESET_N"},
                                      {2, nullptr, nullptr, "LED0"},
                                      {5, nullptr, nullptr, "VREF"},
                                      {6, nullptr, nullptr, "JTAG_TCK"}};
  const Case cases[] = {
      // A keeps its number under another name; C vanished, and G is new.
      {"by number",
       false,
       kNamed,
       {{"AX", "1", 0, 1, 2}, {"B", "2", 3, 4, 5}, {"G", "7", 6}, {"S", "6"}},
       {"CLK", "RESET_N", "", "VREF", "JTAG_TCK"}},
      // B and C changed numbers (B took C's); A was renamed and has no counterpart.
      {"by name",
       true,
       kNamed,
       {{"AX", "1", 0, 1, 2}, {"B", "3", 3, 4, 5}, {"C", "9", 6}, {"S", "6"}},
       {"", "RESET_N", "LED0", "VREF", "JTAG_TCK"}},
      // Old A and B share number 1: the first gives its name, the second finds
      // no pin left for it.
      {"two old pins with one number",
       false,
       {{0, nullptr, nullptr, "CLK"}, {1, nullptr, "1", "RESET_N"}},
       {{"A", "1", 0, 1, 2}, {"B", "2", 3, 4, 5}},
       {"CLK", ""}},
      // Two old and two new pins with one number pair off in table order.
      {"two old and two new pins with one number",
       false,
       {{0, nullptr, nullptr, "CLK"}, {1, nullptr, "1", "RESET_N"}},
       {{"P", "1", 0, 1, 2}, {"Q", "1", 3, 4, 5}, {"B", "2", 6}},
       {"CLK", "RESET_N", ""}},
      // Old pins named alike (as a port on several pins is): the first names the
      // one new pin of that name.
      {"two old pins with one name",
       true,
       {{0, "B", nullptr, "CLK"}, {1, nullptr, nullptr, "RESET_N"}},
       {{"B", "2", 3, 4, 5}, {"A", "1", 0, 1, 2}},
       {"CLK", ""}},
      // The first new pin with the key takes the name even when it is static.
      {"a static pin first",
       false,
       {{0, nullptr, nullptr, "CLK"}},
       {{"AS", "1"}, {"A", "1", 0, 1, 2}},
       {"CLK", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    SetUp();
    for (const OldPin& o : c.oldPins) {
      CScanPin& pin = Device(1).m_ppPins[static_cast<size_t>(o.nIndex)];
      if (o.szName) pin.m_strName = o.szName;
      if (o.szNumber) pin.m_strNumber = o.szNumber;
      pin.m_strNetName = o.szNet;
    }
    Replace(1, WriteNew(c.newPins), c.bByName);
    const CScanObj& dev = Device(1);
    ASSERT_EQ("NEWPART", dev.m_strEntity);
    ASSERT_GE(dev.m_ppPins.size(), c.astrNets.size());
    for (size_t i = 0; i < c.astrNets.size(); ++i)
      EXPECT_EQ(c.astrNets[i], dev.m_ppPins[i].m_strNetName) << "pin " << dev.m_ppPins[i].m_strName;
    // The other device's pins are not touched.
    for (const CScanPin& pin : Device(2).m_ppPins) EXPECT_EQ("", pin.m_strNetName);
  }
}

// A moved LED and display segment show the net name their pin kept, and the
// saved file holds the names of pins, LED and segment alike.
TEST_F(ZelvorDocReplace, MovedObjectsKeepTheNetNameAndItIsSaved) {
  Device(1).m_ppPins[0].m_strNetName = "CLK";
  Device(1).m_ppPins[1].m_strNetName = "RESET_N";
  CScanLED& led = AddLed(1, "A", "1", kCellOutput, 0);
  ASSERT_EQ("CLK", led.m_strNetName);
  CScan7SegLED& seg = Add(m_doc->m_listSevenSegs);
  Name(seg.m_aSegments[0], 1, "B", "2", kCellOutput);
  seg.m_aSegments[0].m_strNetName = "RESET_N";
  seg.m_bUndefined = 0;
  m_doc->BindSevenSegLed(seg);

  Replace(1, WriteNew({{"AX", "1", 20, 21, 22}, {"B", "2", 23, 24, 25}}), false);
  ExpectConsistent();
  ASSERT_EQ("AX", led.m_strPinName);
  EXPECT_EQ("CLK", led.m_strNetName);
  EXPECT_EQ(24, seg.m_aSegments[0].m_nOutputCell);
  EXPECT_EQ("RESET_N", seg.m_aSegments[0].m_strNetName);

  CZelvorDoc back(std::string(TEST_DATA_DIR) + "/");
  ASSERT_EQ(1, ReadScanFileText(back, WriteScanFileText(*m_doc)));
  ASSERT_EQ(2u, back.m_listDevices.size());
  const CScanObj& dev = *back.m_listDevices.front();
  EXPECT_EQ("NEWPART", dev.m_strEntity);
  EXPECT_EQ("CLK", dev.m_ppPins[0].m_strNetName);
  EXPECT_EQ("RESET_N", dev.m_ppPins[1].m_strNetName);
  ASSERT_EQ(1u, back.m_listLeds.size());
  EXPECT_EQ("CLK", back.m_listLeds.front()->m_strNetName);
  ASSERT_EQ(1u, back.m_listSevenSegs.size());
  EXPECT_EQ("RESET_N", back.m_listSevenSegs.front()->m_aSegments[0].m_strNetName);
}

}  // namespace zelvor_doc_replace_test
}  // namespace tavrin
