/*
 * Runs the Options page. Each check box or combo writes straight into the setup record when
 * clicked, and RefreshOptionPage writes the record back into the controls. The four address modes
 * are four flags in the record, indexed 0 to 3 by the parallel tables kModeRadios and kModeBoxes
 * and by ModeFlag and ModeValue, so ChooseAddressMode can set exactly one flag. The typed hex
 * offsets reach the record only through StoreAddressValues, which runs when the page is left and
 * before a save, and stops either one at bad text. The Erase and Verify check boxes show the
 * inverse of the record's skip flags.
 */
#include "flash/setup/DlgFlashProgSetupOptionP5.h"

#include <cstdint>
#include <string>

#include "flash/setup/FlashSetupFile.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

using OptionPage = CDlgFlashProgSetupOptionP5;

// The address modes in the order they are tested: radio, value box (none for
// the file's own addresses).
constexpr int kModeRadios[] = {OptionPage::IDC_USE_FILE_ADDRESS, OptionPage::IDC_ADD_OFFSET,
                               OptionPage::IDC_SUBTRACT_OFFSET, OptionPage::IDC_IGNORE_FILE_ADDRESS};
// A zero entry means the mode has no value box. ShowAddressMode skips zero, and the value loops
// start at mode 1.
constexpr int kModeBoxes[] = {0, OptionPage::IDC_ADD_OFFSET_VALUE, OptionPage::IDC_SUBTRACT_OFFSET_VALUE,
                              OptionPage::IDC_OVERRIDE_ADDRESS};
// This count must match the length of both tables and of the arrays in ModeFlag and ModeValue.
constexpr int kModeCount = 4;

// Returns a pointer into s for mode nMode. nMode must be 0 to 3; it is not range-checked here.
int* ModeFlag(CFlashSetupRecord& s, int nMode) {
  int* apFlags[] = {&s.m_bUseFileAddress, &s.m_bUseFileAddressAddOffset, &s.m_bUseFileAddressSubOffset,
                    &s.m_bIgnoreFileAddress};
  return apFlags[nMode];
}

// Mode 0 has no value and yields nullptr. Callers dereference only modes 1 to 3.
std::uint32_t* ModeValue(CFlashSetupRecord& s, int nMode) {
  std::uint32_t* apValues[] = {nullptr, &s.m_nFileAddressAddOffset, &s.m_nFileAddressSubtractOffset,
                               &s.m_nFileOverrideAddress};
  return apValues[nMode];
}

}  // namespace

// The three offset boxes start disabled; ShowAddressMode enables only the box of the chosen mode.
const DialogLayout& CDlgFlashProgSetupOptionP5::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Options",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_ERASE_GROUP, ControlKind::GroupBox, "Erase Options", 0, 1, 0, 1, 2},
          {IDC_VERBOSE_ERASE, ControlKind::CheckBox, "Verbose Progress Messages", IDC_ERASE_GROUP, 0, 0, 1, 2},
          {IDC_STATIC, ControlKind::Static, "Erase Retry Count:", IDC_ERASE_GROUP, 1, 0},
          {IDC_ERASE_RETRY_COUNT, ControlKind::ComboBox, "", IDC_ERASE_GROUP, 1, 1, 1, 1, 0, 4},
          {IDC_INFO_GROUP, ControlKind::GroupBox, "Prom Info Options", 0, 1, 2, 1, 1},
          {IDC_VERBOSE_INFO, ControlKind::CheckBox, "Verbose Progress Messages", IDC_INFO_GROUP, 0, 0},
          {IDC_VERIFY_GROUP, ControlKind::GroupBox, "Verify Options", 0, 1, 3, 1, 1},
          {IDC_NO_VERIFY_ERROR_DIALOG, ControlKind::CheckBox, "Don't show error dialog during Verify",
           IDC_VERIFY_GROUP, 0, 0},
          {IDC_PROGRAM_GROUP, ControlKind::GroupBox, "Programming Options", 0, 2, 0, 1, 4},
          {IDC_TURBO_PROGRAMMING, ControlKind::CheckBox, "Turbo Programming", IDC_PROGRAM_GROUP, 0, 0},
          {IDC_ERASE_BEFORE_PROGRAMMING, ControlKind::CheckBox, "Erase Before Programming", IDC_PROGRAM_GROUP, 0, 1},
          {IDC_VERIFY_AFTER_PROGRAMMING, ControlKind::CheckBox, "Verify data after Programming", IDC_PROGRAM_GROUP,
           0, 2},
          {IDC_USE_FILE_ADDRESS, ControlKind::Radio, "Put data at address specified in file.", IDC_PROGRAM_GROUP, 1,
           0, 1, 3, CS_GROUP},
          {IDC_ADD_OFFSET, ControlKind::Radio, "Add an offset to address in file.   Offset: 0x", IDC_PROGRAM_GROUP, 2,
           0, 1, 2},
          {IDC_ADD_OFFSET_VALUE, ControlKind::Edit, "", IDC_PROGRAM_GROUP, 2, 2, 1, 1, CS_DISABLED, 10},
          {IDC_SUBTRACT_OFFSET, ControlKind::Radio, "Subtract an offset from address in file.   Offset: 0x",
           IDC_PROGRAM_GROUP, 3, 0, 1, 2},
          {IDC_SUBTRACT_OFFSET_VALUE, ControlKind::Edit, "", IDC_PROGRAM_GROUP, 3, 2, 1, 1, CS_DISABLED, 10},
          {IDC_IGNORE_FILE_ADDRESS, ControlKind::Radio,
           "Ignore address in file and instead put data in Prom starting at address: 0x", IDC_PROGRAM_GROUP, 4, 0, 1,
           2},
          {IDC_OVERRIDE_ADDRESS, ControlKind::Edit, "", IDC_PROGRAM_GROUP, 4, 2, 1, 1, CS_DISABLED, 10},
          {IDC_VERBOSE_WRITE, ControlKind::CheckBox, "Verbose Progress Messages", IDC_PROGRAM_GROUP, 5, 0},
          {IDC_STATIC, ControlKind::Static, "Write Retry Count:", IDC_PROGRAM_GROUP, 5, 1},
          {IDC_WRITE_RETRY_COUNT, ControlKind::ComboBox, "", IDC_PROGRAM_GROUP, 5, 2, 1, 1, 0, 4},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 3, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 3, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 3, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 3, 3},
      }};
  return layout;
}

