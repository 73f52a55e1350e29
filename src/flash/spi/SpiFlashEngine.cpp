/*
 * Drives an SPI flash through boundary-scan cells. Each pin level is a write into a device's
 * drive-cell array under the cell lock, and each clock edge costs one chain scan, with or without
 * capture. Pin setters feed the byte sender and reader. Frames (CE active, then inactive, with SCK
 * at idle) wrap these bytes into commands built from the selected part record's opcodes.
 * Data-flash parts take page-shifted addresses and read their busy bit differently. The utility
 * entry points drive the SPI pins and static rows, run one command and release the pins.
 */
#include "flash/spi/SpiFlashEngine.h"

#include "device/CellLock.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashEngine.h"
#include "platform/Clock.h"
#include "platform/UiRequest.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

// Rows from another source than the Device page may lack the device or the
// cell: such a pin is skipped rather than written out of range.
bool IsCellInRange(const std::vector<int>& anCells, int nCell) {
  // A negative cell, or one at or past the array's end, is refused, and the caller then leaves the
  // array as it was.
  return nCell >= 0 && static_cast<std::size_t>(nCell) < anCells.size();
}

void SetSpiCell(CScanObj* pDevice, int nCell, int nValue) {
  // The lock is held across both the range check and the write, so no other holder of the lock
  // changes the array between them.
  CCellLock lock(DeviceCellMutex());
  if (pDevice && IsCellInRange(pDevice->m_pnDriveCells, nCell))
    pDevice->m_pnDriveCells[static_cast<std::size_t>(nCell)] = nValue;
}

void SetOutput(const CFlashBusSignal& pin, int nValue) { SetSpiCell(pin.m_pDevice, pin.m_nOutputCell, nValue); }

constexpr std::uint32_t kSstEnableWriteStatus = 0x50;
constexpr unsigned kStatusWritePauseMs = 100;

}  // namespace

// pbViewScanning may be null; ClearViewScanning checks it before use.
CSpiFlashEngine::CSpiFlashEngine(CFlashEngine& bus, int* pbViewScanning)
    : m_bus(bus), m_pbViewScanning(pbViewScanning) {}

int CSpiFlashEngine::ScanCapture() { return m_bus.ScanChainCapture(); }
int CSpiFlashEngine::ScanNoCapture() { return m_bus.ScanChainNoCapture(); }

bool CSpiFlashEngine::ChainScans() const {
  const CZelvorDoc& doc = m_bus.GetDoc();
  // Scans are possible only with a port that has not failed.
  return doc.m_pPort && !doc.m_pPort->m_bFailed;
}

void CSpiFlashEngine::ClearViewScanning() {
  // The view's flag belongs to the UI thread; a run cleared it before its
  // worker started.
  if (m_pbViewScanning && IsUiThread()) *m_pbViewScanning = 0;
}

// ---- Pins ---------------------------------------------------------------------------

void CSpiFlashEngine::SetSpiSiHigh() { SetOutput(m_sigSpiSI, 1); }
void CSpiFlashEngine::SetSpiSiLow() { SetOutput(m_sigSpiSI, 0); }
void CSpiFlashEngine::SetSpiSckHigh() { SetOutput(m_sigSpiSCK, 1); }
void CSpiFlashEngine::SetSpiSckLow() { SetOutput(m_sigSpiSCK, 0); }
// Any non-zero m_nIdleLevel idles SCK high.
void CSpiFlashEngine::SetSpiSckIdle() { SetOutput(m_sigSpiSCK, m_sigSpiSCK.m_nIdleLevel ? 1 : 0); }
// The CE polarity comes from the pin record: an active-high CE drives 1 when selected, and the
// inactive setter below drives the opposite level.
void CSpiFlashEngine::SetSpiCeActive() { SetOutput(m_sigSpiCE, m_sigSpiCE.m_bActiveHigh ? 1 : 0); }
void CSpiFlashEngine::SetSpiCeInactive() { SetOutput(m_sigSpiCE, m_sigSpiCE.m_bActiveHigh ? 0 : 1); }

