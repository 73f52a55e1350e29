// Canvas objects: adding a thumbwheel and modifying one. Both end by driving
// the wheel's digit into the cells its bits name.
#include "document/ZelvorDoc.h"

#include <memory>

#include "objects/ScanDIPswitch.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Takes the settings the dialog returns with OK.
void TakeDialogResult(const CDlgAddThumbWheel& dlg, CScanThumbWheel& wheel) {
  wheel.m_nType = dlg.m_nType;
  wheel.m_strName = dlg.m_strName;
  wheel.m_strLabel = dlg.m_strLabel;
  wheel.m_bInvert = dlg.m_bInvert;
  wheel.m_nValue = dlg.m_nValue;
  wheel.m_aBits = dlg.m_aBits;
}

void PrepareDialog(const CZelvorDoc& doc, CDlgAddThumbWheel& dlg) {
  dlg.OfferDevices(doc.m_listDevices);
  for (const auto& p : doc.m_listThumbWheels) dlg.m_listThumbWheels.push_back(p.get());
  for (const auto& p : doc.m_listToggles) dlg.m_listToggles.push_back(p.get());
  for (const auto& p : doc.m_listDipSwitches) dlg.m_listDipSwitches.push_back(p.get());
  dlg.m_nThumbWheelCount = doc.m_nThumbWheelCount;
}

}  // namespace

void CZelvorDoc::AddThumbWheel(int nType) {
  CDlgAddThumbWheel dlg;
  PrepareDialog(*this, dlg);
  dlg.m_nType = nType;
  if (dlg.DoModal() == IDOK) {
    m_bDirty = 1;
    auto wheel = std::make_unique<CScanThumbWheel>();
    ++m_nThumbWheelCount;
    TakeDialogResult(dlg, *wheel);
    CScanThumbWheel* p = AddNewObject(std::move(wheel), m_listThumbWheels, m_listSelThumbWheels);
    // The states first: binding drives them into the cells at once.
    p->SetBitsFromDigit();
    BindThumbWheel(*p);
  }
  EnableEditsFor(m_listSelThumbWheels);
  m_bViewChanged = 1;
}

void CZelvorDoc::ModifyThumbWheel(CScanThumbWheel& wheel) {
  // Marked before the dialog, as for every switch: even a cancelled Modify of a
  // switch counts as a change.
  m_bDirty = 1;
  CDlgAddThumbWheel dlg;
  PrepareDialog(*this, dlg);
  dlg.m_bModify = 1;
  dlg.m_nType = wheel.m_nType;
  dlg.m_strName = wheel.m_strName;
  dlg.m_strLabel = wheel.m_strLabel;
  dlg.m_nValue = wheel.m_nValue;
  dlg.m_bInvert = wheel.m_bInvert;
  dlg.m_aBits = wheel.m_aBits;
  if (dlg.DoModal() != IDOK) return;

  // The old type says which bits were bound.
  UnbindThumbWheel(wheel);
  TakeDialogResult(dlg, wheel);
  wheel.SetBitsFromDigit();
  BindThumbWheel(wheel);
  m_bViewChanged = 1;
}

}  // namespace tavrin
