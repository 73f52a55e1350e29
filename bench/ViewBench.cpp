// The canvas view's heartbeat over a simulated chain of 10 devices with 3,000
// pins: one tick while scanning (a scan through the simulated pod, then only the
// pins whose captured value changed are filled again; a tenth of the pins change
// on every capture), and one full redraw of the port, the devices, their chain
// lines and every pin. Zoom 2, software surface of 1024 x 768.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/podsim/PodsimFiles.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/QuietUi.h"
#include "port/JtagPort.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace view_bench {

using namespace tavrin;

// Builds one simulated chain and times two kinds of canvas-view tick over it. CBenchChain writes
// BSDL files and a board file into a per-process temporary folder, reads each device for
// simulation, and lays it out. It then creates the simulated pod port and the view. CBenchHost
// gives the view a fixed 1024 x 768 client that scrolls and presents nothing. The changed-pins
// case scans and draws once before timing plain ticks; the redraw case forces a full redraw before
// every tick.
constexpr int kDevices = 10;
constexpr int kPinsPerDevice = 300;
constexpr int kChangingPinStep = 10;  // every tenth pin follows a blinking switch

// Installed for the benchmark's life; shows nothing.
class CBenchUi : public CQuietUi {
 public:
  CBenchUi() { SetUiBackend(this); }
  ~CBenchUi() override { SetUiBackend(nullptr); }
};
class CBenchHost : public IViewHost {
 public:
  CSize GetClientSize() const override { return CSize{1024, 768}; }
  CPoint GetScrollPosition() const override { return CPoint{}; }
  void SetScrollSizes(CSize, CSize, CSize) override {}
  void ScrollToPosition(CPoint) override {}
  void Invalidate() override {}
  void InvalidateRect(const CRect&) override {}
  void Present() override {}
  void SetCapture() override {}
  void ReleaseCapture() override {}
  bool HasCapture() const override { return false; }
  void SetCursor(ViewCursor) override {}
  CRect GetFrameRect() const override { return CRect{0, 0, 1024, 768}; }
  CPoint ClientToScreen(CPoint pt) const override { return pt; }
  bool IsKeyDown(unsigned) const override { return false; }
  void SetDragOutlines(const std::vector<CRect>&, int) override {}
};

// Pins in rows of 30 at a pitch of 10 canvas pixels.
void LayOut(CScanObj& dev, int x, int y) {
  // The body is 20 pixels wider and taller than the package, and the pin rectangles stay within
  // the package: the last of 300 pins, k = 299, spans (292, 92) to (300, 100).
  dev.m_rcPackage = CRect{0, 0, 304, 104};
  dev.m_rcBody = CRect{0, 0, 324, 124};
  dev.m_nWidth = 324;
  dev.m_nHeight = 124;
  dev.m_nX = x;
  dev.m_nY = y;
  dev.m_ptPinOrigin = CPoint{x + 10, y + 10};
  for (std::size_t k = 0; k < dev.m_ppPins.size(); ++k) {
    const int px = 2 + static_cast<int>(k % 30) * 10, py = 2 + static_cast<int>(k / 30) * 10;
    dev.m_ppPins[k].m_rcPin = CRect{px, py, px + 8, py + 8};
  }
  dev.m_bMoved = 1;
}

