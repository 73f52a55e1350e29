/*
 * Tests for the option setup page, through the same sheet fixture and the same queue of expected
 * message boxes and dialogs. The page covers four address-mode radios, each with a hex box, plus
 * the two retry-count lists, option check boxes, and the Save and Clear buttons. Only the box of
 * the chosen mode is read and checked as hex on leaving. A bad text brings up
 * CFlashSetupFile::kMsgBadAddress and keeps the page.
 */
#include "flash/setup/DlgFlashProgSetupOptionP5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/SetupPageFixture.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace dlg_flash_prog_setup_option_p5_test {

using Page = CDlgFlashProgSetupOptionP5;

class DlgFlashProgSetupOptionP5 : public test::SetupPageFixture {
 protected:
  Page& P() { return m_sheet.m_pageOption; }
  CFlashSetupRecord& Record() { return m_doc.m_flashSetup; }
  bool Enabled(int nId) { return P().GetDlgItem(nId)->IsWindowEnabled() != 0; }
  bool Checked(int nId) { return P().IsDlgButtonChecked(nId) != 0; }
};

TEST_F(DlgFlashProgSetupOptionP5, AddressBoxOfTheChosenModeIsCheckedOnLeaving) {
  Open(P());
  P().UserClick(Page::IDC_SUBTRACT_OFFSET);
  // Accepted text is an optional 0x or 0X prefix followed by up to eight hex digits in either
  // case. An empty box, or the prefix alone, gives 0. Nine digits, a letter past F, a blank or a
  // minus sign are refused.
  struct {
    const char* pszText;
    bool bValid;
    std::uint32_t nStored;
  } const cases[] = {
      {"0x1F", true, 31},
      {"0X1f", true, 31},
      {"1f", true, 31},
      {"", true, 0},
      {"0x", true, 0},
      {"FFFFFFFF", true, 0xFFFFFFFF},
      {"100000000", false, 7},  // nine digits
      {"12G4", false, 7},       // a letter beyond F
      {" 1", false, 7},         // a blank is not a digit
      {"-1", false, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    // Seeding 7 shows that refused text leaves the field untouched, while every accepted text
    // overwrites it.
    Record().m_nFileAddressSubtractOffset = 7;
    P().UserEditText(Page::IDC_SUBTRACT_OFFSET_VALUE, c.pszText);
    if (!c.bValid) m_ui.ExpectMessageBox(CFlashSetupFile::kMsgBadAddress);
    EXPECT_EQ(c.bValid ? 1 : 0, P().OnKillActive());
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nStored, Record().m_nFileAddressSubtractOffset);
  }
  // The sheet keeps the page until the text is corrected.
  m_ui.ExpectMessageBox(CFlashSetupFile::kMsgBadAddress);
  EXPECT_FALSE(m_sheet.SetActivePage(0));
  // Once "-1" is corrected to "abc", leaving succeeds and the hex is stored as 0xABC, which is
  // 2748.
  P().UserEditText(Page::IDC_SUBTRACT_OFFSET_VALUE, "abc");
  EXPECT_TRUE(m_sheet.SetActivePage(0));
  EXPECT_EQ(0xABCu, Record().m_nFileAddressSubtractOffset);
  m_ui.VerifyAllShown();
}

TEST_F(DlgFlashProgSetupOptionP5, RadioChoosesOneModeAndOnlyItsBoxIsRead) {
  Record().m_nFileAddressAddOffset = 0x10;
  Record().m_nFileOverrideAddress = 0xFFFFFFFF;
  Open(P());
  EXPECT_TRUE(Checked(Page::IDC_USE_FILE_ADDRESS));
  // Values are shown as lower-case hex without a prefix, so 0x10 appears as "10" and 0xFFFFFFFF as
  // "ffffffff".
  EXPECT_EQ("10", P().GetDlgItemText(Page::IDC_ADD_OFFSET_VALUE));
  EXPECT_EQ("0", P().GetDlgItemText(Page::IDC_SUBTRACT_OFFSET_VALUE));
  EXPECT_EQ("ffffffff", P().GetDlgItemText(Page::IDC_OVERRIDE_ADDRESS));
  for (int nBox : {Page::IDC_ADD_OFFSET_VALUE, Page::IDC_SUBTRACT_OFFSET_VALUE, Page::IDC_OVERRIDE_ADDRESS})
    EXPECT_FALSE(Enabled(nBox));

  // Choosing ignore clears the other three mode flags and enables only the override box.
  P().UserClick(Page::IDC_IGNORE_FILE_ADDRESS);
  const CFlashSetupRecord& s = Record();
  EXPECT_EQ(0, s.m_bUseFileAddress + s.m_bUseFileAddressAddOffset + s.m_bUseFileAddressSubOffset);
  EXPECT_EQ(1, s.m_bIgnoreFileAddress);
  EXPECT_FALSE(Checked(Page::IDC_USE_FILE_ADDRESS));
  EXPECT_TRUE(Enabled(Page::IDC_OVERRIDE_ADDRESS));
  EXPECT_FALSE(Enabled(Page::IDC_ADD_OFFSET_VALUE));
  // The add box is not the chosen mode's: its text is neither read nor checked,
  // and its value stays in the setup and in the file.
  P().SetDlgItemText(Page::IDC_ADD_OFFSET_VALUE, "zz");
  P().UserEditText(Page::IDC_OVERRIDE_ADDRESS, "8000");
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ(0x8000u, s.m_nFileOverrideAddress);
  EXPECT_EQ(0x10u, s.m_nFileAddressAddOffset);
  // The saved file writes each value under its section header with a 0x prefix and CRLF line ends.
  // The add offset keeps 0x10 even though its box held "zz".
  const std::string strPath = m_dir.Path() + "modes.fls";
  m_ui.ExpectFileDialog(strPath);
  P().UserClick(Page::IDC_SAVE);
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(strPath, strText, 16u << 20));
  EXPECT_NE(std::string::npos, strText.find("<Setup File Address Add Offset>\r\n0x10\r\n"));
  EXPECT_NE(std::string::npos, strText.find("<Setup File Override Address>\r\n0x8000\r\n"));
}

