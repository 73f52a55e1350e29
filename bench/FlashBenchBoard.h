#pragma once
// The simulated board the flash benchmarks run on: a work folder of its own, a
// shipped board with a device of 1,000 boundary cells added to the chain after
// its first device, 64 KiB of S1 records to program, the Programming Status
// window played to its end, and the simulator's scan count.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../tests/podsim/PodsimFiles.h"
#include "../tests/support/FlashSignalRows.h"
#include "../tests/support/QuietViewHost.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/QuietUi.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"
#include "view/ZelvorView.h"

namespace tavrin::bench {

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

struct CBenchBoard {
  // strBoard is a shipped board whose first device, strDevice, has its BSDL at
  // ../bsdl/strBsdl; the pod nPodId drives it. Both devices stay in
  // SAMPLE/PRELOAD; the image is image.s19 in the folder.
  CBenchBoard(const std::string& strTag, const std::string& strBoard, const std::string& strDevice,
              const std::string& strBsdl, std::uint32_t nPodId) {
    folder = std::filesystem::temp_directory_path() / ("tavrin_" + strTag + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "PinFiles");
    for (const char* f : {"PkgsPinFiles.pkg", "PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
      std::ofstream(folder / "PinFiles" / f) << "";
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    setenv("BROLVANE_COUNTERS", (folder / "counters").c_str(), 1);

    const std::string strData = std::string(TAVRIN_BENCH_DATA_DIR) + "/";
    const std::string strFirst = strData + "bsdl/" + strBsdl;
    const std::string strBig = (folder / "BIG.bsd").string();
    test::WriteFile(strBig, test::MakeBsdl("BIG", 4, 0x0A000001u, kBigCells / 3, kBigCells % 3));
    std::string strText = test::ReadTextFile(strData + "boards/" + strBoard);
    const std::string strRelative = "../bsdl/" + strBsdl;
    strText.replace(strText.find(strRelative), strRelative.size(), strFirst);
    const std::string strLine = "device " + strDevice + " " + strFirst + "\n";
    strText.replace(strText.find(strLine), strLine.size(), strLine + "device BIG " + strBig + "\n");
    test::WriteFile((folder / "bench.board").string(), strText);
    setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);

    pDoc = std::make_unique<CZelvorDoc>(folder.string() + "/");
    for (const auto& [strName, strPath] : {std::pair{strDevice, strFirst}, std::pair{std::string("BIG"), strBig}}) {
      auto pDev = test::LoadSimDevice(strPath, "DUT" + strName, strName, CScanObj::kModeSamplePreload);
      if (!pDev) {
        bReady = false;
        pDev = std::make_unique<CScanObj>();
      }
      pDoc->m_listDevices.push_back(std::move(pDev));
    }
    pDoc->m_pPort = std::make_unique<CPodUsbPort>(pDoc->m_nZoom, strData, nPodId, 1, 1, kCableUsbPod);
    pDoc->m_bPortDefined = pDoc->m_bHasDevices = 1;
    pView = std::make_unique<CZelvorView>(*pDoc, host);
    WriteImage();
  }
  ~CBenchBoard() {
    pView.reset();
    if (pDoc->m_pPort) pDoc->m_pPort->ClosePort();
    pDoc.reset();
    unsetenv("BROLVANE_COUNTERS");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  CScanObj& First() { return *pDoc->m_listDevices.front(); }
  std::string ImageFile() const { return (folder / "image.s19").string(); }
  // A Signal row on the first device's pin; a missing pin leaves the board unready.
  CScanFlashSetupInfo* AddRow(CFlashSetupRecord::RowList& rows, const std::string& strSignal,
                              const std::string& strPin, const std::string& strActive = "") {
    CScanFlashSetupInfo* pRow = test::AddSignalRow(rows, First(), strSignal, strPin, strActive);
    if (!pRow) bReady = false;
    return pRow;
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

  // Times run once per iteration and reports the scans it took and the wall
  // time per scan; a run that failed did not measure the program and verify path.
  void Measure(benchmark::State& state, const std::function<void()>& run, const char* pszFailed) {
    double dNs = 0;
    std::uint64_t nScans = 0;
    for (auto _ : state) {
      const std::uint64_t nBefore = Scans();
      const auto start = std::chrono::steady_clock::now();
      run();
      dNs += static_cast<double>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
      nScans += Scans() - nBefore;
      if (!g_bProgramOk || !g_bVerifyOk || g_bFlashAbort) {
        state.SkipWithError(pszFailed);
        return;
      }
    }
    state.counters["scans"] = static_cast<double>(nScans) / static_cast<double>(state.iterations());
    state.counters["ns_per_scan"] = nScans > 0 ? dNs / static_cast<double>(nScans) : 0;
  }

  CRunUi ui;
  test::CQuietViewHost host;
  std::filesystem::path folder;
  std::unique_ptr<CZelvorDoc> pDoc;
  std::unique_ptr<CZelvorView> pView;
  bool bReady = true;

 private:
  // 64 KiB of S1 records, 32 bytes each, from address 0.
  void WriteImage() {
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
    test::WriteFile(ImageFile(), strImage + "S9030000FC\n");
  }
};

}  // namespace tavrin::bench
