// The script player playing a recorded script to its end on the simulated pod:
// 1,000 steps, each an instruction and a 2,000-cell data scan whose every
// expected bit is compared (all-ones mask), scans included. The script is
// recorded once from the chain as the recorder writes it; each iteration
// rewinds and plays it to the end, the passed banner answered by the quiet
// backend.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/podsim/PodsimFiles.h"
#include "../tests/support/QuietViewHost.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/QuietUi.h"
#include "port/JtagPort.h"
#include "script/ScriptDialect.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace script_player_bench {

using namespace tavrin;

constexpr int kSteps = 1000;
constexpr int kIoPins = 666;  // three cells each, and two internal cells
constexpr int kCells = 2000;

class CBenchUi : public CQuietUi {
 public:
  CBenchUi() { SetUiBackend(this); }
  ~CBenchUi() override { SetUiBackend(nullptr); }
};

struct CRecordedScript {
  CRecordedScript() {
    folder = std::filesystem::temp_directory_path() / ("tavrin_playbench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "PinFiles");
    for (const char* f : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
      std::ofstream(folder / "PinFiles" / f) << "";
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);

    pDoc = std::make_unique<CZelvorDoc>(folder.string() + "/");
    const std::string strPath = (folder / "DEV.bsd").string();
    test::WriteFile(strPath, test::MakeBsdl("DEV", 4, 0x0A000001u, kIoPins, kCells - 3 * kIoPins));
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    ReadBsdlForSimulation(strPath, "", *pDev, astrErrors);
    pDev->m_nMode = CScanObj::kModeExtest;
    pDev->m_strDutName = "DUT1";
    pDev->m_strDeviceName = "DEV";
    pDoc->m_listDevices.push_back(std::move(pDev));
    test::WriteFile((folder / "bench.board").string(), "pod u1 0x1\nfloat 0\ndevice DEV " + strPath + "\n");
    setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);
    CJtagPort::CreatePort(pDoc->m_pPort, kCableUsbPod, 1, 1, 2, folder.string() + "/", 1, 0, 0);
    pDoc->m_pPort->ResetTap();
    pDoc->m_bPortDefined = pDoc->m_bHasDevices = 1;
    pView = std::make_unique<CZelvorView>(*pDoc, host);

    pDoc->m_strScriptPath = (folder / "bench.svf").string();
    pDoc->m_strScriptName = "bench.svf";
    pDoc->AppendScriptLine(std::string(kEndMarkerLine), kMarkCurrent);
    pDoc->m_nCurrentLine = 0;
    pDoc->m_bScriptRecorderOpen = 1;
    pView->m_bPortPresent = pView->m_bDevicePresent = 1;
    // One scan per step: the expected cells are those of the step's own scan,
    // with each output driving a pattern that changes from step to step.
    pDoc->m_bShiftDataOnce = 1;
    CScanObj& dev = *pDoc->m_listDevices.front();
    // The pins first hold what the last step drives, as they do when a play
    // starts again, since each step expects what the step before drove.
    Drive(dev, kSteps - 1);
    pView->RunScanCycle();
    for (int s = 0; s < kSteps; ++s) {
      Drive(dev, s);
      pView->OnScriptRecord();
    }
    // Every expected bit counts.
    std::string strMask(static_cast<size_t>(kCells / 4), 'F');
    for (int i = 0; i < pDoc->m_nScriptLines; ++i) {
      std::string& strLine = pDoc->m_astrScript[static_cast<size_t>(i)];
      const size_t at = strLine.find(" MASK(");
      if (strLine.find("   SDR ") == 0 && at != std::string::npos)
        strLine = strLine.substr(0, at) + " MASK(" + strMask + ");";
    }
    pDoc->m_bLogSessionPending = 1;
  }
  static void Drive(CScanObj& dev, int nStep) {
    for (int k = 0; k < kIoPins; ++k) {
      dev.m_pnDriveCells[static_cast<size_t>(3 * k + 1)] = (k + nStep) % 3 == 0;
      dev.m_pnDriveCells[static_cast<size_t>(3 * k + 2)] = 1;
    }
  }
  ~CRecordedScript() {
    pView.reset();
    if (pDoc->m_pPort) pDoc->m_pPort->ClosePort();
    pDoc.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  CBenchUi ui;
  test::CQuietViewHost host;
  std::filesystem::path folder;
  std::unique_ptr<CZelvorDoc> pDoc;
  std::unique_ptr<CZelvorView> pView;
};

void BM_PlayScript1000Steps(benchmark::State& state) {
  CRecordedScript script;
  if (script.pDoc->m_listDevices.front()->m_nBoundaryLength != kCells) {
    state.SkipWithError("the benchmark device does not have 2,000 cells");
    return;
  }
  for (auto _ : state) {
    script.pView->OnScriptPlay();
  }
  // A run that found a mismatch would not measure the checked path.
  if (script.pDoc->m_bRunFailed || script.pDoc->m_bAnyCheckFailed) state.SkipWithError("the recorded script failed");
  state.counters["steps"] = kSteps;
}
BENCHMARK(BM_PlayScript1000Steps)->Unit(benchmark::kMillisecond);

}  // namespace script_player_bench
