// The program phase of a run: the data file read in chunks of whole bus
// words, each chunk written by the word-program routine of PROM 0's command
// set, with retries and the write error dialogs.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

// Longest wait for a word program to report ready.
constexpr std::time_t kWordProgramSecs = 2;

// The user's answer in a write error dialog.
enum class WriteChoice { Abort, Ignore, Retry, Other };

// Maps the dialog's flags to one choice, testing Abort first, then Retry, then Ignore, so a dialog
// with several flags set resolves in that order. With none set the result is Other, which both
// callers handle like Ignore because they branch only on Retry and Abort.
template <class Dlg>
WriteChoice WriteChoiceOf(const Dlg& dlg) {
  if (dlg.m_bAbort) return WriteChoice::Abort;
  if (dlg.m_bRetry) return WriteChoice::Retry;
  if (dlg.m_bIgnore) return WriteChoice::Ignore;
  return WriteChoice::Other;
}

// A word the user let go in a write error dialog, on record with what the
// chip holds there; the phase's last line counts them.
void LogWordLeftAsRead(std::uint32_t nAddress, std::uint32_t nWritten, std::uint32_t nRead) {
  PushStatusMessage("    Word left as read at Address: 0x" + StatusHex(nAddress) + "  Data Written: 0x" +
                    StatusHex(nWritten) + "  Data Read Back: 0x" + StatusHex(nRead));
}

}  // namespace

// ---- The data file ------------------------------------------------------------------------

int CFlashEngine::OpenDataFile(const std::string& strPath) {
  // On a failed open the engine's copies of the first address and byte count keep their earlier
  // values. On success they are copied from the reader, so the later phases and the log use them
  // without going back to m_dataFile.
  if (!m_dataFile.OpenDataFile(strPath)) return 0;
  m_nDataFileFirstAddress = m_dataFile.m_nDataFileFirstAddress;
  m_nDataFileByteCount = m_dataFile.m_nDataFileByteCount;
  return 1;
}

void CFlashEngine::CloseDataFile() { m_dataFile.CloseDataFile(); }

// Fills the engine's buffer and presence flags with the next chunk. nCount gets the bytes in the
// chunk and nBusAddress its first bus address. The return value is what the reader returns, which
// ProgramFlash adds up against the file's byte count for its percentage.
int CFlashEngine::ReadDataFileWords(int& nCount, std::uint32_t& nBusAddress) {
  // Word size in bytes, with a bus narrower than 8 bits taken as one byte: 16 bits gives 2 and 32
  // bits gives 4.
  const int nWord = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  // The buffer only grows, and only to at least one word, so the chunk size that RunFlashProgram
  // gave it is kept. The presence flags then follow it at one per byte.
  if (m_pFlashDataBuffer.size() < static_cast<std::size_t>(nWord))
    m_pFlashDataBuffer.resize(static_cast<std::size_t>(nWord));
  m_abFlashDataPresent.resize(m_pFlashDataBuffer.size());
  // The signed run offset is reinterpreted as unsigned so that adding it wraps: an offset of
  // -0x1000 becomes 0xFFFFF000, and 0x5000 plus that gives 0x4000.
  const auto nOffset = static_cast<std::uint32_t>(m_nRunFileAddressOffset);
  std::uint32_t nFileAddress = 0;
  const int nFileBytes =
      m_dataFile.ReadDataFileWords(nWord, nOffset, static_cast<int>(m_pFlashDataBuffer.size()),
                                   m_pFlashDataBuffer.data(), m_abFlashDataPresent.data(), nCount, nFileAddress);
  nBusAddress = nFileAddress + nOffset;
  return nFileBytes;
}

