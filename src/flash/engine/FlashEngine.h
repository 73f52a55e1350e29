#pragma once
// The parallel flash engine's bus level: the flash pin tables built from the
// setup's Signal rows, the pre-run check of the setup, the pin drivers and the
// read and write bus cycles, each a few cell changes followed by a full scan
// of the chain. The view owns it; the document, its devices and the setup rows
// belong to the document.
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "flash/engine/FlashBusSignal.h"
#include "flash/engine/FlashDataFile.h"
#include "flash/engine/FlashDeviceFileLookup.h"
#include "flash/engine/FlashPromInfo.h"
#include "flash/setup/FlashSetupRecord.h"

namespace tavrin {

class CZelvorDoc;
class CScanObj;
class CScanFlashSetupInfo;

// Set by the status window's ABORT and by a failing flash scan; every bus
// cycle gives up at once while it is set, except inside a command sequence
// (CFlashEngine::CCommandSequence), which only a failed scan ends.
extern std::atomic<int> g_bFlashAbort;

// 1 for a 16-bit width, 2 for 32, else 0.
int WidthToShift(int nWidth);

class CFlashEngine;
// The worker of a flash run: one pass of the engine's phases; returns 0.
int FlashProgramThread(CFlashEngine* pEngine);

class CFlashEngine {
 public:
  static constexpr int kMaxSignals = 32;
  using PinTable = std::array<CFlashBusSignal, kMaxSignals>;
  // The enable groups of AssertEnableGroup and DeassertEnableGroup.
  enum EnableGroup : int { kGroupCe = 0, kGroupOe = 2, kGroupWe = 3 };

  static constexpr const char* kMsgNoSetup = "You must run Flash Setup before running Flash Program.";
  static constexpr const char* kMsgNoDataFile = "You must select a Flash Data File before running Flash Program.";
  static constexpr const char* kMsgBusNarrower = "The Prom Data Bus Width must be >= Prom Data Width.";
  static constexpr const char* kMsgMaxNarrower = "The Prom Max Data Width must be >= Prom Data Width.";
  static constexpr const char* kMsgDeviceGone =
      "The flash setup uses pins of devices that are no longer in the scan chain:\n";
  static constexpr const char* kNoAddressSignals = "No Address Signals Added";
  static constexpr const char* kNoDataSignals = "No Data Signals Added";

  // pbViewScanning is the view's copy of the scanning flag, cleared with the
  // document's when a scan fails; it may be null.
  explicit CFlashEngine(CZelvorDoc& doc, int* pbViewScanning = nullptr);
  // Stops a live run first (see StopFlashRun).
  virtual ~CFlashEngine();
  CFlashEngine(const CFlashEngine&) = delete;
  CFlashEngine& operator=(const CFlashEngine&) = delete;

  // ---- Scans --------------------------------------------------------------------

  // One scan of the whole chain, with and without capture. 1 on success; 0
  // when the port failed, which also switches scanning off and sets the abort flag.
  int ScanChainCapture();
  int ScanChainNoCapture();

  // ---- Pin tables and the pre-run check -------------------------------------------

  // Points the three row-list pointers at the document's setup.
  void AttachSetupRows();
  void BuildFlashPinTables();
  // bFromSetup is 1 right after the setup sheet's OK, 0 before a run. 1 when the
  // caller may go on.
  int CheckFlashSetup(int bFromSetup);
  // The rows' and the tables' devices found again by their keys. 1 when every
  // one is still in the chain; otherwise the lost ones are named in a message
  // box and 0 comes back.
  int RefindFlashDevices();
  // The same over any setup's row lists and pin tables, for the SPI engine
  // too: a lost pin is cleared, and the lost devices are named by the rows'
  // DUT names.
  static int RefindSetupDevices(const CZelvorDoc& doc,
                                std::initializer_list<CFlashSetupRecord::RowList*> apRowLists,
                                const std::vector<CFlashBusSignal*>& apPins);
  // The chain device a row stands for, or null when it has none or it has left
  // the chain; never dereferences the row's old pointer.
  CScanObj* FindRowDevice(const CScanFlashSetupInfo& row) const;
  static int SignalIndexFromName(const std::string& strName);

  // ---- Pin drivers ------------------------------------------------------------------