int CSpiFlashEngine::GetSpiSo() const {
  CCellLock lock(DeviceCellMutex());
  const CScanObj* pDevice = m_sigSpiSO.m_pDevice;
  // With no device, or an input cell out of range, SO reads as 0.
  if (!pDevice || !IsCellInRange(pDevice->m_pnCapturedCells, m_sigSpiSO.m_nInputCell)) return 0;
  return pDevice->m_pnCapturedCells[static_cast<std::size_t>(m_sigSpiSO.m_nInputCell)] ? 1 : 0;
}

void CSpiFlashEngine::DriveSpiPins() {
  // SO is the flash's output, so its boundary pin is turned away from driving while SI, SCK and CE
  // are driven. ReleaseSpiPins below disables all four pins.
  CFlashEngine::DisablePinOutput(m_sigSpiSO.m_pDevice, m_sigSpiSO.m_nControlCell, m_sigSpiSO.m_nDisableValue);
  for (const CFlashBusSignal* pPin : {&m_sigSpiSI, &m_sigSpiSCK, &m_sigSpiCE})
    CFlashEngine::EnablePinOutput(pPin->m_pDevice, pPin->m_nControlCell, pPin->m_nDisableValue);
}

void CSpiFlashEngine::ReleaseSpiPins() {
  for (const CFlashBusSignal* pPin : {&m_sigSpiSI, &m_sigSpiSO, &m_sigSpiSCK, &m_sigSpiCE})
    CFlashEngine::DisablePinOutput(pPin->m_pDevice, pPin->m_nControlCell, pPin->m_nDisableValue);
}

void CSpiFlashEngine::ApplySpiStaticPins() {
  if (!m_pSpiStatics) return;
  for (const auto& pRow : *m_pSpiStatics) {
    // Only the exact text "1" drives a 1; any other value drives 0. Cell kind 1 selects the input
    // cell, 2 the output cell, and anything else the control cell.
    const int nValue = pRow->m_strValue == "1" ? 1 : 0;
    const int nCell = pRow->m_nCellKind == 1   ? pRow->m_nInputCell
                      : pRow->m_nCellKind == 2 ? pRow->m_nOutputCell
                                               : pRow->m_nControlCell;
    SetSpiCell(pRow->m_pDevice, nCell, nValue);
  }
}

// ---- Bytes ----------------------------------------------------------------------------

int CSpiFlashEngine::SpiSendByte(int nValue) {
  // Bits go out most significant first: 0xA5 sends 1,0,1,0,0,1,0,1, and each bit costs two scans.
  for (int nMask = 0x80; nMask != 0; nMask >>= 1) {
    if (nValue & nMask)
      SetSpiSiHigh();
    else
      SetSpiSiLow();
    // SI settles while SCK is low; this scan also lowers the previous bit's SCK.
    ScanNoCapture();
    SetSpiSckHigh();
    ScanNoCapture();
    SetSpiSckLow();
  }
  // This last scan lowers SCK after the final bit, and its result is returned.
  return ScanNoCapture();
}

int CSpiFlashEngine::SpiReadByte() {
  int nValue = 0;
  for (int i = 0; i < 8; ++i) {
    // The capture precedes the update: SO as it stood before this rising edge.
    SetSpiSckHigh();
    ScanCapture();
    const int nBit = GetSpiSo();
    SetSpiSckLow();
    ScanNoCapture();
    // Bits arrive most significant first: SO reading 1,1,0,0,0,0,0,0 gives 0xC0.
    nValue = nValue * 2 + nBit;
  }
  return nValue;
}

// The shift is the smallest n with 2^n greater than the page size. For a page size of 264 the
// shift is 9, so address 1000 is page 3, offset 208, and maps to (3<<9)+208 = 1744. A page size of
// 256 also gives a shift of 9.
std::uint32_t CSpiFlashEngine::SpiPageAddress(std::uint32_t nAddress) const {
  const std::uint32_t nPageSize = m_spiDevice.m_nPageSize;
  // With a page size of 0 the address passes through unchanged.
  if (nPageSize == 0) return nAddress;
  const std::uint32_t nPage = nAddress / nPageSize;
  const std::uint32_t nOffset = nAddress - nPage * nPageSize;
  int nShift = 0;
  for (int n = 1; n <= 15; ++n) {
    if ((1u << n) > nPageSize) {
      nShift = n;
      break;
    }
  }
  return (nPage << nShift) + nOffset;
}

