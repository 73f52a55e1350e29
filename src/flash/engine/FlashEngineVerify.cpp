// The verify phase of a run: the PROMs read back word by word and compared
// with the data file, the user asked at each mismatch unless the setup says
// not to.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/engine/VerifyMismatchLog.h"
#include "platform/Clock.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

// The scan budget of one chunk, shared by the chain's length and the two
// scans of a read.
constexpr int kReadChunkScanBits = 154000;

enum : int { kAnswerAbort = 1, kAnswerNext = 2, kAnswerRetry = 3, kAnswerOther = 4, kAnswerDontShow = 0x10 };

}  // namespace

int CFlashEngine::VerifyFlash() {
  const std::time_t nStart = ClockNow();
  if (!OpenDataFile(Setup().m_strFlashDataFile)) {
    PushStatusMessage("    ERROR: Could not open Data file");
    g_bVerifyFailed = 1;
    return 0;
  }
  if (m_bVerboseWrite) {
    PushStatusMessage("   Data File Opened: Starting Address: 0x" + StatusHex(m_nDataFileFirstAddress));
    PushStatusMessage("         Address of first byte in file....0x" + StatusHex(m_nDataFileFirstAddress));
    PushStatusMessage("         Bytes in file......................... 0x" + StatusHex(m_nDataFileByteCount));
  }
  // The override address needs the file's first address, known only now.
  m_nRunFileAddressOffset = EffectiveFileAddressOffset();
  if (m_bIgnoreFileAddress && m_bVerboseWrite) {
    PushStatusMessage("    User selected ADDRESS OVERRIDE, Data will be ");
    PushStatusMessage("        verified starting at Address: 0x" + StatusHex(m_nFileOverrideAddress));
  }

  const int nWordBytes = std::clamp(m_nPromDataBusWidth / 8, 1, 4);
  // A chain in which no device was counted is taken as one bit long.
  const int nChain = m_nFlashChainLength > 0 ? m_nFlashChainLength : 1;
  const int nWords = std::max(1, kReadChunkScanBits / nChain / 2);
  m_pFlashDataBuffer.assign(static_cast<std::size_t>(nWords * nWordBytes), 0);
  const auto freeBuffer = [this] {
    m_pFlashDataBuffer.clear();
    m_pFlashDataBuffer.shrink_to_fit();
    m_abFlashDataPresent.clear();
    m_abFlashDataPresent.shrink_to_fit();
  };

  // Stopped: ABORT in the mismatch dialog, the run's abort or a failed scan.
  bool bStopped = false;
  m_nVerifyPassedWords = 0;
  std::uint64_t nBytesDone = 0;
  // A mismatch that is not read again goes into the log, so that the report
  // holds the words the verify did not see right, up to the log's bound.
  CVerifyMismatchLog mismatches;
  while (!bStopped) {
    if (g_bFlashAbort) {
      bStopped = true;
      break;
    }
    int nCount = 0;
    std::uint32_t nAddress = 0;
    ReadDataFileWords(nCount, nAddress);
    if (nCount == 0) break;
    for (int i = 0; i + nWordBytes <= nCount && !bStopped; i += nWordBytes, nAddress += nWordBytes) {
      // Bytes of the word that the file does not hold were never programmed.
      std::uint32_t nMask = 0;
      int nWordFileBytes = 0;
      for (int j = 0; j < nWordBytes; ++j)
        if (m_abFlashDataPresent[static_cast<std::size_t>(i + j)]) {
          nMask |= 0xFFu << (8 * j);
          ++nWordFileBytes;
        }
      if (nMask == 0) continue;
      const std::uint32_t nFile = PackFlashWord(m_pFlashDataBuffer.data() + i);
      bool bMatched = false;
      while (!bMatched) {
        const std::uint32_t nProm = FlashBusRead(nAddress);
        if (g_bFlashAbort) {
          bStopped = true;
          break;
        }
        if ((nProm & nMask) == (nFile & nMask)) {
          bMatched = true;
        } else if (m_bSkipVerifyErrors) {
          // Not shown, so it must not be passed over unseen: logged and counted.
          mismatches.Log(nAddress, nFile, nProm);
          ++m_nVerifyPassedWords;
          bMatched = true;
        } else {
          CFlashSetupRecord* pSetup = &Setup();
          const int nAnswer = AskUiThread(
              [pSetup, nAddress, nFile, nProm] {
                CDlgVerifyMismatch dlg;
                dlg.m_nAddress = static_cast<int>(nAddress);
                dlg.m_nFileData = static_cast<int>(nFile);
                dlg.m_nPromData = static_cast<int>(nProm);
                dlg.DoModal();
                int n = dlg.m_bAbort ? kAnswerAbort : dlg.m_bNext ? kAnswerNext : dlg.m_bRetry ? kAnswerRetry : kAnswerOther;
                if (dlg.IsDlgButtonChecked(CDlgVerifyMismatch::IDC_DONT_SHOW_AGAIN)) {
                  // The setup's option that the box stands for, as its page shows it.
                  pSetup->m_bSkipVerifyErrors = 1;
                  n |= kAnswerDontShow;
                }
                return n;
              },
              kAnswerAbort);
          if (nAnswer & kAnswerDontShow) m_bSkipVerifyErrors = 1;
          switch (nAnswer & ~kAnswerDontShow) {
            case kAnswerAbort:
              mismatches.Log(nAddress, nFile, nProm);
              bStopped = true;
              break;
            case kAnswerNext:
              // On to the next word, so that the user sees every mismatch; this
              // one is on record and still fails the verify.
              mismatches.Log(nAddress, nFile, nProm);
              ++m_nVerifyPassedWords;
              bMatched = true;
              break;
            default: break;
          }
          if (bStopped) break;
        }
      }
      // The bar shows the words handled: a stop leaves it at the word it stopped on.
      if (bMatched) nBytesDone += static_cast<std::uint64_t>(nWordFileBytes);
    }
    const std::uint64_t nPercent = m_nDataFileByteCount > 0 ? nBytesDone * 100 / m_nDataFileByteCount : 100;
    g_nVerifyPercent = static_cast<int>(std::min<std::uint64_t>(nPercent, 100));
  }

  mismatches.Finish();
  freeBuffer();
  if (m_bVerboseWrite) PushStatusMessage("    Closing Data File");
  CloseDataFile();
  // A word passed over never read back as the file holds it. A word the
  // program step let go after a write error fails it even when it reads back
  // right: the flash said the write did not take.
  const bool bOk = !bStopped && m_nVerifyPassedWords == 0 && m_nProgramIgnoredWords == 0 && !g_bFlashAbort;
  (bOk ? g_bVerifyOk : g_bVerifyFailed) = 1;
  PushStatusMessage("    Elaspsed Time:  " + std::to_string(ClockNow() - nStart) + "  Seconds");
  return bStopped || g_bFlashAbort ? 0 : 1;
}

}  // namespace tavrin
