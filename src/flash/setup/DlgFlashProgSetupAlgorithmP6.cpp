/*
 * Keeps the Algorithm page's check boxes and two text boxes in step with the setup record. Each
 * click flips its setup field through Toggle, redraws the box from that field and enables the
 * controls that depend on it. The device file line follows m_bForceSpecifiedTableLookup, whose
 * inverse the Automatically Detect box shows. The delay box follows the ID Code Delay box, and
 * Automatically Unlock Blocks follows the lock-bit box. The two text boxes go back into the setup
 * only on leaving the page or before a save, the delay through ParseDelay, and a delay that does
 * not parse stops both. RefreshAlgorithmPage redraws the whole page from the setup when it is
 * shown or cleared.
 */
#include "flash/setup/DlgFlashProgSetupAlgorithmP6.h"

#include "platform/CommonDialogs.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

using AlgorithmPage = CDlgFlashProgSetupAlgorithmP6;

constexpr const char* kDeviceFileFilter = "AllFiles (*.flash)|*.flash|Text Files (*.txt)|*.txt||";

}  // namespace

const DialogLayout& CDlgFlashProgSetupAlgorithmP6::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Algorithm Options",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_FLOW_GROUP, ControlKind::GroupBox, "General Flow", 0, 1, 0, 1, 4},
          {IDC_RESET_JTAG_CHAIN, ControlKind::CheckBox, "Reset JTAG Chain before Programming", IDC_FLOW_GROUP, 0, 0,
           1, 3},
          {IDC_USE_EMBEDDED_CFI, ControlKind::CheckBox, "Use embedded CFI information if available", IDC_FLOW_GROUP,
           1, 0, 1, 3},
          {IDC_AUTO_DETECT_DEVICES, ControlKind::CheckBox, "Automatically Detect Devices", IDC_FLOW_GROUP, 2, 0, 1,
           3},
          {IDC_DEVICE_FILE_LABEL, ControlKind::Static, "Device File:", IDC_FLOW_GROUP, 3, 0},
          {IDC_DEVICE_FILE, ControlKind::Edit, "", IDC_FLOW_GROUP, 3, 1, 1, 1, CS_READONLY, 40},
          {IDC_BROWSE_DEVICE_FILE, ControlKind::PushButton, "Browse", IDC_FLOW_GROUP, 3, 2},
          {IDC_AMD_GROUP, ControlKind::GroupBox, "AMD Algorithm Options", 0, 2, 0, 1, 2},
          {IDC_ID_CODE_DELAY, ControlKind::CheckBox, "ID Code Delay:", IDC_AMD_GROUP, 0, 0},
          {IDC_ID_CODE_DELAY_MS, ControlKind::Edit, "", IDC_AMD_GROUP, 0, 1, 1, 1, 0, 10},
          {IDC_STATIC, ControlKind::Static, "mSec", IDC_AMD_GROUP, 0, 2},
          {IDC_UNLOCK_BYPASS, ControlKind::CheckBox, "Use Unlock Bypass Algorithm", IDC_AMD_GROUP, 1, 0, 1, 3},
          {IDC_INTEL_GROUP, ControlKind::GroupBox, "Intel Algorithm Options", 0, 2, 2, 1, 2},
          {IDC_SUPPORTS_LOCK_BIT, ControlKind::CheckBox, "Device Supports Lock Bit", IDC_INTEL_GROUP, 0, 0},
          {IDC_AUTO_UNLOCK_BLOCKS, ControlKind::CheckBox, "Automatically Unlock Blocks", IDC_INTEL_GROUP, 1, 0, 1, 1,
           CS_DISABLED},
          {IDC_ALGORITHM_GROUP, ControlKind::GroupBox, "General Algorithm Options", 0, 3, 0, 1, 4},
          {IDC_ADDRESS_SETUP_BYPASS, ControlKind::CheckBox, "Address Setup Time Bypass", IDC_ALGORITHM_GROUP, 0, 0},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 4, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 4, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 4, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 4, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashProgSetupAlgorithmP6::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_RESET_JTAG_CHAIN, BN_CLICKED, &AlgorithmPage::OnResetJtagChain),
      On(IDC_USE_EMBEDDED_CFI, BN_CLICKED, &AlgorithmPage::OnUseEmbeddedCfi),
      On(IDC_AUTO_DETECT_DEVICES, BN_CLICKED, &AlgorithmPage::OnAutoDetectDevices),
      On(IDC_ID_CODE_DELAY, BN_CLICKED, &AlgorithmPage::OnIdCodeDelay),
      On(IDC_UNLOCK_BYPASS, BN_CLICKED, &AlgorithmPage::OnUnlockBypass),
      On(IDC_SUPPORTS_LOCK_BIT, BN_CLICKED, &AlgorithmPage::OnSupportsLockBit),
      On(IDC_AUTO_UNLOCK_BLOCKS, BN_CLICKED, &AlgorithmPage::OnAutoUnlockBlocks),
      On(IDC_ADDRESS_SETUP_BYPASS, BN_CLICKED, &AlgorithmPage::OnAddressSetupBypass),
      On(IDC_BROWSE_DEVICE_FILE, BN_CLICKED, &AlgorithmPage::OnBrowseDeviceFile),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &AlgorithmPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &AlgorithmPage::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &AlgorithmPage::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &AlgorithmPage::OnSave),
  };
  return map;
}

