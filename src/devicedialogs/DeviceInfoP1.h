#pragma once
// "Device Information", the first page of the device property sheet: what the
// BSDL file says about the device, its IDCODE alternatives, and the one box the
// user may edit, the device's name. The sheet's opener fills the members and
// reads m_strDutName back afterwards.
#include <array>
#include <string>

#include "device/IdCodeEntry.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDeviceInfoP1 : public CPropertyPage {
 public:
  static constexpr int kMaxIdCodes = 15;
  enum : int {
    IDD = 106,
    IDC_BSDL_FILE = 1007,
    IDC_ENTITY = 1008,
    IDC_PIN_COUNT = 1009,
    IDC_PACKAGE = 1013,
    IDC_INSTRUCTION_CAPTURE = 1421,
    IDC_COMPLIANCE_PATTERNS = 1422,
    IDC_DEVICE_NAME = 1418,
    IDC_IR_LENGTH = 1419,
    IDC_BOUNDARY_LENGTH = 1420,
    IDC_BYPASS = 1641,
    IDC_SAMPLE = 1631,
    IDC_EXTEST = 1638,
    IDC_INTEST = 1643,
    IDC_IDCODE = 1640,
    IDC_VERSION = 1627,
    IDC_PART_NUMBER = 1628,
    IDC_MFR_ID = 1629,
    IDC_MFR = 1630,
  };

  CDeviceInfoP1();

  const DialogLayout& GetLayout() const override;
  void DoDataExchange(CDataExchange* pDX) override;
  int OnInitDialog() override;
  int OnKillActive() override;
  void OnCancel() override;
  void OnSelchangeIdcode();
  void ShowIdCode(int nEntry);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // Takes the name box trimmed; stores it unless it is refused, with its message.
  bool TakeDeviceName();

 public:
  std::string m_strBsdlFile;
  std::string m_strEntity;
  std::string m_strPinCount;
  std::string m_strPackage;
  std::string m_strInstructionCapture;
  std::string m_strCompliancePatterns;
  std::string m_strDutName;
  int m_nIrLength = 0;
  int m_nBoundaryLength = 0;
  std::string m_strBypassOpcode;
  std::string m_strSampleOpcode;
  std::string m_strExtestOpcode;
  std::string m_strIntestOpcode;
  int m_bHasIdcode = 0;
  std::array<IdCodeEntry, kMaxIdCodes> m_aIdCodes;
  int m_nIdCodes = -1;
};

}  // namespace tavrin
