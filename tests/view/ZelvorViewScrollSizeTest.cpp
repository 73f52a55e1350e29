// What makes the canvas larger makes its scroll size larger too: a device added
// below the canvas, a chain laid out again, LEDs placed past the canvas's edge,
// copies and new objects placed past it and a kind of object the View menu shows
// can each be scrolled to at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "platform/TextFile.h"

namespace tavrin::test {
namespace zelvor_view_scroll_size_test {

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/";

class ZelvorViewScrollSize : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    m_pView->OnInitialUpdate();
  }
  CCommandRouter Router() { return CCommandRouter(CommandTargets{nullptr, m_pDoc.get(), m_pView.get()}); }

  // The scroll size is the canvas, and the far corner of every device lies in it.
  ::testing::AssertionResult EveryDeviceReachable() const {
    const CSize canvas{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight};
    if (m_host.m_total != canvas)
      return ::testing::AssertionFailure() << "scroll size " << m_host.m_total.cx << " x " << m_host.m_total.cy
                                           << ", canvas " << canvas.cx << " x " << canvas.cy;
    for (const auto& p : m_pDoc->m_listDevices) {
      if (p->m_nX + p->m_nWidth > m_host.m_total.cx || p->m_nY + p->m_nHeight > m_host.m_total.cy)
        return ::testing::AssertionFailure()
               << p->m_strDutName << " reaches " << p->m_nX + p->m_nWidth << ", " << p->m_nY + p->m_nHeight
               << " beyond the scroll size " << m_host.m_total.cx << " x " << m_host.m_total.cy;
    }
    return ::testing::AssertionSuccess();
  }
};

// Rows of one part added past the bottom of the canvas, by the menu (the file
// dialog names the part) or by the T key (the work folder's fixed file); then,
// for some, one part of another size on the last row.
struct AddCase {
  const char* szPart;  // a file of data/bsdl, or BGA1225 for the largest ball grid shipped
  unsigned nZoomCommand;
  bool bByKey;
  const char* szLastPart;
};

const AddCase kAddCases[] = {
    {"TVF256.bsd", ID_ZOOM_4X, false, nullptr},  // the 256-ball part at 4X
    {"TVF256.bsd", ID_ZOOM_4X, true, nullptr},
    {"TVX44.bsd", ID_ZOOM_4X, false, nullptr},  // a small part: three to a row
    {"BGA1225", ID_ZOOM_1X, false, nullptr},
    {"BGA1225", ID_ZOOM_2X, true, nullptr},
    // Wider than the canvas less its margin: each on a row of its own, the first
    // reaching past the canvas's width.
    {"BGA1225", ID_ZOOM_4X, false, nullptr},
    // Twice as tall as the row it joins, whose bottom the canvas just reaches.
    {"TVF256.bsd", ID_ZOOM_2X, false, "BGA1225"},
};

TEST_F(ZelvorViewScrollSize, EveryAddedDeviceCanBeScrolledTo) {
  // The T key reads its file from the work folder, which finds the pin files
  // through a link to the shipped ones.
  std::filesystem::create_directory_symlink(kDataDir + "PinFiles", m_folder / "PinFiles");
  m_pDoc->m_strWorkDir = m_folder.string() + "/";
  // The 256-ball part drawn on the largest ball grid the data ships.
  std::string strBig;
  ASSERT_TRUE(ReadWholeFile(kDataDir + "bsdl/TVF256.bsd", strBig, 1u << 20));
  for (std::size_t at; (at = strBig.find("FBGA256")) != std::string::npos;) strBig.replace(at, 7, "BGA1225");
  WriteFile(File("BGA1225.bsd"), strBig);

  for (const AddCase& c : kAddCases) {
    SCOPED_TRACE(std::string(c.szPart) + (c.bByKey ? " by key" : " by menu") + ", zoom command " +
                 std::to_string(c.nZoomCommand));
    m_pDoc->m_bDirty = 0;
    m_pDoc->OnFileNew();
    CCommandRouter router = Router();
    ASSERT_TRUE(router.Execute(c.nZoomCommand));
    Tick();
    auto pathOf = [&](const std::string& strPart) {
      return strPart == "BGA1225" ? File("BGA1225.bsd") : kDataDir + "bsdl/" + strPart;
    };
    const std::string strPath = pathOf(c.szPart);
    std::filesystem::copy_file(strPath, m_folder / "xc4003e_pc84.bsd",
                               std::filesystem::copy_options::overwrite_existing);
    const int nCanvasBottom = m_pDoc->m_nCanvasHeight;
    ASSERT_TRUE(EveryDeviceReachable());

    // Until a second row has started below the canvas the view had at first.
    int nRowsBelow = 0;
    int nLastTop = -1;
    while (nRowsBelow < 2) {
      ASSERT_LT(m_pDoc->m_listDevices.size(), 60u);
      if (c.bByKey) {
        m_pView->OnKeyDown('T', 1, 0);
      } else {
        m_ui.ExpectFileDialog(strPath);
        ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
      }
      m_ui.VerifyAllShown();
      const CScanObj& added = *m_pDoc->m_listDevices.back();
      ASSERT_EQ(1, added.m_bValid);
      if (added.m_nY > nLastTop && added.m_nY >= nCanvasBottom) ++nRowsBelow;
      nLastTop = added.m_nY;
      SCOPED_TRACE(added.m_strDutName);
      EXPECT_TRUE(EveryDeviceReachable());
      Tick();
      ASSERT_TRUE(EveryDeviceReachable());
    }
    if (!c.szLastPart) continue;
    const int nRowTop = m_pDoc->m_listDevices.back()->m_nY;
    m_ui.ExpectFileDialog(pathOf(c.szLastPart));
    ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
    m_ui.VerifyAllShown();
    const CScanObj& last = *m_pDoc->m_listDevices.back();
    ASSERT_EQ(nRowTop, last.m_nY);
    EXPECT_TRUE(EveryDeviceReachable());
  }
}

