#include "port/DlgPortInfo.h"

#include "port/DlgParallelPortTester.h"

namespace tavrin {

CDlgPortInfo::CDlgPortInfo(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPortInfo::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Port Information",
      {
          {IDC_STATIC, ControlKind::Static, "Port Name:", 0, 0, 0},
          {IDC_PORT_NAME, ControlKind::Edit, "", 0, 0, 1, 1, 2, CS_DISABLED, 24},
          {IDC_PORT_TESTER, ControlKind::PushButton, "Port Tester", 0, 1, 0},
          {IDOK, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 2, 2},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgPortInfo::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_PORT_TESTER, BN_CLICKED, &CDlgPortInfo::OnPortTester),
  };
  return map;
}

void CDlgPortInfo::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_PORT_NAME, m_strPortName); }

int CDlgPortInfo::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return 1;
}

void CDlgPortInfo::OnPortTester() {
  // A port name says nothing about an I/O address, so the tester gets neither
  // an address nor register access and only shows the connector.
  CDlgParallelPortTester tester;
  tester.DoModal();
}

}  // namespace tavrin
