/*
 * Builds, draws and runs the six pin option dialogs from one table of variants. Each row of
 * kVariants gives a template, a family, an Inv flag and control ids. BuildLayout and
 * BuildMessageMap turn a row into a layout and a handler list, each built once per row and looked
 * up by the row's place in the table. OnInitDialog fills the controls from the public members the
 * opener set, and the handlers edit those members. OnApply and OnOK write the pin, the drive cells
 * and the redraw flag through the pointers the opener gave. DrawDiagram paints the pin picture
 * shown at the top.
 */
#include "devicedialogs/DlgPinOptions.h"

#include <array>
#include <cstddef>
#include <string>

#include "device/ScanPin.h"
#include "devicedialogs/DlgPinProperties.h"
#include "objects/dialogs/DlgLEDInfo.h"

namespace tavrin {

namespace {

using PinFamily = CDlgPinOptions::Family;

// Parent id of the scan cell controls: the View and Drive headings, the view boxes and the drive
// spins are all placed inside this group.
enum : int { IDC_PIN_CELL_GROUP = 1004 };

// Order: the three families, each plain then Inv. Help is the family's topic.
const CDlgPinOptions::Variant kVariants[] = {
    {179, PinFamily::Bypass, 0, {1444, 1445, 1446}, {}, {}, 0, 0, 1450, 1449, 1448, 1447, 0, 0x200B3},
    {218, PinFamily::Bypass, 1, {1451, 1452, 1453}, {}, {}, 0, 0, 1319, 1456, 1455, 1454, 0, 0x200B3},
    {178, PinFamily::SamplePreload, 0, {1476, 1477, 1478}, {}, {}, 1644, 1643, 1479, 1482, 1481, 1480, 0, 0x200B2},
    {219, PinFamily::SamplePreload, 1, {1315, 1316, 1304}, {}, {}, 1646, 1645, 1322, 1372, 1300, 1297, 0, 0x200B2},
    {180, PinFamily::Extest, 0, {1458, 1460, 1461}, {1459, 1463, 1465}, {1457, 1462, 1464}, 1647, 1648, 1469, 1468,
     1467, 1466, 1755, 0x200B4},
    {220, PinFamily::Extest, 1, {1470, 1471, 1472}, {1260, 1259, 1261}, {1319, 1318, 1320}, 1650, 1649, 1321, 1475,
     1474, 1473, 1756, 0x200B4},
};
// This count sizes the cached layout and message map arrays, so a row added to kVariants gets its
// own entry in both.
constexpr std::size_t kVariantCount = std::size(kVariants);

// Finds the row by pointer distance. It gives a valid row only for a reference into kVariants
// itself, which every derived constructor passes; a Variant stored anywhere else has no row here.
std::size_t IndexOf(const CDlgPinOptions::Variant& v) { return static_cast<std::size_t>(&v - kVariants); }

// Only non-Extest families call this, so any family other than Bypass gets the SamplePreload text.
// Extest writes its mode into an edit in OnInitDialog instead.
const char* ModeText(PinFamily eFamily) {
  return eFamily == PinFamily::Bypass ? "Current Mode: Bypass" : "Current Mode: Sample Preload";
}

// Lays the controls out top to bottom, with nRow counting the rows used. For Extest the rows are
// diagram 0, note 1, mode edit 2, cell group 3, pin row 4, Properties/Add LED/Apply 5 and
// OK/Cancel/Help 6. The other families drop the note and show a fixed mode text in row 1, so their
// pin row is 3 and their last row 5.
DialogLayout BuildLayout(const CDlgPinOptions::Variant& v) {
  using D = CDlgPinOptions;
  const bool bExtest = v.eFamily == PinFamily::Extest;
  DialogLayout layout{v.nTemplate, "Pin Options", {}};
  auto& c = layout.controls;
  int nRow = 0;
  c.push_back({D::IDC_DIAGRAM, ControlKind::Picture, "", 0, nRow++, 0, 1, 4});
  if (bExtest) {
    c.push_back({D::IDC_NOTE, ControlKind::Static,
                 "This diagram is a generic view that will apply to most devices. Consult vendor data sheet for "
                 "actual implementation details.",
                 0, nRow++, 0, 1, 4, 0, 0, 2});
    // The edit starts empty; OnInitDialog writes "Current Mode: Extest" or "Current Mode: Intest"
    // into it.
    c.push_back({v.nModeEditId, ControlKind::Edit, "", 0, nRow++, 0, 1, 4, CS_READONLY, 24});
  } else {
    c.push_back({D::IDC_MODE_TEXT, ControlKind::Static, ModeText(v.eFamily), 0, nRow++, 0, 1, 4});
  }
  // The view boxes of the Bypass pair only show what the canvas shows.
  const unsigned nViewStyle = v.eFamily == PinFamily::Bypass ? CS_DISABLED : 0u;
  c.push_back({IDC_PIN_CELL_GROUP, ControlKind::GroupBox, "Scan Cells", 0, nRow++, 0, 1, 4});
  c.push_back({IDC_STATIC, ControlKind::Static, "View", IDC_PIN_CELL_GROUP, 0, 0});
  const char* const aszCells[] = {"INPUT", "OUTPUT", "CONTROL"};
  // View boxes sit in column 0, rows 1 to 3 of the group, in the order input, output, control that
  // SelectView, Cell and the view handlers all assume.
  for (int i = 0; i < 3; ++i)
    c.push_back({v.anViewIds[i], ControlKind::CheckBox, aszCells[i], IDC_PIN_CELL_GROUP, 0, i + 1, 1, 1, nViewStyle});
  if (bExtest) {
    c.push_back({IDC_STATIC, ControlKind::Static, "Drive", IDC_PIN_CELL_GROUP, 1, 0});
    for (int i = 0; i < 3; ++i) {
      // Spins start disabled. OnInitDialog enables only those whose pin cell has a drive cell, so
      // a pin without one shows a greyed 0.
      c.push_back({v.anSpinIds[i], ControlKind::Spin, "", IDC_PIN_CELL_GROUP, 1, i + 1, 1, 1, CS_DISABLED, 2});
      // The spin box shows its own number; the buddy keeps the text in the model.
      c.push_back({v.anSpinEditIds[i], ControlKind::Edit, "0", IDC_PIN_CELL_GROUP, 2, i + 1, 1, 1,
                   CS_READONLY | CS_HIDDEN | CS_DISABLED, 2});
    }
  }
  // The indicator, pin label and Mark Pin box share one row. An id of 0 in the variant, as in both
  // Bypass rows, leaves the indicator or box out.
  const int nPinRow = nRow++;
  if (v.nIndicatorId) c.push_back({v.nIndicatorId, ControlKind::Picture, "", 0, nPinRow, 0, 1, 1, CS_HIDDEN});
  c.push_back({v.nPinLabelId, ControlKind::Edit, "", 0, nPinRow, 1, 1, 2, CS_READONLY, 12});
  if (v.nMarkId) c.push_back({v.nMarkId, ControlKind::CheckBox, "Mark Pin", 0, nPinRow, 3});
  c.push_back({v.nPropertiesId, ControlKind::PushButton, "Properties", 0, nRow, 1});
  c.push_back({v.nAddLedId, ControlKind::PushButton, "Add LED", 0, nRow, 2});
  c.push_back({v.nApplyId, ControlKind::PushButton, "Apply", 0, nRow++, 3});
  c.push_back({IDOK, ControlKind::PushButton, "OK", 0, nRow, 1, 1, 1, CS_DEFAULT});
  c.push_back({IDCANCEL, ControlKind::PushButton, "Cancel", 0, nRow, 2});
  c.push_back({IDHELP, ControlKind::PushButton, "Help", 0, nRow, 3});
  return layout;
}

// ---- The diagram -----------------------------------------------------------------

constexpr COLORREF kDiagramBlack = RGB(0, 0, 0);
constexpr COLORREF kDiagramWhite = RGB(255, 255, 255);
constexpr COLORREF kPath = RGB(220, 0, 0);
constexpr COLORREF kIdle = RGB(170, 170, 170);

// Rows of the three signals and the places of the parts, in pixels.
constexpr int kControlY = 50;
constexpr int kOutputY = 100;
constexpr int kInputY = 155;
constexpr int kCoreRight = 90;
constexpr int kCellLeft = 150;
constexpr int kCellRight = 230;
constexpr int kBufferLeft = 262;
constexpr int kBufferRight = 290;
constexpr int kEnableX = 276;
constexpr int kNodeX = 318;
constexpr int kPadLeft = 330;
constexpr int kPadY = 125;
constexpr int kChainX = 190;

// An active segment is drawn red and three pixels wide; an idle one is black and one pixel wide.
void DrawSegment(CDrawSurface& s, const std::vector<CPoint>& points, bool bActive) {
  s.Polyline(points, bActive ? kPath : kDiagramBlack, bActive ? 3 : 1);
}

// Centres the text in the box. Example: the core box runs from 10 to 90, so text 24 pixels wide
// starts at x = 10 + (80 - 24) / 2 = 38.
void DrawLabel(CDrawSurface& s, const CRect& box, const char* pszText, const LOGFONT& font) {
  const CSize extent = s.TextExtent(font, pszText);
  s.DrawText(box.left + (box.Width() - extent.cx) / 2, box.top + (box.Height() - extent.cy) / 2, font, kDiagramBlack,
             pszText);
}

// Each cell box is 30 pixels high, centred on its signal row, and spans x 150 to 230, so the
// signal lines meet its left and right edges.
void DrawCell(CDrawSurface& s, int nCenterY, const char* pszName, COLORREF fill, const LOGFONT& font) {
  const CRect box{kCellLeft, nCenterY - 15, kCellRight, nCenterY + 15};
  s.FillRect(box, fill);
  s.FrameRect(box, kDiagramBlack);
  DrawLabel(s, box, pszName, font);
}

// A buffer triangle between the two x positions, pointing at xTip.
void DrawBuffer(CDrawSurface& s, int xBase, int xTip, int y, bool bActive) {
  // The fourth point repeats the first to close the outline. The base is 24 pixels tall, and the
  // tip sits on the signal row.
  DrawSegment(s, {{xBase, y - 12}, {xBase, y + 12}, {xTip, y}, {xBase, y - 12}}, bActive);
}

// An octagon about 8 pixels across, centred on (x, y). It is drawn as an outline so the enable
// line behind it stays visible.
void DrawBubble(CDrawSurface& s, int x, int y, bool bActive) {
  const COLORREF color = bActive ? kPath : kDiagramBlack;
  s.Polyline({{x - 2, y - 4}, {x + 2, y - 4}, {x + 4, y - 2}, {x + 4, y + 2}, {x + 2, y + 4}, {x - 2, y + 4},
              {x - 4, y + 2}, {x - 4, y - 2}, {x - 2, y - 4}},
             color, 1);
}

}  // namespace

// Draws in fixed pixel coordinates on a surface resized to kDiagramWidth by kDiagramHeight. Only
// modes 2 and 3 take the pin away from the core; every other value, 0 and 1 included, draws the
// normal path.
void CDlgPinOptions::DrawDiagram(CDrawSurface& s, int nMode, bool bInv) {
  const bool bSample = nMode == 1;
  const bool bExtest = nMode == 2;
  const bool bIntest = nMode == 3;
  const bool bNormal = !bExtest && !bIntest;  // the core works the pin
  s.Resize(kDiagramWidth, kDiagramHeight, kDiagramWhite);
  s.FrameRect(s.Bounds(), kIdle);
  LOGFONT font;
  font.lfHeight = -11;
  font.SetFaceName("Arial");

  const CRect core{10, 30, kCoreRight, 180};
  s.FillRect(core, RGB(225, 230, 250));
  s.FrameRect(core, kDiagramBlack);
  DrawLabel(s, core, "Core", font);

  // Which signals carry the mode's data.
  const bool bCoreOut = bNormal || bIntest;  // core to control and output cells
  const bool bCoreIn = bNormal || bIntest;   // input cell to core
  const bool bPadSide = bNormal || bExtest;  // cells to buffers to pad and back
  // Example: in EXTEST bCoreOut and bCoreIn are false, so the core links stay black while the pad
  // side turns red. INTEST is the reverse, and the normal modes colour both.
  DrawSegment(s, {{kCoreRight, kControlY}, {kCellLeft, kControlY}}, bCoreOut);
  DrawSegment(s, {{kCoreRight, kOutputY}, {kCellLeft, kOutputY}}, bCoreOut);
  DrawSegment(s, {{kCellLeft, kInputY}, {kCoreRight, kInputY}}, bCoreIn);

  // Output buffer with its enable from the control cell; the Inv pin's enable
  // is active low, so a 1 in the control cell disables the output.
  DrawSegment(s, {{kCellRight, kOutputY}, {kBufferLeft, kOutputY}}, bPadSide);
  DrawBuffer(s, kBufferLeft, kBufferRight, kOutputY, bPadSide);
  // This is where the enable line meets the triangle's sloped top edge, so it touches the buffer.
  // Traced: 100 - 12 + (276 - 262) * 12 / (290 - 262) = 88 + 168 / 28 = 94.
  const int nEnableTop = kOutputY - 12 + (kEnableX - kBufferLeft) * 12 / (kBufferRight - kBufferLeft);
  // With bInv the line stops 8 pixels higher, at 86. The bubble centred at 90 then fills the gap
  // with its radius of 4, reaching down to 94.
  const int nEnableEnd = bInv ? nEnableTop - 8 : nEnableTop;
  DrawSegment(s, {{kCellRight, kControlY}, {kEnableX, kControlY}, {kEnableX, nEnableEnd}}, bPadSide);
  if (bInv) DrawBubble(s, kEnableX, nEnableTop - 4, bPadSide);
  s.DrawText(kEnableX + 6, kControlY + 4, font, kDiagramBlack, bInv ? "1 disables" : "1 enables");
  // The output runs right to the node column, then down to the pad row at y 125, where the input
  // path below branches off.
  DrawSegment(s, {{kBufferRight, kOutputY}, {kNodeX, kOutputY}, {kNodeX, kPadY}, {kPadLeft, kPadY}}, bPadSide);

  // Input buffer from the pad to the input cell.
  DrawSegment(s, {{kNodeX, kPadY}, {kNodeX, kInputY}, {kBufferRight, kInputY}}, bPadSide);
  // The base is at kBufferRight and the tip at kBufferLeft, so this triangle points left, toward
  // the input cell.
  DrawBuffer(s, kBufferRight, kBufferLeft, kInputY, bPadSide);
  DrawSegment(s, {{kBufferLeft, kInputY}, {kCellRight, kInputY}}, bPadSide);

  const CRect pad{kPadLeft, kPadY - 15, kPadLeft + 30, kPadY + 15};
  s.FillRect(pad, RGB(200, 160, 60));
  s.FrameRect(pad, kDiagramBlack);
  s.DrawText(kPadLeft + 4, pad.bottom + 4, font, kDiagramBlack, "Pin");

  // In BYPASS the cells are not in the chain; in the other modes they shift
  // from TDI to TDO and hold the values the mode captures or drives.
  const bool bCellsUsed = nMode >= 1 && nMode <= 3;
  // bCellsUsed holds for modes 1 to 3. The cells are filled yellow then and grey otherwise, and
  // the chain turns grey with them.
  const COLORREF cellFill = bCellsUsed ? RGB(255, 240, 170) : RGB(230, 230, 230);
  DrawCell(s, kControlY, "Control", cellFill, font);
  DrawCell(s, kOutputY, "Output", cellFill, font);
  DrawCell(s, kInputY, "Input", cellFill, font);
  const COLORREF chain = bCellsUsed ? kDiagramBlack : kIdle;
  // The chain runs from TDI below the input cell, up through the gaps between the cell boxes, to
  // TDO at y 8. Each box reaches 15 pixels above and below its row, which fixes these end points.
  s.Line(kChainX, kInputY + 15, kChainX, kInputY + 32, chain);
  s.Line(kChainX, kOutputY + 15, kChainX, kInputY - 15, chain);
  s.Line(kChainX, kControlY + 15, kChainX, kOutputY - 15, chain);
  s.Line(kChainX, kControlY - 15, kChainX, 8, chain);
  s.DrawText(kChainX + 5, 6, font, chain, "TDO");
  s.DrawText(kChainX + 5, kInputY + 19, font, chain, "TDI");

  // Any mode other than 1, 2 or 3 falls through to the BYPASS caption.
  const char* pszCaption = bExtest    ? "EXTEST: the cells drive and capture the pin"
                           : bIntest  ? "INTEST: the cells drive and capture the core"
                           : bSample ? "SAMPLE/PRELOAD: the cells capture the working pin"
                                      : "BYPASS: the pin works normally, its cells are idle";
  s.DrawText(8, kDiagramHeight - 18, font, kDiagramBlack, pszCaption);
}

// ---- The dialog ------------------------------------------------------------------

CDlgPinOptions::CDlgPinOptions(const Variant& variant) : CDialog(variant.nTemplate), m_variant(variant) {}

const DialogLayout& CDlgPinOptions::GetLayout() const {
  // The lambda runs once, on the first call, and builds the layouts of all six rows; every dialog
  // after that shares the same array.
  static const auto layouts = [] {
    std::array<DialogLayout, kVariantCount> a;
    for (std::size_t i = 0; i < kVariantCount; ++i) a[i] = BuildLayout(kVariants[i]);
    return a;
  }();
  return layouts[IndexOf(m_variant)];
}

// add skips any id of 0. Spin ids are zero outside the Extest rows, so only Extest gets spin
// handlers. Bypass gets no view handlers because its view boxes are disabled in the layout.
CDialog::MessageMap CDlgPinOptions::BuildMessageMap(const Variant& v) {
  using D = CDlgPinOptions;
  MessageMap map;
  auto add = [&map](int nId, int nCode, void (D::*handler)()) {
    // The member pointer is captured by value. The cast holds because these maps are only returned
    // by this class's GetMessageMap.
    if (nId) map.push_back({nId, nCode, [handler](CDialog& d) { (static_cast<D&>(d).*handler)(); }});
  };
  if (v.eFamily != PinFamily::Bypass) {
    add(v.anViewIds[0], BN_CLICKED, &D::OnInputView);
    add(v.anViewIds[1], BN_CLICKED, &D::OnOutputView);
    add(v.anViewIds[2], BN_CLICKED, &D::OnControlView);
  }
  add(v.anSpinIds[0], UDN_DELTAPOS, &D::OnInputSpin);
  add(v.anSpinIds[1], UDN_DELTAPOS, &D::OnOutputSpin);
  add(v.anSpinIds[2], UDN_DELTAPOS, &D::OnControlSpin);
  add(v.nMarkId, BN_CLICKED, &D::OnMarkPin);
  add(v.nPropertiesId, BN_CLICKED, &D::OnProperties);
  add(v.nAddLedId, BN_CLICKED, &D::OnAddLed);
  add(v.nApplyId, BN_CLICKED, &D::OnApply);
  return map;
}

// Built once for all rows on the first call, like the layouts, and indexed the same way.
const CDialog::MessageMap& CDlgPinOptions::GetMessageMap() const {
  static const auto maps = [] {
    std::array<MessageMap, kVariantCount> a;
    for (std::size_t i = 0; i < kVariantCount; ++i) a[i] = BuildMessageMap(kVariants[i]);
    return a;
  }();
  return maps[IndexOf(m_variant)];
}

void CDlgPinOptions::OnHelp() { WinHelp(m_variant.nHelpContext); }

// Only the pin label goes through data exchange. Every other control is set and read by hand in
// OnInitDialog and the handlers.
void CDlgPinOptions::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, m_variant.nPinLabelId, m_strPinLabel); }

