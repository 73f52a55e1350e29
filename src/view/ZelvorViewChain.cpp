// The chain commands of the view: Reset Scan Chain and Device Count.
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgDeviceCountResult.h"
#include "document/ZelvorDoc.h"
#include "port/JtagPort.h"
#include "script/ScriptDialect.h"
#include "view/ZelvorView.h"

namespace tavrin {

void CZelvorView::OnResetScanChain() {
  if (m_doc.m_bScriptPlaying) return;
  // The document's port decides, as for the scan command: the view's copy lags
  // behind a port deleted since the last tick.
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort || m_doc.m_listDevices.empty()) {
    AfxMessageBox("You must add a device and define a port before you reset scan chain", MB_ICONINFORMATION);
    return;
  }
  // A reset between two scans of a running cycle would leave the devices out of
  // the instructions the cycle loaded; the cycle resets before its next scan.
  if (m_bScanActive) m_bResetPending = 1;
  else m_doc.m_pPort->ResetTap();
  if (!m_doc.m_bScriptRecorderOpen) return;
  m_doc.ClearLineMark(kMarkNewLine);
  m_doc.InsertScriptLine(m_doc.MakeStepLine());
  m_doc.InsertScriptLine("STATE RESET;");
  m_doc.RenumberScriptSteps();
  m_doc.RefreshSvfViewer();
}

void CZelvorView::OnDeviceCount() {
  // Repeat runs every check again: scanning may have started or the port gone.
  for (;;) {
    if (m_doc.m_bScriptPlaying) return;
    if (m_bScanActive || m_doc.m_bScanning) {
      AfxMessageBox("Turn off Scanning before using this tool.", MB_ICONINFORMATION);
      return;
    }
    if (!m_doc.m_bPortDefined || !m_doc.m_pPort) {
      AfxMessageBox("You must add a port before using this tool.", MB_ICONINFORMATION);
      return;
    }
    int nDevices = -1;
    {
      CWaitCursor wait;
      nDevices = m_doc.m_pPort->CountDevices();
    }
    int bRepeat = 0;
    if (nDevices < 0) {
      CDlgDeviceCount dlg;
      dlg.DoModal();
      bRepeat = dlg.m_bRepeat;
    } else {
      CDlgDeviceCountResult dlg;
      dlg.m_nResultKind = CDlgDeviceCountResult::kExactCount;
      dlg.m_nDevices = nDevices;
      dlg.m_nPercent = 100;
      dlg.m_fAverage = 0.0f;
      dlg.m_fStdDev = 0.0f;
      dlg.DoModal();
      bRepeat = dlg.m_bRepeat;
    }
    if (!bRepeat) return;
  }
}

}  // namespace tavrin
