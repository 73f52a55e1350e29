/*
 * Turns the lines a CScanFileLines holds into the document's devices, pins, displays, switches,
 * text boxes and settings, using one of three layouts chosen by the file's revision tag.
 * ReadByRevision sends the 2.0 to 3.1 and 4.0 to 5.0 tags to ReadScanFileOld and every other tag
 * to ReadScanFileCurrent. Each reader walks the lines in order through Next, which advances one
 * shared index, m_nIndex; Expect checks section lines, and Fits checks that enough lines are left
 * before each counted list. The first problem ends the read: Fail reports it as an open error,
 * Abandon shows a notice and empties the document, and m_bFailed keeps every later check silent.
 * Records repeated under several pins are merged by Adopt, and the layout values reach the
 * document through StoreLayoutValues only at the end of a read that did not fail.
 */
#include "document/ScanFileReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/MainFrame.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ScanFileCommands.h"
#include "document/ScanFileLines.h"
#include "document/ZelvorDoc.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

// A record met again under another pin is remembered once.
template <class T>
void AppendOnce(std::vector<T*>& list, T* p) {
  // The search compares addresses, so the list keeps the order in which records were first seen
  // and holds each object once.
  if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}

// These are the lines one record of each kind takes in the current layout, and Fits uses them as
// the least the remaining lines must hold. ReadLedRecord reads 17 lines plus an 18th for the
// undefined flag, which gives kLedLines; ReadToggleRecord reads 19 plus the flag, which gives 20.
constexpr int kLedLines = 18;
constexpr int kToggleLines = 20;
// ReadDisplayHead with its enable lines takes 17 lines, and ReadLitElement takes 12 per segment,
// so the other 84 of the 101 lines are the segments.
constexpr int kSevenSegLines = 101;
// The 17 head lines with the enable lines, then 9 lines per bit as ReadHexRecord reads them.
constexpr int kHexLines = 53;
// Six head lines, then 13 per bar: the 12 lines of ReadLitElement and the bar's invert line.
constexpr int kBarGraphLines = 110;
// Nine head lines, then 9 per bit as ReadThumbWheelRecord reads them.
constexpr int kThumbWheelLines = 72;
// Five head lines, then 11 per position as ReadDipSwitchRecord reads them.
constexpr int kDipLines = 93;
// The header holds name, label, hover text, place, grid, colour, undefined flag, row count and
// state; the rows are checked apart from it at kMultiRowLines each.
constexpr int kMultiHeaderLines = 10;
constexpr int kMultiRowLines = 9;
// Place (2), colour, border, text, 4 extent values, 13 font values, face name and grid: 24 lines.
// The older layouts without a grid line use 23.
constexpr int kTextBoxLines = 24;
// The fewest lines a pin block can have (no pin type, no multi-switch section).
constexpr int kMinPinLines = 43;
// Each of these rows holds nIr values and is read before the opcode strings. With nIr of 8, the
// rows take 40 lines.
constexpr int kOpcodeModeRows = 5;

// Record lengths of the older layouts: 4.0 to 5.0 bound records lack the
// undefined flag of LEDs and toggles and the hex display's enable lines; the
// 2.0 to 3.1 records lack every value the pin or a neighbour line gives.
constexpr int kLedLinesRev4 = 17;
// The 19 lines of ReadToggleRecord without the undefined flag.
constexpr int kToggleLinesRev4 = 19;
// The 7 head lines without the enable lines, then the same 9 lines per bit as the current layout.
constexpr int kHexLinesRev4 = 43;
// Name, place (2), latching, colour, invert and four pin lines. The label and display name are
// copied, and the cells come from the pin.
constexpr int kLedLinesRev2 = 10;
// This record still holds its cell kind and three cells, unlike the 2.0 to 3.1 LED.
constexpr int kToggleLinesRev2 = 15;
// Five head lines, then 7 per segment as ReadOldLitElement reads them.
constexpr int kSevenSegLinesRev2 = 54;
// Five head lines, then 4 per bit: pin name, pin number, device and state.
constexpr int kHexLinesRev2 = 21;
// Four head lines, then 8 per bar: the 7 lines of ReadOldLitElement and the invert line.
constexpr int kBarGraphLinesRev2 = 68;
// Seven head lines, then 8 per bit, because the DUT name is copied from the device name and not
// read.
constexpr int kThumbWheelLinesRev2 = 63;
// Three head lines, then 10 per position, because the display name is copied from the device and
// not read.
constexpr int kDipLinesRev2 = 83;
// D1 to D44 of an older device block without static names, cells or pins.
constexpr int kMinOldDeviceLines = 22;
// P1 to P27 and the seven binding flags; 4.0 to 5.0 add the two mark lines.
constexpr int kMinOldPinLinesRev2 = 18;
// The two extra lines are the marked and highlighted flags that ReadOldPin reads only outside the
// 2.0 to 3.1 group.
constexpr int kMinOldPinLinesRev4 = 20;

// ReadOldDevice passes this to Abandon when no new device appears in the chain or the add reports
// an error.
constexpr const char* kNoBsdlMessage =
    "Could not find the BSDL file for one of the devices in the saved file,\n"
    "Make sure the BSDL files are in the \\bsdl\\ folder in the Tavrin Directory";

// The ending a 2.0 to 3.1 segment or bar text gets from the cell it views.
std::string ViewingSuffix(int nCellKind) {
  // Only kinds 1, 2 and 4 add text. Any other kind, 0 included, gives an empty string, so
  // ResolveOldCells leaves the binding text as it was read.
  switch (nCellKind) {
    case 1: return ";  viewing INPUT cell";
    case 2: return ";  viewing OUTPUT cell";
    case 4: return ";  viewing TRISTATE cell";
    default: return {};
  }
}

template <class T>
void TakeCellsOf(T& element, const CScanPin& pin) {
  // The pin's view kind becomes the element's cell kind, and the pin's three cells are copied with
  // it. This serves records that store no cells of their own.
  element.m_nCellKind = pin.m_nViewKind;
  element.m_nInputCell = pin.m_nInputCell;
  element.m_nOutputCell = pin.m_nOutputCell;
  element.m_nControlCell = pin.m_nControlCell;
}

// If OnAddPort sets up no port, the current layout shows this message and reads on without a port,
// while the older layouts abandon the read.
constexpr const char* kNoPortMessage =
    "Could not add a port for this file, Make sure there is an availabe parallel port\n";

// The TCK rate index a file without one gets from its cable type.
int TckIndexOfCableType(int nCableType) {
  // Only the listed types have their own index, and every other type gets 1. This is used only
  // when the layout has no TCK line.
  switch (nCableType) {
    case 7: return 2;
    case 8: return 4;
    case 9: return 2;
    case 10: return 12;
    case 11: return 10;
    case 12: return 28;
    case 48: return 4;
    default: return 1;
  }
}

// The object already read that a copy under another pin stands for: first
// equal one in list order, else the new object joins the list.
template <class T, class Equal>
T* Adopt(OwnedList<T>& list, std::unique_ptr<T> object, Equal equal) {
  // The first stored object the predicate calls equal wins, and the new object is freed as its
  // unique_ptr leaves scope. Every pin that shares the display then binds the same object; for
  // example, a display named A at (10, 20) read under two pins becomes one object.
  for (const auto& p : list)
    if (equal(*p, *object)) return p.get();
  list.push_back(std::move(object));
  return list.back().get();
}

template <class T>
bool SameNameAndPlace(const T& a, const T& b) {
  // Name and both coordinates must match, so two displays with the same name at different places
  // stay apart.
  return a.m_strName == b.m_strName && a.m_nX == b.m_nX && a.m_nY == b.m_nY;
}

// Switches are told apart by their place and bindings too: two switches that
// only share a name are different switches.
bool SameWheel(const CScanThumbWheel& a, const CScanThumbWheel& b) {
  // The bits are checked only after name and place match.
  if (!SameNameAndPlace(a, b)) return false;
  // Each bit compares its device name and pin number, and one difference at any bit makes the two
  // wheels distinct.
  for (size_t i = 0; i < a.m_aBits.size(); ++i)
    if (a.m_aBits[i].m_strDeviceName != b.m_aBits[i].m_strDeviceName ||
        a.m_aBits[i].m_strPinNumber != b.m_aBits[i].m_strPinNumber)
      return false;
  return true;
}
bool SameDip(const CScanDIPswitch& a, const CScanDIPswitch& b) {
  // The positions are compared only after name and place match.
  if (!SameNameAndPlace(a, b)) return false;
  // Each position compares its device and pin number, and one difference makes the two switches
  // distinct.
  for (size_t i = 0; i < a.m_aPositions.size(); ++i)
    if (a.m_aPositions[i].m_strDevice != b.m_aPositions[i].m_strDevice ||
        a.m_aPositions[i].m_strPinNumber != b.m_aPositions[i].m_strPinNumber)
      return false;
  return true;
}
bool SameMulti(const CScanMulti& a, const CScanMulti& b) {
  // The rows vary in number, so different row counts settle the matter before any row is compared.
  if (!SameNameAndPlace(a, b) || a.m_pRows.size() != b.m_pRows.size()) return false;
  for (size_t i = 0; i < a.m_pRows.size(); ++i)
    if (a.m_pRows[i].m_strDeviceName != b.m_pRows[i].m_strDeviceName ||
        a.m_pRows[i].m_strPinNumber != b.m_pRows[i].m_strPinNumber)
      return false;
  return true;
}


}  // namespace

// ---- Lines ----

