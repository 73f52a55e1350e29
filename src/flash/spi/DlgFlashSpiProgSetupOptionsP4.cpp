/*
 * Edits the Options part of the shared SPI setup record that m_pSetup points to. Each check-box
 * handler flips one setup flag and redraws its box at once, and the four address-mode radios go
 * through SelectAddressMode. RefreshFromSetup paints every control back from the record when the
 * page is entered and after a load or a clear. The hexadecimal offset and address boxes are only
 * parsed into the record by StoreAddressValues, which runs on leaving the page and before a save.
 * A bad value therefore stops the leave and leaves the stored number as it was.
 */
#include "flash/spi/DlgFlashSpiProgSetupOptionsP4.h"

#include "platform/Text.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Index i here, in kSpiModeBoxes and in SelectAddressMode's flags is the same mode number 0 to 3,
// so ShowAddressMode can walk both arrays in step.
constexpr int kModeButtons[] = {CDlgFlashSpiProgSetupOptionsP4::IDC_USE_FILE_ADDRESS,
                                CDlgFlashSpiProgSetupOptionsP4::IDC_ADD_OFFSET,
                                CDlgFlashSpiProgSetupOptionsP4::IDC_SUB_OFFSET,
                                CDlgFlashSpiProgSetupOptionsP4::IDC_IGNORE_FILE_ADDRESS};
// The value box of each mode; the first mode has none.
constexpr int kSpiModeBoxes[] = {0, CDlgFlashSpiProgSetupOptionsP4::IDC_ADD_OFFSET_VALUE,
                                 CDlgFlashSpiProgSetupOptionsP4::IDC_SUB_OFFSET_VALUE,
                                 CDlgFlashSpiProgSetupOptionsP4::IDC_OVERRIDE_ADDRESS};

}  // namespace

