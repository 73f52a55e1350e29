#include "devicedialogs/PackageCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "platform/Text.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using test::CTempFolder;

const std::string kShipped = std::string(TEST_DATA_DIR) + "/PinFiles/";

std::vector<CPackageEntry> ShippedPinFiles() {
  std::vector<CPackageEntry> table;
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
  ASSERT_EQ(types.size(), dims.size());

  std::set<std::string> names;
  for (const CPackageEntry& e : pinFiles) EXPECT_TRUE(names.insert(e.m_strPackageName).second) << e.m_strPackageName;
  for (size_t i = 0; i < types.size(); ++i) {
    EXPECT_TRUE(names.count(types[i])) << types[i] << " is listed but has no drawing entry";
    // The display text begins with the package name it stands for.
    EXPECT_EQ(types[i], dims[i].substr(0, dims[i].find(' '))) << dims[i];
  }

  for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile}) {
    std::vector<std::string> entries;
    ASSERT_TRUE(ReadPackageIndexEntries(kShipped + "CustomPackages/" + file, entries)) << file;
    EXPECT_TRUE(entries.empty()) << file;
    EXPECT_EQ(std::string(kCustomIndexHeader) + "\r\n",
              CTempFolder::Read(kShipped + "CustomPackages/" + file));
  }
}

// The number at the end of a package name: its pins or balls.
int TrailingCount(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  return ParseLeadingInt(name.substr(i));
}

TEST(PackageCatalog, EveryShippedNameHasTheDrawingsOfItsShape) {
  size_t aliases = 0;
  std::map<std::string, CPackageDrawing> drawings;
  for (const CPackageEntry& e : ShippedPinFiles()) {
    SCOPED_TRACE(e.m_strPackageName);
    if (e.m_strPackageName != e.m_strPinFileBase) ++aliases;
    for (int zoom : {1, 2, 4})
      EXPECT_TRUE(fs::exists(kShipped + PinDrawingFileName(e.m_strPinFileBase, false, zoom))) << "zoom " << zoom;
    if (!drawings.count(e.m_strPinFileBase)) {
      ASSERT_TRUE(CPackageDrawing::Read(kShipped + PinDrawingFileName(e.m_strPinFileBase, false, 1),
                                        drawings[e.m_strPinFileBase]));
    }
    const CPackageDrawing& d = drawings[e.m_strPinFileBase];
    // Ball grids may leave balls out; every other package has exactly its pins.
    const std::string& base = e.m_strPinFileBase;
    const bool grid = base.rfind("BGA", 0) == 0 || base.rfind("FBGA", 0) == 0;
    if (grid) {
      EXPECT_LE(TrailingCount(e.m_strPackageName), d.PinCount());
    } else {
      EXPECT_EQ(TrailingCount(e.m_strPackageName), d.PinCount());
    }
    if (d.FindPin("1") != nullptr) {
      EXPECT_TRUE(fs::exists(kShipped + PinDrawingFileName(e.m_strPinFileBase, true, 1)));
    }
  }
  EXPECT_GE(aliases, 150u);
}

TEST(PackageCatalog, ShippedLibraryIsExactlyWhatTheGeneratorWrites) {
  ASSERT_EQ("", CPackageCatalog::Standard().Check());
  CTempFolder out;
  std::string error;
  ASSERT_TRUE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error)) << error;

  std::set<std::string> generated;
  for (const fs::directory_entry& f : fs::recursive_directory_iterator(out.Path() + "PinFiles")) {
    if (!f.is_regular_file()) continue;
    const std::string relative = fs::relative(f.path(), out.Path() + "PinFiles").string();
    generated.insert(relative);
    EXPECT_TRUE(CTempFolder::Read(f.path().string()) == CTempFolder::Read(kShipped + relative))
        << relative << " differs from the generator's output";
  }
  for (const fs::directory_entry& f : fs::directory_iterator(kShipped)) {
    const std::string name = f.path().filename().string();
    if (f.path().extension() == ".pin" || f.path().extension() == ".pkg") {
      EXPECT_TRUE(generated.count(name)) << name << " is shipped but not generated";
    }
  }

  // A rerun leaves everything as it was and refuses to wipe custom packages.
  ASSERT_TRUE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error)) << error;
  ASSERT_TRUE(UpdateCustomPackageIndex(out.Path(), "MINE", "MINE").Ok());
  EXPECT_FALSE(CPackageCatalog::Standard().Write(out.Path() + "PinFiles", error));
  EXPECT_NE(std::string::npos, CTempFolder::Read(out.Path() + kCustomPackagesFolder + kPkgTypesFile).find("MINE"));
}

}  // namespace
}  // namespace tavrin
