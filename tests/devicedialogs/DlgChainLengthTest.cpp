/*
 * Checks the chain-length dialog for positive, zero and negative lengths. It must be titled "Chain
 * Length", write the stored length in decimal into a fixed sentence, stay open after Help, and log
 * nothing at all.
 */
#include "devicedialogs/DlgChainLength.h"

#include <gtest/gtest.h>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_chain_length_test {

using test::CScriptedUi;
using D = CDlgChainLength;

TEST(DlgChainLength, ShowsTheLengthInDecimalAndItsHelpDoesNothing) {
  struct Case {
    int nLength;
    const char* szShown;
  };
  const Case aCases[] = {
      {102, "The chain length is 102"},
      {0, "The chain length is 0"},
      // A measurement that found no pattern comes back negative and is shown as it is.
      {-1, "The chain length is -1"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.nLength);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ("Chain Length", d.Title());
      EXPECT_EQ(c.szShown, d.GetDlgItemText(D::IDC_CHAIN_LENGTH));
      d.UserClick(IDHELP);
      // Help must not end the dialog. The empty log checked below shows it opens no topic either.
      EXPECT_FALSE(d.IsEnded());
      d.UserClick(IDOK);
    });
    D dlg;
    dlg.m_nChainLength = c.nLength;
    EXPECT_EQ(IDOK, dlg.DoModal());
    ui.VerifyAllShown();
    // The log is empty because this dialog neither beeps nor opens a help topic.
    EXPECT_TRUE(ui.Log().empty()) << "no help topic, no beep";
  }
}

}  // namespace dlg_chain_length_test
}  // namespace tavrin
