#include "devicedialogs/PackageCatalog.h"

#include <filesystem>
#include <initializer_list>
#include <set>

#include "devicedialogs/PackageIndex.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace fs = std::filesystem;

namespace {

using Design = CPackageDesign;

std::string Name(const char* family, int count) { return family + std::to_string(count); }

// Ball grids by the side of the square grid; their packages are named by ball count.
std::string BgaBase(int side) { return Name("BGA", side * side); }
std::string FbgaBase(int side) { return Name("FBGA", side * side); }

class CCatalogBuilder {
 public:
  void Draw(const std::string& base, const Design& design) {
    m_catalog.m_aDrawings.push_back({base, design});
    m_catalog.m_aEntries.push_back({base, base, true});
  }
  // The family's package names onto the drawings base + count.
  void Aliases(const char* family, const char* base, std::initializer_list<int> counts, bool listed = false) {
    for (int n : counts) m_catalog.m_aEntries.push_back({Name(family, n), Name(base, n), listed});
  }
  // Names whose ball count leaves the grid's middle empty, each onto its grid.
  void GridAliases(const char* family, bool fine, std::initializer_list<std::pair<int, int>> countAndSide) {
    for (auto [count, side] : countAndSide)
      m_catalog.m_aEntries.push_back({Name(family, count), fine ? FbgaBase(side) : BgaBase(side), false});
  }
  CPackageCatalog Take() { return std::move(m_catalog); }

