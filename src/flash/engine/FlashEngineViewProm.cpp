// View Prom and the PROM contents files of the parallel PROM: pages and ranges
// read with flash read cycles on the user-interface thread, no worker.
#include <memory>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/PromFileWriter.h"
#include "flash/engine/PromProgress.h"
#include "port/JtagPort.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

int BusWidthBytes(int nBusWidth) { return nBusWidth == 32 ? 4 : nBusWidth == 16 ? 2 : 1; }

int SavePromFile(CFlashEngine& engine, CZelvorDoc& doc, std::uint32_t nStart, std::uint32_t nEnd,
                 const std::string& strPath, CPromFileWriter::Format format) {
  const int nWordBytes = BusWidthBytes(engine.m_nPromDataBusWidth);
  // Whole bus words from start up to the word at end; 64-bit, so a range that
  // reaches the top of the address space ends there.
  const auto nStep = static_cast<std::uint64_t>(nWordBytes);
  const std::uint64_t nCount = nStart > nEnd ? 0 : (std::uint64_t{nEnd - nStart} / nStep + 1) * nStep;

  CPromFileWriter::Options options;
  options.format = format;
  options.nRecordBytes = 32;
  options.nMinSrecordDigits = engine.m_nFlashAddrPinMax < 16 ? 4 : engine.m_nFlashAddrPinMax < 24 ? 6 : 8;
  options.bEofWhenEmpty = true;

  CPromProgress progress(doc);
  std::uint32_t nNextWord = nStart;
  std::uint32_t nWord = 0;
  int nByteInWord = 0;
  auto read = [&](std::uint8_t& nByte) {
    if (nByteInWord == 0) {
      progress.Show();
      nWord = engine.FlashBusRead(nNextWord);
      if (g_bFlashAbort) return false;
      nNextWord += static_cast<std::uint32_t>(nWordBytes);
    }
    nByte = static_cast<std::uint8_t>(nWord >> (8 * nByteInWord));
    nByteInWord = (nByteInWord + 1) % nWordBytes;
    return true;
  };
  FileWriteResult why = FileWriteResult::Written;
  const auto result = CPromFileWriter::Write(
      strPath, nStart, nCount, options, read, [&](int nPos) { progress.SetPos(nPos); }, &why);

  ReportPromFileResult(result, why, strPath,
                       [] { AfxMessageBox(CFlashEngine::kMsgPromReadFailed, MB_ICONINFORMATION); });
  return result;
}

}  // namespace

int CFlashEngine::SavePromSrecordFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath) {
  return SavePromFile(*this, m_doc, nStart, nEnd, strPath, CPromFileWriter::kSrecord);
}

int CFlashEngine::SavePromIntelHexFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath) {
  return SavePromFile(*this, m_doc, nStart, nEnd, strPath, CPromFileWriter::kIntelHex);
}

int CFlashEngine::ReadPromPage(std::uint32_t nPageStart, int* anBytes, bool bProgress) {
  const int nWordBytes = BusWidthBytes(m_nPromDataBusWidth);
  std::unique_ptr<CPromProgress> pProgress;
  if (bProgress) {
    pProgress = std::make_unique<CPromProgress>(m_doc);
    pProgress->Show();
  }
  for (int j = 0; j < CDlgViewProm::kPageBytes / nWordBytes; ++j) {
    const std::uint32_t nWord = FlashBusRead(nPageStart + static_cast<std::uint32_t>(j * nWordBytes));
    // A failed scan reads as 0; those zeros are not the PROM's.
    if (g_bFlashAbort) return 0;
    m_anPromPageWords[static_cast<std::size_t>(j)] = nWord;
    for (int k = 0; k < nWordBytes; ++k) anBytes[j * nWordBytes + k] = static_cast<int>((nWord >> (8 * k)) & 0xFF);
    if (pProgress) pProgress->SetPos(j * nWordBytes);
  }
  return 1;
}

void CFlashEngine::OnFlashViewProm() {
  m_doc.m_bScanning = 0;
  if (m_pbViewScanning) *m_pbViewScanning = 0;
  g_bFlashAbort = 0;
  // The pin tables hold pointers to devices that may have left the chain
  // since the setup was checked.
  if (!RefindFlashDevices()) return;

  m_nCmdAddressShift =
      WidthToShift(m_nPromMaxDataWidth) + WidthToShift(m_nPromDataBusWidth) - WidthToShift(m_nPromDataWidth);
  if (m_nCmdAddressShift < 0) m_nCmdAddressShift = 0;
  m_nPromCount = m_nPromDataWidth > 0 && m_nPromDataBusWidth >= m_nPromDataWidth
                     ? m_nPromDataBusWidth / m_nPromDataWidth
                     : 1;
  m_nPromByteMask = 255;

  if (m_doc.m_pPort) m_doc.m_pPort->ResetTap();
  PrepareChainForFlash();
  ApplyStaticPins();
  DeassertEnableGroup(m_aFlashWePins, kGroupWe);
  DeassertEnableGroup(m_aFlashOePins, kGroupOe);
  DeassertEnableGroup(m_aFlashCePins, kGroupCe);
  EnableAddressBusOutputs();
  ScanChainCapture();
  // A PROM left in query, autoselect or status mode by an earlier run would
  // show that instead of its contents: the AMD reset, then Intel read array.
  FlashCommandSequence({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0xF0}, {0x000, 0xF0}, {0x000, 0xFF}});

  CDlgViewProm dlg;
  dlg.m_nBusWidth = dlg.m_nDisplayWidth = m_nPromDataBusWidth;
  dlg.m_nPageStart = dlg.AlignToDisplayWidth(m_nPromBaseAddress);
  int anPageBytes[CDlgViewProm::kPageBytes] = {};
  bool bAfterSave = false;
  for (;;) {
    if (!ReadPromPage(dlg.m_nPageStart, anPageBytes, !bAfterSave)) {
      AfxMessageBox(kMsgPromReadFailed, MB_ICONINFORMATION);
      break;
    }
    bAfterSave = false;
    dlg.m_pPageBytes = anPageBytes;
    dlg.DoModal();
    if (dlg.m_bReread) continue;
    if (!dlg.m_bSaveRequested) break;
    const int nResult = dlg.m_bSaveSrecord ? SavePromSrecordFile(dlg.m_nSaveStart, dlg.m_nSaveEnd, dlg.m_strSaveFile)
                                           : SavePromIntelHexFile(dlg.m_nSaveStart, dlg.m_nSaveEnd, dlg.m_strSaveFile);
    dlg.m_bSaveRequested = 0;
    // The writer has said the read failed; every later read would fail too.
    if (nResult == CPromFileWriter::kReadFailed) break;
    bAfterSave = true;
  }

  RestoreChainAfterFlash();
  ScanChainCapture();
}

}  // namespace tavrin
