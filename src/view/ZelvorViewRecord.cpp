// The script recorder: the chain's present state, after one scan, written as a
// step of SIR and SDR lines before the script's current line.
#include <algorithm>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "platform/Ui.h"
#include "script/ScriptDialect.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// Each device's share written from its highest index to 0, and each share to
// the left of the devices before it, so that the first device ends up at the
// right. bit(device, i) gives bit i; length(device) the share's size.
template <class Length, class Bit>
std::string ChainBits(const OwnedList<CScanObj>& devices, Length length, Bit bit) {
  // A negative length adds nothing to the total here, and the loop below runs zero times for it,
  // so it also writes nothing; the reserve always matches the string's final size.
  size_t nTotal = 0;
  for (const auto& pDevice : devices) nTotal += static_cast<size_t>(std::max(length(*pDevice), 0));
  std::string strBits;
  strBits.reserve(nTotal);
  // The walk is from the last device to the first, so the last device's bits lead the string. For
  // example, IR lengths 4 then 6 give the second device's bits 5 to 0 followed by the first
  // device's bits 3 to 0, ten characters in all.
  for (auto it = devices.rbegin(); it != devices.rend(); ++it) {
    const CScanObj& device = **it;
    for (int i = length(device) - 1; i >= 0; --i) strBits.push_back(bit(device, i) ? '1' : '0');
  }
  return strBits;
}

int IrLength(const CScanObj& device) { return device.m_nIrLength; }

// An index past the vector's end reads as 0, so a buffer shorter than the declared length pads
// with zeros. ChainBits only passes indexes from 0 up.
int ValueAt(const std::vector<int>& an, int i) {
  return i < static_cast<int>(an.size()) ? an[static_cast<size_t>(i)] : 0;
}

// The IDCODE register is 32 bits long in the chain whatever the boundary length,
// so that the step replays with the lengths the scan really had.
int DrLength(const CScanObj& device) {
  // A device in bypass puts a single bit into the data chain.
  if (device.m_nMode == CScanObj::kModeBypass) return 1;
  if (device.m_nMode == CScanObj::kModeIdcode) return CScanObj::kIdcodeRegisterLength;
  return device.m_nBoundaryLength;
}

// Any kind other than input or output selects the control cell.
int IndicatorCell(int nKind, int nInputCell, int nOutputCell, int nControlCell) {
  return nKind == kCellInput ? nInputCell : nKind == kCellOutput ? nOutputCell : nControlCell;
}

// A cell outside the mask is ignored, so a negative cell number marks nothing.
void MarkCell(std::vector<char>& abMask, int nCell) {
  if (nCell >= 0 && nCell < static_cast<int>(abMask.size())) abMask[static_cast<size_t>(nCell)] = 1;
}

}  // namespace

// A string that is not four characters long, or that holds anything but '0' and '1', gives "0".
// For example, "1011" builds 1, 2, 5, 11 and gives "B".
std::string CZelvorView::NibbleToHex(const std::string& strNibble) {
  if (strNibble.size() != 4) return "0";
  int nValue = 0;
  for (const char ch : strNibble) {
    if (ch != '0' && ch != '1') return "0";
    nValue = nValue * 2 + (ch - '0');
  }
  return std::string(1, "0123456789ABCDEF"[nValue]);
}

std::string CZelvorView::BitsToHex(const std::string& strBits) {
  // Zeros are padded on the left so that the rightmost bit stays the lowest. For example, "101101"
  // becomes "00101101", which gives "2D". An empty string gives an empty result.
  const size_t nPad = (4 - strBits.size() % 4) % 4;
  const std::string strPadded = std::string(nPad, '0') + strBits;
  std::string strHex;
  strHex.reserve(strPadded.size() / 4);
  for (size_t i = 0; i < strPadded.size(); i += 4) strHex += NibbleToHex(strPadded.substr(i, 4));
  return strHex;
}

std::string CZelvorView::FormatIrLength() const {
  int nTotal = 0;
  // Negative lengths are clamped as ChainBits clamps them, so this count equals the number of bits
  // the SIR TDI, TDO and MASK strings carry.
  for (const auto& pDevice : m_doc.m_listDevices) nTotal += std::max(pDevice->m_nIrLength, 0);
  return std::to_string(nTotal);
}

std::string CZelvorView::FormatSirTdi() const {
  // The opcode row holds an X of the file as 0, and ones past the row, as the scan shifts them.
  return BitsToHex(ChainBits(m_doc.m_listDevices, IrLength, [](const CScanObj& device, int i) {
    if (i >= CScanObj::kMaxIrLength) return 1;
    return device.m_anOpcode[static_cast<size_t>(device.GetModeScan().nOpcodeRow)][static_cast<size_t>(i)];
  }));
}