// Before anything is erased, checks that the highest byte the file reaches lies within the PROMs.
// Returns 1 when the data fits or when PROM 0's size is zero or less (not known), and returns 0
// after three status lines otherwise.
int CFlashEngine::DataFitsProms() {
  const CFlashPromInfo& prom = m_aPromInfo[0];
  if (prom.m_nDeviceSizeBytes <= 0) return 1;
  // The PROMs side by side fill the bus from the base address up; a Bank row
  // selects chips over its own range of bus addresses.
  const int nShift = m_nCmdAddressShift > 0 && m_nCmdAddressShift < 32 ? m_nCmdAddressShift : 0;
  const auto nProms = static_cast<std::uint64_t>(std::max(1, m_nPromCount));
  // The limit is the base address shifted by the command address shift, plus the device size times
  // the PROM count, all in 64 bits. For example, base 0x100 with shift 1 and two PROMs of 0x100000
  // bytes gives 0x200 + 0x200000 = 0x200200.
  std::uint64_t nLimit = (static_cast<std::uint64_t>(m_nPromBaseAddress) << nShift) +
                         static_cast<std::uint64_t>(prom.m_nDeviceSizeBytes) * nProms;
  // Each bank row's end address plus one can raise the limit, never lower it.
  if (m_pFlashBankRows)
    for (const auto& pRow : *m_pFlashBankRows)
      nLimit = std::max<std::uint64_t>(nLimit, std::uint64_t{HexStringToUInt(pRow->m_strEndAddress)} + 1);

  const int nWord = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  const auto nOffset = static_cast<std::uint32_t>(m_nRunFileAddressOffset);
  // Reads the whole file in 4096-byte chunks of its own, so the engine's buffer and presence flags
  // are left untouched.
  std::vector<std::uint8_t> aBuffer(4096), aPresent(aBuffer.size());
  std::uint64_t nEnd = 0;
  for (;;) {
    int nCount = 0;
    std::uint32_t nFileAddress = 0;
    m_dataFile.ReadDataFileWords(nWord, nOffset, static_cast<int>(aBuffer.size()), aBuffer.data(), aPresent.data(),
                                 nCount, nFileAddress);
    // The first chunk with no bytes ends the scan.
    if (nCount <= 0) break;
    // The chunk start wraps in 32 bits, the same as ReadDataFileWords' bus address. It is then
    // widened so that start plus count can pass 4 GiB without wrapping. nEnd stays one past the
    // highest byte seen.
    const std::uint64_t nChunkEnd = std::uint64_t{static_cast<std::uint32_t>(nFileAddress + nOffset)} +
                                    static_cast<std::uint64_t>(nCount);
    nEnd = std::max(nEnd, nChunkEnd);
  }
  // Rewinds so the program phase reads the file again from its start.
  m_dataFile.RewindDataFile();
  // nEnd is one past the last byte, so nEnd equal to the limit still fits. A file with no bytes
  // leaves nEnd at 0 and passes.
  if (nEnd <= nLimit) return 1;
  PushStatusMessage("    ERROR: The data does not fit the Prom(s): it reaches address 0x" + StatusHex(nEnd - 1) +
                    ", the Prom(s) end at 0x" + StatusHex(nLimit - 1) + ".");
  PushStatusMessage("    Nothing was erased or programmed. Check the data file, the address options and the");
  PushStatusMessage("    Prom Base Address.");
  return 0;
}

// Packs the bytes little-endian, with p[0] as the lowest byte: on a 16-bit bus, bytes 0x34 then
// 0x12 give 0x1234. At most four bytes are taken.
std::uint32_t CFlashEngine::PackFlashWord(const std::uint8_t* p) const {
  const int nBytes = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  std::uint32_t nValue = 0;
  for (int j = 0; j < nBytes && j < 4; ++j) nValue |= static_cast<std::uint32_t>(p[j]) << (8 * j);
  return nValue;
}

// ---- ProgramFlash -------------------------------------------------------------------------------

