/*
 * Turns a document into a scan file, one value per line, in a fixed order that a reader must walk
 * in step: the header, view settings, port, power LED, document flags and counts, text boxes, then
 * each device with its pins and the objects those pins list, the unbound objects, the trailer and
 * a count line. Every line passes through Line, which advances m_nLines. Text fields pass through
 * Text, which still writes the field but keeps in m_strRefusal the first one that could not read
 * back. Owner must be set before an object's texts so that a refusal names the right object. The
 * public record writers take the stream and counter as arguments and hand the counter back, so
 * they work inside a full write or on their own.
 */
#include "document/ScanFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/MainFrame.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"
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
#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {
// The cable type whose pod has emulator lines.
constexpr int kEmuCableType = 10;
// The dialogs stop each text where its line would be too long to read back.
static_assert(kMaxObjectTextBytes == CScanFileLines::kMaxLineChars);
// Every line the BSDL reader takes fits a line of the file, so no device's BSDL
// text stops a save.
static_assert(CBsdlReader::kMaxLineChars <= CScanFileLines::kMaxLineChars);

// What the refusal of an over-long text calls an object of each kind.
const char* KindName(const CScanLED&) { return "LED"; }
const char* KindName(const CScanToggle&) { return "switch"; }
const char* KindName(const CScanMulti&) { return "multi switch"; }
const char* KindName(const CScan7SegLED&) { return "7-segment display"; }
const char* KindName(const CScanHex7SegLED&) { return "hexadecimal display"; }
const char* KindName(const CScanBarGraphLED&) { return "bar graph"; }
const char* KindName(const CScanThumbWheel&) { return "thumbwheel"; }
const char* KindName(const CScanDIPswitch&) { return "DIP switch"; }
}  // namespace

// Every line of the file goes through here. m_nLines is the running total that the trailer's count
// line reports, so a line written any other way would leave that count short.
void CScanFileWriter::Line(std::string_view s) {
  m_pOut->WriteLine(s);
  ++m_nLines;
}
// Taken by value and moved, so callers may pass temporaries. The empty defaults leave out the name
// or device part of the message.
void CScanFileWriter::Owner(std::string strKind, std::string strName, std::string strDevice) {
  m_strOwnerKind = std::move(strKind);
  m_strOwnerName = std::move(strName);
  m_strOwnerDevice = std::move(strDevice);
}

// The field is written before it is checked, so the line count stays the same whether or not the
// text is refused.
void CScanFileWriter::Text(std::string_view s, const char* pszField) {
  Line(s);
  // A line feed would split the line (a field typed on one line may have one
  // pasted in); a longer line comes back in pieces. Either throws the count off.
  const bool bTooLong = s.size() > CScanFileLines::kMaxLineChars;
  const bool bBroken = s.find('\n') != std::string_view::npos;
  // Only the first faulty text is reported: once m_strRefusal is set, later fields are written
  // without being checked again.
  if (!m_strRefusal.empty() || (!bTooLong && !bBroken)) return;
  std::string strOwner = m_strOwnerKind;
  if (!m_strOwnerName.empty()) strOwner += " " + ShortNameForMessage(m_strOwnerName);
  if (!m_strOwnerDevice.empty()) strOwner += " of device " + ShortNameForMessage(m_strOwnerDevice);
  // A text that is both too long and holds a line feed is reported as too long.
  if (bTooLong)
    m_strRefusal = Format("The %s of %s is %zu bytes long; a line of a scan file holds at most %zu.\n"
                          "Shorten it and save again.",
                          pszField, strOwner.c_str(), s.size(), CScanFileLines::kMaxLineChars);
  else
    m_strRefusal = Format("The %s of %s holds a line break, which a scan file cannot keep.\n"
                          "Put it on one line and save again.",
                          pszField, strOwner.c_str());
}

void CScanFileWriter::Int(long long n) { Line(std::to_string(n)); }
// The value is cast to unsigned 32 bits before printing, so a color held as -1 is written as
// 4294967295.
void CScanFileWriter::Color(long long n) { Line(std::to_string(static_cast<std::uint32_t>(n))); }
// A null character becomes an empty line rather than no line, so the record keeps its fixed number
// of lines.
void CScanFileWriter::Char(char c) { Line(c == '\0' ? std::string() : std::string(1, c)); }

