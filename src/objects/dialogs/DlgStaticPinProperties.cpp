#include "objects/dialogs/DlgStaticPinProperties.h"

#include "objects/dialogs/ObjectDialogSupport.h"
#include "platform/Text.h"

namespace tavrin {

CDlgStaticPinProperties::CDlgStaticPinProperties(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgStaticPinProperties::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Static Pin Properties",
      {
          {IDC_STATIC, ControlKind::Static, "Pin Name", 0, 0, 0},
          {IDC_PIN_NAME, ControlKind::Edit, "", 0, 0, 1, 1, 2, CS_READONLY, 20},
          {IDC_STATIC, ControlKind::Static, "Pin Number", 0, 1, 0},
          {IDC_PIN_NUMBER, ControlKind::Edit, "", 0, 1, 1, 1, 2, CS_READONLY, 10},
          {IDC_STATIC, ControlKind::Static, "Net Name", 0, 2, 0},
          {IDC_NET_NAME, ControlKind::Edit, "", 0, 2, 1, 1, 2, 0, 20},
          {IDC_COLOR_GROUP, ControlKind::GroupBox, "Select Pin Color", 0, 3, 0, 1, 3},
          {IDC_COLORS, ControlKind::ListView, "", IDC_COLOR_GROUP, 0, 0, 1, 1, CS_NOHEADER | CS_TOPROW, 4, 1},
          {IDC_MARK_PIN, ControlKind::CheckBox, "Mark Pin", 0, 4, 0, 1, 3},
          {IDOK, ControlKind::PushButton, "OK", 0, 5, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 5, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 5, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgStaticPinProperties::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_MARK_PIN, BN_CLICKED, &CDlgStaticPinProperties::OnMarkPin),
  };
  return map;
}

void CDlgStaticPinProperties::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_NET_NAME, m_strNetName);
  DDV_NetName(pDX, m_strNetName);
  DDX_Text(pDX, IDC_PIN_NAME, m_strPinName);
  DDX_Text(pDX, IDC_PIN_NUMBER, m_strPinNumber);
}

int CDlgStaticPinProperties::OnInitDialog() {
  CDialog::OnInitDialog();
  m_imageColors = ObjectColorSwatches();
  // The list shows one row; its top row is the choice. Unknown codes show red.
  FillColorList(*this, IDC_COLORS, m_nColor, kColorRows);
  CheckDlgButton(IDC_MARK_PIN, m_bMarkPin != 0);
  return 1;
}

void CDlgStaticPinProperties::OnOK() {
  // A refused net name keeps the dialog open, with nothing accepted.
  if (!UpdateData(1)) return;
  m_bEndedWithOk = 1;
  EndDialog(IDOK);
  m_nColor = ColorFromList(*this, IDC_COLORS, kColorRows);
  // Net names are matched in upper case. Pin numbers stay as the device file
  // spells them, since pins are found by their number.
  m_strNetName = AsciiUpper(m_strNetName);
}

}  // namespace tavrin
