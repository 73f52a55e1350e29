#pragma once
// A canvas view over a simulated board: a test view host, the document with its
// port on the simulated pod, and devices laid out as a row of pins each, so that
// a test can find every pin's pixels on the surface.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "podsim/PodsimFiles.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {

// Sizes and scroll positions in test failures.
inline void PrintTo(const CSize& size, std::ostream* os) { *os << size.cx << " x " << size.cy; }
inline void PrintTo(const CPoint& pt, std::ostream* os) { *os << "(" << pt.x << ", " << pt.y << ")"; }

namespace test {

class CTestViewHost : public IViewHost {
 public:
  CSize GetClientSize() const override { return m_size; }
  CPoint GetScrollPosition() const override { return m_scroll; }
  void SetScrollSizes(CSize total, CSize, CSize) override { m_total = total; }
  void ScrollToPosition(CPoint pt) override { m_scroll = pt; }
  void Invalidate() override { m_rcInvalid = CRect{0, 0, m_size.cx, m_size.cy}; }
  void InvalidateRect(const CRect& rc) override { m_rcInvalid = rc; }
  void Present() override { ++m_nPresents; }
  void SetCapture() override { m_bCapture = true; }
  void ReleaseCapture() override { m_bCapture = false; }
  bool HasCapture() const override { return m_bCapture; }
  void SetCursor(ViewCursor cursor) override { m_cursor = cursor; }
  CRect GetFrameRect() const override { return CRect{88, 88, 856, 625}; }
  CPoint ClientToScreen(CPoint pt) const override { return CPoint{pt.x + 100, pt.y + 120}; }
  bool IsKeyDown(unsigned) const override { return false; }
  void SetDragOutlines(const std::vector<CRect>& arc, int nBorder) override {
    m_arcOutlines = arc;
    m_nOutlineBorder = nBorder;
  }

