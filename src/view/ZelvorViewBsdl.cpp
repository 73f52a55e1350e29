// The view's two BSDL tools: Validate BSDL on the chain and the batch test of
// key B.
#include <algorithm>
#include <span>

#include "device/ValidateBsdlPropSheet.h"
#include "document/ZelvorDoc.h"
#include "platform/Ui.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

constexpr const char* kScanningRefusal = "Turn off Scanning before using this tool.";

}  // namespace

void CZelvorView::OnValidateBsdl() {
  if (m_doc.m_bScriptPlaying) return;
  // The validation runs scans of its own, which the scan cycle must not mix with.
  if (m_bScanActive || m_doc.m_bScanning) {
    AfxMessageBox(kScanningRefusal, MB_ICONINFORMATION);
    return;
  }
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort) {
    AfxMessageBox("You must add a port and at least one device before using this tool.", MB_ICONINFORMATION);
    return;
  }
  if (m_doc.m_listDevices.empty()) {
    AfxMessageBox("You must define at least one Device to run this test.", MB_ICONINFORMATION);
    return;
  }
  CValidateBsdlPropSheet sheet;
  const int nMfr = std::clamp(m_doc.m_nJedecMfr, 0, static_cast<int>(m_doc.m_aJedecMfr.size()));
  sheet.SetInputs(m_doc.m_listDevices, m_doc.m_pPort.get(),
                  std::span<const CJedecMfrEntry>(m_doc.m_aJedecMfr.data(), static_cast<std::size_t>(nMfr)));
  sheet.DoModal();
}

void CZelvorView::TestBsdlFolder() {
  if (m_doc.m_bScriptPlaying) return;
  // A tool like Validate BSDL: its message boxes must not stand in front of a
  // chain that goes on scanning.
  if (m_bScanActive || m_doc.m_bScanning) {
    AfxMessageBox(kScanningRefusal, MB_ICONINFORMATION);
    return;
  }
  m_doc.TestBsdlDirectory();
}

}  // namespace tavrin