int CFlashEngine::ProgramFlash() {
  const std::time_t nStart = ClockNow();
  // PROM 0's command set chooses the routine for every chunk of the run.
  const int nCommandSet = m_aPromInfo[0].m_nCommandSet;
  // The AMD routine reads every word back, so it verifies as it goes.
  const bool bReadBack = nCommandSet == 2 || nCommandSet == 4;
  std::uint64_t nBytesDone = 0;
  int nResult = 0;
  // Words let go are counted afresh for this phase; the result decides between verify ok and
  // verify failed below.
  m_nProgramIgnoredWords = 0;
  // One pass per chunk, ending at abort, at a chunk with no bytes, or after a chunk that failed.
  while (!g_bFlashAbort) {
    int nCount = 0;
    std::uint32_t nAddress = 0;
    const int nFileBytes = ReadDataFileWords(nCount, nAddress);
    // A count of 0 marks the end of the data.
    if (nCount == 0) break;
    const std::uint8_t* pData = m_pFlashDataBuffer.data();
    switch (nCommandSet) {
      // Both Intel sets have the status register: its verdict is read for every word.
      case 1:
      case 3: nResult = ProgramFlashIntelStatus(nAddress, pData, nCount); break;
      // The AMD routine gets the presence flags, so bytes the file lacks are neither compared nor
      // changed.
      case 2:
      case 4: nResult = ProgramFlashAmd(nAddress, pData, nCount, m_abFlashDataPresent.data()); break;
      case 0x100:
        PushStatusMessage("  Mitsubishi Command Set Detected - not supported");
        nResult = 0;
        break;
      case 0x101:
        PushStatusMessage("  Mitsubishi Extended Command Set Detected - not supported");
        nResult = 0;
        break;
      case 0x102:
        PushStatusMessage("  SST Command Set Detected - not supported");
        nResult = 0;
        break;
      // Any other set leaves nResult at 0, so the loop stops after this first chunk and the phase
      // fails.
      default:
        PushStatusMessage("  Unsupported Command Set Detected - Programming Aborted");
        nResult = 0;
        break;
    }
    // Bytes are counted before the failure test, so the percentage includes the chunk that failed.
    nBytesDone += static_cast<std::uint64_t>(nFileBytes);
    // 64-bit, so that a large file's bytes times 100 cannot overflow.
    const std::uint64_t nPercent =
        m_nDataFileByteCount > 0 ? nBytesDone * 100 / m_nDataFileByteCount : 100;
    g_nProgramPercent = static_cast<int>(nPercent > 100 ? 100 : nPercent);
    // For read-back sets the verify bar advances with programming, since no separate pass is
    // needed for what was read back.
    if (bReadBack) g_nVerifyPercent = g_nProgramPercent.load();
    if (!nResult) break;
  }
  // Success needs the last chunk's result to be nonzero and no abort.
  if (nResult && !g_bFlashAbort) {
    g_bProgramOk = 1;
    // A word the user chose to pass over was not verified.
    if (bReadBack) (m_nProgramIgnoredWords == 0 ? g_bVerifyOk : g_bVerifyFailed) = 1;
  } else {
    g_bProgramFailed = 1;
    if (bReadBack) g_bVerifyFailed = 1;
  }
  // The elapsed time is in whole seconds from ClockNow's time_t values.
  PushStatusMessage("    Elaspsed Time:  " + std::to_string(ClockNow() - nStart) + "  Seconds");
  return nResult;
}

// ---- Intel --------------------------------------------------------------------------------------

int CFlashEngine::ProgramFlashIntel(std::uint32_t nAddress, const std::uint8_t* pData, int nCount) {
  const int nWordBytes = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  for (int i = 0; i + nWordBytes <= nCount; i += nWordBytes) {
    {
      // The sequence object lives only for the command and data writes; its scope closes before
      // the abort test.
      CCommandSequence sequence(*this);
      FlashCommandWrite(0, 0x40);
      FlashBusWrite(nAddress + static_cast<std::uint32_t>(i), PackFlashWord(pData + i));
    }
    if (g_bFlashAbort) return 0;
  }
  FlashCommandWrite(0, 0xFF);
  return g_bFlashAbort ? 0 : 1;
}

