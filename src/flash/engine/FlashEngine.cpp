/*
 * Drives a parallel flash bus through boundary-scan cells. BuildFlashPinTables turns the setup's
 * signal rows into address, data and enable pin tables, and refreshes the devices of the bank and
 * static rows. The pin drivers set drive cells under the device cell mutex, and each bus read or
 * write is a fixed order of cell settings and chain scans. Stopping works in two ways:
 * g_bFlashAbort or a failed scan stops single cycles. Inside a CCommandSequence, the abort flag is
 * read once at the outermost start and a failed scan stops it. AttachSetupRows must run before
 * BuildFlashPinTables.
 */
#include "flash/engine/FlashEngine.h"

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "platform/UiRequest.h"
#include "port/JtagPort.h"

namespace tavrin {

// Shared between threads, hence atomic; any nonzero value stops the next bus cycle outside a
// command sequence.
std::atomic<int> g_bFlashAbort{0};

namespace {

// A cell the device really has; rows made before the device changed, or rows
// whose pin lacks the cell (-1), must never reach the buffers.
bool HasCell(const CScanObj* pDevice, int nCell) {
  // Checks the index against the device's drive cells. SetCell uses this check, so a stale row or
  // a cell of -1 writes nothing.
  return pDevice && nCell >= 0 && static_cast<std::size_t>(nCell) < pDevice->m_pnDriveCells.size();
}

void SetCell(CScanObj* pDevice, int nCell, int nValue) {
  // The lock is taken per cell, so a scan holding the same mutex never sees a half-written cell.
  CCellLock lock(DeviceCellMutex());
  if (HasCell(pDevice, nCell)) pDevice->m_pnDriveCells[static_cast<std::size_t>(nCell)] = nValue;
}

}  // namespace

// The width in bits gives log2 of its width in bytes: 16 gives 1, 32 gives 2, and 8 or any other
// width gives 0.
int WidthToShift(int nWidth) {
  if (nWidth == 16) return 1;
  if (nWidth == 32) return 2;
  return 0;
}

// pbViewScanning may be null; ScanFailed checks it before writing.
CFlashEngine::CFlashEngine(CZelvorDoc& doc, int* pbViewScanning) : m_doc(doc), m_pbViewScanning(pbViewScanning) {}

CFlashSetupRecord& CFlashEngine::Setup() const { return m_doc.m_flashSetup; }

// ---- Scans --------------------------------------------------------------------------

namespace {

int ScanLocked(CZelvorDoc& doc, int bCapture) {
  // The mutex is held for the whole scan, so no cell changes while the chain shifts. Without a
  // port the scan fails.
  CCellLock lock(DeviceCellMutex());
  return doc.m_pPort && doc.m_pPort->Scan(doc.m_listDevices, bCapture) ? 1 : 0;
}

}  // namespace

int CFlashEngine::ScanChainCapture() {
  if (ScanLocked(m_doc, 1)) return 1;
  ScanFailed();
  return 0;
}

int CFlashEngine::ScanChainNoCapture() {
  if (ScanLocked(m_doc, 0)) return 1;
  ScanFailed();
  return 0;
}

void CFlashEngine::ScanFailed() {
  // A run switched scanning off before its worker started; the flags belong to
  // the UI thread, which alone writes them.
  if (IsUiThread()) {
    m_doc.m_bScanning = 0;
    if (m_pbViewScanning) *m_pbViewScanning = 0;
  }
  // The abort is global, and the current command sequence is marked stopped as well, so its
  // remaining writes are skipped.
  g_bFlashAbort = 1;
  m_bSequenceStopped = true;
}

// Inside a sequence only the sampled or scan-failed state counts, so an abort raised by another
// thread does not cut the sequence short after it has started.
bool CFlashEngine::CycleStopped() const { return m_nSequenceDepth > 0 ? m_bSequenceStopped : g_bFlashAbort != 0; }

CFlashEngine::CCommandSequence::CCommandSequence(CFlashEngine& engine) : m_engine(engine) {
  // Only the outermost sequence samples the abort flag; nested ones share that result. The
  // destructor does not clear it; the next outermost sequence samples again.
  if (m_engine.m_nSequenceDepth++ == 0) m_engine.m_bSequenceStopped = g_bFlashAbort != 0;
}

CFlashEngine::CCommandSequence::~CCommandSequence() { --m_engine.m_nSequenceDepth; }

// Turbo mode skips the capture on cycle scans. The final scan of FlashBusRead always captures.
int CFlashEngine::ScanForCycle() { return m_bTurboProgram ? ScanChainNoCapture() : ScanChainCapture(); }

// ---- Pin tables ------------------------------------------------------------------------

void CFlashEngine::AttachSetupRows() {
  // BuildFlashPinTables, ApplyStaticPins and ApplyBankSelects read these lists; a null signal list
  // leaves every pin table empty.
  m_pFlashSignalRows = &Setup().m_listFlashSignals;
  m_pFlashBankRows = &Setup().m_listFlashBanks;
  m_pFlashStaticRows = &Setup().m_listFlashStatics;
}

CScanObj* CFlashEngine::FindRowDevice(const CScanFlashSetupInfo& row) const {
  return FindKeyedDevice(m_doc, row.m_strDevice, row.m_pDevice);
}

CScanObj* CFlashEngine::FindKeyedDevice(const CZelvorDoc& doc, const std::string& strKey, CScanObj* pOld) {
  // A keyed row is looked up by name each time, so it follows device changes.
  if (!strKey.empty()) return doc.FindDevice(strKey);
  // Without a key the old pointer is trusted only while it is still in the
  // chain; it is compared, never followed.
  for (const auto& pDevice : doc.m_listDevices)
    if (pDevice.get() == pOld) return pOld;
  return nullptr;
}

int CFlashEngine::SignalIndexFromName(const std::string& strName) {
  // CE, OE and WE names drop two characters, and other names drop one: "A12" gives 12 and "CE1"
  // gives 1. A name no longer than the drop gives 0.
  const std::size_t nDrop = Contains(strName, "CE") || Contains(strName, "OE") || Contains(strName, "WE") ? 2 : 1;
  if (strName.size() <= nDrop) return 0;
  return ParseLeadingInt(std::string_view(strName).substr(nDrop));
}

void CFlashEngine::BuildFlashPinTables() {
  // Every table is reset on each build, so a pin removed from the setup leaves nothing stale
  // behind.
  for (PinTable* pTable : {&m_aFlashAddrPins, &m_aFlashDataPins, &m_aFlashCePins, &m_aFlashOePins, &m_aFlashWePins})
    pTable->fill(CFlashBusSignal{});
  m_flashAlePin = CFlashBusSignal{};
  m_nFlashAddrPinCount = 0;
  m_nFlashAddrPinMax = 0;
  m_nFlashDataPinCount = 0;

  for (auto* pRows : {m_pFlashBankRows, m_pFlashStaticRows})
    if (pRows)
      for (auto& pRow : *pRows) pRow->m_pDevice = FindRowDevice(*pRow);
  if (!m_pFlashSignalRows) return;

  for (auto& pRow : *m_pFlashSignalRows) {
    CScanFlashSetupInfo& row = *pRow;
    row.m_pDevice = FindRowDevice(row);
    // Without a device or an output cell the signal cannot be driven: left out,
    // so that the check names it as missing.
    if (!HasCell(row.m_pDevice, row.m_nOutputCell)) continue;
    const std::string& strName = row.m_strSignal;
    const int nIndex = SignalIndexFromName(strName);
    // An out-of-range index leaves out address, data and enable rows; the ALE row does not use the
    // index.
    const bool bIndexed = nIndex >= 0 && nIndex < kMaxSignals;
    const auto n = static_cast<std::size_t>(bIndexed ? nIndex : 0);
    CFlashBusSignal* pPin = nullptr;
    bool bEnable = false;
    // The order matters: "ALE" contains "A", so it is tested first. Any other name containing "A"
    // becomes an address pin before the "D" test is reached.
    if (Contains(strName, "ALE")) {
      pPin = &m_flashAlePin;
      bEnable = true;
    } else if (Contains(strName, "A")) {
      if (!bIndexed) continue;
      pPin = &m_aFlashAddrPins[n];
      ++m_nFlashAddrPinCount;
      // Address loops run from 0 to this highest index inclusive. Pins missing in between have no
      // device, so SetCell ignores them.
      if (nIndex > m_nFlashAddrPinMax) m_nFlashAddrPinMax = nIndex;
    } else if (Contains(strName, "D")) {
      if (!bIndexed) continue;
      pPin = &m_aFlashDataPins[n];
      // Data loops use the count as their bound, so only D0 up to D(count-1) are driven and read;
      // the data pins must be numbered from 0 without gaps.
      ++m_nFlashDataPinCount;
    } else if (Contains(strName, "CE") || Contains(strName, "OE") || Contains(strName, "WE")) {
      if (!bIndexed) continue;
      PinTable& table = Contains(strName, "CE") ? m_aFlashCePins : Contains(strName, "OE") ? m_aFlashOePins
                                                                                           : m_aFlashWePins;
      pPin = &table[n];
      bEnable = true;
    } else {
      continue;
    }
    CFlashBusSignal& pin = *pPin;
    pin.m_pDevice = row.m_pDevice;
    pin.m_strDevice = row.m_pDevice->m_strDutName;
    pin.m_nInputCell = row.m_nInputCell;
    pin.m_nOutputCell = row.m_nOutputCell;
    pin.m_nControlCell = row.m_nControlCell;
    pin.m_cSafeIn = row.m_cSafeIn;
    pin.m_cSafeOut = row.m_cSafeOut;
    pin.m_cSafe3State = row.m_cSafe3State;
    pin.m_nDisableValue = row.m_nDisableValue;
    // Only enable pins and ALE can be active high. Address and data pins keep 0.
    pin.m_bActiveHigh = bEnable && row.m_strActive == "1" ? 1 : 0;
  }
}

// ---- Pin drivers -----------------------------------------------------------------------

void CFlashEngine::EnablePinOutput(CScanObj* pDevice, int nControlCell, int nDisableValue) {
  // Writes the opposite of the disable value: disable value 1 enables with 0, and disable value 0
  // enables with 1.
  SetCell(pDevice, nControlCell, nDisableValue == 0 ? 1 : 0);
}

void CFlashEngine::DisablePinOutput(CScanObj* pDevice, int nControlCell, int nDisableValue) {
  SetCell(pDevice, nControlCell, nDisableValue == 1 ? 1 : 0);
}

void CFlashEngine::SetAddressBusValue(std::uint32_t nAddress) {
  for (int i = 0; i <= m_nFlashAddrPinMax && i < kMaxSignals; ++i) {
    CFlashBusSignal& pin = m_aFlashAddrPins[static_cast<std::size_t>(i)];
    // Bit i drives pin Ai: address 0x5 sets A0=1, A1=0, A2=1.
    SetCell(pin.m_pDevice, pin.m_nOutputCell, static_cast<int>((nAddress >> i) & 1u));
  }
}

void CFlashEngine::SetDataBusValue(std::uint32_t nValue) {
  for (int i = 0; i < m_nFlashDataPinCount && i < kMaxSignals; ++i) {
    CFlashBusSignal& pin = m_aFlashDataPins[static_cast<std::size_t>(i)];
    SetCell(pin.m_pDevice, pin.m_nOutputCell, static_cast<int>((nValue >> i) & 1u));
  }
}

std::uint32_t CFlashEngine::ReadDataBusValue() const {
  CCellLock lock(DeviceCellMutex());
  std::uint32_t nValue = 0;
  for (int i = 0; i < m_nFlashDataPinCount && i < kMaxSignals; ++i) {
    const CFlashBusSignal& pin = m_aFlashDataPins[static_cast<std::size_t>(i)];
    // The input cell is used when there is one; otherwise the output cell's capture is read. A
    // missing cell, or any captured value other than 1, reads as 0.
    const int nCell = pin.m_nInputCell != -1 ? pin.m_nInputCell : pin.m_nOutputCell;
    if (!pin.m_pDevice || nCell < 0 || static_cast<std::size_t>(nCell) >= pin.m_pDevice->m_pnCapturedCells.size())
      continue;
    if (pin.m_pDevice->m_pnCapturedCells[static_cast<std::size_t>(nCell)] == 1) nValue |= 1u << i;
  }
  return nValue;
}

void CFlashEngine::EnableAddressBusOutputs() {
  for (int i = 0; i <= m_nFlashAddrPinMax && i < kMaxSignals; ++i) {
    const CFlashBusSignal& pin = m_aFlashAddrPins[static_cast<std::size_t>(i)];
    EnablePinOutput(pin.m_pDevice, pin.m_nControlCell, pin.m_nDisableValue);
  }
}

void CFlashEngine::EnableDataBusOutputs() {
  for (int i = 0; i < m_nFlashDataPinCount && i < kMaxSignals; ++i) {
    const CFlashBusSignal& pin = m_aFlashDataPins[static_cast<std::size_t>(i)];
    EnablePinOutput(pin.m_pDevice, pin.m_nControlCell, pin.m_nDisableValue);
  }
}

void CFlashEngine::DisableDataBusOutputs() {
  for (int i = 0; i < m_nFlashDataPinCount && i < kMaxSignals; ++i) {
    const CFlashBusSignal& pin = m_aFlashDataPins[static_cast<std::size_t>(i)];
    DisablePinOutput(pin.m_pDevice, pin.m_nControlCell, pin.m_nDisableValue);
  }
}

int CFlashEngine::IsEnableGroupRequired(int nKind) const {
  switch (nKind) {
    case kGroupCe:
      return Setup().m_bCeRequired;
    case kGroupOe:
      return Setup().m_bOeRequired;
    case kGroupWe:
      return Setup().m_bWeRequired;
    default:
      return 0;
  }
}

// Inactive or not, the pin is driven: the flash's control lines never float
// during a run.
void CFlashEngine::DriveEnable(CFlashBusSignal& pin, int bActive) {
  if (!pin.m_pDevice) return;
  // Active-low example: asserting (bActive 1) a pin whose m_bActiveHigh is 0 drives 0.
  SetCell(pin.m_pDevice, pin.m_nOutputCell, bActive == pin.m_bActiveHigh ? 1 : 0);
  EnablePinOutput(pin.m_pDevice, pin.m_nControlCell, pin.m_nDisableValue);
}

void CFlashEngine::AssertEnableGroup(PinTable& table, int nKind) {
  if (!IsEnableGroupRequired(nKind)) return;
  // Entries without a device are skipped inside DriveEnable, so empty slots of the table cost
  // nothing.
  for (CFlashBusSignal& pin : table) DriveEnable(pin, 1);
}

void CFlashEngine::DeassertEnableGroup(PinTable& table, int nKind) {
  if (!IsEnableGroupRequired(nKind)) return;
  for (CFlashBusSignal& pin : table) DriveEnable(pin, 0);
}

void CFlashEngine::AssertAle() {
  if (Setup().m_bAleRequired) DriveEnable(m_flashAlePin, 1);
}

void CFlashEngine::DeassertAle() {
  if (Setup().m_bAleRequired) DriveEnable(m_flashAlePin, 0);
}

void CFlashEngine::ApplyStaticPins() {
  if (!m_pFlashStaticRows) return;
  for (auto& pRow : *m_pFlashStaticRows) {
    const CScanFlashSetupInfo& row = *pRow;
    // Cell kind 1 selects the input cell, 2 the output cell, and anything else the control cell.
    // Only the cell value is set; no output enable is written.
    const int nCell = row.m_nCellKind == 1   ? row.m_nInputCell
                      : row.m_nCellKind == 2 ? row.m_nOutputCell
                                             : row.m_nControlCell;
    SetCell(row.m_pDevice, nCell, row.m_strValue == "1" ? 1 : 0);
  }
}

void CFlashEngine::ApplyBankSelects(std::uint32_t nAddress) {
  if (!m_pFlashBankRows) return;
  for (auto& pRow : *m_pFlashBankRows) {
    const CScanFlashSetupInfo& row = *pRow;
    if (!HasCell(row.m_pDevice, row.m_nOutputCell)) continue;
    const int nValue = row.m_strValue == "1" ? 1 : 0;
    const int bInRange = IsAddressInBankRange(nAddress, row.m_strStartAddress, row.m_strEndAddress);
    // Example: range 0x0 to 0xFFFF with value "1" drives 1 for address 0x8000 and 0 for address
    // 0x10000.
    SetCell(row.m_pDevice, row.m_nOutputCell, bInRange ? nValue : 1 - nValue);
    EnablePinOutput(row.m_pDevice, row.m_nControlCell, row.m_nDisableValue);
  }
}

int CFlashEngine::IsAddressInBankRange(std::uint32_t nAddress, std::string strStart, std::string strEnd) {
  const std::uint32_t nStart = HexStringToUInt(std::move(strStart));
  const std::uint32_t nEnd = HexStringToUInt(std::move(strEnd));
  // Both bounds are inclusive.
  return nAddress < nStart || nAddress > nEnd ? 0 : 1;
}

std::uint32_t CFlashEngine::HexStringToUInt(std::string strText) {
  strText = AsciiUpper(strText);
  // The first two characters are dropped when "0X" appears anywhere in the text: "0x1F" becomes
  // "1F", giving 31.
  if (strText.size() > 2 && Contains(strText, "0X")) strText.erase(0, 2);
  std::uint32_t nValue = 0;
  std::uint32_t nWeight = 1;
  // Digits past the eighth from the right carry multiples of 2^32: the weight
  // wraps to 0 and they add nothing.
  for (auto it = strText.rbegin(); it != strText.rend(); ++it) {
    const char c = *it;
    std::uint32_t nDigit = 0;
    // A character that is not a hex digit adds 0 but still takes a digit place: "1G" gives 0x10.
    if (c >= 'A' && c <= 'F')
      nDigit = static_cast<std::uint32_t>(c - 'A' + 10);
    else if (c >= '0' && c <= '9')
      nDigit = static_cast<std::uint32_t>(c - '0');
    nValue += nDigit * nWeight;
    nWeight <<= 4;
  }
  return nValue;
}

// ---- Bus cycles ------------------------------------------------------------------------

int CFlashEngine::PulseAle() {
  // Two scans: ALE is asserted while the address is on the bus, then released.
  AssertAle();
  if (!ScanForCycle()) return 0;
  DeassertAle();
  return ScanForCycle();
}

std::uint32_t CFlashEngine::FlashBusRead(std::uint32_t nAddress) {
  // 0 is returned on a stop or a failed scan, the same as a read of 0.
  if (CycleStopped()) return 0;
  DeassertEnableGroup(m_aFlashWePins, kGroupWe);
  SetAddressBusValue(nAddress);
  if (Setup().m_bAleRequired) {
    // With ALE, the data outputs are driven during the latch pulse and then released below, before
    // the flash is read.
    EnableDataBusOutputs();
    if (!PulseAle()) return 0;
  }
  AssertEnableGroup(m_aFlashOePins, kGroupOe);
  AssertEnableGroup(m_aFlashCePins, kGroupCe);
  DisableDataBusOutputs();
  ApplyBankSelects(nAddress);
  if (!ScanForCycle()) return 0;
  DeassertEnableGroup(m_aFlashOePins, kGroupOe);
  DeassertEnableGroup(m_aFlashCePins, kGroupCe);
  // The capture of this scan holds what the flash drove while OE and CE were
  // asserted; a failed scan captured nothing.
  if (!ScanChainCapture()) return 0;
  return ReadDataBusValue();
}

namespace {

std::uint32_t WordToBusAddress(std::uint32_t nWordAddress, int nShift) {
  // Shifts of 0 or of 32 and more leave the address unchanged.
  return nShift > 0 && nShift < 32 ? nWordAddress << nShift : nWordAddress;
}

}  // namespace

std::uint32_t CFlashEngine::FlashCommandRead(std::uint32_t nWordAddress) {
  return FlashBusRead(WordToBusAddress(nWordAddress, m_nCmdAddressShift));
}

int CFlashEngine::FinishWrite() {
  // Three scans: address setup (skipped with the bypass), WE asserted, then CE and WE released
  // together.
  if (!m_bAddressSetupTimeBypass && !ScanForCycle()) return 0;
  AssertEnableGroup(m_aFlashWePins, kGroupWe);
  if (!ScanForCycle()) return 0;
  DeassertEnableGroup(m_aFlashCePins, kGroupCe);
  DeassertEnableGroup(m_aFlashWePins, kGroupWe);
  return ScanForCycle();
}

void CFlashEngine::FlashBusWrite(std::uint32_t nAddress, std::uint32_t nValue) {
  if (CycleStopped()) return;
  // Bank selects are applied both before and after the ALE pulse, and CE is asserted before the
  // data is set.
  ApplyBankSelects(nAddress);
  SetAddressBusValue(nAddress);
  EnableDataBusOutputs();
  if (Setup().m_bAleRequired && !PulseAle()) return;
  ApplyBankSelects(nAddress);
  AssertEnableGroup(m_aFlashCePins, kGroupCe);
  SetDataBusValue(nValue);
  FinishWrite();
}

void CFlashEngine::FlashCommandWrite(std::uint32_t nWordAddress, std::uint32_t nCommand) {
  if (CycleStopped()) return;
  CommandWriteCycle(nWordAddress, nCommand);
}

void CFlashEngine::FlashCommandSequence(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> aCommands) {
  // The guard makes the whole list one sequence, so an abort raised after it starts does not split
  // it.
  CCommandSequence sequence(*this);
  for (const auto& [nWordAddress, nCommand] : aCommands) FlashCommandWrite(nWordAddress, nCommand);
}

int CFlashEngine::CommandWriteCycle(std::uint32_t nWordAddress, std::uint32_t nCommand) {
  // Does not check CycleStopped itself; FlashCommandWrite does that before calling it.
  const std::uint32_t nAddress = WordToBusAddress(nWordAddress, m_nCmdAddressShift);
  SetAddressBusValue(nAddress);
  EnableDataBusOutputs();
  if (Setup().m_bAleRequired && !PulseAle()) return 0;
  ApplyBankSelects(nAddress);
  SetDataBusValue(ReplicateToProms(nCommand));
  AssertEnableGroup(m_aFlashCePins, kGroupCe);
  return FinishWrite();
}

std::uint32_t CFlashEngine::ReplicateToProms(std::uint32_t nValue) const {
  // The command is repeated once per PROM side by side: with width 8 and two PROMs, 0xAA becomes
  // 0xAAAA. It is built in 64 bits and cut to 32.
  std::uint64_t nResult = nValue;
  for (int i = 1; i < m_nPromCount; ++i)
    nResult = (nResult << (m_nPromDataWidth & 63)) + nValue;
  return static_cast<std::uint32_t>(nResult);
}

}  // namespace tavrin