// m_pOut and m_nLines are reset here, so a writer object can be reused for another save.
// m_strRefusal and m_setBound are not reset at this point.
int CScanFileWriter::WriteScanFile(CTextWriter& out) {
  m_pOut = &out;
  m_nLines = 0;
  CZelvorDoc& d = m_doc;
  Line(CScanFileLines::kHeader);

  Line("*** Zoom & Gridsize");
  Int(d.m_nZoom);
  Int(d.m_nGridSize);
  // Where the window is now; without one, where it would open.
  int x = d.m_nDefaultWindowX, y = d.m_nDefaultWindowY;
  int cx = d.m_nDefaultWindowWidth, cy = d.m_nDefaultWindowHeight;
  // When a main frame exists, its placement replaces the defaults through the four references.
  // Without one, the default window values are written.
  if (d.m_pMainFrame) d.m_pMainFrame->GetWindowPlacement(x, y, cx, cy);
  Int(x);
  Int(y);
  Int(cx);
  Int(cy);

  Line("*** Port Info");
  const CJtagPort* port = d.m_pPort.get();
  // The port's lines follow only when the flag is set and a port object exists. A flag of 0 is
  // therefore the whole port section apart from its heading.
  const int bPort = d.m_bPortDefined && port ? 1 : 0;
  Int(bPort);
  if (bPort) {
    Owner("the port");
    Text(port->m_strPodName, "pod name");
    // The document keeps the pod id as an int; the file holds what it would read back.
    Int(static_cast<std::int32_t>(port->m_nPodId));
    Int(port->m_bPodById);
    Int(port->m_nCableType);
    Int(port->m_nTckIndex);
    // Both emulator lines are always written, as 0 unless the cable type is kEmuCableType, so the
    // port block has the same length for every cable.
    Int(port->m_nCableType == kEmuCableType ? port->m_nEmu0State : 0);
    Int(port->m_nCableType == kEmuCableType ? port->m_nEmu1State : 0);
    Int(port->m_nZoom);
    Int(port->m_ptChainEnd.x);
    Int(port->m_ptChainEnd.y);
    Int(port->m_ptChainStart.x);
    Int(port->m_ptChainStart.y);
    Int(port->m_nX);
    Int(port->m_nY);
    Int(port->m_nWidth);
    Int(port->m_nHeight);
  }

  Line("*** Power LED Info");
  // This works like the port flag: the four lines and the label follow only when the power LED is
  // both enabled and present.
  const int bPowerLed = d.m_bPowerLed && d.m_pPowerLed ? 1 : 0;
  Int(bPowerLed);
  if (bPowerLed) {
    Owner("the power LED");
    Text(d.m_pPowerLed->m_strLabel, "label");
    Int(d.m_pPowerLed->m_nX);
    Int(d.m_pPowerLed->m_nY);
    Color(d.m_pPowerLed->m_nColor);
    Int(d.m_pPowerLed->m_nGrid);
  }

  Line("*** General Info");
  // There are exactly 25 values, with no count line. A reader must take them in this order, and
  // adding or removing one shifts every later line.
  for (int n : {d.m_bHasDevices, d.m_bShowScanChain, d.m_bScanning, d.m_bShowLines, d.m_bShowLeds, d.m_bShowSwitches,
                d.m_bShowTextBoxes, d.m_nThumbWheelCount, d.m_nSevenSegCount, d.m_nHexLedCount, d.m_nBarGraphCount,
                d.m_nLedCount, d.m_nToggleCount, d.m_nDipSwitchCount, d.m_nMultiCount, d.m_nSpace, d.m_nExtentRight,
                d.m_nExtentBottom, d.m_nExtentLeft, d.m_nExtentTop, d.m_nCanvasWidth, d.m_nCanvasHeight,
                d.m_nCanvasMaxWidth, d.m_nCanvasMaxHeight, d.m_nLastDeviceRight})
    Int(n);

  Line("*** Text Box Info");
  // The count comes first so that a reader knows how many records of 19 lines each follow.
  Int(static_cast<long long>(d.m_listTextBoxes.size()));
  int nBox = 0;
  for (const auto& box : d.m_listTextBoxes) {
    // Boxes are numbered from 1 in list order, only to name them in a refusal message.
    Owner("text box", std::to_string(++nBox));
    const LOGFONT& lf = box->m_lf;
    Int(box->m_nX);
    Int(box->m_nY);
    Color(box->m_crText);
    Int(box->m_bBorder);
    // The text is checked after FileLineOfText has converted it, so the length and line-break
    // checks apply to what is actually written.
    Text(CScanTextBox::FileLineOfText(box->m_strText), "text");
    Int(box->m_rectExtent.top);
    Int(box->m_rectExtent.left);
    Int(box->m_rectExtent.bottom);
    Int(box->m_rectExtent.right);
    // There are 13 font fields in a fixed order, each as an int line.
    for (int n : {lf.lfCharSet, lf.lfClipPrecision, lf.lfEscapement, lf.lfHeight, lf.lfItalic, lf.lfOrientation,
                  lf.lfOutPrecision, lf.lfPitchAndFamily, lf.lfQuality, lf.lfStrikeOut, lf.lfUnderline, lf.lfWeight,
                  lf.lfWidth})
      Int(n);
    // The face name is cut to LF_FACESIZE - 1 characters before Text checks it.
    Text(lf.lfFaceName.substr(0, LF_FACESIZE - 1), "font name");
    Int(box->m_nGrid);
  }

  // m_nLines is passed by reference to itself, so WriteScanObjects continues the same running
  // count and hands the advanced value back.
  WriteScanObjects(out, m_nLines);
  Line(CScanFileLines::kTrailer);
  // The count is taken before the count line is written, so it covers the header through the
  // trailer but not itself.
  const int nCount = m_nLines;
  Int(nCount);
  return nCount;
}

