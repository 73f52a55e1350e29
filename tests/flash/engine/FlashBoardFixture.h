#pragma once
// A flash bus on a simulated board: the bus controller in EXTEST, its address,
// data and strobe pins as the setup's Signal rows, the run's widths and a clock
// the test moves. Boards are the shipped ones, or their text with changes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/Clock.h"
#include "port/PodUsbPort.h"
#include "support/FlashSignalRows.h"
#include "view/ViewFixture.h"

namespace tavrin::test {

inline const std::string kFlashDataDir = std::string(TEST_DATA_DIR) + "/";
inline const std::string kFlashController = kFlashDataDir + "bsdl/TVB100.bsd";

// Each reading of the clock moves it on by m_nStep seconds; sleeps take no time.
class CSteppingClock : public CClockSource {
 public:
  std::time_t Now() override {
    const std::time_t n = m_nNow;
    m_nNow += m_nStep;
    return n;
  }
  void Sleep(unsigned) override {}
  std::time_t m_nNow = 1000;
  int m_nStep = 0;
};

class FlashBoardFixture : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    SetClockSource(TestClock());
    ResetStatusRingForRun();
    g_bFlashAbort = 0;
  }
  void TearDown() override {
    ResetStatusRingForRun();
    SetClockSource(nullptr);
    g_bFlashAbort = 0;
    ViewFixture::TearDown();
  }
  // The clock the test runs on; nullptr keeps the real one.
  virtual CClockSource* TestClock() { return &m_clock; }
  CFlashEngine& Engine() { return m_pView->GetFlashEngine(); }

  // A shipped board's text with each (from, to) replaced and strExtra added,
  // written to the test's folder; the controller's BSDL by its full path.
  std::string ShippedBoardWith(const std::string& strName,
                               const std::vector<std::pair<std::string, std::string>>& aReplace,
                               const std::string& strExtra) {
    std::string strText = ReadTextFile(kFlashDataDir + "boards/" + strName);
    auto replace = [&strText](const std::string& strFrom, const std::string& strTo) {
      const auto nAt = strText.find(strFrom);
      if (nAt == std::string::npos) {
        ADD_FAILURE() << "no " << strFrom;
        return;
      }
      strText.replace(nAt, strFrom.size(), strTo);
    };
    replace("../bsdl/TVB100.bsd", kFlashController);
    for (const auto& [strFrom, strTo] : aReplace) replace(strFrom, strTo);
    WriteFile(File(strName), strText + "clock scans\n" + strExtra);
    return File(strName);
  }

  // The controller on the board in EXTEST, the address rows A(nFirstA)..A20 on
  // ADDR(nFirstA).., the data rows on DATA(0..nDataBits-1), and a run's start.
  void OpenBoard(const std::string& strBoard, std::uint32_t nPodId, int nFirstA, int nDataBits, int nDataWidth,
                 int nMaxWidth) {
    ASSERT_NO_FATAL_FAILURE(AddController(CScanObj::kModeExtest));
    // The fastest TCK: erases wait out their busy time in scans.
    ASSERT_NO_FATAL_FAILURE(OpenPod(strBoard, nPodId, 0));
    ASSERT_TRUE(AddFlashBusRows(m_pDoc->m_flashSetup.m_listFlashSignals, Controller(), nFirstA, nDataBits));
    ASSERT_NO_FATAL_FAILURE(StartBus(nDataBits, nDataWidth, nMaxWidth));
    Engine().m_nFlashChainLength = Controller().m_nBoundaryLength;
  }
  // The bus controller of the shipped boards, first in the chain.
  void AddController(int nMode) {
    auto pDev = LoadSimDevice(kFlashController, "DUT1", "CTL", nMode);
    ASSERT_TRUE(pDev);
    m_pDoc->m_listDevices.push_back(std::move(pDev));
  }
  CScanObj& Controller() { return *m_pDoc->m_listDevices.front(); }
  // The simulated pod on strBoard, its TAP reset.
  void OpenPod(const std::string& strBoard, std::uint32_t nPodId, int nTckIndex) {
    setenv("BROLVANE_BOARD", strBoard.c_str(), 1);
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kFlashDataDir, nPodId, 1, nTckIndex, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);
  }
  // The sheet's OK and a run's start on the rows added: tables, check, then the
  // idle bus scanned once.
  void StartBus(int nDataBits, int nDataWidth, int nMaxWidth) {
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    record.m_bFlashSetupAccepted = 1;
    record.m_strFlashDataFile = File("image.s19");
    CFlashEngine& engine = Engine();
    engine.AttachSetupRows();
    engine.m_nPromDataBusWidth = nDataBits;
    engine.m_nPromDataWidth = nDataWidth;
    engine.m_nPromMaxDataWidth = nMaxWidth;
    m_pView->BuildFlashPinTables();
    ASSERT_EQ(m_pView->CheckFlashSetup(0), 1);
    engine.m_nCmdAddressShift = WidthToShift(nMaxWidth) + WidthToShift(nDataBits) - WidthToShift(nDataWidth);
    engine.m_nPromCount = nDataBits / nDataWidth;
    engine.m_nPromByteMask = 255;
    g_bFlashAbort = 0;
    engine.ApplyStaticPins();
    engine.DeassertEnableGroup(engine.m_aFlashWePins, CFlashEngine::kGroupWe);
    engine.DeassertEnableGroup(engine.m_aFlashOePins, CFlashEngine::kGroupOe);
    engine.DeassertEnableGroup(engine.m_aFlashCePins, CFlashEngine::kGroupCe);
    engine.EnableAddressBusOutputs();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
  }
  // Identification as a run makes it, its log forgotten.
  void Identify() {
    Engine().m_bVerboseInfo = 0;
    ASSERT_EQ(Engine().IdentifyFlashDevices(), 1);
    Engine().ReportPromInfo();
    Engine().ComputeEraseTimeouts();
    Log();
  }
  // A Signal row as the setup file reader makes it, on the controller's pin.
  void AddRow(const std::string& strSignal, const std::string& strPin, const std::string& strActive = "") {
    if (!AddSignalRow(m_pDoc->m_flashSetup.m_listFlashSignals, Controller(), strSignal, strPin, strActive))
      ADD_FAILURE() << "no pin " << strPin;
  }

  // A word programmed with the AMD commands at a bus byte address.
  void ProgramAmdWord(std::uint32_t nAddress, std::uint32_t nValue) {
    CFlashEngine& e = Engine();
    e.FlashCommandWrite(0x555, 0xAA);
    e.FlashCommandWrite(0x2AA, 0x55);
    e.FlashCommandWrite(0x555, 0xA0);
    e.FlashBusWrite(nAddress, nValue);
    for (int i = 0; i < 100 && e.FlashBusRead(nAddress) != nValue; ++i) {
    }
    ASSERT_EQ(e.FlashBusRead(nAddress), nValue);
  }
  // The same with the Intel commands, every PROM at once; back in read mode after.
  void ProgramIntelWord(std::uint32_t nAddress, std::uint32_t nValue) {
    CFlashEngine& e = Engine();
    const std::uint32_t nReady = e.ReplicateToProms(0x80);
    e.FlashCommandWrite(0, 0x40);
    e.FlashBusWrite(nAddress, nValue);
    for (int i = 0; i < 100 && (e.FlashCommandRead(0) & nReady) != nReady; ++i) {
    }
    e.FlashCommandWrite(0, 0xFF);
    ASSERT_EQ(e.FlashBusRead(nAddress), nValue);
  }

  // A run's settings as the setup sheet's OK leaves them, for the board opened.
  void AcceptRunSettings() {
    CFlashSetupRecord& record = m_pDoc->m_flashSetup;
    record.m_nPromDataBusWidth = Engine().m_nPromDataBusWidth;
    record.m_nPromDataWidth = Engine().m_nPromDataWidth;
    record.m_nPromMaxDataWidth = Engine().m_nPromMaxDataWidth;
    record.m_bVerboseInfo = 0;
    Engine().TakeRunSettings(record);
    ResetStatusRingForRun();
  }
  // The run's status window, ticked (which answers the worker's dialogs) until
  // the run is done; its lines land in astrLines, and the ids of the done and
  // failed marks it shows then in panMarks. With bSave, Save To File (to the
  // file dialog expected next) before Close.
  void ExpectStatusWindow(std::vector<std::string>& astrLines, bool bSave = false,
                          std::vector<int>* panMarks = nullptr) {
    using Status = CDlgProgrammingStatus;
    m_ui.ExpectDialog<Status>(Status::IDD, [this, &astrLines, bSave, panMarks](Status& dlg) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!dlg.Control(Status::IDC_CLOSE).enabled && std::chrono::steady_clock::now() < deadline) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      CListCtrl list = dlg.GetListCtrl(Status::IDC_STATUS_LIST);
      for (int i = 0; i < list.GetItemCount(); ++i) astrLines.push_back(list.GetItemText(i, 0));
      if (panMarks)
        for (int nId : {Status::IDC_ERASE_DONE, Status::IDC_PROGRAM_DONE, Status::IDC_VERIFY_DONE,
                        Status::IDC_ERASE_FAILED, Status::IDC_PROGRAM_FAILED, Status::IDC_VERIFY_FAILED})
          if (dlg.Control(nId).visible) panMarks->push_back(nId);
      if (bSave) dlg.UserClick(Status::IDC_SAVE_TO_FILE);
      dlg.UserClick(Status::IDC_CLOSE);
    });
  }

  // Every line pushed since the last call.
  static std::vector<std::string> Log() { return DrainStatusLog(); }
  static bool Has(const std::vector<std::string>& astr, const std::string& str) { return HasLine(astr, str); }

  CSteppingClock m_clock;
};

}  // namespace tavrin::test
