/*
 * Checks each chain device against its BSDL data. ValidateBsdlChain resets the TAP and scans once
 * with IDCODE-capable devices in IDCODE mode. It then scans once per device, with only that device
 * in SAMPLE/PRELOAD, to measure its boundary length. Modes are saved and restored around these
 * scans, and JudgeDevice combines the IDCODE, length and capture checks into each device's pass
 * flag.
 */
#include "device/BsdlValidation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "device/IdCodeEntry.h"
#include "device/ScanObj.h"
#include "port/JtagPort.h"

namespace tavrin {

void FillIdcodeRead(CScanObj& device, std::span<const CJedecMfrEntry> aMfr) {
  std::string strRead;
  // Bit 31 is appended first, so the text reads most significant bit first, the order SetIdcode
  // splits.
  for (int nBit = CScanObj::kIdcodeRegisterLength - 1; nBit >= 0; --nBit)
    strRead += device.m_anIdcodeRead[static_cast<std::size_t>(nBit)] ? '1' : '0';
  IdCodeEntry& read = device.m_idCodeRead;
  read.SetIdcode(strRead);
  // Set before the search, so a code absent from the table, or an empty table, leaves the no-match
  // name.
  read.m_strMfrName = kNoMatchingMfrName;
  for (const CJedecMfrEntry& mfr : aMfr) {
    if (mfr.m_strCode == read.m_strMfrCode) {
      read.m_strMfrName = mfr.m_strName;
      break;
    }
  }
}

bool IdcodeMatches(const std::string& strPattern, const std::string& strRead) {
  constexpr std::size_t nBits = CScanObj::kIdcodeRegisterLength;
  if (strPattern.size() != nBits || strRead.size() != nBits) return false;
  for (std::size_t k = 0; k < nBits; ++k)
    if (strPattern[k] != 'X' && strPattern[k] != strRead[k]) return false;
  return true;
}

bool InstructionCaptureMatches(const CScanObj& device) {
  for (int i = 0; i < device.m_nIrLength; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Buffers shorter than the register are a device that could not be
    // scanned: nothing was captured to agree with.
    if (k >= device.m_pnExpectedIrCapture.size() || k >= device.m_pnCapturedIr.size()) return false;
    const int nExpected = device.m_pnExpectedIrCapture[k];
    // A -1 in the expected pattern is a don't-care bit.
    if (nExpected != -1 && nExpected != device.m_pnCapturedIr[k]) return false;
  }
  return true;
}

bool TextRuleMatches(const std::string& strBsdl, const std::string& strDevice) {
  // Only the BSDL text's length is checked: extra device characters are ignored, and a shorter
  // device text fails at the first non-'X' position past its end.
  for (std::size_t k = 0; k < strBsdl.size(); ++k) {
    if (strBsdl[k] == 'X') continue;
    if (k >= strDevice.size() || strDevice[k] != strBsdl[k]) return false;
  }
  return true;
}

std::string CapturedIrText(const CScanObj& device) {
  std::string strText;
  // Reverse iteration puts entry 0, the bit nearest TDO, last, as the rightmost character.
  for (auto it = device.m_pnCapturedIr.rbegin(); it != device.m_pnCapturedIr.rend(); ++it) strText += *it ? '1' : '0';
  return strText;
}

namespace {

int JudgeDevice(const CScanObj& device) {
  if (device.m_bHasIdcode) {
    bool bMatch = false;
    // Clamped so that a count larger than the fixed table never reads past it.
    const int nEntries = std::min(device.m_nIdCodeCount, CScanObj::kMaxIdCodes);
    for (int n = 0; n < nEntries && !bMatch; ++n)
      bMatch = IdcodeMatches(device.m_aIdCode[static_cast<std::size_t>(n)].m_strIdcode,
                             device.m_idCodeRead.m_strIdcode);
    if (!bMatch) return 0;
  }
  // A device without IDCODE skips the IDCODE check and is judged on length and capture alone.
  if (device.m_nBoundaryLength != device.m_nMeasuredBoundaryLength) return 0;
  return InstructionCaptureMatches(device) ? 1 : 0;
}

}  // namespace

int ValidateBsdlChain(std::span<CScanObj* const> apDevices, CJtagPort& port, std::span<const CJedecMfrEntry> aMfr,
                      ValidationPage page) {
  const int nDevices = static_cast<int>(apDevices.size());
  int bPortOk = port.ResetTap() != 0;
  if (!bPortOk && page == ValidationPage::Summary) {
    // Nothing was read: the results the devices held would be a pass nobody earned.
    for (CScanObj* pDevice : apDevices) pDevice->m_bValidationPass = 0;
    return 0;
  }

  for (CScanObj* pDevice : apDevices) {
    // Each device's mode is saved here and restored once the length scans are done.
    pDevice->m_nSavedMode = pDevice->m_nMode;
    if (pDevice->m_bHasIdcode) pDevice->m_nMode = CScanObj::kModeIdcode;
  }
  if (!port.Scan(apDevices, 1)) bPortOk = 0;
  for (CScanObj* pDevice : apDevices)
    if (pDevice->m_bHasIdcode) FillIdcodeRead(*pDevice, aMfr);

  for (int i = 0; i < nDevices; ++i) {
    if (!port.ResetTap()) bPortOk = 0;
    for (int k = 0; k < nDevices; ++k) {
      CScanObj& device = *apDevices[static_cast<std::size_t>(k)];
      // A device marked as a bypass device is never put in SAMPLE/PRELOAD, even on its own turn.
      device.m_nMode = k == i && !device.m_bBypassDevice ? CScanObj::kModeSamplePreload : CScanObj::kModeBypass;
    }
    if (!port.Scan(apDevices, 1)) bPortOk = 0;
    // The other devices add one bypass bit each.
    apDevices[static_cast<std::size_t>(i)]->m_nMeasuredBoundaryLength = port.MeasureChainLength() - nDevices + 1;
  }

  for (CScanObj* pDevice : apDevices) pDevice->m_nMode = pDevice->m_nSavedMode;
  // On the Details page, a port that has already failed gets no final reset.
  if (page == ValidationPage::Summary || !port.m_bFailed) {
    if (!port.ResetTap()) bPortOk = 0;
  }

  for (CScanObj* pDevice : apDevices) pDevice->m_bValidationPass = bPortOk ? JudgeDevice(*pDevice) : 0;
  return bPortOk;
}

}  // namespace tavrin
