/*
 * Tests the syntax-error dialog. Fill sets the error lines, their count, a kind word and a file
 * name. The dialog lists only the first m_nErrors lines. Save to File asks for a path through a
 * save dialog and writes, CRLF-ended, a header, a date line, two empty lines and the listed lines.
 * The kind word chooses the title, the save-dialog title and the header text. Other tests cover
 * count limits, saving twice, a cancelled save and a path whose folder is missing. Saving never
 * closes the dialog.
 */
#include "devicedialogs/DlgSyntaxErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_syntax_errors_test {

using test::CScriptedUi;
using test::CTempFolder;
using D = CDlgSyntaxErrors;

// A fixed file name lets the expected titles and headers spell it out.
void Fill(D& dlg, const std::string& kind, std::vector<std::string> lines, int nErrors) {
  dlg.m_astrErrors = std::move(lines);
  dlg.m_nErrors = nErrors;
  dlg.m_strFileKind = kind;
  dlg.m_strFileName = "board/u7.bsd";
}

// Returns every row of the error list in order, for comparison with the lines given.
std::vector<std::string> ListLines(CDialog& d) {
  CListBox list = d.GetListBox(D::IDC_ERROR_LIST);
  std::vector<std::string> out;
  for (int n = 0; n < list.GetCount(); ++n) out.push_back(list.GetText(n));
  return out;
}

TEST(DlgSyntaxErrors, TitlesAndFileHeadersFollowTheKindWord) {
  struct Case {
    const char* szKind;
    const char* szTitle;
    const char* szSaveTitle;
    const char* szFirstLine;
  };
  // Only exact "BSDL" and "SVF" appear in the texts. Any other word, including lowercase "bsdl"
  // and "FLASH DEVICE", gives the Flash Setup texts.
  const Case aCases[] = {
      {"BSDL", "BSDL file board/u7.bsd Syntax Errors", "Save BSDL Error file",
       "BSDL File Errors for file board/u7.bsd"},
      {"SVF", "SVF file board/u7.bsd Syntax Errors", "Save SVF Error file", "SVF File Errors for file board/u7.bsd"},
      {"FLASH", "Flash Setup file Errors", "Save Flash Setup Error file",
       "Flash Setup File Errors for file board/u7.bsd"},
      {"FLASH DEVICE", "Flash Setup file Errors", "Save Flash Setup Error file",
       "Flash Setup File Errors for file board/u7.bsd"},
      // Only the exact words name themselves.
      {"bsdl", "Flash Setup file Errors", "Save Flash Setup Error file",
       "Flash Setup File Errors for file board/u7.bsd"},
  };
  CTempFolder folder;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szKind);
    // Each case writes to the same path, and only the first line, up to the first CRLF, is
    // compared.
    const std::string strPath = folder.Path() + "kind.err";
    D dlg;
    Fill(dlg, c.szKind, {"line one"}, 1);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(d.Title(), c.szTitle);
      d.UserClick(D::IDC_SAVE_TO_FILE);
      d.UserClick(IDOK);
    });
    ui.ExpectFileDialog(strPath, [&](CFileDialog& f) { EXPECT_EQ(f.m_strTitle, c.szSaveTitle); });
    dlg.DoModal();
    ui.VerifyAllShown();
    const std::string strText = CTempFolder::Read(strPath);
    EXPECT_EQ(strText.substr(0, strText.find("\r\n")), c.szFirstLine);
  }
}