std::string_view CScanFileReader::Next() {
  // A read before the start or past the end gives an empty line but still moves the index. A short
  // file therefore reads as empty strings and zeros instead of stopping, and Remaining reports 0.
  if (m_nIndex < 0 || m_nIndex >= m_lines.m_nScanLineCount) {
    ++m_nIndex;
    return {};
  }
  return m_lines.m_astrScanLines[static_cast<size_t>(m_nIndex++)];
}

int CScanFileReader::NextInt() { return ParseLeadingInt(Next()); }

int CScanFileReader::NextColor() {
  // Colours were written unsigned; the floating-point read keeps all 32 bits.
  const std::string_view s = Next();
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && s[i] == '+') ++i;
  double v = 0;
  // A line with no number leaves v at 0.
  std::from_chars(s.data() + i, s.data() + s.size(), v);
  // These bounds keep the conversion to long long defined. Infinity, NaN and values beyond about
  // ±9.2e18 all give 0.
  if (!std::isfinite(v) || v >= 9.2e18 || v <= -9.2e18) return 0;
  // Only the low 32 bits are kept. For example, "4294967295" becomes 4294967295.0, then the long
  // long 4294967295, then 0xFFFFFFFF, which is -1 as an int. "-1" also becomes 0xFFFFFFFF and so
  // -1.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<long long>(v)));
}

char CScanFileReader::NextChar() {
  const std::string_view s = Next();
  // An empty line, or a read past the end, gives '\0'.
  return s.empty() ? '\0' : s[0];
}

// The result is clamped at zero because Next keeps raising m_nIndex past the last line.
int CScanFileReader::Remaining() const { return std::max(m_lines.m_nScanLineCount - m_nIndex, 0); }

void CScanFileReader::Fail(const char* pszMessage) {
  // Only the first failure is reported. ReportScanFileOpenError puts the open-error text before
  // the message and empties the document, and any later Fail or Abandon does nothing.
  if (m_bFailed) return;
  m_bFailed = true;
  ReportScanFileOpenError(m_doc, pszMessage);
}

// Abandon shows an information box without the open-error text, then empties the document through
// EmptyDocumentAfterFailedRead. It shares m_bFailed with Fail, so only one of them ever acts.
void CScanFileReader::Abandon(const char* pszMessage) {
  if (m_bFailed) return;
  m_bFailed = true;
  AfxMessageBox(pszMessage, MB_ICONINFORMATION);
  EmptyDocumentAfterFailedRead(m_doc);
}

// After a failure this returns false without reading, so a chain of checks stops at the first. The
// whole line must match exactly, and trailing blanks count as a difference.
bool CScanFileReader::Expect(const char* pszLine, const char* pszMessage) {
  if (m_bFailed) return false;
  if (Next() == pszLine) return true;
  Fail(pszMessage);
  return false;
}

// The product is taken in long long, so a huge count cannot overflow, and a negative count fails.
// For example, three text boxes need 72 lines, and with 70 left the read fails with the message.
// The check is only a lower bound and does not prove that each record is well formed.
bool CScanFileReader::Fits(long long nCount, long long nEach, const char* pszMessage) {
  if (m_bFailed) return false;
  if (nCount >= 0 && nCount * nEach <= Remaining()) return true;
  Fail(pszMessage);
  return false;
}

// Each flag implies the ones for older layouts. rev7.4 sets bTck, bWindow and bShowLines but not
// bMulti, and rev6.0 sets none of them.
CScanFileReader::Layout CScanFileReader::CurrentLayout() const {
  const std::string& r = m_lines.m_strScanFileRev;
  const bool b90 = r == "rev9.0" || r == "rev9.1" || r == "rev9.2" || r == "rev9.3";
  Layout l;
  l.bMulti = b90 || r == "rev8.0";
  l.bTck = l.bMulti || r == "rev7.4";
  l.bWindow = l.bTck || r == "rev7.3";
  l.bShowLines = l.bWindow || r == "rev7.0";
  // Several headers share the rev9.3 tag. Only the Omvyre 2.1 header sets m_bScanRev21, so that
  // file alone lacks the two emulation lines.
  l.bEmu = r == "rev9.3" && !m_lines.m_bScanRev21;
  return l;
}

// rev6.0 and every later tag go to the current reader.
int CScanFileReader::ReadByRevision() {
  int bScanning = 0;
  if (m_lines.IsRev2Group()) ReadScanFileRev2();
  else if (m_lines.IsRev4Group()) ReadScanFileRev4();
  else ReadScanFileCurrent(bScanning);
  // The result is the scanning flag read, or 0 after a failure. The older layouts store no such
  // flag, so for them this is always 0.
  return m_bFailed ? 0 : bScanning;
}

// ---- Current format ----

bool CScanFileReader::ReadPort(const Layout& layout, bool bOldLayout) {
  CZelvorDoc& d = m_doc;
  // A zero flag means the file holds none of the port lines, so nothing more is read here.
  const int bPortDefined = NextInt();
  if (bPortDefined == 0) return true;
  d.m_strPodName = Next();
  d.m_nPodId = NextInt();
  d.m_bPodById = NextInt();
  // The older layouts store no type, speed or emulation lines. m_nPortType then keeps the value
  // the document already had when the check below runs.
  if (!bOldLayout) {
    d.m_nPortType = NextInt();
    // Without a TCK line the index comes from the cable type; port type 10, for example, gets 12.
    d.m_nPodSpeed = layout.bTck ? static_cast<std::uint16_t>(NextInt()) : TckIndexOfCableType(d.m_nPortType);
    if (layout.bEmu) {
      d.m_nEmu0State = NextInt();
      d.m_nEmu1State = NextInt();
    }
  }
  // Only the USB pods are built; any other stored port becomes one, found anew.
  if (d.m_nPortType != 48 && d.m_nPortType != 32) {
    d.m_nPortType = 48;
    d.m_strPodName.clear();
    d.m_nPodId = -1;
    d.m_bPodById = 1;
    d.m_nPodSpeed = 4;
  }
  // m_bPortChosen is cleared before OnAddPort so that afterwards it tells whether that call set up
  // a port.
  d.m_bAutoSelectPod = 1;
  d.m_bPortChosen = 0;
  d.OnAddPort();
  if (!d.m_bPortChosen || !d.m_pPort) {
    if (bOldLayout) {
      Abandon(kNoPortMessage);
      return false;
    }
    AfxMessageBox(kNoPortMessage, MB_ICONINFORMATION);
    // The nine geometry lines are read past so that "*** Power LED Info" comes where Expect looks
    // for it. m_bPortDefined is left unset.
    for (int i = 0; i < 9; ++i) Next();
    return true;
  }
  CJtagPort& port = *d.m_pPort;
  port.m_nZoom = NextInt();
  port.m_ptChainEnd.x = NextInt();
  port.m_ptChainEnd.y = NextInt();
  port.m_ptChainStart.x = NextInt();
  port.m_ptChainStart.y = NextInt();
  port.m_nX = NextInt();
  port.m_nY = NextInt();
  port.m_nWidth = NextInt();
  port.m_nHeight = NextInt();
  // The flag is set only once the port exists and its geometry has been read.
  d.m_bPortDefined = bPortDefined;
  return true;
}

void CScanFileReader::ReadScanFileCurrent(int& bScanning) {
  bScanning = 0;
  m_nIndex = 1;
  CZelvorDoc& d = m_doc;
  const Layout layout = CurrentLayout();

  // Each Expect names the section before the expected line, because a marker that is not where it
  // should be means that earlier section held the wrong number of lines.
  if (!Expect("*** Zoom & Gridsize", "Zoom & Grid info is corrupt.")) return;
  const int nZoom = NextInt();
  // Every position in the document scales by the zoom; no other value is one.
  if (nZoom != 1 && nZoom != 2 && nZoom != 4) return Fail("Zoom & Grid info is corrupt.");
  d.m_nZoom = nZoom;
  d.m_nPrevZoom = nZoom;
  d.m_nGridSize = NextInt();
  // The four placement lines are read whether or not there is a main frame, so the lines after
  // them keep their places.
  if (layout.bWindow) {
    // The window as it was saved; the configured defaults stay the user's.
    const int x = NextInt();
    const int y = NextInt();
    const int cx = NextInt();
    const int cy = NextInt();
    if (d.m_pMainFrame) d.m_pMainFrame->SetWindowPlacement(x, y, cx, cy);
  }
  if (!Expect("*** Port Info", "Zoom & Grid info is corrupt.")) return;
  if (!ReadPort(layout, false)) return;

  if (!Expect("*** Power LED Info", "Port info is corrupt.")) return;
  d.m_bPowerLed = NextInt();
  if (d.m_bPowerLed) {
    auto led = std::make_unique<CScanPowerLED>();
    led->m_strLabel = Next();
    led->m_nX = NextInt();
    led->m_nY = NextInt();
    led->m_nColor = NextColor();
    led->m_nGrid = NextInt();
    d.m_pPowerLed = std::move(led);
  }

  if (!Expect("*** General Info", "Power LED info is corrupt.")) return;
  d.m_bHasDevices = NextInt();
  d.m_bShowScanChain = NextInt();
  // Any nonzero stored value counts as 1.
  if (layout.bWindow) bScanning = NextInt() != 0 ? 1 : 0;
  if (layout.bShowLines) d.m_bShowLines = NextInt();
  d.m_bShowLeds = NextInt();
  d.m_bShowSwitches = NextInt();
  d.m_bShowTextBoxes = NextInt();
  d.m_nThumbWheelCount = NextInt();
  d.m_nSevenSegCount = NextInt();
  d.m_nHexLedCount = NextInt();
  d.m_nBarGraphCount = NextInt();
  d.m_nLedCount = NextInt();
  d.m_nToggleCount = NextInt();
  d.m_nDipSwitchCount = NextInt();
  if (layout.bMulti) d.m_nMultiCount = NextInt();
  d.m_nSpace = NextInt();
  // These values stay in the reader until StoreLayoutValues copies them, so a read that fails
  // partway does not change the document's extents.
  for (int& n : m_anLayout) n = NextInt();

  if (!Expect("*** Text Box Info", "Menu settings info is corrupt.")) return;
  const int nBoxes = NextInt();
  // For example, three boxes require at least 72 remaining lines.
  if (!Fits(nBoxes, kTextBoxLines, "Textbox info is corrupt.")) return;
  for (int b = 0; b < nBoxes; ++b) {
    auto box = std::make_unique<CScanTextBox>();
    box->m_nX = NextInt();
    box->m_nY = NextInt();
    box->m_crText = static_cast<COLORREF>(NextInt());
    box->m_bBorder = NextInt();
    box->m_strText = CScanTextBox::TextOfFileLine(Next());
    box->m_rectExtent.top = NextInt();
    box->m_rectExtent.left = NextInt();
    box->m_rectExtent.bottom = NextInt();
    box->m_rectExtent.right = NextInt();
    LOGFONT& lf = box->m_lf;
    for (int* p : {&lf.lfCharSet, &lf.lfClipPrecision, &lf.lfEscapement, &lf.lfHeight, &lf.lfItalic,
                   &lf.lfOrientation, &lf.lfOutPrecision, &lf.lfPitchAndFamily, &lf.lfQuality, &lf.lfStrikeOut,
                   &lf.lfUnderline, &lf.lfWeight, &lf.lfWidth})
      *p = NextInt();
    const std::string_view strFace = Next();
    // The font record holds 31 characters; a longer name is not one a file holds.
    if (strFace.size() >= static_cast<size_t>(LF_FACESIZE)) return Fail("Textbox info is corrupt.");
    lf.lfFaceName = strFace;
    box->m_nGrid = NextInt();
    d.m_listTextBoxes.push_back(std::move(box));
  }

  if (!Expect("*** Start of Scan Objects", "Textbox info is corrupt.")) return;
  const int nDevices = NextInt();
  d.m_nDeviceNumber = NextInt();
  // A device block has at least its section, marker and value lines.
  if (!Fits(nDevices, 60, "Obj info is corrupt.")) return;
  for (int n = 0; n < nDevices; ++n)
    if (!ReadDevice(layout)) return;

  // The unbound objects follow the last device. StoreLayoutValues runs only when both of these
  // reads have completed.
  if (!ReadUnboundObjects(layout)) return;
  StoreLayoutValues();
}

