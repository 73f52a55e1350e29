/*
 * Holds the state and helpers shared by the SPI setup pages. Attach stores pointers into the
 * caller's setup record, file names and chosen device, and copies the chain-device list; every
 * other method reads or edits through those pointers. A pin collector fills m_apPins with one
 * device's drive or sense pins and sets m_nPinCount, which SortPinsNatural then orders. The
 * duplicate finders scan the setup's Signal and Static rows, and ClearWholeSetup with ResetOptions
 * return the setup to its starting values.
 */
#include "flash/spi/SpiSetupPage.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "device/ScanObj.h"
#include "flash/setup/FlashSetupFile.h"
#include "platform/Text.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

bool IsPinDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are summed with saturation: a pin number longer than any real one
// must not wrap round and sort first.
std::uint64_t AddDigit(std::uint64_t nValue, char c) {
  // At or above kMax the next multiply-add could overflow, so the value is pinned instead; below
  // kMax, nValue * 10 + 9 stays under UINT64_MAX.
  constexpr std::uint64_t kMax = UINT64_MAX / 10 - 9;
  return nValue >= kMax ? UINT64_MAX / 10 : nValue * 10 + static_cast<std::uint64_t>(c - '0');
}

// Stops at the first non-digit, so "12B" gives 12 and "B12" gives 0.
std::uint64_t LeadingPinNumber(const std::string& strText) {
  std::uint64_t nValue = 0;
  for (char c : strText) {
    if (!IsPinDigit(c)) break;
    nValue = AddDigit(nValue, c);
  }
  return nValue;
}

// nStart walks back over the final run of digits, so "PA17" gives 17 and a name ending in a letter
// gives 0.
std::uint64_t TrailingPinNumber(const std::string& strText) {
  std::size_t nStart = strText.size();
  while (nStart > 0 && IsPinDigit(strText[nStart - 1])) --nStart;
  std::uint64_t nValue = 0;
  for (std::size_t i = nStart; i < strText.size(); ++i) nValue = AddDigit(nValue, strText[i]);
  return nValue;
}

// Only the device key and the pin number are compared; the cell and the DUT text are not.
bool SameDevicePin(const CScanFlashSetupInfo& a, const CScanFlashSetupInfo& b) {
  return a.m_strDevice == b.m_strDevice && a.m_strPin == b.m_strPin;
}

}  // namespace

void CSpiSetupPage::Attach(CSpiFlashSetupRecord* pSetup, std::string* pstrDefaultFlashDir, std::string* pstrSetupFile,
                           CScanFlashSpiInfo* pSpiDevice, const std::string* pstrDeviceFolder,
                           std::vector<CScanObj*> apChainDevices, int nMaxPins) {
  m_pSetup = pSetup;
  m_pstrDefaultFlashDir = pstrDefaultFlashDir;
  m_pstrSetupFile = pstrSetupFile;
  m_pSpiDevice = pSpiDevice;
  m_pstrDeviceFolder = pstrDeviceFolder;
  // The device list keeps the same pointer, so it shares the caller's folder string rather than
  // holding a copy.
  m_listSpiDevices.m_pstrDeviceFolder = pstrDeviceFolder;
  m_listChainDevices = std::move(apChainDevices);
  // Presized to nMaxPins null entries, with a negative count taken as 0; both collectors clear and
  // refill it.
  m_apPins.assign(static_cast<std::size_t>(std::max(nMaxPins, 0)), nullptr);
  m_nPinCount = 0;
}

std::string CSpiSetupPage::StripHexPrefix(const std::string& strText) {
  return CFlashSetupFile::StripHexPrefix(strText);
}

// Each digit shifts the value four bits left, so digits past the eighth push the earliest out:
// "123456789" gives 0x23456789.
std::uint32_t CSpiSetupPage::HexTextToUInt(const std::string& strText) {
  std::uint32_t nValue = 0;
  for (char c : StripHexPrefix(strText)) {
    std::uint32_t nDigit = 0;
    if (c >= '0' && c <= '9') nDigit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F') nDigit = static_cast<std::uint32_t>(c - 'A' + 10);
    nValue = (nValue << 4) | nDigit;
  }
  return nValue;
}

bool CSpiSetupPage::StartsWithDigit(const std::string& strText) { return strText.empty() || IsPinDigit(strText[0]); }

// m_nPinCount is set to the vector's size at the end, so the two agree after the call. A pin
// qualifies when it is not static-view and has an output cell; -1 means it has none.
void CSpiSetupPage::CollectDrivePins(const CScanObj& device) {
  m_nPinCount = 0;
  m_apPins.clear();
  for (const CScanPin& pin : device.m_ppPins)
    if (pin.m_nViewKind != CScanPin::kViewStatic && pin.m_nOutputCell != -1)
      m_apPins.push_back(const_cast<CScanPin*>(&pin));
  m_nPinCount = static_cast<int>(m_apPins.size());
}

void CSpiSetupPage::CollectSensePins(const CScanObj& device) {
  m_nPinCount = 0;
  m_apPins.clear();
  for (const CScanPin& pin : device.m_ppPins)
    if (pin.m_nViewKind != CScanPin::kViewStatic && pin.m_nInputCell != -1)
      m_apPins.push_back(const_cast<CScanPin*>(&pin));
  m_nPinCount = static_cast<int>(m_apPins.size());
}

