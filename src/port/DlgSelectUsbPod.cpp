/*
 * Lays out and runs the pod chooser. OnInitDialog lists the entries the opener filled in and
 * selects the first one. OK turns the list selection into the 1-based m_nSelected and then ends
 * the dialog with IDOK; no other path writes m_nSelected.
 */
#include "port/DlgSelectUsbPod.h"

#include <algorithm>

namespace tavrin {

CDlgSelectUsbPod::CDlgSelectUsbPod(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgSelectUsbPod::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Select USB Pod",
      {
          {IDC_STATIC, ControlKind::Static, "There are multiple Pods, please select the one you want to use.", 0, 0,
           0, 1, 2},
          {IDC_POD_LIST, ControlKind::ListBox, "", 0, 1, 0, 1, 2, 0, 28, 6},
          {IDC_OK_BUTTON, ControlKind::PushButton, "OK", 0, 2, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 2, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSelectUsbPod::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_OK_BUTTON, BN_CLICKED, &CDlgSelectUsbPod::OnOkButton),
  };
  return map;
}

int CDlgSelectUsbPod::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  CListBox list = GetListBox(IDC_POD_LIST);
  // Only as many entries are listed as both m_nEntries and the vector allow. A negative count
  // lists none, and a count above the vector's size never reads past its end.
  const int nShown = std::clamp(m_nEntries, 0, static_cast<int>(m_astrEntries.size()));
  for (int n = 0; n < nShown; ++n) list.AddString(m_astrEntries[static_cast<size_t>(n)]);
  if (nShown > 0) list.SetCurSel(0);
  return 1;
}

void CDlgSelectUsbPod::OnOkButton() {
  const int nSel = GetListBox(IDC_POD_LIST).GetCurSel();
  // Nothing chosen: the dialog stays until a pod is chosen or Cancel is pressed.
  if (nSel < 0) return;
  // The list is 0-based while the opener's pod index is 1-based, so the second entry gives 2.
  m_nSelected = nSel + 1;
  EndDialog(IDOK);
}

}  // namespace tavrin