void CScanFileReader::StoreLayoutValues() {
  CZelvorDoc& d = m_doc;
  // The order must match the order of the nine values in the file: right, bottom, left, top,
  // canvas size, maximum canvas size and last device right.
  int* const apn[] = {&d.m_nExtentRight,     &d.m_nExtentBottom,   &d.m_nExtentLeft,
                      &d.m_nExtentTop,       &d.m_nCanvasWidth,    &d.m_nCanvasHeight,
                      &d.m_nCanvasMaxWidth,  &d.m_nCanvasMaxHeight, &d.m_nLastDeviceRight};
  for (int i = 0; i < 9; ++i) *apn[i] = m_anLayout[i];
  d.m_bViewChanged = 1;
  // A document just read matches its file, so it starts out clean.
  d.m_bDirty = 0;
}

bool CScanFileReader::ReadDevice(const Layout& layout) {
  CZelvorDoc& d = m_doc;
  if (!Expect("*** Scan Obj Info", "Obj info is corrupt.")) return false;
  // The device is built over the document's package tables.
  auto owned = std::make_unique<CScanObj>(d.m_nPkgPinFileCount, d.m_nPkgTypeCount, d.m_nCustomPkgTypeCount,
                                          d.m_aPkgPinFile, d.m_astrPkgTypes, d.m_astrPkgTypeDims);
  CScanObj& dev = *owned;
  // The device joins the list before its lines are read, so a failure partway leaves a half-read
  // device in the document for the failure handling to empty.
  d.m_listDevices.push_back(std::move(owned));
  d.m_posInsertAfter = &dev;
  dev.m_strProgramDir = d.m_strWorkDir;
  dev.m_bValid = 1;
  dev.m_bFromScanFile = 1;

  // These four values go into document fields that each device overwrites. RestoreBsdlFacts reads
  // this device's text and value from them before the next device replaces them.
  d.m_strBsdlFilePath = Next();
  d.m_strScanPackage = Next();
  d.m_strScanDeviceText = Next();
  d.m_nScanDeviceValue = NextInt();
  dev.m_nZoom = NextInt();
  dev.m_nGrid = NextInt();
  dev.m_strDutName = Next();
  dev.m_strBsdlPath = Next();
  dev.m_strDeviceName = Next();
  dev.m_strEntity = Next();
  dev.m_strPackage = Next();
  dev.m_nMode = NextInt();
  // This value is not stored in the file and always starts at 0.
  dev.m_nExtestApply = 0;
  dev.m_nSavedMode = NextInt();
  dev.m_bBypassDevice = NextInt();
  dev.m_bHasExtest = NextInt();
  dev.m_bHasIntest = NextInt();
  dev.m_bUseClauseOk = NextInt();
  // Each rectangle is stored in the order bottom, left, right, top.
  for (CRect* r : {&dev.m_rcPackage, &dev.m_rcBody}) {
    r->bottom = NextInt();
    r->left = NextInt();
    r->right = NextInt();
    r->top = NextInt();
  }
  dev.m_ptPinOrigin.x = NextInt();
  dev.m_ptPinOrigin.y = NextInt();
  dev.m_nX = NextInt();
  dev.m_nY = NextInt();
  dev.m_nWidth = NextInt();
  dev.m_nHeight = NextInt();

  if (!Expect("Before static names", "Before static names.")) return false;
  const int nStatic = NextInt();
  // Each static name takes two lines: the name, then its colour.
  if (!Fits(nStatic, 2, "After static names.")) return false;
  dev.m_nStaticPinNames = nStatic;
  dev.m_astrStaticPinNames.resize(static_cast<size_t>(nStatic));
  dev.m_adwStaticPinColors.resize(static_cast<size_t>(nStatic));
  for (int i = 0; i < nStatic; ++i) {
    dev.m_astrStaticPinNames[static_cast<size_t>(i)] = Next();
    dev.m_adwStaticPinColors[static_cast<size_t>(i)] = static_cast<std::uint32_t>(NextColor());
  }
  if (!Expect("After static names", "After static names.")) return false;
  for (int* p : {&dev.m_nStaticColor, &dev.m_nInputHighColor, &dev.m_nInputLowColor, &dev.m_nOutputHighColor,
                 &dev.m_nOutputLowColor, &dev.m_nTristateHighColor, &dev.m_nTristateLowColor})
    *p = NextColor();
  dev.m_nViewAllPinsAs = NextInt();
  const int nIr = NextInt();
  // The opcode rows hold kMaxIrLength bits; a register the device cannot hold
  // is not one a file holds.
  if (nIr < CScanObj::kMinIrLength || nIr > CScanObj::kMaxIrLength) {
    Fail("Before Modes");
    return false;
  }
  dev.m_nIrLength = nIr;
  if (!Expect("Before Modes", "Before Modes")) return false;
  // All opcode lines are checked as one count of single lines. For example, nIr of 8 needs 40
  // values plus kOpcodeRows strings.
  if (!Fits(kOpcodeModeRows * nIr + CScanObj::kOpcodeRows, 1, "After Modes")) return false;
  for (int row = 0; row < kOpcodeModeRows; ++row)
    for (int i = 0; i < nIr; ++i) dev.m_anOpcode[static_cast<size_t>(row)][static_cast<size_t>(i)] = NextInt();
  for (std::string& s : dev.m_astrOpcode) s = Next();
  if (!Expect("After Modes", "After Modes")) return false;
  dev.m_strInstructionCapture = Next();
  // This is called only once m_nIrLength holds the value read.
  dev.AllocateIrBuffers();
  const int nLength = NextInt();
  const bool bBypass = dev.m_bBypassDevice != 0;
  // A BYPASS device's cells are not stored; its register is still bounded.
  if (nLength < 0 || nLength > CBsdlReader::kMaxBoundaryLength ||
      (!bBypass && !Fits(nLength, 3, "Before TDI Buffer"))) {
    Fail("Before TDI Buffer");
    return false;
  }
  dev.m_nBoundaryLength = nLength;
  // This follows the assignment of m_nBoundaryLength.
  dev.AllocateCellBuffers();
  if (!bBypass) {
    if (!Expect("Before TDI Buffer", "Before TDI Buffer")) return false;
    for (int i = 0; i < nLength; ++i) dev.m_pnDriveCells[static_cast<size_t>(i)] = NextInt();
    for (int i = 0; i < nLength; ++i) dev.m_pnCapturedCells[static_cast<size_t>(i)] = NextInt();
    for (int i = 0; i < nLength; ++i) dev.m_pnPrevCapturedCells[static_cast<size_t>(i)] = NextInt();
    // The saved drive cells are not in the file and start at zero.
    std::fill(dev.m_pnSavedDriveCells.begin(), dev.m_pnSavedDriveCells.end(), 0);
    if (!Expect("After TDI Buffer", "After TDI Buffer")) return false;
    dev.m_nIntegrityTest = NextInt();
    if (!Expect("*** Start of Scan Obj Pin Info", "Obj info is corrupt.")) return false;
  }
  const int nPins = NextInt();
  dev.m_nBoundaryCellLines = NextInt();
  // A BYPASS block has no TDI section, integrity test or pin marker, so the pin count and boundary
  // cell lines come straight after the length.
  if (bBypass) {
    // A device kept in BYPASS has no pins to hold.
    if (nPins != 0) {
      Fail("Obj info is corrupt.");
      return false;
    }
  } else {
    // 43 lines: the marker, 3 name lines, the scan flag, 3 cells, the function, 3 safe values,
    // CCell, disval, disrslt, 4 rectangle values, 7 colours and 3 view and mark lines make 29. The
    // seven slots every layout holds add a section line and a flag each, 14 more.
    if (!Fits(nPins, kMinPinLines, "Pin info is corrupt.")) return false;
    dev.AllocatePins(nPins);
    for (CScanPin& pin : dev.m_ppPins)
      if (!ReadPin(dev, pin, layout)) return false;
  }

  if (!Expect("*** BSDL file for display", "Undefined Dipswitch info is corrupt.")) return false;
  const int nText = NextInt();
  if (!Fits(nText, 1, "BSDL File info is corrupt.")) return false;
  dev.m_nBsdlTextLines = nText;
  dev.m_astrBsdlText.clear();
  for (int i = 0; i < nText; ++i) dev.m_astrBsdlText.push_back(Next());
  if (!Expect("*** End BSDL file for display", "BSDL File info is corrupt.")) return false;
  const int nWarning = NextInt();
  if (!Fits(nWarning, 1, "BSDL File info is corrupt.")) return false;
  dev.m_strDesignWarning.clear();
  // Each warning line gets a newline after it, the last line included.
  for (int i = 0; i < nWarning; ++i) {
    dev.m_strDesignWarning += Next();
    dev.m_strDesignWarning += '\n';
  }
  // This must run while the document fields still hold this device's text and value.
  RestoreBsdlFacts(dev);
  // A BYPASS device stores no IDCODE lines, so its block ends here.
  if (bBypass) return true;
  dev.m_bHasIdcode = NextInt();
  if (dev.m_bHasIdcode) {
    const int nIds = NextInt();
    // kMaxIdCodes bounds the index into m_aIdCode, and each entry takes six lines.
    if (nIds < 0 || nIds > CScanObj::kMaxIdCodes || !Fits(nIds, 6, "IdCode info is corrupt.")) {
      Fail("IdCode info is corrupt.");
      return false;
    }
    dev.m_nIdCodeCount = nIds;
    for (int i = 0; i < nIds; ++i) {
      IdCodeEntry& e = dev.m_aIdCode[static_cast<size_t>(i)];
      for (std::string* s : {&e.m_strVersion, &e.m_strPartNumber, &e.m_strMfrCode, &e.m_strMfrName, &e.m_strMarker,
                             &e.m_strIdcode})
        *s = Next();
    }
  }
  return true;
}