// The offset boxes have no handlers. Their text is read only by StoreAddressValues.
const CDialog::MessageMap& CDlgFlashProgSetupOptionP5::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_TURBO_PROGRAMMING, BN_CLICKED, &OptionPage::OnTurboProgramming),
      On(IDC_ERASE_BEFORE_PROGRAMMING, BN_CLICKED, &OptionPage::OnEraseBeforeProgramming),
      On(IDC_VERIFY_AFTER_PROGRAMMING, BN_CLICKED, &OptionPage::OnVerifyAfterProgramming),
      On(IDC_NO_VERIFY_ERROR_DIALOG, BN_CLICKED, &OptionPage::OnNoVerifyErrorDialog),
      On(IDC_VERBOSE_ERASE, BN_CLICKED, &OptionPage::OnVerboseErase),
      On(IDC_VERBOSE_WRITE, BN_CLICKED, &OptionPage::OnVerboseWrite),
      On(IDC_VERBOSE_INFO, BN_CLICKED, &OptionPage::OnVerboseInfo),
      On(IDC_ERASE_RETRY_COUNT, CBN_SELCHANGE, &OptionPage::OnSelchangeEraseRetryCount),
      On(IDC_WRITE_RETRY_COUNT, CBN_SELCHANGE, &OptionPage::OnSelchangeWriteRetryCount),
      On(IDC_USE_FILE_ADDRESS, BN_CLICKED, &OptionPage::OnUseFileAddress),
      On(IDC_ADD_OFFSET, BN_CLICKED, &OptionPage::OnAddOffset),
      On(IDC_SUBTRACT_OFFSET, BN_CLICKED, &OptionPage::OnSubtractOffset),
      On(IDC_IGNORE_FILE_ADDRESS, BN_CLICKED, &OptionPage::OnIgnoreFileAddress),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &OptionPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &OptionPage::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &OptionPage::OnLoad),
      On(IDC_SAVE, BN_CLICKED, &OptionPage::OnSave),
  };
  return map;
}

// Both retry combos are refilled from scratch and start on count 0.
int CDlgFlashProgSetupOptionP5::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Filled in numeric order, so that an item's position is its count.
  for (int nList : {IDC_ERASE_RETRY_COUNT, IDC_WRITE_RETRY_COUNT}) {
    CComboBox list = GetComboBox(nList);
    list.ResetContent();
    // The <= bound gives kMaxRetryCount + 1 items, that is 256 items at positions 0 to 255.
    for (int n = 0; n <= kMaxRetryCount; ++n) list.AddString(std::to_string(n));
    list.SetCurSel(0);
  }
  return 1;
}

