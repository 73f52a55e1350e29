/*
 * Drives the SPI utilities dialog and two smaller SPI dialogs through the scripted UI. The
 * utilities tests reopen one dialog object several times through Open, changing the read values
 * and capability flags between openings. This checks that the pressed buttons record request
 * members and that each reopening clears the requests of the last one. It also checks that the
 * write boxes reject bad hex text with a message box while the dialog stays open. The
 * missing-signals and write-timeout tests run a fresh dialog for each case and check the text
 * shown and the member the pressed button sets.
 */
#include "flash/engine/DlgFlashSpiUtilities.h"

#include <gtest/gtest.h>

#include <functional>

#include "flash/engine/DlgFlashSpiMissingSignals.h"
#include "flash/engine/DlgFlashSpiWriteTimeout.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_flash_spi_utilities_test {

using Util = CDlgFlashSpiUtilities;

// Runs the dialog once with the user's action.
int Open(test::CScriptedUi& ui, Util& dlg, std::function<void(Util&)> action) {
  // The expectation is queued before DoModal because the handler runs while the dialog is modal;
  // VerifyAllShown then checks that it was used.
  ui.ExpectDialog<Util>(Util::IDD, std::move(action));
  const int nResult = dlg.DoModal();
  ui.VerifyAllShown();
  return nResult;
}

TEST(DlgFlashSpiUtilities, WriteValueTestKeepsTheDialogOpenOnBadText) {
  struct {
    const char* pszText;
    const char* pszMessage;  // null: taken
    int nValue;
  } const cases[] = {
      {"", "Enter a value to write to the status register.", 0},
      {"1FF", "Value must be a hex number from 0x0 to 0xFF.", 0},
      {"0x1", "Value must be a hex number from 0x0 to 0xFF.", 0},  // x is no hex digit
      {"G", "Value must be a hex number from 0x0 to 0xFF.", 0},
      {"a5", nullptr, 0xA5},
      {"7", nullptr, 7},
  };
  // For bad text the message box is queued before the click and the dialog stays open, so the
  // handler has to close it with OK. Accepted text ends the dialog from the write button itself,
  // e.g. "a5" gives 0xA5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    test::CScriptedUi ui;
    Util dlg;
    dlg.m_bCanWriteStatus = 1;
    Open(ui, dlg, [&](Util& d) {
      d.UserEditText(Util::IDC_WRITE_STATUS_VALUE, c.pszText);
      if (c.pszMessage) ui.ExpectMessageBox(c.pszMessage);
      d.UserClick(Util::IDC_WRITE_STATUS);
      EXPECT_EQ(c.pszMessage == nullptr, d.IsEnded());
      if (!d.IsEnded()) d.UserClick(IDOK);
    });
    // A rejected value leaves both the request flag and the value at 0.
    EXPECT_EQ(c.pszMessage ? 0 : 1, dlg.m_bWriteStatusRequest);
    EXPECT_EQ(c.nValue, dlg.m_nWriteStatusValue);
  }
  // The config box has its own empty message.
  test::CScriptedUi ui;
  Util dlg;
  // With the config box empty, the config write brings its own message; OK then closes the dialog.
  dlg.m_bCanWriteConfig = 1;
  Open(ui, dlg, [&](Util& d) {
    ui.ExpectMessageBox("Enter a value to write to the config register.");
    d.UserClick(Util::IDC_WRITE_CONFIG);
    d.UserClick(IDOK);
  });
}