void CScanFileReader::RestoreBsdlFacts(CScanObj& dev) const {
  CScanObj reread;
  // The stored text is read again into a throwaway device, and only its compliance patterns are
  // kept; every other value comes from the file.
  ReadStoredBsdlText(dev, m_doc.m_strScanDeviceText, m_doc.m_nScanDeviceValue, reread);
  dev.m_strCompliancePatterns = reread.m_strCompliancePatterns;
}

bool CScanFileReader::ReadPin(CScanObj& dev, CScanPin& pin, const Layout& layout) {
  CZelvorDoc& d = m_doc;
  if (!Expect("*** Scan Obj Pin Info", "Pin info is corrupt.")) return false;
  pin.m_strName = Next();
  pin.m_strNumber = Next();
  pin.m_strNetName = Next();
  pin.m_bScanPin = NextInt();
  pin.m_nInputCell = NextInt();
  pin.m_nOutputCell = NextInt();
  pin.m_nControlCell = NextInt();
  pin.m_strCellFunction = Next();
  pin.m_chInputSafe = NextChar();
  pin.m_chOutputSafe = NextChar();
  pin.m_chControlSafe = NextChar();
  pin.m_nCCell = NextInt();
  pin.m_nDisval = NextInt();
  pin.m_strDisrslt = Next();
  if (layout.bShowLines) pin.m_strPinType = Next();
  pin.m_rcPin.bottom = NextInt();
  pin.m_rcPin.left = NextInt();
  pin.m_rcPin.right = NextInt();
  pin.m_rcPin.top = NextInt();
  for (int* p : {&pin.m_nStaticColor, &pin.m_nInputHighColor, &pin.m_nInputLowColor, &pin.m_nOutputHighColor,
                 &pin.m_nOutputLowColor, &pin.m_nTristateHighColor, &pin.m_nTristateLowColor})
    *p = NextColor();
  pin.m_nViewKind = NextInt();
  pin.m_bMarked = NextInt();
  pin.m_bHighlighted = NextInt();
  // The view reads the cell buffers at the pin's cells.
  for (int nCell : {pin.m_nInputCell, pin.m_nOutputCell, pin.m_nControlCell, pin.m_nCCell})
    if (nCell < -1 || nCell >= dev.m_nBoundaryLength) {
      Fail("Pin info is corrupt.");
      return false;
    }
  // The pin's bindings are emptied before the slots fill them.
  pin.ClearBindings();

  // Each slot: section line, flag and, when set, the count and the records.
  auto slot = [this](const char* pszSection, const char* pszMessage, const char* pszNextMessage, int nLines,
                     auto read) -> bool {
    if (!Expect(pszSection, pszMessage)) return false;
    if (NextInt() == 0) return true;
    const int nCount = NextInt();
    if (!Fits(nCount, nLines, pszNextMessage)) return false;
    // The loop stops once a record has failed, so no further lines are read.
    for (int i = 0; i < nCount && !m_bFailed; ++i) read();
    return !m_bFailed;
  };
  // Every LED record makes a new object and is never merged with another.
  if (!slot("*** Pin LED Info", "Pin info is corrupt.", "Pin LED info is corrupt.", kLedLines, [&] {
        auto led = std::make_unique<CScanLED>();
        ReadLedRecord(*led);
        pin.Bind(led.get());
        d.m_listLeds.push_back(std::move(led));
      }))
    return false;
  if (!slot("*** Pin 7SegLED Info", "Pin LED info is corrupt.", "7SegLED info is corrupt.", kSevenSegLines, [&] {
        auto display = std::make_unique<CScan7SegLED>();
        ReadSevenSegRecord(*display);
        // A display met under several pins becomes one object through Adopt.
        pin.Bind(Adopt(d.m_listSevenSegs, std::move(display), SameNameAndPlace<CScan7SegLED>));
      }))
    return false;
  if (!slot("*** Pin Hex7Seg Info", "7SegLED info is corrupt.", "Hex7Seg LED info is corrupt.", kHexLines, [&] {
        auto display = std::make_unique<CScanHex7SegLED>();
        ReadHexRecord(*display, true);
        pin.Bind(Adopt(d.m_listHexSevenSegs, std::move(display), SameNameAndPlace<CScanHex7SegLED>));
      }))
    return false;
  if (!slot("*** Pin Bargraph LED Info", "Hex7Seg LED info is corrupt.", "Bargraph LED info is corrupt.",
            kBarGraphLines, [&] {
              auto display = std::make_unique<CScanBarGraphLED>();
              ReadBarGraphRecord(*display);
              pin.Bind(Adopt(d.m_listBarGraphs, std::move(display), SameNameAndPlace<CScanBarGraphLED>));
            }))
    return false;
  if (!slot("*** Pin Toggle Info", "Bargraph LED info is corrupt.", "Toggle Switch info is corrupt.", kToggleLines,
            [&] {
              auto toggle = std::make_unique<CScanToggle>();
              ReadToggleRecord(*toggle);
              pin.Bind(toggle.get());
              // The counter stored in the file already counts this toggle;
              // adding it again would change the file on every save.
              d.m_listToggles.push_back(std::move(toggle));
            }))
    return false;
  if (!slot("*** Pin ThumbWheel Info", "Toggle Switch info is corrupt.", "DIP Switch info is corrupt.",
            kThumbWheelLines, [&] {
              auto wheel = std::make_unique<CScanThumbWheel>();
              // Passing m_nIndex itself makes the record reader start at the reader's own position
              // and leave it where it stopped.
              ReadThumbWheelRecord(*wheel, m_nIndex);
              pin.Bind(Adopt(d.m_listThumbWheels, std::move(wheel), SameWheel));
            }))
    return false;
  if (!slot("*** Pin Dipswitch Info", "DIP Switch info is corrupt.", "Multi Switch info is corrupt.", kDipLines, [&] {
        auto dip = std::make_unique<CScanDIPswitch>();
        ReadDipSwitchRecord(*dip, m_nIndex);
        pin.Bind(Adopt(d.m_listDipSwitches, std::move(dip), SameDip));
      }))
    return false;
  if (layout.bMulti &&
      !slot("*** Pin Multi Switch Info ***", "Multi Switch info is corrupt.", "Multi Switch info is corrupt.",
            kMultiHeaderLines, [&] {
              auto multi = std::make_unique<CScanMulti>();
              // If too few lines are left, the switch is dropped and the pin gets no binding.
              if (!ReadMultiSwitchRecord(*multi, m_nIndex)) return;
              pin.Bind(Adopt(d.m_listMultis, std::move(multi), SameMulti));
            }))
    return false;
  return true;
}

