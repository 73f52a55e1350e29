/*
 * Runs one round of the SPI Flash Utilities dialog. OnInitDialog shows the values the opener
 * stored, clears the request flags it has acted on, and enables each button from the m_bCan flags.
 * Each action button sets one request flag and ends the dialog as IDOK; the write buttons check
 * their hex box first. The shown flags and the two auto-update states stay set across rounds, so
 * displayed values persist while each request is seen once.
 */
#include "flash/engine/DlgFlashSpiUtilities.h"

#include "platform/Text.h"

namespace tavrin {

const DialogLayout& CDlgFlashSpiUtilities::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "SPI Flash Utilities",
      {
          {IDC_STATIC, ControlKind::Static, "Mfr ID", 0, 0, 2},
          {IDC_STATIC, ControlKind::Static, "ID2", 0, 0, 3},
          {IDC_STATIC, ControlKind::Static, "ID3", 0, 0, 4},
          {IDC_READ_ID, ControlKind::PushButton, "Read ID", 0, 1, 0, 2, 1},
          {IDC_STATIC, ControlKind::Static, "Prom:   0x", 0, 1, 1},
          {IDC_PROM_MFR_ID, ControlKind::Edit, "", 0, 1, 2, 1, 1, CS_READONLY, 4},
          {IDC_PROM_ID2, ControlKind::Edit, "", 0, 1, 3, 1, 1, CS_READONLY, 4},
          {IDC_PROM_ID3, ControlKind::Edit, "", 0, 1, 4, 1, 1, CS_READONLY, 4},
          {IDC_STATIC, ControlKind::Static, "File:   0x", 0, 2, 1},
          {IDC_FILE_MFR_ID, ControlKind::Edit, "", 0, 2, 2, 1, 1, CS_READONLY, 4},
          {IDC_FILE_ID2, ControlKind::Edit, "", 0, 2, 3, 1, 1, CS_READONLY, 4},
          {IDC_FILE_ID3, ControlKind::Edit, "", 0, 2, 4, 1, 1, CS_READONLY, 4},
          {IDC_READ_STATUS, ControlKind::PushButton, "Read Status Register", 0, 3, 0},
          {IDC_STATIC, ControlKind::Static, "0x:", 0, 3, 1},
          {IDC_STATUS_VALUE, ControlKind::Edit, "", 0, 3, 2, 1, 1, CS_READONLY, 4},
          {IDC_WRITE_STATUS, ControlKind::PushButton, "Write Status Register", 0, 4, 0},
          {IDC_STATIC, ControlKind::Static, "0x:", 0, 4, 1},
          {IDC_WRITE_STATUS_VALUE, ControlKind::Edit, "", 0, 4, 2, 1, 1, 0, 4},
          {IDC_AUTO_READ_STATUS, ControlKind::CheckBox, "Auto Update Read Status", 0, 4, 3, 1, 2},
          {IDC_READ_CONFIG, ControlKind::PushButton, "Read Config Register", 0, 5, 0},
          {IDC_STATIC, ControlKind::Static, "0x:", 0, 5, 1},
          {IDC_CONFIG_VALUE, ControlKind::Edit, "", 0, 5, 2, 1, 1, CS_READONLY, 4},
          {IDC_WRITE_CONFIG, ControlKind::PushButton, "Write Config Register", 0, 6, 0},
          {IDC_STATIC, ControlKind::Static, "0x:", 0, 6, 1},
          {IDC_WRITE_CONFIG_VALUE, ControlKind::Edit, "", 0, 6, 2, 1, 1, 0, 4},
          {IDC_AUTO_READ_CONFIG, ControlKind::CheckBox, "Auto Update Read Config", 0, 6, 3, 1, 2},
          {IDC_DEEP_POWER_DOWN, ControlKind::PushButton, "Deep Power Down", 0, 7, 0},
          {IDC_RELEASE_POWER_DOWN, ControlKind::PushButton, "Release Deep Power Down", 0, 7, 1, 1, 2},
          {IDOK, ControlKind::PushButton, "OK", 0, 8, 0, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 8, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiUtilities::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_READ_ID, BN_CLICKED, &CDlgFlashSpiUtilities::OnReadId),
      On(IDC_READ_STATUS, BN_CLICKED, &CDlgFlashSpiUtilities::OnReadStatus),
      On(IDC_WRITE_STATUS, BN_CLICKED, &CDlgFlashSpiUtilities::OnWriteStatus),
      On(IDC_READ_CONFIG, BN_CLICKED, &CDlgFlashSpiUtilities::OnReadConfig),
      On(IDC_WRITE_CONFIG, BN_CLICKED, &CDlgFlashSpiUtilities::OnWriteConfig),
      On(IDC_DEEP_POWER_DOWN, BN_CLICKED, &CDlgFlashSpiUtilities::OnDeepPowerDown),
      On(IDC_RELEASE_POWER_DOWN, BN_CLICKED, &CDlgFlashSpiUtilities::OnReleaseDeepPowerDown),
      On(IDC_AUTO_READ_STATUS, BN_CLICKED, &CDlgFlashSpiUtilities::OnAutoUpdateStatus),
      On(IDC_AUTO_READ_CONFIG, BN_CLICKED, &CDlgFlashSpiUtilities::OnAutoUpdateConfig),
  };
  return map;
}

