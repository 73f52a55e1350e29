// View Prom on the simulated AMD chip of the shipped board: words programmed
// through real bus cycles come back as the dump and as a saved file, though an
// earlier command left the chip in autoselect mode.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/PromFileWriter.h"
#include "port/PodUsbPort.h"
#include "view/ViewFixture.h"

namespace tavrin {
namespace {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";
const std::string kController = kDataDir + "bsdl/TVB100.bsd";

// The word programmed at bus address 2000h + 2k.
std::uint32_t WordAt(int k) { return 0x4100u + static_cast<std::uint32_t>(k) * 0x0102u; }

class FlashViewPromSim : public test::ViewFixture {
 protected:
  void TearDown() override {
    g_bFlashAbort = 0;
    ViewFixture::TearDown();
  }
  CFlashEngine& Engine() { return m_pView->GetFlashEngine(); }

  // The controller in EXTEST, A1-A20 and D0-D15 on the chip, the strobes, and
  // the idle bus of a run's start.
  void OpenBoard() {
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ASSERT_TRUE(ReadBsdlForSimulation(kController, "", *pDev, astrErrors));
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "CTL";
    pDev->m_nMode = CScanObj::kModeExtest;
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    setenv("BROLVANE_BOARD", (kDataDir + "boards/flash_amd_x16.board").c_str(), 1);
    auto pPort = std::make_unique<CPodUsbPort>(m_pDoc->m_nZoom, kDataDir, 0x4D59A011, 1, 1, kCableUsbPod);
    ASSERT_EQ(pPort->m_bFailed, 0);
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    ASSERT_EQ(m_pDoc->m_pPort->ResetTap(), 1);

    for (int k = 1; k <= 20; ++k) AddRow("A" + std::to_string(k), "ADDR(" + std::to_string(k) + ")");
    for (int k = 0; k < 16; ++k) AddRow("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
    AddRow("CE0", "CS_N(0)", "0");
    AddRow("OE0", "OE_N", "0");
    AddRow("WE0", "WE_N", "0");
    m_pDoc->m_flashSetup.m_bFlashSetupAccepted = 1;
    m_pDoc->m_flashSetup.m_strFlashDataFile = "image.s19";
    CFlashEngine& engine = Engine();
    engine.AttachSetupRows();
    engine.m_nPromDataBusWidth = engine.m_nPromDataWidth = engine.m_nPromMaxDataWidth = 16;
    m_pView->BuildFlashPinTables();
    ASSERT_EQ(m_pView->CheckFlashSetup(0), 1);
    engine.m_nCmdAddressShift = 1;
    engine.m_nPromCount = 1;
    g_bFlashAbort = 0;
    engine.ApplyStaticPins();
    engine.DeassertEnableGroup(engine.m_aFlashWePins, CFlashEngine::kGroupWe);
    engine.DeassertEnableGroup(engine.m_aFlashOePins, CFlashEngine::kGroupOe);
    engine.DeassertEnableGroup(engine.m_aFlashCePins, CFlashEngine::kGroupCe);
    engine.EnableAddressBusOutputs();
    ASSERT_EQ(m_pView->ScanChainCapture(), 1);
  }
  void AddRow(const std::string& strSignal, const std::string& strPin, const std::string& strActive = "") {
    CScanObj& dev = *m_pDoc->m_listDevices.front();
    for (const CScanPin& pin : dev.m_ppPins) {
      if (pin.m_strName != strPin) continue;
      auto pRow = std::make_unique<CScanFlashSetupInfo>();
      pRow->m_strSignal = strSignal;
      pRow->m_strDevice = dev.m_strDutName;
      pRow->m_strDut = dev.m_strDeviceName;
      pRow->m_strPin = pin.m_strNumber;
      pRow->m_strCell = "OUT";
      pRow->m_nCellKind = 2;
      pRow->m_nInputCell = pin.m_nInputCell;
      pRow->m_nOutputCell = pin.m_nOutputCell;
      pRow->m_nControlCell = pin.m_nControlCell;
      pRow->m_nDisableValue = pin.m_nDisval;
      pRow->m_strActive = strActive;
      pRow->m_pDevice = &dev;
      m_pDoc->m_flashSetup.m_listFlashSignals.push_back(std::move(pRow));
      return;
    }
    ADD_FAILURE() << "no pin " << strPin;
  }
  void AmdCommand(std::uint32_t nCommand) {
    Engine().FlashCommandWrite(0x555, 0xAA);
    Engine().FlashCommandWrite(0x2AA, 0x55);
    Engine().FlashCommandWrite(0x555, nCommand);
  }
  // Programs one word and polls until the chip shows it.
  void ProgramWord(std::uint32_t nAddress, std::uint32_t nWord) {
    AmdCommand(0xA0);
    Engine().FlashBusWrite(nAddress, nWord);
    for (int n = 0; n < 1000; ++n)
      if (Engine().FlashBusRead(nAddress) == nWord) return;
    FAIL() << "word at " << nAddress << " did not program";
  }
  static std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(FlashViewPromSim, DumpsAndSavesTheProgrammedWords) {
  OpenBoard();
  for (int k = 0; k < 16; ++k) ProgramWord(0x2000 + 2u * static_cast<unsigned>(k), WordAt(k));
  // The ids now read at every address; View Prom must put the chip back first.
  AmdCommand(0x90);
  ASSERT_EQ(Engine().FlashCommandRead(0), 0x0001u);
  Engine().m_nPromBaseAddress = 0x2001;

  const std::string strFile = File("dump.s28");
  auto checkPage = [](CDlgViewProm& d) {
    EXPECT_EQ(d.m_nPageStart, 0x2000u);
    CListCtrl list = d.GetListCtrl(CDlgViewProm::IDC_DUMP_LIST);
    EXPECT_EQ(list.GetItemText(0, 0), "00002000");
    EXPECT_EQ(list.GetItemText(0, 1), "4100");
    EXPECT_EQ(list.GetItemText(0, 2), "4202");
    EXPECT_EQ(list.GetItemText(1, 8), "501E");
    EXPECT_EQ(list.GetItemText(2, 1), "FFFF");  // erased
  };
  m_ui.ExpectDialog<CDlgViewProm>(CDlgViewProm::IDD, [&](CDlgViewProm& d) {
    checkPage(d);
    d.UserClick(CDlgViewProm::IDC_SAVE_PROM);
  });
  m_ui.ExpectDialog<CDlgSaveProm>(CDlgSaveProm::IDD, [&](CDlgSaveProm& s) {
    s.m_strFileName = strFile;
    s.UserClick(CDlgSaveProm::IDC_ADDRESS_RANGE);
    s.UserEditText(CDlgSaveProm::IDC_START_ADDRESS, "2000");
    s.UserEditText(CDlgSaveProm::IDC_END_ADDRESS, "201e");
    s.UserClick(CDlgSaveProm::IDC_SRECORD);
    s.UserClick(IDOK);
  });
  // After the save the same page shows again, read once more.
  m_ui.ExpectDialog<CDlgViewProm>(CDlgViewProm::IDD, [&](CDlgViewProm& d) {
    checkPage(d);
    d.UserClick(IDOK);
  });
  m_ui.ClearLog();
  m_pView->OnFlashViewProm();
  m_ui.VerifyAllShown();
  EXPECT_EQ(g_bFlashAbort.load(), 0);

  // The progress window showed for the first page and the save, not the re-read.
  int nProgress = 0;
  for (const std::string& str : m_ui.Log()) nProgress += str == "modeless 7137";
  EXPECT_EQ(nProgress, 2);

  // A20 asks for 6 address digits.
  std::string strData;
  for (int k = 0; k < 16; ++k)
    strData += CPromFileWriter::FormatHex(WordAt(k) & 0xFF, 2) + CPromFileWriter::FormatHex(WordAt(k) >> 8, 2);
  const auto record = [](const std::string& s) { return s + CPromFileWriter::SrecordChecksum(s) + "\r\n"; };
  EXPECT_EQ(ReadAll(strFile), record("S224002000" + strData) + record("S5030001") + record("S804002000"));
}

}  // namespace
}  // namespace tavrin
