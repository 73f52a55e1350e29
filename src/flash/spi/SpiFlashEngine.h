#pragma once
// The SPI engine's pin, byte and command layer. The flash hangs on four pins
// of chain devices; every change of a signal reaches the board with one full
// chain scan through the parallel engine's scan primitives, so a byte costs 17
// scans out and 16 in. The view owns the engine; devices and setup rows belong
// to the document.
#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "flash/engine/FlashBusSignal.h"
#include "flash/engine/FlashDataFile.h"
#include "flash/engine/VerifyMismatchLog.h"
#include "flash/spi/ScanFlashSpiInfo.h"
#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin {

class CFlashEngine;

class CSpiFlashEngine {
 public:
  // bus supplies the scans (a failed one sets g_bFlashAbort); pbViewScanning
  // is the view's copy of the scanning flag, which may be null.
  explicit CSpiFlashEngine(CFlashEngine& bus, int* pbViewScanning = nullptr);
  // Stops a live run first (see StopSpiFlashRun).
  ~CSpiFlashEngine();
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

  // ---- Setup: pin rows, run settings and the pre-run check ----------------------

  // Refills the four pin rows from the Signal rows; a later row of a signal
  // overwrites an earlier one.
  void BuildSpiSignalTable();
  // The run settings from the setup the sheet closed with OK.
  void TakeSpiRunSettings(const CSpiFlashSetupRecord& setup);
  // 1 when a run may go on (bFromSetup 0) or the sheet need not reopen
  // (bFromSetup 1); sets the setup's ready flag only when nothing is missing.
  int CheckSpiSetup(CSpiFlashSetupRecord& setup, int bFromSetup);
  // The rows' and the four pins' devices found again in the chain before a
  // command touches them. 1 when all are there; otherwise the lost ones are
  // named in a message box and 0 comes back.
  int RefindSpiDevices();

  // The document's Signal rows, set by the setup command.
  CSpiFlashSetupRecord::RowList* m_pSpiSignals = nullptr;
  int m_bSpiRunAutoBypass = 0;
  int m_bSpiRunAutoExtest = 0;
  std::uint32_t m_nSpiRunAddrOffset = 0;
  int m_bSpiRunAddOffset = 1;  // 0: the offset is subtracted
  std::uint32_t m_nSpiRunOverrideAddr = 0;
  int m_bSpiRunOverrideAddr = 0;
  int m_bSpiRunSkipProgram = 0;
  int m_bSpiRunSkipErase = 0;
  int m_bSpiRunSkipVerify = 0;
  int m_bSpiRunSkipVerifyErrors = 0;
  int m_bSpiRunVerboseWrite = 0;
  int m_bSpiRunVerboseErase = 0;
  int m_bSpiRunVerboseInfo = 0;
  int m_bSpiRunAutoClearProtection = 0;
  int m_bSpiRunEraseEntireDevice = 0;
  // Equal to the part's bulk-erase opcode: the whole device; else a partial
  // erase of the document's ranges in units of m_nSpiRunEraseUnit bytes.
  std::uint32_t m_nSpiRunEraseCmd = 0;
  std::uint32_t m_nSpiRunEraseUnit = 0;

  // ---- The run (SpiFlashEngineRun.cpp, SpiFlashEngineProgram.cpp) --------------

  static constexpr const char* kMsgNoPageSize =
      "The selected SPI flash device has a page size of 0: it cannot be programmed or read.";
  static constexpr const char* kMsgNoEraseUnit =
      "The selected SPI flash device has an erase unit of 0 bytes for this erase.";
  static constexpr const char* kMsgPageTooLarge =
      "The selected SPI flash device has a page size above 65536 bytes: it cannot be programmed.";
  // Addresses go out as three bytes.
  static constexpr std::uint64_t kMaxAddressable = CScanFlashSpiInfo::kAddressableBytes;
  // The refusal of a command that would reach nAddress, at or above 16 MiB,
  // where three address bytes would wrap onto the part's start.
  static std::string AddressLimitMessage(std::uint64_t nAddress);
  // The refusal of an erase range the run would pass over: one that ends
  // before it starts, or starts beyond a part of nDeviceBytes.
  static std::string EraseRangeMessage(const SpiEraseRange& range, std::uint64_t nDeviceBytes);