void CDlgFlashProgSetupAlgorithmP6::EnableDeviceFileLine(int bEnable) {
  // A nonzero bEnable enables the label, the box and the Browse button together.
  for (int nId : {IDC_DEVICE_FILE, IDC_BROWSE_DEVICE_FILE, IDC_DEVICE_FILE_LABEL})
    GetDlgItem(nId)->EnableWindow(bEnable);
}

void CDlgFlashProgSetupAlgorithmP6::RefreshAlgorithmPage() {
  const CFlashSetupRecord& s = *m_pSetup;
  ShowSetupFileName();
  // The record's flags are ints; != 0 turns any nonzero value into a checked box.
  CheckDlgButton(IDC_RESET_JTAG_CHAIN, s.m_bResetChainBeforeProgram != 0);
  CheckDlgButton(IDC_USE_EMBEDDED_CFI, s.m_bUseEmbeddedCfiInfo != 0);
  // Disabled boxes keep their text: leaving the page takes it back. The
  // setup's device file name is shown even while automatic detection greys
  // the box, or leaving would take an empty box back in its place; only a
  // name a clear emptied leaves the box as it was.
  CheckDlgButton(IDC_AUTO_DETECT_DEVICES, s.m_bForceSpecifiedTableLookup == 0);
  EnableDeviceFileLine(s.m_bForceSpecifiedTableLookup != 0);
  if (s.m_bForceSpecifiedTableLookup || !s.m_strFlashDeviceFile.empty())
    SetDlgItemText(IDC_DEVICE_FILE, s.m_strFlashDeviceFile);
  CheckDlgButton(IDC_ID_CODE_DELAY, s.m_bAmdIdcodeDelay != 0);
  GetDlgItem(IDC_ID_CODE_DELAY_MS)->EnableWindow(s.m_bAmdIdcodeDelay != 0);
  // The delay text is written only while the delay is on. A greyed box keeps whatever text it had,
  // and StoreDelay still reads that text on leaving.
  if (s.m_bAmdIdcodeDelay) SetDlgItemText(IDC_ID_CODE_DELAY_MS, Format("%u", s.m_nAmdIdcodeDelayMs));
  CheckDlgButton(IDC_UNLOCK_BYPASS, s.m_bAmdUseUnlockBitAlgorithm != 0);
  CheckDlgButton(IDC_SUPPORTS_LOCK_BIT, s.m_bIntelSupportsLockBit != 0);
  GetDlgItem(IDC_AUTO_UNLOCK_BLOCKS)->EnableWindow(s.m_bIntelSupportsLockBit != 0);
  // The check is set only while the lock bit is supported; otherwise the greyed box keeps its
  // previous check.
  if (s.m_bIntelSupportsLockBit) CheckDlgButton(IDC_AUTO_UNLOCK_BLOCKS, s.m_bIntelAutoUnlockBlocks != 0);
  CheckDlgButton(IDC_ADDRESS_SETUP_BYPASS, s.m_bAddressSetupTimeBypass != 0);
}

