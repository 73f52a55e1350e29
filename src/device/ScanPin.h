#pragma once
// One pin of a chain device: its boundary cells, safe values, colours, place
// in the package drawing and the canvas objects bound to it. The device owns
// its pins; the pin lists the bound objects without owning them (the
// document's per-kind lists do).

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Geometry.h"

namespace tavrin {

class CScanLED;
class CScan7SegLED;
class CScanHex7SegLED;
class CScanToggle;
class CScanThumbWheel;
class CScanBarGraphLED;
class CScanDIPswitch;
class CScanMulti;

class CScanPin {
public:
  // What the pin shows on the canvas (m_nViewKind).
  enum ViewKind { kViewStatic = 0, kViewInput = 1, kViewOutput = 2, kViewBidir = 3, kViewTristate = 4 };
  // Indices into the pin colour palette.
  enum PinColor {
    kColorRed = 2,
    kColorGreen = 3,
    kColorYellow = 4,
    kColorBlue = 5,
    kColorPurple = 6,
    kColorCyan = 7,
    kColorWhite = 8,
    kColorBlack = 9,
  };

  // A new pin has no cell, no safe value and no bound object: exactly what the
  // BSDL reader expects before it fills the pin from the pin map.
  CScanPin() = default;
  CScanPin(std::string strName, std::string strNumber)
      : m_strName(std::move(strName)), m_strNumber(std::move(strNumber)) {}

  // Binding slots. Bind appends the object (an object with several bindings to
  // this pin may stand in the slot more than once); Unbind takes out every
  // entry that is the object, keeping the order of the others. Both keep the
  // count equal to the entries and the bound flag 1 exactly while the count is
  // above 0, and return the new count. A null object changes nothing.
  int Bind(CScanLED* p) { return BindSlot(m_aLeds, m_nLeds, m_bLedsBound, p); }
  int Bind(CScan7SegLED* p) { return BindSlot(m_a7Segs, m_n7Segs, m_b7SegsBound, p); }
  int Bind(CScanHex7SegLED* p) { return BindSlot(m_aHex7Segs, m_nHex7Segs, m_bHex7SegsBound, p); }
  int Bind(CScanToggle* p) { return BindSlot(m_aToggles, m_nToggles, m_bTogglesBound, p); }
  int Bind(CScanThumbWheel* p) { return BindSlot(m_aThumbWheels, m_nThumbWheels, m_bThumbWheelsBound, p); }
  int Bind(CScanBarGraphLED* p) { return BindSlot(m_aBarGraphs, m_nBarGraphs, m_bBarGraphsBound, p); }
  int Bind(CScanDIPswitch* p) { return BindSlot(m_aDipSwitches, m_nDipSwitches, m_bDipSwitchesBound, p); }
  int Bind(CScanMulti* p) { return BindSlot(m_aMultiSwitches, m_nMultiSwitches, m_bMultiSwitchesBound, p); }

  int Unbind(const CScanLED* p) { return UnbindSlot(m_aLeds, m_nLeds, m_bLedsBound, p); }
  int Unbind(const CScan7SegLED* p) { return UnbindSlot(m_a7Segs, m_n7Segs, m_b7SegsBound, p); }
  int Unbind(const CScanHex7SegLED* p) { return UnbindSlot(m_aHex7Segs, m_nHex7Segs, m_bHex7SegsBound, p); }
  int Unbind(const CScanToggle* p) { return UnbindSlot(m_aToggles, m_nToggles, m_bTogglesBound, p); }
  int Unbind(const CScanThumbWheel* p) { return UnbindSlot(m_aThumbWheels, m_nThumbWheels, m_bThumbWheelsBound, p); }
  int Unbind(const CScanBarGraphLED* p) { return UnbindSlot(m_aBarGraphs, m_nBarGraphs, m_bBarGraphsBound, p); }
  int Unbind(const CScanDIPswitch* p) { return UnbindSlot(m_aDipSwitches, m_nDipSwitches, m_bDipSwitchesBound, p); }
  int Unbind(const CScanMulti* p) { return UnbindSlot(m_aMultiSwitches, m_nMultiSwitches, m_bMultiSwitchesBound, p); }

