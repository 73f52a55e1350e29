#pragma once
// The modal sheet of eight pages that shows what a device's BSDL file says and
// lets the user rename the device, set its global pin colours and cell view, load,
// save and clear its pins' net names and write pin and cell reports. It never reads the device: Device Options fills it
// from its own copies and the device's pin records, and takes the results back.
#include <array>
#include <string>
#include <vector>

#include "device/IdCodeEntry.h"
#include "devicedialogs/DevPinColorsP5.h"
#include "devicedialogs/DevPinStateP6.h"
#include "devicedialogs/DeviceCellInfoP3.h"
#include "devicedialogs/DeviceDesignWarningP7.h"
#include "devicedialogs/DeviceInfoP1.h"
#include "devicedialogs/DeviceLoadNetNamesP8.h"
#include "devicedialogs/DevicePinInfoP2.h"
#include "devicedialogs/DeviceViewFileP4.h"
#include "platform/Dialog.h"
#include "platform/TextLines.h"

namespace tavrin {

class CScanPin;

// Device Options' copies of one device as the sheet takes them, and the fields the
// sheet hands back into them.
struct CDeviceSheetCopies {
  std::string m_strDutName;  // the name the user sees and edits
  std::string m_strBsdlFile;
  std::string m_strEntity;
  std::string m_strPackage;
  std::string m_strInstructionCapture;
  std::string m_strCompliancePatterns;
  int m_nIrLength = 0;
  int m_nBoundaryLength = 0;
  std::string m_strBypassOpcode;
  std::string m_strSampleOpcode;
  std::string m_strExtestOpcode;
  std::string m_strIntestOpcode;  // empty for a device without INTEST
  int m_bHasIdcode = 0;
  std::array<IdCodeEntry, CDeviceInfoP1::kMaxIdCodes> m_aIdCodes;
  int m_nIdCodes = 0;
  std::vector<CScanPin*> m_apPins;  // the device's own records, not copies
  int m_nPins = 0;
  int m_nInputHigh = 0;
  int m_nInputLow = 0;
  int m_nOutputHigh = 0;
  int m_nOutputLow = 0;
  int m_nTristateHigh = 0;
  int m_nTristateLow = 0;
  int m_nStaticColor = 0;
  std::vector<std::string> m_astrStaticPinNames;
  std::vector<int> m_anStaticPinColors;
  int m_nStaticPins = 0;
  int m_nCellView = -1;
  std::string m_strNetNameFolder;
  std::string m_strDesignWarning;
  CTextLines m_astrBsdlLines;
  int m_nBsdlLines = 0;

  // Handed back: which groups the user asked to apply.
  int m_bInputChanged = 0;
  int m_bOutputChanged = 0;
  int m_bTristateChanged = 0;
  int m_bStaticChanged = 0;
  int m_bCellViewChanged = 0;
  int m_bNetNamesLoaded = 0;
  int m_bNetNamesCleared = 0;
};

class CDevicePropertySheet : public CPropertySheet {
 public:
  // Tabs in the order the user sees them.
  enum : int {
    kTabInfo,
    kTabPins,
    kTabCells,
    kTabPinColors,
    kTabCellView,
    kTabNetNames,
    kTabDesignWarning,
    kTabBsdlFile,
  };

  CDevicePropertySheet();

  int OnInitDialog() override;

  // Fills every page from Device Options' copies; each pin page gets its own
  // array of pointers to the device's records.
  void FillFrom(const CDeviceSheetCopies& copies);
  // The name and the net-name state come back whatever the result; colours, cell
  // view and the net-name folder only after OK.
  void HandBack(int nResult, CDeviceSheetCopies& copies) const;

  CDeviceInfoP1 m_pageInfo;
  CDevicePinInfoP2 m_pagePinInfo;
  CDeviceCellInfoP3 m_pageCellInfo;
  CDeviceViewFileP4 m_pageViewFile;
  CDevPinColorsP5 m_pagePinColors;
  CDevPinStateP6 m_pagePinState;
  CDeviceDesignWarningP7 m_pageDesignWarning;
  CDeviceLoadNetNamesP8 m_pageNetNames;
  std::string m_strDutName;
};

// What the Properties button of Device Options runs: the sheet on the copies,
// modally, and its results back into them. Returns the sheet's result.
int RunDevicePropertySheet(CDeviceSheetCopies& copies);

}  // namespace tavrin