TEST(DlgFlashSpiUtilities, ValuesShowOnceReadAndButtonsFollowTheOpcodes) {
  test::CScriptedUi ui;
  Util dlg;
  dlg.m_nPromMfrId = 0xEF;
  dlg.m_nFileId3 = 0x16;
  dlg.m_nStatusValue = 0x1C;
  // The config flags are left 0, so the config read and write controls are disabled while the
  // status write box is enabled.
  dlg.m_bCanReadId = dlg.m_bCanReadStatus = dlg.m_bCanWriteStatus = dlg.m_bCanDeepPowerDown = 1;
  // First opening: nothing read with a button yet, so nothing shown.
  Open(ui, dlg, [](Util& d) {
    EXPECT_EQ("", d.GetDlgItemText(Util::IDC_PROM_MFR_ID));
    EXPECT_EQ("", d.GetDlgItemText(Util::IDC_STATUS_VALUE));
    EXPECT_FALSE(d.Control(Util::IDC_READ_CONFIG).enabled);
    EXPECT_FALSE(d.Control(Util::IDC_WRITE_CONFIG_VALUE).enabled);
    EXPECT_TRUE(d.Control(Util::IDC_WRITE_STATUS_VALUE).enabled);
    EXPECT_TRUE(d.IsDlgButtonChecked(Util::IDC_AUTO_READ_STATUS));
    d.UserClick(Util::IDC_READ_STATUS);
  });
  // The Read Status click ended the dialog and left its request set for the caller.
  EXPECT_EQ(1, dlg.m_bReadStatusRequest);
  Open(ui, dlg, [](Util& d) {
    // Values read earlier show in lowercase hex without a prefix, so 0x1C shows as 1c.
    EXPECT_EQ("1c", d.GetDlgItemText(Util::IDC_STATUS_VALUE));
    d.UserClick(Util::IDC_READ_ID);
  });
  // Reopening cleared the status request; this opening ended through Read ID instead.
  EXPECT_EQ(0, dlg.m_bReadStatusRequest);
  dlg.m_nStatusValue = 0x02;
  // Without the automatic read a write leaves the status as it was shown.
  Open(ui, dlg, [](Util& d) {
    EXPECT_EQ("ef", d.GetDlgItemText(Util::IDC_PROM_MFR_ID));
    EXPECT_EQ("16", d.GetDlgItemText(Util::IDC_FILE_ID3));
    // 0x02 shows as 2, with no zero padding.
    EXPECT_EQ("2", d.GetDlgItemText(Util::IDC_STATUS_VALUE));
    d.UserClick(Util::IDC_AUTO_READ_STATUS);
    d.UserEditText(Util::IDC_WRITE_STATUS_VALUE, "80");
    d.UserClick(Util::IDC_WRITE_STATUS);
  });
  // The unchecked box is stored in m_bAutoReadStatus even though the dialog ended through the
  // write button.
  EXPECT_EQ(0, dlg.m_bAutoReadStatus);
  EXPECT_EQ(1, dlg.m_bWriteStatusRequest);
  // The test sets the value that a read after the write would return.
  dlg.m_nStatusValue = 0x80;
  Open(ui, dlg, [](Util& d) {
    EXPECT_EQ(0, d.m_bWriteStatusRequest);
    EXPECT_EQ("80", d.GetDlgItemText(Util::IDC_WRITE_STATUS_VALUE));
    EXPECT_EQ("80", d.GetDlgItemText(Util::IDC_STATUS_VALUE));  // shown since Read Status
    EXPECT_FALSE(d.IsDlgButtonChecked(Util::IDC_AUTO_READ_STATUS));
    d.UserClick(Util::IDC_DEEP_POWER_DOWN);
  });
  EXPECT_EQ(1, dlg.m_bDeepPowerDownRequest);
  // Reopening clears a power request; OK ends with none.
  Open(ui, dlg, [](Util& d) {
    EXPECT_EQ(0, d.m_bDeepPowerDownRequest);
    d.UserClick(IDOK);
  });
  // The sum of every request member is 0, so ending with OK leaves no request at all.
  EXPECT_EQ(0, dlg.m_bReadIdRequest + dlg.m_bReadStatusRequest + dlg.m_bWriteStatusRequest + dlg.m_bDeepPowerDownRequest +
                   dlg.m_bReleaseRequest + dlg.m_bReadConfigRequest + dlg.m_bWriteConfigRequest);
}

TEST(DlgFlashSpiMissingSignals, ShowsTheSignalsAndTheDeviceLineOnlyWhenAsked) {
  for (int bNoDevice : {0, 1}) {
    SCOPED_TRACE(bNoDevice);
    test::CScriptedUi ui;
    CDlgFlashSpiMissingSignals dlg;
    dlg.m_strMissingSignals = "CE,SO";
    dlg.m_bNoDevice = bNoDevice;
    ui.ExpectDialog(CDlgFlashSpiMissingSignals::IDD, [&](CDialog& d) {
      EXPECT_EQ("CE,SO", d.GetDlgItemText(CDlgFlashSpiMissingSignals::IDC_MISSING_SIGNALS));
      // The no-device line is visible only when m_bNoDevice is set. In that case the test leaves
      // through Return to Setup, which still ends with IDOK and sets m_bReturnToSetup.
      EXPECT_EQ(bNoDevice != 0, d.Control(CDlgFlashSpiMissingSignals::IDC_NO_DEVICE).visible);
      d.UserClick(bNoDevice ? static_cast<int>(CDlgFlashSpiMissingSignals::IDC_RETURN_TO_SETUP) : static_cast<int>(IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(bNoDevice, dlg.m_bReturnToSetup);
  }
}

TEST(DlgFlashSpiWriteTimeout, NamesTheAddressAndRecordsTheChoice) {
  struct {
    int nButton;
    int bAbort, bNext;
  } const cases[] = {
      {CDlgFlashSpiWriteTimeout::IDC_ABORT, 1, 0},
      {CDlgFlashSpiWriteTimeout::IDC_NEXT, 0, 1},
      {IDCANCEL, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nButton);
    test::CScriptedUi ui;
    CDlgFlashSpiWriteTimeout dlg;
    dlg.m_strTimeoutAddress = "0x1ff";
    ui.ExpectDialog(CDlgFlashSpiWriteTimeout::IDD, [&](CDialog& d) {
      // The address string is placed into the sentence unchanged.
      EXPECT_EQ("Write at address 0x1ff timed out.", d.GetDlgItemText(CDlgFlashSpiWriteTimeout::IDC_TIMEOUT_TEXT));
      // Cancel arrives as a notification rather than a click, and both choice members stay 0.
      if (c.nButton == IDCANCEL)
        d.Notify(IDCANCEL, BN_CLICKED);
      else
        d.UserClick(c.nButton);
    });
    dlg.DoModal();
    EXPECT_EQ(c.bAbort, dlg.m_bAbortWrite);
    EXPECT_EQ(c.bNext, dlg.m_bNextWrite);
  }
}

}  // namespace dlg_flash_spi_utilities_test
}  // namespace tavrin
