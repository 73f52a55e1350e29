// The erase phase of a flash run: AMD parts erased as a whole chip and watched
// through their status bits, Intel parts block by block with lock handling,
// status-register polling and retries.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/Clock.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

// Whole seconds since nStart; a clock set back counts as no time.
long long SecondsSince(std::time_t nStart) {
  const long long n = static_cast<long long>(ClockNow() - nStart);
  return n > 0 ? n : 0;
}

// Limits are whole calendar seconds and the first second is a partial one: the
// wait goes on through the limit's last second, so that no limit is cut short.
bool WithinLimit(long long nElapsed, int nLimit) { return nElapsed <= nLimit; }

// Progress as a whole percent, clamped to 0..100. For example, 3 of 8 blocks gives 300 / 8 = 37,
// and 12 s against a 10 s limit still shows 100.
int Percent(long long nDone, long long nTotal) {
  // A total of zero or less reports done, so the division below never sees a zero.
  if (nTotal <= 0) return 100;
  return static_cast<int>(std::clamp<long long>(nDone * 100 / nTotal, 0, 100));
}

// The dialog runs on the UI thread and hands back only a code: a view that
// closes meanwhile lets the worker go on before the dialog has ended, so
// nothing of the worker's may be touched from there.
template <class D>
int AskDialog(std::function<void(D&)> fill, std::function<int(const D&)> choice, int nCancelAnswer) {
  // The lambda runs on the UI thread and its code comes back here. When the request is answered
  // from outside instead, as StopFlashRun does for a closing view, nCancelAnswer is returned.
  return AskUiThread(
      [fill, choice] {
        D dlg;
        fill(dlg);
        dlg.DoModal();
        return choice(dlg);
      },
      nCancelAnswer);
}

// A dialog closed with none of its three flags set gives kChoiceNone. The callers then neither
// stop nor reset the count, so the block gets one more attempt and the user is asked again if it
// fails.
enum EraseChoice : int { kChoiceNone = 0, kChoiceAbort, kChoiceNext, kChoiceRetry };

template <class D>
int ChoiceOf(const D& dlg) {
  // The flags are tested in this order, so a dialog with several set answers Abort before Next
  // before Retry.
  if (dlg.m_bAbort) return kChoiceAbort;
  if (dlg.m_bNext) return kChoiceNext;
  if (dlg.m_bRetry) return kChoiceRetry;
  return kChoiceNone;
}

// One per-PROM cell of the erase dialogs: the flag for PROMs in use, -1 beyond.
using PromCells = std::array<int, kMaxPromCount>;

// Shows a dialog only to report per-PROM flags. The member pointer picks which array of D receives
// the values, and the dialog's answer is discarded.
template <class D>
void ShowPromCells(std::array<int, 4> D::*cells, const PromCells& values) {
  AskDialog<D>([cells, values](D& dlg) { std::copy(values.begin(), values.end(), (dlg.*cells).begin()); },
               [](const D&) { return 0; }, 0);
}

}  // namespace

// The erase is chosen by the first PROM's command set alone. 2 and 4 take the AMD chip erase, 1
// and 3 the Intel block erase. Any other value erases nothing and returns 0, though the elapsed
// time is still logged.
int CFlashEngine::EraseFlash(std::uint32_t nBaseAddress) {
  const std::time_t nStart = ClockNow();
  int bResult = 0;
  switch (m_aPromInfo[0].m_nCommandSet) {
    case 2:
    case 4: bResult = EraseChipAmd(nBaseAddress); break;
    case 1:
    case 3: bResult = EraseBlocksIntel(nBaseAddress); break;
    default: break;
  }
  PushStatusMessage("    Elaspsed Time:  " + std::to_string(SecondsSince(nStart)) + "  Seconds");
  return bResult;
}

// ---- AMD chip erase ---------------------------------------------------------------------------