TEST_F(DlgFlashProgSetupOptionP5, SetupWithoutAModeLeavesTheRadiosAndReadsNoBox) {
  Record().m_bUseFileAddress = 0;
  Record().m_nFileAddressAddOffset = 5;
  Open(P());
  for (int nRadio : {Page::IDC_USE_FILE_ADDRESS, Page::IDC_ADD_OFFSET, Page::IDC_SUBTRACT_OFFSET,
                     Page::IDC_IGNORE_FILE_ADDRESS})
    EXPECT_FALSE(Checked(nRadio));
  // With the file-address flag cleared and no radio checked, leaving reads no box. So "not hex" is
  // not refused, and the add offset stays 5.
  P().SetDlgItemText(Page::IDC_ADD_OFFSET_VALUE, "not hex");
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ(5u, Record().m_nFileAddressAddOffset);
}

TEST_F(DlgFlashProgSetupOptionP5, RetryListsHoldEveryCountFromZeroTo255) {
  Record().m_nEraseRetryCount = 300;  // read from a file as it stood
  Open(P());
  // The lists hold 0 to 255, so an item's index equals its count; the write count's default of 3
  // selects index 3.
  ASSERT_EQ(256u, Items(P(), Page::IDC_WRITE_RETRY_COUNT).size());
  EXPECT_EQ("255", Items(P(), Page::IDC_ERASE_RETRY_COUNT).back());
  EXPECT_EQ(3, P().GetComboBox(Page::IDC_WRITE_RETRY_COUNT).GetCurSel());
  // A count the list has no item for stays as it is, rather than becoming -1.
  EXPECT_EQ(-1, P().GetComboBox(Page::IDC_ERASE_RETRY_COUNT).GetCurSel());
  // The 300 has no list item, so leaving keeps the record's 300 rather than storing the -1
  // selection.
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ(300, Record().m_nEraseRetryCount);

  // Choosing from a list writes the count into the record at once, without leaving the page.
  P().UserSelect(Page::IDC_ERASE_RETRY_COUNT, 0);
  EXPECT_EQ(0, Record().m_nEraseRetryCount);
  P().UserSelect(Page::IDC_WRITE_RETRY_COUNT, 255);
  EXPECT_EQ(255, Record().m_nWriteRetryCount);
}

TEST_F(DlgFlashProgSetupOptionP5, CheckBoxesToggleTheirFields) {
  Open(P());
  CFlashSetupRecord& s = Record();
  struct {
    int nId;
    int* pField;
    bool bShownInverted;  // the box says "do", the field "skip"
  } const cases[] = {
      {Page::IDC_TURBO_PROGRAMMING, &s.m_bTurboProgram, false},
      {Page::IDC_ERASE_BEFORE_PROGRAMMING, &s.m_bSkipErase, true},
      {Page::IDC_NO_VERIFY_ERROR_DIALOG, &s.m_bSkipVerifyErrors, false},
      {Page::IDC_VERIFY_AFTER_PROGRAMMING, &s.m_bSkipVerify, true},  // leaves verifying off
      {Page::IDC_VERBOSE_ERASE, &s.m_bVerboseErase, false},
      {Page::IDC_VERBOSE_WRITE, &s.m_bVerboseWrite, false},
      {Page::IDC_VERBOSE_INFO, &s.m_bVerboseInfo, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nId);
    *c.pField = 5;  // anything but 0 counts as set
    P().RefreshOptionPage();
    P().UserClick(c.nId);
    EXPECT_EQ(0, *c.pField);
    EXPECT_EQ(c.bShownInverted, Checked(c.nId));
    P().UserClick(c.nId);
    EXPECT_EQ(1, *c.pField);
    EXPECT_EQ(!c.bShownInverted, Checked(c.nId));
  }
  // Without verifying, its error dialog box is disabled but keeps its check.
  EXPECT_EQ(1, s.m_bSkipVerifyErrors);
  EXPECT_FALSE(Enabled(Page::IDC_NO_VERIFY_ERROR_DIALOG));
  EXPECT_TRUE(Checked(Page::IDC_NO_VERIFY_ERROR_DIALOG));
  P().UserClick(Page::IDC_VERIFY_AFTER_PROGRAMMING);
  EXPECT_TRUE(Enabled(Page::IDC_NO_VERIFY_ERROR_DIALOG));
  EXPECT_TRUE(Checked(Page::IDC_NO_VERIFY_ERROR_DIALOG));
}