// The order input, output, control matches anViewIds and the view kinds 1, 2, 4; i must be 0 to 2.
int CDlgPinOptions::Cell(int i) const {
  const int anCells[] = {m_nInputCell, m_nOutputCell, m_nControlCell};
  return anCells[i];
}

// The pin's cell number indexes the device's drive vector. Example: an input cell of 5 with a
// vector of 4 entries gives nullptr, as does a cell of -1 or a missing vector.
int* CDlgPinOptions::DriveCell(int i) const {
  const int nCell = Cell(i);
  if (!m_pDriveCells || nCell < 0 || nCell >= static_cast<int>(m_pDriveCells->size())) return nullptr;
  return &(*m_pDriveCells)[static_cast<std::size_t>(nCell)];
}

// Order matters here: the spins are reset before the drive loop sets them, and the mark picture is
// painted before it is shown.
int CDlgPinOptions::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  const PinFamily eFamily = m_variant.eFamily;
  // Bypass keeps this text and diagram mode 0. SamplePreload uses mode 1, and Extest uses 2 or 3.
  std::string strEnd = " in BYPASS Mode";
  int nDiagramMode = 0;
  if (eFamily == PinFamily::SamplePreload) {
    strEnd = " in SAMPLE PRELOAD Mode";
    nDiagramMode = 1;
  } else if (eFamily == PinFamily::Extest) {
    // Only m_nMode 3 means INTEST; any other value, including the default 2, is shown as EXTEST.
    const bool bIntest = m_nMode == 3;
    strEnd = bIntest ? " in INTEST Mode" : " in EXTEST Mode";
    nDiagramMode = bIntest ? 3 : 2;
    SetDlgItemText(m_variant.nModeEditId, bIntest ? "Current Mode: Intest" : "Current Mode: Extest");
  }
  // Example: a device named U1 and pin 12 in the Extest family with m_nMode 2 gives "Options for
  // U1 Pin 12 in EXTEST Mode".
  SetWindowText("Options for " + m_strDutName + " Pin " + m_strPinNumber + strEnd);
  DrawDiagram(m_diagram, nDiagramMode, m_variant.bInv != 0);
  SetPicture(IDC_DIAGRAM, &m_diagram);

  // Every Extest spin starts at range 0 to 1, position 0 and buddy text "0". The loop below
  // enables only the spins with a drive cell and moves them to its value.
  for (int i = 0; i < 3 && eFamily == PinFamily::Extest; ++i) {
    CSpinButtonCtrl spin = GetSpin(m_variant.anSpinIds[i]);
    spin.SetRange(0, 1);
    spin.SetPos(0);
    SetDlgItemText(m_variant.anSpinEditIds[i], "0");
  }

  // Bypass boxes stay disabled from the layout. In the other families a box is enabled only where
  // the pin has that cell.
  if (HasViewChoice())
    for (int i = 0; i < 3; ++i) GetDlgItem(m_variant.anViewIds[i])->EnableWindow(Cell(i) != -1);
  // The opener's view kind seeds the selection: 1 is input, 2 output and 4 control, while 3 ticks
  // both input and output. SelectView itself only ever sets 1, 2 or 4.
  m_nSelectedView = m_nViewKind;
  const int nView = m_nSelectedView;
  CheckDlgButton(m_variant.anViewIds[0], nView == 1 || nView == 3);
  CheckDlgButton(m_variant.anViewIds[1], nView == 2 || nView == 3);
  CheckDlgButton(m_variant.anViewIds[2], nView == 4);

  for (int i = 0; i < 3 && eFamily == PinFamily::Extest; ++i) {
    const int* pnDrive = DriveCell(i);
    if (!pnDrive) continue;
    GetDlgItem(m_variant.anSpinIds[i])->EnableWindow(1);
    GetDlgItem(m_variant.anSpinEditIds[i])->EnableWindow(1);
    // Any nonzero drive value shows as 1, the top of the spin's range.
    GetSpin(m_variant.anSpinIds[i]).SetPos(*pnDrive != 0 ? 1 : 0);
    ShowSpin(i);
  }

  // Only the families with a Mark Pin box, SamplePreload and Extest, paint the indicator; it is
  // painted once and then shown or hidden by the mark state.
  if (m_variant.nMarkId) {
    // A small red square, as a marked pin's frame on the canvas.
    m_markPicture.Resize(14, 14, RGB(255, 0, 0));
    m_markPicture.FrameRect(m_markPicture.Bounds(), kDiagramBlack, 2);
    SetPicture(m_variant.nIndicatorId, &m_markPicture);
    GetDlgItem(m_variant.nIndicatorId)->ShowWindow(m_bMarked ? SW_SHOW : SW_HIDE);
    CheckDlgButton(m_variant.nMarkId, m_bMarked != 0);
  }
  return 1;
}