  static void EnablePinOutput(CScanObj* pDevice, int nControlCell, int nDisableValue);
  static void DisablePinOutput(CScanObj* pDevice, int nControlCell, int nDisableValue);
  void SetAddressBusValue(std::uint32_t nAddress);
  void SetDataBusValue(std::uint32_t nValue);
  std::uint32_t ReadDataBusValue() const;
  void EnableAddressBusOutputs();
  void EnableDataBusOutputs();
  void DisableDataBusOutputs();
  void AssertEnableGroup(PinTable& table, int nKind);
  void DeassertEnableGroup(PinTable& table, int nKind);
  void AssertAle();
  void DeassertAle();
  void ApplyStaticPins();
  void ApplyBankSelects(std::uint32_t nAddress);
  static int IsAddressInBankRange(std::uint32_t nAddress, std::string strStart, std::string strEnd);
  static std::uint32_t HexStringToUInt(std::string strText);

  // ---- Bus cycles ---------------------------------------------------------------------

  // The data bus value read at a bus byte address; 0 when aborted or a scan failed.
  std::uint32_t FlashBusRead(std::uint32_t nAddress);
  // The same at a device word address.
  std::uint32_t FlashCommandRead(std::uint32_t nWordAddress);
  void FlashBusWrite(std::uint32_t nAddress, std::uint32_t nValue);
  // The command byte to every PROM at once, at a device word address.
  void FlashCommandWrite(std::uint32_t nWordAddress, std::uint32_t nCommand);
  std::uint32_t ReplicateToProms(std::uint32_t nValue) const;
  // (word address, command) pairs sent as one command sequence.
  void FlashCommandSequence(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> aCommands);

  // While one lives, the bus cycles go on whatever the user's ABORT says, so
  // that a command the chip has begun to take is never cut from the rest of
  // it (a chip given A0h programs whatever write comes next, a reset or
  // another command included). A failed scan still ends it, and one begun
  // after an abort sends nothing. Nests.
  class CCommandSequence {
   public:
    explicit CCommandSequence(CFlashEngine& engine);
    ~CCommandSequence();
    CCommandSequence(const CCommandSequence&) = delete;
    CCommandSequence& operator=(const CCommandSequence&) = delete;

   private:
    CFlashEngine& m_engine;
  };

  // ---- The run (FlashEngineRun.cpp) -----------------------------------------------------

  // The view's run settings from the setup record, as the setup sheet's OK takes them.
  void TakeRunSettings(const CFlashSetupRecord& setup);
  // Program the PROM: the pre-run check, then a worker runs while the modal
  // Programming Status window shows it. Returns once the worker is done and
  // joined; 0 when no run started (check failed, or a run still lives).
  int OnFlashProgram();
  // Erase, Prom Info and Verify: OnFlashProgram with their skip settings, which
  // are given back afterwards.
  int OnFlashErase();
  int OnFlashPromInfo();
  int OnFlashVerify();
  bool IsFlashRunLive() const { return m_flashThread.joinable(); }
  // For the SPI engine, which prepares the same chain and gives it back
  // through RestoreChainAfterFlash.
  CZelvorDoc& GetDoc() const { return m_doc; }
  void MarkChainSaved() { m_bChainSaved = true; }
  // A closing view: sets the abort flag, answers a waiting dialog request with
  // its ABORT or Cancel, stops the ring from holding the worker, joins it.
  void StopFlashRun();

  // Worker side, one pass over the phases; always ends with the done flag.
  void RunFlashProgram();
  void PrepareChainForFlash();
  void SetDeviceExtest(CScanObj* pDevice);
  void RestoreChainAfterFlash();
  void LogProgramOptions();
  // The signed offset added (mod 2^32) to every file address by program and verify.
  std::int32_t EffectiveFileAddressOffset() const;
  // Bytes of data per program step for the prepared chain; never divides by 0.
  int FlashChunkBytes() const;

  // The phases a run calls, in order. VerifyFlash gives its verdict through
  // the verify run words; it returns 1 when it went through the whole file
  // (mismatches passed over included), 0 when it could not start or was stopped.
  virtual int FindFlashDeviceFile(const std::string& strFile);
  virtual int IdentifyFlashDevices();
  virtual void ReportPromInfo();
  virtual void ComputeEraseTimeouts();
  virtual int EraseFlash(std::uint32_t nBaseAddress);
  virtual int OpenDataFile(const std::string& strPath);
  virtual int ProgramFlash();
  virtual void CloseDataFile();
  virtual int VerifyFlash();

  // ---- View Prom and PROM contents files (FlashEngineViewProm.cpp) --------------------------

