// The SPI engine's three small run-time dialogs: the flags each button leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace spi_run_dialogs_test {

using Bits = CDlgFlashSpiProtectionBits;

// For each way out of the protection-bits dialog, checks which of its three flags is left set:
// only the chosen button's flag becomes 1, while Esc leaves all three at 0 and makes DoModal
// return IDCANCEL instead of IDOK.
TEST(DlgFlashSpiProtectionBits, EachButtonSetsItsOwnFlagAndEscNone) {
  struct {
    int nButton;
    int bAbort, bIgnore, bDisable;
  } const cases[] = {
      {Bits::IDC_ABORT, 1, 0, 0},
      {Bits::IDC_IGNORE, 0, 1, 0},
      {Bits::IDC_DISABLE_PROTECTION, 0, 0, 1},
      {IDCANCEL, 0, 0, 0},  // Esc
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nButton);
    test::CScriptedUi ui;
    Bits dlg;
    // Help is clicked first in every case, so the help entry checked at the end must be in the log
    // whichever button then ends the dialog.
    ui.ExpectDialog(Bits::IDD, [&](CDialog& d) {
      // Help leaves the dialog open.
      d.UserClick(IDHELP);
      EXPECT_FALSE(d.IsEnded());
      // Esc arrives as a BN_CLICKED notification for IDCANCEL rather than as a user click on a
      // button.
      if (c.nButton == IDCANCEL)
        d.Notify(IDCANCEL, BN_CLICKED);
      else
        d.UserClick(c.nButton);
    });
    EXPECT_EQ(c.nButton == IDCANCEL ? IDCANCEL : IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    EXPECT_EQ(c.bAbort, dlg.m_bAbort);
    EXPECT_EQ(c.bIgnore, dlg.m_bIgnore);
    EXPECT_EQ(c.bDisable, dlg.m_bDisableProtection);
    EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x21C14"), ui.Log().end());
  }
}

// Both buttons end the dialog with IDOK, so only m_bSelectDataFile tells the two apart.
TEST(DlgFlashSpiNoDataFile, SelectDataFileSetsItsFlagAndOkDoesNot) {
  for (int nButton : {static_cast<int>(CDlgFlashSpiNoDataFile::IDC_SELECT_DATA_FILE), static_cast<int>(IDOK)}) {
    SCOPED_TRACE(nButton);
    test::CScriptedUi ui;
    CDlgFlashSpiNoDataFile dlg;
    ui.ExpectDialog(CDlgFlashSpiNoDataFile::IDD, [&](CDialog& d) { d.UserClick(nButton); });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(nButton == IDOK ? 0 : 1, dlg.m_bSelectDataFile);
  }
}

TEST(DlgFlashSpiEraseTimeout, HelpKeepsItOpenUntilOk) {
  test::CScriptedUi ui;
  CDlgFlashSpiEraseTimeout dlg;
  ui.ExpectDialog(CDlgFlashSpiEraseTimeout::IDD, [](CDialog& d) {
    d.UserClick(IDHELP);
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  // The log entry shows that help was opened for this dialog's own topic, not merely that the
  // button was clicked.
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x21C10"), ui.Log().end());
}

}  // namespace spi_run_dialogs_test
}  // namespace tavrin