// Pins of bypass devices are skipped because WriteDevice writes no pins for them. An object listed
// only by such a pin is therefore written in the unbound sections instead of being lost. The set
// holds untyped pointers, so objects of every kind share one lookup by address.
void CScanFileWriter::CollectBoundObjects() {
  m_setBound.clear();
  for (const auto& device : m_doc.m_listDevices) {
    if (device->m_bBypassDevice) continue;
    for (const CScanPin& pin : device->m_ppPins) {
      m_setBound.insert(pin.m_aLeds.begin(), pin.m_aLeds.end());
      m_setBound.insert(pin.m_a7Segs.begin(), pin.m_a7Segs.end());
      m_setBound.insert(pin.m_aHex7Segs.begin(), pin.m_aHex7Segs.end());
      m_setBound.insert(pin.m_aBarGraphs.begin(), pin.m_aBarGraphs.end());
      m_setBound.insert(pin.m_aToggles.begin(), pin.m_aToggles.end());
      m_setBound.insert(pin.m_aThumbWheels.begin(), pin.m_aThumbWheels.end());
      m_setBound.insert(pin.m_aDipSwitches.begin(), pin.m_aDipSwitches.end());
      m_setBound.insert(pin.m_aMultiSwitches.begin(), pin.m_aMultiSwitches.end());
    }
  }
}

// As a public entry point, this sets the stream and counter itself and rebuilds the bound set
// first. As a result, IsListed always reflects the current pins, even when this runs without
// WriteScanFile.
void CScanFileWriter::WriteScanObjects(CTextWriter& out, int& nLines) {
  m_pOut = &out;
  m_nLines = nLines;
  CollectBoundObjects();
  Line("*** Start of Scan Objects");
  // The device count line comes before m_nDeviceNumber, and one block per device follows.
  Int(static_cast<long long>(m_doc.m_listDevices.size()));
  Int(m_doc.m_nDeviceNumber);
  for (const auto& device : m_doc.m_listDevices) WriteDevice(*device);
  WriteUnboundObjects();
  nLines = m_nLines;
}

