#include "script/DlgSvfText.h"

namespace tavrin {

namespace {
// The templates' group boxes have no id; this one only lets the layout put the edit inside it.
enum : int { IDC_SVF_TEXT_GROUP = 0xE001 };
}  // namespace

CDlgSvfText::CDlgSvfText(int nTemplateId, const char* szCaption, int nEditId)
    : CDialog(nTemplateId),
      m_nEditId(nEditId),
      m_layout{nTemplateId,
               szCaption,
               {
                   {IDC_SVF_TEXT_GROUP, ControlKind::GroupBox, "Enter Text", 0, 0, 0, 1, 3},
                   {nEditId, ControlKind::Edit, "", IDC_SVF_TEXT_GROUP, 0, 0, 1, 1, CS_MULTILINE, 40, 3},
                   {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
                   {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1},
                   {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
               }} {}

void CDlgSvfText::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, m_nEditId, m_strText);
  DDV_MaxChars(pDX, m_strText, kMaxText);
}

}  // namespace tavrin
