// Hover texts: what lies under the cursor, for pane 0 of the status bar.
#include <string>

#include "device/ScanObj.h"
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
#include "port/JtagPort.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// Any cell kind other than input or output, including an unknown value, is reported as TRISTATE.
const char* KindText(int nCellKind) {
  switch (nCellKind) {
    case kCellInput: return "INPUT";
    case kCellOutput: return "OUTPUT";
    default: return "TRISTATE";
  }
}

// Gives the short forms used inside multi-cell descriptions, with the same TRI fallback for every
// other kind.
const char* ShortKindText(int nCellKind) {
  switch (nCellKind) {
    case kCellInput: return "IN";
    case kCellOutput: return "OUT";
    default: return "TRI";
  }
}

// One entry of a multi-cell description; an unbound entry (no pin number)
// shows no kind.
std::string Entry(const std::string& strDisplayName, const std::string& strPinNumber, int nCellKind) {
  // For example, name "U1", pin "12" and an output kind give "U1:12:OUT"; with an empty pin number
  // the same entry gives "U1::".
  return strDisplayName + ":" + strPinNumber + ":" + (strPinNumber.empty() ? "" : ShortKindText(nCellKind));
}

// "head" + entry 0 + ") ," + label 1 + "(" + entry 1 ... + ")".
template <class Labels, class EntryOf>
std::string JoinEntries(const char* szHead, const Labels& aszLabels, EntryOf fnEntry) {
  // The head already carries the first label and its opening parenthesis, so label 0 is never
  // read. With the seven segment labels the result is "7Seg LED: A(e0) ,B(e1) ,...,G(e6)". The
  // label array's size sets how many entries are asked for, so fnEntry must accept every index
  // below it.
  std::string strText = szHead;
  for (std::size_t n = 0; n < std::size(aszLabels); ++n) {
    if (n > 0) strText += std::string(") ,") + aszLabels[n] + "(";
    strText += fnEntry(n);
  }
  return strText + ")";
}

// The first part (segment, bar, position) of the object under the point, or -1.
template <class Obj>
int PartAt(const Obj& obj, int nParts, int x, int y, int nZoom, int (Obj::*pfnHitPart)(int, int, int, int) const) {
  // Parts are tried in index order and the lowest hit wins; -1 means the point is inside the
  // object but on none of its parts.
  for (int n = 0; n < nParts; ++n) {
    if ((obj.*pfnHitPart)(x, y, nZoom, n)) return n;
  }
  return -1;
}

// Used so that an unbound segment, bar or switch position still shows something in the status bar.
std::string OrDefault(const std::string& strText, const char* szEmpty) { return strText.empty() ? szEmpty : strText; }

std::string LedText(const CScanLED& led) {
  // An undefined LED shows only this short text, without device, pin or net.
  if (led.m_bUndefined) return "Undefined LED";
  return "LED for Device: " + led.m_strDisplayName + ";    Pin: " + led.m_strPinNumber +
         ";    PinName: " + led.m_strPinName + ";    NetName: " + led.m_strNetName + ";    Viewing " +
         KindText(led.m_nCellKind) + " cell";
}

std::string ToggleText(const CScanToggle& toggle) {
  // Momentary and toggle switches share the field order but differ in wording and spacing.
  if (toggle.m_bUndefined) return toggle.m_bMomentary ? "Undefined Momentary Switch" : "Undefined Toggle Switch";
  if (toggle.m_bMomentary) {
    return "Momentary Switch for Device: " + toggle.m_strDisplayName + ";    Pin: " + toggle.m_strPinNumber +
           ";    PinName: " + toggle.m_strPinName + ";  NetName: " + toggle.m_strNetName + ";  Controlling " +
           KindText(toggle.m_nCellKind) + " cell";
  }
  return "Toggle Switch for Device: " + toggle.m_strDisplayName + ";  Pin: " + toggle.m_strPinNumber +
         ";  PinName: " + toggle.m_strPinName + ";  NetName: " + toggle.m_strNetName + ";  Controlling " +
         KindText(toggle.m_nCellKind) + " cell";
}

std::string HexLedText(const CScanHex7SegLED& display) {
  std::string strText = "Hex LED for ";
  // Walks from the highest bit down, so the highest pin comes first; every bit but the first is
  // preceded by "), ". The kind is shown only when the bit names a device, which differs from
  // Entry, where the pin number decides.
  for (int n = CScanHex7SegLED::kBits - 1; n >= 0; --n) {
    const CHex7SegBit& bit = display.m_aBits[static_cast<std::size_t>(n)];
    if (n < CScanHex7SegLED::kBits - 1) strText += "), ";
    strText += "pin" + std::to_string(n) + " (" + bit.m_strDisplayName + ":" + bit.m_strPinNumber + ":" +
               bit.m_strPinName + ":" + (bit.m_strDevice.empty() ? "" : ShortKindText(bit.m_nCellKind));
  }
  return strText + ")";
}