void CScanFileWriter::WriteDevice(const CScanObj& dev) {
  Owner("device", dev.m_strDeviceName);
  Line("*** Scan Obj Info");
  Text(dev.m_strBsdlPath, "BSDL file path");
  Text(dev.m_strReserved, "reserved line");
  Text(dev.m_strBsdlPackage, "BSDL package");
  Int(dev.m_bPackageSubstituted);
  Int(dev.m_nZoom);
  Int(dev.m_nGrid);
  Text(dev.m_strDutName, "DUT name");
  // The BSDL path is written a second time at this position; both lines are part of the fixed
  // device layout.
  Text(dev.m_strBsdlPath, "BSDL file path");
  Text(dev.m_strDeviceName, "name");
  Text(dev.m_strEntity, "entity");
  Text(dev.m_strPackage, "package");
  Int(dev.m_nMode);
  Int(dev.m_nSavedMode);
  Int(dev.m_bBypassDevice);
  Int(dev.m_bHasExtest);
  Int(dev.m_bHasIntest);
  Int(dev.m_bUseClauseOk);
  // Two rectangles follow, first the package and then the body, each as bottom, left, right, top.
  for (const CRect* r : {&dev.m_rcPackage, &dev.m_rcBody}) {
    Int(r->bottom);
    Int(r->left);
    Int(r->right);
    Int(r->top);
  }
  Int(dev.m_ptPinOrigin.x);
  Int(dev.m_ptPinOrigin.y);
  Int(dev.m_nX);
  Int(dev.m_nY);
  Int(dev.m_nWidth);
  Int(dev.m_nHeight);
  Line("Before static names");
  // The count is the smallest of the stated count and the two array sizes, so indexing cannot
  // overrun either array. For example, a stated 5 with 4 names and 5 colors writes 4 name and
  // color pairs.
  const int nStatic = std::min({dev.m_nStaticPinNames, static_cast<int>(dev.m_astrStaticPinNames.size()),
                                static_cast<int>(dev.m_adwStaticPinColors.size())});
  // A negative stated count is written as 0, and the loop below then runs zero times.
  Int(std::max(nStatic, 0));
  for (int i = 0; i < nStatic; ++i) {
    Text(dev.m_astrStaticPinNames[static_cast<size_t>(i)], "static pin name");
    Color(dev.m_adwStaticPinColors[static_cast<size_t>(i)]);
  }
  Line("After static names");
  for (int n : {dev.m_nStaticColor, dev.m_nInputHighColor, dev.m_nInputLowColor, dev.m_nOutputHighColor,
                dev.m_nOutputLowColor, dev.m_nTristateHighColor, dev.m_nTristateLowColor})
    Color(n);
  Int(dev.m_nViewAllPinsAs);
  // The IR length is clamped to 0 through kMaxIrLength. The five opcode rows below each hold this
  // many values, so the clamp also bounds those rows.
  const int nIr = std::clamp(dev.m_nIrLength, 0, CScanObj::kMaxIrLength);
  Int(nIr);
  Line("Before Modes");
  for (int row = 0; row < 5; ++row)
    for (int i = 0; i < nIr; ++i) Int(dev.m_anOpcode[static_cast<size_t>(row)][static_cast<size_t>(i)]);
  // Every instruction name is written without a count line of its own.
  for (const std::string& s : dev.m_astrOpcode) Text(s, "instruction name");
  Line("After Modes");
  Text(dev.m_strInstructionCapture, "instruction capture");
  const int nLength = std::max(dev.m_nBoundaryLength, 0);
  Int(nLength);
  if (!dev.m_bBypassDevice) {
    Line("Before TDI Buffer");
    // Each of the three cell buffers is padded with zeros up to the boundary length. For example,
    // a length of 4 with a buffer of 2 writes b0, b1, 0, 0.
    for (const std::vector<int>* buffer : {&dev.m_pnDriveCells, &dev.m_pnCapturedCells, &dev.m_pnPrevCapturedCells})
      for (int i = 0; i < nLength; ++i) Int(static_cast<size_t>(i) < buffer->size() ? (*buffer)[static_cast<size_t>(i)] : 0);
    Line("After TDI Buffer");
    Int(dev.m_nIntegrityTest);
    Line("*** Start of Scan Obj Pin Info");
  }
  // A bypass device writes its stored pin count because no pin blocks follow for it. Other devices
  // write the vector size, so the count matches the blocks written.
  const int nPins = dev.m_bBypassDevice ? dev.m_nPins : static_cast<int>(dev.m_ppPins.size());
  Int(nPins);
  Int(dev.m_nBoundaryCellLines);
  if (!dev.m_bBypassDevice)
    for (const CScanPin& pin : dev.m_ppPins) WritePin(pin, dev);
  // The owner is restored to the device, because WritePin left it pointing at the last pin or
  // object.
  Owner("device", dev.m_strDeviceName);
  Line("*** BSDL file for display");
  // The stated BSDL line count is clamped to the lines actually held.
  const int nText = std::clamp(dev.m_nBsdlTextLines, 0, static_cast<int>(dev.m_astrBsdlText.size()));
  Int(nText);
  for (int i = 0; i < nText; ++i) Text(dev.m_astrBsdlText[static_cast<size_t>(i)], "BSDL text");
  Line("*** End BSDL file for display");
  // The warning keeps its own line ends; its lines count as written lines.
  int nFeeds = 0;
  // Splitting on the line feeds means that no piece passed to Text contains one. Example: "a\nb"
  // has 1 feed; a feed is appended below, making 2, and lines "a" and "b" are written. An empty
  // warning writes only a 0.
  for (char c : dev.m_strDesignWarning) nFeeds += c == '\n';
  std::string strWarning = dev.m_strDesignWarning;
  // A text that does not end with a line end would run into the next line.
  if (!strWarning.empty() && strWarning.back() != '\n') {
    strWarning += '\n';
    ++nFeeds;
  }
  Int(nFeeds);
  size_t start = 0;
  for (int i = 0; i < nFeeds; ++i) {
    const size_t end = strWarning.find('\n', start);
    Text(std::string_view(strWarning).substr(start, end - start), "design warning");
    start = end + 1;
  }
  // A bypass device's block ends after the warning, with no IDCODE lines.
  if (dev.m_bBypassDevice) return;
  Int(dev.m_bHasIdcode);
  if (dev.m_bHasIdcode) {
    // The entry count is clamped to kMaxIdCodes, and each entry then takes six text lines.
    const int nIds = std::clamp(dev.m_nIdCodeCount, 0, CScanObj::kMaxIdCodes);
    Int(nIds);
    for (int i = 0; i < nIds; ++i) {
      const IdCodeEntry& e = dev.m_aIdCode[static_cast<size_t>(i)];
      for (const std::string* s : {&e.m_strVersion, &e.m_strPartNumber, &e.m_strMfrCode, &e.m_strMfrName,
                                   &e.m_strMarker, &e.m_strIdcode})
        Text(*s, "IDCODE entry");
    }
  }
}

