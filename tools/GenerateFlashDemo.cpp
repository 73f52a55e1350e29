// Writes the flash demo of the flash board (boards/flash_amd_x16.board): a scan
// file holding the board's bus controller as CTL, and the flash setup that
// reaches the 16-bit AMD-style chip through the controller's pins. The
// document builds the scan file on the simulated pod and the setup file
// writer writes the setup, dated at a fixed time so that a rerun gives the
// same bytes; the setup is read back against the chain and must be clean.
// It works in a copy of data/, with BROLVANE_PATH naming the folder of the pod
// libraries and BROLVANE_BOARD the copy's flash board:
//
//   GenerateFlashDemo <copy of data/> <FlashDemo.scn> <FlashDemo.fls> <FlashDemo.s19>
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
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "flash/setup/FlashSetupFile.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"

namespace {

// TQFP100 pin numbers of the controller's bus pins.
constexpr int kAddrPins[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr int kDataPins[] = {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 39, 40, 41, 42, 43, 44};

void AddRow(tavrin::CFlashSetupRecord::RowList& rows, const std::string& strSignal, int nPin,
            const std::string& strActive, const std::string& strNote) {
  auto pRow = std::make_unique<tavrin::CScanFlashSetupInfo>();
  pRow->m_strSignal = strSignal;
  pRow->m_strDut = "CTL";
  pRow->m_strPin = std::to_string(nPin);
  pRow->m_strActive = strActive;
  pRow->m_strNote = strNote;
  rows.push_back(std::move(pRow));
}

void AddStatic(tavrin::CFlashSetupRecord::RowList& rows, int nPin, const std::string& strCell,
               const std::string& strValue, const std::string& strNote) {
  auto pRow = std::make_unique<tavrin::CScanFlashSetupInfo>();
  pRow->m_strDut = "CTL";
  pRow->m_strPin = std::to_string(nPin);
  pRow->m_strCell = strCell;
  pRow->m_strValue = strValue;
  pRow->m_strNote = strNote;
  rows.push_back(std::move(pRow));
}

// The setup of the board: the chip's word address A0 is the bus's A1, so the
// 16-bit bus has no A0 row.
void BuildSetup(tavrin::CFlashSetupRecord& setup) {
  setup.SetToolbarDefaults();
  setup.m_strFlashDataFile = "FlashDemo.s19";
  setup.m_nPromDataWidth = setup.m_nPromMaxDataWidth = setup.m_nPromDataBusWidth = 16;
  for (int n = 1; n <= 20; ++n)
    AddRow(setup.m_listFlashSignals, "A" + std::to_string(n), kAddrPins[n], "", n == 1 ? "chip A0" : "");
  for (int n = 0; n < 16; ++n) AddRow(setup.m_listFlashSignals, "D" + std::to_string(n), kDataPins[n], "", "");
  AddRow(setup.m_listFlashSignals, "CE0", 61, "0", "CS_N(0)");
  AddRow(setup.m_listFlashSignals, "OE0", 67, "0", "OE_N");
  AddRow(setup.m_listFlashSignals, "WE0", 68, "0", "WE_N");
  // A static row sets its one cell only: without its control cell held at 1
  // (the disable value is 0) a strap's output stays off and the pin follows
  // whatever the board pulls it to.
  AddStatic(setup.m_listFlashStatics, 70, "OUT", "1", "BYTE_N high: word mode");
  AddStatic(setup.m_listFlashStatics, 70, "TRI", "1", "BYTE_N driven");
  AddStatic(setup.m_listFlashStatics, 71, "OUT", "1", "FRST_N high: out of reset");
  AddStatic(setup.m_listFlashStatics, 71, "TRI", "1", "FRST_N driven");
  AddStatic(setup.m_listFlashStatics, 72, "OUT", "1", "WP_N high: boot blocks writable");
  AddStatic(setup.m_listFlashStatics, 72, "TRI", "1", "WP_N driven");
}

// One S-record line: type, byte count, address, data and the checksum, the
// ones' complement of the low byte of the sum of count, address and data.
std::string SRecord(char cType, unsigned nAddress, int nAddressBytes, const std::vector<unsigned char>& abData) {
  const unsigned nCount = static_cast<unsigned>(nAddressBytes + abData.size() + 1);
  unsigned nSum = nCount;
  std::string strLine = std::string("S") + cType;
  char szByte[3];
  auto put = [&](unsigned nByte) {
    std::snprintf(szByte, sizeof szByte, "%02X", nByte & 0xFF);
    strLine += szByte;
  };
  put(nCount);
  for (int i = nAddressBytes - 1; i >= 0; --i) {
    const unsigned nByte = (nAddress >> (8 * i)) & 0xFF;
    nSum += nByte;
    put(nByte);
  }
  for (unsigned char c : abData) {
    nSum += c;
    put(c);
  }
  put(~nSum);
  return strLine;
}

// 64 bytes at address 0: a line of text, then the bytes 0 to 15.
bool WriteDataFile(const std::filesystem::path& path) {
  const std::string strText = "Tavrin flash demo: written through the boundary.";
  std::vector<unsigned char> abImage(strText.begin(), strText.end());
  for (unsigned char c = 0; c < 16; ++c) abImage.push_back(c);
  tavrin::CTextWriter writer(path.string());
  writer.WriteLine(SRecord('0', 0, 2, std::vector<unsigned char>{'F', 'l', 'a', 's', 'h', 'D', 'e', 'm', 'o'}));
  for (std::size_t n = 0; n < abImage.size(); n += 16)
    writer.WriteLine(SRecord('1', static_cast<unsigned>(n), 2,
                             std::vector<unsigned char>(abImage.begin() + static_cast<std::ptrdiff_t>(n),
                                                        abImage.begin() + static_cast<std::ptrdiff_t>(n + 16))));
  writer.WriteLine(SRecord('9', 0, 2, {}));
  return writer.Close();
}

int WriteDemo(demo::CDemoUi& ui, const std::filesystem::path& scan, const std::filesystem::path& setupPath) {
  using namespace tavrin;
  CZelvorDoc doc;
  if (!demo::OpenDemoPod(doc, 0x4D59A011u, "GenerateFlashDemo")) return 1;
  int code = demo::AddDemoController(doc, ui.m_bAsked, "TVB100.bsd", "TQFP100", "CTL", "GenerateFlashDemo", "the bus controller") &&
                     demo::WriteDemoScan(doc, scan, "GenerateFlashDemo")
                 ? 0
                 : 1;
  if (code == 0) {
    CFlashSetupRecord setup;
    BuildSetup(setup);
    const std::vector<CScanObj*> apDevices{doc.m_listDevices.front().get()};
    demo::FixDemoDate();
    CFlashSetupFile file(setup, apDevices);
    if (!file.WriteFlashSetupFile(setupPath.string())) code = 1;
    FixDateLineClock(nullptr);
    CFlashSetupRecord readBack;
    CFlashSetupFile reader(readBack, apDevices);
    if (code == 0 && (!reader.LoadFlashSetupFile(setupPath.string()) || reader.m_nSyntaxErrors != 0 ||
                      readBack.m_listFlashSignals.size() != setup.m_listFlashSignals.size() ||
                      readBack.m_listFlashStatics.size() != setup.m_listFlashStatics.size())) {
      for (const std::string& strError : reader.m_astrSyntaxErrors)
        std::fprintf(stderr, "GenerateFlashDemo: %s\n", strError.c_str());
      code = 1;
    }
  }
  if (doc.m_pPort) doc.m_pPort->ClosePort();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrin;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <copy of data/> <FlashDemo.scn> <FlashDemo.fls> <FlashDemo.s19>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path scan = std::filesystem::absolute(argv[2]);
  const std::filesystem::path setup = std::filesystem::absolute(argv[3]);
  const std::filesystem::path image = std::filesystem::absolute(argv[4]);
  if (!demo::HasPodEnvironment("GenerateFlashDemo") || !demo::EnterDataCopy(argv[1], "GenerateFlashDemo")) return 1;
  demo::CDemoUi ui("GenerateFlashDemo");
  SetUiBackend(&ui);
  SetAppTitle("Tavrin");
  int code = WriteDemo(ui, scan, setup);
  if (code == 0 && !WriteDataFile(image)) {
    std::fprintf(stderr, "GenerateFlashDemo: cannot write %s\n", image.c_str());
    code = 1;
  }
  SetUiBackend(nullptr);
  return code;
}