std::string CZelvorView::FormatSirTdo() const {
  // The captured IR bits come from the last scan; a missing bit is written as 0.
  return BitsToHex(ChainBits(m_doc.m_listDevices, IrLength,
                             [](const CScanObj& device, int i) { return ValueAt(device.m_pnCapturedIr, i); }));
}

std::string CZelvorView::FormatSirMask() const {
  // A bit is 1 only where an expected capture value exists and is not -1. Both a -1 and an index
  // past the vector's end give 0.
  return BitsToHex(ChainBits(m_doc.m_listDevices, IrLength, [](const CScanObj& device, int i) {
    return i < static_cast<int>(device.m_pnExpectedIrCapture.size()) &&
           device.m_pnExpectedIrCapture[static_cast<size_t>(i)] != -1;
  }));
}

std::string CZelvorView::FormatDrLength() const {
  int nTotal = 0;
  // DrLength is also the length that ChainBits uses for each SDR string, so this count matches
  // their bits.
  for (const auto& pDevice : m_doc.m_listDevices) nTotal += std::max(DrLength(*pDevice), 0);
  return std::to_string(nTotal);
}

std::string CZelvorView::FormatSdrTdi() const {
  return BitsToHex(ChainBits(m_doc.m_listDevices, DrLength, [](const CScanObj& device, int i) {
    // A bypass device shifts in a 1 and an IDCODE device shifts in zeros; only a device in neither
    // mode sends its drive cells.
    if (device.m_nMode == CScanObj::kModeBypass) return 1;
    if (device.m_nMode == CScanObj::kModeIdcode) return 0;
    return ValueAt(device.m_pnDriveCells, i);
  }));
}

std::string CZelvorView::FormatSdrTdo() const {
  return BitsToHex(ChainBits(m_doc.m_listDevices, DrLength, [](const CScanObj& device, int i) {
    // Whatever is written for a bypass bit here, FormatSdrMask writes 0 at that place, so the bit
    // is never compared.
    if (device.m_nMode == CScanObj::kModeBypass) return 1;
    if (device.m_nMode == CScanObj::kModeIdcode) return device.m_anIdcodeRead[static_cast<size_t>(i)];
    return ValueAt(device.m_pnCapturedCells, i);
  }));
}

std::string CZelvorView::FormatSdrMask() const {
  // Only cells of the device itself: a display may show pins of several devices.
  std::vector<std::vector<char>> aMasks;
  // The first pass builds one boundary-length mask per device, in list order. It marks each cell
  // that an indicator bound to that device's m_strDutName reads.
  for (const auto& pDevice : m_doc.m_listDevices) {
    const CScanObj& device = *pDevice;
    std::vector<char> abMask(static_cast<size_t>(std::max(device.m_nBoundaryLength, 0)), 0);
    const std::string& strKey = device.m_strDutName;
    for (const auto& pLed : m_doc.m_listLeds) {
      const CScanLED& led = *pLed;
      // LEDs marked undefined contribute no cell.
      if (led.m_bUndefined || led.m_strDevice != strKey) continue;
      MarkCell(abMask, IndicatorCell(led.m_nCellKind, led.m_nInputCell, led.m_nOutputCell, led.m_nControlCell));
    }
    for (const auto& pDisplay : m_doc.m_listSevenSegs) {
      for (int n = 0; n < CScan7SegLED::kSegments; ++n) {
        const C7SegLedSegment& s = pDisplay->m_aSegments[static_cast<size_t>(n)];
        // Segments, bits and bars whose display reports them as reset are skipped in the same way.
        if (pDisplay->IsSegmentReset(n) || s.m_strDevice != strKey) continue;
        MarkCell(abMask, IndicatorCell(s.m_nCellKind, s.m_nInputCell, s.m_nOutputCell, s.m_nControlCell));
      }
    }
    for (const auto& pDisplay : m_doc.m_listHexSevenSegs) {
      for (int n = 0; n < CScanHex7SegLED::kBits; ++n) {
        const CHex7SegBit& b = pDisplay->m_aBits[static_cast<size_t>(n)];
        if (pDisplay->IsBitReset(n) || b.m_strDevice != strKey) continue;
        MarkCell(abMask, IndicatorCell(b.m_nCellKind, b.m_nInputCell, b.m_nOutputCell, b.m_nControlCell));
      }
    }
    for (const auto& pDisplay : m_doc.m_listBarGraphs) {
      for (int n = 0; n < CScanBarGraphLED::kBars; ++n) {
        const CBarGraphBar& b = pDisplay->m_aBars[static_cast<size_t>(n)];
        if (pDisplay->IsBarReset(n) || b.m_strDevice != strKey) continue;
        MarkCell(abMask, IndicatorCell(b.m_nCellKind, b.m_nInputCell, b.m_nOutputCell, b.m_nControlCell));
      }
    }
    aMasks.push_back(std::move(abMask));
  }
  // The devices are walked in reverse, as ChainBits walks them, while aMasks was filled forward.
  // Indexing with size - 1 - k pairs each device with its own mask. For example, with three
  // devices the first step reads aMasks[2].
  size_t k = 0;
  std::string strBits;
  for (auto it = m_doc.m_listDevices.rbegin(); it != m_doc.m_listDevices.rend(); ++it) {
    const CScanObj& device = **it;
    const std::vector<char>& abMask = aMasks[aMasks.size() - 1 - k++];
    // Bypass and IDCODE devices write zeros of the same lengths DrLength gives, so nothing they
    // shift is compared. Other devices write their mask from the highest cell down.
    if (device.m_nMode == CScanObj::kModeBypass) strBits += '0';
    else if (device.m_nMode == CScanObj::kModeIdcode) strBits.append(CScanObj::kIdcodeRegisterLength, '0');
    else
      for (size_t i = abMask.size(); i-- > 0;) strBits += abMask[i] ? '1' : '0';
  }
  return BitsToHex(strBits);
}