void CScanFileWriter::WritePin(const CScanPin& pin, const CScanObj& dev) {
  // The pin number and the device name go into a refusal message, since a pin's name alone may not
  // identify it.
  Owner("pin", pin.m_strNumber, dev.m_strDeviceName);
  Line("*** Scan Obj Pin Info");
  Text(pin.m_strName, "name");
  Text(pin.m_strNumber, "number");
  Text(pin.m_strNetName, "net name");
  Int(pin.m_bScanPin);
  Int(pin.m_nInputCell);
  Int(pin.m_nOutputCell);
  Int(pin.m_nControlCell);
  Text(pin.m_strCellFunction, "cell function");
  Char(pin.m_chInputSafe);
  Char(pin.m_chOutputSafe);
  Char(pin.m_chControlSafe);
  Int(pin.m_nCCell);
  Int(pin.m_nDisval);
  Text(pin.m_strDisrslt, "disable result");
  Text(pin.m_strPinType, "pin type");
  Int(pin.m_rcPin.bottom);
  Int(pin.m_rcPin.left);
  Int(pin.m_rcPin.right);
  Int(pin.m_rcPin.top);
  for (int n : {pin.m_nStaticColor, pin.m_nInputHighColor, pin.m_nInputLowColor, pin.m_nOutputHighColor,
                pin.m_nOutputLowColor, pin.m_nTristateHighColor, pin.m_nTristateLowColor})
    Color(n);
  Int(pin.m_nViewKind);
  Int(pin.m_bMarked);
  Int(pin.m_bHighlighted);

  // The flag and count are written from the entries, which the slots keep in step.
  auto slot = [this](const char* pszSection, const auto& entries, auto write) {
    Line(pszSection);
    Int(entries.empty() ? 0 : 1);
    if (entries.empty()) return;
    Int(static_cast<long long>(entries.size()));
    for (const auto* p : entries) {
      // The KindName overload is chosen by the entry's static type. Each object sets its own owner
      // before its texts are written.
      Owner(KindName(*p), p->m_strName);
      write(*p);
    }
  };
  slot("*** Pin LED Info", pin.m_aLeds, [this](const CScanLED& o) { WriteLedRecord(o); });
  slot("*** Pin 7SegLED Info", pin.m_a7Segs, [this](const CScan7SegLED& o) { WriteSevenSegRecord(o); });
  slot("*** Pin Hex7Seg Info", pin.m_aHex7Segs, [this](const CScanHex7SegLED& o) { WriteHexRecord(o); });
  slot("*** Pin Bargraph LED Info", pin.m_aBarGraphs, [this](const CScanBarGraphLED& o) { WriteBarGraphRecord(o); });
  slot("*** Pin Toggle Info", pin.m_aToggles, [this](const CScanToggle& o) { WriteToggleRecord(o); });
  slot("*** Pin ThumbWheel Info", pin.m_aThumbWheels,
       [this](const CScanThumbWheel& o) { WriteThumbWheelRecord(*m_pOut, o, m_nLines); });
  slot("*** Pin Dipswitch Info", pin.m_aDipSwitches,
       [this](const CScanDIPswitch& o) { WriteDipSwitchRecord(*m_pOut, o, m_nLines); });
  slot("*** Pin Multi Switch Info ***", pin.m_aMultiSwitches,
       [this](const CScanMulti& o) { WriteMultiSwitchRecord(*m_pOut, o, m_nLines); });
}

