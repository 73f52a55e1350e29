/*
 * Assembles the three-page sheet over one definition and runs it modally. RunFlashDeviceBuilder
 * makes the definition a local, points every page at it through AttachPages before DoModal, and
 * the definition ends when the call returns.
 */
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"

namespace tavrin {

CDlgFlashDeviceBuilder::CDlgFlashDeviceBuilder() : CPropertySheet("") {
  // Pages are added in the order of the kPage constants, geometry first.
  AddPage(&m_pageGeometry);
  AddPage(&m_pageTiming);
  AddPage(&m_pageVoltages);
}

int CDlgFlashDeviceBuilder::OnInitDialog() {
  const int nResult = CPropertySheet::OnInitDialog();
  // Set after the base initialization, because the sheet is constructed with an empty caption.
  SetWindowText("Flash Device Builder");
  return nResult;
}

void CDlgFlashDeviceBuilder::AttachPages(CScanFlashDeviceDef* pDef, const std::vector<CFlashMfrEntry>& aFlashMfr,
                                         int nFlashMfr, const std::string& strWorkDir) {
  m_pageGeometry.Attach(pDef, aFlashMfr, nFlashMfr, strWorkDir);
  m_pageTiming.Attach(pDef, aFlashMfr, nFlashMfr, strWorkDir);
  m_pageVoltages.Attach(pDef, aFlashMfr, nFlashMfr, strWorkDir);
}

int RunFlashDeviceBuilder(const std::vector<CFlashMfrEntry>& aFlashMfr, int nFlashMfr, const std::string& strWorkDir) {
  // The manufacturer stays unnamed until the Device Geometry page opens and
  // takes the table's first entry.
  CScanFlashDeviceDef def;
  CDlgFlashDeviceBuilder sheet;
  // Must come before DoModal: until attached, each page edits only its own private definition.
  sheet.AttachPages(&def, aFlashMfr, nFlashMfr, strWorkDir);
  return sheet.DoModal();
}

}  // namespace tavrin
