/*
 * Covers the three parallel package index files. The tests cover the rules for reading their
 * lines, adding a custom package with UpdateCustomPackageIndex, and the lookup table built from
 * the custom index followed by the standard one. They also cover drawing file candidates, table
 * limits, and the messages for failed or out-of-step files. Each test builds these files in a
 * temporary folder and reads them back whole, so each expectation fixes their exact text. An
 * update writes the new entry first in each custom file and drops older lines naming the same
 * package; on failure it leaves all three files as they were, with no extra file behind.
 */
#include "devicedialogs/PackageIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/FullDisk.h"

namespace tavrin {
namespace package_index_test {

namespace fs = std::filesystem;
using test::CTempFolder;

// The three index file names; each update and access check touches all of them.
const char* const kIndexFiles[] = {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile};

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  // Every line, the last included, ends in CRLF, as in the files the code writes.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(PackageIndex, IndexLinesFollowTheReadersRules) {
  struct Case {
    const char* line;
    bool entry;
    const char* name;
    const char* base;
  };
  // PackageIndexEntry trims blanks and tabs, and refuses blank lines and any line led by "/".
  // SplitPackagePinFileEntry splits at the first run of blanks: the name comes before it, and the
  // base is the rest with its inner blanks. With no blank the name is empty and the whole line is
  // the base.
  const Case cases[] = {
      {"DIP8   DIP8", true, "DIP8", "DIP8"},
      {"  \tSO8 SO8 \t", true, "SO8", "SO8"},        // trimmed both ends
      {"ODD   base with blanks", true, "ODD", "base with blanks"},
      {"NOBLANK", true, "", "NOBLANK"},                // matches no package
      {"//Custom Package Types Info", false, "", ""},
      {"  /not an entry", false, "", ""},             // any leading "/" is a comment
      {"   ", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string entry;
    ASSERT_EQ(c.entry, PackageIndexEntry(c.line, entry));
    if (!c.entry) continue;
    CPackageEntry e = SplitPackagePinFileEntry(entry);
    EXPECT_EQ(c.name, e.m_strPackageName);
    EXPECT_EQ(c.base, e.m_strPinFileBase);
  }
}

TEST(PackageIndex, CustomPackageIsAddedNewestFirstAndFoundBeforeTheStandardOne) {
  CTempFolder work;
  fs::create_directories(work.Path() + kCustomPackagesFolder);
  const std::string custom = work.Path() + kCustomPackagesFolder;
  for (const char* file : kIndexFiles) ASSERT_TRUE(WriteWholeFile(custom + file, Lines({kCustomIndexHeader})));
  ASSERT_TRUE(WriteWholeFile(work.Path() + kPinFilesFolder + kPkgsPinFilesFile,
                             Lines({"//standard", "QFP44   QFP44", "BGA256   BGA256"})));

  // The new entry goes right after the header, followed by an empty line; only the display-text
  // file holds the grid text.
  ASSERT_TRUE(UpdateCustomPackageIndex(work.Path(), "BGA256", "BGA256 (16 X 16)").Ok());
  EXPECT_EQ(Lines({kCustomIndexHeader, "BGA256   BGA256", ""}), CTempFolder::Read(custom + kPkgsPinFilesFile));
  EXPECT_EQ(Lines({kCustomIndexHeader, "BGA256", ""}), CTempFolder::Read(custom + kPkgTypesFile));
  EXPECT_EQ(Lines({kCustomIndexHeader, "BGA256 (16 X 16)", ""}), CTempFolder::Read(custom + kPkgTypeDimsFile));

  // A second update goes above the first, and each keeps the empty line that followed it.
  ASSERT_TRUE(UpdateCustomPackageIndex(work.Path(), "MYQFP", "MYQFP").Ok());
  EXPECT_EQ(Lines({kCustomIndexHeader, "MYQFP   MYQFP", "", "BGA256   BGA256"}),
            CTempFolder::Read(custom + kPkgsPinFilesFile));
  EXPECT_EQ(Lines({kCustomIndexHeader, "MYQFP", "", "BGA256 (16 X 16)"}), CTempFolder::Read(custom + kPkgTypeDimsFile));

  // Loaded as the document does: custom first, then standard.
  std::vector<CPackageEntry> table;
  ASSERT_EQ(PackageIndexCode::Ok, AppendPackagePinFiles(custom + kPkgsPinFilesFile, table));
  const int nCustom = static_cast<int>(table.size());
  ASSERT_EQ(PackageIndexCode::Ok, AppendPackagePinFiles(work.Path() + kPinFilesFolder + kPkgsPinFilesFile, table));
  ASSERT_EQ(4u, table.size());
  // Lookup returns the first match and compares exactly, so the custom BGA256 at index 1 hides the
  // standard one at 3, and "qfp44" finds nothing.
  EXPECT_EQ(1, FindPackageEntry(table, "BGA256"));
  EXPECT_EQ(2, FindPackageEntry(table, "QFP44"));
  EXPECT_EQ(-1, FindPackageEntry(table, "qfp44"));

  // The custom BGA256 is drawn from the custom folder even though the standard
  // folder holds a drawing of that name; the standard QFP44 the other way round.
  EXPECT_EQ((std::vector<std::string>{custom + "BGA256z1.pin", work.Path() + kPinFilesFolder + "BGA256z1.pin"}),
            PinDrawingCandidates(work.Path(), table, nCustom, "BGA256", false, 1));
  EXPECT_EQ((std::vector<std::string>{work.Path() + kPinFilesFolder + "QFP44_Pz2.pin", custom + "QFP44_Pz2.pin"}),
            PinDrawingCandidates(work.Path(), table, nCustom, "QFP44", true, 3));
  EXPECT_TRUE(PinDrawingCandidates(work.Path(), table, nCustom, "NONE", false, 1).empty());
}

TEST(PackageIndex, DrawingFileNamesFollowZoomAndPinSet) {
  EXPECT_EQ("PLCC84z1.pin", PinDrawingFileName("PLCC84", false, 1));
  EXPECT_EQ("PLCC84z2.pin", PinDrawingFileName("PLCC84", false, 2));
  EXPECT_EQ("PLCC84z2.pin", PinDrawingFileName("PLCC84", false, 3));
  EXPECT_EQ("PLCC84_Pz4.pin", PinDrawingFileName("PLCC84", true, 4));
}

TEST(PackageIndex, MissingCustomIndexFileFailsTheUpdateAndNoneIsMade) {
  CTempFolder work;
  const std::string custom = work.Path() + kCustomPackagesFolder;
  fs::create_directories(custom);
  const std::string types = Lines({kCustomIndexHeader, "OLD", "", "OLDER"});
  ASSERT_TRUE(WriteWholeFile(custom + kPkgTypesFile, types));
  // The first file the update adds to is named.
  CPackageIndexResult result = UpdateCustomPackageIndex(work.Path(), "NEW", "NEW (1 X 1)");
  // Without the display-text file the update stops at CannotRead, names that file and writes
  // nothing: the type file is unchanged and no file is made.
  EXPECT_EQ(PackageIndexCode::CannotRead, result.m_code);
  EXPECT_EQ(kPkgTypeDimsFile, result.m_strFile);
  EXPECT_EQ(PackageAccessMessage(kPkgTypeDimsFile), PackageIndexMessage(result));
  EXPECT_EQ(types, CTempFolder::Read(custom + kPkgTypesFile));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(custom), fs::directory_iterator()));
}

