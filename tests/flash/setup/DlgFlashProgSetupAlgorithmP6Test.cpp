/*
 * Tests for the algorithm setup page, driven through the shared sheet fixture. Each test opens the
 * page and acts on it with simulated clicks and edits. It then checks both the controls and the
 * fields of the document's flash setup record that the page writes. Message boxes and file dialogs
 * are queued on m_ui before the action that shows them, and VerifyAllShown confirms each queued
 * one appeared. Leaving the page, by OnKillActive or by switching the sheet's active page, is when
 * the delay text is read back and checked.
 */
#include "flash/setup/DlgFlashProgSetupAlgorithmP6.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flash/setup/SetupPageFixture.h"

namespace tavrin {
namespace dlg_flash_prog_setup_algorithm_p6_test {

using Page = CDlgFlashProgSetupAlgorithmP6;

class DlgFlashProgSetupAlgorithmP6 : public test::SetupPageFixture {
 protected:
  Page& P() { return m_sheet.m_pageAlgorithm; }
  CFlashSetupRecord& Record() { return m_doc.m_flashSetup; }
  // Enabled and Checked turn the nonzero int results into bool so they can go straight into
  // EXPECT_TRUE and EXPECT_FALSE.
  bool Enabled(int nId) { return P().GetDlgItem(nId)->IsWindowEnabled() != 0; }
  bool Checked(int nId) { return P().IsDlgButtonChecked(nId) != 0; }
};

TEST_F(DlgFlashProgSetupAlgorithmP6, DelayBoxIsCheckedOnLeaving) {
  Open(P());
  EXPECT_EQ("20", P().GetDlgItemText(Page::IDC_ID_CODE_DELAY_MS));
  // The cases pin down the parse. Leading blanks and a plus sign are skipped, and digits are read
  // up to the first other character. An empty box gives 0. A minus sign, or any value above
  // 4294967295, is refused, so "4294967296" fails by exactly one.
  struct {
    const char* pszText;
    bool bValid;
    std::uint32_t nStored;
  } const cases[] = {
      {"0", true, 0},
      {"4294967295", true, 4294967295u},
      {"20ms", true, 20},  // digits up to the first other character
      {"", true, 0},
      {"  +7", true, 7},
      {"-1", false, 0},
      {"4294967296", false, 0},
      {"99999999999999999999999", false, 0},  // far past 64 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    // Seeding 5 before each case shows that every case overwrites the field: accepted text stores
    // its number, and a refused text leaves 0 rather than the seeded 5.
    Record().m_nAmdIdcodeDelayMs = 5;
    P().UserEditText(Page::IDC_ID_CODE_DELAY_MS, c.pszText);
    // The message box is queued only for refused text, the case in which OnKillActive returns 0 to
    // keep the page.
    if (!c.bValid) m_ui.ExpectMessageBox(Page::kMsgBadDelay);
    EXPECT_EQ(c.bValid ? 1 : 0, P().OnKillActive());
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nStored, Record().m_nAmdIdcodeDelayMs);
  }
  // A refused delay keeps the page and shows the refused text still.
  m_ui.ExpectMessageBox(Page::kMsgBadDelay);
  // The last case's refused text is still in the box, so the switch to page 0 is refused and the
  // message box appears again.
  EXPECT_FALSE(m_sheet.SetActivePage(0));
  m_ui.VerifyAllShown();
  EXPECT_EQ("99999999999999999999999", P().GetDlgItemText(Page::IDC_ID_CODE_DELAY_MS));
}

TEST_F(DlgFlashProgSetupAlgorithmP6, DisabledDelayBoxIsStillReadOnLeaving) {
  Record().m_bAmdIdcodeDelay = 0;
  Open(P());
  EXPECT_FALSE(Checked(Page::IDC_ID_CODE_DELAY));
  EXPECT_FALSE(Enabled(Page::IDC_ID_CODE_DELAY_MS));
  // The box was never filled, so the delay it gives back is 0.
  ASSERT_TRUE(m_sheet.SetActivePage(0));
  EXPECT_EQ(0u, Record().m_nAmdIdcodeDelayMs);

  // SetActivePage(5) makes this page active again before its check box is clicked.
  ASSERT_TRUE(m_sheet.SetActivePage(5));
  // Ticking the box sets the flag and enables the milliseconds box at once, without leaving the
  // page.
  P().UserClick(Page::IDC_ID_CODE_DELAY);
  EXPECT_EQ(1, Record().m_bAmdIdcodeDelay);
  EXPECT_TRUE(Enabled(Page::IDC_ID_CODE_DELAY_MS));
}

TEST_F(DlgFlashProgSetupAlgorithmP6, DeviceFileLineFollowsAutomaticDetection) {
  Open(P());
  EXPECT_TRUE(Checked(Page::IDC_AUTO_DETECT_DEVICES));
  for (int nId : {Page::IDC_DEVICE_FILE, Page::IDC_BROWSE_DEVICE_FILE, Page::IDC_DEVICE_FILE_LABEL})
    EXPECT_FALSE(Enabled(nId));
  // Unticking automatic detection stores 1 in m_bForceSpecifiedTableLookup, the opposite sense of
  // the box, and enables the device file controls.
  P().UserClick(Page::IDC_AUTO_DETECT_DEVICES);
  EXPECT_EQ(1, Record().m_bForceSpecifiedTableLookup);
  EXPECT_FALSE(Checked(Page::IDC_AUTO_DETECT_DEVICES));
  EXPECT_TRUE(Enabled(Page::IDC_BROWSE_DEVICE_FILE));

  // The dialog hands back this path. The lambda checks how Browse set it up, including an initial
  // directory taken from the fixture's m_dir.
  m_ui.ExpectFileDialog("/devices/amd/part.flash", [&](CFileDialog& dlg) {
    EXPECT_EQ("Open Flash Program Device File", dlg.m_strTitle);
    EXPECT_EQ("FLASH", dlg.m_strDefExt);
    EXPECT_EQ("*.flash", dlg.Filters().at(0).patterns);
    EXPECT_EQ(m_dir.Path(), dlg.m_strInitialDir);
  });
  P().UserClick(Page::IDC_BROWSE_DEVICE_FILE);
  EXPECT_EQ("/devices/amd/part.flash", Record().m_strFlashDeviceFile);
  // The chosen file's directory, without a trailing slash, becomes the document's default flash
  // directory.
  EXPECT_EQ("/devices/amd", m_doc.m_strDefaultFlashDir);
  EXPECT_EQ("/devices/amd/part.flash", P().GetDlgItemText(Page::IDC_DEVICE_FILE));

  // Detecting again disables the line but keeps the name, and leaving takes
  // the shown name back even after a clear emptied the setup's.
  P().UserClick(Page::IDC_AUTO_DETECT_DEVICES);
  EXPECT_FALSE(Enabled(Page::IDC_DEVICE_FILE));
  // Clear this page empties the record's name but not the edit box, so OnKillActive copies the
  // shown name back even though the box is disabled.
  P().UserClick(Page::IDC_CLEAR_THIS_PAGE);
  EXPECT_EQ("", Record().m_strFlashDeviceFile);
  EXPECT_EQ("/devices/amd/part.flash", P().GetDlgItemText(Page::IDC_DEVICE_FILE));
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ("/devices/amd/part.flash", Record().m_strFlashDeviceFile);

  // A cancelled Browse forgets the name.
  P().UserClick(Page::IDC_AUTO_DETECT_DEVICES);
  // An empty path stands for a cancelled dialog; both the record's name and the box are then
  // emptied.
  m_ui.ExpectFileDialog("");
  P().UserClick(Page::IDC_BROWSE_DEVICE_FILE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("", Record().m_strFlashDeviceFile);
  EXPECT_EQ("", P().GetDlgItemText(Page::IDC_DEVICE_FILE));
}

// A setup that names a device file but detects automatically keeps the name
// through a page opened, left and unticked again.
TEST_F(DlgFlashProgSetupAlgorithmP6, DeviceFileNameSurvivesAutomaticDetection) {
  // A value of 0 means automatic detection, so the device file box starts disabled while still
  // showing the stored name.
  Record().m_bForceSpecifiedTableLookup = 0;
  Record().m_strFlashDeviceFile = "/devices/amd/part.flash";
  Open(P());
  EXPECT_FALSE(Enabled(Page::IDC_DEVICE_FILE));
  EXPECT_EQ("/devices/amd/part.flash", P().GetDlgItemText(Page::IDC_DEVICE_FILE));
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ("/devices/amd/part.flash", Record().m_strFlashDeviceFile);
  P().UserClick(Page::IDC_AUTO_DETECT_DEVICES);
  EXPECT_EQ("/devices/amd/part.flash", P().GetDlgItemText(Page::IDC_DEVICE_FILE));
  EXPECT_EQ(1, P().OnKillActive());
  EXPECT_EQ("/devices/amd/part.flash", Record().m_strFlashDeviceFile);
}

TEST_F(DlgFlashProgSetupAlgorithmP6, CheckBoxesToggleTheirFields) {
  Open(P());
  CFlashSetupRecord& s = Record();
  // Each pair ties a box to the int field it flips. The loop reads the field before the click, so
  // the check holds whatever the defaults are.
  const std::pair<int, int*> cases[] = {
      {Page::IDC_RESET_JTAG_CHAIN, &s.m_bResetChainBeforeProgram},
      {Page::IDC_USE_EMBEDDED_CFI, &s.m_bUseEmbeddedCfiInfo},
      {Page::IDC_UNLOCK_BYPASS, &s.m_bAmdUseUnlockBitAlgorithm},
      {Page::IDC_ADDRESS_SETUP_BYPASS, &s.m_bAddressSetupTimeBypass},
  };
  for (const auto& [nId, pField] : cases) {
    SCOPED_TRACE(nId);
    const int bBefore = *pField;
    P().UserClick(nId);
    EXPECT_EQ(bBefore ? 0 : 1, *pField);
    EXPECT_EQ(bBefore == 0, Checked(nId));
  }

  // Lock bits: the unlock box follows the lock-bit box and keeps its check.
  EXPECT_FALSE(Enabled(Page::IDC_AUTO_UNLOCK_BLOCKS));
  // Ticking lock bits enables the auto-unlock box, and it shows checked.
  P().UserClick(Page::IDC_SUPPORTS_LOCK_BIT);
  EXPECT_EQ(1, s.m_bIntelSupportsLockBit);
  EXPECT_TRUE(Enabled(Page::IDC_AUTO_UNLOCK_BLOCKS));
  EXPECT_TRUE(Checked(Page::IDC_AUTO_UNLOCK_BLOCKS));
  P().UserClick(Page::IDC_AUTO_UNLOCK_BLOCKS);
  EXPECT_EQ(0, s.m_bIntelAutoUnlockBlocks);
  // Unticking lock bits both disables and unchecks the auto-unlock box. The field stays at the 0
  // left by the previous click.
  P().UserClick(Page::IDC_SUPPORTS_LOCK_BIT);
  EXPECT_FALSE(Enabled(Page::IDC_AUTO_UNLOCK_BLOCKS));
  EXPECT_FALSE(Checked(Page::IDC_AUTO_UNLOCK_BLOCKS));
  EXPECT_EQ(0, s.m_bIntelAutoUnlockBlocks);
  // Setting the field directly and ticking again shows the box's check taken from the record when
  // it is re-enabled.
  s.m_bIntelAutoUnlockBlocks = 1;
  P().UserClick(Page::IDC_SUPPORTS_LOCK_BIT);
  EXPECT_TRUE(Checked(Page::IDC_AUTO_UNLOCK_BLOCKS));
}

TEST_F(DlgFlashProgSetupAlgorithmP6, SaveRefusedByTheDelayWritesNothing) {
  Open(P());
  m_strSetupFile = "/old/setup.fls";
  P().UserEditText(Page::IDC_ID_CODE_DELAY_MS, "-1");
  m_ui.ExpectMessageBox(Page::kMsgBadDelay);
  // Save is refused by the bad delay before any file dialog, so none is queued and m_strSetupFile
  // keeps its old name.
  P().UserClick(Page::IDC_SAVE);
  m_ui.VerifyAllShown();
  EXPECT_EQ("/old/setup.fls", m_strSetupFile);
  EXPECT_EQ(0u, Record().m_nAmdIdcodeDelayMs);
}

TEST_F(DlgFlashProgSetupAlgorithmP6, ClearAllPagesShowsTheDefaultsAndKeepsTheWidthAndAutoFlags) {
  CFlashSetupRecord& s = Record();
  // Width and the auto extest flag are given non-default values so the test can show that Clear
  // all pages leaves them alone.
  s.m_nPromMaxDataWidth = 16;
  s.m_bAutoExtestRequired = 0;
  s.m_bIntelSupportsLockBit = 1;
  s.m_bForceSpecifiedTableLookup = 1;
  s.m_strFlashDeviceFile = "/devices/part.flash";
  s.m_listFlashStatics.push_back(Row(Device(0), "1"));
  Open(P());
  EXPECT_TRUE(Enabled(Page::IDC_AUTO_UNLOCK_BLOCKS));
  // The typed 55 is replaced by the default 20, so the clear refills the box rather than keeping
  // the user's text.
  P().UserEditText(Page::IDC_ID_CODE_DELAY_MS, "55");
  P().UserClick(Page::IDC_CLEAR_ALL_PAGES);
  EXPECT_TRUE(s.m_listFlashStatics.empty());
  EXPECT_EQ(0, s.m_bIntelSupportsLockBit);
  EXPECT_EQ("", s.m_strFlashDeviceFile);
  EXPECT_EQ(16, s.m_nPromMaxDataWidth);
  EXPECT_EQ(0, s.m_bAutoExtestRequired);
  EXPECT_EQ("20", P().GetDlgItemText(Page::IDC_ID_CODE_DELAY_MS));
  EXPECT_FALSE(Enabled(Page::IDC_AUTO_UNLOCK_BLOCKS));
  EXPECT_TRUE(Checked(Page::IDC_AUTO_DETECT_DEVICES));
  EXPECT_FALSE(Enabled(Page::IDC_DEVICE_FILE));
}

}  // namespace dlg_flash_prog_setup_algorithm_p6_test
}  // namespace tavrin
