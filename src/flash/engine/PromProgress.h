#pragma once
// What the parallel and SPI PROM reads share: the document's "Retrieving Prom
// Data..." window for one read, and the report of a PROM contents file that
// was not written.
#include <string>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/PromFileWriter.h"
#include "platform/Ui.h"

namespace tavrin {

// Created when first needed, destroyed when the read is over.
class CPromProgress {
 public:
  explicit CPromProgress(CZelvorDoc& doc) : m_pDlg(doc.m_pPromDataDlg.get()) {}
  ~CPromProgress() {
    if (m_pDlg && m_bShown) m_pDlg->DestroyWindow();
  }
  CPromProgress(const CPromProgress&) = delete;
  CPromProgress& operator=(const CPromProgress&) = delete;
  void Show() {
    if (!m_pDlg || m_bShown) return;
    if (!m_pDlg->IsOpen()) m_pDlg->Create();
    m_bShown = true;
  }
  void SetPos(int nPos) {
    Show();
    if (m_pDlg) m_pDlg->GetProgress(CDlgRetrievingPromData::IDC_PROM_PROGRESS).SetPos(nPos);
  }

 private:
  CDlgRetrievingPromData* m_pDlg;
  bool m_bShown = false;
};

// The open and write failures name the file; a read failure is the caller's
// to word, as the flash kinds fail for different reasons.
template <typename ReportReadFailure>
void ReportPromFileResult(CPromFileWriter::Result result, const std::string& strPath,
                          ReportReadFailure reportReadFailure) {
  switch (result) {
    case CPromFileWriter::kOpenFailed:
      AfxMessageBox("Could not open file " + strPath, MB_ICONINFORMATION);
      break;
    case CPromFileWriter::kReadFailed:
      reportReadFailure();
      break;
    case CPromFileWriter::kWriteFailed:
      AfxMessageBox("Could not write file " + strPath, MB_ICONINFORMATION);
      break;
    case CPromFileWriter::kWritten:
    case CPromFileWriter::kRefused:
      break;
  }
}

}  // namespace tavrin
