// The verify phase of a run: the PROMs read back word by word and compared
// with the data file, the user asked at each mismatch unless the setup says
// not to.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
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

  bool bStopped = false;
  bool bSkippedMismatch = false;
  std::uint64_t nBytesDone = 0;
  while (!bStopped && !g_bFlashAbort) {
    int nCount = 0;
    std::uint32_t nAddress = 0;
    const int nFileBytes = ReadDataFileWords(nCount, nAddress);
    if (nCount == 0) break;
    for (int i = 0; i + nWordBytes <= nCount && !bStopped; i += nWordBytes, nAddress += nWordBytes) {
      // Bytes of the word that the file does not hold were never programmed.
      std::uint32_t nMask = 0;
      for (int j = 0; j < nWordBytes; ++j)
        if (m_abFlashDataPresent[static_cast<std::size_t>(i + j)]) nMask |= 0xFFu << (8 * j);
      if (nMask == 0) continue;
      const std::uint32_t nFile = PackFlashWord(m_pFlashDataBuffer.data() + i);
      bool bMatched = false;
      while (!bMatched && !g_bFlashAbort) {
        const std::uint32_t nProm = FlashBusRead(nAddress);
        if (g_bFlashAbort) {
          freeBuffer();
          CloseDataFile();
          return 0;
        }
        if ((nProm & nMask) == (nFile & nMask)) {
          bMatched = true;
        } else if (m_bSkipVerifyErrors) {
          // Not shown, so it must not be passed over unseen: logged, and the
          // verify fails.
          PushStatusMessage("    Verify error at Address: 0x" + StatusHex(nAddress) + "  File Data: 0x" + StatusHex(nFile) +
                            "  Prom Data: 0x" + StatusHex(nProm));
          bSkippedMismatch = true;
          bMatched = true;
        } else {
          CFlashSetupRecord* pSetup = &Setup();
          const int nAnswer = AskUiThread(
              [pSetup, nAddress, nFile, nProm, strBitmapFolder = m_doc.m_strWorkDir] {
                CDlgVerifyMismatch dlg;
                dlg.SetBitmapFolder(strBitmapFolder);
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
            case kAnswerAbort: bStopped = true; break;
            case kAnswerNext: bMatched = true; break;
            default: break;
          }
          if (bStopped) break;
        }
      }
    }
    nBytesDone += static_cast<std::uint64_t>(nFileBytes);
    const std::uint64_t nPercent = m_nDataFileByteCount > 0 ? nBytesDone * 100 / m_nDataFileByteCount : 100;
    g_nVerifyPercent = static_cast<int>(std::min<std::uint64_t>(nPercent, 100));
  }

  freeBuffer();
  if (m_bVerboseWrite) PushStatusMessage("    Closing Data File");
  CloseDataFile();
  const bool bOk = !bStopped && !bSkippedMismatch && !g_bFlashAbort;
  (bOk ? g_bVerifyOk : g_bVerifyFailed) = 1;
  PushStatusMessage("    Elaspsed Time:  " + std::to_string(ClockNow() - nStart) + "  Seconds");
  return bOk ? 1 : 0;
}

}  // namespace tavrin