TEST(DlgSyntaxErrors, ListsAndSavesTheCountedLinesWithHeaderAndDate) {
  CTempFolder folder;
  const std::string strPath = folder.Path() + "u7.err";
  D dlg;
  // The count limits what is shown and saved.
  Fill(dlg, "BSDL", {"Line 4: missing ;", "Line 9: unknown cell BC_9", "not shown"}, 2);
  CScriptedUi ui;
  // The two times bracket the second save, so the date line may match either second if the clock
  // ticks during the save.
  std::time_t before = 0;
  std::time_t after = 0;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    EXPECT_EQ(ListLines(d), (std::vector<std::string>{"Line 4: missing ;", "Line 9: unknown cell BC_9"}));
    // Saving twice to one path leaves one copy.
    d.UserClick(D::IDC_SAVE_TO_FILE);
    before = std::time(nullptr);
    d.UserClick(D::IDC_SAVE_TO_FILE);
    after = std::time(nullptr);
    EXPECT_FALSE(d.IsEnded()) << "saving keeps the list open";
    d.UserClick(IDHELP);
    d.UserClick(IDOK);
  });
  auto checkSave = [](CFileDialog& f) {
    EXPECT_FALSE(f.m_bOpenFileDialog);
    EXPECT_EQ(f.m_strDefExt, "ERR");
    EXPECT_EQ(f.m_strFileName, "");
    // Both flags must be set; other bits of m_nFlags are not checked.
    EXPECT_EQ(f.m_nFlags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    ASSERT_EQ(f.Filters().size(), 3u);
    EXPECT_EQ(f.Filters()[0].description, "Error Files (*.err)");
    EXPECT_EQ(f.Filters()[0].patterns, "*.err");
    EXPECT_EQ(f.Filters()[2].description, "AllFiles (*.*)");
  };
  ui.ExpectFileDialog(strPath, checkSave).ExpectFileDialog(strPath, checkSave);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  ui.VerifyAllShown();
  // The last chosen path stays in m_strErrFileName after the dialog ends.
  EXPECT_EQ(dlg.m_strErrFileName, strPath);
  EXPECT_NE(std::find(ui.Log().begin(), ui.Log().end(), "help 0x20086"), ui.Log().end());

  const std::string strText = CTempFolder::Read(strPath);
  // The expected text is the header, the date line, its CRLF, then two more CRLFs for the empty
  // lines, then each listed line.
  const std::string strBody = "\r\n\r\nLine 4: missing ;\r\nLine 9: unknown cell BC_9\r\n";
  const std::string strHead = "BSDL File Errors for file board/u7.bsd\r\n";
  // A match against a single copy also shows that the second save to the same path replaced the
  // first rather than appending.
  EXPECT_TRUE(strText == strHead + FormatDateLine(before) + "\r\n" + strBody ||
              strText == strHead + FormatDateLine(after) + "\r\n" + strBody)
      << strText;
}

TEST(DlgSyntaxErrors, CountBeyondTheLinesAndZeroCountAreSafe) {
  CTempFolder folder;
  const std::string strPath = folder.Path() + "none.err";
  struct Case {
    const char* szWhat;
    int nErrors;
    size_t nShown;
  };
  // A count of 5 with one line shows just that line. A count of 0 shows nothing, though a line
  // exists.
  for (const Case& c : {Case{"count past the lines", 5, 1}, Case{"no lines", 0, 0}}) {
    SCOPED_TRACE(c.szWhat);
    D dlg;
    Fill(dlg, "SVF", {"only line"}, c.nErrors);
    CScriptedUi ui;
    ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      EXPECT_EQ(ListLines(d).size(), c.nShown);
      d.UserClick(D::IDC_SAVE_TO_FILE);
      d.UserClick(IDOK);
    });
    ui.ExpectFileDialog(strPath);
    dlg.DoModal();
    ui.VerifyAllShown();
    const std::string strText = CTempFolder::Read(strPath);
    // Header, date and two empty lines, then the lines shown.
    const size_t nEnd = strText.find("\r\n\r\n\r\n");
    ASSERT_NE(nEnd, std::string::npos);
    // The date's CRLF plus the two empty lines make three CRLFs in a row, so the listed text
    // starts six characters after that run begins.
    EXPECT_EQ(strText.substr(nEnd + 6), c.nShown ? "only line\r\n" : "");
  }
}

TEST(DlgSyntaxErrors, CancelledSaveWritesNothingAndUnwritableFileIsReported) {
  CTempFolder folder;
  const std::string strMissing = folder.Path() + "no/such/folder/x.err";
  D dlg;
  Fill(dlg, "BSDL", {"a"}, 1);
  dlg.m_strErrFileName = "earlier.err";
  CScriptedUi ui;
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    d.UserClick(D::IDC_SAVE_TO_FILE);
    // An empty path from the file dialog is a cancelled save: the earlier name is cleared and no
    // file is written.
    EXPECT_EQ(static_cast<D&>(d).m_strErrFileName, "");
    d.UserClick(D::IDC_SAVE_TO_FILE);
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(IDOK);
  });
  ui.ExpectFileDialog("");
  ui.ExpectFileDialog(strMissing)
      .ExpectMessageBox("Could not open file " + strMissing + "\nThe folder does not exist.");
  dlg.DoModal();
  ui.VerifyAllShown();
  EXPECT_FALSE(std::filesystem::exists(strMissing));
}

}  // namespace dlg_syntax_errors_test
}  // namespace tavrin
