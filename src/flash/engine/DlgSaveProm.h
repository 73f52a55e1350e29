#pragma once
// "Save Prom To File": the file, the region (the page on screen or an address
// range) and the format of a PROM contents file. Lives on the View Prom
// window's stack for one save; the caller reads the result fields after it.
#include <cstdint>
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSaveProm : public CDialog {
 public:
  enum { IDD = 7157 };
  enum ControlId : int {
    IDC_CURRENT_VIEW = 2127,
    IDC_ADDRESS_RANGE = 2128,
    IDC_INTEL_HEX = 2129,
    IDC_START_ADDRESS = 2130,
    IDC_END_ADDRESS = 2131,
    IDC_FILE_NAME = 2132,
    IDC_BROWSE = 2133,
    IDC_SRECORD = 2134,
    IDC_REGION_GROUP = 2135,
    IDC_FORMAT_GROUP = 2136,
  };
  static constexpr const char* kMsgNoFile = "You must select a file to save to.";

  CDlgSaveProm();
  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnCurrentView();
  void OnAddressRange();
  void OnBrowse();
  void OnIntelHex();
  void OnSrecord();
  // Upper-cases what is typed into an address box.
  void OnChangeStartAddress() { UpperCaseBox(IDC_START_ADDRESS); }
  void OnChangeEndAddress() { UpperCaseBox(IDC_END_ADDRESS); }

  // Hex digits weighted from the right; any other character counts as 0, the
  // sum wraps at 32 bits.
  static std::uint32_t ParseHex(const std::string& strText);

  std::string m_strFileName;
  int m_bAddressRange = 0;
  std::uint32_t m_nStartAddress = 0;
  std::uint32_t m_nEndAddress = 0;
  std::uint32_t m_nViewStartAddress = 0;
  std::uint32_t m_nViewEndAddress = 0;
  int m_bSrecord = 0;
  int m_bSaved = 0;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void SetRegionRadios();
  void SetFormatRadios();
  void UpperCaseBox(int nId);
};

}  // namespace tavrin