bool CSpiFlashEngine::RefusePageAddress() {
  // The address is refused only for a data-flash part with no page size. Setting the global abort
  // flag stops the run.
  if (!m_spiDevice.m_bDataFlash || m_spiDevice.m_nPageSize != 0) return false;
  g_bFlashAbort = 1;
  return true;
}

void CSpiFlashEngine::SendAddress(std::uint32_t nAddress) {
  // The address goes out as three bytes, high byte first; bits above bit 23 are dropped.
  SpiSendByte(static_cast<int>((nAddress >> 16) & 0xFF));
  SpiSendByte(static_cast<int>((nAddress >> 8) & 0xFF));
  SpiSendByte(static_cast<int>(nAddress & 0xFF));
}

int CSpiFlashEngine::SpiBeginRead(std::uint32_t nAddress) {
  if (RefusePageAddress()) return 0;
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(static_cast<int>(m_spiDevice.m_nCmdReadData));
  SendAddress(m_spiDevice.m_bDataFlash ? SpiPageAddress(nAddress) : nAddress);
  // Data-flash reads send four zero bytes between the address and the data.
  if (m_spiDevice.m_bDataFlash)
    for (int i = 0; i < 4; ++i) SpiSendByte(0x00);
  // CE is left active: the caller clocks the data with SpiReadByte and then calls SpiEndTransfer.
  return 1;
}

void CSpiFlashEngine::SpiEndTransfer() { CloseFrame(&CSpiFlashEngine::ScanCapture); }

// ---- Frames ---------------------------------------------------------------------------

void CSpiFlashEngine::OpenFrame(ScanFn scan) {
  // SCK is put at idle before CE goes active, then lowered, so the first rising edge falls on the
  // first bit.
  SetSpiSckIdle();
  (this->*scan)();
  SetSpiCeActive();
  (this->*scan)();
  SetSpiSckLow();
  (this->*scan)();
}

void CSpiFlashEngine::CloseFrame(ScanFn scan) {
  // CE is raised before SCK returns to idle, so the idle move is not taken as a clock edge inside
  // the frame.
  SetSpiCeInactive();
  (this->*scan)();
  SetSpiSckIdle();
  (this->*scan)();
}

void CSpiFlashEngine::SendCommand(ScanFn scan, std::uint32_t nCommand) {
  OpenFrame(scan);
  SpiSendByte(static_cast<int>(nCommand));
  CloseFrame(scan);
}

// ---- Commands -------------------------------------------------------------------------

void CSpiFlashEngine::SpiWriteEnable() {
  // Data-flash parts get no write-enable command.
  if (m_spiDevice.m_bDataFlash) return;
  SendCommand(&CSpiFlashEngine::ScanNoCapture, m_spiDevice.m_nCmdWriteEnable);
}

int CSpiFlashEngine::SpiWriteEnableAt(std::uint32_t nAddress) {
  // A page size of 0 sets the abort flag and sends nothing; the return value is 0.
  if (m_spiDevice.m_nPageSize == 0) {
    g_bFlashAbort = 1;
    return 0;
  }
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(static_cast<int>(m_spiDevice.m_nCmdWriteEnable));
  // This address is always page-mapped, whatever m_bDataFlash holds.
  SendAddress(SpiPageAddress(nAddress));
  CloseFrame(&CSpiFlashEngine::ScanCapture);
  return 1;
}

void CSpiFlashEngine::SpiWriteDisable() { SendCommand(&CSpiFlashEngine::ScanCapture, m_spiDevice.m_nCmdWriteDisable); }

int CSpiFlashEngine::SpiBeginPageProgram(std::uint32_t nAddress) {
  if (RefusePageAddress()) return 0;
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(static_cast<int>(m_spiDevice.m_nCmdPageProgram));
  SendAddress(m_spiDevice.m_bDataFlash ? SpiPageAddress(nAddress) : nAddress);
  // The frame is left open for the data bytes, and the caller closes it.
  return 1;
}

void CSpiFlashEngine::SpiBulkErase() { SendCommand(&CSpiFlashEngine::ScanCapture, m_spiDevice.m_nCmdBulkErase); }

