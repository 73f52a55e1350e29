// What makes the canvas larger makes its scroll size larger too: a device added
// below the canvas, a chain laid out again, LEDs placed past the canvas's edge,
// copies and new objects placed past it, objects dragged past it, a kind of
// object the View menu shows and a text box given a longer text or a larger font
// can each be scrolled to at once, with the labels under them, and stay in reach
// when a window that was larger than the canvas is made smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "ViewFixture.h"
#include "app/CommandRouter.h"
#include "app/ConfigPreferences.h"
#include "app/Resource.h"
#include "document/ScanFileCommands.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "platform/TextFile.h"
#include "view/ViewDrawing.h"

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

  // The document as Save writes it, read back into a new one.
  std::unique_ptr<CZelvorDoc> SavedCopy() const {
    auto pSaved = std::make_unique<CZelvorDoc>(kDataDir);
    EXPECT_EQ(1, ReadScanFileText(*pSaved, WriteScanFileText(*m_pDoc)));
    return pSaved;
  }

  // The view scrolled as far as its scroll range lets it towards a label's
  // bottom-right corner, the next tick draws the label: the first pixel of its
  // first character and the last of its last (the tests' text service fills
  // each character's cell but for a one-pixel edge) lie in the client area and
  // are black.
  ::testing::AssertionResult LabelShownWhenScrolledTo(const CRect& rcLabel) {
    const CSize client = m_host.m_size;
    auto held = [](int n, int nCanvas, int nClient) { return std::clamp(n, 0, std::max(0, nCanvas - nClient)); };
    m_host.m_scroll = CPoint{held(rcLabel.right - client.cx, m_host.m_total.cx, client.cx),
                             held(rcLabel.bottom - client.cy, m_host.m_total.cy, client.cy)};
    Tick();
    for (const CPoint pt : {CPoint{rcLabel.left + 1, rcLabel.top + 1}, CPoint{rcLabel.right - 2, rcLabel.bottom - 2}}) {
      const CPoint inClient{pt.x - m_host.m_scroll.x, pt.y - m_host.m_scroll.y};
      if (inClient.x < 0 || inClient.x >= client.cx || inClient.y < 0 || inClient.y >= client.cy)
        return ::testing::AssertionFailure()
               << "label point (" << pt.x << ", " << pt.y << ") out of the client at scroll (" << m_host.m_scroll.x
               << ", " << m_host.m_scroll.y << "), scroll size " << m_host.m_total.cx << " x " << m_host.m_total.cy;
      if (CanvasPixel(pt.x, pt.y) != kBlack)
        return ::testing::AssertionFailure() << "label point (" << pt.x << ", " << pt.y << ") not drawn";
    }
    return ::testing::AssertionSuccess();
  }
};

// The tests' text service has fixed metrics: a label's font, of height 24, 12 or
// 6 at zoom 4, 2 or 1, is 18, 9 or 4 pixels high, and each character is half that
// wide, rounded down. The label stands centred under the body.
CRect LabelUnder(CPoint pt, CSize body, int nPixelHeight, const std::string& strLabel) {
  const int nWidth = nPixelHeight / 2 * static_cast<int>(strLabel.size());
  const int nLeft = pt.x + body.cx / 2 - nWidth / 2;
  return CRect{nLeft, pt.y + body.cy, nLeft + nWidth, pt.y + body.cy + nPixelHeight};
}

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
  CSize body2;   // its size at zoom 2, which a label stands under; none for a text box
  unsigned nViewCommand;  // the View command that shows or hides the kind
  // Places a selected object at a point; a kind with a label under it gets the
  // text given.
  std::function<void(CZelvorDoc&, CPoint, const std::string&)> place;
  std::function<CPoint(const CZelvorDoc&)> newest;
};

// A text box reaches as far as its text was last drawn.
constexpr CSize kTextBoxExtent{150, 30};

template <class T, OwnedList<T> CZelvorDoc::*pList, SelectionList<T> CZelvorDoc::*pSelection>
KindCase Kind(const char* szKind, CSize margin, CSize body2, unsigned nViewCommand) {
  auto place = [](CZelvorDoc& d, CPoint pt, const std::string& strLabel) {
    auto p = std::make_unique<T>();
    p->m_nX = pt.x;
    p->m_nY = pt.y;
    p->m_bSelected = 1;
    if constexpr (std::is_same_v<T, CScanTextBox>)
      p->m_rectExtent = CRect{pt.x, pt.y, pt.x + kTextBoxExtent.cx, pt.y + kTextBoxExtent.cy};
    else
      p->m_strLabel = strLabel;
    (d.*pSelection).push_back(p.get());
    (d.*pList).push_back(std::move(p));
    d.m_bCanDuplicate = 1;
  };
  auto newest = [](const CZelvorDoc& d) { return CPoint{(d.*pList).back()->m_nX, (d.*pList).back()->m_nY}; };
  return KindCase{szKind, margin, body2, nViewCommand, place, newest};
}

