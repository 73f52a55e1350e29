#include "devicedialogs/PackageCatalog.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>

#include "devicedialogs/PackageIndex.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace fs = std::filesystem;

namespace {

using Design = CPackageDesign;

std::string Name(const char* family, int count) { return family + std::to_string(count); }

// Ball grids are named by their ball count when square, by rows and columns otherwise.
std::string GridBase(bool fine, int rows, int columns) {
  const char* family = fine ? "FBGA" : "BGA";
  if (rows == columns) return Name(family, rows * columns);
  return Name(family, rows) + "X" + std::to_string(columns);
}

// The drawings a family's names map onto: the pin count picks a leaded drawing, the
// grid a ball-grid one.
enum class Form { Dip, So, Tsop, Plcc, Qfp, Tqfp, Qfn, Bga, Fbga };

// Pins, or balls on a grid of rows by columns. A ball count given alone fills its
// square grid; a count that leaves balls out of its grid names the grid too.
struct Size {
  Size(int count) : m_nCount(count) {}  // implicit, so that a table writes plain counts
  Size(int count, int side) : m_nCount(count), m_nRows(side), m_nColumns(side) {}
  Size(int count, int rows, int columns) : m_nCount(count), m_nRows(rows), m_nColumns(columns) {}
  int m_nCount;
  int m_nRows = 0;
  int m_nColumns = 0;
};

// Package facts as makers publish them. Every blank-separated pattern names one
// package per size, with # standing for the count; a pattern without # is one name.
struct FamilyFacts {
  const char* m_pszPatterns;
  Form m_form;
  bool m_bListed;  // offered in the package choice too
  std::vector<Size> m_aSizes;
};

constexpr bool kListed = true;
constexpr bool kAlias = false;

// Names that BSDL files give, onto the drawing of the same pin count or ball grid.
const std::vector<FamilyFacts>& PackageFacts() {
  static const std::vector<FamilyFacts> facts = {
      // Two-row packages.
      {"SOIC#", Form::So, kListed, {8, 14, 16, 18, 20, 24, 28, 32}},
      {"SSOP#", Form::So, kListed, {8, 14, 16, 20, 24, 28, 30, 36, 48, 56, 64}},
      {"TSSOP#", Form::So, kListed, {8, 14, 16, 20, 24, 28, 30, 38, 48, 56, 64}},
      {"SOP#", Form::So, kAlias, {8, 14, 16, 20, 24, 28, 44}},
      {"QSOP#", Form::So, kAlias, {16, 20, 24, 28}},
      {"MSOP#", Form::So, kAlias, {8, 10}},
      {"SOJ#", Form::So, kAlias, {20, 24, 28, 32, 36, 44}},
      {"DFN#", Form::So, kAlias, {8, 10}},
      {"PDIP#", Form::Dip, kListed, {8, 14, 16, 18, 20, 24, 28, 40, 48}},
      {"PD#", Form::Dip, kAlias, {8, 14, 16, 20, 24, 28, 40, 48}},
      {"CDIP#", Form::Dip, kAlias, {14, 16, 24, 28, 40}},
      // Four-side packages; the short forms are the programmable-logic makers'.
      {"PC#", Form::Plcc, kAlias, {20, 28, 44, 68, 84}},
      {"LQFP#", Form::Tqfp, kListed, {32, 44, 48, 52, 64, 80, 100, 120, 128, 144, 160, 176, 208, 240, 256}},
      {"TQ#", Form::Tqfp, kAlias, {44, 64, 100, 144, 176}},
      {"VQ#", Form::Tqfp, kAlias, {44, 64, 100}},
      {"LQ#", Form::Tqfp, kAlias, {64, 100, 144, 176, 208}},
      {"PQFP#", Form::Qfp, kListed, {44, 80, 100, 128, 144, 160, 208, 240}},
      {"MQFP#", Form::Qfp, kAlias, {44, 64, 80, 100, 144, 160, 208}},
      {"PQ#", Form::Qfp, kAlias, {100, 160, 208, 240}},
      {"HQ#", Form::Qfp, kAlias, {160, 208, 240}},
      {"VQFN#", Form::Qfn, kListed, {16, 20, 24, 28, 32, 36, 40, 48, 56, 64}},
      {"WQFN#", Form::Qfn, kAlias, {16, 20, 24, 28, 32}},
      {"UQFN#", Form::Qfn, kAlias, {12, 16, 20, 28}},
      {"QN#", Form::Qfn, kAlias, {16, 20, 24, 28, 32, 40, 44, 48, 56, 64, 68, 72}},
      // Ball grids by ball count.
      {"PBGA#", Form::Bga, kAlias, {196, 256, 324, 400, 484, 576, 676, 900, 1024}},
      {"BG#", Form::Bga, kAlias, {{225, 15}, {256, 20}, {352, 26}, {432, 31}, {560, 33}}},
      {"TFBGA#", Form::Fbga, kListed, {64, 100, 121, 144, 169, 196, {216, 15}, 225, 256, 289}},
      {"LFBGA#", Form::Fbga, kAlias, {100, 144, 196, 256, 289, 324, 400}},
      {"VFBGA#", Form::Fbga, kAlias, {64, 100, 144}},
      {"FPBGA#", Form::Fbga, kAlias, {256, 484, {672, 26}, 676, 900, 1156}},
      {"FCBGA#", Form::Fbga, kAlias, {676, 900, 1156}},
      {"UBGA#", Form::Fbga, kAlias, {169, 256, 324, 484}},
      {"U#", Form::Fbga, kAlias, {169, 256, 484}},
      {"CS#", Form::Fbga, kAlias, {144}},
      {"CP#", Form::Fbga, kAlias, {{56, 10}, {132, 14}}},
      {"FT#", Form::Fbga, kAlias, {{256, 16}}},
      {"FG#", Form::Fbga, kAlias, {256, {320, 18}, 324, 400, {456, 22}, 484, 676, 900, 1156}},
      {"FF#", Form::Fbga, kAlias, {{668, 26}, {672, 26}, 676, {896, 30}, {1136, 34}, {1148, 34}, {1152, 34}, 1156}},
      {"F#", Form::Fbga, kAlias, {256, 324, 484, {672, 26}, {780, 28}, {896, 30}, {1020, 32}, {1152, 34}}},

      // Programmable logic ball grids, 0.5 mm to 1 mm pitch.
      {"CSG#", Form::Fbga, kAlias, {225, 324, 484}},
      {"CPG#", Form::Fbga, kAlias, {{132, 14}, 196, {236, 19}}},
      {"CLG#", Form::Fbga, kAlias, {225, 400, 484}},
      {"FTG#", Form::Fbga, kAlias, {256}},
      {"FGG#", Form::Fbga, kAlias, {484, 676}},
      {"FBG#", Form::Fbga, kAlias, {484, 676, 900}},
      {"SBG# SBVA#", Form::Fbga, kAlias, {484}},
      {"FFG#", Form::Fbga, kAlias, {676, 900, 1156}},
      {"FFV#", Form::Fbga, kAlias, {1156}},
      {"SFVC#", Form::Fbga, kAlias, {784}},
      {"SFVA#", Form::Fbga, kAlias, {625}},
      {"CSGA#", Form::Fbga, kAlias, {324}},
      {"FTGB#", Form::Fbga, kAlias, {196}},
      {"FGGA#", Form::Fbga, kAlias, {484}},
      {"FBGA#", Form::Fbga, kAlias, {{672, 26}, {780, 28}, {896, 30}, {1152, 34}}},
      {"UFBGA#", Form::Fbga, kAlias, {484}},
      {"MBGA#", Form::Fbga, kAlias, {{68, 9}, {100, 11}, {164, 14}, {256, 20}}},
      {"CABGA#", Form::Fbga, kAlias, {256, {332, 20}, {381, 20}, 400, {554, 28}, {756, 32}}},
      {"CSFBGA#", Form::Fbga, kAlias, {121, {285, 18}}},
      {"CSBGA#", Form::Fbga, kAlias, {{56, 10}, {132, 14}}},
      {"UCBGA#", Form::Fbga, kAlias, {64, {132, 12}}},
      {"FTBGA#", Form::Fbga, kAlias, {256}},
      {"FCG#", Form::Fbga, kAlias, {484, 784, {1152, 34}}},
      {"FCVG#", Form::Fbga, kAlias, {484}},
      {"VF#", Form::Fbga, kAlias, {256, 400}},
      // Programmable logic, leaded and QFN; configuration memories (a TSSOP, a TSOP
      // and an 8 by 6 ball grid).
      {"EQFP# TQG#", Form::Tqfp, kAlias, {144}},
      {"QF#", Form::Qfn, kAlias, {32, 48}},
      {"VO#", Form::So, kAlias, {20}},
      {"VO#", Form::Tsop, kAlias, {48}},
      {"FS#", Form::Fbga, kAlias, {{48, 8, 6}}},
      // Processors named by die or by a package without its count: the grid their
      // largest pin map needs.
      {"TEPBGA", Form::Bga, kAlias, {{416, 26}}},
      {"IMX8MN_14X14", Form::Fbga, kAlias, {{486, 27}}},

      // Microcontrollers; one maker writes every package with a _PACKAGE suffix.
      {"LQFP#_PACKAGE", Form::Tqfp, kAlias, {32, 48, 64, 100, 144, 176, 208}},
      {"UFQFPN#_PACKAGE", Form::Qfn, kAlias, {20, 28, 32, 48}},
      {"VFQFPN#_PACKAGE", Form::Qfn, kAlias, {36, 48}},
      {"TSSOP#_PACKAGE", Form::So, kAlias, {20}},
      {"WLCSP#_PACKAGE", Form::Fbga, kAlias, {25, 36, 49, 64, 81, 100}},
      {"WLCSP#", Form::Fbga, kAlias, {25, 49, 81}},
      {"UFBGA#_PACKAGE", Form::Fbga, kAlias, {64, {100, 12}, {132, 12}, 144, 169, {176, 15}}},
      {"TFBGA#_PACKAGE", Form::Fbga, kAlias, {64, 100, {216, 15}}},
  };
  return facts;
}

const char* LeadedFamily(Form form) {
  switch (form) {
    case Form::Dip: return "DIP";
    case Form::So: return "SO";
    case Form::Tsop: return "TSOP";
    case Form::Plcc: return "PLCC";
    case Form::Qfp: return "QFP";
    case Form::Tqfp: return "TQFP";
    case Form::Qfn: return "QFN";
    default: return nullptr;
  }
}

constexpr int kMaxGridSide = 250;  // the largest grid the package builders draw

int ExactSquareSide(int count) {
  int side = 0;
  while ((side + 1) * (side + 1) <= count) ++side;
  return side * side == count ? side : 0;
}

class CCatalogBuilder {
 public:
  void Draw(const std::string& base, const Design& design) {
    m_catalog.m_aDrawings.push_back({base, design});
    m_catalog.m_aEntries.push_back({base, base, true});
  }
  // The drawing a size of the family maps onto; empty with the fault noted when the
  // facts name none.
  std::string Base(const FamilyFacts& f, const Size& s) {
    if (const char* family = LeadedFamily(f.m_form)) return Name(family, s.m_nCount);
    int rows = s.m_nRows, columns = s.m_nColumns;
    if (rows == 0) rows = columns = ExactSquareSide(s.m_nCount);
    if (rows < 1 || columns < 1 || rows > kMaxGridSide || columns > kMaxGridSide || s.m_nCount > rows * columns) {
      Fault(std::string(f.m_pszPatterns) + ": " + std::to_string(s.m_nCount) + " balls fit no grid given");
      return {};
    }
    return GridBase(f.m_form == Form::Fbga, rows, columns);
  }
  // Draws the ball grids the facts need that no family drew yet, smallest first.
  void DrawMissingGrids(const std::vector<FamilyFacts>& facts) {
    std::map<std::tuple<int, int, bool>, std::string> missing;  // rows, columns, fine
    for (const FamilyFacts& f : facts) {
      if (LeadedFamily(f.m_form)) continue;
      for (const Size& s : f.m_aSizes) {
        const std::string base = Base(f, s);
        if (base.empty() || m_catalog.FindDrawing(base)) continue;
        const int rows = s.m_nRows ? s.m_nRows : ExactSquareSide(s.m_nCount);
        const int columns = s.m_nRows ? s.m_nColumns : rows;
        missing[{rows, columns, f.m_form == Form::Fbga}] = base;
      }
    }
    for (const auto& [grid, base] : missing)
      Draw(base, Design::Bga(std::get<0>(grid), std::get<1>(grid), std::get<2>(grid)));
  }
  void Expand(const std::vector<FamilyFacts>& facts) {
    for (const FamilyFacts& f : facts) {
      const std::string patterns = f.m_pszPatterns;
      for (size_t start = 0; start < patterns.size();) {
        size_t end = patterns.find(' ', start);
        if (end == std::string::npos) end = patterns.size();
        const std::string pattern = patterns.substr(start, end - start);
        start = end + 1;
        const size_t hash = pattern.find('#');
        if (hash == std::string::npos && f.m_aSizes.size() != 1) Fault(pattern + " names one package, not a family");
        for (const Size& s : f.m_aSizes) {
          const std::string name =
              hash == std::string::npos ? pattern
                                        : pattern.substr(0, hash) + std::to_string(s.m_nCount) + pattern.substr(hash + 1);
          m_catalog.m_aEntries.push_back({name, Base(f, s), f.m_bListed});
        }
      }
    }
  }
  CPackageCatalog Take() { return std::move(m_catalog); }