TEST_F(DlgFlashProgSetupOptionP5, SaveStoresTheModesValueBeforeItsFileDialog) {
  Open(P());
  m_strSetupFile = "/old/setup.fls";
  P().UserClick(Page::IDC_SUBTRACT_OFFSET);
  P().UserEditText(Page::IDC_SUBTRACT_OFFSET_VALUE, "1 2");
  m_ui.ExpectMessageBox(CFlashSetupFile::kMsgBadAddress);
  // Save first stores the chosen mode's value. "1 2" is refused there, so no file dialog appears
  // and the setup file name stays.
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("/old/setup.fls", m_strSetupFile);

  P().UserEditText(Page::IDC_SUBTRACT_OFFSET_VALUE, "12345678");
  m_ui.ExpectFileDialog("");
  // The dialog is cancelled, yet the value was stored before it opened.
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ(0x12345678u, Record().m_nFileAddressSubtractOffset);
}

TEST_F(DlgFlashProgSetupOptionP5, ClearButtonsResetTheirFields) {
  CFlashSetupRecord& s = Record();
  s.m_nPromMaxDataWidth = 32;
  s.m_bAutoBypassUnused = 1;
  s.m_bAutoExtestRequired = 0;
  Open(P());
  P().UserClick(Page::IDC_ADD_OFFSET);
  P().UserSelect(Page::IDC_WRITE_RETRY_COUNT, 9);
  P().UserClick(Page::IDC_TURBO_PROGRAMMING);
  // The offset is set in the record after the page opened, so the clear is seen to reset the
  // record and not only the box.
  s.m_nFileAddressAddOffset = 0x40;
  s.m_bAmdIdcodeDelay = 0;
  // Clear this page returns the mode to file address, the add offset to 0, the write count to 3
  // and turbo to 0. It leaves the ID code delay flag of another page alone.
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_EQ(1, s.m_bUseFileAddress);
  EXPECT_EQ(0, s.m_bUseFileAddressAddOffset);
  EXPECT_EQ(0u, s.m_nFileAddressAddOffset);
  EXPECT_EQ(3, s.m_nWriteRetryCount);
  EXPECT_EQ(0, s.m_bTurboProgram);
  EXPECT_EQ(0, s.m_bAmdIdcodeDelay);  // another page's field
  EXPECT_TRUE(Checked(Page::IDC_USE_FILE_ADDRESS));
  EXPECT_FALSE(Enabled(Page::IDC_ADD_OFFSET_VALUE));
  EXPECT_EQ("0", P().GetDlgItemText(Page::IDC_ADD_OFFSET_VALUE));
  EXPECT_EQ(3, P().GetComboBox(Page::IDC_WRITE_RETRY_COUNT).GetCurSel());

  s.m_listFlashSignals.push_back(Row(Device(0), "1"));
  s.m_listFlashBanks.push_back(Row(Device(0), "2"));
  s.m_listFlashStatics.push_back(Row(Device(0), "3"));
  P().UserClick(Page::IDC_TURBO_PROGRAMMING);
  // Clear all pages empties the three row tables and sets the delay flag back to 1. The width,
  // bypass-unused and auto extest fields keep their values.
  P().UserClick(Page::IDC_CLEAR_ALL_PAGES);
  EXPECT_TRUE(s.m_listFlashSignals.empty() && s.m_listFlashBanks.empty() && s.m_listFlashStatics.empty());
  EXPECT_EQ(0, s.m_bTurboProgram);
  EXPECT_FALSE(Checked(Page::IDC_TURBO_PROGRAMMING));
  EXPECT_EQ(1, s.m_bAmdIdcodeDelay);
  EXPECT_EQ(32, s.m_nPromMaxDataWidth);
  EXPECT_EQ(1, s.m_bAutoBypassUnused);
  EXPECT_EQ(0, s.m_bAutoExtestRequired);
}

}  // namespace dlg_flash_prog_setup_option_p5_test
}  // namespace tavrin