  static constexpr const char* kMsgPromReadFailed =
      "Could not read the Prom: a scan of the chain failed.\nCheck the JTAG connection and try again.";
  // View Prom: the PROM's pages shown one at a time, on the calling thread.
  void OnFlashViewProm();
  // The PROM from start to end (bus addresses, both included) as a file; the
  // CPromFileWriter result. Failures have been reported to the user.
  int SavePromSrecordFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath);
  int SavePromIntelHexFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath);
  // The 256 bytes from nPageStart into anBytes, as bus words; 0 when a scan
  // failed. bProgress shows the document's progress window meanwhile.
  int ReadPromPage(std::uint32_t nPageStart, int* anBytes, bool bProgress);
  // The page's bus words as read.
  std::array<std::uint32_t, 256> m_anPromPageWords{};

  // ---- Data file and program (FlashEngineProgram.cpp) ------------------------------------------

  // The next chunk of whole bus words into m_pFlashDataBuffer (at most its
  // size), aligned on the bus by m_nRunFileAddressOffset. m_abFlashDataPresent
  // marks the file's bytes; the others are FFh, programmed as such and skipped
  // by verify. nBusAddress is the chunk's file address plus the offset; nCount
  // 0 at the end of the data. Returns the number of file bytes in the chunk.
  int ReadDataFileWords(int& nCount, std::uint32_t& nBusAddress);
  // 1 when every bus word of the open data file, with the run's offset, lies
  // below the end of the PROMs (or a Bank row's range); otherwise the status
  // log says where the data reaches and 0 comes back. 1 when the PROMs' size
  // is unknown. Rewinds the file.
  int DataFitsProms();
  // The bus word of the bytes at p, the lowest address in the low bits.
  std::uint32_t PackFlashWord(const std::uint8_t* p) const;
  // Each writes nCount bytes from pData starting at a bus byte address; pPresent
  // (may be null: all present) marks the bytes a read-back compares. 1 when the
  // chunk was written and nothing aborted.
  int ProgramFlashIntel(std::uint32_t nAddress, const std::uint8_t* pData, int nCount);
  int ProgramFlashIntelStatus(std::uint32_t nAddress, const std::uint8_t* pData, int nCount);
  int ProgramFlashAmd(std::uint32_t nAddress, const std::uint8_t* pData, int nCount,
                      const std::uint8_t* pPresent = nullptr);
  // After an AMD read-back that did not match: DQ6 polled at the word until it
  // stops toggling, DQ5 reports a failure, or the word's time runs out.
  enum class AmdPoll { Ready, Failed, TimedOut };
  AmdPoll PollAmdWord(std::uint32_t nAddress);
  // The unlock bypass reset (90h, 00h), sent also after an abort: a chip left
  // in bypass answers no query and no reset until the board is powered off.
  // 0 when its scans failed, which the status log then says.
  int LeaveUnlockBypass();

  // ---- Identification (FlashEngineIdentify.cpp) ------------------------------------------

  // Each 1 when the PROMs answered that way and m_aPromInfo holds them.
  int ReadCfiQuery();
  int ReadIntelJedecId();
  int ReadAmdJedecId();
  // True for the JEDEC manufacturers the engine knows; strName gets the name
  // either way ("UNKNOWN VENDOR ID").
  static bool FlashVendorName(int nMfrId, std::string& strName);
  // "mm_dddd": the file name's start for a part known by its ids.
  static std::string DeviceFileKey(std::uint32_t nMfrId, std::uint32_t nDeviceId);
  // An erase time limit from a typical time: a quarter more, never under a second.
  static int EraseTimeLimitSecs(int nTypSecs);

  // ---- Erase (FlashEngineErase.cpp) ------------------------------------------------------

  // Word addresses throughout. The two erases return 1 when done (skipped
  // blocks included), 0 when they failed, the user stopped them or the run
  // was aborted.
  int EraseChipAmd(std::uint32_t nBaseAddress);
  int EraseBlocksIntel(std::uint32_t nBaseAddress);
  // True when every PROM reports the block locked.
  bool IsBlockLocked(std::uint32_t nBlockAddress);
  // True when the lock bits cleared on every PROM.
  bool UnlockBlock(std::uint32_t nBlockAddress);

 private:
  CFlashSetupRecord& Setup() const;
  // The device by its key; without a key, pOld while it is still in the chain.
  static CScanObj* FindKeyedDevice(const CZelvorDoc& doc, const std::string& strKey, CScanObj* pOld);
  // A failed scan: scanning off, abort set.
  void ScanFailed();
  // Whether a bus cycle must not start: the abort flag, or inside a command
  // sequence only a failed scan (or an abort before it began).
  bool CycleStopped() const;
  // scan* of the bus cycles: without capture in turbo mode.
  int ScanForCycle();
  int IsEnableGroupRequired(int nKind) const;
  void DriveEnable(CFlashBusSignal& pin, int bActive);
  // The steps the write cycle and the command write share once address, data
  // and CE are set: the address set-up scan, WE, and the end of the write.
  // 0 when a scan failed.
  int FinishWrite();
  // The command write's bus cycle, whatever the abort flag says; 0 when a scan failed.
  int CommandWriteCycle(std::uint32_t nWordAddress, std::uint32_t nCommand);
  // The ALE pulse of a multiplexed bus: 2 scans. 0 when a scan failed.
  int PulseAle();
  // The JEDEC reads' common end once the manufacturer is known: device ids,
  // key and device file.
  int FinishJedecId(std::uint32_t nMfr, std::uint32_t nDevBus, bool bAmd);

 public:
  // Run settings, copied from the setup when its sheet is accepted.
  int m_nPromDataBusWidth = 8;
  int m_nPromDataWidth = 8;
  int m_nPromMaxDataWidth = 8;
  int m_bTurboProgram = 0;
  int m_bAddressSetupTimeBypass = 0;
  std::uint32_t m_nPromBaseAddress = 0;
  int m_bAutoExtestRequired = 1;
  int m_bAutoBypassUnused = 0;
  int m_bSkipErase = 0;
  int m_bSkipProgram = 0;
  int m_bSkipVerify = 0;
  int m_bSkipVerifyErrors = 0;
  int m_nEraseRetryCount = 3;
  int m_nWriteRetryCount = 3;
  int m_bVerboseWrite = 1;
  int m_bVerboseErase = 1;
  int m_bVerboseInfo = 1;
  int m_bResetChainBeforeProgram = 1;
  int m_bUseEmbeddedCfiInfo = 1;
  int m_bForceSpecifiedTableLookup = 0;
  std::string m_strFlashDeviceFile;
  int m_bAmdIdcodeDelay = 1;
  std::uint32_t m_nAmdIdcodeDelayMs = 20;
  int m_bAmdUseUnlockBitAlgorithm = 1;
  int m_bIntelSupportsLockBit = 0;
  int m_bIntelAutoUnlockBlocks = 1;
  int m_nFileAddressOffset = 0;
  int m_bFileAddressOffsetAdd = 1;
  int m_bIgnoreFileAddress = 0;
  std::uint32_t m_nFileOverrideAddress = 0;
  // Shown in the options block: the scan file and the setup file of the run.
  std::string m_strRunScanFile;
  std::string m_strRunSetupFile;

  // Run values, worked out as a run starts.
  int m_nCmdAddressShift = 0;
  int m_nPromCount = 1;
  int m_nPromByteMask = 255;
  int m_bUnlockBypassActive = 0;
  int m_nFlashChainLength = 0;
  int m_nFlashChunkBytes = 0;
  std::vector<std::uint8_t> m_pFlashDataBuffer;
  std::vector<std::uint8_t> m_abFlashDataPresent;
  CFlashDataFile m_dataFile;
  // Words of this run's program phase the user let go in a write error
  // dialog; they fail the run's verify.
  int m_nProgramIgnoredWords = 0;
  // Mismatching words of this verify phase passed over, shown or not.
  int m_nVerifyPassedWords = 0;
  int m_bCfiIdentified = 0;
  PromInfoArray m_aPromInfo{};
  CFlashDeviceFileLookup m_deviceFileLookup{m_aPromInfo};
  int m_nTypBlockEraseSecs = 1;
  int m_nTypChipEraseSecs = 1;
  std::uint32_t m_nDataFileFirstAddress = 0;
  std::uint32_t m_nDataFileByteCount = 0;
  std::int32_t m_nRunFileAddressOffset = 0;
  // Set by the worker when the devices must be drawn anew; the view's tick
  // takes it, so that only the UI thread touches its own redraw state.
  std::atomic<int> m_bRedrawRequested{0};

  PinTable m_aFlashAddrPins;
  PinTable m_aFlashDataPins;
  PinTable m_aFlashCePins;
  PinTable m_aFlashOePins;
  PinTable m_aFlashWePins;
  CFlashBusSignal m_flashAlePin;
  int m_nFlashAddrPinCount = 0;
  int m_nFlashAddrPinMax = 0;
  int m_nFlashDataPinCount = 0;

  // The setup's row lists; the document owns them.
  CFlashSetupRecord::RowList* m_pFlashSignalRows = nullptr;
  CFlashSetupRecord::RowList* m_pFlashBankRows = nullptr;
  CFlashSetupRecord::RowList* m_pFlashStaticRows = nullptr;

 private:
  CZelvorDoc& m_doc;
  int* m_pbViewScanning;
  std::thread m_flashThread;
  // The command sequences open on the thread running the bus cycles, and
  // whether one of them is stopped.
  int m_nSequenceDepth = 0;
  bool m_bSequenceStopped = false;
  // Whether this run saved the devices' modes and cells: a run aborted before
  // its preparation has nothing of its own to give back.
  bool m_bChainSaved = false;
};

}  // namespace tavrin
