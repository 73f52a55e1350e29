/*
 * Checks the shipped package library in the test data PinFiles folder in two ways: against the
 * limits and cross-references the catalog keeps, and against the files CPackageCatalog::Standard()
 * writes. ShippedPinFiles loads the shipped name-to-drawing table that most tests walk. Drawings
 * are then read from disk by base name, and TrailingCount turns a name's trailing number into the
 * pin or ball count its drawing must carry. Check is run on copies of the standard catalog, each
 * spoilt one way. Write is run into a temporary folder whose output must match the shipped files
 * byte for byte.
 */
#include "devicedialogs/PackageCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "platform/Text.h"

namespace tavrin {
namespace package_catalog_test {

namespace fs = std::filesystem;
using test::CTempFolder;

// Ends in a slash so file names from the index constants are appended directly.
const std::string kShipped = std::string(TEST_DATA_DIR) + "/PinFiles/";

std::vector<CPackageEntry> ShippedPinFiles() {
  std::vector<CPackageEntry> table;
  // EXPECT rather than ASSERT, since a gtest ASSERT cannot return from a function that returns a
  // value; a failed read marks the test failed and returns whatever was appended.
  EXPECT_EQ(PackageIndexCode::Ok, AppendPackagePinFiles(kShipped + kPkgsPinFilesFile, table));
  return table;
}

TEST(PackageCatalog, ShippedTablesKeepTheirLimitsAndStayParallel) {
  std::vector<CPackageEntry> pinFiles = ShippedPinFiles();
  std::vector<std::string> types, dims;
  ASSERT_EQ(PackageIndexCode::Ok, AppendPackageTypes(kShipped + kPkgTypesFile, types));
  ASSERT_EQ(PackageIndexCode::Ok, AppendPackageTypes(kShipped + kPkgTypeDimsFile, dims));
  EXPECT_LE(pinFiles.size(), CPackageCatalog::kMaxPinFileEntries);
  EXPECT_LE(types.size(), CPackageCatalog::kMaxTypeEntries);
  // The type list and the display-text list are parallel: entry i of each describes the same
  // package, so their lengths must match.
  ASSERT_EQ(types.size(), dims.size());

  std::set<std::string> names;
  // insert reports false for a name already in the set, so each package name may appear only once
  // in the drawing table.
  for (const CPackageEntry& e : pinFiles) EXPECT_TRUE(names.insert(e.m_strPackageName).second) << e.m_strPackageName;
  for (size_t i = 0; i < types.size(); ++i) {
    // Each offered type needs a drawing entry. The next check takes the display text up to its
    // first blank, or the whole text when it has none, so "BGA256 (16 X 16)" must sit at the index
    // of "BGA256".
    EXPECT_TRUE(names.count(types[i])) << types[i] << " is listed but has no drawing entry";
    // The display text begins with the package name it stands for.
    EXPECT_EQ(types[i], dims[i].substr(0, dims[i].find(' '))) << dims[i];
  }

  // The shipped custom folder carries each index file with its header line alone: no entries and
  // nothing after the header's CRLF.
  for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile}) {
    std::vector<std::string> entries;
    ASSERT_TRUE(ReadPackageIndexEntries(kShipped + "CustomPackages/" + file, entries)) << file;
    EXPECT_TRUE(entries.empty()) << file;
    EXPECT_EQ(std::string(kCustomIndexHeader) + "\r\n",
              CTempFolder::Read(kShipped + "CustomPackages/" + file));
  }
}

// The number at the end of a package name, before a _PACKAGE suffix: its pins or balls.
int TrailingCount(std::string name) {
  const std::string suffix = "_PACKAGE";
  // The suffix is cut only when something precedes it; "UFBGA100_PACKAGE" becomes "UFBGA100",
  // whose trailing digits give 100.
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  // Walks back over the trailing digits only, so "IMX8MN_14X14" yields 14 and the 8 inside the
  // name is never read.
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return ParseLeadingInt(name.substr(i));
}

