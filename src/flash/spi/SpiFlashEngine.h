#pragma once
// The SPI engine's pin, byte and command layer. The flash hangs on four pins
// of chain devices; every change of a signal reaches the board with one full
// chain scan through the parallel engine's scan primitives, so a byte costs 17
// scans out and 16 in. The view owns the engine; devices and setup rows belong
// to the document.
#include <cstdint>

#include "flash/engine/FlashBusSignal.h"
#include "flash/spi/ScanFlashSpiInfo.h"
#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin {

class CFlashEngine;

class CSpiFlashEngine {
 public:
  // bus supplies the scans (a failed one sets g_bFlashAbort); pbViewScanning
  // is the view's copy of the scanning flag, which may be null.
  explicit CSpiFlashEngine(CFlashEngine& bus, int* pbViewScanning = nullptr);
  CSpiFlashEngine(const CSpiFlashEngine&) = delete;
  CSpiFlashEngine& operator=(const CSpiFlashEngine&) = delete;

  // ---- Pins: each sets a drive cell; the next scan takes it to the board ----

  void SetSpiSiHigh();
  void SetSpiSiLow();
  void SetSpiSckHigh();
  void SetSpiSckLow();
  void SetSpiSckIdle();
  void SetSpiCeActive();
  void SetSpiCeInactive();
  // The captured value of SO's input cell after the last capturing scan.
  int GetSpiSo() const;
  void DriveSpiPins();
  void ReleaseSpiPins();
  void ApplySpiStaticPins();

  // ---- Bytes -----------------------------------------------------------------

  // Expects SCK low and leaves it low. 1 when its last scan succeeded.
  int SpiSendByte(int nValue);
  int SpiReadByte();
  // Opens a Read Data command at the address; CE stays active. 0, with nothing
  // sent, when a page-addressed part has no page size.
  int SpiBeginRead(std::uint32_t nAddress);
  void SpiEndTransfer();
  // A linear address in the page-and-offset form of page-addressed parts; an
  // address unchanged for a page size of 0, which callers refuse first.
  std::uint32_t SpiPageAddress(std::uint32_t nAddress) const;

  // ---- Commands ----------------------------------------------------------------

  void SpiWriteEnable();
  // 0, with nothing sent, when the page size is 0 (see SpiBeginRead).
  int SpiWriteEnableAt(std::uint32_t nAddress);
  void SpiWriteDisable();
  // Leaves CE active for the data bytes. 0, with nothing sent, when a
  // page-addressed part has no page size.
  int SpiBeginPageProgram(std::uint32_t nAddress);
  void SpiBulkErase();
  void SpiEraseAt(int nCommand, std::uint32_t nAddress);
  int SpiReadStatus();
  int SpiReadConfig();
  int SpiIsBusy();
  void SpiWriteStatus(int nValue);
  void SpiWriteConfig(int nValue);
  int SpiProtectionBitsSet();
  // 1 when the protection bits read back clear.
  int SpiClearProtectionBits();
  // The id bytes of the part's manufacturer's read-ID sequence; 0 where the
  // sequence reads no byte.
  void SpiReadId(int* pnFirst, int* pnSecond, int* pnThird);

  int SpiUtilReadStatus();
  int SpiUtilReadConfig();
  void SpiUtilDeepPowerDown();
  void SpiUtilPowerRelease();

  CFlashBusSignal m_sigSpiSI;
  CFlashBusSignal m_sigSpiSO;
  CFlashBusSignal m_sigSpiSCK;
  CFlashBusSignal m_sigSpiCE;
  // The document's Static rows of the SPI setup.
  CSpiFlashSetupRecord::RowList* m_pSpiStatics = nullptr;
  CScanFlashSpiInfo m_spiDevice;

 private:
  using ScanFn = int (CSpiFlashEngine::*)();
  int ScanCapture();
  int ScanNoCapture();
  // SCK idle, CE active, SCK low, a scan each.
  void OpenFrame(ScanFn scan);
  // CE inactive before SCK goes back to idle: with SCK idling high, the
  // rising edge back to idle would otherwise clock a ninth bit into the
  // selected chip, which then drops the command.
  void CloseFrame(ScanFn scan);
  // A whole command: opcode and the bytes after it, none read.
  void SendCommand(ScanFn scan, std::uint32_t nCommand);
  void SendAddress(std::uint32_t nAddress);
  int ReadRegister(std::uint32_t nCommand);
  void WriteRegister(std::uint32_t nCommand, int nValue);
  // A page-addressed part with a page size of 0 cannot form an address:
  // refused, and a run stops.
  bool RefusePageAddress();
  void UtilPrepare();
  void ClearViewScanning();

  CFlashEngine& m_bus;
  int* m_pbViewScanning;
};

}  // namespace tavrin