 private:
  CPackageCatalog m_catalog;
};

CPackageCatalog BuildStandardCatalog() {
  CCatalogBuilder b;

  // Drawings. Two-row packages: DIP at the wide pitch; SOIC, SSOP and the like at the
  // narrow pitch; TSOP lying, with its pins on the short ends.
  for (int n : {8, 14, 16, 18, 20, 22, 24, 28, 32, 40, 48, 64}) b.Draw(Name("DIP", n), Design::Dual(n, false, true));
  for (int n : {8, 10, 14, 16, 18, 20, 24, 28, 30, 32, 36, 38, 44, 48, 56, 64})
    b.Draw(Name("SO", n), Design::Dual(n, true, true));
  for (int n : {28, 32, 40, 44, 48, 50, 54, 56, 64}) b.Draw(Name("TSOP", n), Design::Dual(n, true, false));

  // Four-side packages: PLCC with an odd number of pins on the top side; QFP with
  // medium pins, TQFP (and LQFP) with thin ones, single-ring QFN as thin pins too.
  for (auto [n, v] : std::initializer_list<std::pair<int, int>>{
           {20, 5}, {28, 7}, {32, 9}, {44, 11}, {52, 13}, {68, 17}, {84, 21}})
    b.Draw(Name("PLCC", n), Design::Quad(n, v, Design::kMediumPins, true));
  const std::initializer_list<int> quadCounts = {32, 44, 48, 52, 64, 80, 100, 120, 128, 144, 160, 176, 208, 240, 256};
  for (int n : quadCounts) b.Draw(Name("QFP", n), Design::Quad(n, n / 4, Design::kMediumPins, false));
  for (int n : quadCounts) b.Draw(Name("TQFP", n), Design::Quad(n, n / 4, Design::kThinPins, false));
  for (int n : {12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 56, 64, 68, 72, 76, 88})
    b.Draw(Name("QFN", n), Design::Quad(n, n / 4, Design::kThinPins, false));
  // Multi-ring QFN, named by all pads: two rings have 2n - 12, three 3n - 28.
  for (int n : {36, 44, 52, 60, 68, 76}) b.Draw(Name("DRQFN", 2 * n - 12), Design::DualQfn(n, 2, false));
  for (int n : {40, 48, 56, 64}) b.Draw(Name("TRQFN", 3 * n - 28), Design::DualQfn(n, 3, false));

  const std::initializer_list<int> gridSides = {8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                22, 23, 24, 26, 27, 28, 30, 31, 32, 33, 34, 35};
  for (int side : gridSides) b.Draw(BgaBase(side), Design::Bga(side, side, false));
  for (int side : gridSides) b.Draw(FbgaBase(side), Design::Bga(side, side, true));

  // Names BSDL files give, onto the drawing of the same pin count or ball grid.
  b.Aliases("SOIC", "SO", {8, 14, 16, 18, 20, 24, 28, 32}, true);
  b.Aliases("SSOP", "SO", {8, 14, 16, 20, 24, 28, 30, 36, 48, 56, 64}, true);
  b.Aliases("TSSOP", "SO", {8, 14, 16, 20, 24, 28, 30, 38, 48, 56, 64}, true);
  b.Aliases("SOP", "SO", {8, 14, 16, 20, 24, 28, 44});
  b.Aliases("QSOP", "SO", {16, 20, 24, 28});
  b.Aliases("MSOP", "SO", {8, 10});
  b.Aliases("SOJ", "SO", {20, 24, 28, 32, 36, 44});
  b.Aliases("DFN", "SO", {8, 10});
  b.Aliases("PDIP", "DIP", {8, 14, 16, 18, 20, 24, 28, 40, 48}, true);
  b.Aliases("PD", "DIP", {8, 14, 16, 20, 24, 28, 40, 48});
  b.Aliases("CDIP", "DIP", {14, 16, 24, 28, 40});
  b.Aliases("PC", "PLCC", {20, 28, 44, 68, 84});
  b.Aliases("LQFP", "TQFP", quadCounts, true);
  b.Aliases("TQ", "TQFP", {44, 64, 100, 144, 176});
  b.Aliases("VQ", "TQFP", {44, 64, 100});
  b.Aliases("LQ", "TQFP", {64, 100, 144, 176, 208});
  b.Aliases("PQFP", "QFP", {44, 80, 100, 128, 144, 160, 208, 240}, true);
  b.Aliases("MQFP", "QFP", {44, 64, 80, 100, 144, 160, 208});
  b.Aliases("PQ", "QFP", {100, 160, 208, 240});
  b.Aliases("HQ", "QFP", {160, 208, 240});
  b.Aliases("VQFN", "QFN", {16, 20, 24, 28, 32, 36, 40, 48, 56, 64}, true);
  b.Aliases("WQFN", "QFN", {16, 20, 24, 28, 32});
  b.Aliases("UQFN", "QFN", {12, 16, 20, 28});
  b.Aliases("QN", "QFN", {16, 20, 24, 28, 32, 40, 44, 48, 56, 64, 68, 72});
  b.Aliases("PBGA", "BGA", {196, 256, 324, 400, 484, 576, 676, 900, 1024});
  b.GridAliases("BG", false, {{225, 15}, {256, 20}, {352, 26}, {432, 31}, {560, 33}});
  b.Aliases("TFBGA", "FBGA", {64, 100, 121, 144, 169, 196, 225, 256, 289}, true);
  b.Aliases("LFBGA", "FBGA", {100, 144, 196, 256, 289, 324, 400});
  b.Aliases("VFBGA", "FBGA", {64, 100, 144});
  b.Aliases("FPBGA", "FBGA", {256, 484, 676, 900, 1156});
  b.Aliases("FCBGA", "FBGA", {676, 900, 1156});
  b.Aliases("UBGA", "FBGA", {169, 256, 484});
  b.Aliases("U", "FBGA", {169, 256, 484});
  b.Aliases("CS", "FBGA", {144});
  b.GridAliases("CP", true, {{56, 10}, {132, 14}});
  b.GridAliases("FT", true, {{256, 16}});
  b.GridAliases("FG", true, {{256, 16}, {320, 18}, {324, 18}, {456, 22}, {484, 22}, {676, 26}, {900, 30}, {1156, 34}});
  b.GridAliases("FF", true, {{668, 26}, {672, 26}, {896, 30}, {1148, 34}, {1152, 34}});
  b.GridAliases("F", true, {{256, 16}, {484, 22}, {672, 26}, {780, 28}, {1020, 32}, {1152, 34}});
  return b.Take();
}

constexpr const char* kStandardHeader[] = {
    "//Standard Package Types Info",
    "//generated by tools/GeneratePackages, do not edit",
};

std::string IndexText(const std::vector<std::string>& lines) {
  CTextWriter w("");
  for (const char* header : kStandardHeader) w.WriteLine(header);
  for (const std::string& line : lines) w.WriteLine(line);
  return w.Text();
}

// Writes only when the content differs, so a rerun leaves unchanged files alone.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::string old;
  if (ReadWholeFile(path, old) && old == text) return true;
  return WriteWholeFile(path, text);
}

}  // namespace