using Doc = CZelvorDoc;
constexpr unsigned kLeds = ID_VIEW_LEDS;
constexpr unsigned kSwitches = ID_VIEW_SWITCHES;
const KindCase kKinds[] = {
    Kind<CScanTextBox, &Doc::m_listTextBoxes, &Doc::m_listSelTextBoxes>("text box", kTextBoxExtent, {},
                                                                        ID_VIEW_SHOW_TEXT_BOXES),
    Kind<CScanLED, &Doc::m_listLeds, &Doc::m_listSelLeds>("LED", {48, 48}, {24, 24}, kLeds),
    Kind<CScan7SegLED, &Doc::m_listSevenSegs, &Doc::m_listSelSevenSegs>("7-segment display", {42, 68}, {24, 38},
                                                                        kLeds),
    Kind<CScanHex7SegLED, &Doc::m_listHexSevenSegs, &Doc::m_listSelHexSevenSegs>("hex display", {42, 68}, {24, 38},
                                                                                kLeds),
    Kind<CScanBarGraphLED, &Doc::m_listBarGraphs, &Doc::m_listSelBarGraphs>("bar graph", {61, 123}, {33, 67}, kLeds),
    Kind<CScanToggle, &Doc::m_listToggles, &Doc::m_listSelToggles>("toggle", {48, 48}, {24, 24}, kSwitches),
    Kind<CScanMulti, &Doc::m_listMultis, &Doc::m_listSelMultis>("multi switch", {48, 48}, {24, 24}, kSwitches),
    Kind<CScanThumbWheel, &Doc::m_listThumbWheels, &Doc::m_listSelThumbWheels>("thumbwheel", {39, 90}, {19, 45},
                                                                              kSwitches),
    Kind<CScanDIPswitch, &Doc::m_listDipSwitches, &Doc::m_listSelDipSwitches>("DIP switch", {61, 123}, {33, 67},
                                                                             kSwitches),
};

const KindCase& KindNamed(const std::string& strKind) {
  return *std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindCase& k) { return k.szKind == strKind; });
}