// The text before the first digit is compared as a plain string; this is the whole name when it
// has no digit. Only on equal prefixes does the trailing number decide: "A10" comes after "A9",
// but "B1" comes after "A99" on its prefix alone.
bool CSpiSetupPage::PinNameAfter(const std::string& strA, const std::string& strB) {
  const std::string strPrefixA = strA.substr(0, std::min(strA.size(), strA.find_first_of("0123456789")));
  const std::string strPrefixB = strB.substr(0, std::min(strB.size(), strB.find_first_of("0123456789")));
  if (strPrefixA != strPrefixB) return strPrefixA > strPrefixB;
  return TrailingPinNumber(strA) > TrailingPinNumber(strB);
}

// Only the first m_nPinCount entries are sorted. When every number starts with a digit, the
// leading number alone decides, so "2" sorts before "10". Otherwise PinNameAfter(B, A) serves as
// A-before-B. Equal keys such as "1A" and "1B" keep their collection order.
void CSpiSetupPage::SortPinsNatural() {
  CWaitCursor wait;
  const auto begin = m_apPins.begin();
  const auto end = begin + m_nPinCount;
  const bool bAllDigits =
      std::all_of(begin, end, [](const CScanPin* pPin) { return StartsWithDigit(pPin->m_strNumber); });
  if (bAllDigits)
    std::stable_sort(begin, end, [](const CScanPin* pA, const CScanPin* pB) {
      return LeadingPinNumber(pA->m_strNumber) < LeadingPinNumber(pB->m_strNumber);
    });
  else
    std::stable_sort(begin, end, [](const CScanPin* pA, const CScanPin* pB) {
      return PinNameAfter(pB->m_strNumber, pA->m_strNumber);
    });
}

// Returns 1 at the first Signal row with the same device and pin. When bShow is set, the message
// names the row's DUT text and pin.
int CSpiSetupPage::FindSignalDuplicate(const CScanFlashSetupInfo& row, int bShow) const {
  for (const auto& pRow : m_pSetup->m_listSpiSignals) {
    if (!SameDevicePin(*pRow, row)) continue;
    if (bShow)
      AfxMessageBox("There is already a Signal entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

int CSpiSetupPage::FindStaticDuplicate(const CScanFlashSetupInfo& row, int bShow) const {
  for (const auto& pRow : m_pSetup->m_listSpiStatics) {
    if (!SameDevicePin(*pRow, row)) continue;
    if (bShow)
      AfxMessageBox("There is already a Static entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

// Unlike FindStaticDuplicate, the same device and pin on a different cell is not a duplicate.
int CSpiSetupPage::FindStaticCellDuplicate(const CScanFlashSetupInfo& row, int bShow) const {
  for (const auto& pRow : m_pSetup->m_listSpiStatics) {
    if (!SameDevicePin(*pRow, row) || pRow->m_strCell != row.m_strCell) continue;
    if (bShow)
      AfxMessageBox("There is already a Static entry for DUT:" + row.m_strDut + ", Pin:" + row.m_strPin +
                        ", Cell:" + row.m_strCell + ".",
                    MB_ICONINFORMATION);
    return 1;
  }
  return 0;
}

CScanObj* CSpiSetupPage::FindChainDevice(const std::string& strDut) const {
  for (CScanObj* pDevice : m_listChainDevices)
    if (pDevice->m_strDeviceName == strDut) return pDevice;
  return nullptr;
}

// Copies from the first pin whose number equals the row's pin exactly; the row is left unchanged
// when no pin matches.
bool CSpiSetupPage::CopyPinCells(CScanFlashSetupInfo& row, const CScanObj& device) {
  for (const CScanPin& pin : device.m_ppPins) {
    if (pin.m_strNumber != row.m_strPin) continue;
    row.m_nInputCell = pin.m_nInputCell;
    row.m_nOutputCell = pin.m_nOutputCell;
    row.m_nControlCell = pin.m_nControlCell;
    row.m_cSafeIn = pin.m_chInputSafe;
    row.m_cSafeOut = pin.m_chOutputSafe;
    row.m_cSafe3State = pin.m_chControlSafe;
    row.m_nDisableValue = pin.m_nDisval;
    return true;
  }
  return false;
}

void CSpiSetupPage::ResetOptions() {
  CSpiFlashSetupRecord& s = *m_pSetup;
  s.m_bSpiSkipErase = 0;
  s.m_bSpiSkipVerify = 0;
  s.m_bSpiSkipVerifyErrors = 0;
  s.m_bSpiUseFileAddress = 1;
  s.m_bSpiFileAddressAddOffset = 0;
  s.m_bSpiFileAddressSubOffset = 0;
  s.m_bSpiIgnoreFileAddress = 0;
  s.m_nSpiAddOffset = 0;
  s.m_nSpiSubOffset = 0;
  s.m_nSpiOverrideAddress = 0;
  s.m_bSpiVerboseErase = 1;
  s.m_bSpiVerboseWrite = 1;
  s.m_bSpiVerboseInfo = 1;
  s.m_bSpiEraseEntireDevice = 1;
  s.m_bSpiAutoClearProtection = 1;
}

// Only the setup record changes; m_apPins, the page's device list and the setup file name are left
// untouched.
void CSpiSetupPage::ClearWholeSetup() {
  m_pSetup->m_listSpiStatics.clear();
  m_pSetup->m_listSpiSignals.clear();
  m_pSetup->m_strSpiDataFile.clear();
  m_pSetup->m_bSpiAutoExtest = 1;
  m_pSetup->m_bSpiAutoBypass = 1;
  ResetOptions();
}

}  // namespace tavrin