// For each word, makes up to m_nWriteRetryCount + 1 attempts, each a command and data write
// followed by status polling for up to kWordProgramSecs. When the attempts run out the user is
// asked: Retry gives a fresh set of attempts, Abort fails the chunk, and any other answer logs the
// word and moves on.
int CFlashEngine::ProgramFlashIntelStatus(std::uint32_t nAddress, const std::uint8_t* pData, int nCount) {
  const int nWordBytes = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  // A retry count of 0 still gives one attempt.
  const int nTries = m_nWriteRetryCount + 1;
  int nResult = 1;
  // The loop stops at the first word the user aborts on.
  for (int i = 0; i + nWordBytes <= nCount && nResult; i += nWordBytes) {
    const std::uint32_t nWordAddress = nAddress + static_cast<std::uint32_t>(i);
    const std::uint32_t nValue = PackFlashWord(pData + i);
    int nRetry = 0;
    bool bDone = false;
    bool bProgramError = false, bLocked = false, bLowVoltage = false;
    // This outer loop repeats only after the dialog's Retry answer.
    for (;;) {
      while (!bDone && nRetry < nTries && !g_bFlashAbort) {
        {
          CCommandSequence sequence(*this);
          FlashCommandWrite(0, 0x40);
          FlashBusWrite(nWordAddress, nValue);
        }
        if (g_bFlashAbort) return 0;
        // The status flags are cleared on each attempt, so the dialog shows only the last
        // attempt's status.
        bProgramError = bLocked = bLowVoltage = false;
        bool bReady = false;
        const std::time_t nPollStart = ClockNow();
        do {
          // The status comes from the word's own address, already a bus address.
          const std::uint32_t nStatus = FlashBusRead(nWordAddress);
          if (g_bFlashAbort) return 0;
          bReady = true;
          // Each PROM's status sits in its own lane, m_nPromDataWidth bits wide and masked by
          // m_nPromByteMask. Ready needs bit 0x80 in every lane. With two 8-bit PROMs, status
          // 0x8080 is ready but 0x0080 is not.
          for (int q = 0; q < m_nPromCount; ++q) {
            // The & 31 keeps the shift below 32 bits.
            const std::uint32_t nLane = (nStatus >> ((q * m_nPromDataWidth) & 31)) & m_nPromByteMask;
            bReady = bReady && (nLane & 0x80);
          }
          if (bReady) {
            // Once every lane is ready, an error flag is set if any lane shows that bit.
            for (int q = 0; q < m_nPromCount; ++q) {
              const std::uint32_t nLane = (nStatus >> ((q * m_nPromDataWidth) & 31)) & m_nPromByteMask;
              bLowVoltage = bLowVoltage || (nLane & 0x08);
              bLocked = bLocked || (nLane & 0x02);
              bProgramError = bProgramError || (nLane & 0x10);
            }
          }
        } while (!bReady && ClockNow() - nPollStart < kWordProgramSecs && !g_bFlashAbort);
        if (g_bFlashAbort) return 0;
        if (bReady && !bProgramError && !bLocked && !bLowVoltage) {
          bDone = true;
        } else if (bReady) {
          FlashCommandWrite(0, 0x50);
          ++nRetry;
        } else {
          if (m_bVerboseWrite) {
            PushStatusMessage("Write errors detected, retry count: " + std::to_string(nRetry));
            PushStatusMessage("   Address: 0x" + StatusHex(nWordAddress));
            PushStatusMessage("   Errors Detected:");
            PushStatusMessage("   Trying again ...");
          }
          ++nRetry;
        }
      }
      if (g_bFlashAbort) return 0;
      if (bDone) break;
      WriteChoice eChoice = WriteChoice::Other;
      // The dialog runs on the UI thread. If the lambda never runs, eChoice stays Other and the
      // word takes the ignore path.
      AskUiThread(
          [&] {
            CDlgIntelWriteError dlg;
            dlg.m_nAddress = static_cast<int>(nWordAddress);
            dlg.m_nAttempts = nRetry;
            dlg.m_bProgramError = bProgramError ? 1 : 0;
            dlg.m_bBlockLocked = bLocked ? 1 : 0;
            dlg.m_bLowVoltage = bLowVoltage ? 1 : 0;
            const int nAnswer = dlg.DoModal();
            eChoice = WriteChoiceOf(dlg);
            return nAnswer;
          },
          IDABORT);
      // Retry resets the count and goes back into the attempt loop.
      if (eChoice == WriteChoice::Retry) {
        nRetry = 0;
        continue;
      }
      if (eChoice == WriteChoice::Abort) {
        // Abort fails this chunk, and ProgramFlash then ends the phase.
        nResult = 0;
      } else {
        // Clear the error bits, or the next word's first poll would read them
        // as its own; then out of the status mode to read what the word holds.
        FlashCommandWrite(0, 0x50);
        FlashCommandWrite(0, 0xFF);
        // Reads back what the word holds now, for the log line.
        const std::uint32_t nRead = FlashBusRead(nWordAddress);
        if (g_bFlashAbort) return 0;
        LogWordLeftAsRead(nWordAddress, nValue, nRead);
        // Counted for the phase's last line in RunFlashProgram.
        ++m_nProgramIgnoredWords;
      }
      break;
    }
  }
  FlashCommandWrite(0, 0xFF);
  return g_bFlashAbort ? 0 : nResult;
}