const DialogLayout& CDlgFlashSpiProgSetupOptionsP4::GetLayout() const {
  // A function-local static, so the table is built on the first call and the same object is
  // returned every time after.
  static const DialogLayout layout{
      IDD,
      "Options",
      {
          {IDC_SETUP_FILE, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 60},
          {IDC_PROGRAMMING_GROUP, ControlKind::GroupBox, "Programming Options", 0, 1, 0, 1, 4},
          {IDC_ERASE_BEFORE, ControlKind::CheckBox, "Erase Before Programming", IDC_PROGRAMMING_GROUP, 0, 0, 1, 2},
          {IDC_VERIFY_AFTER, ControlKind::CheckBox, "Verify data after Programming", IDC_PROGRAMMING_GROUP, 1, 0, 1,
           2},
          {IDC_USE_FILE_ADDRESS, ControlKind::Radio, "Put data at address specified in file.", IDC_PROGRAMMING_GROUP,
           2, 0, 1, 3, CS_GROUP},
          {IDC_ADD_OFFSET, ControlKind::Radio, "Add an offset to address in file.   Offset: 0x",
           IDC_PROGRAMMING_GROUP, 3, 0, 1, 2},
          {IDC_ADD_OFFSET_VALUE, ControlKind::Edit, "", IDC_PROGRAMMING_GROUP, 3, 2, 1, 1, 0, 10},
          {IDC_SUB_OFFSET, ControlKind::Radio, "Subtract an offset from address in file.   Offset: 0x",
           IDC_PROGRAMMING_GROUP, 4, 0, 1, 2},
          {IDC_SUB_OFFSET_VALUE, ControlKind::Edit, "", IDC_PROGRAMMING_GROUP, 4, 2, 1, 1, 0, 10},
          {IDC_IGNORE_FILE_ADDRESS, ControlKind::Radio,
           "Ignore address in file and instead put data in Prom starting at address: 0x", IDC_PROGRAMMING_GROUP, 5,
           0, 1, 2},
          {IDC_OVERRIDE_ADDRESS, ControlKind::Edit, "", IDC_PROGRAMMING_GROUP, 5, 2, 1, 1, 0, 10},
          {IDC_ERASE_GROUP, ControlKind::GroupBox, "Erase Options", 0, 2, 0, 1, 4},
          {IDC_AUTO_CLEAR_PROTECTION, ControlKind::CheckBox, "Automatically Clear Protection Bits", IDC_ERASE_GROUP,
           0, 0, 1, 2},
          // Kept up to date but never shown.
          {IDC_VERBOSE_ERASE, ControlKind::CheckBox, "Verbose Progress Messages", 0, 3, 0, 1, 1, CS_HIDDEN},
          {IDC_VERBOSE_WRITE, ControlKind::CheckBox, "Verbose Progress Messages", 0, 3, 1, 1, 1, CS_HIDDEN},
          {IDC_VERBOSE_INFO, ControlKind::CheckBox, "Verbose Progress Messages", 0, 3, 2, 1, 1, CS_HIDDEN},
          {IDC_NO_VERIFY_ERROR_DIALOG, ControlKind::CheckBox, "Don't show error dialog during Verify", 0, 4, 0, 1, 2,
           CS_HIDDEN},
          {IDC_ERASE_ENTIRE_DEVICE, ControlKind::CheckBox, "Erase Entire Device", 0, 4, 2, 1, 1, CS_HIDDEN},
          {IDC_LOAD, ControlKind::PushButton, "Load", 0, 5, 0},
          {IDC_SAVE, ControlKind::PushButton, "Save", 0, 5, 1},
          {IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 5, 2},
          {IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 5, 3},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgFlashSpiProgSetupOptionsP4::GetMessageMap() const {
  using P = CDlgFlashSpiProgSetupOptionsP4;
  // Load and Save go to the base page's handlers, not to members defined in this file.
  static const MessageMap map{
      On(IDC_ERASE_BEFORE, BN_CLICKED, &P::OnEraseBeforeProgramming),
      On(IDC_VERIFY_AFTER, BN_CLICKED, &P::OnVerifyAfterProgramming),
      On(IDC_AUTO_CLEAR_PROTECTION, BN_CLICKED, &P::OnAutoClearProtection),
      On(IDC_NO_VERIFY_ERROR_DIALOG, BN_CLICKED, &P::OnNoVerifyErrorDialog),
      On(IDC_VERBOSE_ERASE, BN_CLICKED, &P::OnVerboseErase),
      On(IDC_VERBOSE_WRITE, BN_CLICKED, &P::OnVerboseWrite),
      On(IDC_VERBOSE_INFO, BN_CLICKED, &P::OnVerboseInfo),
      On(IDC_ERASE_ENTIRE_DEVICE, BN_CLICKED, &P::OnEraseEntireDevice),
      On(IDC_USE_FILE_ADDRESS, BN_CLICKED, &P::OnUseFileAddress),
      On(IDC_ADD_OFFSET, BN_CLICKED, &P::OnAddOffset),
      On(IDC_SUB_OFFSET, BN_CLICKED, &P::OnSubtractOffset),
      On(IDC_IGNORE_FILE_ADDRESS, BN_CLICKED, &P::OnIgnoreFileAddress),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &P::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &P::OnClearAllPages),
      On(IDC_LOAD, BN_CLICKED, &P::OnLoadSpiSetup),
      On(IDC_SAVE, BN_CLICKED, &P::SaveSpiSetupFile),
  };
  return map;
}

int CDlgFlashSpiProgSetupOptionsP4::OnSetActive() {
  // Repainting before the base activation makes the page show the record's current state each time
  // it is entered.
  RefreshFromSetup();
  ReloadSpiDevices();
  return CSpiSetupPage::OnSetActive();
}

void CDlgFlashSpiProgSetupOptionsP4::RefreshFromSetup() {
  const CSpiFlashSetupRecord& s = *m_pSetup;
  ShowSetupFile(IDC_SETUP_FILE);
  // Erase and Verify show the inverse of the record's Skip flags: m_bSpiSkipErase 1 leaves Erase
  // Before Programming unchecked.
  CheckDlgButton(IDC_ERASE_BEFORE, s.m_bSpiSkipErase ? 0 : 1);
  CheckDlgButton(IDC_VERIFY_AFTER, s.m_bSpiSkipVerify ? 0 : 1);
  // The no-error-dialog box can only be used while verify is on, the same rule
  // OnVerifyAfterProgramming applies.
  GetDlgItem(IDC_NO_VERIFY_ERROR_DIALOG)->EnableWindow(s.m_bSpiSkipVerify ? 0 : 1);
  CheckDlgButton(IDC_NO_VERIFY_ERROR_DIALOG, s.m_bSpiSkipVerifyErrors);
  CheckDlgButton(IDC_VERBOSE_ERASE, s.m_bSpiVerboseErase);
  CheckDlgButton(IDC_VERBOSE_WRITE, s.m_bSpiVerboseWrite);
  CheckDlgButton(IDC_VERBOSE_INFO, s.m_bSpiVerboseInfo);
  CheckDlgButton(IDC_ERASE_ENTIRE_DEVICE, s.m_bSpiEraseEntireDevice);
  CheckDlgButton(IDC_AUTO_CLEAR_PROTECTION, s.m_bSpiAutoClearProtection);
  // Mode flags in mode-number order; each set flag is shown in turn, so if more than one were set,
  // the last one's radio stays checked.
  const int abModes[] = {s.m_bSpiUseFileAddress, s.m_bSpiFileAddressAddOffset, s.m_bSpiFileAddressSubOffset,
                         s.m_bSpiIgnoreFileAddress};
  for (int nMode = 0; nMode < 4; ++nMode) {
    if (!abModes[nMode]) continue;
    ShowAddressMode(nMode);
    // Values are written as bare lowercase hex because the radio labels already end in 0x; an
    // offset of 4096 shows as 1000. All three boxes are filled, not only the active one, so
    // switching mode shows the stored value.
    SetDlgItemText(IDC_ADD_OFFSET_VALUE, Format("%x", static_cast<unsigned>(s.m_nSpiAddOffset)));
    SetDlgItemText(IDC_SUB_OFFSET_VALUE, Format("%x", static_cast<unsigned>(s.m_nSpiSubOffset)));
    SetDlgItemText(IDC_OVERRIDE_ADDRESS, Format("%x", static_cast<unsigned>(s.m_nSpiOverrideAddress)));
  }
}

// Exactly one radio ends up checked, and of modes 1 to 3 only the chosen one's box is enabled;
// mode 0 has a zero entry and no box to touch.
void CDlgFlashSpiProgSetupOptionsP4::ShowAddressMode(int nMode) {
  for (int i = 0; i < 4; ++i) {
    CheckDlgButton(kModeButtons[i], i == nMode ? 1 : 0);
    if (kSpiModeBoxes[i]) GetDlgItem(kSpiModeBoxes[i])->EnableWindow(i == nMode ? 1 : 0);
  }
}

// All four flags are assigned from nMode, so exactly one is 1 afterwards; the value boxes are not
// read here.
void CDlgFlashSpiProgSetupOptionsP4::SelectAddressMode(int nMode) {
  CSpiFlashSetupRecord& s = *m_pSetup;
  s.m_bSpiUseFileAddress = nMode == 0;
  s.m_bSpiFileAddressAddOffset = nMode == 1;
  s.m_bSpiFileAddressSubOffset = nMode == 2;
  s.m_bSpiIgnoreFileAddress = nMode == 3;
  ShowAddressMode(nMode);
}

bool CDlgFlashSpiProgSetupOptionsP4::ValidateHexAddress(const std::string& strText, int bShow) {
  // Uppercasing lets a and A both pass. The 0x prefix must already be gone, since X is not a hex
  // digit: "1a2B" is valid, while "123456789" fails on its nine characters.
  const std::string strUpper = AsciiUpper(strText);
  bool bValid = strUpper.size() <= 8;
  for (char c : strUpper)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) bValid = false;
  if (!bValid && bShow) AfxMessageBox("All Addresses must be a\nHex number from 0x0 to 0xFFFFFFFF", MB_ICONINFORMATION);
  return bValid;
}

bool CDlgFlashSpiProgSetupOptionsP4::StoreAddressValues() {
  CSpiFlashSetupRecord& s = *m_pSetup;
  // Each entry holds a mode's flag, its box and a reference to its record field, so assigning
  // nField writes straight into the setup.
  struct Mode {
    int bSet;
    int nBox;
    std::uint32_t& nField;
  } const modes[] = {{s.m_bSpiFileAddressAddOffset, IDC_ADD_OFFSET_VALUE, s.m_nSpiAddOffset},
                     {s.m_bSpiFileAddressSubOffset, IDC_SUB_OFFSET_VALUE, s.m_nSpiSubOffset},
                     {s.m_bSpiIgnoreFileAddress, IDC_OVERRIDE_ADDRESS, s.m_nSpiOverrideAddress}};
  for (const Mode& mode : modes) {
    // With use-file-address on, none of the three flags is set, nothing is parsed and the method
    // returns true.
    if (!mode.bSet) continue;
    const std::string strText = StripHexPrefix(GetDlgItemText(mode.nBox));
    if (!ValidateHexAddress(strText, 1)) return false;
    mode.nField = HexTextToUInt(strText);
  }
  return true;
}

int CDlgFlashSpiProgSetupOptionsP4::OnKillActive() {
  // On invalid text this returns 0 and skips the base handler.
  if (!StoreAddressValues()) return 0;
  return CSpiSetupPage::OnKillActive();
}

// Any nonzero field becomes 0 and zero becomes 1, and the box is checked to match.
void CDlgFlashSpiProgSetupOptionsP4::Toggle(int& bField, int nBox) {
  bField = bField ? 0 : 1;
  CheckDlgButton(nBox, bField);
}

void CDlgFlashSpiProgSetupOptionsP4::OnEraseBeforeProgramming() {
  // Toggle is not used because the box shows the inverse of the Skip flag.
  m_pSetup->m_bSpiSkipErase = m_pSetup->m_bSpiSkipErase ? 0 : 1;
  CheckDlgButton(IDC_ERASE_BEFORE, m_pSetup->m_bSpiSkipErase ? 0 : 1);
}

void CDlgFlashSpiProgSetupOptionsP4::OnVerifyAfterProgramming() {
  m_pSetup->m_bSpiSkipVerify = m_pSetup->m_bSpiSkipVerify ? 0 : 1;
  CheckDlgButton(IDC_VERIFY_AFTER, m_pSetup->m_bSpiSkipVerify ? 0 : 1);
  // Turning verify off greys the no-error-dialog box; its check and flag stay as they were.
  GetDlgItem(IDC_NO_VERIFY_ERROR_DIALOG)->EnableWindow(m_pSetup->m_bSpiSkipVerify ? 0 : 1);
}

void CDlgFlashSpiProgSetupOptionsP4::OnAutoClearProtection() {
  Toggle(m_pSetup->m_bSpiAutoClearProtection, IDC_AUTO_CLEAR_PROTECTION);
}
void CDlgFlashSpiProgSetupOptionsP4::OnNoVerifyErrorDialog() {
  Toggle(m_pSetup->m_bSpiSkipVerifyErrors, IDC_NO_VERIFY_ERROR_DIALOG);
}
void CDlgFlashSpiProgSetupOptionsP4::OnVerboseErase() { Toggle(m_pSetup->m_bSpiVerboseErase, IDC_VERBOSE_ERASE); }
void CDlgFlashSpiProgSetupOptionsP4::OnVerboseWrite() { Toggle(m_pSetup->m_bSpiVerboseWrite, IDC_VERBOSE_WRITE); }
void CDlgFlashSpiProgSetupOptionsP4::OnVerboseInfo() { Toggle(m_pSetup->m_bSpiVerboseInfo, IDC_VERBOSE_INFO); }
void CDlgFlashSpiProgSetupOptionsP4::OnEraseEntireDevice() {
  Toggle(m_pSetup->m_bSpiEraseEntireDevice, IDC_ERASE_ENTIRE_DEVICE);
}

void CDlgFlashSpiProgSetupOptionsP4::OnClearThisPage() {
  // The handlers do not redraw after ResetOptions, so the controls are repainted from the record
  // here.
  ResetOptions();
  RefreshFromSetup();
}

void CDlgFlashSpiProgSetupOptionsP4::OnClearAllPages() {
  // ClearWholeSetup resets the record beyond this page; only this page is repainted here, and the
  // others refill from the record when they are activated.
  ClearWholeSetup();
  RefreshFromSetup();
}

}  // namespace tavrin