  CSize m_size{640, 480};
  CPoint m_scroll;
  CSize m_total;
  CRect m_rcInvalid;
  int m_nPresents = 0;
  bool m_bCapture = false;
  ViewCursor m_cursor = ViewCursor::Arrow;
  std::vector<CRect> m_arcOutlines;
  int m_nOutlineBorder = 0;
};

// The USB pod of the simulator with a power switch and a count of TAP resets.
class CTestPort : public CPodUsbPort {
 public:
  CTestPort(int nZoom, const std::string& strDir)
      : CPodUsbPort(nZoom, strDir, 0x1234, 1, 1, kCableUsbPod) {}
  int IsTargetPowered() override { return m_bPowered; }
  int ResetTap() override {
    ++m_nResets;
    return CPodUsbPort::ResetTap();
  }
  int m_bPowered = 1;
  int m_nResets = 0;
};

// Pin k of a device sits at (k % kPinsPerRow) * kPinPitch, (k / kPinsPerRow) * kPinPitch
// from the pin origin.
constexpr int kPinsPerRow = 30;
constexpr int kPinPitch = 10;
constexpr int kPinSize = 8;
constexpr int kBodyMargin = 10;

inline void LayOutDevice(CScanObj& dev, int x, int y) {
  const int nPins = static_cast<int>(dev.m_ppPins.size());
  const int nCols = std::min(std::max(nPins, 1), kPinsPerRow);
  const int nRows = (nPins + kPinsPerRow - 1) / kPinsPerRow;
  const int nWidth = 4 + nCols * kPinPitch, nHeight = 4 + std::max(nRows, 1) * kPinPitch;
  dev.m_rcPackage = CRect{0, 0, nWidth, nHeight};
  dev.m_rcBody = CRect{0, 0, nWidth + 2 * kBodyMargin, nHeight + 2 * kBodyMargin};
  dev.m_nWidth = dev.m_rcBody.Width();
  dev.m_nHeight = dev.m_rcBody.Height();
  dev.m_nX = x;
  dev.m_nY = y;
  dev.m_ptPinOrigin = CPoint{x + kBodyMargin, y + kBodyMargin};
  for (int k = 0; k < nPins; ++k) {
    const int px = 2 + (k % kPinsPerRow) * kPinPitch, py = 2 + (k / kPinsPerRow) * kPinPitch;
    dev.m_ppPins[static_cast<std::size_t>(k)].m_rcPin = CRect{px, py, px + kPinSize, py + kPinSize};
  }
  dev.m_bMoved = 1;
}

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::temp_directory_path() /
               ("tavrin_view_" + std::to_string(getpid()) + "_" + pInfo->name());
    std::filesystem::create_directories(m_folder);
    const std::string strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    m_strBoardDevices.clear();
    m_pDoc = std::make_unique<CZelvorDoc>(std::string(TEST_DATA_DIR) + "/");
    m_pView = std::make_unique<CZelvorView>(*m_pDoc, m_host);
  }
  void TearDown() override {
    m_pView.reset();
    if (m_pDoc && m_pDoc->m_pPort) m_pDoc->m_pPort->ClosePort();
    m_pDoc.reset();
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

  std::string File(const std::string& strName) const { return (m_folder / strName).string(); }

  // A device DEVn of nIo bidirectional pins IO(k) (cells 3k input, 3k+1 output,
  // 3k+2 control with disable value 0), key "DUTn", user name "Un".
  CScanObj& AddDevice(int nIo, int x, int y) {
    const int n = static_cast<int>(m_pDoc->m_listDevices.size()) + 1;
    const std::string strEntity = "DEV" + std::to_string(n);
    const std::string strPath = File(strEntity + ".bsd");
    WriteFile(strPath, MakeBsdl(strEntity, 4, 0x0A000001u + static_cast<unsigned>(n), nIo));
    auto pDev = std::make_unique<CScanObj>();
    std::vector<std::string> astrErrors;
    EXPECT_TRUE(ReadBsdlForSimulation(strPath, "", *pDev, astrErrors)) << strPath;
    pDev->SetDefaultPinColors();
    pDev->m_nMode = CScanObj::kModeSamplePreload;
    pDev->m_strDutName = "DUT" + std::to_string(n);
    pDev->m_strDeviceName = "U" + std::to_string(n);
    LayOutDevice(*pDev, x, y);
    m_strBoardDevices += "device " + strEntity + " " + strPath + "\n";
    m_pDoc->m_listDevices.push_back(std::move(pDev));
    CScanObj& dev = *m_pDoc->m_listDevices.back();
    m_pDoc->m_nLastDeviceRight = dev.m_nX + dev.m_nWidth;
    m_pDoc->m_nExtentBottom = std::max(m_pDoc->m_nExtentBottom, dev.m_nY + dev.m_nHeight);
    m_pDoc->m_bHasDevices = 1;
    return dev;
  }
  // Writes the board (pod, the devices added so far, then extra lines) and opens
  // the port on it.
  CTestPort& OpenBoard(const std::string& strExtra = "") {
    WriteFile(File("view.board"), "pod u1 0x1234\nfloat 0\n" + m_strBoardDevices + strExtra);
    setenv("BROLVANE_BOARD", File("view.board").c_str(), 1);
    auto pPort = std::make_unique<CTestPort>(m_pDoc->m_nZoom, std::string(TEST_DATA_DIR) + "/");
    CTestPort& port = *pPort;
    EXPECT_EQ(port.m_bFailed, 0);
    port.m_nX = 20;
    port.m_nY = 40;
    m_pDoc->m_pPort = std::move(pPort);
    m_pDoc->m_bPortDefined = 1;
    m_pDoc->m_bViewChanged = 1;
    return port;
  }
  CTestPort& Port() { return static_cast<CTestPort&>(*m_pDoc->m_pPort); }

  // The pixel at the middle of a pin's rectangle, as the surface holds it.
  COLORREF PinPixel(const CScanObj& dev, int nPin) const {
    CRect rc = dev.m_ppPins[static_cast<std::size_t>(nPin)].m_rcPin;
    rc.OffsetRect(dev.m_ptPinOrigin.x - m_host.m_scroll.x, dev.m_ptPinOrigin.y - m_host.m_scroll.y);
    return m_pView->GetPrimarySurface().GetPixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  COLORREF CanvasPixel(int x, int y) const {
    return m_pView->GetPrimarySurface().GetPixel(x - m_host.m_scroll.x, y - m_host.m_scroll.y);
  }
  void Tick() { m_ui.TickAll(); }

  CScriptedUi m_ui;
  CTestViewHost m_host;
  std::filesystem::path m_folder;
  std::string m_strBoardDevices;
  std::unique_ptr<CZelvorDoc> m_pDoc;
  std::unique_ptr<CZelvorView> m_pView;
};

}  // namespace test
}  // namespace tavrin