// Zoom 4X to 2X and back, from the bottom of a board several windows tall and
// from its top-left corner: the canvas follows the zoom alone, and the view keeps
// the same place of the board in sight, held inside the canvas.
TEST_F(ZelvorViewScrollSize, ZoomKeepsThePlaceInViewAndTheCanvasFollowsTheZoomOnly) {
  // A small window, which the 2X canvas exceeds both ways, so that only the zoom sizes it.
  m_host.m_size = CSize{320, 240};
  CCommandRouter router = Router();
  ASSERT_TRUE(router.Execute(ID_ZOOM_4X));
  for (int n = 0; n < 12; ++n) {
    m_ui.ExpectFileDialog(kDataDir + "bsdl/TVF256.bsd");
    ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
  }
  m_ui.VerifyAllShown();
  Tick();
  const CSize client = m_host.m_size;
  const CSize canvas4{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight};
  const CSize canvas2{canvas4.cx / 2, canvas4.cy / 2};
  ASSERT_GT(canvas2.cx, client.cx);
  ASSERT_GT(canvas2.cy, 2 * client.cy);
  ASSERT_EQ(canvas4, (CSize{2 * canvas2.cx, 2 * canvas2.cy}));
  const CScanObj& lowest = *m_pDoc->m_listDevices.back();
  auto canvas = [&] { return CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}; };

  struct Case {
    const char* szWhere;
    CPoint scroll4;    // where the 4X view starts
    CPoint scroll2;    // the same place at 2X
    CPoint scrollBack; // and at 4X again
  };
  const Case cases[] = {
      {"top-left", CPoint{}, CPoint{}, CPoint{}},
      // The bottom-right corner at 4X is the 2X canvas's, less the window.
      {"bottom-right", CPoint{canvas4.cx - client.cx, canvas4.cy - client.cy},
       CPoint{canvas2.cx - client.cx, canvas2.cy - client.cy},
       CPoint{2 * (canvas2.cx - client.cx), 2 * (canvas2.cy - client.cy)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhere);
    m_host.m_scroll = c.scroll4;
    ASSERT_TRUE(router.Execute(ID_ZOOM_2X));
    EXPECT_EQ(canvas(), canvas2);
    EXPECT_EQ(m_host.m_total, canvas2);
    EXPECT_EQ(m_host.m_scroll, c.scroll2);
    Tick();
    EXPECT_EQ(canvas(), canvas2);

    ASSERT_TRUE(router.Execute(ID_ZOOM_4X));
    EXPECT_EQ(canvas(), canvas4);
    EXPECT_EQ(m_host.m_total, canvas4);
    EXPECT_EQ(m_host.m_scroll, c.scrollBack);
    Tick();
  }
  // From the bottom the lowest device stays in view at 2X.
  m_host.m_scroll = CPoint{0, canvas4.cy - client.cy};
  ASSERT_TRUE(router.Execute(ID_ZOOM_2X));
  EXPECT_LT(m_host.m_scroll.y, lowest.m_nY + lowest.m_nHeight);
  EXPECT_GT(m_host.m_scroll.y + client.cy, lowest.m_nY);
}

// Commands that lay the chain out again from its head: fifteen devices piled up
// where the user dragged them go back into rows of two, past the canvas.
struct RelayCase {
  const char* szName;
  unsigned nCommand;
};