int CZelvorView::RecorderScan() {
  // Returns 1 on success. On failure it shows a message and returns 0, which makes the callers
  // insert nothing.
  if (RunScanCycle()) return 1;
  AfxMessageBox("The scan of the chain failed, so no step was recorded.", MB_ICONINFORMATION);
  return 0;
}

void CZelvorView::InsertRecordedStep(const std::vector<std::string>& astrLines) {
  // The step line is inserted first and the recorded lines follow it in list order. Steps are
  // renumbered once, after every line is in, and then the viewer is refreshed.
  m_doc.ClearLineMark(kMarkNewLine);
  m_doc.InsertScriptLine(m_doc.MakeStepLine());
  for (const std::string& strLine : astrLines) m_doc.InsertScriptLine(strLine);
  m_doc.RenumberScriptSteps();
  m_doc.RefreshSvfViewer();
}

// Both scans come before anything is inserted, so that a failed second scan
// leaves no half step behind.
void CZelvorView::OnScriptScan() {
  // Does nothing while a script plays or when the recorder is closed.
  if (m_doc.m_bScriptPlaying || !m_doc.m_bScriptRecorderOpen) return;
  if (!m_bPortPresent || !m_bDevicePresent) {
    AfxMessageBox("You must define a port and add a device before scanning", MB_ICONINFORMATION);
    return;
  }
  if (!RecorderScan()) return;
  // This TDI-only SDR is formatted from the first scan's state, before any second scan changes the
  // captured values.
  const std::string strShortSdr = "   SDR " + FormatDrLength() + " TDI(" + FormatSdrTdi() + ");";
  std::vector<std::string> astrLines{
      "   SIR " + FormatIrLength() + " TDI(" + FormatSirTdi() + ") TDO(" + FormatSirTdo() + ") MASK(" +
          FormatSirMask() + ");",
      strShortSdr,
  };
  // Unless data is shifted once, a second scan follows. Its SDR line is also TDI only, because
  // this command records no TDO or MASK for the data register.
  if (!m_doc.m_bShiftDataOnce) {
    if (!RecorderScan()) return;
    astrLines.push_back("   SDR " + FormatDrLength() + " TDI(" + FormatSdrTdi() + ");");
  }
  InsertRecordedStep(astrLines);
}

void CZelvorView::OnScriptRecord() {
  if (m_doc.m_bScriptPlaying || !m_doc.m_bScriptRecorderOpen) return;
  if (!m_bPortPresent || !m_bDevicePresent) {
    AfxMessageBox("You must define a port and add a device before scanning", MB_ICONINFORMATION);
    return;
  }
  if (!RecorderScan()) return;
  // The lambda formats when it is called, so it reflects whichever scan ran last before the call.
  auto fullSdr = [this] {
    return "   SDR " + FormatDrLength() + " TDI(" + FormatSdrTdi() + ") TDO(" + FormatSdrTdo() + ") MASK(" +
           FormatSdrMask() + ");";
  };
  std::vector<std::string> astrLines{
      "   SIR " + FormatIrLength() + " TDI(" + FormatSirTdi() + ") TDO(" + FormatSirTdo() + ") MASK(" +
          FormatSirMask() + ");",
      m_doc.m_bShiftDataOnce ? fullSdr() : "   SDR " + FormatDrLength() + " TDI(" + FormatSdrTdi() + ");",
  };
  if (!m_doc.m_bShiftDataOnce) {
    if (!RecorderScan()) return;
    astrLines.push_back(fullSdr());
  }
  InsertRecordedStep(astrLines);
}

}  // namespace tavrin
