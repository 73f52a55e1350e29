#include "devicedialogs/DlgBuildPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_build_package_test {

namespace fs = std::filesystem;
using test::CScriptedUi;
using test::CTempFolder;
using D = CDlgBuildDipPackage;

const std::string kHeaderOnly = std::string(kCustomIndexHeader) + "\r\n";

// A file that reads but cannot be replaced, even by root: nothing can be
// created beside it.
constexpr const char* kUnreplaceable = "/proc/version";

void PutFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::remove_all(path, ec);
  ASSERT_TRUE(WriteWholeFile(path, text)) << path;
}

void PutFolder(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  ASSERT_TRUE(fs::create_directory(path, ec)) << path;
}

void PutLink(const std::string& path, const std::string& target) {
  std::error_code ec;
  fs::remove_all(path, ec);
  fs::create_symlink(target, path, ec);
  ASSERT_FALSE(ec) << path;
}

// The builder's run of Create Package over the states the custom index files
// can be in, one after the other in one work folder, as a user meets them and
// mends them. Each run says what happened in its status line, and the drawings
// and index entries on disk agree with it: a package called created is listed
// in all three index files; one not created left no drawing behind.
TEST(DlgBuildPackage, CreatePackageChecksTheIndexBeforeWritingAndListsWhatItCreated) {
  ASSERT_TRUE(fs::exists(kUnreplaceable));
  struct Step {
    const char* what;
    std::function<void(const std::string& custom)> arrange;
    const char* pins;
    std::vector<std::pair<std::string, int>> messages;  // text and the answer, in order
    bool created;
    int drawingPins;  // the package the drawings on disk show; 0: none there
    bool listed;      // the index files in order list HALF14 once; else no entry
  };
  const std::string overwrite = CDlgBuildPackage::kOverwriteQuestion;
  const Step steps[] = {
      {"one index file unreadable: nothing written",
       [](const std::string& custom) { PutFolder(custom + kPkgsPinFilesFile); }, "14",
       {{PackageAccessMessage(kPkgsPinFilesFile), IDOK}}, false, 0, false},
      {"one index file cannot be replaced: nothing written",
       [](const std::string& custom) {
         PutFile(custom + kPkgsPinFilesFile, kHeaderOnly);
         PutLink(custom + kPkgTypesFile, kUnreplaceable);
       },
       "14", {{PackageAccessMessage(kPkgTypesFile), IDOK}}, false, 0, false},
      {"repaired: created and listed",
       [](const std::string& custom) { PutFile(custom + kPkgTypesFile, kHeaderOnly); }, "14", {}, true, 14, true},
      {"overwritten while listed: the entries stay as they are", [](const std::string&) {}, "16",
       {{overwrite, IDYES}}, true, 16, true},
      {"drawings removed while listed: drawn anew, the entries stay as they are",
       [](const std::string& custom) {
         for (bool bPinPrefix : {false, true})
           for (int zoom : {1, 2, 4}) fs::remove(custom + PinDrawingFileName("HALF14", bPinPrefix, zoom));
       },
       "14", {}, true, 14, true},
      {"listed in one index file only, as an update cut short leaves it: the overwrite lists it in all three",
       [](const std::string& custom) {
         for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile}) PutFile(custom + file, kHeaderOnly);
       },
       "16", {{overwrite, IDYES}}, true, 16, true},
      {"overwrite with one index file that cannot be replaced: not even asked",
       [](const std::string& custom) { PutLink(custom + kPkgTypeDimsFile, kUnreplaceable); }, "18",
       {{PackageAccessMessage(kPkgTypeDimsFile), IDOK}}, false, 16, true},
      {"drawings that no index file names: the overwrite lists them",
       [](const std::string& custom) {
         for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile})
           PutFile(custom + file, kHeaderOnly);
       },
       "14", {{overwrite, IDYES}}, true, 14, true},
  };

  CTempFolder work;
  work.MakeCustomPackageIndex();
  const std::string custom = work.Path() + kCustomPackagesFolder;
  CScriptedUi ui;
  D dlg;
  dlg.m_strWorkDir = work.Path();
  ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    d.UserEditText(D::IDC_PACKAGE_NAME, "HALF14");
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.arrange(custom);
      for (const auto& [text, answer] : step.messages) ui.ExpectMessageBox(text, answer);
      d.UserEditText(D::IDC_TOTAL_PINS, step.pins);
      d.UserClick(D::IDC_CREATE_PACKAGE);
      ui.VerifyAllShown();
      EXPECT_EQ(std::string("Package HALF14 was ") + (step.created ? "created!!" : "NOT created!!"),
                d.GetDlgItemText(D::IDC_STATUS));

      size_t nFiles = 0;
      for (const fs::directory_entry& entry : fs::directory_iterator(custom)) {
        ++nFiles;
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
      }
      EXPECT_EQ(step.drawingPins ? 9u : 3u, nFiles);
      const CPackageDesign design = CPackageDesign::Dual(step.drawingPins, false, true);
      for (bool bPinPrefix : {false, true})
        for (int zoom : {1, 2, 4}) {
          const std::string path = custom + PinDrawingFileName("HALF14", bPinPrefix, zoom);
          if (step.drawingPins)
            EXPECT_EQ(design.Drawing("HALF14", zoom, bPinPrefix).Text(), CTempFolder::Read(path)) << path;
          else
            EXPECT_FALSE(fs::exists(path)) << path;
        }

      const std::pair<const char*, const char*> entries[] = {
          {kPkgsPinFilesFile, "HALF14   HALF14"}, {kPkgTypesFile, "HALF14"}, {kPkgTypeDimsFile, "HALF14"}};
      for (const auto& [file, entry] : entries) {
        // A folder or link put there by the step is no index to look into.
        if (!fs::is_regular_file(fs::symlink_status(custom + file))) continue;
        std::vector<std::string> listed;
        ASSERT_TRUE(ReadPackageIndexEntries(custom + file, listed)) << file;
        EXPECT_EQ(step.listed ? std::vector<std::string>{entry} : std::vector<std::string>{}, listed) << file;
      }
    }
    d.UserClick(D::IDC_EXIT_PACKAGE_BUILDER);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_bPackageCreated);
}

}  // namespace dlg_build_package_test
}  // namespace tavrin
