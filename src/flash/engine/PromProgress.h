#pragma once
// What the parallel and SPI PROM reads share: the document's "Retrieving Prom
// Data..." window for one read, and the report of a PROM contents file that
// was not written.
#include <optional>
#include <string>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/PromFileWriter.h"
#include "platform/SafeFileWriter.h"
#include "platform/Ui.h"

namespace tavrin {

// Created when first needed, destroyed when the read is over. The read holds
// the user-interface thread, so the window and the wait cursor show only as far
// as this paints them: once when shown, then at each new position of the bar
// (at most one paint per step of its range, whatever the read's length).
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
    m_wait.emplace();
    if (!m_pDlg->IsOpen()) m_pDlg->Create();
    m_bShown = true;
    m_nPainted = Bar().GetPos();
    // Also paints over what the dialog that asked for the read left behind.
    PaintWindowsNow();
  }
  void SetPos(int nPos) {
    Show();
    if (!m_pDlg) return;
    Bar().SetPos(nPos);
    if (Bar().GetPos() == m_nPainted) return;
    m_nPainted = Bar().GetPos();
    PaintWindowsNow();
  }

 private:
  CProgressCtrl Bar() { return m_pDlg->GetProgress(CDlgRetrievingPromData::IDC_PROM_PROGRESS); }

  CDlgRetrievingPromData* m_pDlg;
  bool m_bShown = false;
  int m_nPainted = 0;
  std::optional<CWaitCursor> m_wait;
};

// The open and write failures name the file and why; a read failure is the
// caller's to word, as the flash kinds fail for different reasons.
template <typename ReportReadFailure>
void ReportPromFileResult(CPromFileWriter::Result result, FileWriteResult why, const std::string& strPath,
                          ReportReadFailure reportReadFailure) {
  switch (result) {
    case CPromFileWriter::kOpenFailed:
      AfxMessageBox(WithWriteReason("Could not open file " + strPath, why), MB_ICONINFORMATION);
      break;
    case CPromFileWriter::kReadFailed:
      reportReadFailure();
      break;
    case CPromFileWriter::kWriteFailed:
      AfxMessageBox(WithWriteReason("Could not write file " + strPath, why), MB_ICONINFORMATION);
      break;
    case CPromFileWriter::kWritten:
    case CPromFileWriter::kRefused:
      break;
  }
}

}  // namespace tavrin