// Writes lower-case hex with no prefix or padding, next to the layout's "0x" labels: 10 shows as
// "a" and 255 as "ff".
void CDlgFlashSpiUtilities::ShowValue(int nBox, int nValue) { SetDlgItemText(nBox, Format("%x", nValue)); }

int CDlgFlashSpiUtilities::OnInitDialog() {
  CDialog::OnInitDialog();
  // The power-down requests show nothing, so they are simply cleared on each opening. The read
  // requests below are cleared only after their values are shown.
  m_bDeepPowerDownRequest = 0;
  m_bReleaseRequest = 0;
  CheckDlgButton(IDC_AUTO_READ_STATUS, m_bAutoReadStatus);
  CheckDlgButton(IDC_AUTO_READ_CONFIG, m_bAutoReadConfig);
  // The IDs are shown once read and on every later opening, because m_bIdsShown stays 1; before
  // the first Read ID the six boxes stay empty.
  if (m_bReadIdRequest || m_bIdsShown) {
    ShowValue(IDC_PROM_MFR_ID, m_nPromMfrId);
    ShowValue(IDC_PROM_ID2, m_nPromId2);
    ShowValue(IDC_PROM_ID3, m_nPromId3);
    ShowValue(IDC_FILE_MFR_ID, m_nFileMfrId);
    ShowValue(IDC_FILE_ID2, m_nFileId2);
    ShowValue(IDC_FILE_ID3, m_nFileId3);
    m_bReadIdRequest = 0;
  }
  if (m_bReadStatusRequest || m_bStatusShown) {
    m_bReadStatusRequest = 0;
    ShowValue(IDC_STATUS_VALUE, m_nStatusValue);
  }
  if (m_bReadConfigRequest || m_bConfigShown) {
    m_bReadConfigRequest = 0;
    ShowValue(IDC_CONFIG_VALUE, m_nConfigValue);
  }
  // After a write, the written byte goes back into its box. With auto-update on, the status box
  // shows m_nStatusValue as the opener left it.
  if (m_bWriteStatusRequest) {
    m_bWriteStatusRequest = 0;
    ShowValue(IDC_WRITE_STATUS_VALUE, m_nWriteStatusValue);
    if (m_bAutoReadStatus) ShowValue(IDC_STATUS_VALUE, m_nStatusValue);
  }
  if (m_bWriteConfigRequest) {
    m_bWriteConfigRequest = 0;
    ShowValue(IDC_WRITE_CONFIG_VALUE, m_nWriteConfigValue);
    if (m_bAutoReadConfig) ShowValue(IDC_CONFIG_VALUE, m_nConfigValue);
  }
  // Availability is reapplied on every opening from the m_bCan flags. Each write flag governs its
  // button, value box and auto-update box together.
  GetDlgItem(IDC_READ_ID)->EnableWindow(m_bCanReadId != 0);
  GetDlgItem(IDC_READ_STATUS)->EnableWindow(m_bCanReadStatus != 0);
  for (int nId : {IDC_WRITE_STATUS, IDC_WRITE_STATUS_VALUE, IDC_AUTO_READ_STATUS})
    GetDlgItem(nId)->EnableWindow(m_bCanWriteStatus != 0);
  GetDlgItem(IDC_DEEP_POWER_DOWN)->EnableWindow(m_bCanDeepPowerDown != 0);
  GetDlgItem(IDC_RELEASE_POWER_DOWN)->EnableWindow(m_bCanRelease != 0);
  GetDlgItem(IDC_READ_CONFIG)->EnableWindow(m_bCanReadConfig != 0);
  for (int nId : {IDC_WRITE_CONFIG, IDC_WRITE_CONFIG_VALUE, IDC_AUTO_READ_CONFIG})
    GetDlgItem(nId)->EnableWindow(m_bCanWriteConfig != 0);
  return 1;
}