std::string DeviceText(const CScanObj& device) {
  static constexpr const char* kModes[] = {";    Mode: BYPASS", ";    Mode: SAMPLE_PRELOAD", ";    Mode: EXTEST",
                                           ";    Mode: INTEST", ";    Mode: IDCODE"};
  std::string strText = "Device: " + device.m_strDeviceName;
  // Only mode values 0 to 4 have a text; any other value leaves just the device name.
  if (device.m_nMode >= 0 && device.m_nMode < static_cast<int>(std::size(kModes))) strText += kModes[device.m_nMode];
  return strText;
}

const char* CableSuffix(int nCableType) {
  switch (nCableType) {
    // Any other cable type gets no suffix, so the pod name stands alone.
    case kCableUsbPod: return " (Brolvane USB)";
    case kCableUsb2Pod: return " (Brolvane USB 2.0)";
    default: return "";
  }
}

// These label arrays also fix the entry counts: seven segments, eight bars or DIP positions, and
// four thumb-wheel bits.
constexpr const char* kSevenSegLabels[] = {"A", "B", "C", "D", "E", "F", "G"};
constexpr const char* kEightLabels[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
constexpr const char* kHoverBitLabels[] = {"Bit3", "Bit2", "Bit1", "Bit0"};

}  // namespace

std::string CZelvorView::HoverText(int x, int y) {
  // Cleared on every call so that a kind from an earlier hover never carries over.
  m_hoverKind = HoverKind::None;
  const int nZoom = m_nZoom;
  std::string strText;
  // Within a kind the first object of the list wins; an undefined LED or toggle
  // leaves the kind unset so that whatever lies beneath it can still answer.
  // Only when nothing else does is its kind recorded.
  HoverKind undefinedKind = HoverKind::None;
  // Setting a kind makes searching() false, which skips every later group; the order of the blocks
  // below is therefore the priority order.
  auto found = [this](HoverKind kind) { m_hoverKind = kind; };
  // Only the first undefined object found is kept; a later undefined hit can still replace the
  // text.
  auto foundUndefined = [&undefinedKind](HoverKind kind) {
    if (undefinedKind == HoverKind::None) undefinedKind = kind;
  };
  auto searching = [this]() { return m_hoverKind == HoverKind::None; };

  // Text boxes are tested first and without the zoom, so a box covers anything drawn under it.
  if (m_doc.m_bShowTextBoxes) {
    for (const auto& pBox : m_doc.m_listTextBoxes) {
      if (!pBox->HitTest(x, y)) continue;
      strText = "Text Box";
      found(HoverKind::TextBox);
      break;
    }
  }
  if (m_doc.m_bShowLeds) {
    // The power LED is tested before the LED list and only when it is both shown and present.
    if (searching() && m_doc.m_bPowerLed && m_doc.m_pPowerLed && m_doc.m_pPowerLed->HitTest(x, y, nZoom)) {
      strText = "Power LED";
      found(HoverKind::PowerLed);
    }
    if (searching()) {
      for (const auto& pLed : m_doc.m_listLeds) {
        if (!pLed->HitTest(x, y, nZoom)) continue;
        strText = LedText(*pLed);
        if (pLed->m_bUndefined) foundUndefined(HoverKind::Led);
        else found(HoverKind::Led);
        break;
      }
    }
    if (searching()) {
      for (const auto& pDisplay : m_doc.m_listSevenSegs) {
        if (!pDisplay->HitTest(x, y, nZoom)) continue;
        // Inside the display but on no segment, the whole display is described instead of one
        // segment.
        const int n = PartAt(*pDisplay, CScan7SegLED::kSegments, x, y, nZoom, &CScan7SegLED::HitTestSegment);
        strText = n < 0 ? Describe7SegLed(*pDisplay)
                        : OrDefault(pDisplay->m_aSegments[static_cast<std::size_t>(n)].m_strBindingText,
                                    "Undefined segment");
        found(HoverKind::SevenSeg);
        break;
      }
    }
    if (searching()) {
      for (const auto& pDisplay : m_doc.m_listHexSevenSegs) {
        if (!pDisplay->HitTest(x, y, nZoom)) continue;
        strText = HexLedText(*pDisplay);
        found(HoverKind::HexLed);
        break;
      }
    }
    if (searching()) {
      for (const auto& pDisplay : m_doc.m_listBarGraphs) {
        if (!pDisplay->HitTest(x, y, nZoom)) continue;
        // As with seven-segment displays, a miss on every bar falls back to the full description.
        const int n = PartAt(*pDisplay, CScanBarGraphLED::kBars, x, y, nZoom, &CScanBarGraphLED::HitTestBar);
        strText = n < 0 ? DescribeBarGraphLed(*pDisplay)
                        : OrDefault(pDisplay->m_aBars[static_cast<std::size_t>(n)].m_strBindingText,
                                    "Undefined segment");
        found(HoverKind::BarGraph);
        break;
      }
    }
  }
  if (m_doc.m_bShowSwitches) {
    if (searching()) {
      for (const auto& pToggle : m_doc.m_listToggles) {
        if (!pToggle->HitTest(x, y, nZoom)) continue;
        strText = ToggleText(*pToggle);
        if (pToggle->m_bUndefined) foundUndefined(HoverKind::Toggle);
        else found(HoverKind::Toggle);
        break;
      }
    }
    if (searching()) {
      for (const auto& pMulti : m_doc.m_listMultis) {
        if (!pMulti->HitTest(x, y, nZoom)) continue;
        // A multi object supplies its own hover text, so nothing is composed here.
        strText = pMulti->m_strHoverText;
        found(HoverKind::Multi);
        break;
      }
    }
    if (searching()) {
      for (const auto& pWheel : m_doc.m_listThumbWheels) {
        if (!pWheel->HitTest(x, y, nZoom)) continue;
        strText = DescribeThumbWheel(*pWheel);
        found(HoverKind::ThumbWheel);
        break;
      }
    }
    if (searching()) {
      for (const auto& pDip : m_doc.m_listDipSwitches) {
        if (!pDip->HitTest(x, y, nZoom)) continue;
        // A hit on a position shows that position's binding text; a hit elsewhere on the switch
        // describes all eight positions.
        const int n = PartAt(*pDip, CScanDIPswitch::kPositions, x, y, nZoom, &CScanDIPswitch::HitTestPosition);
        strText = n < 0 ? DescribeDipSwitch(*pDip)
                        : OrDefault(pDip->m_aPositions[static_cast<std::size_t>(n)].m_strBindingText,
                                    "Undefined switch");
        found(HoverKind::DipSwitch);
        break;
      }
    }
  }
  if (m_doc.m_bShowScanChain) {
    // The port answers only while m_bPortPresent is set and a port object exists.
    if (searching() && m_bPortPresent && m_doc.m_pPort && m_doc.m_pPort->HitTest(x, y)) {
      strText = m_doc.m_strPodName + CableSuffix(m_doc.m_pPort->m_nCableType);
      found(HoverKind::Port);
    }
    if (searching()) {
      // A device hit sets the text but records no hover kind, so the final kind comes only from
      // the fallback below.
      for (const auto& pDevice : m_doc.m_listDevices) {
        if (!pDevice->HitTest(x, y)) continue;
        int nPin = 0;
        while (nPin < pDevice->m_nPins && !pDevice->HitTestPin(nPin, x, y)) ++nPin;
        // When the loop ran past the last pin, no pin is under the point, and the device's name
        // and mode are shown instead.
        if (nPin < pDevice->m_nPins) {
          pDevice->GetPinStatusText(nPin, strText);
        } else {
          strText = DeviceText(*pDevice);
        }
        break;
      }
    }
  }
  // The kind of the first undefined LED or toggle is used only when no other object set a kind.
  if (m_hoverKind == HoverKind::None) m_hoverKind = undefinedKind;
  return strText;
}

