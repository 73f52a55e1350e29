// The "Retrieving Prom Data..." window: one object, kept by the document,
// opens a window for one read after another.
#include <gtest/gtest.h>

#include "flash/engine/DlgRetrievingPromData.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_retrieving_prom_data_test {

using D = CDlgRetrievingPromData;

TEST(DlgRetrievingPromData, EachWindowStartsWithAnEmptyBar) {
  test::CScriptedUi ui;
  D dlg;
  ASSERT_EQ(dlg.Create(), 1);
  CProgressCtrl bar = dlg.GetProgress(D::IDC_PROM_PROGRESS);
  bar.SetPos(D::kProgressHigh);
  EXPECT_EQ(bar.GetPos(), D::kProgressHigh);
  dlg.DestroyWindow();

  ASSERT_EQ(dlg.Create(), 1);
  EXPECT_EQ(bar.GetPos(), 0);
  dlg.DestroyWindow();
}

}  // namespace dlg_retrieving_prom_data_test
}  // namespace tavrin