// A pin-bound LED record is always 18 lines.
void CScanFileWriter::WriteLedRecord(const CScanLED& o) {
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_nLatching);
  Int(o.m_nGrid);
  Color(o.m_nColor);
  Int(o.m_bInvert);
  Text(o.m_strPinName, "pin name");
  Text(o.m_strPinNumber, "pin number");
  Text(o.m_strNetName, "net name");
  Text(o.m_strDevice, "device");
  Text(o.m_strDisplayName, "device name");
  Int(o.m_nCellKind);
  Int(o.m_nInputCell);
  Int(o.m_nOutputCell);
  Int(o.m_nControlCell);
  Int(o.m_bUndefined);
}

// A pin-bound switch record is always 20 lines.
void CScanFileWriter::WriteToggleRecord(const CScanToggle& o) {
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_nGrid);
  Color(o.m_nColor);
  Text(o.m_strPinName, "pin name");
  Text(o.m_strPinNumber, "pin number");
  Text(o.m_strNetName, "net name");
  Text(o.m_strDevice, "device");
  Text(o.m_strDisplayName, "device name");
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Int(o.m_nState);
  Int(o.m_bAutoToggle);
  Int(o.m_bInvert);
  Int(o.m_nCellKind);
  Int(o.m_nInputCell);
  Int(o.m_nOutputCell);
  Int(o.m_nControlCell);
  Int(o.m_bMomentary);
  Int(o.m_bUndefined);
}

template <class Element>
void CScanFileWriter::WriteLitElement(const Element& e) {
  Text(e.m_strBindingText, "binding text");
  Color(e.m_nColor);
  Text(e.m_strPinName, "pin name");
  Text(e.m_strPinNumber, "pin number");
  Text(e.m_strNetName, "net name");
  Text(e.m_strDevice, "device");
  Text(e.m_strDisplayName, "device name");
  Int(e.m_nCellKind);
  Int(e.m_nInputCell);
  Int(e.m_nOutputCell);
  Int(e.m_nControlCell);
  Int(e.m_nState);
}