// ---- AMD --------------------------------------------------------------------------------------

CFlashEngine::AmdPoll CFlashEngine::PollAmdWord(std::uint32_t nAddress) {
  // Masks built by ReplicateToProms from the DQ6 and DQ5 bit values.
  const std::uint32_t nDq6 = ReplicateToProms(0x40);
  const std::uint32_t nDq5 = ReplicateToProms(0x20);
  const std::time_t nPollStart = ClockNow();
  for (;;) {
    // Toggle polling: two reads in a row, and any DQ6 bit that differs between them means that
    // lane is still busy.
    const std::uint32_t nFirst = FlashBusRead(nAddress);
    const std::uint32_t nSecond = FlashBusRead(nAddress);
    if (g_bFlashAbort) return AmdPoll::Failed;
    const std::uint32_t nToggling = (nFirst ^ nSecond) & nDq6;
    if (!nToggling) return AmdPoll::Ready;
    // DQ5 may rise just as the operation ends: toggling that goes on after it is a failure.
    if (nSecond & nDq5 & (nToggling >> 1)) {
      const std::uint32_t nThird = FlashBusRead(nAddress);
      const std::uint32_t nFourth = FlashBusRead(nAddress);
      if (g_bFlashAbort) return AmdPoll::Failed;
      return ((nThird ^ nFourth) & nDq6) ? AmdPoll::Failed : AmdPoll::Ready;
    }
    // Otherwise polling goes on until kWordProgramSecs have passed.
    if (ClockNow() - nPollStart >= kWordProgramSecs) return AmdPoll::TimedOut;
  }
}