// The Preferences check box that shows the same kind as a View command.
int PreferencesBoxOf(unsigned nViewCommand) {
  switch (nViewCommand) {
    case ID_VIEW_LEDS: return CConfigPrefViewMenuP1::IDC_SHOW_LEDS;
    case ID_VIEW_SWITCHES: return CConfigPrefViewMenuP1::IDC_SHOW_SWITCHES;
    default: return CConfigPrefViewMenuP1::IDC_SHOW_TEXT_BOXES;
  }
}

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
    k.place(*m_pDoc, ptPast, "");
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
      k.place(*m_pDoc, w.ptSource, "");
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
// placed past the canvas but inside the window grows the canvas all the same,
// and the view's update raises it to the window, so that the bar graph can still
// be scrolled to once the window is made smaller again.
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
  EXPECT_EQ((CSize{1800, 1800}), (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
  EXPECT_EQ((CSize{1800, 1800}), m_host.m_total);
  m_host.m_size = CSize{640, 300};
  m_pView->OnSize(640, 300);
  EXPECT_EQ((CSize{1800, 1800}), m_host.m_total);
}

// A Maximize makes the window larger than the canvas, and the window then shows
// what lies between the canvas's edge and its own. An object there, of a kind
// hidden until its View command or Preferences shows it, grows the canvas to
// reach it and the label under it, so that after a Restore, with the window
// smaller than the canvas again, both lie in the scroll range and are drawn when
// scrolled to. The scroll range is the document's canvas, which a save writes.
TEST_F(ZelvorViewScrollSize, ObjectShownInALargerWindowStaysInReachWhenTheWindowShrinks) {
  // Preferences writes the configuration file into the work folder's PinFiles.
  std::filesystem::create_directories(m_folder / "PinFiles");
  m_pDoc->m_strWorkDir = m_folder.string() + "/";
  const CSize normal{640, 480}, maximized{1600, 1181};
  auto resize = [&](CSize client) {
    m_host.m_size = client;
    m_pView->OnSize(client.cx, client.cy);
  };
  // Below the canvas, inside the maximized window.
  const CPoint pt{200, 1040};
  // 27 characters of 4 pixels at 2X: wider than any body.
  const std::string strLabel = "A label wider than any body";
  for (const KindCase& k : kKinds) {
    for (const bool bByPreferences : {false, true}) {
      SCOPED_TRACE(std::string(k.szKind) + (bByPreferences ? ", shown by Preferences" : ", shown by the View menu"));
      m_pDoc->m_bDirty = 0;
      m_pDoc->OnFileNew();
      resize(normal);
      m_host.m_scroll = CPoint{};
      m_pView->OnUpdate();
      ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
      CCommandRouter router = Router();
      ASSERT_TRUE(router.Execute(k.nViewCommand));
      ASSERT_EQ(0, CheckOf(router, k.nViewCommand));
      k.place(*m_pDoc, pt, strLabel);

      resize(maximized);
      if (bByPreferences) {
        m_ui.ExpectSheet(CConfigPreferences::kCaption, [&](CPropertySheet& s) {
          static_cast<CConfigPreferences&>(s).m_pageViewMenu.UserClick(PreferencesBoxOf(k.nViewCommand));
          EXPECT_TRUE(s.PressOK());
        });
        ASSERT_TRUE(router.Execute(ID_FILE_CONFIG_PREFERENCES));
        m_ui.VerifyAllShown();
      } else {
        ASSERT_TRUE(router.Execute(k.nViewCommand));
      }
      ASSERT_EQ(1, CheckOf(router, k.nViewCommand));
      Tick();
      resize(normal);
      Tick();

      EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}), m_host.m_total);
      EXPECT_LE(pt.x + k.margin.cx, m_host.m_total.cx);
      EXPECT_LE(pt.y + k.margin.cy, m_host.m_total.cy);
      if (k.body2 == CSize{}) continue;
      const CRect rcLabel = LabelUnder(pt, k.body2, 9, strLabel);
      EXPECT_LE(rcLabel.right, m_host.m_total.cx);
      EXPECT_LE(rcLabel.bottom, m_host.m_total.cy);
      EXPECT_TRUE(LabelShownWhenScrolledTo(rcLabel));
    }
  }
}