// Trace: "3f" becomes "3F", then 0*16+3 = 3 and 3*16+15 = 63. Text longer than two characters,
// such as "0x1" or "100", or any non-hex character gives -1. Valid results run from 0 to 255, so
// -1 cannot clash with a value.
int CDlgFlashSpiUtilities::ParseHex(const std::string& strText) {
  const std::string strUpper = AsciiUpper(strText);
  if (strUpper.empty() || strUpper.size() > 2) return -1;
  int nValue = 0;
  for (char c : strUpper) {
    int nDigit;
    if (c >= '0' && c <= '9') nDigit = c - '0';
    else if (c >= 'A' && c <= 'F') nDigit = c - 'A' + 10;
    else return -1;
    nValue = nValue * 16 + nDigit;
  }
  return nValue;
}

// The empty case is checked first so each caller can give its own prompt. On either failure the
// message box is shown before returning, and nValue is left as it was.
bool CDlgFlashSpiUtilities::CheckHexByte(int nBox, const char* pszEmptyMessage, int& nValue) {
  const std::string strText = GetDlgItemText(nBox);
  if (strText.empty()) {
    AfxMessageBox(pszEmptyMessage, MB_OK);
    return false;
  }
  // Text with a space, e.g. " 1", fails here because the space is not a hex digit.
  const int n = ParseHex(strText);
  if (n < 0) {
    AfxMessageBox("Value must be a hex number from 0x0 to 0xFF.", MB_OK);
    return false;
  }
  nValue = n;
  return true;
}

void CDlgFlashSpiUtilities::OnReadId() {
  // The opener sees the request once, while m_bIdsShown keeps the ID boxes filled on later
  // openings.
  m_bReadIdRequest = 1;
  m_bIdsShown = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnReadStatus() {
  m_bReadStatusRequest = 1;
  m_bStatusShown = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnWriteStatus() {
  // On a bad or empty value the dialog stays open and no request is recorded.
  if (!CheckHexByte(IDC_WRITE_STATUS_VALUE, "Enter a value to write to the status register.", m_nWriteStatusValue))
    return;
  m_bWriteStatusRequest = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnReadConfig() {
  m_bReadConfigRequest = 1;
  m_bConfigShown = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnWriteConfig() {
  // This is the same check as the status write; the parsed byte lands in m_nWriteConfigValue only
  // when it passes.
  if (!CheckHexByte(IDC_WRITE_CONFIG_VALUE, "Enter a value to write to the config register.", m_nWriteConfigValue))
    return;
  m_bWriteConfigRequest = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnDeepPowerDown() {
  m_bDeepPowerDownRequest = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnReleaseDeepPowerDown() {
  m_bReleaseRequest = 1;
  EndDialog(IDOK);
}

void CDlgFlashSpiUtilities::OnAutoUpdateStatus() {
  // The member, not the box's own state, is the source of truth. It is flipped and the box is set
  // to match, and OnInitDialog restores the box from it on the next opening.
  m_bAutoReadStatus = !m_bAutoReadStatus;
  CheckDlgButton(IDC_AUTO_READ_STATUS, m_bAutoReadStatus);
}

void CDlgFlashSpiUtilities::OnAutoUpdateConfig() {
  m_bAutoReadConfig = !m_bAutoReadConfig;
  CheckDlgButton(IDC_AUTO_READ_CONFIG, m_bAutoReadConfig);
}

}  // namespace tavrin