 private:
  void Fault(const std::string& fault) {
    if (m_catalog.m_strFault.empty()) m_catalog.m_strFault = fault;
  }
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
  for (int side : gridSides) b.Draw(GridBase(false, side, side), Design::Bga(side, side, false));
  for (int side : gridSides) b.Draw(GridBase(true, side, side), Design::Bga(side, side, true));

  b.DrawMissingGrids(PackageFacts());
  b.Expand(PackageFacts());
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
// A file larger than the new text differs from it without being read.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::string old;
  if (ReadWholeFile(path, old, text.size()) && old == text) return true;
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
  if (!m_strFault.empty()) return m_strFault;
  std::set<std::string> names, bases;
  for (const Drawing& d : m_aDrawings)
    if (!bases.insert(d.m_strBase).second) return "drawing " + d.m_strBase + " twice";
  size_t listed = 0;
  for (const Entry& e : m_aEntries) {
    if (!names.insert(e.m_strName).second) return "package " + e.m_strName + " twice";
    if (!bases.count(e.m_strBase)) return "package " + e.m_strName + " names no drawing: " + e.m_strBase;
    if (e.m_bListed) ++listed;
  }
  if (m_aEntries.size() > kMaxPinFileEntries) return "more than " + std::to_string(kMaxPinFileEntries) + " packages";
  if (listed > kMaxTypeEntries) return "more than " + std::to_string(kMaxTypeEntries) + " listed packages";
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