TEST(PackageIndex, FailedUpdateLeavesTheThreeFilesAsTheyWere) {
  struct Case {
    const char* what;
    std::string name;
    size_t standardEntries;
    bool blockLastFile;
    PackageIndexCode code;
    const char* file;
  };
  // The three failures come from different steps: a full disk on the last write, the table limit
  // of 600 names, and an index line longer than 239 characters.
  const Case cases[] = {
      {"the last file cannot be written", "NEW", 0, true, PackageIndexCode::CannotWrite, kPkgTypesFile},
      // 598 standard + 1 custom + the new one is 600; one more standard fills the table.
      {"tables full", "NEW", 599, false, PackageIndexCode::TableFull, kPkgTypeDimsFile},
      // "name   name" of 118 characters each is 239; one more is too long.
      {"index line too long", std::string(119, 'N'), 0, false, PackageIndexCode::LineTooLong, kPkgsPinFilesFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempFolder work;
    const std::string custom = work.Path() + kCustomPackagesFolder;
    fs::create_directories(custom);
    std::string standard = Lines({"//standard"});
    // Each standard line is "S<i>   S", so every one counts towards the table.
    for (size_t i = 0; i < c.standardEntries; ++i) standard += "S" + std::to_string(i) + "   S\r\n";
    for (const char* file : kIndexFiles) {
      ASSERT_TRUE(WriteWholeFile(work.Path() + kPinFilesFolder + file, standard));
      // Each custom file holds the header, "OLD" with its own file name, and an empty line, so any
      // change to a file shows.
      ASSERT_TRUE(WriteWholeFile(custom + file, Lines({kCustomIndexHeader, std::string("OLD ") + file, ""})));
    }
    // The disk fills up once the first two new files are written.
    std::optional<test::CFullDisk> full;
    // The disk budget is the size of the two texts the update writes first, the display texts and
    // the pin file index, plus 10 bytes, so only the third write, the type list, runs out of room.
    if (c.blockLastFile)
      full.emplace(CustomIndexText(c.name, {"OLD PkgTypeDims.pkg"}).size() +
                   CustomIndexText(c.name + "   " + c.name, {"OLD PkgsPinFiles.pkg"}).size() + 10);
    CPackageIndexResult result = UpdateCustomPackageIndex(work.Path(), c.name, c.name);
    // The disk is freed before the files are read back.
    full.reset();
    EXPECT_EQ(c.code, result.m_code);
    EXPECT_EQ(c.file, result.m_strFile);
    EXPECT_FALSE(PackageIndexMessage(result).empty());
    for (const char* file : kIndexFiles)
      EXPECT_EQ(Lines({kCustomIndexHeader, std::string("OLD ") + file, ""}), CTempFolder::Read(custom + file))
          << file;
    // Exactly three files remain, so no partly written or temporary file is left.
    EXPECT_EQ(3, std::distance(fs::directory_iterator(custom), fs::directory_iterator()));

    if (c.code == PackageIndexCode::LineTooLong) {
      // At 118 characters the line is 118 + 3 + 118 = 239 and fits.
      EXPECT_TRUE(UpdateCustomPackageIndex(work.Path(), std::string(118, 'N'), "N").Ok());
    }
  }
}

TEST(PackageIndex, AccessCheckSaysWhetherAllThreeIndexFilesNameThePackage) {
  // How each file names the package; the case's line stands in for its file's.
  const std::pair<const char*, const char*> naming[] = {
      {kPkgsPinFilesFile, "HALF14   HALF14"}, {kPkgTypesFile, "HALF14"}, {kPkgTypeDimsFile, "HALF14 (2 X 7)"}};
  struct Case {
    const char* file;
    const char* line;  // nullptr: the file names nothing
    bool listed;
  };
  // A pin file index line names the package only as name, blanks, base. A display text names it
  // when the name is the whole text or is followed by a blank, so "HALF14X" does not. Names
  // compare exactly, and comment lines name nothing.
  const Case cases[] = {
      {kPkgsPinFilesFile, "HALF14   HALF14", true},
      {kPkgsPinFilesFile, "HALF14", false},  // no blank: the base of a package without a name
      {kPkgsPinFilesFile, "HALF140   HALF14", false},
      {kPkgsPinFilesFile, nullptr, false},  // an update cut short before this file
      {kPkgTypesFile, "half14", false},     // names compare exactly
      {kPkgTypesFile, "//HALF14", false},
      {kPkgTypesFile, nullptr, false},
      {kPkgTypeDimsFile, "HALF14", true},  // a display text begins with the name
      {kPkgTypeDimsFile, "HALF14X (2 X 7)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + (c.line ? c.line : "nothing"));
    CTempFolder work;
    work.MakeCustomPackageIndex();
    const std::string custom = work.Path() + kCustomPackagesFolder;
    for (const auto& [file, line] : naming) {
      // The file under test gets the case's line and the others their usual naming line; each
      // follows an unrelated OTHER entry, so a match need not be the first entry.
      const char* mine = std::string_view(file) == c.file ? c.line : line;
      const std::string text = mine ? Lines({kCustomIndexHeader, "OTHER", "", mine}) : Lines({kCustomIndexHeader});
      ASSERT_TRUE(WriteWholeFile(custom + file, text));
    }
    // listed starts opposite to the expectation, so the test sees the check set it.
    bool listed = !c.listed;
    // The check succeeds whether or not the package is listed; listed carries the answer.
    EXPECT_TRUE(CheckCustomPackageIndexAccess(work.Path(), "HALF14", listed).Ok());
    EXPECT_EQ(c.listed, listed);
    // The check leaves nothing behind.
    EXPECT_EQ(3, std::distance(fs::directory_iterator(custom), fs::directory_iterator()));
  }
}

// Files an update cut short left out of step, each with the package in a place
// of its own or not at all: the update lists it once, first, in all three.
TEST(PackageIndex, UpdatePutsThePackageFirstInPlaceOfTheEntriesNamingIt) {
  CTempFolder work;
  work.MakeCustomPackageIndex();
  const std::string custom = work.Path() + kCustomPackagesFolder;
  ASSERT_TRUE(WriteWholeFile(custom + kPkgTypeDimsFile,
                             Lines({kCustomIndexHeader, "OLD (1 X 1)", "", "HALF14 (2 X 7)", "  HALF14 (old)"})));
  ASSERT_TRUE(WriteWholeFile(custom + kPkgsPinFilesFile,
                             Lines({kCustomIndexHeader, "HALF14   HALF14", "", "HALF140   HALF140", "OLD   OLD"})));
  ASSERT_TRUE(WriteWholeFile(custom + kPkgTypesFile, Lines({kCustomIndexHeader, "OLD", "", "half14"})));
  // Full but for the two display texts the update replaces: 1 + 597 + the new one.
  std::string standard;
  for (int i = 0; i < 597; ++i) standard += "S" + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteWholeFile(work.Path() + kPinFilesFolder + kPkgTypeDimsFile, standard));

  // The update removes every line naming HALF14 in each file and puts one new line first. Both old
  // display texts go, the pin file index keeps its single first entry, and "half14" stays because
  // case counts. Success also shows that removed entries are not counted against the limit.
  ASSERT_TRUE(UpdateCustomPackageIndex(work.Path(), "HALF14", "HALF14 (3 X 3)").Ok());
  EXPECT_EQ(Lines({kCustomIndexHeader, "HALF14 (3 X 3)", "", "OLD (1 X 1)"}),
            CTempFolder::Read(custom + kPkgTypeDimsFile));
  EXPECT_EQ(Lines({kCustomIndexHeader, "HALF14   HALF14", "", "HALF140   HALF140", "OLD   OLD"}),
            CTempFolder::Read(custom + kPkgsPinFilesFile));
  EXPECT_EQ(Lines({kCustomIndexHeader, "HALF14", "", "OLD", "half14"}), CTempFolder::Read(custom + kPkgTypesFile));
  bool listed = false;
  EXPECT_TRUE(CheckCustomPackageIndexAccess(work.Path(), "HALF14", listed).Ok());
  EXPECT_TRUE(listed);
}

TEST(PackageIndex, OutOfStepListsKeepThePackagesAllThreeNameEachWithItsOwnDisplayText) {
  struct Case {
    const char* what;
    std::vector<std::string> pinFileNames, types, dims;
    std::vector<std::string> keptTypes, keptDims, leftOut;
  };
  const Case cases[] = {
      {"display texts ahead by one, in another order",
       {"A", "B"}, {"A", "B"}, {"NEW (4 X 4)", "B (3 X 3)", "A (2 X 2)"},
       {"A", "B"}, {"A (2 X 2)", "B (3 X 3)"}, {"NEW"}},
      {"types behind, a package line without a name",
       {"NEW", "", "A"}, {"A"}, {"NEW", "A"},
       {"A"}, {"A"}, {"NEW"}},
      // A name listed twice makes the counts differ but leaves nothing out.
      {"a name twice",
       {"A", "A"}, {"A", "A"}, {"A (1)"},
       {"A"}, {"A (1)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only packages named in all three lists are kept, with their display texts reordered to
    // follow the names. Names missing from any list are left out, an empty pin file name is
    // ignored, and a duplicate is kept once.
    CCustomPackageMatch match = MatchCustomPackages(c.pinFileNames, c.types, c.dims);
    EXPECT_EQ(c.keptTypes, match.m_astrTypes);
    EXPECT_EQ(c.keptDims, match.m_astrDims);
    EXPECT_EQ(c.leftOut, match.m_astrLeftOut);
  }
}

TEST(PackageIndex, MismatchMessageNamesEachFileAndAtMostTenLeftOut) {
  // The three counts are printed in file order, followed by the left-out names.
  EXPECT_EQ(
      "The custom package files in PinFiles/CustomPackages are out of step (packages listed: PkgsPinFiles.pkg 2, "
      "PkgTypes.pkg 2, PkgTypesDims.pkg 3).\nOnly the packages listed in all three are offered. Left out: NEW."
      "\nCreating a package again in the Package Builder lists it in all three.",
      CustomIndexMismatchMessage(2, 2, 3, {"NEW"}));
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("P" + std::to_string(i));
  const std::string text = CustomIndexMismatchMessage(12, 0, 0, many);
  // At most ten names are listed and the rest are counted: twelve give P0 to P9 and 2 more.
  EXPECT_NE(std::string::npos, text.find("Left out: P0, P1, P2, P3, P4, P5, P6, P7, P8, P9 and 2 more.\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("P10"));
  // With nothing left out, the sentence is omitted.
  EXPECT_EQ(std::string::npos, CustomIndexMismatchMessage(2, 2, 1, {}).find("Left out"));
}

TEST(PackageIndex, AccessMessageNamesTheFileAndTheReadOnlyNote) {
  // The message names the file under the PinFiles folder and adds the read-only note.
  EXPECT_EQ(
      "Could not access file \\PinFiles\\PkgTypes.pkg\n\nNOTE: Please right click on the PinFiles Folder under"
      "\n            Tavrin and turn off the read-only attribute\n            for the folder and all files in the "
      "folder.",
      PackageIndexMessage({PackageIndexCode::CannotWrite, kPkgTypesFile}));
}

TEST(PackageIndex, TablesStopAtTheirLimit) {
  CTempFolder work;
  std::string text;
  // 601 numbered lines plus LAST make 602 lines.
  for (int i = 0; i < 601; ++i) text += "P" + std::to_string(i) + " B\n";
  const std::string path = work.Path() + "many.pkg";
  ASSERT_TRUE(WriteWholeFile(path, text + "LAST B"));  // a last line without line end is an entry
  std::vector<CPackageEntry> table{{"CUSTOM", "CUSTOM"}};
  // With one entry already in the table, appending stops at kMaxPackageTableEntries and reports
  // TableFull; the last entry kept is P598, so the limit is 1 + 599 = 600.
  EXPECT_EQ(PackageIndexCode::TableFull, AppendPackagePinFiles(path, table));
  ASSERT_EQ(kMaxPackageTableEntries, table.size());
  EXPECT_EQ("P598", table.back().m_strPackageName);

  std::vector<std::string> types;
  // The type reader takes its own limit; with 1000 it reads all 602 lines, each kept whole, blanks
  // included.
  EXPECT_EQ(PackageIndexCode::Ok, AppendPackageTypes(path, types, 1000));
  EXPECT_EQ(602u, types.size());
  EXPECT_EQ("LAST B", types.back());
  // A missing file gives CannotRead.
  EXPECT_EQ(PackageIndexCode::CannotRead, AppendPackageTypes(work.Path() + "none.pkg", types));
}

}  // namespace package_index_test
}  // namespace tavrin