int CFlashEngine::EraseChipAmd(std::uint32_t nBaseAddress) {
  // The clamp keeps the per-PROM arrays from being indexed past their end and still polls one PROM
  // when m_nPromCount is 0.
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  // Picks PROM q's bits out of the bus word. With 8-bit PROMs, q = 1 shifts by 8, so bus value
  // 0x80FF gives 0x80 for PROM 1. The & 31 keeps the shift inside 32 bits.
  const auto lane = [this](std::uint32_t nBus, int q) {
    return (nBus >> ((q * m_nPromDataWidth) & 31)) & static_cast<std::uint32_t>(m_nPromByteMask);
  };
  // The chip erase keeps each PROM's ready, DQ5 and DQ7 flags in region 0 of that PROM's info.
  const auto chip = [this](int q) -> CFlashEraseRegion& {
    return m_aPromInfo[static_cast<std::size_t>(q)].m_aEraseRegions[0];
  };
  const auto cells = [nProms](const std::function<int(int)>& value) {
    PromCells an{-1, -1, -1, -1};
    for (int q = 0; q < nProms; ++q) an[static_cast<std::size_t>(q)] = value(q);
    return an;
  };

  // The six chip-erase writes go out as one command sequence, so a user ABORT cannot cut them
  // midway.
  FlashCommandSequence({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x80}, {0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x10}});

  // This is the first status read right after the command. A PROM whose DQ7 is still high here
  // never started erasing.
  std::uint32_t nStatus = FlashCommandRead(nBaseAddress);
  // An aborted read returns 0, which would look as if every PROM had started, so the abort is
  // tested before the lanes are judged.
  if (g_bFlashAbort) return 0;
  bool bAllDropped = true;
  for (int q = 0; q < nProms; ++q) {
    CFlashEraseRegion& r = chip(q);
    r.m_bReady = 0;
    r.m_bDq5Timeout = 0;
    r.m_bDq7Dropped = (lane(nStatus, q) & 0x80) ? 0 : 1;
    if (!r.m_bDq7Dropped) bAllDropped = false;
  }
  // Every PROM must have started. Otherwise the dialog marks which ones did and the erase ends
  // without polling.
  if (!bAllDropped) {
    ShowPromCells(&CDlgEraseNotStarted::m_anDq7Dropped, cells([&](int q) { return chip(q).m_bDq7Dropped; }));
    if (m_bVerboseErase)
      PushStatusMessage("    Erase Did Not Start (AMD Algorithm: DQ7 did not go low at start of Erase)");
    return 0;
  }

  // With a typical chip erase of 40 s, the limit is 50 s.
  const int nLimit = EraseTimeLimitSecs(m_nTypChipEraseSecs);
  const std::time_t nStart = ClockNow();
  long long nElapsed = 0;
  bool bFirstPass = true;
  std::array<std::uint32_t, kMaxPromCount> anDq6{};
  // nElapsed starts at 0 and the limit is at least a second, so at least one status read always
  // happens.
  while (WithinLimit(nElapsed, nLimit) && !g_bFlashAbort) {
    nStatus = FlashCommandRead(nBaseAddress);
    // An aborted read returns nothing the status bits could be judged by.
    if (g_bFlashAbort) break;
    bool bAllReady = true;
    bool bAnyDq5 = false;
    for (int q = 0; q < nProms; ++q) {
      CFlashEraseRegion& r = chip(q);
      const std::uint32_t nLane = lane(nStatus, q);
      // Once a PROM shows DQ7 high, it stays ready for the rest of the loop whatever later reads
      // show.
      if (nLane & 0x80) r.m_bReady = 1;
      // DQ5 counts only while a PROM is still busy.
      if (!r.m_bReady && (nLane & 0x20)) r.m_bDq5Timeout = 1;
      if (!r.m_bReady) bAllReady = false;
      if (r.m_bDq5Timeout) bAnyDq5 = true;
    }
    if (bAllReady) {
      g_nErasePercent = 100;
      if (m_bVerboseErase) PushStatusMessage("    Erase completed without errors");
      return 1;
    }
    // A single PROM with its internal timer expired ends the whole erase with 0.
    if (bAnyDq5) {
      ShowPromCells(&CDlgAmdEraseInternalTimeout::m_anDq5Timeout, cells([&](int q) { return chip(q).m_bDq5Timeout; }));
      if (m_bVerboseErase) PushStatusMessage("    Erase timed out (AMD: Internal Device Timer expired)");
      return 0;
    }
    // DQ6 toggles on every read while a PROM is busy; a ready PROM shows data.
    PromCells abToggling{1, 1, 1, 1};
    bool bAllToggling = true;
    for (int q = 0; q < nProms; ++q) {
      const auto i = static_cast<std::size_t>(q);
      const std::uint32_t nDq6 = lane(nStatus, q) & 0x40;
      // The first pass only records DQ6, since there is nothing to compare yet. After that, a busy
      // PROM whose DQ6 equals the previous read has stopped toggling; ready PROMs are exempt.
      if (!bFirstPass && !chip(q).m_bReady && nDq6 == anDq6[i]) {
        abToggling[i] = 0;
        bAllToggling = false;
      }
      // DQ6 is stored for every PROM, ready or not, for the next pass's comparison.
      anDq6[i] = nDq6;
    }
    if (!bAllToggling) {
      ShowPromCells(&CDlgEraseNoToggle::m_anDq6Toggling, cells([&](int q) { return abToggling[static_cast<std::size_t>(q)]; }));
      if (m_bVerboseErase)
        PushStatusMessage("    Erase Toggle Bit Activity Ceased (AMD: DQ6 should toggle on each status read)");
      return 0;
    }
    bFirstPass = false;
    nElapsed = SecondsSince(nStart);
    // Progress here is time against the limit, not work done: 25 s of a 50 s limit shows 50.
    g_nErasePercent = Percent(nElapsed, nLimit);
  }
  // Leaving the loop through an abort returns 0 without the timeout dialog, which appears only
  // when the limit ran out.
  if (g_bFlashAbort) return 0;
  AskDialog<CDlgAmdChipEraseTimeout>([](CDlgAmdChipEraseTimeout&) {}, [](const CDlgAmdChipEraseTimeout&) { return 0; },
                                     0);
  PushStatusMessage("    Erase took longer than typical device timeout specs allow (+25%).");
  PushStatusMessage("    Try increasing the erase time in the device file.");
  return 0;
}