TEST(PackageCatalog, EveryShippedNameHasTheDrawingsOfItsShape) {
  size_t aliases = 0;
  std::map<std::string, CPackageDrawing> drawings;
  for (const CPackageEntry& e : ShippedPinFiles()) {
    SCOPED_TRACE(e.m_strPackageName);
    // An alias is a name whose drawing file carries another base name; the count is checked
    // against a floor after the loop.
    if (e.m_strPackageName != e.m_strPinFileBase) ++aliases;
    for (int zoom : {1, 2, 4})
      EXPECT_TRUE(fs::exists(kShipped + PinDrawingFileName(e.m_strPinFileBase, false, zoom))) << "zoom " << zoom;
    // Drawings are cached by base name because many aliases share one; operator[] makes the empty
    // drawing that Read then fills.
    if (!drawings.count(e.m_strPinFileBase)) {
      ASSERT_TRUE(CPackageDrawing::Read(kShipped + PinDrawingFileName(e.m_strPinFileBase, false, 1),
                                        drawings[e.m_strPinFileBase]));
    }
    const CPackageDrawing& d = drawings[e.m_strPinFileBase];
    // Ball grids may leave balls out; every other package has exactly its pins.
    const std::string& base = e.m_strPinFileBase;
    // rfind with position 0 is a prefix test. A grid's drawing may hold more positions than the
    // name's ball count: CPG236 needs at most as many balls as its drawing, which the next test
    // shows carries K10 in the empty middle. Every other package's trailing count must equal its
    // drawing's pin count exactly.
    const bool grid = base.rfind("BGA", 0) == 0 || base.rfind("FBGA", 0) == 0;
    if (grid) {
      EXPECT_LE(TrailingCount(e.m_strPackageName), d.PinCount());
    } else {
      EXPECT_EQ(TrailingCount(e.m_strPackageName), d.PinCount());
    }
    // A drawing numbered with a plain pin "1" must also ship its prefixed set at zoom 1.
    if (d.FindPin("1") != nullptr) {
      EXPECT_TRUE(fs::exists(kShipped + PinDrawingFileName(e.m_strPinFileBase, true, 1)));
    }
  }
  EXPECT_GE(aliases, 150u);
}

TEST(PackageCatalog, MakersPackageNamesResolveToDrawingsCarryingTheirPins) {
  struct Case {
    const char* name;
    bool pinPrefix;  // the drawing set whose pin numbers carry a P
    std::vector<std::string> present;
    std::vector<std::string> absent;  // just past the grid or the pin count
  };
  const Case cases[] = {
      // Full square fine-pitch grid: 18 rows end at V (no I, O, Q, S).
      {"CSG324", false, {"A1", "V18"}, {"W1", "A19"}},
      // 236 balls with the middle empty, on the 19 by 19 grid they sit on.
      {"CPG236", false, {"W19", "K10"}, {"Y1", "A20"}},
      // Rectangular grid: 8 rows, 6 columns.
      {"FS48", false, {"A1", "H6"}, {"J1", "A7"}},
      // Grids past 20 rows go on with two letters.
      {"CABGA381", false, {"Y20"}, {"AA1", "A21"}},
      {"SFVC784", false, {"AH28"}, {"AJ1", "A29"}},
      // No count in the name: the grid the pin map needs.
      {"TEPBGA", false, {"AF26"}, {"AG1", "A27"}},
      {"IMX8MN_14X14", false, {"AG27"}, {"AH1", "A28"}},
      // The _PACKAGE suffix, ball grids and quad flat.
      {"UFBGA100_PACKAGE", false, {"A1", "M12"}, {"N1", "A13"}},
      {"WLCSP49_PACKAGE", false, {"G7"}, {"H1", "A8"}},
      {"LQFP176_PACKAGE", false, {"1", "176"}, {"177"}},
      // Quad flat, QFN and small-outline short names.
      {"EQFP144", false, {"1", "144"}, {"145"}},
      {"QF32", false, {"32"}, {"33"}},
      {"VO20", false, {"1", "20"}, {"21"}},
      {"PQ208", true, {"P1", "P208"}, {"P209", "1"}},
  };
  const std::vector<CPackageEntry> table = ShippedPinFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FindPackageEntry gives -1 for an unknown name, so the index is checked before it is cast to
    // size_t.
    const int index = FindPackageEntry(table, c.name);
    ASSERT_GE(index, 0);
    CPackageDrawing d;
    ASSERT_TRUE(CPackageDrawing::Read(
        kShipped + PinDrawingFileName(table[static_cast<size_t>(index)].m_strPinFileBase, c.pinPrefix, 1), d));
    for (const std::string& pin : c.present) EXPECT_NE(nullptr, d.FindPin(pin)) << pin;
    for (const std::string& pin : c.absent) EXPECT_EQ(nullptr, d.FindPin(pin)) << pin;
  }
}