const RelayCase kRelayCases[] = {
    {"Refresh Parts", ID_EDIT_REFRESH_PARTS},
    {"Delete of the first device", ID_EDIT_DELETE},
};

TEST_F(ZelvorViewScrollSize, ChainLaidOutAgainCanBeScrolledTo) {
  for (const RelayCase& c : kRelayCases) {
    SCOPED_TRACE(c.szName);
    m_pDoc->m_bDirty = 0;
    m_pDoc->OnFileNew();
    ASSERT_EQ(2, m_pDoc->m_nZoom);
    m_pDoc->m_bAutoPlaceParts = 1;
    // 324 x 124 at 40 apart: two to a row, rows 164 apart from y 40.
    for (int n = 0; n < 15; ++n) AddDevice(300, 100 + 8 * n, 100);
    m_pDoc->m_bViewChanged = 1;
    Tick();
    ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);

    CScanObj& first = *m_pDoc->m_listDevices.front();
    first.m_bSelected = 1;
    m_pDoc->m_listSelDevices.push_back(&first);
    m_pDoc->m_bCanDelete = 1;
    ASSERT_TRUE(Router().Execute(c.nCommand));
    ASSERT_GT(m_pDoc->m_listDevices.back()->m_nY, 1000);
    EXPECT_TRUE(EveryDeviceReachable());
    Tick();
    EXPECT_TRUE(EveryDeviceReachable());
  }
}

// The bulk add places its LEDs in columns from the new-object point; a column
// that runs past the canvas's bottom can be scrolled to.
TEST_F(ZelvorViewScrollSize, BulkAddedLedsPastTheCanvasCanBeScrolledTo) {
  using D = CDlgAddLEDsAndSwitches;
  AddDevice(8, 100, 100);
  m_pDoc->m_bViewChanged = 1;
  Tick();
  ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
  m_pDoc->m_ptNewObject = CPoint{96, 904};
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    const int nLed = d.GetComboBox(D::IDC_TYPE).FindStringExact(-1, "LED");
    ASSERT_GE(nLed, 0);
    d.UserSelect(D::IDC_TYPE, nLed);
    for (int i = 0; i < 8; ++i) d.UserClick(D::IDC_ADD);
    d.UserClick(IDOK);
  });
  ASSERT_TRUE(Router().Execute(ID_BULK_LEDS_AND_SWITCHES));
  m_ui.VerifyAllShown();
  ASSERT_EQ(8u, m_pDoc->m_listLeds.size());
  int nLowest = 0;
  for (const auto& p : m_pDoc->m_listLeds) nLowest = std::max(nLowest, p->m_nY);
  ASSERT_GT(nLowest, 1000);
  // The canvas reaches past the lowest LED by an LED's margin.
  EXPECT_EQ(nLowest + 78, m_pDoc->m_nCanvasHeight);
  EXPECT_EQ(m_pDoc->m_nCanvasHeight, m_host.m_total.cy);
  Tick();
  EXPECT_EQ(m_pDoc->m_nCanvasHeight, m_host.m_total.cy);
}

// One kind of canvas object: a test places one selected object of it and finds
// where the newest lies.
struct KindCase {
  const char* szKind;
  CSize margin;  // the largest size the kind is drawn at
  unsigned nViewCommand;  // the View command that shows or hides the kind
  std::function<void(CZelvorDoc&, CPoint)> place;
  std::function<CPoint(const CZelvorDoc&)> newest;
};

// A text box reaches as far as its text was last drawn.
constexpr CSize kTextBoxExtent{150, 30};

template <class T, OwnedList<T> CZelvorDoc::*pList, SelectionList<T> CZelvorDoc::*pSelection>
KindCase Kind(const char* szKind, CSize margin, unsigned nViewCommand) {
  auto place = [](CZelvorDoc& d, CPoint pt) {
    auto p = std::make_unique<T>();
    p->m_nX = pt.x;
    p->m_nY = pt.y;
    p->m_bSelected = 1;
    if constexpr (std::is_same_v<T, CScanTextBox>)
      p->m_rectExtent = CRect{pt.x, pt.y, pt.x + kTextBoxExtent.cx, pt.y + kTextBoxExtent.cy};
    (d.*pSelection).push_back(p.get());
    (d.*pList).push_back(std::move(p));
    d.m_bCanDuplicate = 1;
  };
  auto newest = [](const CZelvorDoc& d) { return CPoint{(d.*pList).back()->m_nX, (d.*pList).back()->m_nY}; };
  return KindCase{szKind, margin, nViewCommand, place, newest};
}