// The older 4.0 to 5.0 layouts pass false, because their record lacks the last line.
void CScanFileReader::ReadLedRecord(CScanLED& o, bool bUndefinedLine) {
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nLatching = NextInt();
  o.m_nGrid = NextInt();
  o.m_nColor = NextColor();
  o.m_bInvert = NextInt();
  o.m_strPinName = Next();
  o.m_strPinNumber = Next();
  o.m_strNetName = Next();
  o.m_strDevice = Next();
  o.m_strDisplayName = Next();
  o.m_nCellKind = NextInt();
  o.m_nInputCell = NextInt();
  o.m_nOutputCell = NextInt();
  o.m_nControlCell = NextInt();
  // Without the line the LED counts as bound.
  o.m_bUndefined = bUndefinedLine ? NextInt() : 0;
}

void CScanFileReader::ReadToggleRecord(CScanToggle& o, bool bUndefinedLine) {
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = NextInt();
  o.m_nColor = NextColor();
  o.m_strPinName = Next();
  o.m_strPinNumber = Next();
  o.m_strNetName = Next();
  o.m_strDevice = Next();
  o.m_strDisplayName = Next();
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_nState = NextInt();
  o.m_bAutoToggle = NextInt();
  o.m_bInvert = NextInt();
  o.m_nCellKind = NextInt();
  o.m_nInputCell = NextInt();
  o.m_nOutputCell = NextInt();
  o.m_nControlCell = NextInt();
  o.m_bMomentary = NextInt();
  // Without the line the toggle counts as bound.
  o.m_bUndefined = bUndefinedLine ? NextInt() : 0;
}

template <class Element>
void CScanFileReader::ReadLitElement(Element& e) {
  e.m_strBindingText = Next();
  e.m_nColor = NextColor();
  e.m_strPinName = Next();
  e.m_strPinNumber = Next();
  e.m_strNetName = Next();
  e.m_strDevice = Next();
  e.m_strDisplayName = Next();
  e.m_nCellKind = NextInt();
  e.m_nInputCell = NextInt();
  e.m_nOutputCell = NextInt();
  e.m_nControlCell = NextInt();
  e.m_nState = NextInt();
}

template <class Element>
void CScanFileReader::ReadOldLitElement(Element& e, const CScanPin& pin) {
  e.m_strBindingText = Next();
  e.m_nColor = NextColor();
  e.m_strPinName = Next();
  e.m_strPinNumber = Next();
  e.m_strNetName = Next();
  e.m_strDevice = Next();
  // Older files keep no display name; the device key stands in for it.
  e.m_strDisplayName = e.m_strDevice;
  TakeCellsOf(e, pin);
  e.m_nState = NextInt();
}

template <class Display>
void CScanFileReader::ReadDisplayHead(Display& o, bool bEnablePin) {
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_bInvert = NextInt();
  o.m_bUndefined = NextInt();
  o.m_nGrid = NextInt();
  if (!bEnablePin) return;
  o.m_bEnablePin = NextInt();
  o.m_nActiveLevel = NextInt();
  o.m_strEnableDisplayName = Next();
  o.m_strEnableDevice = Next();
  o.m_strEnablePinNumber = Next();
  o.m_nEnableCellKind = NextInt();
  o.m_nEnableInputCell = NextInt();
  o.m_nEnableOutputCell = NextInt();
  o.m_nEnableControlCell = NextInt();
  o.m_nEnableCell = NextInt();
}

void CScanFileReader::ReadSevenSegRecord(CScan7SegLED& o) {
  ReadDisplayHead(o, true);
  for (C7SegLedSegment& s : o.m_aSegments) {
    ReadLitElement(s);
  }
}

void CScanFileReader::ReadHexRecord(CScanHex7SegLED& o, bool bEnablePin) {
  ReadDisplayHead(o, bEnablePin);
  for (CHex7SegBit& b : o.m_aBits) {
    b.m_strPinName = Next();
    b.m_strPinNumber = Next();
    b.m_strDevice = Next();
    b.m_strDisplayName = Next();
    b.m_nCellKind = NextInt();
    b.m_nInputCell = NextInt();
    b.m_nOutputCell = NextInt();
    b.m_nControlCell = NextInt();
    b.m_nState = NextInt();
  }
  // The segments are derived after every bit state has been read.
  o.UpdateSegmentsFromBits();
}

void CScanFileReader::ReadBarGraphRecord(CScanBarGraphLED& o) {
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_bUndefined = NextInt();
  o.m_nGrid = NextInt();
  for (CBarGraphBar& b : o.m_aBars) {
    ReadLitElement(b);
    b.m_bInvert = NextInt();
  }
}

bool CScanFileReader::ReadThumbWheelRecord(CScanThumbWheel& o, int& nIndex) {
  // With m_nIndex passed as nIndex, this assignment and the one at the end act on the same
  // variable.
  m_nIndex = nIndex;
  // If too few lines are left, this returns false before reading anything. It shows no message and
  // leaves the index where it was.
  if (Remaining() < kThumbWheelLines) return false;
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = NextInt();
  o.m_nType = NextInt();
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_nButton = NextInt();
  o.m_bInvert = NextInt();
  o.m_nValue = NextInt();
  for (CThumbWheelBit& b : o.m_aBits) {
    b.m_strPinName = Next();
    b.m_strPinNumber = Next();
    b.m_strDeviceName = Next();
    b.m_strDutName = Next();
    b.m_nState = NextInt();
    b.m_nCellKind = NextInt();
    b.m_nInputCell = NextInt();
    b.m_nOutputCell = NextInt();
    b.m_nControlCell = NextInt();
  }
  nIndex = m_nIndex;
  return true;
}

bool CScanFileReader::ReadDipSwitchRecord(CScanDIPswitch& o, int& nIndex) {
  m_nIndex = nIndex;
  // If too few lines are left, nothing is read, no message is shown and the index is unchanged.
  if (Remaining() < kDipLines) return false;
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = NextInt();
  o.m_strName = Next();
  o.m_strLabel = Next();
  for (CDipSwitchPosition& p : o.m_aPositions) {
    p.m_strDevice = Next();
    p.m_strDisplayName = Next();
    p.m_strPinName = Next();
    p.m_strPinNumber = Next();
    p.m_nState = NextInt();
    p.m_strBindingText = Next();
    p.m_bInvert = NextInt();
    p.m_nCellKind = NextInt();
    p.m_nControlCell = NextInt();
    p.m_nInputCell = NextInt();
    p.m_nOutputCell = NextInt();
  }
  nIndex = m_nIndex;
  return true;
}

bool CScanFileReader::ReadMultiSwitchRecord(CScanMulti& o, int& nIndex) {
  m_nIndex = nIndex;
  // Only the header is checked here; the rows are checked once their count is known.
  if (Remaining() < kMultiHeaderLines) return false;
  o.m_strName = Next();
  o.m_strLabel = Next();
  o.m_strHoverText = Next();
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = NextInt();
  o.m_nColor = NextColor();
  o.m_bUndefined = NextInt();
  const int nRows = NextInt();
  o.m_nState = NextInt();
  std::vector<CMultiSwitchRow> aRows;
  // A zero or negative count leaves the switch with no rows. A positive count must fit at 9 lines
  // per row, or the read fails.
  if (nRows > 0) {
    if (!Fits(nRows, kMultiRowLines, "Multi Switch info is corrupt.")) return false;
    aRows.resize(static_cast<size_t>(nRows));
    for (CMultiSwitchRow& r : aRows) {
      r.m_strDeviceName = Next();
      r.m_strDutName = Next();
      r.m_strPinName = Next();
      r.m_strPinNumber = Next();
      r.m_nActive = NextInt();
      r.m_nCellKind = NextInt();
      r.m_nInputCell = NextInt();
      r.m_nOutputCell = NextInt();
      r.m_nControlCell = NextInt();
    }
  }
  // The rows read replace the switch's rows in one step.
  o.SetRows(std::move(aRows));
  nIndex = m_nIndex;
  return true;
}

bool CScanFileReader::ReadUnboundObjects(const Layout& layout) {
  CZelvorDoc& d = m_doc;
  // Unlike the pin slots, these sections have no flag line: the count always follows the marker.
  auto section = [this](const char* pszSection, const char* pszMessage, const char* pszNextMessage, int nLines,
                        auto read) -> bool {
    if (!Expect(pszSection, pszMessage)) return false;
    const int nCount = NextInt();
    if (!Fits(nCount, nLines, pszNextMessage)) return false;
    for (int i = 0; i < nCount && !m_bFailed; ++i) read();
    return !m_bFailed;
  };
  // Eight lines per LED: name, label, place, undefined flag, grid, latching and colour. No pin
  // lines are stored for an unbound LED.
  if (!section("*** Undefined LED Info", "IdCode info is corrupt.", "Undefined Toggle info is corrupt.", 8, [&] {
        auto o = std::make_unique<CScanLED>();
        o->m_strName = Next();
        o->m_strLabel = Next();
        o->m_nX = NextInt();
        o->m_nY = NextInt();
        o->m_bUndefined = NextInt();
        o->m_nGrid = NextInt();
        o->m_nLatching = NextInt();
        o->m_nColor = NextColor();
        d.m_listLeds.push_back(std::move(o));
      }))
    return false;
  // Eight lines per toggle, in the same order as the unbound LED but with the momentary flag in
  // place of latching.
  if (!section("*** Undefined Toggle Info", "Undefined Toggle info is corrupt.",
               "Undefined Multi Switch info is corrupt.", 8, [&] {
                 auto o = std::make_unique<CScanToggle>();
                 o->m_strName = Next();
                 o->m_strLabel = Next();
                 o->m_nX = NextInt();
                 o->m_nY = NextInt();
                 o->m_bUndefined = NextInt();
                 o->m_nGrid = NextInt();
                 o->m_bMomentary = NextInt();
                 o->m_nColor = NextColor();
                 d.m_listToggles.push_back(std::move(o));
               }))
    return false;
  // The unbound multi-switch section is present only in layouts that set bMulti.
  if (layout.bMulti && !section("*** Undefined Multi Info", "Undefined Multi Switch info is corrupt.",
                                "Undefined 7 seg info is corrupt.", 8, [&] {
                                  auto o = std::make_unique<CScanMulti>();
                                  o->m_strName = Next();
                                  o->m_strLabel = Next();
                                  o->m_nX = NextInt();
                                  o->m_nY = NextInt();
                                  o->m_bUndefined = NextInt();
                                  o->m_nGrid = NextInt();
                                  o->m_nColor = NextColor();
                                  o->m_strHoverText = Next();
                                  d.m_listMultis.push_back(std::move(o));
                                }))
    return false;
  // The displays and switches are read as the 4.0 to 5.0 layout reads them, here with their marker
  // lines.
  return ReadUnboundDisplays(true);
}