// The opcode comes from the caller, for a sector, block or page erase. The address goes out
// unmapped.
void CSpiFlashEngine::SpiEraseAt(int nCommand, std::uint32_t nAddress) {
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(nCommand);
  SendAddress(nAddress);
  CloseFrame(&CSpiFlashEngine::ScanCapture);
}

int CSpiFlashEngine::ReadRegister(std::uint32_t nCommand) {
  OpenFrame(&CSpiFlashEngine::ScanCapture);
  SpiSendByte(static_cast<int>(nCommand));
  const int nValue = SpiReadByte();
  CloseFrame(&CSpiFlashEngine::ScanCapture);
  return nValue;
}

int CSpiFlashEngine::SpiReadStatus() { return ReadRegister(m_spiDevice.m_nCmdReadStatus); }
int CSpiFlashEngine::SpiReadConfig() { return ReadRegister(m_spiDevice.m_nCmdReadConfig); }

int CSpiFlashEngine::SpiIsBusy() {
  const int nStatus = SpiReadStatus();
  // The raw status byte is kept for callers that need more than the busy answer.
  m_nLastBusyStatus = nStatus;
  // On data-flash parts a set bit 7 means ready; on other parts a set bit 0 means busy. For
  // example, status 0x03 on a non-data-flash part reports busy.
  if (m_spiDevice.m_bDataFlash) return (nStatus & 0x80) ? 0 : 1;
  return (nStatus & 0x01) ? 1 : 0;
}

void CSpiFlashEngine::WriteRegister(std::uint32_t nCommand, int nValue) {
  // These parts take a status write only right after their own enable opcode.
  SendCommand(&CSpiFlashEngine::ScanCapture,
              m_spiDevice.m_nMfrId == 0xBF ? kSstEnableWriteStatus : m_spiDevice.m_nCmdWriteEnable);
  // SCK is at idle already.
  SetSpiCeActive();
  ScanCapture();
  SetSpiSckLow();
  ScanCapture();
  SpiSendByte(static_cast<int>(nCommand));
  // The register opcode and its value go out in one frame.
  SpiSendByte(nValue);
  CloseFrame(&CSpiFlashEngine::ScanCapture);
  // The part is given 100 ms to take the write before anything else is sent.
  ClockSleep(kStatusWritePauseMs);
}

void CSpiFlashEngine::SpiWriteStatus(int nValue) { WriteRegister(m_spiDevice.m_nCmdWriteStatus, nValue); }
void CSpiFlashEngine::SpiWriteConfig(int nValue) { WriteRegister(m_spiDevice.m_nCmdWriteConfig, nValue); }

int CSpiFlashEngine::SpiProtectionBitsSet() {
  SetSpiSckIdle();
  SetSpiCeInactive();
  DriveSpiPins();
  ScanCapture();
  // The result is non-zero when any masked status bit is set; a mask of 0 always gives 0.
  return SpiReadStatus() & static_cast<int>(m_spiDevice.m_nProtectionBitMask);
}

int CSpiFlashEngine::SpiClearProtectionBits() {
  const int nMask = static_cast<int>(m_spiDevice.m_nProtectionBitMask);
  SetSpiSckIdle();
  SetSpiCeInactive();
  DriveSpiPins();
  ScanCapture();
  const int nStatus = SpiReadStatus();
  DriveSpiPins();
  ScanCapture();
  // Only the masked bits are cleared, and the rest are written back as read: status 0x9C with mask
  // 0x1C writes 0x80.
  SpiWriteStatus(nStatus & ~nMask);
  // Two scans with CE inactive and SCK at idle come before the status is read again.
  for (int i = 0; i < 2; ++i) {
    SetSpiSckIdle();
    SetSpiCeInactive();
    ScanCapture();
  }
  // Returns 1 only when the re-read status shows none of the masked bits.
  return (SpiReadStatus() & nMask) == 0 ? 1 : 0;
}