// Copies the record into every control. Erase and Verify show checked when their skip flags are 0,
// and the no-error-dialog box is enabled only while verify is not skipped.
void CDlgFlashProgSetupOptionP5::RefreshOptionPage() {
  CFlashSetupRecord& s = *m_pSetup;
  ShowSetupFileName();
  // A count without an item leaves its list unselected.
  GetComboBox(IDC_WRITE_RETRY_COUNT).SetCurSel(s.m_nWriteRetryCount);
  GetComboBox(IDC_ERASE_RETRY_COUNT).SetCurSel(s.m_nEraseRetryCount);
  CheckDlgButton(IDC_TURBO_PROGRAMMING, s.m_bTurboProgram != 0);
  CheckDlgButton(IDC_ERASE_BEFORE_PROGRAMMING, s.m_bSkipErase == 0);
  CheckDlgButton(IDC_VERIFY_AFTER_PROGRAMMING, s.m_bSkipVerify == 0);
  GetDlgItem(IDC_NO_VERIFY_ERROR_DIALOG)->EnableWindow(s.m_bSkipVerify == 0);
  CheckDlgButton(IDC_NO_VERIFY_ERROR_DIALOG, s.m_bSkipVerifyErrors != 0);
  CheckDlgButton(IDC_VERBOSE_ERASE, s.m_bVerboseErase != 0);
  CheckDlgButton(IDC_VERBOSE_WRITE, s.m_bVerboseWrite != 0);
  CheckDlgButton(IDC_VERBOSE_INFO, s.m_bVerboseInfo != 0);
  // A setup with several modes set shows the last; one with none leaves the
  // radios and boxes as they are.
  for (int nMode = 0; nMode < kModeCount; ++nMode) {
    if (!*ModeFlag(s, nMode)) continue;
    ShowAddressMode(nMode);
    // All three boxes are rewritten from the record each time a set mode is found. "%x" gives
    // lowercase hex with no prefix, for example 4096 becomes "1000", since the captions already
    // end in 0x.
    for (int nBox = 1; nBox < kModeCount; ++nBox) SetDlgItemText(kModeBoxes[nBox], Format("%x", *ModeValue(s, nBox)));
  }
}

// Checks only radio nMode and enables only its box. With nMode outside 0 to 3, every radio ends
// unchecked and every box disabled.
void CDlgFlashProgSetupOptionP5::ShowAddressMode(int nMode) {
  for (int n = 0; n < kModeCount; ++n) {
    CheckDlgButton(kModeRadios[n], n == nMode);
    if (kModeBoxes[n]) GetDlgItem(kModeBoxes[n])->EnableWindow(n == nMode);
  }
}

// Each flag gets 1 or 0 from the comparison. The stored offset values are left as they are.
void CDlgFlashProgSetupOptionP5::ChooseAddressMode(int nMode) {
  for (int n = 0; n < kModeCount; ++n) *ModeFlag(*m_pSetup, n) = n == nMode;
  ShowAddressMode(nMode);
}

// Reads only the boxes of modes whose flag is set. Example: with mode 2 set and the box holding
// "0x200", the stripped text "200" stores 512 in m_nFileAddressSubtractOffset. Values stored
// before the first bad box stay stored.
bool CDlgFlashProgSetupOptionP5::StoreAddressValues() {
  for (int nMode = 1; nMode < kModeCount; ++nMode) {
    if (!*ModeFlag(*m_pSetup, nMode)) continue;
    const std::string strText = CFlashSetupFile::StripHexPrefix(GetDlgItemText(kModeBoxes[nMode]));
    if (!CFlashSetupFile::IsValidHexAddress(strText, 1)) return false;
    *ModeValue(*m_pSetup, nMode) = CFlashSetupFile::HexAddressToUInt(strText);
  }
  return true;
}

// Retry counts are saved first, so they are kept even when a bad offset returns 0 before the base
// OnKillActive runs.
int CDlgFlashProgSetupOptionP5::OnKillActive() {
  // A count the lists cannot show stays as the setup holds it.
  if (const int n = GetComboBox(IDC_WRITE_RETRY_COUNT).GetCurSel(); n >= 0) m_pSetup->m_nWriteRetryCount = n;
  if (const int n = GetComboBox(IDC_ERASE_RETRY_COUNT).GetCurSel(); n >= 0) m_pSetup->m_nEraseRetryCount = n;
  if (!StoreAddressValues()) return 0;
  return CPropertyPage::OnKillActive();
}

// Example: with m_bSkipErase at 0 it becomes 1, and bShowClear shows !1, so the Erase box ends
// unchecked.
void CDlgFlashProgSetupOptionP5::Toggle(int& bField, int nCheckBox, bool bShowClear) {
  // Any nonzero value becomes 0, so a stored 2 toggles to 0, not to 1.
  bField = bField == 0 ? 1 : 0;
  CheckDlgButton(nCheckBox, bShowClear ? !bField : bField);
}

