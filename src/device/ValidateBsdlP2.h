#pragma once
// "Details", the second page of Validate BSDL: for one chosen device every
// compared field as its BSDL file has it and as the chain gave it, each with
// PASS or FAIL, and Repeat. Every showing of the page validates the chain
// again; choosing another device or IDCODE entry only redisplays. The devices
// and the port belong to the document; the page keeps its own JEDEC table.
#include <string>
#include <vector>

#include "document/JedecMfrEntry.h"
#include "platform/Dialog.h"

namespace tavrin {

class CJtagPort;
class CScanObj;

class CValidateBsdlP2 : public CPropertyPage {
 public:
  static constexpr const char* kNoIdcodes = "There are no IdCodes available in this bsdl";
  enum : int {
    IDD = 247,
    IDC_IDCODE_COMBO = 1661,
    IDC_DEVICE_COMBO = 1662,
    IDC_BSDL_VERSION = 1663,
    IDC_BSDL_PART_NUMBER = 1664,
    IDC_BSDL_MFR_CODE = 1665,
    IDC_BSDL_MFR_NAME = 1666,
    IDC_READ_VERSION = 1667,
    IDC_READ_PART_NUMBER = 1668,
    IDC_READ_MFR_CODE = 1669,
    IDC_READ_MFR_NAME = 1670,
    IDC_READ_IDCODE = 1671,
    IDC_VERSION_RESULT = 1672,
    IDC_PART_NUMBER_RESULT = 1673,
    IDC_BSDL_BOUNDARY_LENGTH = 1678,
    IDC_BSDL_IR_CAPTURE = 1679,
    IDC_READ_BOUNDARY_LENGTH = 1680,
    IDC_READ_IR_CAPTURE = 1681,
    IDC_MFR_CODE_RESULT = 1683,
    IDC_MFR_NAME_RESULT = 1684,
    IDC_BOUNDARY_LENGTH_RESULT = 1685,
    IDC_IR_CAPTURE_RESULT = 1686,
    IDC_IDCODE_RESULT = 1688,
    IDC_REPEAT = 1865,
  };

  CValidateBsdlP2();

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  int OnSetActive() override;
  void OnRepeat();
  void OnSelchangeDevice();
  void OnSelchangeIdcode();

  // Validates the chain; the results are in the devices.
  void RunValidation();
  // Remembers the chosen device, validates, refills the device list and shows
  // the remembered device again.
  void Repeat();
  // Shows device n (0-based, chain order) from what the last validation left.
  void ShowDevice(int nDevice);

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  CScanObj* Device(int nDevice) const;
  void ClearIdcodeRows();
  // The IDCODE rows for the device's entry n, or for an empty BSDL side when
  // n is -1.
  void ShowIdcodeEntry(const CScanObj& device, int nEntry);
  void SetResult(int nId, bool bPass);

 public:
  std::vector<CScanObj*> m_apDevices;
  int m_nDevice = 0;
  int m_bRepeating = 0;
  int m_nRepeatDevice = 0;
  CJtagPort* m_pPort = nullptr;
  std::vector<CJedecMfrEntry> m_aJedecMfr;
  int m_nJedecMfr = 0;
  // The last validation could not reach the chain: nothing it shows passes.
  int m_bPortFailed = 0;
};

}  // namespace tavrin
