/*
 * Tests how the open dialog maps a typed name onto a folder listing, and how ListFolder reports
 * entries. OpenDialogFileName takes the listing, the typed text and a default extension, and
 * returns the listed regular file to open or nothing. ListFolder returns each entry with a flag
 * telling regular files from the rest.
 */
#include "platform/CommonDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace common_dialogs_test {

TEST(CommonDialogs, OpenDialogOpensTheListedFileForANameTypedWithoutExtension) {
  // bRegularFile is false, so this entry is skipped even when its name matches.
  const FolderEntry kFolder{"Demo.scn", false};  // a folder, never opened
  struct Case {
    const char* name;
    std::vector<FolderEntry> listing;
    std::string strTyped;
    std::string strDefExt;
    std::optional<std::string> expected;  // nothing: refused
  };
  // With a default extension and no extension typed, the target is the typed name plus the
  // extension, with or without its dot. An exact listing of that wins; otherwise the first match
  // in byte order, ignoring ASCII case only. The bare typed name never opens. With an extension
  // typed or no default extension, only an exact name opens.
  const Case cases[] = {
      {"upper-case default extension, lower-case file", {{"Demo.scn", true}}, "Demo", "SCN", "Demo.scn"},
      {"the same for a BSDL file", {{"Other.bsd", true}, {"TVX44.bsd", true}}, "TVX44", "BSD", "TVX44.bsd"},
      {"any case of the typed part too", {{"tvx44.Bsd", true}}, "TVX44", "BSD", "tvx44.Bsd"},
      {"an exact name stays", {{"Demo.scn", true}, {"Demo.SCN", true}}, "Demo", "SCN", "Demo.SCN"},
      {"several: the first in byte order", {{"demo.scn", true}, {"Demo.Scn", true}, {"DEMO.scn", true}}, "Demo", "SCN",
       "DEMO.scn"},
      {"a folder of that name is passed over", {kFolder, {"demo.SCN", true}}, "Demo", "SCN", "demo.SCN"},
      {"only a folder of that name", {kFolder}, "Demo", "SCN", std::nullopt},
      {"a typed extension must be exact", {{"Demo.scn", true}}, "Demo.SCN", "SCN", std::nullopt},
      {"an exact typed extension opens", {{"Demo.scn", true}}, "Demo.scn", "SCN", "Demo.scn"},
      {"the bare name is not today's name", {{"Demo", true}}, "Demo", "SCN", std::nullopt},
      {"the whole name must match", {{"Demo.scn.bak", true}, {"XDemo.scn", true}, {"Demo.sc", true}}, "Demo", "SCN",
       std::nullopt},
      {"no default extension: exact only", {{"Demo.scn", true}}, "Demo", "", std::nullopt},
      {"no default extension, exact name", {{"Demo", true}}, "Demo", "", "Demo"},
      {"a dot before the default extension", {{"Demo.scn", true}}, "Demo", ".SCN", "Demo.scn"},
      {"nothing typed", {{".SCN", true}}, "", "SCN", std::nullopt},
      {"ASCII case only", {{"\xC3\x84.scn", true}}, "\xC3\xA4", "SCN", std::nullopt},
      {"other bytes must be equal", {{"\xE9t\xE9.scn", true}}, "\xE9T\xE9", "SCN", "\xE9t\xE9.scn"},
      {"an empty folder", {}, "Demo", "SCN", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, OpenDialogFileName(c.listing, c.strTyped, c.strDefExt));
  }
}

TEST(CommonDialogs, ListFolderTellsRegularFilesFromTheRest) {
  // The folder holds a file, a subfolder, a link to the file and a link to a missing target. ec is
  // checked once, after all four are made.
  test::CTempFolder temp;
  std::error_code ec;
  ASSERT_TRUE(WriteWholeFile(temp.Path() + "Demo.scn", "x"));
  std::filesystem::create_directory(temp.Path() + "sub.scn", ec);
  std::filesystem::create_symlink("Demo.scn", temp.Path() + "link.scn", ec);
  std::filesystem::create_symlink("gone.scn", temp.Path() + "dangling.scn", ec);
  ASSERT_FALSE(ec) << ec.message();

  std::vector<FolderEntry> listing = ListFolder(temp.Path());
  // The test does not rely on ListFolder's order; sorting by name makes the comparison fixed.
  std::sort(listing.begin(), listing.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.strName < b.strName; });
  std::vector<std::pair<std::string, bool>> got;
  for (const FolderEntry& entry : listing) got.emplace_back(entry.strName, entry.bRegularFile);
  // Links count by their target: the link to the file is regular, while the dangling link and the
  // subfolder are not.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Demo.scn", true}, {"dangling.scn", false}, {"link.scn", true}, {"sub.scn", false}};
  EXPECT_EQ(expected, got);
  // A folder that does not exist lists as empty rather than failing.
  EXPECT_TRUE(ListFolder(temp.Path() + "missing").empty());
}

}  // namespace common_dialogs_test
}  // namespace tavrin