const CPackageCatalog& CPackageCatalog::Standard() {
  static const CPackageCatalog catalog = BuildStandardCatalog();
  return catalog;
}

const CPackageCatalog::Drawing* CPackageCatalog::FindDrawing(const std::string& base) const {
  for (const Drawing& d : m_aDrawings)
    if (d.m_strBase == base) return &d;
  return nullptr;
}

std::string CPackageCatalog::Check() const {
  std::set<std::string> names, bases;
  for (const Drawing& d : m_aDrawings)
    if (!bases.insert(d.m_strBase).second) return "drawing " + d.m_strBase + " twice";
  size_t listed = 0;
  for (const Entry& e : m_aEntries) {
    if (!names.insert(e.m_strName).second) return "package " + e.m_strName + " twice";
    if (!bases.count(e.m_strBase)) return "package " + e.m_strName + " names no drawing: " + e.m_strBase;
    if (e.m_bListed) ++listed;
  }
  if (m_aEntries.size() > kMaxPinFileEntries) return "more than 400 packages";
  if (listed > kMaxTypeEntries) return "more than 300 listed packages";
  return {};
}

std::string CPackageCatalog::PkgsPinFilesText() const {
  std::vector<std::string> lines;
  for (const Entry& e : m_aEntries) lines.push_back(e.m_strName + "   " + e.m_strBase);
  return IndexText(lines);
}

std::string CPackageCatalog::PkgTypesText() const {
  std::vector<std::string> lines;
  for (const Entry& e : m_aEntries)
    if (e.m_bListed) lines.push_back(e.m_strName);
  return IndexText(lines);
}

std::string CPackageCatalog::PkgTypeDimsText() const {
  std::vector<std::string> lines;
  for (const Entry& e : m_aEntries)
    if (e.m_bListed) lines.push_back(FindDrawing(e.m_strBase)->m_design.DisplayText(e.m_strName));
  return IndexText(lines);
}

bool CPackageCatalog::Write(const std::string& pinFilesDir, std::string& error) const {
  error = Check();
  if (!error.empty()) return false;
  const fs::path dir(pinFilesDir);
  const fs::path customDir = dir / "CustomPackages";
  std::error_code ec;
  fs::create_directories(customDir, ec);
  if (ec) {
    error = "cannot create " + customDir.string();
    return false;
  }

  // The shipped custom index is empty; custom packages found there are a user's, not ours.
  const std::string customText = std::string(kCustomIndexHeader) + "\r\n";
  for (const char* file : {kPkgsPinFilesFile, kPkgTypesFile, kPkgTypeDimsFile}) {
    const std::string path = (customDir / file).string();
    std::vector<std::string> entries;
    if (ReadPackageIndexEntries(path, entries) && !entries.empty()) {
      error = path + " lists custom packages; move them away first";
      return false;
    }
    if (!WriteIfChanged(path, customText)) {
      error = "cannot write " + path;
      return false;
    }
  }

  std::set<std::string> written;
  for (const Drawing& d : m_aDrawings) {
    const int sets = d.m_design.HasPinPrefixSet() ? 2 : 1;
    for (int set = 0; set < sets; ++set) {
      for (int zoom : {1, 2, 4}) {
        const std::string name = PinDrawingFileName(d.m_strBase, set == 1, zoom);
        if (!WriteIfChanged((dir / name).string(), d.m_design.Drawing(d.m_strBase, zoom, set == 1).Text())) {
          error = "cannot write " + (dir / name).string();
          return false;
        }
        written.insert(name);
      }
    }
  }
  const std::pair<const char*, std::string> indexFiles[] = {
      {kPkgsPinFilesFile, PkgsPinFilesText()}, {kPkgTypesFile, PkgTypesText()}, {kPkgTypeDimsFile, PkgTypeDimsText()}};
  for (const auto& [file, text] : indexFiles) {
    if (!WriteIfChanged((dir / file).string(), text)) {
      error = "cannot write " + (dir / file).string();
      return false;
    }
  }

  std::vector<fs::path> stale;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (it->is_regular_file(fileError) && it->path().extension() == ".pin" &&
        !written.count(it->path().filename().string()))
      stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove(path, ec);
  return true;
}

}  // namespace tavrin