// Maps box 0, 1, 2 to view kinds 1, 2, 4 and unticks the other two boxes, so at most one box stays
// ticked after a click.
void CDlgPinOptions::SelectView(int i) {
  static constexpr int kKinds[] = {1, 2, 4};
  m_nSelectedView = kKinds[i];
  // The box clicked keeps whatever tick the click gave it: clicking the
  // selected box clears it, yet its kind stays the choice.
  for (int j = 0; j < 3; ++j)
    if (j != i) CheckDlgButton(m_variant.anViewIds[j], 0);
}

// Copies the spin position into its hidden buddy edit as text.
void CDlgPinOptions::ShowSpin(int i) {
  SetDlgItemText(m_variant.anSpinEditIds[i], std::to_string(GetSpin(m_variant.anSpinIds[i]).GetPos()));
}

void CDlgPinOptions::OnMarkPin() {
  m_bMarked = !m_bMarked;
  GetDlgItem(m_variant.nIndicatorId)->ShowWindow(m_bMarked ? SW_SHOW : SW_HIDE);
  // m_bUnmarkPending is 1 only after this click has unmarked the pin; OnApply copies it into the
  // pin's m_bHighlighted.
  m_bUnmarkPending = m_bMarked ? 0 : 1;
}

void CDlgPinOptions::OnProperties() {
  // Works on copies. The child's values come back only when it ended with IDOK and set
  // m_bAccepted; otherwise every value and m_bPropertiesChanged stay as they were.
  CDlgPinProperties dlg(this);
  dlg.m_strPinName = m_strPinName;
  dlg.m_strPinNumber = m_strPinNumber;
  dlg.m_strNetName = m_strNetName;
  dlg.m_nInputHigh = m_nInputHigh;
  dlg.m_nInputLow = m_nInputLow;
  dlg.m_nOutputHigh = m_nOutputHigh;
  dlg.m_nOutputLow = m_nOutputLow;
  dlg.m_nTristateHigh = m_nTristateHigh;
  dlg.m_nTristateLow = m_nTristateLow;
  if (dlg.DoModal() != IDOK || !dlg.m_bAccepted) return;
  m_strPinName = dlg.m_strPinName;
  m_strPinNumber = dlg.m_strPinNumber;
  m_strNetName = dlg.m_strNetName;
  m_nInputHigh = dlg.m_nInputHigh;
  m_nInputLow = dlg.m_nInputLow;
  m_nOutputHigh = dlg.m_nOutputHigh;
  m_nOutputLow = dlg.m_nOutputLow;
  m_nTristateHigh = dlg.m_nTristateHigh;
  m_nTristateLow = dlg.m_nTristateLow;
  m_bPropertiesChanged = 1;
}

