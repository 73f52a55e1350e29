// Writes the SPI flash demo of the SPI board (boards/spi_flash.board): a scan
// file holding the board's controller as MCU, and the SPI setup that reaches
// the serial flash through the controller's port pins, with the part of the
// shipped device list that the board's chip is. The document builds the scan
// file on the simulated pod and the setup file writer writes the setup, dated
// at a fixed time so that a rerun gives the same bytes; the setup is read back
// against the chain and the device list and must be clean. The data file is
// the parallel demo's FlashDemo.s19. It works in a copy of data/, with
// BROLVANE_PATH naming the folder of the pod libraries and BROLVANE_BOARD the
// copy's SPI board:
//
//   GenerateSpiFlashDemo <copy of data/> <SpiFlashDemo.scn> <SpiFlashDemo.spi>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DemoSupport.h"
#include "DemoUi.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiSetupFile.h"
#include "platform/DateLine.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"

namespace {

// The board's chip: its row in the shipped device list.
constexpr const char* kPartMfr = "WINBOND";
constexpr const char* kPartDevice = "W25Q32";

void AddSignal(tavrin::CSpiFlashSetupRecord& setup, const std::string& strSignal, const std::string& strPin,
               const std::string& strActive, const std::string& strIdle) {
  auto pRow = std::make_unique<tavrin::CScanFlashSetupInfo>();
  pRow->m_strSignal = strSignal;
  pRow->m_strDut = "MCU";
  pRow->m_strPin = strPin;
  pRow->m_strActive = strActive;
  pRow->m_strIdle = strIdle;
  setup.m_listSpiSignals.push_back(std::move(pRow));
}

void AddStatic(tavrin::CSpiFlashSetupRecord& setup, const std::string& strPin, const std::string& strNote) {
  auto pRow = std::make_unique<tavrin::CScanFlashSetupInfo>();
  pRow->m_strDut = "MCU";
  pRow->m_strPin = strPin;
  pRow->m_strCell = "OUT";
  pRow->m_strValue = "1";
  pRow->m_strNote = strNote;
  setup.m_listSpiStatics.push_back(std::move(pRow));
}

// The pin number of the controller's port bit, "" when there is none.
std::string PinNumber(const tavrin::CScanObj& device, const std::string& strName) {
  for (const tavrin::CScanPin& pin : device.m_ppPins)
    if (pin.m_strName == strName) return pin.m_strNumber;
  return "";
}

// The board wires SI to PA(0), SCK to PA(1), CE# to PA(2), WP# to PA(3),
// HOLD# to PA(4) and SO to PB(0). False when a port bit is missing.
bool BuildSetup(tavrin::CSpiFlashSetupRecord& setup, const tavrin::CScanObj& device) {
  setup.SetToolbarDefaults();
  setup.m_strSpiDataFile = "FlashDemo.s19";
  setup.m_bSpiAutoBypass = 1;
  const std::string strSi = PinNumber(device, "PA(0)");
  const std::string strSck = PinNumber(device, "PA(1)");
  const std::string strCe = PinNumber(device, "PA(2)");
  const std::string strWp = PinNumber(device, "PA(3)");
  const std::string strHold = PinNumber(device, "PA(4)");
  const std::string strSo = PinNumber(device, "PB(0)");
  for (const std::string* p : {&strSi, &strSck, &strCe, &strWp, &strHold, &strSo})
    if (p->empty()) return false;
  AddSignal(setup, "SI", strSi, "", "");
  AddSignal(setup, "SO", strSo, "", "");
  AddSignal(setup, "SCK", strSck, "", "0");
  AddSignal(setup, "CE", strCe, "0", "");
  AddStatic(setup, strWp, "WP# high: status register writable");
  AddStatic(setup, strHold, "HOLD# high: the chip answers");
  return true;
}

int WriteDemo(demo::CDemoUi& ui, const std::filesystem::path& scan, const std::filesystem::path& setupPath) {
  using namespace tavrin;
  CZelvorDoc doc;
  if (!demo::OpenDemoPod(doc, 0x4D59A031u, "GenerateSpiFlashDemo")) return 1;
  int code = demo::AddDemoController(doc, ui.m_bAsked, "TVM144.bsd", "TQFP144", "MCU", "GenerateSpiFlashDemo", "the controller") &&
                     demo::WriteDemoScan(doc, scan, "GenerateSpiFlashDemo")
                 ? 0
                 : 1;
  const std::string strDeviceFolder = "FlashDevices/";
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &strDeviceFolder;
  if (code == 0) list.LoadSpiDeviceFile();
  const CScanFlashSpiInfo* pPart = nullptr;
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (list.At(i).m_strMfr == kPartMfr && list.At(i).m_strDevice == kPartDevice) pPart = &list.At(i);
  if (code == 0 && !pPart) {
    std::fprintf(stderr, "GenerateSpiFlashDemo: the device list has no %s %s\n", kPartMfr, kPartDevice);
    code = 1;
  }
  if (code == 0) {
    CSpiFlashSetupRecord setup;
    if (!BuildSetup(setup, *doc.m_listDevices.front())) {
      std::fprintf(stderr, "GenerateSpiFlashDemo: the controller lacks a port bit the board wires\n");
      code = 1;
    }
    demo::FixDemoDate();
    if (code == 0 && !CSpiSetupFile::WriteSpiSetupFile(setupPath.string(), setup, pPart)) code = 1;
    FixDateLineClock(nullptr);

    const std::vector<CScanObj*> apDevices{doc.m_listDevices.front().get()};
    CSpiFlashSetupRecord readBack;
    CSpiSetupFile reader(readBack, apDevices, list);
    const CScanFlashSpiInfo* pChosen = nullptr;
    reader.m_chooseDevice = [&](std::size_t nEntry, bool) { pChosen = &list.At(nEntry); };
    if (code == 0 && (!reader.LoadSpiSetupFile(setupPath.string()) || reader.m_nSetupErrors != 0 || ui.m_bAsked ||
                      pChosen != pPart || readBack.m_listSpiSignals.size() != setup.m_listSpiSignals.size() ||
                      readBack.m_listSpiStatics.size() != setup.m_listSpiStatics.size())) {
      for (const std::string& strError : reader.m_astrSetupErrors)
        std::fprintf(stderr, "GenerateSpiFlashDemo: %s\n", strError.c_str());
      std::fprintf(stderr, "GenerateSpiFlashDemo: the setup does not read back cleanly\n");
      code = 1;
    }
  }
  if (doc.m_pPort) doc.m_pPort->ClosePort();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrin;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <copy of data/> <SpiFlashDemo.scn> <SpiFlashDemo.spi>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path scan = std::filesystem::absolute(argv[2]);
  const std::filesystem::path setup = std::filesystem::absolute(argv[3]);
  if (!demo::HasPodEnvironment("GenerateSpiFlashDemo") || !demo::EnterDataCopy(argv[1], "GenerateSpiFlashDemo")) return 1;
  demo::CDemoUi ui("GenerateSpiFlashDemo");
  SetUiBackend(&ui);
  SetAppTitle("Tavrin");
  const int code = WriteDemo(ui, scan, setup);
  SetUiBackend(nullptr);
  return code;
}
