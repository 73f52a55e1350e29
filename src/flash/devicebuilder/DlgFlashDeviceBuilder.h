#pragma once
// The Flash Device Builder: a modal sheet of three pages over one flash device
// definition that lives only as long as the sheet. What the user saves from any
// page, a flash device file, is all that stays.
#include <string>
#include <vector>

#include "flash/devicebuilder/DlgFlashDBDevGeometryP1.h"
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceTimingP2.h"
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceVoltP3.h"
#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/devicebuilder/ScanFlashDeviceDef.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashDeviceBuilder : public CPropertySheet {
 public:
  enum : int { kPageGeometry, kPageTiming, kPageVoltages };

  CDlgFlashDeviceBuilder();

  int OnInitDialog() override;
  // Every page works on pDef and gets its own copy of the manufacturer table.
  void AttachPages(CScanFlashDeviceDef* pDef, const std::vector<CFlashMfrEntry>& aFlashMfr, int nFlashMfr,
                   const std::string& strWorkDir);

  CDlgFlashDBDevGeometryP1 m_pageGeometry;
  CDlgFlashDBDevIntrfaceTimingP2 m_pageTiming;
  CDlgFlashDBDevIntrfaceVoltP3 m_pageVoltages;
};

// The Tools command: a fresh definition, the sheet over it, run modally; OK and
// Cancel end it alike. strWorkDir ends with a separator; the files go to its
// FlashDevices folder. Returns the sheet's result.
int RunFlashDeviceBuilder(const std::vector<CFlashMfrEntry>& aFlashMfr, int nFlashMfr, const std::string& strWorkDir);

}  // namespace tavrin