void CDlgPinOptions::OnAddLed() {
  CDlgLEDInfo dlg(this);
  // The counter, cells and current cell kind go in. Only m_bAccepted decides whether the results
  // come back, whatever DoModal returns.
  dlg.m_nLedCount = m_nLedCounter;
  dlg.m_nInputCell = m_nInputCell;
  dlg.m_nOutputCell = m_nOutputCell;
  dlg.m_nControlCell = m_nControlCell;
  dlg.m_nCellKind = m_nLedCellKind;
  dlg.DoModal();
  if (!dlg.m_bAccepted) return;
  // A later accepted LED replaces the earlier request: one LED per run.
  m_bLedRequested = 1;
  m_strLedName = dlg.m_strName;
  m_strLedLabel = dlg.m_strLabel;
  m_nLedColor = dlg.m_nColor;
  m_bLedInvert = dlg.m_bInvert;
  m_nLedLatching = dlg.m_nLatching;
  m_nLedCellKind = dlg.m_nCellKind;
}

void CDlgPinOptions::WriteDriveCells() {
  // Only Extest has drive spins. The other families leave the drive cells untouched, on both Apply
  // and OK.
  if (m_variant.eFamily != PinFamily::Extest) return;
  for (int i = 0; i < 3; ++i)
    if (int* pnDrive = DriveCell(i)) *pnDrive = GetSpin(m_variant.anSpinIds[i]).GetPos() != 0 ? 1 : 0;
}