  // Program the PROM, Erase Prom (after its options dialog) and Verify: each
  // sets its steps and starts a run. 0 when no run started.
  int OnSpiFlashProgram();
  int OnSpiFlashErase();
  int OnSpiFlashVerify();
  // The check of the setup and of the part's sizes, then a worker runs the
  // steps while the modal Programming Status window shows them. Returns once
  // the worker is done and joined; 0 when no run started.
  int StartSpiFlashRun();
  bool IsSpiFlashRunLive() const { return m_spiThread.joinable(); }
  // A closing view: abort, answer a waiting dialog request, join.
  void StopSpiFlashRun();

  // Worker side: the steps in order; always ends with the done flag.
  void RunSpiFlashProgram();
  void PrepareChainForSpiFlash();
  // Each false when it ended the run early (the ending is done).
  bool SpiEraseStep();
  bool SpiProgramStep();
  bool SpiVerifyStep();

  // What the verify read back, one byte an entry.
  std::array<int, 256> m_aPromPage{};
  CFlashDataFile m_dataFile;

 private:
  using ScanFn = int (CSpiFlashEngine::*)();
  int ScanCapture();
  int ScanNoCapture();
  // False once a scan has failed: the port then shifts nothing more.
  bool ChainScans() const;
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

  // A step's title between two dashed lines in the status window.
  static void PushStepHeader(const std::string& strTitle);

  // The run's early ending: the bus at rest, the chain given back, the
  // step's failure flag, done.
  void EndRunEarly(std::atomic<int>& bFailed, bool bCapture);
  void EndRun();
  void ProtectionStep(bool& bSkipAll);
  // Bus at rest, pins driven, the step's clock and time-out flag reset.
  void BeginEraseStep();
  // One block or page of a page-addressed part, by its page-and-offset address.
  void SendPageErase(int nCommand, std::uint32_t nAddress);
  // SCK idle, then CE inactive, each scanned, once the part is ready.
  void RestAfterPoll();
  void BulkErase();
  void PartialErase();
  // Polls until the part is ready, against nLimit seconds from nStart. True
  // when it timed out (the dialog has been shown).
  bool PollErase(std::time_t nStart, std::uint32_t nLimit, bool bPercent);
  // Right after Write Enable: whether the part latched it (status WEL).
  bool SpiWriteEnableLatched();
  // Once the poll found the part ready: empty when it carried the erase out,
  // else why it did not.
  std::string EraseRefusal(bool bLatched) const;
  // After a write: false when the user aborted it at a time-out.
  bool WaitForWrite(std::uint32_t nAddress, bool bRestIdle);
  // The first unit start of a partial erase at or above 16 MiB and inside the
  // part; none when every unit is in reach.
  std::optional<std::uint64_t> EraseBeyondReach() const;
  // The first range of a partial erase that would erase nothing.
  std::optional<SpiEraseRange> EraseRangeErasingNothing() const;
  // The file's bytes with the run's offset applied must fit the part; pushes
  // the error and returns false when they do not. Rewinds the file.
  bool DataFitsDevice(std::uint32_t nOffset);
  // The same check before a run that programs erases anything; false when it
  // ended the run early.
  bool SpiDataFitsBeforeErase();
  std::uint32_t RunAddressOffset() const;
  void PushOffsetLines(bool bVerify);
  // A mismatch of the verify into its log, which lists the first ones only.
  void PushMismatch(std::uint32_t nAddress, int nFile, int nProm);
  std::uint32_t DeviceBytes() const { return m_spiDevice.m_nDeviceSizeBits / 8; }

  CFlashEngine& m_bus;
  int* m_pbViewScanning;
  std::thread m_spiThread;
  // Worker-only run state. The time-out flag is also set by an erase the
  // part refused: the program and verify steps stand down as after a time-out.
  int m_bSpiTimedOut = 0;
  std::time_t m_nStepStart = 0;
  // The verify's mismatch lines; each verify starts it afresh.
  CVerifyMismatchLog m_verifyMismatches;
  // The status that SpiIsBusy read last.
  int m_nLastBusyStatus = 0;
};

}  // namespace tavrin