// ---- Intel block erase ----------------------------------------------------------------------

namespace {

// True when bit nBit is set in every PROM's lane (bAll) or in any of them.
bool LaneBit(std::uint32_t nBus, int nProms, int nWidth, std::uint32_t nBit, bool bAll) {
  for (int q = 0; q < nProms; ++q) {
    // Only nBit is tested and no lane mask is applied, so nBit must lie within a PROM's lane.
    const bool bSet = ((nBus >> ((q * nWidth) & 31)) & nBit) != 0;
    if (bAll && !bSet) return false;
    if (!bAll && bSet) return true;
  }
  return bAll;
}

}  // namespace

bool CFlashEngine::IsBlockLocked(std::uint32_t nBlockAddress) {
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  // 0x90 switches the PROMs to identifier mode, where word 2 of a block reads its lock status. Bit
  // 0 set on every PROM means locked.
  FlashCommandWrite(0, 0x90);
  const std::uint32_t nLock = FlashCommandRead(nBlockAddress + 2);
  // When the run is aborted, the block reports as not locked.
  return !g_bFlashAbort && LaneBit(nLock, nProms, m_nPromDataWidth, 0x01, true);
}

bool CFlashEngine::UnlockBlock(std::uint32_t nBlockAddress) {
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  const int nLimit = EraseTimeLimitSecs(m_nTypBlockEraseSecs);
  // Lock-bit clear setup and confirm go out as one sequence so they are never split.
  FlashCommandSequence({{0, 0x60}, {nBlockAddress, 0xD0}});
  // 0x70 makes the reads below return status. Bit 7 of every lane is polled until all PROMs are
  // ready, the run aborts, or the block erase limit passes.
  FlashCommandWrite(0, 0x70);
  std::uint32_t nStatus = FlashCommandRead(0);
  const std::time_t nStart = ClockNow();
  while (!LaneBit(nStatus, nProms, m_nPromDataWidth, 0x80, true) && !g_bFlashAbort &&
         WithinLimit(SecondsSince(nStart), nLimit))
    nStatus = FlashCommandRead(0);
  const bool bTimedOut = !LaneBit(nStatus, nProms, m_nPromDataWidth, 0x80, true);
  bool bFailed = bTimedOut;
  // Bit 5 on any PROM marks a failed clear. 0x50 clears the status so the next command starts from
  // clean bits.
  if (LaneBit(nStatus, nProms, m_nPromDataWidth, 0x20, false)) {
    bFailed = true;
    FlashCommandWrite(0, 0x50);
  }
  // The lock status is read back in every case, and any PROM still showing bit 0 fails the unlock.
  FlashCommandWrite(0, 0x90);
  const std::uint32_t nLock = FlashCommandRead(nBlockAddress + 2);
  if (LaneBit(nLock, nProms, m_nPromDataWidth, 0x01, false)) bFailed = true;
  return !bFailed && !g_bFlashAbort;
}

