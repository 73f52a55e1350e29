/*
 * Builds the eight-page device sheet, fills its pages from one device's CDeviceSheetCopies before
 * it is shown, and copies the user's choices back afterwards. The pin, cell and net-name pages
 * each get their own vector of pointers to the same pin records, so one page can reorder its array
 * without changing another page's order or the caller's. RunDevicePropertySheet fixes the order of
 * calls: FillFrom, then DoModal, then HandBack with the modal result.
 */
#include "devicedialogs/DevicePropertySheet.h"

#include <algorithm>

namespace tavrin {

// The order of the AddPage calls sets the tab order, not the order the members are declared in; it
// matches the kTab enum, which puts the BSDL file page last.
CDevicePropertySheet::CDevicePropertySheet() : CPropertySheet("") {
  AddPage(&m_pageInfo);
  AddPage(&m_pagePinInfo);
  AddPage(&m_pageCellInfo);
  AddPage(&m_pagePinColors);
  AddPage(&m_pagePinState);
  AddPage(&m_pageNetNames);
  AddPage(&m_pageDesignWarning);
  AddPage(&m_pageViewFile);
}

int CDevicePropertySheet::OnInitDialog() {
  CPropertySheet::OnInitDialog();
  // This runs after the base init so the window exists; the title uses the name the sheet was
  // filled with, not a name edited on the first page.
  SetWindowText(m_strDutName + " Device Properties ");
  return 1;
}

namespace {

// The first nPins pointers, or none for a device without pins.
std::vector<CScanPin*> OwnArray(const CDeviceSheetCopies& copies) {
  // The count is clamped to the pointers actually present: a count of 10 with 8 pointers gives 8,
  // and a negative count gives none.
  const int n = std::clamp(copies.m_nPins, 0, static_cast<int>(copies.m_apPins.size()));
  return std::vector<CScanPin*>(copies.m_apPins.begin(), copies.m_apPins.begin() + n);
}

}  // namespace

void CDevicePropertySheet::FillFrom(const CDeviceSheetCopies& copies) {
  m_strDutName = copies.m_strDutName;

  CDeviceInfoP1& info = m_pageInfo;
  info.m_strBsdlFile = copies.m_strBsdlFile;
  info.m_strEntity = copies.m_strEntity;
  info.m_strPackage = copies.m_strPackage;
  info.m_strInstructionCapture = copies.m_strInstructionCapture;
  info.m_strCompliancePatterns = copies.m_strCompliancePatterns;
  info.m_strDutName = copies.m_strDutName;
  // The first page shows the pin count as text, taken from the count before any clamping.
  info.m_strPinCount = std::to_string(copies.m_nPins);
  info.m_nIrLength = copies.m_nIrLength;
  info.m_nBoundaryLength = copies.m_nBoundaryLength;
  info.m_strBypassOpcode = copies.m_strBypassOpcode;
  info.m_strSampleOpcode = copies.m_strSampleOpcode;
  info.m_strExtestOpcode = copies.m_strExtestOpcode;
  info.m_strIntestOpcode = copies.m_strIntestOpcode;
  info.m_bHasIdcode = copies.m_bHasIdcode;
  // Clearing first means no entry from an earlier fill survives past the copied count.
  info.m_aIdCodes = {};
  if (copies.m_bHasIdcode) {
    // Whatever count is handed in, at most kMaxIdCodes entries are copied, and a negative count
    // copies none.
    info.m_nIdCodes = std::clamp(copies.m_nIdCodes, 0, CDeviceInfoP1::kMaxIdCodes);
    for (int n = 0; n < info.m_nIdCodes; ++n) {
      const IdCodeEntry& from = copies.m_aIdCodes[static_cast<size_t>(n)];
      IdCodeEntry& to = info.m_aIdCodes[static_cast<size_t>(n)];
      to.m_strVersion = from.m_strVersion;
      to.m_strPartNumber = from.m_strPartNumber;
      to.m_strMfrCode = from.m_strMfrCode;
      to.m_strMfrName = from.m_strMfrName;
      to.m_strIdcode = from.m_strIdcode;
    }
  } else {
    // The value -1 marks a device without IDCODE, and the first entry holds the message shown in
    // its place.
    info.m_nIdCodes = -1;
    info.m_aIdCodes[0].m_strIdcode = "IDCODE not available in BSDL file";
  }

  // OwnArray makes a separate array for each of the three pin pages, so sorting on one page leaves
  // the others in their order.
  m_pagePinInfo.m_apPins = OwnArray(copies);
  m_pagePinInfo.m_nPins = copies.m_nPins;
  m_pagePinInfo.m_strBsdlFile = copies.m_strBsdlFile;
  m_pageCellInfo.m_apPins = OwnArray(copies);
  m_pageCellInfo.m_nPins = copies.m_nPins;
  m_pageCellInfo.m_strBsdlFile = copies.m_strBsdlFile;

  CDevPinColorsP5& colors = m_pagePinColors;
  colors.m_nInputHigh = copies.m_nInputHigh;
  colors.m_nInputLow = copies.m_nInputLow;
  colors.m_nOutputHigh = copies.m_nOutputHigh;
  colors.m_nOutputLow = copies.m_nOutputLow;
  colors.m_nTristateHigh = copies.m_nTristateHigh;
  colors.m_nTristateLow = copies.m_nTristateLow;
  colors.m_nStaticColor = copies.m_nStaticColor;
  colors.m_astrStaticPinNames = copies.m_astrStaticPinNames;
  colors.m_anStaticPinColors = copies.m_anStaticPinColors;
  colors.m_nStaticPins = copies.m_nStaticPins;

  m_pagePinState.m_nCellView = copies.m_nCellView;

  m_pageNetNames.m_apPins = OwnArray(copies);
  m_pageNetNames.m_nPins = copies.m_nPins;
  m_pageNetNames.m_strNetNameFolder = copies.m_strNetNameFolder;

  m_pageDesignWarning.m_strDesignWarning = copies.m_strDesignWarning;
  m_pageViewFile.m_astrBsdlLines = copies.m_astrBsdlLines;
  m_pageViewFile.m_nBsdlLines = copies.m_nBsdlLines;
}

void CDevicePropertySheet::HandBack(int nResult, CDeviceSheetCopies& copies) const {
  copies.m_strDutName = m_pageInfo.m_strDutName;
  // Loaded net names are already in the device's pin records.
  copies.m_bNetNamesLoaded = m_pageNetNames.m_bNetNamesLoaded;
  copies.m_bNetNamesCleared = m_pageNetNames.m_bNetNamesCleared;
  // Cancel, or any other result, stops here: colour, cell-view and folder changes made on the
  // pages are dropped.
  if (nResult != IDOK) return;

  const CDevPinColorsP5& colors = m_pagePinColors;
  copies.m_bInputChanged = colors.m_bInput;
  copies.m_bOutputChanged = colors.m_bOutput;
  copies.m_bTristateChanged = colors.m_bTristate;
  copies.m_bStaticChanged = colors.m_bStatic;
  copies.m_nInputHigh = colors.m_nInputHigh;
  copies.m_nInputLow = colors.m_nInputLow;
  copies.m_nOutputHigh = colors.m_nOutputHigh;
  copies.m_nOutputLow = colors.m_nOutputLow;
  copies.m_nTristateHigh = colors.m_nTristateHigh;
  copies.m_nTristateLow = colors.m_nTristateLow;
  copies.m_anStaticPinColors = colors.m_anStaticPinColors;
  copies.m_nCellView = m_pagePinState.m_nCellView;
  copies.m_bCellViewChanged = m_pagePinState.m_bCellViewChanged;
  copies.m_strNetNameFolder = m_pageNetNames.m_strNetNameFolder;
}

int RunDevicePropertySheet(CDeviceSheetCopies& copies) {
  CDevicePropertySheet sheet;
  sheet.FillFrom(copies);
  const int nResult = sheet.DoModal();
  sheet.HandBack(nResult, copies);
  return nResult;
}

}  // namespace tavrin