TEST(PackageCatalog, CheckNamesTheFirstFault) {
  // Check returns the text of the first fault found, or an empty string when there is none.
  const CPackageCatalog& standard = CPackageCatalog::Standard();
  struct Case {
    const char* what;
    void (*spoil)(CPackageCatalog&);
    const char* fault;
  };
  const Case cases[] = {
      {"a name twice", [](CPackageCatalog& c) { c.m_aEntries.push_back({"CSG324", "FBGA324", false}); },
       "package CSG324 twice"},
      {"a name onto no drawing", [](CPackageCatalog& c) { c.m_aEntries.push_back({"QF99", "QFN99", false}); },
       "package QF99 names no drawing: QFN99"},
      {"too many names",
       [](CPackageCatalog& c) {
         // Appends filler names drawn onto SO8 until the table holds one entry past
         // kMaxPinFileEntries; the expected message puts that limit at 500.
         while (c.m_aEntries.size() <= CPackageCatalog::kMaxPinFileEntries)
           c.m_aEntries.push_back({"X" + std::to_string(c.m_aEntries.size()), "SO8", false});
       },
       "more than 500 packages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils its own copy so the shared standard catalog stays valid for the next case.
    CPackageCatalog spoilt = standard;
    c.spoil(spoilt);
    EXPECT_EQ(c.fault, spoilt.Check());
  }
}

TEST(PackageCatalog, ShippedLibraryIsExactlyWhatTheGeneratorWrites) {
  // The generator's catalog must first pass its own check.
  ASSERT_EQ("", CPackageCatalog::Standard().Check());
  CTempFolder out;
  std::string error;
  ASSERT_TRUE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error)) << error;

  std::set<std::string> generated;
  for (const fs::directory_entry& f : fs::recursive_directory_iterator(out.Path() + "PinFiles")) {
    if (!f.is_regular_file()) continue;
    // Relative paths keep any subfolder, so the CustomPackages files are compared as well.
    const std::string relative = fs::relative(f.path(), out.Path() + "PinFiles").string();
    generated.insert(relative);
    EXPECT_TRUE(CTempFolder::Read(f.path().string()) == CTempFolder::Read(kShipped + relative))
        << relative << " differs from the generator's output";
  }
  // The shipped folder is walked without recursion; its top-level .pin and .pkg names equal their
  // relative paths in the generated set.
  for (const fs::directory_entry& f : fs::directory_iterator(kShipped)) {
    const std::string name = f.path().filename().string();
    if (f.path().extension() == ".pin" || f.path().extension() == ".pkg") {
      EXPECT_TRUE(generated.count(name)) << name << " is shipped but not generated";
    }
  }

  // A rerun leaves everything as it was and refuses to wipe custom packages.
  ASSERT_TRUE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error)) << error;
  // Adding a custom package leaves the folder holding an entry the generator did not write; Write
  // then returns false and the custom entry is still there.
  ASSERT_TRUE(UpdateCustomPackageIndex(out.Path(), "MINE", "MINE").Ok());
  EXPECT_FALSE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error));
  EXPECT_NE(std::string::npos, CTempFolder::Read(out.Path() + kCustomPackagesFolder + kPkgTypesFile).find("MINE"));
}

}  // namespace package_catalog_test
}  // namespace tavrin
