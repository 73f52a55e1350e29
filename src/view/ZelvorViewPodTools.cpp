// The pod and port diagnostic tools: each checks that it may run now, then
// opens its dialog on the document's port.
#include <string>

#include "document/ZelvorDoc.h"
#include "platform/Ui.h"
#include "port/DlgAlteraPodTester.h"
#include "port/DlgLatticePodTester.h"
#include "port/DlgParallelPortTester.h"
#include "port/DlgTapExerciser.h"
#include "port/DlgTavrinPodTester.h"
#include "port/DlgTckRateTester.h"
#include "port/DlgUsbPodTester.h"
#include "port/DlgVorrelPodTester.h"
#include "port/DlgWendrakePodTester.h"
#include "port/DlgXilinxPodTester.h"
#include "port/JtagPort.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// The message every tool shows when it is refused because scanning is on.
constexpr const char* kTurnOffScanning = "Turn off Scanning before using this tool.";

// Each pod tester type provides m_pPort and DoModal. The dialog is built, given the port, shown
// modally and destroyed on return.
template <class Tester>
void RunCableTester(CJtagPort* pPort) {
  Tester tester;
  tester.m_pPort = pPort;
  tester.DoModal();
}

}  // namespace

void CZelvorView::OnParallelPortTester() {
  // Each tool does nothing during script playback and refuses with a message while scanning.
  if (m_doc.m_bScriptPlaying) return;
  if (m_doc.m_bScanning) {
    AfxMessageBox(kTurnOffScanning, MB_ICONINFORMATION);
    return;
  }
  // A pod named by its id is no parallel port, and every port this system
  // makes names its pod so.
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort || m_doc.m_pPort->m_bPodById) {
    AfxMessageBox("You must add a parallel port before using this tool.", MB_ICONINFORMATION);
    return;
  }
  // Set only around DoModal, so it reads 1 only while this dialog is shown.
  m_bPortTesterOpen = 1;
  CDlgParallelPortTester tester;
  // The document's pod id is handed to the dialog as its base address.
  tester.m_nBaseAddress = m_doc.m_nPodId;
  tester.DoModal();
  m_bPortTesterOpen = 0;
}

void CZelvorView::OnTapExerciser() {
  if (m_doc.m_bScriptPlaying) return;
  if (m_doc.m_bScanning) {
    AfxMessageBox(kTurnOffScanning, MB_ICONINFORMATION);
    return;
  }
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort) {
    AfxMessageBox("You must add a port and at least one device before using this tool.", MB_ICONINFORMATION);
    return;
  }
  // The port is checked first; an empty device list gets its own message.
  if (m_doc.m_listDevices.empty()) {
    AfxMessageBox("You must define at least one Device to run this test.", MB_ICONINFORMATION);
    return;
  }
  CDlgTapExerciser exerciser;
  exerciser.DoModal();
}

void CZelvorView::OnJtagPodTester() {
  if (m_doc.m_bScriptPlaying) return;
  if (m_doc.m_bScanning) {
    AfxMessageBox(kTurnOffScanning, MB_ICONINFORMATION);
    return;
  }
  if (!m_doc.m_bPortDefined || !m_doc.m_pPort) {
    AfxMessageBox("You must add a port before using this tool.", MB_ICONINFORMATION);
    return;
  }
  CJtagPort* pPort = m_doc.m_pPort.get();
  // Chooses the tester whose kCableType matches the port's cable type; a type with no case opens
  // nothing and shows no message.
  switch (pPort->m_nCableType) {
    case CDlgXilinxPodTester::kCableType: RunCableTester<CDlgXilinxPodTester>(pPort); break;
    case CDlgAlteraPodTester::kCableType: RunCableTester<CDlgAlteraPodTester>(pPort); break;
    case CDlgLatticePodTester::kCableType: RunCableTester<CDlgLatticePodTester>(pPort); break;
    case CDlgTavrinPodTester::kCableType: RunCableTester<CDlgTavrinPodTester>(pPort); break;
    case CDlgWendrakePodTester::kCableType: RunCableTester<CDlgWendrakePodTester>(pPort); break;
    case CDlgVorrelPodTester::kCableType: RunCableTester<CDlgVorrelPodTester>(pPort); break;
    case CDlgUsbPodTester::kCableType: RunCableTester<CDlgUsbPodTester>(pPort); break;
    default: break;  // the USB 2.0 pod has no tester
  }
}

void CZelvorView::OnTckRateTester() {
  if (m_doc.m_bScriptPlaying) return;
  if (m_doc.m_bScanning) {
    AfxMessageBox(kTurnOffScanning, MB_ICONINFORMATION);
    return;
  }
  // A port counts only when m_bPortDefined is set; otherwise pPort is null and the tool is
  // refused.
  CJtagPort* pPort = m_doc.m_bPortDefined ? m_doc.m_pPort.get() : nullptr;
  if (!pPort || (pPort->m_nCableType != kCableUsbPod && pPort->m_nCableType != CDlgVorrelPodTester::kCableType)) {
    AfxMessageBox("You must add a Brolvane Vorrel or USB port before using this tool.", MB_ICONINFORMATION);
    return;
  }
  CDlgTckRateTester tester;
  tester.m_nPodType = pPort->GetPodType();
  tester.m_nRateCount = pPort->GetTckRateCount();
  tester.m_nTckIndex = pPort->GetTckRateIndex();
  // Rate names are fetched by 1-based index, from 1 to the count; a count of zero or less leaves
  // the list empty.
  for (int n = 1; n <= tester.m_nRateCount; ++n) {
    std::string strName;
    pPort->GetTckRateName(strName, n);
    tester.m_astrRateNames.push_back(strName);
  }
  tester.DoModal();
}

}  // namespace tavrin
