#include "script/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "script/DlgSvfContinueQuit.h"
#include "script/DlgSvfPlayFailed.h"
#include "script/DlgSvfPlayPassedRedo.h"
#include "script/DlgSvfPromptError.h"
#include "script/DlgSvfShowQuery.h"
#include "support/ScriptedUi.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace script_player_test {

TEST(ScriptPlayer, ParseSvfFieldsReadsLengthAndFields) {
  struct Case {
    const char* rest;
    int nLength;
    const char* tdi;
    const char* tdo;
    const char* mask;
  };
  const Case cases[] = {
      // Fields written as the recorder writes them.
      {"8 TDI(1F) TDO(80) MASK(C0);", 8, "00011111", "10000000", "11000000"},
      // A blank between the keyword and its "(" still reads the field.
      {"8 TDI (1F) TDO  (01);", 8, "00011111", "00000001", ""},
      // Lower-case digits read as their values.
      {"8 TDI(af) MASK(0b);", 8, "10101111", "", "00001011"},
      // SMASK is a field of its own, never taken for MASK, before or after it.
      {"8 TDI(01) SMASK(FF) TDO(00);", 8, "00000001", "00000000", ""},
      {"8 TDI(01) MASK(0F) SMASK(FF);", 8, "00000001", "", "00001111"},
      // Digits split by a joined continuation line's blanks.
      {"12 TDI(1 2\t3);", 12, "000100100011", "", ""},
      // A character that is no hex digit counts as four zero bits.
      {"8 TDI(G1);", 8, "00000001", "", ""},
      // A field that never closes is not read.
      {"4 TDI(1;", 4, "", "", ""},
      // A later field of a kind replaces the earlier one.
      {"4 TDI(1) TDI(2);", 4, "0010", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    const CScriptPlayer::SvfFields fields = CScriptPlayer::ParseSvfFields(c.rest);
    EXPECT_EQ(c.nLength, fields.nLength);
    EXPECT_EQ(c.tdi, fields.strTdi);
    EXPECT_EQ(c.tdo, fields.strTdo);
    EXPECT_EQ(c.mask, fields.strMask);
  }
}

TEST(ScriptPlayer, HexFieldsAndNibblesConvertBothWays) {
  EXPECT_EQ("1111", CScriptPlayer::HexDigitToBits('F'));
  EXPECT_EQ("0000", CScriptPlayer::HexDigitToBits('Z'));
  EXPECT_EQ("00011010", CScriptPlayer::HexFieldToBits("TDI(1A)"));
  EXPECT_EQ("", CScriptPlayer::HexFieldToBits("TDI"));
  // Five bits take two digits, the high one padded with zeros on its left.
  EXPECT_EQ("16", CZelvorView::BitsToHex("10110"));
  EXPECT_EQ("", CZelvorView::BitsToHex(""));
  EXPECT_EQ("0", CZelvorView::NibbleToHex("1x01"));
  EXPECT_EQ("0", CZelvorView::NibbleToHex("101"));
  // What the recorder writes, the player reads back.
  const std::string strBits = "1011001110001";
  const std::string strRead = CScriptPlayer::HexFieldToBits("(" + CZelvorView::BitsToHex(strBits) + ")");
  EXPECT_EQ(strBits, strRead.substr(strRead.size() - strBits.size()));
}

// The dialogs as the player reads them back.
TEST(ScriptPlayer, PlayerDialogsGiveTheirAnswersAndTexts) {
  test::CScriptedUi ui;
  CDlgSvfShowQuery query;
  ui.ExpectDialog<CDlgSvfShowQuery>(CDlgSvfShowQuery::IDD,
                                    [](CDlgSvfShowQuery& d) { d.Notify(IDCANCEL, BN_CLICKED); });
  query.DoModal();
  // Esc leaves no answer, which counts as FAIL.
  EXPECT_EQ("", query.m_strAnswer);
  ui.ExpectDialog<CDlgSvfShowQuery>(CDlgSvfShowQuery::IDD,
                                    [](CDlgSvfShowQuery& d) { d.UserClick(CDlgSvfShowQuery::IDC_FAIL); });
  query.DoModal();
  EXPECT_EQ("FAIL", query.m_strAnswer);

  CDlgSvfPromptError error;
  ui.ExpectDialog<CDlgSvfPromptError>(CDlgSvfPromptError::IDD,
                                      [](CDlgSvfPromptError& d) { d.UserClick(CDlgSvfPromptError::IDC_REDO); });
  error.DoModal();
  EXPECT_EQ(1, error.m_bRedo);

  CDlgSvfContinueQuit question;
  question.m_strMessage = "Line 3: TDI bit string is too short.";
  ui.ExpectDialog<CDlgSvfContinueQuit>(CDlgSvfContinueQuit::IDD, [](CDlgSvfContinueQuit& d) {
    EXPECT_EQ("Line 3: TDI bit string is too short.", d.GetDlgItemText(CDlgSvfContinueQuit::IDC_MESSAGE));
    d.UserClick(IDHELP);
    d.UserClick(CDlgSvfContinueQuit::IDC_QUIT);
  });
  question.DoModal();
  EXPECT_EQ("QUIT", question.m_strAnswer);

  struct BannerCase {
    const char* path;
    const char* shown;
  };
  // The failed banner names the log file without its folder, or nothing.
  for (const BannerCase& c : {BannerCase{"/tmp/x/board_0003.log", "See file  \"board_0003.log\"  for details"},
                              BannerCase{"", "See file  \"\"  for details"}}) {
    CDlgSvfPlayFailed failed;
    failed.m_strLogPath = c.path;
    ui.ExpectDialog<CDlgSvfPlayFailed>(CDlgSvfPlayFailed::IDD, [&c](CDlgSvfPlayFailed& d) {
      EXPECT_EQ(c.shown, d.GetDlgItemText(CDlgSvfPlayFailed::IDC_TEXT));
      d.UserClick(IDOK);
    });
    failed.DoModal();
  }
  for (const int nCount : {1, 2}) {
    CDlgSvfPlayPassedRedo passed;
    passed.m_nRedoCount = nCount;
    ui.ExpectDialog<CDlgSvfPlayPassedRedo>(CDlgSvfPlayPassedRedo::IDD, [nCount](CDlgSvfPlayPassedRedo& d) {
      EXPECT_EQ(nCount == 1 ? "( With 1 Redo )" : "( With 2 Redos )",
                d.GetDlgItemText(CDlgSvfPlayPassedRedo::IDC_TEXT));
      d.UserClick(IDOK);
    });
    passed.DoModal();
  }
  ui.VerifyAllShown();
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x20112"), ui.Log().end());
}

}  // namespace script_player_test
}  // namespace tavrin