template <class Display>
void CScanFileWriter::WriteDisplayHead(const Display& o) {
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_bInvert);
  Int(o.m_bUndefined);
  Int(o.m_nGrid);
  Int(o.m_bEnablePin);
  Int(o.m_nActiveLevel);
  Text(o.m_strEnableDisplayName, "enable device name");
  Text(o.m_strEnableDevice, "enable device");
  Text(o.m_strEnablePinNumber, "enable pin number");
  Int(o.m_nEnableCellKind);
  Int(o.m_nEnableInputCell);
  Int(o.m_nEnableOutputCell);
  Int(o.m_nEnableControlCell);
  Int(o.m_nEnableCell);
}

void CScanFileWriter::WriteSevenSegRecord(const CScan7SegLED& o) {
  WriteDisplayHead(o);
  // No segment count is written, so the number of segments is taken from the array's size.
  for (const C7SegLedSegment& s : o.m_aSegments) {
    WriteLitElement(s);
  }
}

void CScanFileWriter::WriteHexRecord(const CScanHex7SegLED& o) {
  WriteDisplayHead(o);
  // Each bit is 9 lines, and there is no count line.
  for (const CHex7SegBit& b : o.m_aBits) {
    Text(b.m_strPinName, "pin name");
    Text(b.m_strPinNumber, "pin number");
    Text(b.m_strDevice, "device");
    Text(b.m_strDisplayName, "device name");
    Int(b.m_nCellKind);
    Int(b.m_nInputCell);
    Int(b.m_nOutputCell);
    Int(b.m_nControlCell);
    Int(b.m_nState);
  }
}

void CScanFileWriter::WriteBarGraphRecord(const CScanBarGraphLED& o) {
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_bUndefined);
  Int(o.m_nGrid);
  // Six head lines come first, then 13 lines per bar: the shared 12 lines plus the invert flag.
  for (const CBarGraphBar& b : o.m_aBars) {
    WriteLitElement(b);
    Int(b.m_bInvert);
  }
}

// Nine head lines come first, then 9 lines per bit, with no bit count.
void CScanFileWriter::WriteThumbWheelRecord(CTextWriter& out, const CScanThumbWheel& o, int& nLines) {
  m_pOut = &out;
  m_nLines = nLines;
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_nGrid);
  Int(o.m_nType);
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Int(o.m_nButton);
  Int(o.m_bInvert);
  Int(o.m_nValue);
  for (const CThumbWheelBit& b : o.m_aBits) {
    Text(b.m_strPinName, "pin name");
    Text(b.m_strPinNumber, "pin number");
    Text(b.m_strDeviceName, "device");
    Text(b.m_strDutName, "device name");
    Int(b.m_nState);
    Int(b.m_nCellKind);
    Int(b.m_nInputCell);
    Int(b.m_nOutputCell);
    Int(b.m_nControlCell);
  }
  nLines = m_nLines;
}

// Five head lines come first, then 11 lines per position. Here the cell order is control, input,
// output, unlike the other records.
void CScanFileWriter::WriteDipSwitchRecord(CTextWriter& out, const CScanDIPswitch& o, int& nLines) {
  m_pOut = &out;
  m_nLines = nLines;
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_nGrid);
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  for (const CDipSwitchPosition& p : o.m_aPositions) {
    Text(p.m_strDevice, "device");
    Text(p.m_strDisplayName, "device name");
    Text(p.m_strPinName, "pin name");
    Text(p.m_strPinNumber, "pin number");
    Int(p.m_nState);
    Text(p.m_strBindingText, "binding text");
    Int(p.m_bInvert);
    Int(p.m_nCellKind);
    Int(p.m_nControlCell);
    Int(p.m_nInputCell);
    Int(p.m_nOutputCell);
  }
  nLines = m_nLines;
}