// Programs each whole word by unlock or bypass commands plus a bus write, then checks it by an
// immediate read-back, by toggle polling through PollAmdWord, and by chip resets. It retries up to
// m_nWriteRetryCount + 1 times and then asks the user the same way the Intel routine does,
// comparing only the bytes present in the file.
int CFlashEngine::ProgramFlashAmd(std::uint32_t nAddress, const std::uint8_t* pData, int nCount,
                                  const std::uint8_t* pPresent) {
  const int nWordBytes = m_nPromDataBusWidth / 8 > 0 ? m_nPromDataBusWidth / 8 : 1;
  // Bypass is decided once per chunk from the run's setting.
  const bool bBypass = m_bUnlockBypassActive != 0;
  const auto enterBypass = [this] { FlashCommandSequence({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x20}}); };
  // In unlock bypass the reset is the bypass exit, and bypass is entered again.
  const auto resetChip = [&] {
    CCommandSequence sequence(*this);
    FlashCommandWrite(0, 0xF0);
    if (bBypass) {
      FlashCommandWrite(0x555, 0x90);
      FlashCommandWrite(0x2AA, 0x00);
      enterBypass();
    }
  };
  // All one bits for a word: 2 bytes give 0xFFFF. Four or more bytes give all 32 bits, which
  // avoids a shift by 32.
  const std::uint32_t kFullMask = nWordBytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * nWordBytes)) - 1;
  // Bypass is entered at the start of each chunk and left at its end.
  if (bBypass) enterBypass();
  int nResult = 1;
  for (int i = 0; i + nWordBytes <= nCount && nResult && !g_bFlashAbort; i += nWordBytes) {
    const std::uint32_t nWordAddress = nAddress + static_cast<std::uint32_t>(i);
    // Bytes the file does not hold are not compared.
    std::uint32_t nMask = 0;
    // 0xFF marks each present byte, and a null pPresent means every byte is present. For a 2-byte
    // word with only its second byte present, the mask is 0xFF00.
    for (int j = 0; j < nWordBytes; ++j)
      if (!pPresent || pPresent[i + j]) nMask |= 0xFFu << (8 * j);
    std::uint32_t nValue = PackFlashWord(pData + i);
    // The chip fails a program that asks a 0 bit to become 1, so a filled byte
    // takes what the PROM holds there (FFh when erased).
    if (nMask != kFullMask) {
      const std::uint32_t nHeld = FlashBusRead(nWordAddress);
      if (g_bFlashAbort) break;
      // Example: value 0x12AB, mask 0xFF00 and held 0x3477 give 0x1277.
      nValue = (nValue & nMask) | (nHeld & ~nMask & kFullMask);
    }
    int nRetry = 0;
    bool bDone = false;
    std::uint32_t nRead = 0;
    for (;;) {
      while (!bDone && nRetry < m_nWriteRetryCount + 1 && !g_bFlashAbort) {
        {
          CCommandSequence sequence(*this);
          if (bBypass) {
            FlashCommandWrite(0, 0xA0);
          } else {
            FlashCommandWrite(0x555, 0xAA);
            FlashCommandWrite(0x2AA, 0x55);
            FlashCommandWrite(0x555, 0xA0);
          }
          FlashBusWrite(nWordAddress, nValue);
        }
        // A read-back that matches on the masked bits finishes the word at once.
        nRead = FlashBusRead(nWordAddress);
        if (g_bFlashAbort) break;
        if (((nRead ^ nValue) & nMask) == 0) {
          bDone = true;
          break;
        }
        // The read-back may have come while the chip was still busy: wait for
        // it, and a word that then reads right is done. A failed program shows
        // its status until the chip is reset.
        const AmdPoll ePoll = PollAmdWord(nWordAddress);
        if (g_bFlashAbort) break;
        if (ePoll == AmdPoll::Ready) {
          nRead = FlashBusRead(nWordAddress);
          if (g_bFlashAbort) break;
          if (((nRead ^ nValue) & nMask) == 0) {
            bDone = true;
            break;
          }
        } else {
          // A timeout or failure resets the chip, then reads the word again for the report and the
          // dialog.
          resetChip();
          nRead = FlashBusRead(nWordAddress);
          if (g_bFlashAbort) break;
        }
        if (m_bVerboseWrite) {
          PushStatusMessage("Write error: Data did not verify, retry count: " + std::to_string(nRetry));
          PushStatusMessage("    Address: 0x" + StatusHex(nWordAddress) + "   Data Written: 0x" + StatusHex(nValue) +
                            "   Data Read Back: 0x" + StatusHex(nRead));
        }
        // A word that polled ready but still read wrong is reset too before the next try.
        if (ePoll == AmdPoll::Ready) resetChip();
        ++nRetry;
      }
      // On abort the word is left unfinished, and the outer loop's condition ends the chunk.
      if (g_bFlashAbort || bDone) break;
      WriteChoice eChoice = WriteChoice::Other;
      AskUiThread(
          [&] {
            CDlgAmdWriteError dlg;
            dlg.m_nAddress = static_cast<int>(nWordAddress);
            dlg.m_nAttempts = nRetry;
            dlg.m_nDataWritten = static_cast<int>(nValue);
            dlg.m_nDataRead = static_cast<int>(nRead);
            const int nAnswer = dlg.DoModal();
            eChoice = WriteChoiceOf(dlg);
            return nAnswer;
          },
          IDABORT);
      if (eChoice == WriteChoice::Retry) {
        nRetry = 0;
        continue;
      }
      if (eChoice == WriteChoice::Abort) {
        nResult = 0;
      } else {
        // Logged and counted, so ProgramFlash reports verify failed for the run.
        LogWordLeftAsRead(nWordAddress, nValue, nRead);
        ++m_nProgramIgnoredWords;
      }
      break;
    }
  }
  // Bypass is left after every chunk, including one ended by abort or failure.
  if (bBypass) LeaveUnlockBypass();
  return g_bFlashAbort ? 0 : nResult;
}

// Returns 1 only when both command write cycles succeed; otherwise it logs two warning lines and
// returns 0.
int CFlashEngine::LeaveUnlockBypass() {
  if (CommandWriteCycle(0x555, 0x90) && CommandWriteCycle(0x2AA, 0x00)) return 1;
  PushStatusMessage("    WARNING: A scan failed: the device(s) may still be in unlock bypass mode.");
  PushStatusMessage("    The next run's identification takes them out of it.");
  return 0;
}

}  // namespace tavrin
