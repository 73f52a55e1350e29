/*
 * Tests the quad package builder's refusals and its overwrite question. Create fills in the name
 * and both pin counts, then clicks Create Package. RegularFilesIn counts files below a folder to
 * prove that refused input writes nothing. The second test builds one package three times and
 * checks that only the first creation adds an index entry, and that the files on disk follow the
 * last accepted overwrite.
 */
#include "devicedialogs/DlgBuildQfpPackage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_build_qfp_package_test {

namespace fs = std::filesystem;
using test::CScriptedUi;
using test::CTempFolder;
using Q = CDlgBuildQfpPackage;

void Create(CDialog& d, const std::string& name, const std::string& total, const std::string& vertical) {
  d.UserEditText(Q::IDC_PACKAGE_NAME, name);
  d.UserEditText(Q::IDC_TOTAL_PINS, total);
  d.UserEditText(Q::IDC_VERTICAL_PINS, vertical);
  d.UserClick(Q::IDC_CREATE_PACKAGE);
}

size_t RegularFilesIn(const std::string& folder) {
  size_t n = 0;
  std::error_code ec;
  // The error-code forms end the walk at the first error instead of throwing, so a missing folder
  // counts as 0.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) ++n;
  return n;
}

TEST(DlgBuildQfpPackage, RefusedFieldsShowTheirMessageAndWriteNothing) {
  const char* spaces = "The Package Name can not contain spaces.";
  const char* path = "The Package Name can not contain \"/\", \"\\\" or \"..\".";
  struct Case {
    const char *name, *total, *vertical;
    bool plcc;
    const char *message, *status;
  };
  // Names are refused when blank, when they hold a space, or when they hold "/", "\" or ".."; the
  // PLCC case fails because 4 top pins is even.
  const Case cases[] = {
      {" \t ", "20", "4", false, "You must enter a Package Name!", CDlgBuildPackage::kStatusStars},
      {"MY QFP", "20", "4", false, spaces, "Package MY QFP was NOT created!!"},
      {"../escape", "20", "4", false, path, "Package ../escape was NOT created!!"},
      {"sub/name", "20", "4", false, path, "Package sub/name was NOT created!!"},
      {"/comment", "20", "4", false, path, "Package /comment was NOT created!!"},
      {"back\\slash", "20", "4", false, path, "Package back\\slash was NOT created!!"},
      {"..", "20", "4", false, path, "Package .. was NOT created!!"},
      {"Q", "abc", "4", false, "Total number of Pins must be a number from 1 to 1000.", "Package Q was NOT created!!"},
      {"Q", "20", "4", true, "The number of top pins must be an odd number for a PLCC(Pin 1 on top).",
       "Package Q was NOT created!!"},
  };
  CTempFolder parent;
  // The work folder sits inside parent, so a file written beside it would still be counted.
  const std::string work = parent.Path() + "work/";
  fs::create_directories(work);
  CScriptedUi ui;
  Q dlg;
  dlg.m_strWorkDir = work;
  ui.ExpectDialog(Q::IDD, [&cases](CDialog& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Picks the pin-1 layout before each case, so only the last case is checked as a PLCC.
      d.UserClick(c.plcc ? Q::IDC_PIN1_TOP_CENTER : Q::IDC_PIN1_CORNER);
      Create(d, c.name, c.total, c.vertical);
      EXPECT_EQ(c.status, d.GetDlgItemText(Q::IDC_STATUS));
    }
    d.Notify(IDOK, BN_CLICKED);  // Enter closes the builder like Return to Main Menu
  });
  // The messages are queued before DoModal, one per case in the same order the cases run.
  for (const Case& c : cases) ui.ExpectMessageBox(c.message);
  EXPECT_EQ(IDOK, dlg.DoModal());
  // Closing with Enter leaves m_bExitBuilder at 0, unlike the Return to Main Menu button.
  EXPECT_EQ(0, dlg.m_bExitBuilder);
  EXPECT_EQ(0, dlg.m_bPackageCreated);
  // Only the empty custom folder was made; nothing landed beside the work folder either.
  EXPECT_EQ(0u, RegularFilesIn(parent.Path()));
  // The custom packages folder is made even though no package was created.
  EXPECT_TRUE(fs::is_directory(work + kCustomPackagesFolder));
}

TEST(DlgBuildQfpPackage, CreatingAgainAsksOnceAndLeavesTheIndexAlone) {
  CTempFolder work;
  work.MakeCustomPackageIndex();
  const std::string custom = work.Path() + kCustomPackagesFolder;
  CScriptedUi ui;
  Q dlg;
  dlg.m_strWorkDir = work.Path();
  ui.ExpectDialog(Q::IDD, [](CDialog& d) {
    Create(d, "Q20", "20", "4");
    EXPECT_EQ("Package Q20 was created!!", d.GetDlgItemText(Q::IDC_STATUS));
    Create(d, "Q20", "8", "2");  // Yes: all six drawings rewritten
    EXPECT_EQ("Package Q20 was created!!", d.GetDlgItemText(Q::IDC_STATUS));
    Create(d, "Q20", "12", "3");  // No: nothing changes
    EXPECT_EQ("Package Q20 was NOT created!!", d.GetDlgItemText(Q::IDC_STATUS));
    d.UserClick(Q::IDC_EXIT_PACKAGE_BUILDER);
  });
  // Answers the second creation Yes and the third No, in that order.
  ui.ExpectMessageBox(CDlgBuildPackage::kOverwriteQuestion, IDYES)
      .ExpectMessageBox(CDlgBuildPackage::kOverwriteQuestion, IDNO);
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_bExitBuilder);
  EXPECT_EQ(1, dlg.m_bPackageCreated);

  std::vector<std::string> entries;
  ASSERT_TRUE(ReadPackageIndexEntries(custom + kPkgsPinFilesFile, entries));
  // Two overwrites still leave a single index entry for Q20.
  EXPECT_EQ((std::vector<std::string>{"Q20   Q20"}), entries);
  // The drawings on disk match the 8-pin Yes build, not the refused 12-pin one; z1 and _Pz4 mark
  // zoom and pin prefix.
  const CPackageDesign eight = CPackageDesign::Quad(8, 2, CPackageDesign::kMediumPins, false);
  EXPECT_EQ(eight.Drawing("Q20", 1, false).Text(), CTempFolder::Read(custom + "Q20z1.pin"));
  EXPECT_EQ(eight.Drawing("Q20", 4, true).Text(), CTempFolder::Read(custom + "Q20_Pz4.pin"));
}

}  // namespace dlg_build_qfp_package_test
}  // namespace tavrin
