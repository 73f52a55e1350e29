/*
 * Gives the shared cable tester this dialog's ids and title, and replaces its TDI handler: the new
 * one flips TDI and, when a port exists, writes TDI, TMS and TCK to it before updating the check.
 */
#include "port/DlgUsbPodTester.h"

#include "port/JtagPort.h"

namespace tavrin {

const CablePodTesterIds CDlgUsbPodTester::kIds{
    IDD, "Brolvane USB Pod Tester", IDC_TCK, IDC_TMS, IDC_TDI, IDC_REFRESH, IDC_XPT_ON, IDC_XPT_OFF};

CDlgUsbPodTester::CDlgUsbPodTester(CDialog*) : CDlgCablePodTester(kIds) {}

void CDlgUsbPodTester::OnTdi() {
  m_nTdi = !m_nTdi;
  if (m_pPort) m_pPort->WritePins(m_nTdi, m_nTms, m_nTck, 0);
  CheckDlgButton(IDC_TDI, m_nTdi);
}

}  // namespace tavrin
