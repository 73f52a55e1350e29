// Writes the demo scan files of the demo board: the USB pod and the board's four
// devices in chain order, laid out as Add Device places them. In Demo.scn the
// microcontroller is in SAMPLE/PRELOAD so that its blinking and counting pins
// show; in DemoExtest.scn it is in EXTEST with a switch on its PC(0) output and
// the logic device, in SAMPLE/PRELOAD, shows on an LED what it reads from the
// BUS0 net at its IO(0). The document builds each file and the scan-file writer
// writes it, so a file is what Save would write. It works in a copy of data/
// (the files name the BSDL files relative to the program's working folder),
// with BROLVANE_PATH naming the folder of the pod libraries and BROLVANE_BOARD
// the copy's demo board:
//
//   GenerateDemoScan <copy of data/> <Demo.scn> <DemoExtest.scn>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "DemoSupport.h"
#include "DemoUi.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "port/JtagPort.h"
#include "platform/Ui.h"

namespace {

struct DemoDevice {
  const char* bsdl;
  const char* package;
  const char* name;
  int mode;
};

// The cells of one pin, as the BSDL gives them.
struct PinCells {
  int input;
  int output;
  int control;
};

// The microcontroller's PC(0) and the logic device's IO(0), joined by BUS0.
constexpr PinCells kMcuPc0{70, 69, 68};
constexpr PinCells kCpldIo0{0, 1, 2};
// The microcontroller's control cell for port C drives its pins when 0.
constexpr int kMcuPortCEnable = 0;

// Puts the microcontroller's PC(0) under a switch and the logic device's IO(0),
// across BUS0, under an LED. Returns 0, or 1 when a pin is not where expected.
int AddExtestDemo(tavrin::CZelvorDoc& doc) {
  using namespace tavrin;
  CScanObj* pMcu = doc.m_listDevices.size() > 1 ? doc.m_listDevices.front().get() : nullptr;
  CScanObj* pCpld = pMcu ? std::next(doc.m_listDevices.begin())->get() : nullptr;
  if (!pMcu || !pCpld || static_cast<std::size_t>(kMcuPc0.input) >= pMcu->m_pnDriveCells.size()) {
    std::fprintf(stderr, "GenerateDemoScan: the chain lacks the devices of BUS0\n");
    return 1;
  }
  // Only port C drives: the other outputs stay off so that EXTEST does not
  // fight the board's switches and firmware pins. Port C's other pins share
  // the enable and drive high, the level the bus pull-ups hold; PC(0) starts
  // low with the switch off, which reads its position from the cell.
  std::vector<int>& anDrive = pMcu->m_pnDriveCells;
  const auto put = [&anDrive](int nCell, int nValue) {
    if (nCell >= 0 && static_cast<std::size_t>(nCell) < anDrive.size()) anDrive[static_cast<std::size_t>(nCell)] = nValue;
  };
  for (const CScanPin& pin : pMcu->m_ppPins)
    if (pin.m_nDisval == 0 || pin.m_nDisval == 1) put(pin.m_nCCell, pin.m_nDisval);
  for (const CScanPin& pin : pMcu->m_ppPins)
    if (pin.m_nCCell == kMcuPc0.control) put(pin.m_nOutputCell, 1);
  put(kMcuPc0.control, kMcuPortCEnable);
  put(kMcuPc0.output, 0);
  // Below the devices and clear of the chain line back to the port, on the grid,
  // the switch and then the LED to its right.
  const int nGrid = doc.m_nGridSize > 0 ? doc.m_nGridSize : 1;
  const int x = pMcu->m_nX - pMcu->m_nX % nGrid;
  const int y = doc.m_nExtentBottom + 12 * nGrid - doc.m_nExtentBottom % nGrid;
  CScanToggle* pToggle = doc.AddToggleForPin(pMcu, kMcuPc0.input, kMcuPc0.output, kMcuPc0.control, x, y, "PC(0)",
                                             kCellOutput, kColorRed);
  CScanLED* pLed = doc.AddLedForPin(pCpld, kCpldIo0.input, kCpldIo0.output, kCpldIo0.control, x + 10 * nGrid, y,
                                    "BUS0", kColorGreen);
  if (pToggle->m_strDevice.empty() || pLed->m_strDevice.empty()) {
    std::fprintf(stderr, "GenerateDemoScan: PC(0) or IO(0) is not at the cells of BUS0\n");
    return 1;
  }
  return 0;
}

// Builds one demo document on the simulated pod and writes it to output.
// Returns 0, or 1 after saying on stderr what went wrong.
int WriteDemo(demo::CDemoUi& ui, const std::filesystem::path& output, bool bExtest) {
  using namespace tavrin;
  int code = 0;
  CZelvorDoc doc;
  if (!demo::OpenDemoPod(doc, 0x4D59A001u, "GenerateDemoScan")) return 1;
  // In the board's chain order, TDO end first, each with its BSDL's pin map;
  // the bypass part's BSDL describes no pins, so it gets a package to be drawn.
  const DemoDevice aDevices[] = {
      {"TVM144.bsd", "TQFP144", "MCU", bExtest ? CScanObj::kModeExtest : CScanObj::kModeSamplePreload},
      {"TVX44.bsd", "PLCC44", "CPLD", bExtest ? CScanObj::kModeSamplePreload : CScanObj::kModeBypass},
      {"TVF256.bsd", "FBGA256", "FPGA", CScanObj::kModeBypass},
      {"TVBYP5.bsd", "SO8", "BYP", CScanObj::kModeBypass},
  };
  for (const DemoDevice& d : aDevices) {
    doc.m_strBsdlFilePath = d.bsdl;
    doc.m_strScanPackage = d.package;
    doc.m_strScanDeviceText.clear();
    doc.m_nScanDeviceValue = 0;
    int bError = 0;
    doc.AddDeviceFromScanFile(&bError);
    if (bError) {
      std::fprintf(stderr, "GenerateDemoScan: %s could not be added\n", d.bsdl);
      code = 1;
      break;
    }
  }
  if (code == 0 && ui.m_bAsked) {
    std::fprintf(stderr, "GenerateDemoScan: the demo must be built without questions\n");
    code = 1;
  }
  if (code == 0) {
    int n = 0;
    for (const auto& pDevice : doc.m_listDevices) {
      pDevice->m_strDeviceName = aDevices[n].name;
      pDevice->m_nMode = aDevices[n].mode;
      // Relative to the program's working folder, so that the file names no
      // folder of the machine that made it; the program runs in its data folder.
      pDevice->m_strBsdlPath = std::string("bsdl/") + aDevices[n].bsdl;
      ++n;
    }
  }
  if (code == 0 && bExtest) code = AddExtestDemo(doc);
  if (code == 0 && !demo::WriteDemoScan(doc, output, "GenerateDemoScan")) code = 1;
  if (doc.m_pPort) doc.m_pPort->ClosePort();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrin;
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <copy of data/> <Demo.scn> <DemoExtest.scn>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path demo = std::filesystem::absolute(argv[2]);
  const std::filesystem::path extest = std::filesystem::absolute(argv[3]);
  if (!demo::HasPodEnvironment("GenerateDemoScan") || !demo::EnterDataCopy(argv[1], "GenerateDemoScan")) return 1;
  demo::CDemoUi ui("GenerateDemoScan");
  SetUiBackend(&ui);
  SetAppTitle("Tavrin");
  int code = WriteDemo(ui, demo, false);
  if (code == 0) code = WriteDemo(ui, extest, true);
  SetUiBackend(nullptr);
  return code;
}