// At 4X the label under an LED or a 7-segment display reaches below the body's
// margin, and a wide one past its right edge too. Where such a label sets the
// canvas's far corner, the canvas reaches the label's far corner on each path
// that grows it: the kind shown by the View menu, the object dragged there, and
// its label made longer by its right-click edit. Scrolled to that corner, the
// view shows the label whole.
TEST_F(ZelvorViewScrollSize, LabelSettingTheFarCornerAt4XCanBeScrolledTo) {
  const struct {
    const KindCase& kind;
    CSize body;    // at 4X
    CPoint pt;     // on the 4X grid of 16; the body reaches no further than the canvas, the label further
    int nDialog;   // its right-click edit
    int nLabelEdit;
  } kinds[] = {
      {KindNamed("LED"), {48, 48}, {944, 944}, CDlgAddLED::IDD, CDlgAddLED::IDC_LED_LABEL},
      {KindNamed("7-segment display"), {42, 68}, {944, 928}, CDlgAdd7SegLED::IDD, CDlgAdd7SegLED::IDC_LABEL},
  };
  // 9 characters of 9 pixels at 4X, 18 high.
  const std::string strLabel = "LED label";
  enum Path { kShown, kDragged, kEdited };
  const Path paths[] = {kShown, kDragged, kEdited};
  const char* const aszPath[] = {"shown by the View menu", "dragged there", "label edited"};
  const CPoint dragBy{160, 160};
  for (const auto& c : kinds) {
    for (const Path path : paths) {
      SCOPED_TRACE(std::string(c.kind.szKind) + ", " + aszPath[path]);
      m_pDoc->m_bDirty = 0;
      m_pDoc->OnFileNew();
      m_host.m_scroll = CPoint{};
      CCommandRouter router = Router();
      // With no devices the zoom leaves the canvas's size as it was.
      ASSERT_TRUE(router.Execute(ID_ZOOM_4X));
      Tick();
      const CSize canvas{1000, 1000};
      ASSERT_EQ(canvas, m_host.m_total);
      ASSERT_LE(c.pt.x + c.body.cx, canvas.cx);
      ASSERT_LE(c.pt.y + c.body.cy, canvas.cy);
      // The window at the canvas's far corner.
      m_host.m_scroll = CPoint{canvas.cx - m_host.m_size.cx, canvas.cy - m_host.m_size.cy};
      const CRect rcLabel = LabelUnder(c.pt, c.body, 18, strLabel);
      ASSERT_GT(rcLabel.right, canvas.cx);
      ASSERT_GT(rcLabel.bottom, canvas.cy);
      const CSize reached{rcLabel.right, rcLabel.bottom};
      switch (path) {
        case kShown:
          ASSERT_TRUE(router.Execute(c.kind.nViewCommand));
          c.kind.place(*m_pDoc, c.pt, strLabel);
          ASSERT_TRUE(router.Execute(c.kind.nViewCommand));
          break;
        case kDragged: {
          const CPoint from{c.pt.x - dragBy.x, c.pt.y - dragBy.y};
          c.kind.place(*m_pDoc, from, strLabel);
          m_pView->OnUpdate();
          ASSERT_EQ(canvas, m_host.m_total);
          const CPoint grab{from.x + 4 - m_host.m_scroll.x, from.y + 4 - m_host.m_scroll.y};
          m_pView->OnLButtonDown(MK_LBUTTON, grab);
          m_pView->OnMouseMove(MK_LBUTTON, grab);
          m_pView->OnMouseMove(MK_LBUTTON, CPoint{grab.x + dragBy.x, grab.y + dragBy.y});
          m_pView->OnLButtonUp(0, CPoint{grab.x + dragBy.x, grab.y + dragBy.y});
          ASSERT_EQ(c.pt, c.kind.newest(*m_pDoc));
          break;
        }
        case kEdited: {
          // A one-character label lies inside the body's width.
          c.kind.place(*m_pDoc, c.pt, "L");
          m_pView->OnUpdate();
          ASSERT_EQ(canvas.cx, m_host.m_total.cx);
          m_ui.ExpectDialog(c.nDialog, [&](CDialog& d) {
            d.UserEditText(c.nLabelEdit, strLabel);
            d.UserClick(IDOK);
          });
          m_pView->OnRButtonDown(0, CPoint{c.pt.x + 4 - m_host.m_scroll.x, c.pt.y + 4 - m_host.m_scroll.y});
          m_ui.VerifyAllShown();
          break;
        }
      }
      EXPECT_EQ(reached, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
      EXPECT_EQ(reached, m_host.m_total);
      EXPECT_TRUE(LabelShownWhenScrolledTo(rcLabel));
    }
  }
}

// One object a drag carries: its kind, where it starts and the label under it.
struct DragPiece {
  const char* szKind;  // an LED or a 7-segment display
  CPoint pt;
  std::string strLabel;
};

// The bodies at 1X and 4X, and the labels' pixel height there (the tests' text
// service: 4 or 18 high, each character half as wide).
CSize BodyAt(const std::string& strKind, int nZoom) {
  if (strKind == "LED") return nZoom == 1 ? CSize{12, 12} : CSize{48, 48};
  return nZoom == 1 ? CSize{13, 20} : CSize{42, 68};
}
int LabelHeightAt(int nZoom) { return nZoom == 1 ? 4 : 18; }

// The far corner of what the view draws of a piece at its place: the body and
// the label under it.
CPoint DrawnFarCorner(const DragPiece& piece, CPoint pt, int nZoom) {
  const CSize body = BodyAt(piece.szKind, nZoom);
  CPoint corner{pt.x + body.cx, pt.y + body.cy};
  if (piece.strLabel.empty()) return corner;
  const CRect rcLabel = LabelUnder(pt, body, LabelHeightAt(nZoom), piece.strLabel);
  return CPoint{std::max(corner.x, rcLabel.right), std::max(corner.y, rcLabel.bottom)};
}

// Selected objects dragged past the canvas's right or bottom edge by the first
// of them, at 1X and at 4X. Whatever lay under the cursor at the drag's first
// motion (the grabbed object, or nothing once that motion left it), every step
// grows the canvas to reach every object it moved and the label under it: after
// each motion the scroll range holds all of them, and the file Save writes holds
// the canvas and the objects where they were shown.
TEST_F(ZelvorViewScrollSize, EverythingADragMovedCanBeScrolledTo) {
  const struct {
    const char* szWhat;
    std::vector<DragPiece> pieces;  // all selected; the drag grabs the first
    bool bFirstMotionOff;           // the first motion leaves the grabbed object
    CPoint travel;                  // the cursor's way on from the first motion
  } cases[] = {
      {"an LED, down past the bottom", {{"LED", {400, 600}, "Lgy1"}}, true, {0, 600}},
      {"an LED with a long label, right past the edge",
       {{"LED", {400, 304}, "LONG_LABEL_REACH_TEST_0123456789"}}, true, {700, 0}},
      {"an LED and a display, by the LED, the display past the edge",
       {{"LED", {304, 304}, ""}, {"7-segment display", {600, 304}, "DISPLAY"}}, false, {420, 0}},
      {"a display and an LED, by the display, both past the bottom",
       {{"7-segment display", {600, 600}, ""}, {"LED", {304, 600}, "Lgy1"}}, true, {0, 500}},
  };
  const struct {
    unsigned nCommand;
    int nZoom;
  } zooms[] = {{ID_ZOOM_1X, 1}, {ID_ZOOM_4X, 4}};
  for (const auto& z : zooms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(z.nZoom) + "X, " + c.szWhat);
      m_pDoc->m_bDirty = 0;
      m_pDoc->OnFileNew();
      ASSERT_TRUE(Router().Execute(z.nCommand));
      Tick();  // the view takes the zoom
      m_host.m_scroll = CPoint{0, 300};
      m_pView->OnUpdate();
      ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);
      for (const DragPiece& piece : c.pieces) KindNamed(piece.szKind).place(*m_pDoc, piece.pt, piece.strLabel);
      auto placeOf = [&](const DragPiece& piece) { return KindNamed(piece.szKind).newest(*m_pDoc); };
      auto farCornerOf = [&](const DragPiece& piece) { return DrawnFarCorner(piece, placeOf(piece), z.nZoom); };
      auto everyPieceInReach = [&]() -> ::testing::AssertionResult {
        if (m_host.m_total != CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight})
          return ::testing::AssertionFailure() << "scroll size differs from the canvas";
        for (const DragPiece& piece : c.pieces) {
          const CPoint corner = farCornerOf(piece);
          if (corner.x > m_host.m_total.cx || corner.y > m_host.m_total.cy)
            return ::testing::AssertionFailure()
                   << piece.szKind << " reaches (" << corner.x << ", " << corner.y << ") past the scroll size "
                   << m_host.m_total.cx << " x " << m_host.m_total.cy;
        }
        return ::testing::AssertionSuccess();
      };
      auto client = [&](CPoint pt) { return CPoint{pt.x - m_host.m_scroll.x, pt.y - m_host.m_scroll.y}; };

      const DragPiece& grabbed = c.pieces.front();
      const CPoint grab{grabbed.pt.x + 2, grabbed.pt.y + 2};
      const CPoint first =
          c.bFirstMotionOff ? CPoint{grabbed.pt.x + BodyAt(grabbed.szKind, z.nZoom).cx + 4, grab.y} : grab;
      m_pView->OnLButtonDown(MK_LBUTTON, client(grab));
      m_pView->OnMouseMove(MK_LBUTTON, client(first));
      // On, as a hand moves the mouse, checking the reach after every motion.
      constexpr int kSteps = 16;
      for (int n = 1; n <= kSteps; ++n) {
        const CPoint cursor{first.x + c.travel.x * n / kSteps, first.y + c.travel.y * n / kSteps};
        m_pView->OnMouseMove(MK_LBUTTON, client(cursor));
        const ::testing::AssertionResult inReach = everyPieceInReach();
        EXPECT_TRUE(inReach) << "after motion " << n;
        if (!inReach) break;
      }
      m_pView->OnLButtonUp(0, client(CPoint{first.x + c.travel.x, first.y + c.travel.y}));
      EXPECT_TRUE(everyPieceInReach());

      // Some piece went past the edge it was dragged over.
      int nFarthest = 0;
      for (const DragPiece& piece : c.pieces) {
        const CPoint corner = farCornerOf(piece);
        nFarthest = std::max(nFarthest, c.travel.x > 0 ? corner.x : corner.y);
      }
      ASSERT_GT(nFarthest, 1000);

      const std::unique_ptr<CZelvorDoc> pSaved = SavedCopy();
      EXPECT_EQ((CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}),
                (CSize{pSaved->m_nCanvasWidth, pSaved->m_nCanvasHeight}));
      for (const DragPiece& piece : c.pieces) {
        SCOPED_TRACE(piece.szKind);
        EXPECT_EQ(placeOf(piece), KindNamed(piece.szKind).newest(*pSaved));
        const CPoint corner = farCornerOf(piece);
        EXPECT_LE(corner.x, pSaved->m_nCanvasWidth);
        EXPECT_LE(corner.y, pSaved->m_nCanvasHeight);
      }
    }
  }
}