bool CScanFileReader::ReadUnboundDisplays(bool bSectionLines) {
  CZelvorDoc& d = m_doc;
  auto section = [&](const char* pszSection, const char* pszMessage, const char* pszNextMessage, int nLines,
                     auto read) -> bool {
    // For the 4.0 to 5.0 layout bSectionLines is false: each count follows the previous section's
    // last record, and Expect is never called.
    if (bSectionLines && !Expect(pszSection, pszMessage)) return false;
    const int nCount = NextInt();
    if (!Fits(nCount, nLines, pszNextMessage)) return false;
    for (int i = 0; i < nCount && !m_bFailed; ++i) read();
    return !m_bFailed;
  };
  if (!section("*** Undefined 7Seg LED Info", "Undefined 7 seg info is corrupt.", "Undefined 7SegLED info is corrupt.",
               28, [&] {
                 auto o = std::make_unique<CScan7SegLED>();
                 o->m_strName = Next();
                 o->m_strLabel = Next();
                 o->m_nX = NextInt();
                 o->m_nY = NextInt();
                 o->m_bInvert = NextInt();
                 o->m_bUndefined = NextInt();
                 o->m_nGrid = NextInt();
                 for (C7SegLedSegment& s : o->m_aSegments) {
                   s.m_strBindingText = Next();
                   s.m_nColor = NextColor();
                   s.m_nState = NextInt();
                 }
                 d.m_listSevenSegs.push_back(std::move(o));
               }))
    return false;
  if (!section("*** Undefined Hex7Seg LED Info", "Undefined 7SegLED info is corrupt.",
               "Undefined Hex7Seg LED info is corrupt.", 11, [&] {
                 auto o = std::make_unique<CScanHex7SegLED>();
                 o->m_strName = Next();
                 o->m_strLabel = Next();
                 o->m_nX = NextInt();
                 o->m_nY = NextInt();
                 o->m_bInvert = NextInt();
                 o->m_bUndefined = NextInt();
                 o->m_nGrid = NextInt();
                 for (CHex7SegBit& b : o->m_aBits) b.m_nState = NextInt();
                 o->UpdateSegmentsFromBits();
                 d.m_listHexSevenSegs.push_back(std::move(o));
               }))
    return false;
  if (!section("*** Undefined Bargraph Info", "Undefined Hex7Seg LED info is corrupt.",
               "Undefined Bargraph info is corrupt.", 38, [&] {
                 auto o = std::make_unique<CScanBarGraphLED>();
                 o->m_strName = Next();
                 o->m_strLabel = Next();
                 o->m_nX = NextInt();
                 o->m_nY = NextInt();
                 o->m_bUndefined = NextInt();
                 o->m_nGrid = NextInt();
                 for (CBarGraphBar& b : o->m_aBars) {
                   b.m_strBindingText = Next();
                   b.m_nColor = NextColor();
                   b.m_nState = NextInt();
                   b.m_bInvert = NextInt();
                 }
                 d.m_listBarGraphs.push_back(std::move(o));
               }))
    return false;
  if (!section("*** Undefined Thumbwheel Info", "Undefined Bargraph info is corrupt.",
               "Undefined Thumbwheel info is corrupt.", kThumbWheelLines, [&] {
                 auto o = std::make_unique<CScanThumbWheel>();
                 // The record reader returns false only when too few lines are left, and then the
                 // object is freed unlisted.
                 if (ReadThumbWheelRecord(*o, m_nIndex)) d.m_listThumbWheels.push_back(std::move(o));
               }))
    return false;
  return section("*** Undefined DIPswitch Info", "Undefined Thumbwheel info is corrupt.",
                 "Undefined DIPswitch info is corrupt.", kDipLines, [&] {
                   auto o = std::make_unique<CScanDIPswitch>();
                   if (ReadDipSwitchRecord(*o, m_nIndex)) d.m_listDipSwitches.push_back(std::move(o));
                 });
}

// ---- Older layouts ----

void CScanFileReader::ReadScanFileRev2() { ReadScanFileOld(true); }

void CScanFileReader::ReadScanFileRev4() { ReadScanFileOld(false); }

void CScanFileReader::ReadScanFileOld(bool bRev2) {
  // Neither older layout has section lines; every value follows the one before in a fixed order.
  m_nIndex = 1;
  CZelvorDoc& d = m_doc;
  const std::string& strRev = m_lines.m_strScanFileRev;
  // Only these two tags store a grid line for the power LED and the text boxes; the others take
  // the document's grid size.
  const bool bGridLines = strRev == "rev4.0a" || strRev == "rev5.0";

  const int nZoom = NextInt();
  // Every position in the document scales by the zoom; no other value is one.
  if (nZoom != 1 && nZoom != 2 && nZoom != 4) return Fail("Zoom & Grid info is corrupt.");
  d.m_nZoom = nZoom;
  d.m_nPrevZoom = nZoom;
  // The 2.0 to 3.1 layout holds no grid size, so m_nGridSize keeps whatever the document held
  // before the read.
  if (!bRev2) d.m_nGridSize = NextInt();

  // The default Layout has every flag false. Passing true means a missing port abandons the read
  // instead of reading on.
  if (!ReadPort(Layout{}, true)) return;

  d.m_bPowerLed = NextInt();
  if (d.m_bPowerLed) {
    auto led = std::make_unique<CScanPowerLED>();
    led->m_strLabel = Next();
    led->m_nX = NextInt();
    led->m_nY = NextInt();
    led->m_nColor = NextColor();
    led->m_nGrid = bGridLines ? NextInt() : d.m_nGridSize;
    // Only the 2.0 to 3.1 power LED stores a selection line.
    if (bRev2) led->m_bSelected = NextInt();
    d.m_pPowerLed = std::move(led);
  }

  d.m_bHasDevices = NextInt();
  d.m_bShowScanChain = NextInt();
  d.m_bShowLeds = NextInt();
  d.m_bShowSwitches = NextInt();
  d.m_bShowTextBoxes = NextInt();
  d.m_nThumbWheelCount = NextInt();
  d.m_nSevenSegCount = NextInt();
  d.m_nHexLedCount = NextInt();
  d.m_nBarGraphCount = NextInt();
  d.m_nLedCount = NextInt();
  d.m_nToggleCount = NextInt();
  d.m_nDipSwitchCount = NextInt();
  d.m_nSpace = NextInt();
  for (int& n : m_anLayout) n = NextInt();

  const int nBoxes = NextInt();
  // Without grid lines each box takes 23 lines.
  if (!Fits(nBoxes, bGridLines ? kTextBoxLines : kTextBoxLines - 1, "Textbox info is corrupt.")) return;
  for (int b = 0; b < nBoxes; ++b) {
    auto box = std::make_unique<CScanTextBox>();
    box->m_nX = NextInt();
    box->m_nY = NextInt();
    box->m_crText = static_cast<COLORREF>(NextInt());
    box->m_bBorder = NextInt();
    box->m_strText = Next();
    box->m_rectExtent.top = NextInt();
    box->m_rectExtent.left = NextInt();
    box->m_rectExtent.bottom = NextInt();
    box->m_rectExtent.right = NextInt();
    LOGFONT& lf = box->m_lf;
    for (int* p : {&lf.lfCharSet, &lf.lfClipPrecision, &lf.lfEscapement, &lf.lfHeight, &lf.lfItalic,
                   &lf.lfOrientation, &lf.lfOutPrecision, &lf.lfPitchAndFamily, &lf.lfQuality, &lf.lfStrikeOut,
                   &lf.lfUnderline, &lf.lfWeight, &lf.lfWidth})
      *p = NextInt();
    const std::string_view strFace = Next();
    // The font record holds 31 characters; a longer name is not one a file holds.
    if (strFace.size() >= static_cast<size_t>(LF_FACESIZE)) return Fail("Textbox info is corrupt.");
    // The old default face has no scalable outline to draw with.
    lf.lfFaceName = bRev2 && strFace == "System" ? std::string("Arial") : strFace;
    box->m_nGrid = bGridLines ? NextInt() : d.m_nGridSize;
    d.m_listTextBoxes.push_back(std::move(box));
  }

  const int nDevices = NextInt();
  if (!Fits(nDevices, kMinOldDeviceLines, "Obj info is corrupt.")) return;
  for (int n = 0; n < nDevices; ++n)
    if (!ReadOldDevice(bRev2)) return;

  if (bRev2) {
    if (!ReadOldUnboundDisplays()) return;
    // This runs only after every device is in, so FindPin also finds pins of devices that come
    // later in the chain.
    ResolveOldCells();
  } else if (!ReadUnboundDisplays(false)) {
    return;
  }
  StoreLayoutValues();
}