  // True when the slot of the object's kind lists the object (displays bind
  // once per pin however many of their elements use it).
  bool IsBound(const CScanLED* p) const { return Lists(m_aLeds, p); }
  bool IsBound(const CScan7SegLED* p) const { return Lists(m_a7Segs, p); }
  bool IsBound(const CScanHex7SegLED* p) const { return Lists(m_aHex7Segs, p); }
  bool IsBound(const CScanToggle* p) const { return Lists(m_aToggles, p); }
  bool IsBound(const CScanThumbWheel* p) const { return Lists(m_aThumbWheels, p); }
  bool IsBound(const CScanBarGraphLED* p) const { return Lists(m_aBarGraphs, p); }
  bool IsBound(const CScanDIPswitch* p) const { return Lists(m_aDipSwitches, p); }
  bool IsBound(const CScanMulti* p) const { return Lists(m_aMultiSwitches, p); }

  // Empties all eight slots (the objects themselves are not touched).
  void ClearBindings();

  // False for a static pin: no input, output or control cell.
  bool HasAnyCell() const { return m_nInputCell != -1 || m_nOutputCell != -1 || m_nControlCell != -1; }

private:
  template <class T>
  static int BindSlot(std::vector<T*>& aSlot, int& nCount, int& bBound, T* p) {
    if (p != nullptr) aSlot.push_back(p);
    nCount = static_cast<int>(aSlot.size());
    bBound = nCount > 0 ? 1 : 0;
    return nCount;
  }
  template <class T>
  static int UnbindSlot(std::vector<T*>& aSlot, int& nCount, int& bBound, const T* p) {
    if (p != nullptr) std::erase(aSlot, p);
    nCount = static_cast<int>(aSlot.size());
    bBound = nCount > 0 ? 1 : 0;
    return nCount;
  }
  template <class T>
  static bool Lists(const std::vector<T*>& aSlot, const T* p) {
    return p != nullptr && std::find(aSlot.begin(), aSlot.end(), p) != aSlot.end();
  }

public:
  std::string m_strName;    // port name, upper case; a vector element gets "(index)"
  std::string m_strNumber;  // package pin number
  std::string m_strNetName;
  int m_bScanPin = 1;  // 0 when a TAP_SCAN attribute of its port is FALSE
  int m_nInputCell = -1;
  int m_nOutputCell = -1;
  int m_nControlCell = -1;
  std::string m_strCellFunction;  // cell name (e.g. BC_1) of the last cell bound to the pin
  // Safe values as the file writes them: '0', '1', 'X', or NUL for none.
  char m_chInputSafe = '\0';
  char m_chOutputSafe = '\0';
  char m_chControlSafe = '\0';
  int m_nCCell = -1;   // control cell named in the output cell's line
  int m_nDisval = -1;  // control value that disables the output
  std::string m_strDisrslt;
  std::string m_strPinType;  // IN, OUT, INOUT, BUFFER or LINKAGE
  int m_bMarked = 0;
  int m_bHighlighted = 0;
  int m_bVector = 0;
  int m_nVectorHigh = 0;
  int m_nVectorLow = 0;
  int m_bDownTo = 0;
  int m_nVectorIndex = -1;  // offset of the vector element a cell binds to the pin, -1 none
  CRect m_rcPin;            // relative to the device's m_ptPinOrigin
  // PinColor indices; the device sets them when its pin file is loaded.
  int m_nStaticColor = 0;
  int m_nInputHighColor = 0;
  int m_nInputLowColor = 0;
  int m_nOutputHighColor = 0;
  int m_nOutputLowColor = 0;
  int m_nTristateHighColor = 0;
  int m_nTristateLowColor = 0;
  int m_nViewKind = kViewStatic;

  std::vector<CScanLED*> m_aLeds;
  int m_nLeds = 0;
  int m_bLedsBound = 0;
  std::vector<CScan7SegLED*> m_a7Segs;
  int m_n7Segs = 0;
  int m_b7SegsBound = 0;
  std::vector<CScanHex7SegLED*> m_aHex7Segs;
  int m_nHex7Segs = 0;
  int m_bHex7SegsBound = 0;
  std::vector<CScanToggle*> m_aToggles;
  int m_nToggles = 0;
  int m_bTogglesBound = 0;
  std::vector<CScanThumbWheel*> m_aThumbWheels;
  int m_nThumbWheels = 0;
  int m_bThumbWheelsBound = 0;
  std::vector<CScanBarGraphLED*> m_aBarGraphs;
  int m_nBarGraphs = 0;
  int m_bBarGraphsBound = 0;
  std::vector<CScanDIPswitch*> m_aDipSwitches;
  int m_nDipSwitches = 0;
  int m_bDipSwitchesBound = 0;
  std::vector<CScanMulti*> m_aMultiSwitches;
  int m_nMultiSwitches = 0;
  int m_bMultiSwitchesBound = 0;
};

}  // namespace tavrin