void CDlgFlashProgSetupOptionP5::OnTurboProgramming() { Toggle(m_pSetup->m_bTurboProgram, IDC_TURBO_PROGRAMMING); }
void CDlgFlashProgSetupOptionP5::OnEraseBeforeProgramming() {
  Toggle(m_pSetup->m_bSkipErase, IDC_ERASE_BEFORE_PROGRAMMING, true);
}
void CDlgFlashProgSetupOptionP5::OnVerifyAfterProgramming() {
  Toggle(m_pSetup->m_bSkipVerify, IDC_VERIFY_AFTER_PROGRAMMING, true);
  // The no-error-dialog option is enabled only while verify runs, and its own flag keeps its value
  // while disabled.
  GetDlgItem(IDC_NO_VERIFY_ERROR_DIALOG)->EnableWindow(!m_pSetup->m_bSkipVerify);
}
void CDlgFlashProgSetupOptionP5::OnNoVerifyErrorDialog() {
  Toggle(m_pSetup->m_bSkipVerifyErrors, IDC_NO_VERIFY_ERROR_DIALOG);
}
void CDlgFlashProgSetupOptionP5::OnVerboseErase() { Toggle(m_pSetup->m_bVerboseErase, IDC_VERBOSE_ERASE); }
void CDlgFlashProgSetupOptionP5::OnVerboseWrite() { Toggle(m_pSetup->m_bVerboseWrite, IDC_VERBOSE_WRITE); }
void CDlgFlashProgSetupOptionP5::OnVerboseInfo() { Toggle(m_pSetup->m_bVerboseInfo, IDC_VERBOSE_INFO); }

void CDlgFlashProgSetupOptionP5::OnSelchangeEraseRetryCount() {
  // A GetCurSel of -1 (no selection) leaves the stored count as it is.
  if (const int n = GetComboBox(IDC_ERASE_RETRY_COUNT).GetCurSel(); n >= 0) m_pSetup->m_nEraseRetryCount = n;
}
void CDlgFlashProgSetupOptionP5::OnSelchangeWriteRetryCount() {
  if (const int n = GetComboBox(IDC_WRITE_RETRY_COUNT).GetCurSel(); n >= 0) m_pSetup->m_nWriteRetryCount = n;
}

// These mode numbers must follow the order of kModeRadios.
void CDlgFlashProgSetupOptionP5::OnUseFileAddress() { ChooseAddressMode(0); }
void CDlgFlashProgSetupOptionP5::OnAddOffset() { ChooseAddressMode(1); }
void CDlgFlashProgSetupOptionP5::OnSubtractOffset() { ChooseAddressMode(2); }
void CDlgFlashProgSetupOptionP5::OnIgnoreFileAddress() { ChooseAddressMode(3); }

// Each option field is reset from a default-constructed record, one by one, so the setup's other
// data, such as the signal and bank rows, is kept. If the defaults set no address mode,
// RefreshOptionPage leaves the radios as they are.
void CDlgFlashProgSetupOptionP5::OnClearThisPage() {
  CFlashSetupRecord& s = *m_pSetup;
  const CFlashSetupRecord defaults;
  s.m_bTurboProgram = defaults.m_bTurboProgram;
  s.m_bSkipErase = defaults.m_bSkipErase;
  s.m_nEraseRetryCount = defaults.m_nEraseRetryCount;
  s.m_nWriteRetryCount = defaults.m_nWriteRetryCount;
  s.m_bSkipVerify = defaults.m_bSkipVerify;
  s.m_bSkipVerifyErrors = defaults.m_bSkipVerifyErrors;
  s.m_bUseFileAddress = defaults.m_bUseFileAddress;
  s.m_bUseFileAddressAddOffset = defaults.m_bUseFileAddressAddOffset;
  s.m_bUseFileAddressSubOffset = defaults.m_bUseFileAddressSubOffset;
  s.m_bIgnoreFileAddress = defaults.m_bIgnoreFileAddress;
  s.m_nFileAddressAddOffset = defaults.m_nFileAddressAddOffset;
  s.m_nFileAddressSubtractOffset = defaults.m_nFileAddressSubtractOffset;
  s.m_nFileOverrideAddress = defaults.m_nFileOverrideAddress;
  s.m_bVerboseErase = defaults.m_bVerboseErase;
  s.m_bVerboseWrite = defaults.m_bVerboseWrite;
  s.m_bVerboseInfo = defaults.m_bVerboseInfo;
  RefreshOptionPage();
}

}  // namespace tavrin