void CDlgPinOptions::OnApply() {
  // Set before the null checks, so the opener sees that Apply ran even when no pin or redraw flag
  // was given.
  m_bApplied = 1;
  if (m_pbRedrawPins) *m_pbRedrawPins = 1;
  if (!m_pPin) return;
  CScanPin& pin = *m_pPin;
  // The number stays: bindings find the pin by it.
  pin.m_strName = m_strPinName;
  pin.m_strNetName = m_strNetName;
  pin.m_nInputHighColor = m_nInputHigh;
  pin.m_nInputLowColor = m_nInputLow;
  pin.m_nOutputHighColor = m_nOutputHigh;
  pin.m_nOutputLowColor = m_nOutputLow;
  pin.m_nTristateHighColor = m_nTristateHigh;
  pin.m_nTristateLowColor = m_nTristateLow;
  // Bypass stops here: it writes names and colours but never the view, mark or drive cells.
  if (!HasViewChoice()) return;
  pin.m_nViewKind = m_nSelectedView;
  pin.m_bMarked = m_bMarked;
  pin.m_bHighlighted = m_bUnmarkPending;
  WriteDriveCells();
}

void CDlgPinOptions::OnOK() {
  // m_nViewKind is what the opener reads back. Bypass keeps the value it came with.
  if (HasViewChoice()) m_nViewKind = m_nSelectedView;
  // Drive cells are written on OK as well as on Apply, so a spin change reaches the device without
  // pressing Apply.
  WriteDriveCells();
  CDialog::OnOK();
}

// ---- The six variants -------------------------------------------------------------

CDlgPinOptBypass::CDlgPinOptBypass(CDialog*) : CDlgPinOptions(kVariants[0]) {}
// Each wrapper binds one kVariants row in table order and ignores the parent pointer. The row's
// template id equals the class's IDD.
CDlgPinOptBypassInv::CDlgPinOptBypassInv(CDialog*) : CDlgPinOptions(kVariants[1]) {}
CDlgPinOptSamplePreload::CDlgPinOptSamplePreload(CDialog*) : CDlgPinOptions(kVariants[2]) {}
CDlgPinOptSamplePreloadInv::CDlgPinOptSamplePreloadInv(CDialog*) : CDlgPinOptions(kVariants[3]) {}
CDlgPinOptExtest::CDlgPinOptExtest(CDialog*) : CDlgPinOptions(kVariants[4]) {}
CDlgPinOptExtestInv::CDlgPinOptExtestInv(CDialog*) : CDlgPinOptions(kVariants[5]) {}

}  // namespace tavrin