using Doc = CZelvorDoc;
constexpr unsigned kLeds = ID_VIEW_LEDS;
constexpr unsigned kSwitches = ID_VIEW_SWITCHES;
const KindCase kKinds[] = {
    Kind<CScanTextBox, &Doc::m_listTextBoxes, &Doc::m_listSelTextBoxes>("text box", kTextBoxExtent,
                                                                        ID_VIEW_SHOW_TEXT_BOXES),
    Kind<CScanLED, &Doc::m_listLeds, &Doc::m_listSelLeds>("LED", {48, 48}, kLeds),
    Kind<CScan7SegLED, &Doc::m_listSevenSegs, &Doc::m_listSelSevenSegs>("7-segment display", {42, 68}, kLeds),
    Kind<CScanHex7SegLED, &Doc::m_listHexSevenSegs, &Doc::m_listSelHexSevenSegs>("hex display", {42, 68}, kLeds),
    Kind<CScanBarGraphLED, &Doc::m_listBarGraphs, &Doc::m_listSelBarGraphs>("bar graph", {61, 123}, kLeds),
    Kind<CScanToggle, &Doc::m_listToggles, &Doc::m_listSelToggles>("toggle", {48, 48}, kSwitches),
    Kind<CScanMulti, &Doc::m_listMultis, &Doc::m_listSelMultis>("multi switch", {48, 48}, kSwitches),
    Kind<CScanThumbWheel, &Doc::m_listThumbWheels, &Doc::m_listSelThumbWheels>("thumbwheel", {39, 90}, kSwitches),
    Kind<CScanDIPswitch, &Doc::m_listDipSwitches, &Doc::m_listSelDipSwitches>("DIP switch", {61, 123}, kSwitches),
};

// The menu's check mark of a command.
int CheckOf(CCommandRouter& router, unsigned nCommand) {
  CCmdUI state(nCommand);
  router.Update(state);
  return state.m_nCheck;
}

// An object of a hidden kind past the canvas's far corner, as a scan file saved
// with its kind hidden brings one: the canvas does not reach it until its View
// command shows the kind, which grows the canvas and the scroll size to it at
// once. Hiding the kind again keeps the canvas, through the next update too.
// Every kind is drawn while its flag is set, so each flag starts and ends set.
TEST_F(ZelvorViewScrollSize, KindShownByTheViewMenuCanBeScrolledTo) {
  const CPoint ptPast{1100, 1200};
  auto canvas = [&] { return CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}; };
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.szKind);
    m_pDoc->m_bDirty = 0;
    m_pDoc->OnFileNew();
    m_pView->OnUpdate();
    ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
    CCommandRouter router = Router();
    ASSERT_TRUE(router.Execute(k.nViewCommand));
    ASSERT_EQ(0, CheckOf(router, k.nViewCommand));
    k.place(*m_pDoc, ptPast);
    m_pView->OnUpdate();
    ASSERT_EQ((CSize{1000, 1000}), canvas());

    ASSERT_TRUE(router.Execute(k.nViewCommand));
    ASSERT_EQ(1, CheckOf(router, k.nViewCommand));
    const CSize reached{ptPast.x + k.margin.cx, ptPast.y + k.margin.cy};
    EXPECT_EQ(reached, canvas());
    EXPECT_EQ(reached, m_host.m_total);

    ASSERT_TRUE(router.Execute(k.nViewCommand));
    EXPECT_EQ(reached, canvas());
    EXPECT_EQ(reached, m_host.m_total);
    Tick();
    m_pView->OnUpdate();
    EXPECT_EQ(reached, canvas());
    EXPECT_EQ(reached, m_host.m_total);
    // File, New keeps the View settings: the next kind starts shown.
    ASSERT_TRUE(router.Execute(k.nViewCommand));
    ASSERT_EQ(1, CheckOf(router, k.nViewCommand));
  }
}

