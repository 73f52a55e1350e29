// Canvas objects: adding a multi switch and changing one. Every bound row
// drives its cell at once, from the switch's state and the row's active level.
#include <memory>
#include <utility>
#include <vector>

#include "document/ZelvorDoc.h"
#include "objects/ScanMulti.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Without rows the switch is undefined. A row whose device or pin is gone binds
// nothing but stays with the switch.
void ApplyRows(CZelvorDoc& doc, CScanMulti& multi, std::vector<CMultiSwitchRow> aRows) {
  multi.m_bUndefined = aRows.empty() ? 1 : 0;
  multi.SetRows(std::move(aRows));
  if (!multi.m_bUndefined) doc.BindMultiSwitch(multi);
}

}  // namespace

void CZelvorDoc::OnUpdateAddMultiSwitch(CCmdUI* pCmdUI) { EnableUnlessScriptPlays(pCmdUI); }

void CZelvorDoc::OnAddMultiSwitch() {
  if (m_bScriptPlaying) return;
  CDlgAddMultiSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nMultiCount = m_nMultiCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    ++m_nMultiCount;
    auto multi = std::make_unique<CScanMulti>();
    multi->m_strName = dlg.m_strName;
    multi->m_strLabel = dlg.m_strLabel;
    multi->m_strHoverText = dlg.m_strHoverText;
    multi->m_nColor = dlg.m_nColor;
    CScanMulti* p = AddNewObject(std::move(multi), m_listMultis, m_listSelMultis);
    ApplyRows(*this, *p, std::move(dlg.m_listRows));
  }
  EnableEditsFor(m_listSelMultis);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifyMultiSwitch(CScanMulti& multi) {
  // Marked before the dialog, as for every switch: even a cancelled Modify of a
  // switch counts as a change.
  m_bDirty = 1;
  CDlgAddMultiSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nMultiCount = m_nMultiCount;
  dlg.m_bModify = 1;
  dlg.m_strName = multi.m_strName;
  dlg.m_strLabel = multi.m_strLabel;
  dlg.m_nColor = multi.m_nColor;
  dlg.m_strHoverText = multi.m_strHoverText;
  dlg.m_listRows = multi.m_pRows;
  if (dlg.DoModal() != IDOK) return;

  // The old bindings are the switch's own rows, which the dialog left alone.
  UnbindMultiSwitch(multi);
  multi.m_strName = dlg.m_strName;
  multi.m_strLabel = dlg.m_strLabel;
  multi.m_strHoverText = dlg.m_strHoverText;
  multi.m_nColor = dlg.m_nColor;
  ApplyRows(*this, multi, std::move(dlg.m_listRows));
  m_bViewChanged = 1;
}

}  // namespace tavrin