void CSpiFlashEngine::SpiReadId(int* pnFirst, int* pnSecond, int* pnThird) {
  ClearViewScanning();
  const std::uint32_t nMfr = m_spiDevice.m_nMfrId;
  const std::uint32_t nCmd = m_spiDevice.m_nCmdReadId;
  // Dummy bytes after the opcode, bytes read, and where the first id byte
  // lands (1: the only byte read is the second id).
  int nDummies = 3;
  // A maker not listed, with any opcode but 0x9F, takes the default of three dummy bytes and three
  // reads.
  int nReads = 3;
  int nDrop = 0;
  bool bOnlySecond = false;
  if (nMfr == 0x01 || nMfr == 0x3F || nMfr == 0x4F) {
    nReads = 1;
    bOnlySecond = true;
  } else if (nMfr == 0x1F) {
    nDummies = 0;
    nReads = 2;
  } else if (nMfr == 0x20) {
    if (nCmd == 0xAB) {
      nReads = 1;
      bOnlySecond = true;
    } else {
      nDummies = 0;
    }
  } else if (nMfr == 0x62 || nMfr == 0xBF) {
    nReads = 2;
  } else if (nMfr == 0x9D) {
    // Six bytes are read and the first three are dropped, so bytes 3 to 5 fill the three slots.
    nDummies = 0;
    nReads = 6;
    nDrop = 3;
  } else if (nMfr == 0xC2) {
    if (nCmd == 0x90) {
      nReads = 2;
    } else if (nCmd == 0xAB) {
      nReads = 1;
      bOnlySecond = true;
    } else {
      nDummies = 0;
    }
  } else if (nMfr == 0xEF) {
    if (nCmd == 0x90)
      nReads = 2;
    else
      nDummies = 0;
  } else if (nCmd == 0x9F) {
    // A JEDEC id read answers straight after its opcode, whoever made the part.
    nDummies = 0;
  }

  SetSpiSckIdle();
  SetSpiCeInactive();
  DriveSpiPins();
  ScanCapture();
  SetSpiCeActive();
  ScanCapture();
  SetSpiSckLow();
  ScanCapture();
  SpiSendByte(static_cast<int>(nCmd));
  for (int i = 0; i < nDummies; ++i) SpiSendByte(0x00);
  int anIds[3] = {0, 0, 0};
  for (int i = 0; i < nReads; ++i) {
    const int nByte = SpiReadByte();
    // For example, with bOnlySecond the single byte read goes to slot 1, and slots 0 and 2 stay 0.
    const int nSlot = i - nDrop + (bOnlySecond ? 1 : 0);
    if (nSlot >= 0 && nSlot < 3) anIds[nSlot] = nByte;
  }
  CloseFrame(&CSpiFlashEngine::ScanCapture);
  // The pins are released and scanned once more, so the chain no longer drives the flash on
  // return.
  ReleaseSpiPins();
  ScanCapture();
  // Any null output pointer is skipped.
  if (pnFirst) *pnFirst = anIds[0];
  if (pnSecond) *pnSecond = anIds[1];
  if (pnThird) *pnThird = anIds[2];
}

// ---- Utilities ------------------------------------------------------------------------

void CSpiFlashEngine::UtilPrepare() {
  ClearViewScanning();
  SetSpiSckIdle();
  SetSpiCeInactive();
  DriveSpiPins();
  // Static rows are applied after the SPI pin setters. Where a row names a cell those setters also
  // wrote, the row's value is the one scanned.
  ApplySpiStaticPins();
  ScanCapture();
}

int CSpiFlashEngine::SpiUtilReadStatus() {
  UtilPrepare();
  const int nValue = SpiReadStatus();
  // The pins are released and scanned before the value is returned.
  ReleaseSpiPins();
  ScanCapture();
  return nValue;
}

int CSpiFlashEngine::SpiUtilReadConfig() {
  UtilPrepare();
  const int nValue = SpiReadConfig();
  ReleaseSpiPins();
  ScanCapture();
  return nValue;
}

void CSpiFlashEngine::SpiUtilDeepPowerDown() {
  UtilPrepare();
  SendCommand(&CSpiFlashEngine::ScanCapture, m_spiDevice.m_nCmdDeepPowerDown);
  // The next scan, whoever makes it, lets the pins go.
  ReleaseSpiPins();
}

void CSpiFlashEngine::SpiUtilPowerRelease() {
  UtilPrepare();
  SendCommand(&CSpiFlashEngine::ScanCapture, m_spiDevice.m_nCmdPowerRelease);
  // As with deep power-down, no scan follows the release.
  ReleaseSpiPins();
}

}  // namespace tavrin
