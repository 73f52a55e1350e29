// The Save Prom dialog: the region and format it returns, its address boxes,
// and the file it asks for.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "flash/engine/DlgSaveProm.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_save_prom_test {

using test::CScriptedUi;
using D = CDlgSaveProm;

class DlgSaveProm : public ::testing::Test {
 protected:
  // Runs the dialog; action plays the user, inner queues what it opens in turn.
  void Run(const std::function<void(D&)>& action, const std::function<void()>& inner = {}) {
    m_dlg.m_nViewStartAddress = 0x1200;
    m_dlg.m_nViewEndAddress = 0x12FF;
    m_ui.ExpectDialog<D>(D::IDD, action);
    if (inner) inner();
    m_dlg.DoModal();
    m_ui.VerifyAllShown();
  }
  CScriptedUi m_ui;
  D m_dlg;
};

TEST_F(DlgSaveProm, CurrentViewByDefaultAndAfterARangeWasTyped) {
  Run([](D& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_CURRENT_VIEW), 1u);
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_INTEL_HEX), 1u);
    EXPECT_FALSE(d.Control(D::IDC_START_ADDRESS).enabled);
    d.UserClick(D::IDC_BROWSE);
    EXPECT_EQ(d.GetDlgItemText(D::IDC_FILE_NAME), "/tmp/out.prom");
    d.UserClick(D::IDC_ADDRESS_RANGE);
    EXPECT_EQ(d.GetDlgItemText(D::IDC_START_ADDRESS), "1200");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_END_ADDRESS), "12ff");
    d.UserEditText(D::IDC_START_ADDRESS, "40");
    d.UserClick(D::IDC_CURRENT_VIEW);
    d.UserClick(IDOK);
  }, [this] {
    m_ui.ExpectFileDialog("/tmp/out.prom", [](CFileDialog& f) {
      EXPECT_EQ(f.m_strTitle, "Save Prom to file");
      EXPECT_EQ(f.m_strDefExt, "PROM");
      ASSERT_EQ(f.Filters().size(), 2u);
      EXPECT_EQ(f.Filters()[0].patterns, "*.prom");
    });
  });
  EXPECT_EQ(m_dlg.m_bSaved, 1);
  EXPECT_EQ(m_dlg.m_nStartAddress, 0x1200u);
  EXPECT_EQ(m_dlg.m_nEndAddress, 0x12FFu);
  EXPECT_EQ(m_dlg.m_bSrecord, 0);
}

TEST_F(DlgSaveProm, RangeBoxesReadEveryCharacterAsADigit) {
  m_dlg.m_strFileName = "/tmp/out.prom";
  Run([](D& d) {
    d.UserClick(D::IDC_ADDRESS_RANGE);
    d.UserClick(D::IDC_SRECORD);
    // Typed text is upper-cased; 0x adds nothing and a G counts as 0.
    d.UserEditText(D::IDC_START_ADDRESS, "0x1f");
    EXPECT_EQ(d.GetDlgItemText(D::IDC_START_ADDRESS), "0X1F");
    d.UserEditText(D::IDC_END_ADDRESS, "1G0");
    d.UserClick(IDOK);
  });
  EXPECT_EQ(m_dlg.m_nStartAddress, 0x1Fu);
  EXPECT_EQ(m_dlg.m_nEndAddress, 0x100u);
  EXPECT_EQ(m_dlg.m_bSrecord, 1);
  EXPECT_EQ(D::ParseHex("123456789"), 0x23456789u);  // wraps at 32 bits
}

TEST_F(DlgSaveProm, AsksForAFileAndCancelSavesNothing) {
  Run([](D& d) {
    d.UserClick(IDOK);
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(D::IDC_BROWSE);
    // A cancelled second Browse empties the name again.
    d.UserClick(D::IDC_BROWSE);
    EXPECT_EQ(d.GetDlgItemText(D::IDC_FILE_NAME), "");
    d.UserClick(IDOK);
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(IDCANCEL);
  }, [this] {
    m_ui.ExpectMessageBox(D::kMsgNoFile);
    m_ui.ExpectFileDialog("/tmp/a.prom");
    m_ui.ExpectFileDialog("");
    m_ui.ExpectMessageBox(D::kMsgNoFile);
  });
  EXPECT_EQ(m_dlg.m_bSaved, 0);
}

}  // namespace dlg_save_prom_test
}  // namespace tavrin