struct CBenchChain {
  CBenchChain() {
    folder = std::filesystem::temp_directory_path() / ("tavrin_viewbench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "PinFiles");
    std::ofstream(folder / "PinFiles" / "PkgsPinFiles.pkg") << "SOIC8 SO8\r\n";
    for (const char* f : {"PkgTypes.pkg", "PkgTypesDims.pkg", "MfrId.codes", "Flash_Mfr_ID.codes"})
      std::ofstream(folder / "PinFiles" / f) << "";
    std::ofstream(folder / "PinFiles" / "LPTz2.port") << "Pod\n0 0 64 128\n0 128 64 256\n128 32 64 64\n";
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);

    pDoc = std::make_unique<CZelvorDoc>(folder.string() + "/");
    std::string strBoard = "pod u1 0x1\nfloat 0\n";
    std::string strParts;
    for (int d = 0; d < kDevices; ++d) {
      const std::string strName = "DEV" + std::to_string(d);
      const std::string strPath = (folder / (strName + ".bsd")).string();
      test::WriteFile(strPath, test::MakeBsdl(strName, 6, 0x0A000001u, kPinsPerDevice));
      strBoard += "device " + strName + " " + strPath + "\n";
      // A blinking switch on every tenth pin, k = 0, 10, ..., 290, gives 30 switches per device
      // and 300 in all, named like S3_40.
      for (int k = 0; k < kPinsPerDevice; k += kChangingPinStep)
        strParts += "switch S" + std::to_string(d) + "_" + std::to_string(k) + " " + strName + ".IO(" +
                    std::to_string(k) + ") blink 1\n";
      auto pDev = std::make_unique<CScanObj>();
      std::vector<std::string> astrErrors;
      ReadBsdlForSimulation(strPath, "", *pDev, astrErrors);
      pDev->SetDefaultPinColors();
      pDev->m_nMode = CScanObj::kModeSamplePreload;
      pDev->m_strDutName = "DUT" + std::to_string(d + 1);
      pDev->m_strDeviceName = strName;
      // Two columns 380 apart and rows 150 apart: device 9 sits at (520, 640), so the extents end
      // at 844 on the right and 764 at the bottom.
      LayOut(*pDev, 140 + (d % 2) * 380, 40 + (d / 2) * 150);
      pDoc->m_nLastDeviceRight = std::max(pDoc->m_nLastDeviceRight, pDev->m_nX + pDev->m_nWidth);
      pDoc->m_nExtentBottom = std::max(pDoc->m_nExtentBottom, pDev->m_nY + pDev->m_nHeight);
      pDoc->m_listDevices.push_back(std::move(pDev));
    }
    test::WriteFile((folder / "bench.board").string(), strBoard + strParts);
    // The board file is complete and named in the environment before the port is created.
    setenv("BROLVANE_BOARD", (folder / "bench.board").c_str(), 1);
    CJtagPort::CreatePort(pDoc->m_pPort, kCableUsbPod, 1, 1, 2, folder.string() + "/", 1, 0, 0);
    pDoc->m_pPort->ResetTap();
    pDoc->m_bPortDefined = pDoc->m_bHasDevices = 1;
    pDoc->m_bViewChanged = 1;
    pDoc->m_nZoom = 2;
    pView = std::make_unique<CZelvorView>(*pDoc, host);
    pView->OnInitialUpdate();
  }
  ~CBenchChain() {
    // The view goes first, since it was built on a reference to the document, and the port is
    // closed before the document is released.
    pView.reset();
    if (pDoc->m_pPort) pDoc->m_pPort->ClosePort();
    pDoc.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing from the destructor.
    std::filesystem::remove_all(folder, ec);
  }

  // Declared first, so the quiet backend is installed before, and removed after, everything else
  // the chain builds.
  CBenchUi ui;
  CBenchHost host;
  std::filesystem::path folder;
  std::unique_ptr<CZelvorDoc> pDoc;
  std::unique_ptr<CZelvorView> pView;
};

void BM_TickChangedPins(benchmark::State& state) {
  CBenchChain chain;
  // A scan first, so the ticks have captured values to compare.
  chain.pView->OnScan();
  chain.pView->OnTimer(CZelvorView::kTimerId);  // the first tick draws everything
  for (auto _ : state) chain.pView->OnTimer(CZelvorView::kTimerId);
  const CScanObj& first = *chain.pDoc->m_listDevices.front();
  int nChanged = 0;
  // After the last tick, counts the cells of device 0 whose latest capture differs from the one
  // before it.
  for (std::size_t i = 0; i < first.m_pnCapturedCells.size(); ++i)
    nChanged += first.m_pnCapturedCells[i] != first.m_pnPrevCapturedCells[i];
  state.counters["changed_cells_dev0"] = nChanged;
  state.counters["pins"] = kDevices * kPinsPerDevice;
}
BENCHMARK(BM_TickChangedPins)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
  CBenchChain chain;
  for (auto _ : state) {
    // Set before every tick, so each timed tick is a full redraw rather than a changed-pins one.
    chain.pView->m_bRedrawAll = 1;
    chain.pView->OnTimer(CZelvorView::kTimerId);
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace view_bench