bool CScanFileReader::ReadOldDevice(bool bRev2) {
  CZelvorDoc& d = m_doc;
  d.m_strScanDeviceText.clear();
  d.m_nScanDeviceValue = 0;
  d.m_strBsdlFilePath = Next();
  d.m_strScanPackage = Next();
  d.m_strScanDeviceText = Next();
  d.m_nScanDeviceValue = NextInt();

  // The new device is told from the others by address: the insertion point
  // need not be the end of the chain.
  std::vector<const CScanObj*> apBefore;
  for (const auto& p : d.m_listDevices) apBefore.push_back(p.get());
  int bError = 0;
  // The device is added only after the four document fields have been set from this block.
  d.AddDeviceFromScanFile(&bError);
  CScanObj* pDevice = nullptr;
  // The last device in the list that was not there before the call is taken as the new one.
  for (const auto& p : d.m_listDevices)
    if (std::find(apBefore.begin(), apBefore.end(), p.get()) == apBefore.end()) pDevice = p.get();
  // A reported error, or no new device, abandons the read with the BSDL notice.
  if (bError || !pDevice) {
    Abandon(kNoBsdlMessage);
    return false;
  }
  CScanObj& dev = *pDevice;

  dev.m_nZoom = NextInt();
  dev.m_strDutName = Next();
  // The 2.0 to 3.1 layout stores one name, used for both.
  dev.m_strDeviceName = bRev2 ? dev.m_strDutName : Next();
  dev.m_nMode = NextInt();
  dev.m_ptPinOrigin.x = NextInt();
  dev.m_ptPinOrigin.y = NextInt();
  dev.m_nX = NextInt();
  dev.m_nY = NextInt();

  // Names, cells and pins are sized by the BSDL file: values beyond the
  // device's own are read past, so the lines after them keep their places.
  const int nStatic = NextInt();
  // The stored count may differ from the device's own, so only names and colours that fall inside
  // the device's arrays are kept.
  if (!Fits(nStatic, 2, "After static names.")) return false;
  for (int i = 0; i < nStatic; ++i) {
    const std::string_view strName = Next();
    const int nColor = NextColor();
    const auto at = static_cast<size_t>(i);
    if (at < dev.m_astrStaticPinNames.size()) dev.m_astrStaticPinNames[at] = strName;
    if (at < dev.m_adwStaticPinColors.size()) dev.m_adwStaticPinColors[at] = static_cast<std::uint32_t>(nColor);
  }
  for (int* p : {&dev.m_nStaticColor, &dev.m_nInputHighColor, &dev.m_nInputLowColor, &dev.m_nOutputHighColor,
                 &dev.m_nOutputLowColor, &dev.m_nTristateHighColor, &dev.m_nTristateLowColor})
    *p = NextColor();
  dev.m_nViewAllPinsAs = NextInt();
  const int nLength = NextInt();
  // One line per cell. Values past the size of m_pnDriveCells are read and dropped.
  if (!Fits(nLength, 1, "Before TDI Buffer")) return false;
  for (int i = 0; i < nLength; ++i) {
    const int nValue = NextInt();
    if (static_cast<size_t>(i) < dev.m_pnDriveCells.size()) dev.m_pnDriveCells[static_cast<size_t>(i)] = nValue;
  }
  dev.m_nIntegrityTest = NextInt();

  // The 4.0 to 5.0 layout stores no pin count, so its pins are the device's own and none of them
  // goes to the spare.
  const int nPins = bRev2 ? NextInt() : static_cast<int>(dev.m_ppPins.size());
  if (!Fits(nPins, bRev2 ? kMinOldPinLinesRev2 : kMinOldPinLinesRev4, "Pin info is corrupt.")) return false;
  // The spare takes every pin beyond the device's own. Its records are read and freed, and nothing
  // is bound to it.
  CScanPin spare;
  for (int i = 0; i < nPins; ++i) {
    const bool bStore = static_cast<size_t>(i) < dev.m_ppPins.size();
    if (!ReadOldPin(bStore ? dev.m_ppPins[static_cast<size_t>(i)] : spare, bRev2, bStore)) return false;
  }
  return true;
}

bool CScanFileReader::ReadOldPin(CScanPin& pin, bool bRev2, bool bStore) {
  CZelvorDoc& d = m_doc;
  pin.m_strName = Next();
  pin.m_strNumber = Next();
  pin.m_strNetName = Next();
  for (int* p : {&pin.m_nStaticColor, &pin.m_nInputHighColor, &pin.m_nInputLowColor, &pin.m_nOutputHighColor,
                 &pin.m_nOutputLowColor, &pin.m_nTristateHighColor, &pin.m_nTristateLowColor})
    *p = NextColor();
  pin.m_nViewKind = NextInt();
  if (!bRev2) {
    pin.m_bMarked = NextInt();
    pin.m_bHighlighted = NextInt();
  }
  pin.ClearBindings();

  // Each slot: flag and, when set, the count and the records. A pin beyond the
  // device's own is read past and keeps nothing.
  auto slot = [&](const char* pszMessage, int nLines, auto read) -> bool {
    // The older layouts have no section line before each flag.
    if (NextInt() == 0) return true;
    const int nCount = NextInt();
    if (!Fits(nCount, nLines, pszMessage)) return false;
    for (int i = 0; i < nCount && !m_bFailed; ++i) read();
    return !m_bFailed;
  };
  // The 2.0 to 3.1 records store no grid, so they take the document's grid size.
  const int nGrid = d.m_nGridSize;

  if (!slot("Pin LED info is corrupt.", bRev2 ? kLedLinesRev2 : kLedLinesRev4, [&] {
        auto o = std::make_unique<CScanLED>();
        if (bRev2) {
          o->m_strName = Next();
          o->m_strLabel = o->m_strName;
          o->m_nX = NextInt();
          o->m_nY = NextInt();
          o->m_nLatching = NextInt();
          o->m_nGrid = nGrid;
          o->m_nColor = NextColor();
          o->m_bInvert = NextInt();
          o->m_strPinName = Next();
          o->m_strPinNumber = Next();
          o->m_strNetName = Next();
          o->m_strDevice = Next();
          o->m_strDisplayName = o->m_strDevice;
          // The cells are those of the pin the LED is read under.
          TakeCellsOf(*o, pin);
          o->m_bUndefined = 0;
        } else {
          ReadLedRecord(*o, false);
        }
        // For a spare pin, the record's lines are read past and the object is freed.
        if (!bStore) return;
        pin.Bind(o.get());
        d.m_listLeds.push_back(std::move(o));
      }))
    return false;

  if (!slot("7SegLED info is corrupt.", bRev2 ? kSevenSegLinesRev2 : kSevenSegLines, [&] {
        auto o = std::make_unique<CScan7SegLED>();
        if (bRev2) {
          o->m_strName = Next();
          o->m_strLabel = o->m_strName;
          o->m_nX = NextInt();
          o->m_nY = NextInt();
          o->m_bInvert = NextInt();
          o->m_bUndefined = NextInt();
          o->m_nGrid = nGrid;
          for (C7SegLedSegment& s : o->m_aSegments) {
            ReadOldLitElement(s, pin);
          }
        } else {
          ReadSevenSegRecord(*o);
        }
        if (!bStore) return;
        CScan7SegLED* p = Adopt(d.m_listSevenSegs, std::move(o), SameNameAndPlace<CScan7SegLED>);
        pin.Bind(p);
        // Displays from the 2.0 to 3.1 layout are gathered for ResolveOldCells, each object once.
        if (bRev2) AppendOnce(m_apOldSevenSegs, p);
      }))
    return false;

  if (!slot("Hex7Seg LED info is corrupt.", bRev2 ? kHexLinesRev2 : kHexLinesRev4, [&] {
        auto o = std::make_unique<CScanHex7SegLED>();
        if (bRev2) {
          o->m_strName = Next();
          o->m_strLabel = o->m_strName;
          o->m_nX = NextInt();
          o->m_nY = NextInt();
          o->m_bInvert = NextInt();
          o->m_bUndefined = NextInt();
          o->m_nGrid = nGrid;
          for (CHex7SegBit& b : o->m_aBits) {
            b.m_strPinName = Next();
            b.m_strPinNumber = Next();
            b.m_strDevice = Next();
            b.m_strDisplayName = b.m_strDevice;
            TakeCellsOf(b, pin);
            b.m_nState = NextInt();
          }
          o->UpdateSegmentsFromBits();
        } else {
          ReadHexRecord(*o, false);
        }
        if (!bStore) return;
        CScanHex7SegLED* p = Adopt(d.m_listHexSevenSegs, std::move(o), SameNameAndPlace<CScanHex7SegLED>);
        pin.Bind(p);
        if (bRev2) AppendOnce(m_apOldHexes, p);
      }))
    return false;

  if (!slot("Bargraph LED info is corrupt.", bRev2 ? kBarGraphLinesRev2 : kBarGraphLines, [&] {
        auto o = std::make_unique<CScanBarGraphLED>();
        if (bRev2) {
          o->m_strName = Next();
          o->m_strLabel = o->m_strName;
          o->m_nX = NextInt();
          o->m_nY = NextInt();
          o->m_bUndefined = NextInt();
          o->m_nGrid = nGrid;
          for (CBarGraphBar& b : o->m_aBars) {
            ReadOldLitElement(b, pin);
            b.m_bInvert = NextInt();
          }
        } else {
          ReadBarGraphRecord(*o);
        }
        if (!bStore) return;
        CScanBarGraphLED* p = Adopt(d.m_listBarGraphs, std::move(o), SameNameAndPlace<CScanBarGraphLED>);
        pin.Bind(p);
        if (bRev2) AppendOnce(m_apOldBarGraphs, p);
      }))
    return false;

  if (!slot("Toggle Switch info is corrupt.", bRev2 ? kToggleLinesRev2 : kToggleLinesRev4, [&] {
        auto o = std::make_unique<CScanToggle>();
        if (bRev2) {
          o->m_nX = NextInt();
          o->m_nY = NextInt();
          o->m_nGrid = nGrid;
          o->m_nColor = NextColor();
          o->m_strPinName = Next();
          o->m_strPinNumber = Next();
          o->m_strNetName = Next();
          o->m_strDevice = Next();
          o->m_strDisplayName = o->m_strDevice;
          o->m_strName = Next();
          o->m_strLabel = o->m_strName;
          o->m_nState = NextInt();
          o->m_bInvert = NextInt();
          o->m_nCellKind = NextInt();
          o->m_nInputCell = NextInt();
          o->m_nOutputCell = NextInt();
          o->m_nControlCell = NextInt();
          o->m_bMomentary = NextInt();
          o->m_bUndefined = 0;
        } else {
          ReadToggleRecord(*o, false);
        }
        if (!bStore) return;
        pin.Bind(o.get());
        d.m_listToggles.push_back(std::move(o));
        // Older layouts raise the document's toggle counter for each toggle kept under a pin; a
        // spare pin's toggles are not counted.
        ++d.m_nToggleCount;
      }))
    return false;

  if (!slot("DIP Switch info is corrupt.", bRev2 ? kThumbWheelLinesRev2 : kThumbWheelLines, [&] {
        auto o = std::make_unique<CScanThumbWheel>();
        if (bRev2) ReadThumbWheelRecordRev2(*o, m_nIndex);
        else ReadThumbWheelRecord(*o, m_nIndex);
        // The object is bound and merged only for a pin the device owns.
        if (bStore) pin.Bind(Adopt(d.m_listThumbWheels, std::move(o), SameWheel));
      }))
    return false;

  if (!slot("Multi Switch info is corrupt.", bRev2 ? kDipLinesRev2 : kDipLines, [&] {
        auto o = std::make_unique<CScanDIPswitch>();
        if (bRev2) ReadDipSwitchRecordRev2(*o, m_nIndex);
        else ReadDipSwitchRecord(*o, m_nIndex);
        if (bStore) pin.Bind(Adopt(d.m_listDipSwitches, std::move(o), SameDip));
      }))
    return false;
  return true;
}

