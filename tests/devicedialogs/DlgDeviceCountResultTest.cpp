/*
 * Tests the device-count result dialog. It builds its text from m_nResultKind, m_nDevices and
 * m_nPercent, keeps that text in m_strResult after closing, and closes with IDOK for both OK and
 * Repeat; only Repeat sets m_bRepeat. The View Stats button is hidden and disabled. Calling
 * OnViewStats directly still opens the statistics dialog, registered here as the second expected
 * dialog, which writes m_fAverage and m_fStdDev with two decimals.
 */
#include "devicedialogs/DlgDeviceCountResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedialogs/DlgDeviceCountStats.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_device_count_result_test {

using test::CScriptedUi;
using D = CDlgDeviceCountResult;

TEST(DlgDeviceCountResult, WordsTheCountForItsKind) {
  struct Case {
    int nKind;
    int nDevices;
    int nPercent;
    const char* szText;
  };
  const Case aCases[] = {
      // A chain with TDI wired straight to TDO.
      {D::kExactCount, 0, 100, "\n\n\n   There are 0 devices in the chain."},
      // One device is singular, two and more plural.
      {D::kExactCount, 1, 100, "\n\n\n   There is 1 device in the chain."},
      {D::kExactCount, 2, 100, "\n\n\n   There are 2 devices in the chain."},
      {D::kExactCount, 10, 100, "\n\n\n   There are 10 devices in the chain."},
      {D::kStatisticalCount, 1, 85,
       "\n\n  There appears to be 1 device in\n  the JTAG chain, although we only \n"
       "  get that result  85%  of the time."},
      {D::kStatisticalCount, 4, 60,
       "\n\n  There appear to be 4 devices in\n  the JTAG chain, although we only \n"
       "  get that result  60%  of the time."},
      // An unknown kind shows nothing.
      {2, 3, 100, ""},
  };
  for (const Case& c : aCases) {
    // The trace joins kind and count, such as "1 4", because neither value alone tells the rows
    // apart.
    SCOPED_TRACE(std::to_string(c.nKind) + " " + std::to_string(c.nDevices));
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&c](CDialog& d) {
      EXPECT_EQ("Device Count", d.Title());
      EXPECT_EQ(c.szText, d.GetDlgItemText(D::IDC_RESULT));
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_nResultKind = c.nKind;
    dlg.m_nDevices = c.nDevices;
    dlg.m_nPercent = c.nPercent;
    EXPECT_EQ(IDOK, dlg.DoModal());
    // The same text the control showed stays in m_strResult after the dialog closes.
    EXPECT_EQ(c.szText, dlg.m_strResult);
    // Only the Repeat button sets m_bRepeat, so the plain OK pressed here must leave it 0.
    EXPECT_EQ(0, dlg.m_bRepeat);
    ui.VerifyAllShown();
  }
}

TEST(DlgDeviceCountResult, RepeatEndsWithOkAndHelpOpensTheDeviceCountTopic) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&ui](CDialog& d) {
    // The log is cleared first so that the exact comparison below sees only what Help logged, and
    // nothing logged while the dialog opened.
    ui.ClearLog();
    d.UserClick(IDHELP);
    EXPECT_EQ(ui.Log(), (std::vector<std::string>{"help 0x21C20"}));
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(D::IDC_REPEAT);
  });
  D dlg;
  dlg.m_nDevices = 3;
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_bRepeat);
  ui.VerifyAllShown();
}

TEST(DlgDeviceCountResult, ViewStatsStaysHiddenAndDisabledYetShowsTheNumbersWhenReached) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    const ControlState& stats = d.Control(D::IDC_VIEW_STATS);
    EXPECT_FALSE(stats.visible);
    EXPECT_FALSE(stats.enabled);
    // The user cannot press it.
    d.UserClick(D::IDC_VIEW_STATS);
    EXPECT_FALSE(d.IsEnded());
    // Calls the handler directly to reach the statistics dialog, since the disabled button cannot.
    static_cast<D&>(d).OnViewStats();
    d.UserClick(IDOK);
  });
  ui.ExpectDialog(CDlgDeviceCountStats::IDD, [](CDialog& d) {
    EXPECT_EQ("Device Count Statistics", d.Title());
    // 0.5f and -1.25f come out as "0.50" and "-1.25" because both are written with two decimals.
    EXPECT_EQ("On average the correlation occurred after 0.50 shifts\nwith a Standard Deviation of -1.25",
              d.GetDlgItemText(CDlgDeviceCountStats::IDC_STATS));
    d.UserClick(IDOK);
  });
  D dlg;
  dlg.m_fAverage = 0.5f;
  dlg.m_fStdDev = -1.25f;
  dlg.DoModal();
  ui.VerifyAllShown();
}

}  // namespace dlg_device_count_result_test
}  // namespace tavrin
