// Program the PROM on the SPI board writing and verifying 64 KiB, with a
// device of 1,000 boundary cells added to the chain: erase skipped, verify on.
// Every clock edge is a scan of the whole chain, so the counter ns_per_scan
// (the run's wall time over the simulator's scan count) is the software's
// share of one edge.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/podsim/PodsimFiles.h"
#include "../tests/support/QuietViewHost.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/spi/SpiFlashEngine.h"
#include "platform/QuietUi.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"
#include "view/ZelvorView.h"

namespace {

using namespace tavrin;

constexpr int kImageBytes = 64 * 1024;
constexpr int kBigCells = 1000;

// Plays the Programming Status window: ticks it until the run is done, then closes it.
class CSpiRunUi : public CQuietUi {
 public:
  CSpiRunUi() { SetUiBackend(this); }
  ~CSpiRunUi() override { SetUiBackend(nullptr); }
  int RunModal(CDialog& dialog) override {
    if (dialog.TemplateId() != CDlgProgrammingStatus::IDD) return IDCANCEL;
    dialog.PrepareModal();
    while (!dialog.IsEnded()) {
      dialog.OnTimer(CDlgProgrammingStatus::kTimerId);
      if (g_bFlashRunDone && IsStatusRingEmpty())
        dialog.OnOK();
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return dialog.Result();
  }
};

std::string ReadBoardText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct CSpiBoard {
  CSpiBoard() {
    folder = std::filesystem::temp_directory_path() / ("tavrin_spibench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "PinFiles");
    for (const char* f : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
      std::ofstream(folder / "PinFiles" / f) << "";
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    setenv("BROLVANE_COUNTERS", (folder / "counters").c_str(), 1);

    const std::string strData = std::string(TAVRIN_BENCH_DATA_DIR) + "/";
    const std::string strMcu = strData + "bsdl/TVM144.bsd";
    const std::string strBig = (folder / "BIG.bsd").string();
    test::WriteFile(strBig, test::MakeBsdl("BIG", 4, 0x0A000001u, kBigCells / 3, kBigCells % 3));
    std::string strBoard = ReadBoardText(strData + "boards/spi_flash.board");
    const std::string strRelative = "../bsdl/TVM144.bsd";
    strBoard.replace(strBoard.find(strRelative), strRelative.size(), strMcu);
    const std::string strDevice = "device MCU " + strMcu + "\n";
    strBoard.replace(strBoard.find(strDevice), strDevice.size(), strDevice + "device BIG " + strBig + "\n");
    test::WriteFile((folder / "bench.board").string(), strBoard);
    setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);

    pDoc = std::make_unique<CZelvorDoc>(folder.string() + "/");
    for (const auto& [strName, strPath] : {std::pair{std::string("MCU"), strMcu}, std::pair{std::string("BIG"), strBig}}) {
      auto pDev = std::make_unique<CScanObj>();
      std::vector<std::string> astrErrors;
      ReadBsdlForSimulation(strPath, "", *pDev, astrErrors);
      pDev->m_nMode = CScanObj::kModeSamplePreload;
      pDev->m_strDutName = "DUT" + strName;
      pDev->m_strDeviceName = strName;
      pDoc->m_listDevices.push_back(std::move(pDev));
    }
    pDoc->m_pPort = std::make_unique<CPodUsbPort>(pDoc->m_nZoom, strData, 0x4D59A031, 1, 1, kCableUsbPod);
    pDoc->m_bPortDefined = pDoc->m_bHasDevices = 1;
    pView = std::make_unique<CZelvorView>(*pDoc, host);

    // 64 KiB of S1 records, 32 bytes each, from address 0.
    std::string strImage;
    char sz[8];
    for (int nAddress = 0; nAddress < kImageBytes; nAddress += 32) {
      unsigned nSum = 35 + static_cast<unsigned>(nAddress >> 8) + static_cast<unsigned>(nAddress & 0xFF);
      std::snprintf(sz, sizeof sz, "%04X", nAddress);
      strImage += std::string("S123") + sz;
      for (int i = 0; i < 32; ++i) {
        const unsigned nByte = static_cast<unsigned>((nAddress + i) * 131 + 7) & 0xFF;
        nSum += nByte;
        std::snprintf(sz, sizeof sz, "%02X", nByte);
        strImage += sz;
      }
      std::snprintf(sz, sizeof sz, "%02X", ~nSum & 0xFF);
      strImage += std::string(sz) + "\n";
    }
    test::WriteFile((folder / "image.s19").string(), strImage + "S9030000FC\n");

    CScanObj& mcu = *pDoc->m_listDevices.front();
    CSpiFlashSetupRecord& setup = pDoc->m_spiSetup;
    AddRow(mcu, setup.m_listSpiSignals, "SI", "PA(0)");
    AddRow(mcu, setup.m_listSpiSignals, "SCK", "PA(1)");
    AddRow(mcu, setup.m_listSpiSignals, "CE", "PA(2)");
    AddRow(mcu, setup.m_listSpiSignals, "SO", "PB(0)");
    // WP# and HOLD# are pulled low on the board.
    AddRow(mcu, setup.m_listSpiStatics, "", "PA(3)");
    AddRow(mcu, setup.m_listSpiStatics, "", "PA(4)");
    setup.m_strSpiDataFile = (folder / "image.s19").string();
    setup.m_bSpiSetupAccepted = 1;
    setup.m_bSpiSkipErase = 1;
    setup.m_bSpiSkipVerify = 0;
    // The big device stays in the chain with its whole register.
    setup.m_bSpiAutoBypass = 0;

    CSpiFlashEngine& spi = pView->GetSpiFlashEngine();
    spi.m_pSpiSignals = &setup.m_listSpiSignals;
    spi.m_pSpiStatics = &setup.m_listSpiStatics;
    spi.BuildSpiSignalTable();
    spi.TakeSpiRunSettings(setup);
    // The board's part: 4 MiB, 256-byte pages.
    CScanFlashSpiInfo& part = spi.m_spiDevice;
    part.m_strMfr = "BENCH";
    part.m_nMfrId = 0xEF;
    part.m_nDeviceSizeBits = 4u << 23;
    part.m_nPageSize = 256;
    part.m_nCmdWriteEnable = 0x06;
    part.m_nCmdWriteDisable = 0x04;
    part.m_nCmdReadStatus = 0x05;
    part.m_nCmdWriteStatus = 0x01;
    part.m_nCmdReadData = 0x03;
    part.m_nCmdPageProgram = 0x02;
    part.m_nCmdBulkErase = 0xC7;
    part.m_nProtectionBitMask = 0x1C;
    bReady = bReady && pView->CheckSpiSetup(0) == 1;
  }
  void AddRow(CScanObj& dev, CSpiFlashSetupRecord::RowList& rows, const std::string& strSignal,
              const std::string& strPin) {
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
      pRow->m_strActive = "0";
      pRow->m_strIdle = "0";
      pRow->m_strValue = "1";
      pRow->m_pDevice = &dev;
      rows.push_back(std::move(pRow));
      return;
    }
    bReady = false;
  }
  // The simulator's scan count so far.
  std::uint64_t Scans() {
    jtagio_logging_off();
    std::ifstream in(folder / "counters");
    std::map<std::string, std::uint64_t> counters;
    std::string strName;
    std::uint64_t n = 0;
    while (in >> strName >> n) counters[strName] = n;
    return counters["scans"];
  }
  ~CSpiBoard() {
    pView.reset();
    if (pDoc->m_pPort) pDoc->m_pPort->ClosePort();
    pDoc.reset();
    unsetenv("BROLVANE_COUNTERS");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  CSpiRunUi ui;
  test::CQuietViewHost host;
  std::filesystem::path folder;
  std::unique_ptr<CZelvorDoc> pDoc;
  std::unique_ptr<CZelvorView> pView;
  bool bReady = true;
};

void BM_SpiProgram64KiB(benchmark::State& state) {
  CSpiBoard board;
  if (!board.bReady) {
    state.SkipWithError("the SPI setup of the benchmark board does not check");
    return;
  }
  double dNs = 0;
  std::uint64_t nScans = 0;
  for (auto _ : state) {
    const std::uint64_t nBefore = board.Scans();
    const auto start = std::chrono::steady_clock::now();
    board.pView->OnSpiFlashProgram();
    dNs += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
    nScans += board.Scans() - nBefore;
    // A run that failed did not measure the program and verify path.
    if (!g_bProgramOk || !g_bVerifyOk || g_bFlashAbort) {
      state.SkipWithError("the SPI program run failed");
      return;
    }
  }
  state.counters["scans"] = static_cast<double>(nScans) / static_cast<double>(state.iterations());
  state.counters["ns_per_scan"] = nScans > 0 ? dNs / static_cast<double>(nScans) : 0;
}
BENCHMARK(BM_SpiProgram64KiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
