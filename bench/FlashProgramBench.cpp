// The Program command writing 64 KiB into the AMD-style x16 board, with a
// device of 1,000 boundary cells added to the chain: erase skipped, verify on,
// turbo off. The counter ns_per_scan is the run's wall time over the
// simulator's scan count, so that the software's share of a scan stays far
// below what the wire takes.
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
#include "platform/QuietUi.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"
#include "view/ZelvorView.h"

namespace {

using namespace tavrin;

constexpr int kImageBytes = 64 * 1024;
constexpr int kBigCells = 1000;

// Plays the Programming Status window: ticks it until the run is done, then closes it.
class CRunUi : public CQuietUi {
 public:
  CRunUi() { SetUiBackend(this); }
  ~CRunUi() override { SetUiBackend(nullptr); }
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

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct CFlashBoard {
  CFlashBoard() {
    folder = std::filesystem::temp_directory_path() / ("tavrin_flashbench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "PinFiles");
    for (const char* f : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
      std::ofstream(folder / "PinFiles" / f) << "";
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    setenv("BROLVANE_COUNTERS", (folder / "counters").c_str(), 1);

    const std::string strData = std::string(TAVRIN_BENCH_DATA_DIR) + "/";
    const std::string strController = strData + "bsdl/TVB100.bsd";
    const std::string strBig = (folder / "BIG.bsd").string();
    test::WriteFile(strBig, test::MakeBsdl("BIG", 4, 0x0A000001u, kBigCells / 3, kBigCells % 3));
    std::string strBoard = ReadText(strData + "boards/flash_amd_x16.board");
    const std::string strRelative = "../bsdl/TVB100.bsd";
    strBoard.replace(strBoard.find(strRelative), strRelative.size(), strController);
    const std::string strDevice = "device CTL " + strController + "\n";
    strBoard.replace(strBoard.find(strDevice), strDevice.size(), strDevice + "device BIG " + strBig + "\n");
    test::WriteFile((folder / "bench.board").string(), strBoard);
    setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);

    pDoc = std::make_unique<CZelvorDoc>(folder.string() + "/");
    for (const auto& [strName, strPath] : {std::pair{std::string("CTL"), strController}, std::pair{std::string("BIG"), strBig}}) {
      auto pDev = std::make_unique<CScanObj>();
      std::vector<std::string> astrErrors;
      ReadBsdlForSimulation(strPath, "", *pDev, astrErrors);
      pDev->m_nMode = CScanObj::kModeSamplePreload;
      pDev->m_strDutName = "DUT" + strName;
      pDev->m_strDeviceName = strName;
      pDoc->m_listDevices.push_back(std::move(pDev));
    }
    pDoc->m_pPort = std::make_unique<CPodUsbPort>(pDoc->m_nZoom, strData, 0x4D59A011, 1, 1, kCableUsbPod);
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

    CScanObj& ctl = *pDoc->m_listDevices.front();
    for (int k = 1; k <= 20; ++k) AddRow(ctl, "A" + std::to_string(k), "ADDR(" + std::to_string(k) + ")");
    for (int k = 0; k <= 15; ++k) AddRow(ctl, "D" + std::to_string(k), "DATA(" + std::to_string(k) + ")");
    AddRow(ctl, "CE0", "CS_N(0)", "0");
    AddRow(ctl, "OE0", "OE_N", "0");
    AddRow(ctl, "WE0", "WE_N", "0");
    CFlashSetupRecord& record = pDoc->m_flashSetup;
    record.m_nPromDataBusWidth = record.m_nPromDataWidth = record.m_nPromMaxDataWidth = 16;
    record.m_strFlashDataFile = (folder / "image.s19").string();
    record.m_bFlashSetupAccepted = 1;
    record.m_bSkipErase = 1;
    record.m_bSkipVerify = 0;
    record.m_bTurboProgram = 0;
    // The big device stays in the chain with its whole register.
    record.m_bAutoBypassUnused = 0;
    record.m_bVerboseInfo = 0;
    CFlashEngine& engine = pView->GetFlashEngine();
    engine.AttachSetupRows();
    engine.TakeRunSettings(record);
    engine.m_bSkipProgram = 0;
    pView->BuildFlashPinTables();
    bReady = pView->CheckFlashSetup(1) == 1;
  }
  void AddRow(CScanObj& dev, const std::string& strSignal, const std::string& strPin, const std::string& strActive = "") {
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
      pDoc->m_flashSetup.m_listFlashSignals.push_back(std::move(pRow));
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
  ~CFlashBoard() {
    pView.reset();
    if (pDoc->m_pPort) pDoc->m_pPort->ClosePort();
    pDoc.reset();
    unsetenv("BROLVANE_COUNTERS");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  CRunUi ui;
  test::CQuietViewHost host;
  std::filesystem::path folder;
  std::unique_ptr<CZelvorDoc> pDoc;
  std::unique_ptr<CZelvorView> pView;
  bool bReady = true;
};

void BM_FlashProgram64KiB(benchmark::State& state) {
  CFlashBoard board;
  if (!board.bReady) {
    state.SkipWithError("the flash setup of the benchmark board does not check");
    return;
  }
  double dNs = 0;
  std::uint64_t nScans = 0;
  for (auto _ : state) {
    const std::uint64_t nBefore = board.Scans();
    const auto start = std::chrono::steady_clock::now();
    board.pView->OnFlashProgram();
    dNs += static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
    nScans += board.Scans() - nBefore;
    // A run that failed did not measure the program and verify path.
    if (!g_bProgramOk || !g_bVerifyOk || g_bFlashAbort) {
      state.SkipWithError("the program run failed");
      return;
    }
  }
  state.counters["scans"] = static_cast<double>(nScans) / static_cast<double>(state.iterations());
  state.counters["ns_per_scan"] = nScans > 0 ? dNs / static_cast<double>(nScans) : 0;
}
BENCHMARK(BM_FlashProgram64KiB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