// A two-line text box near the canvas's edge at 2X, given a longer first line by
// its right-click edit, or a larger font through the same dialog's font chooser:
// before anything is drawn again, its extent is what drawing it measures (the
// text's width plus 5, its height plus 3), the scroll range reaches it and the
// saved file holds both. The next tick draws it and changes neither.
TEST_F(ZelvorViewScrollSize, TextBoxGivenLongerTextOrALargerFontIsInReachBeforeItIsDrawn) {
  using D = CDlgAddTextBox;
  const std::string strLonger = "TEXTBOX line one is now very much longer than it was";
  const struct {
    const char* szWhat;
    CPoint pt;
    int nNewHeight;       // the font's new lfHeight; 0 keeps it
    const char* szFirst;  // the first line's new text; nullptr keeps it
    CSize text;           // the two lines as the tests' text service measures them
  } cases[] = {
      // Height 16 is 12 pixels, characters 6 wide.
      {"longer text", {800, 304}, 0, strLonger.c_str(), {52 * 6, 2 * 12}},
      // Height 40 is 30 pixels, characters 15 wide.
      {"larger font", {800, 960}, 40, nullptr, {16 * 15, 2 * 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    m_pDoc->m_bDirty = 0;
    m_pDoc->OnFileNew();
    m_host.m_scroll = CPoint{1000 - m_host.m_size.cx, 1000 - m_host.m_size.cy};
    auto owned = std::make_unique<CScanTextBox>();
    CScanTextBox& box = *owned;
    box.m_nX = c.pt.x;
    box.m_nY = c.pt.y;
    box.m_strText = "TEXTBOX line one\r\nTEXTBOX line two";
    box.m_lf = D::DefaultFont();
    m_pDoc->m_listTextBoxes.push_back(std::move(owned));
    m_pView->OnUpdate();
    Tick();
    ASSERT_EQ((CSize{1000, 1000}), m_host.m_total);

    m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      if (c.szFirst) d.UserEditText(D::IDC_TEXT, std::string(c.szFirst) + "\r\nTEXTBOX line two");
      if (c.nNewHeight) d.UserClick(D::IDC_SELECT_FONT);
      d.UserClick(IDOK);
    });
    if (c.nNewHeight) {
      m_ui.ExpectFont([&](CFontDialog& f) {
        f.m_lf.lfHeight = c.nNewHeight;
        return true;
      });
    }
    m_pView->OnRButtonDown(0, CPoint{c.pt.x + 4 - m_host.m_scroll.x, c.pt.y + 4 - m_host.m_scroll.y});
    m_ui.VerifyAllShown();

    const CRect extent{c.pt.x, c.pt.y, c.pt.x + c.text.cx + 5, c.pt.y + c.text.cy + 3};
    ASSERT_GT(std::max(extent.right, extent.bottom), 1000);
    EXPECT_EQ(extent, box.m_rectExtent);
    EXPECT_EQ((CSize{std::max(1000, extent.right), std::max(1000, extent.bottom)}), m_host.m_total);
    EXPECT_EQ(m_host.m_total, (CSize{m_pDoc->m_nCanvasWidth, m_pDoc->m_nCanvasHeight}));
    const std::unique_ptr<CZelvorDoc> pSaved = SavedCopy();
    ASSERT_EQ(1u, pSaved->m_listTextBoxes.size());
    EXPECT_EQ(extent, pSaved->m_listTextBoxes.front()->m_rectExtent);
    EXPECT_EQ(m_host.m_total, (CSize{pSaved->m_nCanvasWidth, pSaved->m_nCanvasHeight}));

    Tick();
    EXPECT_EQ(extent, box.m_rectExtent);
    EXPECT_EQ((CSize{std::max(1000, extent.right), std::max(1000, extent.bottom)}), m_host.m_total);
  }
}

}  // namespace zelvor_view_scroll_size_test
}  // namespace tavrin::test
