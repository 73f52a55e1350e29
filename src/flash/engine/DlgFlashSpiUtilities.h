#pragma once
// The SPI Flash Utilities front end: each button records one request and ends
// the dialog; the opener carries it out and runs the dialog again, so the
// values and shown flags persist between openings while requests clear.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgFlashSpiUtilities : public CDialog {
 public:
  enum : int {
    IDD = 7186,
    IDC_READ_ID = 2340,
    IDC_READ_STATUS = 2341,
    IDC_DEEP_POWER_DOWN = 2342,
    IDC_WRITE_STATUS = 2343,
    IDC_RELEASE_POWER_DOWN = 2344,
    IDC_PROM_MFR_ID = 2345,
    IDC_PROM_ID2 = 2346,
    IDC_PROM_ID3 = 2347,
    IDC_FILE_MFR_ID = 2348,
    IDC_FILE_ID2 = 2349,
    IDC_FILE_ID3 = 2350,
    IDC_STATUS_VALUE = 2351,
    IDC_WRITE_STATUS_VALUE = 2352,
    IDC_AUTO_READ_STATUS = 2353,
    IDC_READ_CONFIG = 2354,
    IDC_WRITE_CONFIG = 2355,
    IDC_CONFIG_VALUE = 2356,
    IDC_AUTO_READ_CONFIG = 2357,
    IDC_WRITE_CONFIG_VALUE = 2358,
  };

  CDlgFlashSpiUtilities() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnReadId();
  void OnReadStatus();
  void OnWriteStatus();
  void OnReadConfig();
  void OnWriteConfig();
  void OnDeepPowerDown();
  void OnReleaseDeepPowerDown();
  void OnAutoUpdateStatus();
  void OnAutoUpdateConfig();

  // The box's text as a byte: false, after its message, when the box is empty
  // (pszEmptyMessage) or holds anything but one or two hexadecimal digits.
  bool CheckHexByte(int nBox, const char* pszEmptyMessage, int& nValue);
  // One or two hexadecimal digits, either case, to their value; -1 otherwise.
  static int ParseHex(const std::string& strText);

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_bReadIdRequest = 0;
  int m_bReadStatusRequest = 0;
  int m_bWriteStatusRequest = 0;
  int m_bDeepPowerDownRequest = 0;
  int m_bReleaseRequest = 0;
  int m_bReadConfigRequest = 0;
  int m_bWriteConfigRequest = 0;
  int m_bIdsShown = 0;
  int m_bStatusShown = 0;
  int m_bConfigShown = 0;
  int m_nPromMfrId = 0;
  int m_nFileMfrId = 0;
  int m_nPromId2 = 0;
  int m_nFileId2 = 0;
  int m_nPromId3 = 0;
  int m_nFileId3 = 0;
  int m_nStatusValue = 0;
  int m_nWriteStatusValue = 0;
  int m_bAutoReadStatus = 1;
  int m_nConfigValue = 0;
  int m_nWriteConfigValue = 0;
  int m_bAutoReadConfig = 1;
  int m_bCanReadId = 0;
  int m_bCanDeepPowerDown = 0;
  int m_bCanRelease = 0;
  int m_bCanReadConfig = 0;
  int m_bCanWriteConfig = 0;
  int m_bCanWriteStatus = 0;
  int m_bCanReadStatus = 0;

 private:
  void ShowValue(int nBox, int nValue);
};

}  // namespace tavrin