void CScanFileWriter::WriteMultiSwitchRecord(CTextWriter& out, const CScanMulti& o, int& nLines) {
  m_pOut = &out;
  m_nLines = nLines;
  Text(o.m_strName, "name");
  Text(o.m_strLabel, "label");
  Text(o.m_strHoverText, "hover text");
  Int(o.m_nX);
  Int(o.m_nY);
  Int(o.m_nGrid);
  Color(o.m_nColor);
  Int(o.m_bUndefined);
  // The row count comes before the state line, so a reader learns the number of rows after ten
  // head lines. Each row is 9 lines.
  Int(static_cast<long long>(o.m_pRows.size()));
  Int(o.m_nState);
  for (const CMultiSwitchRow& r : o.m_pRows) {
    Text(r.m_strDeviceName, "device");
    Text(r.m_strDutName, "device name");
    Text(r.m_strPinName, "pin name");
    Text(r.m_strPinNumber, "pin number");
    Int(r.m_nActive);
    Int(r.m_nCellKind);
    Int(r.m_nInputCell);
    Int(r.m_nOutputCell);
    Int(r.m_nControlCell);
  }
  nLines = m_nLines;
}

void CScanFileWriter::WriteUnboundObjects() {
  CZelvorDoc& d = m_doc;
  // The section counts the unlisted objects first and then writes only those, so the count line
  // always matches the records that follow.
  auto section = [this](const char* pszSection, const auto& list, auto write) {
    Line(pszSection);
    long long n = 0;
    for (const auto& p : list) n += IsListed(p.get()) ? 0 : 1;
    Int(n);
    for (const auto& p : list) {
      if (IsListed(p.get())) continue;
      Owner(KindName(*p), p->m_strName);
      write(*p);
    }
  };
  // Unbound records are shorter than pin records: this one has 8 lines and no pin or cell lines.
  section("*** Undefined LED Info", d.m_listLeds, [this](const CScanLED& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    Int(o.m_nLatching);
    Color(o.m_nColor);
  });
  section("*** Undefined Toggle Info", d.m_listToggles, [this](const CScanToggle& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    Int(o.m_bMomentary);
    Color(o.m_nColor);
  });
  // This short multi record has no row lines. The full record with rows is written only under a
  // pin.
  section("*** Undefined Multi Info", d.m_listMultis, [this](const CScanMulti& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    Color(o.m_nColor);
    Text(o.m_strHoverText, "hover text");
  });
  // Seven head lines come first, then 3 lines per segment.
  section("*** Undefined 7Seg LED Info", d.m_listSevenSegs, [this](const CScan7SegLED& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bInvert);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    for (const C7SegLedSegment& s : o.m_aSegments) {
      Text(s.m_strBindingText, "binding text");
      Color(s.m_nColor);
      Int(s.m_nState);
    }
  });
  // A display written here reads back unbound; say so in the document as well.
  for (const auto& p : d.m_listHexSevenSegs)
    if (!IsListed(p.get())) p->m_bUndefined = 1;
  // Seven head lines come first, then one state line per bit.
  section("*** Undefined Hex7Seg LED Info", d.m_listHexSevenSegs, [this](const CScanHex7SegLED& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bInvert);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    for (const CHex7SegBit& b : o.m_aBits) Int(b.m_nState);
  });
  // Six head lines come first, then 4 lines per bar.
  section("*** Undefined Bargraph Info", d.m_listBarGraphs, [this](const CScanBarGraphLED& o) {
    Text(o.m_strName, "name");
    Text(o.m_strLabel, "label");
    Int(o.m_nX);
    Int(o.m_nY);
    Int(o.m_bUndefined);
    Int(o.m_nGrid);
    for (const CBarGraphBar& b : o.m_aBars) {
      Text(b.m_strBindingText, "binding text");
      Color(b.m_nColor);
      Int(b.m_nState);
      Int(b.m_bInvert);
    }
  });
  // Thumbwheels and DIP switches use their full records even when unbound, pin lines included.
  section("*** Undefined Thumbwheel Info", d.m_listThumbWheels,
          [this](const CScanThumbWheel& o) { WriteThumbWheelRecord(*m_pOut, o, m_nLines); });
  section("*** Undefined DIPswitch Info", d.m_listDipSwitches,
          [this](const CScanDIPswitch& o) { WriteDipSwitchRecord(*m_pOut, o, m_nLines); });
}

}  // namespace tavrin