// A copy lands 16 right of and below its source. With the window scrolled to
// the canvas's far corner, a copy whose margin reaches past the right or the
// bottom edge grows the canvas to reach it; one inside changes nothing.
TEST_F(ZelvorViewScrollSize, CopyPlacedPastTheEdgeCanBeScrolledTo) {
  for (const KindCase& k : kKinds) {
    const struct {
      const char* szWhere;
      CPoint ptSource;
      CSize canvas;  // after the Duplicate
    } wheres[] = {
        // The source 8 inside the edge, its copy 8 past it.
        {"right edge", {1000 - k.margin.cx - 8, 600}, {1008, 1000}},
        {"bottom edge", {500, 1000 - k.margin.cy - 8}, {1000, 1008}},
        {"inside", {500, 600}, {1000, 1000}},
    };
    for (const auto& w : wheres) {
      SCOPED_TRACE(std::string(k.szKind) + ", " + w.szWhere);
      m_pDoc->m_bDirty = 0;
      m_pDoc->OnFileNew();
      m_host.m_scroll = CPoint{1000 - m_host.m_size.cx, 1000 - m_host.m_size.cy};
      m_pView->OnUpdate();
      ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
      k.place(*m_pDoc, w.ptSource);
      ASSERT_TRUE(Router().Execute(ID_EDIT_DUPLICATE));
      const CPoint copy = k.newest(*m_pDoc);
      ASSERT_EQ((CPoint{w.ptSource.x + 16, w.ptSource.y + 16}), copy);
      EXPECT_EQ(w.canvas, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
      EXPECT_EQ(w.canvas, m_host.m_total);
      EXPECT_LE(copy.x + k.margin.cx, m_host.m_total.cx);
      EXPECT_LE(copy.y + k.margin.cy, m_host.m_total.cy);
    }
  }
}

// With Auto Place Parts off a device's copy stays 10 right of and below its
// source, and the canvas reaches two spacings past it.
TEST_F(ZelvorViewScrollSize, DeviceCopyPlacedPastTheEdgeCanBeScrolledTo) {
  m_pDoc->m_bAutoPlaceParts = 0;
  AddDevice(8, 136, 40);
  CScanObj& source = AddDevice(8, 0, 400);
  LayOutDevice(source, 1000 - source.m_nWidth - 4, 400);
  m_pDoc->m_bViewChanged = 1;
  Tick();
  ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
  source.m_bSelected = 1;
  m_pDoc->m_listSelDevices.push_back(&source);
  m_pDoc->m_posInsertAfter = &source;
  m_pDoc->m_bCanDuplicate = 1;
  ASSERT_TRUE(Router().Execute(ID_EDIT_DUPLICATE));
  ASSERT_EQ(3u, m_pDoc->m_listDevices.size());
  const CScanObj& copy = *m_pDoc->m_listDevices.back();
  ASSERT_EQ(source.m_nX + 10, copy.m_nX);
  EXPECT_EQ(copy.m_nX + copy.m_nWidth + 2 * m_pDoc->m_nSpace, m_pDoc->m_nCanvasWidth);
  EXPECT_EQ(1000, m_pDoc->m_nCanvasHeight);
  EXPECT_TRUE(EveryDeviceReachable());
}

// The Add commands place at the new-object point, the centre of the window, plus
// the cascade, and update no views. A bar graph at the last cascade step in a
// short window scrolled to the canvas's bottom lands past it, and the canvas
// grows to reach it. After a Maximize the window is larger than the canvas: one
// placed in the window leaves the canvas and the scroll size as they were.
TEST_F(ZelvorViewScrollSize, AddedObjectPastTheEdgeCanBeScrolledTo) {
  auto addBarGraph = [this] {
    m_ui.ExpectDialog(CDlgAddBarGraphLED::IDD, [](CDialog& d) { d.UserClick(IDOK); });
    ASSERT_TRUE(Router().Execute(ID_ADD_BAR_GRAPH_LED));
    m_ui.VerifyAllShown();
  };
  m_host.m_size = CSize{640, 300};
  m_pView->OnSize(640, 300);
  m_host.m_scroll = CPoint{0, 700};
  m_pView->OnUpdate();
  m_pView->OnDraw();
  m_pDoc->m_nNewObjectCascade = 112;
  ASSERT_NO_FATAL_FAILURE(addBarGraph());
  const CScanBarGraphLED& past = *m_pDoc->m_listBarGraphs.back();
  ASSERT_GT(past.m_nY + 123, 1000);
  EXPECT_EQ((CSize{1000, past.m_nY + 123}), (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
  EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}), m_host.m_total);

  m_pDoc->m_bDirty = 0;
  m_pDoc->OnFileNew();
  ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
  m_host.m_size = CSize{1800, 1800};
  m_pView->OnSize(1800, 1800);
  m_pView->OnDraw();
  ASSERT_NO_FATAL_FAILURE(addBarGraph());
  const CScanBarGraphLED& inside = *m_pDoc->m_listBarGraphs.back();
  ASSERT_GT(inside.m_nY + 123, 1000);
  ASSERT_LE(inside.m_nY + 123, 1800);
  EXPECT_EQ((CSize{1000, 1000}), (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
  EXPECT_EQ((CSize{1000, 1000}), m_host.m_total);
}

}  // namespace zelvor_view_scroll_size_test
}  // namespace tavrin::test
