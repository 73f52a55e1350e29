// The demo scan files shipped in data/ open on the demo board and read back to
// the very bytes Save writes. Demo.scn shows the microcontroller's blinking pin
// on the canvas as the board changes it; in DemoExtest.scn a switch drives the
// microcontroller's PC(0) in EXTEST and an LED on the logic device's IO(0),
// across the board's BUS0 net, follows it; the same drive is reached through
// the device and pin dialogs of the right click. A thumbwheel on four such
// lines drives a hexadecimal display on their far ends.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "devicedialogs/DlgPinOptions.h"
#include "devicedialogs/DlgSelectPort.h"
#include "document/ScanFileCommands.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "port/DlgPortSetup.h"
#include "support/BindingChecker.h"

namespace tavrin::test {
namespace demo_scan_file_test {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DemoScanFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("tavrin_demo_" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    std::filesystem::copy(TEST_DATA_DIR, m_folder, std::filesystem::copy_options::recursive, ec);
    ASSERT_FALSE(ec) << ec.message();
    m_previous = std::filesystem::current_path();
    // The file names its BSDL files relative to the working folder, as the
    // program runs in its data folder.
    std::filesystem::current_path(m_folder);
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    setenv("BROLVANE_BOARD", (m_folder / "boards" / "default.board").c_str(), 1);
    m_pDoc = std::make_unique<CZelvorDoc>(m_folder.string() + "/");
    m_pView = std::make_unique<CZelvorView>(*m_pDoc, m_host);
  }
  void TearDown() override {
    m_pView.reset();
    if (m_pDoc && m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    m_pDoc.reset();
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::filesystem::current_path(m_previous);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

  CScriptedUi m_ui;
  CTestViewHost m_host;
  std::filesystem::path m_folder, m_previous;
  std::unique_ptr<CZelvorDoc> m_pDoc;
  std::unique_ptr<CZelvorView> m_pView;
};

TEST_F(DemoScanFile, OpensOnTheDemoBoardAndReadsBackAsSaveWritesIt) {
  DoFileOpen(*m_pDoc, "Demo.scn");
  ASSERT_TRUE(m_pDoc->m_bPortDefined);
  ASSERT_NE(m_pDoc->m_pPort, nullptr);
  EXPECT_EQ(m_pDoc->m_pPort->m_nCableType, kCableUsbPod);
  EXPECT_EQ(m_pDoc->m_pPort->m_nPodId, 0x4D59A001u);

  // The bypass part's BSDL describes no boundary register: it has its entity
  // and no pins, only the package it is drawn with.
  struct Expected {
    const char* name;
    const char* entity;
    const char* package;
    int mode;
    bool bBypassDevice;
  };
  const Expected aExpected[] = {
      {"MCU", "TVM144", "TQFP144", CScanObj::kModeSamplePreload, false},
      {"CPLD", "TVX44", "PLCC44", CScanObj::kModeBypass, false},
      {"FPGA", "TVF256", "FBGA256", CScanObj::kModeBypass, false},
      {"BYP", "TVBYP5", "SO8", CScanObj::kModeBypass, true},
  };
  ASSERT_EQ(m_pDoc->m_listDevices.size(), std::size(aExpected));
  std::size_t n = 0;
  for (const auto& pDevice : m_pDoc->m_listDevices) {
    const Expected& e = aExpected[n++];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(pDevice->m_strDeviceName, e.name);
    EXPECT_EQ(pDevice->m_strEntity, e.entity);
    EXPECT_EQ(pDevice->m_strPackage, e.package);
    EXPECT_EQ(pDevice->m_nMode, e.mode);
    EXPECT_EQ(pDevice->m_ppPins.empty(), e.bBypassDevice);
    EXPECT_EQ(pDevice->m_bBypassDevice != 0, e.bBypassDevice);
  }
  EXPECT_EQ(WriteScanFileText(*m_pDoc), ReadAll(m_folder / "Demo.scn"));
}

// The port icon shows the rate Port Setup offers for the stored speed index,
// and with the stored pod unplugged the user is told which pod is gone.
TEST_F(DemoScanFile, PortNamesItsPodAndTheRateItRuns) {
  DoFileOpen(*m_pDoc, "Demo.scn");
  ASSERT_NE(m_pDoc->m_pPort, nullptr);
  EXPECT_EQ("usbMyrtak: 4D59A001", m_pDoc->m_pPort->m_strPodName);
  EXPECT_EQ("6 MHz TCK", m_pDoc->m_pPort->m_strIconText);

  const std::filesystem::path board = m_folder / "other_pod.board";
  std::ofstream(board) << "pod u1 0x4D59A0FF\n";
  setenv("BROLVANE_BOARD", board.c_str(), 1);
  m_ui.ExpectDialog(CDlgPortSetup::IDD, [](CDialog& d) {
    CComboBox rates = d.GetComboBox(CDlgPortSetup::IDC_TCK_RATE);
    EXPECT_EQ("6 MHz TCK", rates.GetLBText(rates.GetCurSel()));
    d.UserClick(IDCANCEL);
  });
  m_ui.ExpectDialog(CDlgSelectPort::IDD, [](CDialog& d) {
    EXPECT_EQ("usbMyrtak: 4D59A001 is no longer available.", d.GetDlgItemText(CDlgSelectPort::IDC_MESSAGE));
    d.UserClick(CDlgSelectPort::IDC_NO_PORT);
  });
  m_pDoc->ChangePort();
  m_ui.VerifyAllShown();
  EXPECT_EQ(nullptr, m_pDoc->m_pPort);
}

TEST_F(DemoScanFile, StartUpOpensTheStartupFileOnlyWhenTheSettingIsOn) {
  for (int bUse : {0, 1}) {
    SCOPED_TRACE(bUse);
    m_pView.reset();
    if (m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    m_pDoc = std::make_unique<CZelvorDoc>(m_folder.string() + "/");
    m_pDoc->m_strStartupScnFile = "Demo.scn";
    m_pDoc->m_bUseStartupScnFile = bUse;
    m_pView = std::make_unique<CZelvorView>(*m_pDoc, m_host);
    m_pView->OnInitialUpdate();
    EXPECT_EQ(m_pDoc->m_listDevices.size(), bUse ? 4u : 0u);
    EXPECT_EQ(m_pDoc->m_bPortDefined, bUse);
    EXPECT_TRUE(m_pView->m_bTimerArmed);
  }
}

// Scrolled far into a larger board, New and Open bring the scroll position
// inside the canvas they leave, with the board opened in sight.
TEST_F(DemoScanFile, NewAndOpenScrollInsideTheCanvasTheyShow) {
  m_pView->OnInitialUpdate();
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  const struct {
    unsigned command;
    const char* file;  // answers the Open dialog
  } steps[] = {{ID_FILE_OPEN, "Demo.scn"}, {ID_FILE_NEW, nullptr}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.command);
    m_pDoc->m_nCanvasWidth = 5000;
    m_pDoc->m_nCanvasHeight = 4000;
    m_pView->OnUpdate();
    m_host.ScrollToPosition(CPoint{4200, 3300});
    m_pDoc->m_bDirty = 0;
    if (step.file) m_ui.ExpectFileDialog((m_folder / step.file).string());
    ASSERT_TRUE(router.Execute(step.command));
    m_ui.VerifyAllShown();
    const CSize canvas{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight};
    EXPECT_LT(canvas.cx, 4200);
    EXPECT_EQ(canvas, m_host.m_total);
    EXPECT_LE(m_host.m_scroll.x, std::max(0, canvas.cx - m_host.m_size.cx));
    EXPECT_LE(m_host.m_scroll.y, std::max(0, canvas.cy - m_host.m_size.cy));
    EXPECT_GE(m_host.m_scroll.x, 0);
    EXPECT_GE(m_host.m_scroll.y, 0);
    ASSERT_EQ(step.file ? 4u : 0u, m_pDoc->m_listDevices.size());
    if (!step.file) continue;
    // The board opened is in sight: the chain's first device lies in the client area.
    const CScanObj& first = *m_pDoc->m_listDevices.front();
    EXPECT_GE(first.m_nX, m_host.m_scroll.x);
    EXPECT_GE(first.m_nY, m_host.m_scroll.y);
    EXPECT_LE(first.m_nX + first.m_nWidth, m_host.m_scroll.x + m_host.m_size.cx);
    EXPECT_LE(first.m_nY + first.m_nHeight, m_host.m_scroll.y + m_host.m_size.cy);
  }
}

TEST_F(DemoScanFile, CanvasFollowsTheBlinkingPinOfTheBoard) {
  DoFileOpen(*m_pDoc, "Demo.scn");
  ASSERT_FALSE(m_pDoc->m_listDevices.empty());
  m_host.m_size = CSize{1200, 900};
  m_pView->OnInitialUpdate();
  m_ui.TickAll();
  m_pView->OnScan();
  ASSERT_TRUE(m_pDoc->m_bScanning);

  const CScanObj& mcu = *m_pDoc->m_listDevices.front();
  std::size_t nPin = mcu.m_ppPins.size();
  for (std::size_t k = 0; k < mcu.m_ppPins.size(); ++k)
    if (mcu.m_ppPins[k].m_strName == "PA(0)") nPin = k;
  ASSERT_LT(nPin, mcu.m_ppPins.size());
  const CScanPin& pin = mcu.m_ppPins[nPin];
  CRect rc = pin.m_rcPin;
  rc.OffsetRect(mcu.m_ptPinOrigin.x, mcu.m_ptPinOrigin.y);
  ASSERT_LT(rc.right, m_host.m_size.cx);
  ASSERT_LT(rc.bottom, m_host.m_size.cy);

  // The board blinks the pin every 500 ms: within 1.5 s of ticks it shows both
  // of its colours, and only those.
  std::set<COLORREF> seen;
  for (int i = 0; i < 20 && seen.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    m_ui.TickAll();
    seen.insert(m_pView->GetPrimarySurface().GetPixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }
  const int nHigh = pin.m_nViewKind == CScanPin::kViewInput ? pin.m_nInputHighColor : pin.m_nOutputHighColor;
  const int nLow = pin.m_nViewKind == CScanPin::kViewInput ? pin.m_nInputLowColor : pin.m_nOutputLowColor;
  EXPECT_EQ(seen, (std::set<COLORREF>{CZelvorView::ColorIndexToColor(nHigh), CZelvorView::ColorIndexToColor(nLow)}));
}

TEST_F(DemoScanFile, ExtestLedFollowsTheSwitchAcrossTheBus) {
  DoFileOpen(*m_pDoc, "DemoExtest.scn");
  ASSERT_EQ(m_pDoc->m_listDevices.size(), 4u);
  EXPECT_EQ(WriteScanFileText(*m_pDoc), ReadAll(m_folder / "DemoExtest.scn"));
  CScanObj& mcu = *m_pDoc->m_listDevices.front();
  const CScanObj& cpld = **std::next(m_pDoc->m_listDevices.begin());
  EXPECT_EQ(mcu.m_nMode, CScanObj::kModeExtest);
  EXPECT_EQ(cpld.m_nMode, CScanObj::kModeSamplePreload);
  ASSERT_EQ(m_pDoc->m_listToggles.size(), 1u);
  ASSERT_EQ(m_pDoc->m_listLeds.size(), 1u);
  CScanToggle& toggle = *m_pDoc->m_listToggles.front();
  const CScanLED& led = *m_pDoc->m_listLeds.front();
  // Bound by the file to the two ends of BUS0.
  EXPECT_EQ(toggle.m_strDevice, mcu.m_strDutName);
  EXPECT_EQ(toggle.m_strPinName, "PC(0)");
  EXPECT_EQ(toggle.m_nCellKind, kCellOutput);
  EXPECT_EQ(led.m_strDevice, cpld.m_strDutName);
  EXPECT_EQ(led.m_strPinName, "IO(0)");
  EXPECT_EQ(led.m_nCellKind, kCellInput);
  EXPECT_EQ(toggle.m_bUndefined, 0);
  EXPECT_EQ(led.m_bUndefined, 0);

  m_host.m_size = CSize{1200, 900};
  m_pView->OnInitialUpdate();
  m_ui.TickAll();
  m_pView->OnScan();
  ASSERT_TRUE(m_pDoc->m_bScanning);
  const int nSide = led.GetOnSpriteRect(m_pDoc->m_nZoom).Width();
  const int x = led.m_nX + nSide / 2 - m_host.m_scroll.x, y = led.m_nY + nSide / 2 - m_host.m_scroll.y;
  ASSERT_LT(x, m_host.m_size.cx);
  ASSERT_LT(y, m_host.m_size.cy);
  // A drive goes out at the end of one scan and is captured by the next; a
  // few ticks cover that.
  const auto settle = [this] {
    for (int i = 0; i < 3; ++i) m_ui.TickAll();
  };
  settle();
  // The file starts with the switch off and PC(0) driving the pulled-up bus low.
  EXPECT_EQ(toggle.m_nState, 0);
  EXPECT_EQ(led.m_nState, 0);
  const COLORREF off = m_pView->GetPrimarySurface().GetPixel(x, y);

  // Each row flips the switch as a click does and expects the LED to follow;
  // the last row checks that off looks as it did before the LED was ever lit.
  std::optional<COLORREF> on;
  for (int nState : {1, 0, 1, 0}) {
    SCOPED_TRACE(nState);
    toggle.SetState(nState, mcu.m_pnDriveCells);
    settle();
    EXPECT_EQ(led.m_nState, nState);
    const COLORREF now = m_pView->GetPrimarySurface().GetPixel(x, y);
    if (nState == 0) {
      EXPECT_EQ(now, off);
    } else {
      EXPECT_NE(now, off);
      if (on) {
        EXPECT_EQ(now, *on);
      }
      on = now;
    }
  }
}

// What the EXTEST demo file holds, built by hand: a switch added on the
// microcontroller's PC(0) and an LED on the logic device's IO(0), then the
// switch clicked with the mouse while scanning.
TEST_F(DemoScanFile, AddedSwitchClickedWithTheMouseDrivesAnAddedLed) {
  DoFileOpen(*m_pDoc, "DemoExtest.scn");
  ASSERT_EQ(m_pDoc->m_listDevices.size(), 4u);
  m_pDoc->RemoveAllCanvasObjects();
  CScanObj& mcu = *m_pDoc->m_listDevices.front();
  const CScanObj& cpld = **std::next(m_pDoc->m_listDevices.begin());
  ASSERT_EQ(mcu.m_nMode, CScanObj::kModeExtest);
  auto pinNamed = [](const CScanObj& device, const std::string& strName) {
    for (const CScanPin& pin : device.m_ppPins)
      if (pin.m_strName == strName) return pin.m_strNumber;
    ADD_FAILURE() << strName;
    return std::string();
  };
  auto choose = [](CDialog& d, int nDut, int nPin, const std::string& strDevice, const std::string& strPin) {
    d.UserSelect(nDut, d.GetComboBox(nDut).FindStringExact(-1, strDevice));
    d.UserSelect(nPin, d.GetComboBox(nPin).FindStringExact(-1, strPin));
  };

  m_ui.ExpectDialog<CDlgAddToggleSwitch>(CDlgAddToggleSwitch::IDD, [&](CDlgAddToggleSwitch& d) {
    choose(d, CDlgAddToggleSwitch::IDC_DUT, CDlgAddToggleSwitch::IDC_PIN, mcu.m_strDeviceName,
           pinNamed(mcu, "PC(0)"));
    d.UserClick(IDOK);
  });
  m_pDoc->OnAddToggleSwitch();
  m_ui.ExpectDialog<CDlgAddLED>(CDlgAddLED::IDD, [&](CDlgAddLED& d) {
    choose(d, CDlgAddLED::IDC_DUT, CDlgAddLED::IDC_PIN, cpld.m_strDeviceName, pinNamed(cpld, "IO(0)"));
    d.UserClick(IDOK);
  });
  m_pDoc->OnAddLed();
  m_ui.VerifyAllShown();
  ASSERT_EQ(m_pDoc->m_listToggles.size(), 1u);
  ASSERT_EQ(m_pDoc->m_listLeds.size(), 1u);
  CScanToggle& toggle = *m_pDoc->m_listToggles.front();
  const CScanLED& led = *m_pDoc->m_listLeds.front();
  EXPECT_EQ(toggle.m_nCellKind, kCellOutput);
  EXPECT_EQ(led.m_nCellKind, kCellInput);
  for (const std::string& strProblem : test::CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  m_host.m_size = CSize{1200, 900};
  m_pView->OnInitialUpdate();
  m_ui.TickAll();
  m_pView->OnScan();
  ASSERT_TRUE(m_pDoc->m_bScanning);
  const auto settle = [this] {
    for (int i = 0; i < 3; ++i) m_ui.TickAll();
  };
  settle();
  EXPECT_EQ(led.m_nState, toggle.m_nState);
  const CPoint lever{toggle.m_nX + 10 - m_host.m_scroll.x, toggle.m_nY + 10 - m_host.m_scroll.y};
  ASSERT_TRUE(toggle.HitTestActuator(lever.x + m_host.m_scroll.x, lever.y + m_host.m_scroll.y, m_pDoc->m_nZoom));
  for (int nClick = 0; nClick < 3; ++nClick) {
    SCOPED_TRACE(nClick);
    const int nBefore = toggle.m_nState;
    m_pView->OnLButtonDown(MK_LBUTTON, lever);
    m_pView->OnLButtonUp(0, lever);
    EXPECT_EQ(toggle.m_nState, 1 - nBefore);
    settle();
    EXPECT_EQ(led.m_nState, toggle.m_nState);
  }
}


// The user's way to the same drive: Device Options puts the logic device in
// SAMPLE/PRELOAD and the microcontroller in EXTEST, then PC(0)'s pin dialog
// drives the bus, and the logic device's IO(0) on the other end of BUS0 reads
// what was driven.
TEST_F(DemoScanFile, PinDrivenInExtestFromItsDialogReachesTheOtherEndOfTheNet) {
  DoFileOpen(*m_pDoc, "Demo.scn");
  ASSERT_GE(m_pDoc->m_listDevices.size(), 2u);
  CScanObj& mcu = *m_pDoc->m_listDevices.front();
  const CScanObj& cpld = **std::next(m_pDoc->m_listDevices.begin());
  ASSERT_NE(mcu.m_nMode, CScanObj::kModeExtest);
  auto pinIndex = [](const CScanObj& device, const std::string& strName) {
    for (std::size_t k = 0; k < device.m_ppPins.size(); ++k)
      if (device.m_ppPins[k].m_strName == strName) return static_cast<int>(k);
    ADD_FAILURE() << strName;
    return 0;
  };
  const int nDrivenPin = pinIndex(mcu, "PC(0)");
  const int nFarInput = cpld.m_ppPins[static_cast<std::size_t>(pinIndex(cpld, "IO(0)"))].m_nInputCell;
  ASSERT_GE(nFarInput, 0);

  m_host.m_size = CSize{1400, 1000};
  m_pView->OnInitialUpdate();
  m_ui.TickAll();
  m_pView->OnScan();
  ASSERT_TRUE(m_pDoc->m_bScanning);
  const auto settle = [this] {
    for (int i = 0; i < 3; ++i) m_ui.TickAll();
  };
  const auto client = [this](int x, int y) { return CPoint{x - m_host.m_scroll.x, y - m_host.m_scroll.y}; };
  // A point of a device's box that is on none of its pins.
  const auto bodyOf = [&](const CScanObj& device) {
    for (int y = device.m_nY + 1; y < device.m_nY + device.m_nHeight; y += 3) {
      for (int x = device.m_nX + 1; x < device.m_nX + device.m_nWidth; x += 3) {
        bool bOnPin = false;
        for (int n = 0; n < device.m_nPins && !bOnPin; ++n) bOnPin = device.HitTestPin(n, x, y) != 0;
        if (!bOnPin && device.HitTest(x, y)) return client(x, y);
      }
    }
    ADD_FAILURE() << device.m_strDeviceName;
    return CPoint{};
  };

  // The logic device starts in BYPASS: it must sample to see its pins.
  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [](CDialog& d) {
    d.UserClick(CDlgDeviceOptions::IDC_SAMPLE_PRELOAD);
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, bodyOf(cpld));
  m_pDoc->m_bShowExtestEntryWarning = 1;
  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [this](CDialog& d) {
    m_ui.ExpectDialog(CDlgExtestEntryWarning::IDD, [](CDialog& warning) { warning.UserClick(IDOK); });
    d.UserClick(CDlgDeviceOptions::IDC_EXTEST);
    d.UserClick(IDOK);
  });
  m_pView->OnRButtonDown(0, bodyOf(mcu));
  m_ui.VerifyAllShown();
  ASSERT_EQ(cpld.m_nMode, CScanObj::kModeSamplePreload);
  ASSERT_EQ(mcu.m_nMode, CScanObj::kModeExtest);

  const CScanPin& driven = mcu.m_ppPins[static_cast<std::size_t>(nDrivenPin)];
  CRect rc = driven.m_rcPin;
  rc.OffsetRect(mcu.m_ptPinOrigin.x, mcu.m_ptPinOrigin.y);
  const CPoint pinPoint = client((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  // Its control cell enables the output at 0.
  ASSERT_EQ(driven.m_nDisval, 1);
  for (int nLevel : {0, 1, 0}) {
    SCOPED_TRACE(nLevel);
    m_ui.ExpectDialog<CDlgPinOptExtestInv>(CDlgPinOptExtestInv::IDD, [nLevel](CDlgPinOptExtestInv& d) {
      d.UserSetPos(d.GetVariant().anSpinIds[1], nLevel);
      d.UserSetPos(d.GetVariant().anSpinIds[2], 0);
      d.UserClick(IDOK);
    });
    m_pView->OnRButtonDown(0, pinPoint);
    m_ui.VerifyAllShown();
    settle();
    EXPECT_EQ(cpld.m_pnCapturedCells[static_cast<std::size_t>(nFarInput)], nLevel);
  }
  EXPECT_TRUE(m_pDoc->IsModified());
}

// A hexadecimal thumbwheel added on the microcontroller's PC(3) to PC(0) in
// EXTEST drives the four bus lines; a hexadecimal display on the logic
// device's IO(0) to IO(3) in SAMPLE/PRELOAD, bit n on IO(n), shows each digit
// the wheel is clicked up to.
TEST_F(DemoScanFile, HexDisplayFollowsTheThumbwheelAcrossTheBus) {
  DoFileOpen(*m_pDoc, "DemoExtest.scn");
  ASSERT_EQ(m_pDoc->m_listDevices.size(), 4u);
  m_pDoc->RemoveAllCanvasObjects();
  const CScanObj& mcu = *m_pDoc->m_listDevices.front();
  const CScanObj& cpld = **std::next(m_pDoc->m_listDevices.begin());
  ASSERT_EQ(mcu.m_nMode, CScanObj::kModeExtest);
  ASSERT_EQ(cpld.m_nMode, CScanObj::kModeSamplePreload);
  auto pinNamed = [](const CScanObj& device, const std::string& strName) -> const CScanPin& {
    for (const CScanPin& pin : device.m_ppPins)
      if (pin.m_strName == strName) return pin;
    ADD_FAILURE() << strName;
    return device.m_ppPins.front();
  };

  m_ui.ExpectDialog(CDlgAddThumbWheel::IDD, [&](CDialog& d) {
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddThumbWheel::IDC_HEX));
    for (int n = 0; n < CDlgAddThumbWheel::kBitRows; ++n) {
      const CDlgAddThumbWheel::RowControls& row = CDlgAddThumbWheel::kRowControls[static_cast<std::size_t>(n)];
      // Row 0 is the digit's bit 3.
      const CScanPin& pin = pinNamed(mcu, "PC(" + std::to_string(3 - n) + ")");
      d.UserSelect(row.nDut, d.GetComboBox(row.nDut).FindStringExact(-1, mcu.m_strDeviceName));
      d.UserSelect(row.nPin, d.GetComboBox(row.nPin).FindStringExact(-1, pin.m_strNumber));
      EXPECT_EQ(d.GetComboBox(row.nCell).GetLBText(d.GetComboBox(row.nCell).GetCurSel()), "OUTPUT");
    }
    d.UserClick(IDOK);
  });
  m_pDoc->OnAddHexThumbWheel();
  m_ui.VerifyAllShown();
  ASSERT_EQ(m_pDoc->m_listThumbWheels.size(), 1u);
  CScanThumbWheel& wheel = *m_pDoc->m_listThumbWheels.front();

  auto pHex = std::make_unique<CScanHex7SegLED>();
  for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
    CHex7SegBit& bit = pHex->m_aBits[static_cast<std::size_t>(n)];
    const CScanPin& pin = pinNamed(cpld, "IO(" + std::to_string(n) + ")");
    bit.m_strDevice = cpld.m_strDutName;
    bit.m_strDisplayName = cpld.m_strDeviceName;
    bit.m_strPinName = pin.m_strName;
    bit.m_strPinNumber = pin.m_strNumber;
    bit.m_nCellKind = kCellInput;
  }
  pHex->m_bUndefined = 0;
  pHex->m_nX = wheel.m_nX + 60;
  pHex->m_nY = wheel.m_nY;
  CScanHex7SegLED& hex = *pHex;
  m_pDoc->m_listHexSevenSegs.push_back(std::move(pHex));
  ASSERT_EQ(m_pDoc->BindHexLed(hex), CScanHex7SegLED::kBits);
  for (const std::string& strProblem : test::CheckBindings(*m_pDoc)) ADD_FAILURE() << strProblem;

  m_host.m_size = CSize{1200, 900};
  m_pView->OnInitialUpdate();
  m_ui.TickAll();
  m_pView->OnScan();
  ASSERT_TRUE(m_pDoc->m_bScanning);
  const auto settle = [this] {
    for (int i = 0; i < 3; ++i) m_ui.TickAll();
  };
  settle();
  EXPECT_EQ(hex.GetDisplayedValue(), 0);
  const CPoint up{wheel.m_nX + 5 - m_host.m_scroll.x, wheel.m_nY + 4 - m_host.m_scroll.y};
  ASSERT_TRUE(wheel.HitTestUpButton(up.x + m_host.m_scroll.x, up.y + m_host.m_scroll.y, m_pDoc->m_nZoom));
  // Sixteen clicks run through every digit and wrap back to 0.
  for (int nClick = 1; nClick <= 16; ++nClick) {
    SCOPED_TRACE(nClick);
    m_pView->OnLButtonDown(MK_LBUTTON, up);
    m_pView->OnLButtonUp(0, up);
    ASSERT_EQ(wheel.m_nValue, nClick % 16);
    settle();
    EXPECT_EQ(hex.GetDisplayedValue(), wheel.m_nValue);
  }
}

// The chain laid out again by a Delete at 4X: twenty 256-ball parts added to
// Demo.scn with Auto Place Parts off, then the bypass part deleted with it on.
// The first row ends further right than the rows after it, whose row breaks
// leave the canvas narrower than the first row; the view's update then raises
// it to the window, and grows it past the first row only where that row lies
// past the window.
TEST_F(DemoScanFile, FirstRowLaidOutPastTheWindowCanBeScrolledTo) {
  DoFileOpen(*m_pDoc, "Demo.scn");
  m_host.m_size = CSize{1585, 1100};
  CCommandRouter router(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()});
  ASSERT_TRUE(router.Execute(ID_ZOOM_4X));
  ASSERT_TRUE(router.Execute(ID_OPTIONS_AUTO_PLACE_PARTS));
  ASSERT_EQ(0, m_pDoc->m_bAutoPlaceParts);
  for (int n = 0; n < 20; ++n) {
    m_ui.ExpectFileDialog((m_folder / "bsdl" / "TVF256.bsd").string());
    ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
  }
  m_ui.VerifyAllShown();
  ASSERT_TRUE(router.Execute(ID_OPTIONS_AUTO_PLACE_PARTS));
  auto byp = std::find_if(m_pDoc->m_listDevices.begin(), m_pDoc->m_listDevices.end(),
                          [](const auto& p) { return p->m_strDeviceName == "BYP"; });
  ASSERT_NE(m_pDoc->m_listDevices.end(), byp);
  (*byp)->m_bSelected = 1;
  m_pDoc->m_listSelDevices.push_back(byp->get());
  m_pDoc->m_bCanDelete = 1;
  // The layout as the Delete leaves it for the views to update.
  m_pDoc->m_pView = nullptr;
  ASSERT_TRUE(router.Execute(ID_EDIT_DELETE));
  m_pDoc->m_pView = m_pView.get();
  const int nLaidOut = m_pDoc->m_nCanvasWidth;
  const int s = m_pDoc->m_nSpace;
  const int nRowTop = m_pDoc->m_listDevices.front()->m_nY;
  int nRowRight = 0, nLaterRowRight = 0;
  for (const auto& p : m_pDoc->m_listDevices) {
    int& nRight = p->m_nY == nRowTop ? nRowRight : nLaterRowRight;
    nRight = std::max(nRight, p->m_nX + p->m_nWidth);
  }
  // The layout leaves the first row past the canvas.
  ASSERT_LT(nLaidOut, nRowRight);
  ASSERT_LT(nLaterRowRight, nRowRight);

  const int nHeight = m_pDoc->m_nCanvasHeight;
  const struct {
    const char* szWindow;
    int nWidth;
  } windows[] = {
      {"wider than the first row plus two spacings", nRowRight + 2 * s + 20},
      {"between", nRowRight + s},
      {"narrower than the first row", nRowRight - s},
      {"narrower than the canvas laid out", nLaidOut - 400},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.szWindow);
    m_pDoc->m_nCanvasWidth = nLaidOut;
    m_pDoc->m_nCanvasHeight = nHeight;
    m_host.m_size.cx = w.nWidth;
    m_pView->OnUpdate();
    EXPECT_EQ(nHeight, m_pDoc->m_nCanvasHeight);
    EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}), m_host.m_total);
    if (nRowRight <= w.nWidth) {
      EXPECT_EQ(std::max(nLaidOut, w.nWidth), m_pDoc->m_nCanvasWidth);
      continue;
    }
    EXPECT_EQ(nRowRight + 2 * s, m_pDoc->m_nCanvasWidth);
    m_ui.TickAll();
    for (const auto& p : m_pDoc->m_listDevices) {
      SCOPED_TRACE(p->m_strDeviceName);
      EXPECT_LE(p->m_nX + p->m_nWidth, m_host.m_total.cx);
      EXPECT_LE(p->m_nY + p->m_nHeight, m_host.m_total.cy);
      // A line is drawn two pixels wide right of and below its points.
      for (const CPoint& pt : p->m_aChainLine) {
        EXPECT_LE(pt.x + 2, m_host.m_total.cx);
        EXPECT_LE(pt.y + 2, m_host.m_total.cy);
      }
    }
    for (const CPoint& pt : m_pDoc->m_pPort->m_aChainLine) {
      EXPECT_LE(pt.x + 2, m_host.m_total.cx);
      EXPECT_LE(pt.y + 2, m_host.m_total.cy);
    }
  }
}

}  // namespace demo_scan_file_test
}  // namespace tavrin::test