int CFlashEngine::EraseBlocksIntel(std::uint32_t nBaseAddress) {
  // The flag is taken from the setup at each erase, so an Unlock All chosen in a previous erase
  // does not carry over.
  m_bIntelAutoUnlockBlocks = Setup().m_bIntelAutoUnlockBlocks;
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  // The block layout comes from the first PROM only. Every PROM gets the same commands at the same
  // word addresses.
  const CFlashPromInfo& p0 = m_aPromInfo[0];
  const int nRegions = std::clamp(p0.m_nEraseRegionCount, 0, CFlashPromInfo::kMaxEraseRegions);
  long long nTotal = 0;
  for (int r = 0; r < nRegions; ++r) nTotal += std::max(0, p0.m_aEraseRegions[static_cast<std::size_t>(r)].m_nBlockCount);
  // Block sizes are bytes per device and word addresses count the device's
  // words at its full width: the command write scales them from there.
  const std::uint32_t nWordBytes = static_cast<std::uint32_t>(std::max(1, m_nPromMaxDataWidth / 8));
  const int nLimit = EraseTimeLimitSecs(m_nTypBlockEraseSecs);
  // Retries are clamped to 0..255, which gives 1 to 256 attempts per block.
  const int nRetries = std::clamp(m_nEraseRetryCount, 0, 255);
  const auto verbose = [this](const std::string& strLine) {
    if (m_bVerboseErase) PushStatusMessage(strLine);
  };

  std::uint32_t nAddress = nBaseAddress;
  long long nHandled = 0;
  bool bStopped = false;
  for (int r = 0; r < nRegions && !bStopped; ++r) {
    const CFlashEraseRegion& region = p0.m_aEraseRegions[static_cast<std::size_t>(r)];
    const auto flags = [this, r](int q) -> CFlashEraseRegion& {
      return m_aPromInfo[static_cast<std::size_t>(q)].m_aEraseRegions[static_cast<std::size_t>(r)];
    };
    for (int b = 0; b < region.m_nBlockCount && !bStopped; ++b) {
      const std::string strAddress = StatusHex(nAddress);
      int nAttempts = 0;
      bool bDone = false;
      bool bProceed = true;
      // A Retry answer resets nAttempts, which restarts the count for the same block.
      while (nAttempts < nRetries + 1 && !bDone && !g_bFlashAbort) {
        bool bAbortErase = false;
        bool bSkip = false;
        // The lock check runs before every attempt, but only when the setup says the part has lock
        // bits.
        if (m_bIntelSupportsLockBit && IsBlockLocked(nAddress)) {
          if (m_bIntelAutoUnlockBlocks) {
            bProceed = UnlockBlock(nAddress);
          } else {
            const std::string strMessage = "Block at word address 0x" + strAddress + " is locked.";
            enum { kNone, kAbortErase, kUnlock, kUnlockAll, kSkip };
            // A cancelled request answers kAbortErase, so a closing view stops the erase instead
            // of unlocking.
            const int nChoice = AskDialog<CDlgUnlockBlock>(
                [strMessage](CDlgUnlockBlock& dlg) { dlg.m_strMessage = strMessage; },
                [](const CDlgUnlockBlock& dlg) {
                  if (dlg.m_bAbortErase) return static_cast<int>(kAbortErase);
                  if (dlg.m_bUnlockBlock) return static_cast<int>(kUnlock);
                  if (dlg.m_bUnlockAll) return static_cast<int>(kUnlockAll);
                  if (dlg.m_bSkipBlock) return static_cast<int>(kSkip);
                  return static_cast<int>(kNone);
                },
                kAbortErase);
            if (nChoice == kAbortErase) {
              bProceed = false;
              bAbortErase = true;
            } else if (nChoice == kUnlock) {
              bProceed = UnlockBlock(nAddress);
            } else if (nChoice == kUnlockAll) {
              // Unlock All switches automatic unlocking on for the remaining blocks of this erase.
              m_bIntelAutoUnlockBlocks = 1;
              bProceed = UnlockBlock(nAddress);
            } else if (nChoice == kSkip) {
              bProceed = false;
              bSkip = true;
            }
          }
        }

        if (bProceed && !bAbortErase && !bSkip && !g_bFlashAbort) {
          // Each attempt starts from clear flags: a PROM left ready by an
          // earlier block or attempt must not count as done while it is busy.
          for (int q = 0; q < nProms; ++q) {
            CFlashEraseRegion& f = flags(q);
            f.m_bReady = f.m_bEraseError = f.m_bLowVoltage = 0;
          }
          // After erase setup and confirm, the polling reads status at word 0.
          FlashCommandSequence({{nAddress, 0x20}, {nAddress, 0xD0}});
          const std::time_t nStart = ClockNow();
          long long nElapsed = 0;
          bool bError = false;
          bool bLowVoltage = false;
          while (!bDone && !bError && !bLowVoltage && WithinLimit(nElapsed, nLimit) && !g_bFlashAbort) {
            const std::uint32_t nStatus = FlashCommandRead(0);
            if (g_bFlashAbort) break;
            bool bAllReady = true;
            for (int q = 0; q < nProms; ++q) {
              CFlashEraseRegion& f = flags(q);
              // Each lane is masked to its low byte, since only the status byte of each PROM is
              // judged.
              const std::uint32_t nLane = (nStatus >> ((q * m_nPromDataWidth) & 31)) & 0xFF;
              // The error and low-voltage bits are taken only once bit 7 says the PROM is ready.
              if (nLane & 0x80) {
                f.m_bReady = 1;
                if (nLane & 0x20) f.m_bEraseError = 1;
                if (nLane & 0x08) f.m_bLowVoltage = 1;
              }
              if (!f.m_bReady) bAllReady = false;
              if (f.m_bEraseError) bError = true;
              if (f.m_bLowVoltage) bLowVoltage = true;
            }
            bDone = bAllReady && !bError && !bLowVoltage;
            if (!bDone) nElapsed = SecondsSince(nStart);
          }
          // With the block done or the run aborted, the attempt loop's condition ends it at its
          // next test.
          if (bDone || g_bFlashAbort) continue;
          if (nAttempts < nRetries) {
            ++nAttempts;
            // The error bits stay until cleared: left set, the next attempt
            // would fail on the first status read.
            FlashCommandWrite(0, 0x50);
            continue;
          }
          // Neither error bit set means the time limit ran out, which the dialog shows as a
          // timeout.
          const std::uint8_t bTimeout = !bError && !bLowVoltage ? 1 : 0;
          const int nChoice = AskDialog<CDlgIntelEraseBlockError>(
              [nAddress, nAttempts, bError, bLowVoltage, bTimeout](CDlgIntelEraseBlockError& dlg) {
                dlg.m_nAddress = static_cast<int>(nAddress);
                // nAttempts counts retries, so one is added: with 3 retries the dialog shows 4
                // attempts.
                dlg.m_nAttempts = nAttempts + 1;
                dlg.m_bLowVoltage = bLowVoltage ? 1 : 0;
                dlg.m_bEraseError = bError ? 1 : 0;
                dlg.m_bTimeout = bTimeout;
              },
              ChoiceOf<CDlgIntelEraseBlockError>, kChoiceAbort);
          if (nChoice == kChoiceAbort) {
            verbose("User Aborted Erase at block word address: 0x" + strAddress);
            bStopped = true;
          } else if (nChoice == kChoiceNext) {
            verbose("Ignoring error, at block word address: 0x" + strAddress);
            // Next treats the failed block as done, so the next block follows and progress counts
            // this one.
            bDone = true;
          } else if (nChoice == kChoiceRetry) {
            nAttempts = 0;
            verbose("Retrying Erase of current block at address: 0x" + strAddress);
          }
          // Status is cleared after any answer, so the next attempt or block starts without stale
          // error bits.
          FlashCommandWrite(0, 0x50);
          if (bStopped) break;
          continue;
        }

        if (bAbortErase || g_bFlashAbort) {
          verbose("User aborted Unlock operation of block at word address: 0x" + strAddress);
          bStopped = true;
          break;
        }
        if (bSkip) {
          verbose("User Skipped Unlocking of block at word address: 0x" + strAddress);
          bDone = true;
          break;
        }
        // A failed unlock shares the erase's attempt count and is retried before the user is
        // asked.
        if (nAttempts < nRetries) {
          ++nAttempts;
          verbose("Retrying to unlock block at word address: 0x" + strAddress);
          continue;
        }
        const int nChoice = AskDialog<CDlgLockBitClearError>(
            [nAddress, nAttempts](CDlgLockBitClearError& dlg) {
              dlg.m_nAddress = static_cast<int>(nAddress);
              dlg.m_nAttempts = nAttempts + 1;
            },
            ChoiceOf<CDlgLockBitClearError>, kChoiceAbort);
        if (nChoice == kChoiceAbort) {
          verbose("User aborted Unlock operation of block at address: 0x" + strAddress);
          bStopped = true;
        } else if (nChoice == kChoiceNext) {
          verbose("User Skipped Unlocking of block at word address: 0x" + strAddress);
          bDone = true;
        } else if (nChoice == kChoiceRetry) {
          nAttempts = 0;
          verbose("Retrying Unlock of Block at word address: 0x" + strAddress);
        }
        FlashCommandWrite(0, 0x50);
        if (bStopped) break;
      }
      if (bStopped) break;
      // Word addresses advance by block bytes over bytes per word. A 65536-byte block moves a
      // 16-bit device by 32768 and an 8-bit one by 65536. A negative size adds nothing.
      nAddress += static_cast<std::uint32_t>(std::max(0, region.m_nBlockSize)) / nWordBytes;
      ++nHandled;
      g_nErasePercent = Percent(nHandled, nTotal);
    }
  }
  // A user stop or an abort returns 0 even though earlier blocks were erased. Skipped or ignored
  // blocks still allow 1.
  return bStopped || g_bFlashAbort ? 0 : 1;
}

}  // namespace tavrin