std::string CZelvorView::Describe7SegLed(const CScan7SegLED& display) const {
  // Each segment entry takes its display name, pin number and kind; an unbound segment shows no
  // kind.
  return JoinEntries("7Seg LED: A(", kSevenSegLabels, [&display](std::size_t n) {
    const C7SegLedSegment& s = display.m_aSegments[n];
    return Entry(s.m_strDisplayName, s.m_strPinNumber, s.m_nCellKind);
  });
}

std::string CZelvorView::DescribeBarGraphLed(const CScanBarGraphLED& display) const {
  // Bars are labelled 1 to 8, in the same joined form as the segments.
  return JoinEntries("Bar Graph LED: 1(", kEightLabels, [&display](std::size_t n) {
    const CBarGraphBar& b = display.m_aBars[n];
    return Entry(b.m_strDisplayName, b.m_strPinNumber, b.m_nCellKind);
  });
}

std::string CZelvorView::DescribeDipSwitch(const CScanDIPswitch& dip) const {
  // DIP switch positions use the same eight labels as the bar graph.
  return JoinEntries("DIP SW: 1(", kEightLabels, [&dip](std::size_t n) {
    const CDipSwitchPosition& p = dip.m_aPositions[n];
    return Entry(p.m_strDisplayName, p.m_strPinNumber, p.m_nCellKind);
  });
}

std::string CZelvorView::DescribeThumbWheel(const CScanThumbWheel& wheel) const {
  // Thumb-wheel bits use m_strDutName where the other objects use a display name.
  auto entry = [&wheel](std::size_t n) {
    const CThumbWheelBit& b = wheel.m_aBits[n];
    return Entry(b.m_strDutName, b.m_strPinNumber, b.m_nCellKind);
  };
  // Hex and decimal wheels read four bits labelled Bit3 down to Bit0; any other type is described
  // as seven segments, so entry reads indexes 0 to 6.
  switch (wheel.m_nType) {
    case CScanThumbWheel::kTypeHex: return JoinEntries("Hex TW: Bit3(", kHoverBitLabels, entry);
    case CScanThumbWheel::kTypeDecimal: return JoinEntries("Dec TW: Bit3(", kHoverBitLabels, entry);
    default: return JoinEntries("7Seg TW: A(", kSevenSegLabels, entry);
  }
}

}  // namespace tavrin
