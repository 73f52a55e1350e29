#pragma once
// Device Options: the mode a chain device is operated in, its integrity test and
// what entering EXTEST or INTEST does to its drive cells. It works on copies that
// CScanObj::ShowDeviceOptions fills and takes back after OK; only the pins are the
// device's own records, which the property sheet edits in place.
#include <array>
#include <list>
#include <string>
#include <vector>

#include "device/IdCodeEntry.h"
#include "platform/Dialog.h"
#include "platform/TextLines.h"

namespace tavrin {

class CScanPin;
struct CDeviceSheetCopies;

class CDlgDeviceOptions : public CDialog {
 public:
  enum : int {
    IDD = 155,
    IDC_BYPASS = 1751,
    IDC_SAMPLE_PRELOAD = 1752,
    IDC_EXTEST = 1753,
    IDC_INTEST = 1754,
    IDC_MINIMAL = 1353,
    IDC_FULL = 1354,
    IDC_APPLY_FREEZE = 1618,
    IDC_APPLY_FORCE_OTHERS = 1619,
    IDC_APPLY_FORCE_ALL = 1620,
    IDC_FREEZE_TEXT = 1621,
    IDC_FORCE_OTHERS_TEXT = 1622,
    IDC_FORCE_ALL_TEXT = 1623,
    IDC_PROPERTIES = 1141,
    IDC_REPLACE_BSDL = 1867,
  };
  // The modes of the radio group; a device in IDCODE shows none of them.
  enum : int { kModeBypass = 0, kModeSamplePreload = 1, kModeExtest = 2, kModeIntest = 3, kModeIdcode = 4 };
  static constexpr int kMaxIdCodes = 15;

  CDlgDeviceOptions();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void OnBypass();
  void OnSamplePreload();
  void OnExtest();
  void OnIntest();
  void OnMinimal();
  void OnFull();
  void OnProperties();
  void OnReplaceBsdl();

  // The property sheet's view of the copies held here.
  CDeviceSheetCopies MakeSheetCopies() const;
  // What the sheet hands back after it closed with nResult.
  void TakeSheetResults(int nResult, const CDeviceSheetCopies& copies);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void EnableExtestOptions(int bEnable);
  // Loaded net names reach the LEDs, toggles, bars and segments bound to the pins.
  void CarryNetNamesIntoBindings() const;

 public:
  int m_nMode = kModeBypass;
  int m_bFull = 0;
  int m_bMinimal = 0;
  int m_nExtestApply = 0;  // 0 freeze other pins, 1 force them safe, 2 force all safe
  std::list<std::string> m_listOtherNames;
  int m_nIntegrityTest = 0;  // 0 off, 1 minimal, 2 full

  // Copies of the device for the property sheet.
  std::string m_strBsdlPath;
  std::string m_strProgramDir;
  std::string m_strEntity;
  std::string m_strPackage;
  int m_nPins = 0;
  int m_nIrLength = 0;
  int m_nBoundaryLength = 0;
  std::string m_strInstructionCapture;
  std::string m_strCompliancePatterns;
  // Most significant bit first, as the BSDL file writes them.
  std::string m_strBypassOpcode;
  std::string m_strSampleOpcode;
  std::string m_strExtestOpcode;
  std::string m_strIntestOpcode;  // empty for a device without INTEST
  std::array<IdCodeEntry, kMaxIdCodes> m_aIdCodes;
  int m_nIdCodes = 0;
  CTextLines m_astrBsdlText;
  int m_nBsdlTextLines = 0;
  std::string m_strDesignWarning;

  std::string m_strDeviceName;  // the key bindings find the device by, upper case
  std::string m_strDutName;     // the name the user sees and edits, unique in the chain
  std::string m_strNetNameFolder;
  int m_bBypassDevice = 0;
  int m_bHasIdcode = 0;
  int m_bHasIntest = 0;
  int m_bFlashProgOpen = 0;
  // The device's own pin records; none for a bypass device.
  std::vector<CScanPin*> m_apPins;
  int m_bShowEntryWarning = 1;
  int m_nInitialMode = kModeBypass;
  int m_bReplaceBsdl = 0;
  // The property sheet loaded or cleared net names: the document changed even
  // when this dialog is cancelled.
  int m_bNetNamesChanged = 0;

  // Pin colours and the cell view; each group comes back with the flag that the
  // property sheet set when the user asked to apply it.
  int m_nInputHighColor = 0;
  int m_nInputLowColor = 0;
  int m_nOutputHighColor = 0;
  int m_nOutputLowColor = 0;
  int m_nTristateHighColor = 0;
  int m_nTristateLowColor = 0;
  int m_nStaticColor = 0;
  std::vector<std::string> m_astrStaticPinNames;
  std::vector<int> m_anStaticPinColors;
  int m_nStaticPinNames = 0;
  int m_nViewAllPinsAs = -1;
  int m_bInputColorsChanged = 0;
  int m_bOutputColorsChanged = 0;
  int m_bTristateColorsChanged = 0;
  int m_bStaticColorsChanged = 0;
  int m_bViewAllPinsChanged = 0;
};

}  // namespace tavrin