std::optional<std::uint32_t> CDlgFlashProgSetupAlgorithmP6::ParseDelay(const std::string& strText) {
  std::size_t n = strText.find_first_not_of(" \t");
  // Blank or all-space text counts as a delay of 0.
  if (n == std::string::npos) return 0u;
  bool bNegative = false;
  // One sign is allowed, and only '-' marks the value negative.
  if (strText[n] == '+' || strText[n] == '-') bNegative = strText[n++] == '-';
  std::uint64_t nValue = 0;
  bool bDigits = false;
  // Digits are read up to the first other character: "12ms" gives 12 and "ms" gives 0.
  for (; n < strText.size() && strText[n] >= '0' && strText[n] <= '9'; ++n) {
    bDigits = true;
    // Past 32 bits the exact value no longer matters.
    if (nValue <= 0xFFFFFFFFull) nValue = nValue * 10 + static_cast<std::uint64_t>(strText[n] - '0');
  }
  // Zero is checked before the sign, so "-0" and a lone "-" give 0 rather than an error.
  if (!bDigits || nValue == 0) return 0u;
  // "-5" and "4294967296" both give an empty result.
  if (bNegative || nValue > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(nValue);
}

bool CDlgFlashProgSetupAlgorithmP6::StoreDelay() {
  const std::optional<std::uint32_t> nDelay = ParseDelay(GetDlgItemText(IDC_ID_CODE_DELAY_MS));
  // The delay is set to 0 before the message is shown, so a rejected delay never stays in the
  // setup.
  m_pSetup->m_nAmdIdcodeDelayMs = nDelay.value_or(0);
  if (nDelay) return true;
  AfxMessageBox(kMsgBadDelay, MB_OK);
  return false;
}

int CDlgFlashProgSetupAlgorithmP6::OnKillActive() {
  // The delay is checked first. A bad delay keeps the page open, and the device file box is not
  // read.
  if (!StoreDelay()) return 0;
  // The box is read even while it is disabled, which is why RefreshAlgorithmPage keeps its text.
  m_pSetup->m_strFlashDeviceFile = GetDlgItemText(IDC_DEVICE_FILE);
  return CPropertyPage::OnKillActive();
}

bool CDlgFlashProgSetupAlgorithmP6::BeforeSave() {
  if (!StoreDelay()) return false;
  m_pSetup->m_strFlashDeviceFile = GetDlgItemText(IDC_DEVICE_FILE);
  return true;
}

void CDlgFlashProgSetupAlgorithmP6::Toggle(int& bField, int nCheckBox) {
  // Any nonzero value counts as set, and the result is always 0 or 1.
  bField = bField == 0 ? 1 : 0;
  CheckDlgButton(nCheckBox, bField);
}

void CDlgFlashProgSetupAlgorithmP6::OnResetJtagChain() {
  Toggle(m_pSetup->m_bResetChainBeforeProgram, IDC_RESET_JTAG_CHAIN);
}
void CDlgFlashProgSetupAlgorithmP6::OnUseEmbeddedCfi() { Toggle(m_pSetup->m_bUseEmbeddedCfiInfo, IDC_USE_EMBEDDED_CFI); }

void CDlgFlashProgSetupAlgorithmP6::OnAutoDetectDevices() {
  int& bForce = m_pSetup->m_bForceSpecifiedTableLookup;
  bForce = bForce == 0 ? 1 : 0;
  CheckDlgButton(IDC_AUTO_DETECT_DEVICES, bForce == 0);
  // The device file line is enabled only while the lookup is forced, that is while automatic
  // detection is unchecked.
  EnableDeviceFileLine(bForce);
}

void CDlgFlashProgSetupAlgorithmP6::OnIdCodeDelay() {
  Toggle(m_pSetup->m_bAmdIdcodeDelay, IDC_ID_CODE_DELAY);
  // The delay box is enabled exactly while the delay is on.
  GetDlgItem(IDC_ID_CODE_DELAY_MS)->EnableWindow(m_pSetup->m_bAmdIdcodeDelay);
}

void CDlgFlashProgSetupAlgorithmP6::OnUnlockBypass() {
  Toggle(m_pSetup->m_bAmdUseUnlockBitAlgorithm, IDC_UNLOCK_BYPASS);
}

void CDlgFlashProgSetupAlgorithmP6::OnSupportsLockBit() {
  Toggle(m_pSetup->m_bIntelSupportsLockBit, IDC_SUPPORTS_LOCK_BIT);
  GetDlgItem(IDC_AUTO_UNLOCK_BLOCKS)->EnableWindow(m_pSetup->m_bIntelSupportsLockBit);
  // Turning the lock bit on again restores the check from the stored unlock flag, which turning it
  // off left untouched.
  if (m_pSetup->m_bIntelSupportsLockBit) CheckDlgButton(IDC_AUTO_UNLOCK_BLOCKS, m_pSetup->m_bIntelAutoUnlockBlocks);
}

void CDlgFlashProgSetupAlgorithmP6::OnAutoUnlockBlocks() {
  Toggle(m_pSetup->m_bIntelAutoUnlockBlocks, IDC_AUTO_UNLOCK_BLOCKS);
  GetDlgItem(IDC_AUTO_UNLOCK_BLOCKS)->EnableWindow(1);
}

void CDlgFlashProgSetupAlgorithmP6::OnAddressSetupBypass() {
  Toggle(m_pSetup->m_bAddressSetupTimeBypass, IDC_ADDRESS_SETUP_BYPASS);
}

void CDlgFlashProgSetupAlgorithmP6::OnBrowseDeviceFile() {
  CFileDialog dlg(1, "FLASH", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kDeviceFileFilter);
  dlg.m_strTitle = "Open Flash Program Device File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  std::string& strFile = m_pSetup->m_strFlashDeviceFile;
  if (dlg.DoModal() == IDOK) {
    strFile = dlg.GetPathName();
    const std::size_t nSlash = strFile.find_last_of('/');
    // Only '/' is searched for. The default directory changes only when the path contains one.
    if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = strFile.substr(0, nSlash);
  } else {
    // Cancelling the dialog empties the device file name already chosen.
    strFile.clear();
  }
  SetDlgItemText(IDC_DEVICE_FILE, strFile);
}

void CDlgFlashProgSetupAlgorithmP6::OnClearThisPage() {
  CFlashSetupRecord& s = *m_pSetup;
  // A default-constructed record supplies each value. Only this page's fields are copied; the rest
  // of the setup keeps its values.
  const CFlashSetupRecord defaults;
  s.m_bResetChainBeforeProgram = defaults.m_bResetChainBeforeProgram;
  s.m_bUseEmbeddedCfiInfo = defaults.m_bUseEmbeddedCfiInfo;
  s.m_bForceSpecifiedTableLookup = defaults.m_bForceSpecifiedTableLookup;
  s.m_strFlashDeviceFile = defaults.m_strFlashDeviceFile;
  s.m_bAmdIdcodeDelay = defaults.m_bAmdIdcodeDelay;
  s.m_nAmdIdcodeDelayMs = defaults.m_nAmdIdcodeDelayMs;
  s.m_bAmdUseUnlockBitAlgorithm = defaults.m_bAmdUseUnlockBitAlgorithm;
  s.m_bIntelSupportsLockBit = defaults.m_bIntelSupportsLockBit;
  s.m_bIntelAutoUnlockBlocks = defaults.m_bIntelAutoUnlockBlocks;
  s.m_bAddressSetupTimeBypass = defaults.m_bAddressSetupTimeBypass;
  // Redraws from the reset fields, so the boxes and their enabled states match the defaults.
  RefreshAlgorithmPage();
}

}  // namespace tavrin
