/*
 * Tests drive the package-type chooser through a scripted UI. Fill loads thirteen names and their
 * counts into the dialog's public fields. RunChooser queues one expected showing of the dialog
 * with an action, runs DoModal, checks the dialog opened and returns m_nSelected. When
 * m_bBsdlPackages is zero, the first m_nCustomCount names go to the custom list and the rest to
 * the standard list. A row picked in either list maps back to its index in the full array. Further
 * tests cover OK without a selection, Cancel, double-click, help and counts larger than the array.
 */
#include "devicedialogs/DlgSelectPackageType.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_select_package_type_test {

using test::CScriptedUi;
using D = CDlgSelectPackageType;

// Three custom entries (C0..C2) first, then ten standard ones (S3..S12).
void Fill(D& dlg, int bBsdlPackages, int nCustom = 3) {
  // Each name carries its own index, so "S5" sits at index 5 and a returned selection can be
  // checked against the name. An nCustom of 13 or more makes every name custom.
  for (int n = 0; n < 13; ++n) dlg.m_astrPackages.push_back((n < nCustom ? "C" : "S") + std::to_string(n));
  // The counts are set apart from the vector's size, which lets the last test claim more entries
  // than exist.
  dlg.m_nPackages = 13;
  dlg.m_nCustomCount = nCustom;
  dlg.m_bBsdlPackages = bBsdlPackages;
  dlg.m_strLine1 = "one";
  dlg.m_strLine2 = "two";
  dlg.m_strLine3 = "three";
}

// The action is queued before DoModal and runs when a dialog with that ID opens. VerifyAllShown
// fails the test if the dialog never opened.
int RunChooser(D& dlg, std::function<void(CDialog&)> action) {
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, std::move(action));
  dlg.DoModal();
  ui.VerifyAllShown();
  return dlg.m_nSelected;
}

TEST(DlgSelectPackageType, SplitsCustomAndStandardEntriesAndMapsPositionsBack) {
  struct Case {
    const char* szWhat;
    int bBsdlPackages;
    int nCustom;
    int nList;
    int nRow;
    int nExpected;
  };
  // Traced mapping: with three custom entries, standard row 0 is index 3 and custom row 1 is index
  // 1. With none, standard row 5 is index 5. With m_bBsdlPackages set, every name is in the
  // standard list, so row 4 is index 4.
  const Case aCases[] = {
      {"first standard row", 0, 3, D::IDC_STANDARD_LIST, 0, 3},
      {"second custom row", 0, 3, D::IDC_CUSTOM_LIST, 1, 1},
      {"no custom entries", 0, 0, D::IDC_STANDARD_LIST, 5, 5},
      {"the file's own names: one list", 1, 3, D::IDC_STANDARD_LIST, 4, 4},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    Fill(dlg, c.bBsdlPackages, c.nCustom);
    const int nSelected = RunChooser(dlg, [&](CDialog& d) {
      EXPECT_EQ(d.Title(), "Select Package Type");
      EXPECT_EQ(d.GetDlgItemText(D::IDC_LINE1), "one");
      EXPECT_EQ(d.GetDlgItemText(D::IDC_LINE3), "three");
      CListBox standard = d.GetListBox(D::IDC_STANDARD_LIST);
      CListBox custom = d.GetListBox(D::IDC_CUSTOM_LIST);
      // With m_bBsdlPackages nonzero nothing is split: the custom list stays empty and the
      // standard list starts at C0.
      const bool bSplit = !c.bBsdlPackages;
      EXPECT_EQ(custom.GetCount(), bSplit ? c.nCustom : 0);
      EXPECT_EQ(standard.GetCount(), bSplit ? 13 - c.nCustom : 13);
      EXPECT_EQ(standard.GetText(0), bSplit ? "S" + std::to_string(c.nCustom) : "C0");
      d.UserSelect(c.nList, c.nRow);
      d.UserClick(IDOK);
      EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(nSelected, c.nExpected);
    EXPECT_EQ(dlg.Result(), IDOK);
  }
}

TEST(DlgSelectPackageType, SelectingInOneListClearsTheOther) {
  D dlg;
  Fill(dlg, 0);
  EXPECT_EQ(RunChooser(dlg,
                [](CDialog& d) {
                  d.UserSelect(D::IDC_STANDARD_LIST, 2);
                  // Picking custom row 2 must clear the standard list's selection. The final pick,
                  // standard row 4, comes back as 4 + 3 custom = 7.
                  d.UserSelect(D::IDC_CUSTOM_LIST, 2);
                  EXPECT_EQ(d.GetListBox(D::IDC_STANDARD_LIST).GetCurSel(), -1);
                  d.UserSelect(D::IDC_STANDARD_LIST, 4);
                  EXPECT_EQ(d.GetListBox(D::IDC_CUSTOM_LIST).GetCurSel(), -1);
                  d.UserClick(IDOK);
                }),
            7);
}

TEST(DlgSelectPackageType, OkWithoutSelectionKeepsTheDialogAndCancelGivesMinusOne) {
  CScriptedUi ui;
  D dlg;
  Fill(dlg, 0);
  ui.ExpectDialog(D::IDD,
                  [](CDialog& d) {
                    // OK with nothing selected shows kNoSelectionMessage and leaves the dialog
                    // open; Cancel then ends it.
                    d.UserClick(IDOK);
                    EXPECT_FALSE(d.IsEnded());
                    d.UserClick(IDCANCEL);
                  })
      .ExpectMessageBox(D::kNoSelectionMessage);
  // Presetting 5 shows that Cancel writes -1 instead of keeping an earlier choice.
  dlg.m_nSelected = 5;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_nSelected, -1);
  EXPECT_EQ(std::string(D::kNoSelectionMessage), "You must select a package or press CANCEL");
}

TEST(DlgSelectPackageType, DoubleClickChoosesAndHelpUsesItsContext) {
  CScriptedUi ui;
  D dlg;
  Fill(dlg, 0);
  ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(IDHELP);
    // A double-click on custom row 0 ends the dialog with index 0 without pressing OK.
    d.UserDoubleClick(D::IDC_CUSTOM_LIST, 0);
  });
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_EQ(dlg.m_nSelected, 0);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x20085"), ui.Log().end());
}

// Counts beyond the entries given show what there is, nothing more.
TEST(DlgSelectPackageType, CountsBeyondTheEntriesAreCut) {
  D dlg;
  // With nCustom at 20, all thirteen names are custom. The counts then exceed the vector (20
  // custom, 99 in all), yet only the thirteen real names are listed.
  Fill(dlg, 0, 20);
  dlg.m_nCustomCount = 20;
  dlg.m_nPackages = 99;
  RunChooser(dlg, [](CDialog& d) {
    EXPECT_EQ(d.GetListBox(D::IDC_CUSTOM_LIST).GetCount(), 13);
    EXPECT_EQ(d.GetListBox(D::IDC_STANDARD_LIST).GetCount(), 0);
    d.UserClick(IDCANCEL);
  });
}

}  // namespace dlg_select_package_type_test
}  // namespace tavrin