bool CScanFileReader::ReadThumbWheelRecordRev2(CScanThumbWheel& o, int& nIndex) {
  m_nIndex = nIndex;
  // If too few lines are left, nothing is read and the index stays put.
  if (Remaining() < kThumbWheelLinesRev2) return false;
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = m_doc.m_nGridSize;
  o.m_nType = NextInt();
  o.m_strName = Next();
  // The record holds one name, so the label copies it.
  o.m_strLabel = o.m_strName;
  o.m_nButton = NextInt();
  o.m_bInvert = NextInt();
  o.m_nValue = NextInt();
  for (CThumbWheelBit& b : o.m_aBits) {
    b.m_strPinName = Next();
    b.m_strPinNumber = Next();
    b.m_strDeviceName = Next();
    // The DUT name copies the device name, since the bit stores only one.
    b.m_strDutName = b.m_strDeviceName;
    b.m_nState = NextInt();
    b.m_nCellKind = NextInt();
    b.m_nInputCell = NextInt();
    b.m_nOutputCell = NextInt();
    b.m_nControlCell = NextInt();
  }
  nIndex = m_nIndex;
  return true;
}

bool CScanFileReader::ReadDipSwitchRecordRev2(CScanDIPswitch& o, int& nIndex) {
  m_nIndex = nIndex;
  // If too few lines are left, nothing is read and the index stays put.
  if (Remaining() < kDipLinesRev2) return false;
  o.m_nX = NextInt();
  o.m_nY = NextInt();
  o.m_nGrid = m_doc.m_nGridSize;
  o.m_strName = Next();
  o.m_strLabel = o.m_strName;
  for (CDipSwitchPosition& p : o.m_aPositions) {
    p.m_strDevice = Next();
    // The display name copies the device, since the record stores none.
    p.m_strDisplayName = p.m_strDevice;
    p.m_strPinName = Next();
    p.m_strPinNumber = Next();
    p.m_nState = NextInt();
    p.m_strBindingText = Next();
    p.m_bInvert = NextInt();
    p.m_nCellKind = NextInt();
    p.m_nControlCell = NextInt();
    p.m_nInputCell = NextInt();
    p.m_nOutputCell = NextInt();
  }
  nIndex = m_nIndex;
  return true;
}

bool CScanFileReader::ReadOldUnboundDisplays() {
  CZelvorDoc& d = m_doc;
  const int nGrid = d.m_nGridSize;
  // These sections have neither a section line nor a flag, only the count before the records.
  auto section = [&](const char* pszMessage, int nLines, auto read) -> bool {
    const int nCount = NextInt();
    if (!Fits(nCount, nLines, pszMessage)) return false;
    for (int i = 0; i < nCount && !m_bFailed; ++i) read();
    return !m_bFailed;
  };
  // The pin names an unbound element kept from its last binding are dropped:
  // the current layout keeps none for an unbound display.
  auto skip = [this](int n) {
    for (int i = 0; i < n; ++i) Next();
  };
  if (!section("Undefined 7SegLED info is corrupt.", kSevenSegLinesRev2, [&] {
        auto o = std::make_unique<CScan7SegLED>();
        o->m_strName = Next();
        o->m_nX = NextInt();
        o->m_nY = NextInt();
        o->m_bInvert = NextInt();
        o->m_bUndefined = NextInt();
        o->m_nGrid = nGrid;
        for (C7SegLedSegment& s : o->m_aSegments) {
          s.m_strBindingText = Next();
          s.m_nColor = NextColor();
          // Four lines per segment are read past.
          skip(4);
          s.m_nState = NextInt();
        }
        d.m_listSevenSegs.push_back(std::move(o));
      }))
    return false;
  if (!section("Undefined Hex7Seg LED info is corrupt.", kHexLinesRev2, [&] {
        auto o = std::make_unique<CScanHex7SegLED>();
        o->m_strName = Next();
        o->m_nX = NextInt();
        o->m_nY = NextInt();
        o->m_bInvert = NextInt();
        o->m_bUndefined = NextInt();
        o->m_nGrid = nGrid;
        for (CHex7SegBit& b : o->m_aBits) {
          // Three lines per bit are read past before the state.
          skip(3);
          b.m_nState = NextInt();
        }
        o->UpdateSegmentsFromBits();
        d.m_listHexSevenSegs.push_back(std::move(o));
      }))
    return false;
  if (!section("Undefined Bargraph info is corrupt.", kBarGraphLinesRev2, [&] {
        auto o = std::make_unique<CScanBarGraphLED>();
        o->m_strName = Next();
        o->m_nX = NextInt();
        o->m_nY = NextInt();
        o->m_bUndefined = NextInt();
        o->m_nGrid = nGrid;
        for (CBarGraphBar& b : o->m_aBars) {
          b.m_strBindingText = Next();
          b.m_nColor = NextColor();
          skip(4);
          b.m_nState = NextInt();
          b.m_bInvert = NextInt();
        }
        d.m_listBarGraphs.push_back(std::move(o));
      }))
    return false;
  if (!section("Undefined Thumbwheel info is corrupt.", kThumbWheelLinesRev2, [&] {
        auto o = std::make_unique<CScanThumbWheel>();
        if (ReadThumbWheelRecordRev2(*o, m_nIndex)) d.m_listThumbWheels.push_back(std::move(o));
      }))
    return false;
  return section("Undefined DIPswitch info is corrupt.", kDipLinesRev2, [&] {
    auto o = std::make_unique<CScanDIPswitch>();
    if (ReadDipSwitchRecordRev2(*o, m_nIndex)) d.m_listDipSwitches.push_back(std::move(o));
  });
}

// The first device whose DUT name matches is searched, and the first pin with the number is
// returned. If no device or pin matches, the result is nullptr.
const CScanPin* CScanFileReader::FindPin(const std::string& strDevice, const std::string& strPinNumber) const {
  for (const auto& dev : m_doc.m_listDevices) {
    if (dev->m_strDutName != strDevice) continue;
    for (const CScanPin& pin : dev->m_ppPins)
      if (pin.m_strNumber == strPinNumber) return &pin;
  }
  return nullptr;
}

void CScanFileReader::ResolveOldCells() {
  // An element bound to another pin than the one whose section held the
  // record would otherwise view that pin's cells; an element whose pin is
  // gone keeps those of the pin it was read under.
  auto resolve = [this](auto& element) {
    // The lookup uses the element's own device and pin number, not those of the pin it was read
    // under.
    if (const CScanPin* pin = FindPin(element.m_strDevice, element.m_strPinNumber)) TakeCellsOf(element, *pin);
  };
  for (CScan7SegLED* p : m_apOldSevenSegs)
    for (C7SegLedSegment& s : p->m_aSegments) {
      resolve(s);
      // The suffix is added after resolving, so it follows the cell kind of the element's own pin.
      // An empty binding text gets none. For example, kind 2 turns X into "X;  viewing OUTPUT
      // cell".
      if (!s.m_strBindingText.empty()) s.m_strBindingText += ViewingSuffix(s.m_nCellKind);
    }
  for (CScanHex7SegLED* p : m_apOldHexes)
    for (CHex7SegBit& b : p->m_aBits) resolve(b);
  for (CScanBarGraphLED* p : m_apOldBarGraphs)
    for (CBarGraphBar& b : p->m_aBars) {
      resolve(b);
      if (!b.m_strBindingText.empty()) b.m_strBindingText += ViewingSuffix(b.m_nCellKind);
    }
}

}  // namespace tavrin
