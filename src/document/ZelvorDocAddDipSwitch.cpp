// Canvas objects: adding a DIP switch and changing one. Every bound lever drives
// its cell as soon as it is bound.
#include <memory>

#include "document/ZelvorDoc.h"
#include "objects/ScanDIPswitch.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "platform/Ui.h"

namespace tavrin {

void CZelvorDoc::OnAddDipSwitch() {
  if (m_bScriptPlaying) return;
  CDlgAddDIPSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nDipSwitchCount;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto dip = std::make_unique<CScanDIPswitch>();
    ++m_nDipSwitchCount;
    dip->m_strName = dlg.m_strName;
    dip->m_strLabel = dlg.m_strLabel;
    dip->m_aPositions = dlg.m_aPositions;
    BindDipSwitch(*AddNewObject(std::move(dip), m_listDipSwitches, m_listSelDipSwitches));
  }
  EnableEditsFor(m_listSelDipSwitches);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifyDipSwitch(CScanDIPswitch& dip) {
  // Marked before the dialog, as for every switch: even a cancelled Modify of a
  // switch counts as a change.
  m_bDirty = 1;
  CDlgAddDIPSwitch dlg;
  dlg.OfferDevices(m_listDevices);
  dlg.m_nNameCounter = m_nDipSwitchCount;
  dlg.m_bModify = 1;
  dlg.m_strName = dip.m_strName;
  dlg.m_strLabel = dip.m_strLabel;
  dlg.m_aPositions = dip.m_aPositions;
  if (dlg.DoModal() != IDOK) return;

  // The old bindings are the switch's own records, which the dialog left alone.
  UnbindDipSwitch(dip);
  dip.m_strName = dlg.m_strName;
  dip.m_strLabel = dlg.m_strLabel;
  dip.m_aPositions = dlg.m_aPositions;
  BindDipSwitch(dip);
  m_bViewChanged = 1;
}

}  // namespace tavrin
