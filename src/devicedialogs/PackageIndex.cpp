/*
 * Keeps the three package index files and maps package names to pin drawing files.
 * ReadPackageIndexEntries yields the trimmed non-comment lines of an index file, and the Append
 * functions load them into tables with a shared size limit. FindPackageEntry and
 * PinDrawingCandidates then turn a package name into the paths to try for its drawing.
 * UpdateCustomPackageIndex first runs the room check. It then rewrites all three custom files with
 * the new entry on top and any earlier entry of that name removed, restoring the old files if a
 * replacement fails. MatchCustomPackages reconciles the three custom lists when they disagree.
 */
#include "devicedialogs/PackageIndex.h"

#include <algorithm>
#include <memory>
#include <set>

#include "devicedialogs/PackageDrawing.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

// The name is shown as a path under the PinFiles folder.
std::string PackageAccessMessage(const std::string& what) {
  return "Could not access file \\PinFiles\\" + what +
         "\n\nNOTE: Please right click on the PinFiles Folder under"
         "\n            Tavrin and turn off the read-only attribute"
         "\n            for the folder and all files in the folder.";
}

// The counts in these texts are written out, not read from kMaxPackageTableEntries or
// kMaxIndexEntryLength.
std::string PackageIndexMessage(const CPackageIndexResult& result) {
  switch (result.m_code) {
    case PackageIndexCode::Ok: return {};
    case PackageIndexCode::CannotRead:
    case PackageIndexCode::CannotWrite: return PackageAccessMessage(result.m_strFile);
    case PackageIndexCode::TableFull:
      return "The package tables can hold at most 600 packages, standard and custom together.\n"
             "There is no room in " +
             result.m_strFile + " for another package.";
    case PackageIndexCode::LineTooLong:
      return "The Package Name is too long: a line of " + result.m_strFile +
             " can hold at most 239 characters.";
  }
  // Reached only for a code outside the enum.
  return {};
}

bool PackageIndexEntry(std::string_view line, std::string& entry) {
  entry = Trim(line);
  // Any line starting with '/' counts as a comment, not only "//". A line of blanks trims to empty
  // and is skipped.
  return !entry.empty() && entry[0] != '/';
}

// "SOIC8   SOIC8" gives name "SOIC8" and base "SOIC8". A line without a blank gives an empty name
// and the whole line as the base.
CPackageEntry SplitPackagePinFileEntry(const std::string& entry) {
  CPackageEntry result;
  size_t blank = entry.find_first_of(" \t");
  if (blank == std::string::npos) {
    result.m_strPinFileBase = entry;
    return result;
  }
  result.m_strPackageName = entry.substr(0, blank);
  result.m_strPinFileBase = TrimLeft(std::string_view(entry).substr(blank));
  return result;
}

std::string IndexEntryPackageName(std::string_view file, const std::string& entry) {
  if (file == kPkgsPinFilesFile) return SplitPackagePinFileEntry(entry).m_strPackageName;
  if (file == kPkgTypesFile) return entry;
  // Used for the dimensions file, whose entries start with the name: "MyBga (10 X 12)" gives
  // "MyBga".
  return entry.substr(0, entry.find_first_of(" \t"));
}

namespace {

// Lines of a text, whole, without their line ends.
std::vector<std::string> TextLines(std::string text, size_t maxChars) {
  std::vector<std::string> lines;
  CLineReader reader;
  reader.OpenText(std::move(text));
  std::string line;
  while (reader.ReadLineCut(line, maxChars)) lines.push_back(line);
  return lines;
}

// Counts an index file's entries that do not name the package; false when it
// cannot be read.
bool CountOtherEntries(const std::string& path, std::string_view file, const std::string& name, size_t& count) {
  // When the file cannot be read, the entries stay empty, so count is still set (to 0) before
  // false is returned.
  std::vector<std::string> entries;
  const bool bRead = ReadPackageIndexEntries(path, entries);
  count = static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const std::string& entry) {
    return IndexEntryPackageName(file, entry) != name;
  }));
  return bRead;
}

}  // namespace

bool ReadPackageIndexEntries(const std::string& path, std::vector<std::string>& entries) {
  // Cleared first, so a failed open leaves no entries. Lines longer than kMaxPackageFileLine are
  // cut before trimming.
  entries.clear();
  CLineReader reader;
  if (!reader.Open(path, kMaxPackageIndexBytes)) return false;
  std::string line;
  std::string entry;
  while (reader.ReadLineCut(line, kMaxPackageFileLine))
    if (PackageIndexEntry(line, entry)) entries.push_back(entry);
  return true;
}

PackageIndexCode AppendPackagePinFiles(const std::string& path, std::vector<CPackageEntry>& table,
                                       size_t maxEntries) {
  std::vector<std::string> entries;
  if (!ReadPackageIndexEntries(path, entries)) return PackageIndexCode::CannotRead;
  for (const std::string& entry : entries) {
    // The limit counts everything already in the table, so loading the custom and standard files
    // into one table shares it. On TableFull, the entries before the one that did not fit stay
    // appended.
    if (table.size() >= maxEntries) return PackageIndexCode::TableFull;
    table.push_back(SplitPackagePinFileEntry(entry));
  }
  return PackageIndexCode::Ok;
}

PackageIndexCode AppendPackageTypes(const std::string& path, std::vector<std::string>& table, size_t maxEntries) {
  std::vector<std::string> entries;
  if (!ReadPackageIndexEntries(path, entries)) return PackageIndexCode::CannotRead;
  for (std::string& entry : entries) {
    if (table.size() >= maxEntries) return PackageIndexCode::TableFull;
    table.push_back(std::move(entry));
  }
  return PackageIndexCode::Ok;
}

int FindPackageEntry(std::span<const CPackageEntry> table, const std::string& package) {
  // An empty name (a cancelled package choice) must not match an entry without a name.
  if (package.empty()) return -1;
  // Linear search; with duplicate names, the first one wins.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].m_strPackageName == package) return static_cast<int>(i);
  return -1;
}

std::string PinDrawingFileName(const std::string& base, bool bPinPrefix, int nZoom) {
  // Any zoom other than 1 or 4 gives z2. Base "DIP8" with the prefix at zoom 4 gives
  // "DIP8_Pz4.pin".
  const char* ending = nZoom == 1 ? "z1.pin" : nZoom == 4 ? "z4.pin" : "z2.pin";
  return base + (bPinPrefix ? "_P" : "") + ending;
}

std::vector<std::string> PinDrawingCandidates(const std::string& workDir, std::span<const CPackageEntry> table,
                                              int nCustom, const std::string& package, bool bPinPrefix, int nZoom) {
  // Custom entries fill the first nCustom slots of the table. Their own folder is tried first and
  // the other folder second. An unknown or empty name gives no paths.
  int index = FindPackageEntry(table, package);
  if (index < 0) return {};
  const std::string name = PinDrawingFileName(table[static_cast<size_t>(index)].m_strPinFileBase, bPinPrefix, nZoom);
  if (index < nCustom) return {workDir + kCustomPackagesFolder + name, workDir + kPinFilesFolder + name};
  return {workDir + kPinFilesFolder + name, workDir + kCustomPackagesFolder + name};
}

CCustomPackageMatch MatchCustomPackages(const std::vector<std::string>& pinFileNames,
                                        const std::vector<std::string>& types,
                                        const std::vector<std::string>& dims) {
  CCustomPackageMatch match;
  std::set<std::string> kept;
  // A type is kept once, in types order, when the pin-file names list it and a dimensions entry
  // has the same name; the first such entry is paired with it. With pin files {A, B}, types {A, C}
  // and dims {"A ...", "B ..."}, only A is kept, and the left-out list is B, then C.
  for (const std::string& type : types) {
    if (kept.count(type) || std::find(pinFileNames.begin(), pinFileNames.end(), type) == pinFileNames.end())
      continue;
    auto dim = std::find_if(dims.begin(), dims.end(), [&](const std::string& text) {
      return IndexEntryPackageName(kPkgTypeDimsFile, text) == type;
    });
    if (dim == dims.end()) continue;
    kept.insert(type);
    match.m_astrTypes.push_back(type);
    match.m_astrDims.push_back(*dim);
  }
  // Starting from the kept names means none of them is reported as left out. Each other name is
  // reported once, in the order pin files, types, dimensions.
  std::set<std::string> seen = kept;
  auto leaveOut = [&](const std::string& name) {
    // A PkgsPinFiles.pkg line without a blank names no package.
    if (!name.empty() && seen.insert(name).second) match.m_astrLeftOut.push_back(name);
  };
  for (const std::string& name : pinFileNames) leaveOut(name);
  for (const std::string& type : types) leaveOut(type);
  for (const std::string& text : dims) leaveOut(IndexEntryPackageName(kPkgTypeDimsFile, text));
  return match;
}

std::string CustomIndexMismatchMessage(size_t nPinFiles, size_t nTypes, size_t nDims,
                                       const std::vector<std::string>& leftOut) {
  std::string text = Format(
      "The custom package files in PinFiles/CustomPackages are out of step "
      "(packages listed: %s %zu, %s %zu, %s %zu).",
      kPkgsPinFilesFile, nPinFiles, kPkgTypesFile, nTypes, kPkgTypeDimsFile, nDims);
  // The three counts can differ even with nothing left out, for example when a file repeats a
  // name.
  if (leftOut.empty()) return text + "\nEvery package listed in all three is offered once.";
  // A hand-edited file may name hundreds; the first few tell the user enough.
  constexpr size_t kShown = 10;
  text += "\nOnly the packages listed in all three are offered. Left out: ";
  for (size_t i = 0; i < leftOut.size() && i < kShown; ++i) text += (i ? ", " : "") + leftOut[i];
  if (leftOut.size() > kShown) text += Format(" and %zu more", leftOut.size() - kShown);
  return text + ".\nCreating a package again in the Package Builder lists it in all three.";
}

std::string CustomIndexText(const std::string& entry, const std::vector<std::string>& olderLines) {
  CTextWriter w("");
  w.WriteLine(kCustomIndexHeader);
  w.WriteLine(entry);
  w.WriteLine("");
  // Written after the header, the new entry and a blank line, so the new entry is always the
  // file's first entry.
  for (const std::string& line : olderLines) w.WriteLine(line);
  return w.Text();
}

namespace {

struct IndexFileUpdate {
  const char* file;
  std::string entry;
  std::string path;
  // The file's previous content, kept so that a failed replacement can be undone.
  std::string oldText;
  std::string newText;
};

// The three files in the order the entries are added.
std::vector<IndexFileUpdate> PlanUpdate(const std::string& workDir, const std::string& name,
                                        const std::string& displayText) {
  std::vector<IndexFileUpdate> files(3);
  files[0].file = kPkgTypeDimsFile;
  files[0].entry = displayText;
  files[1].file = kPkgsPinFilesFile;
  // The two names are separated by blanks, so SplitPackagePinFileEntry reads back the same name as
  // both package and base.
  files[1].entry = name + "   " + name;  // a custom package's pin-file base is its name
  files[2].file = kPkgTypesFile;
  files[2].entry = name;
  for (IndexFileUpdate& f : files) f.path = workDir + kCustomPackagesFolder + f.file;
  return files;
}

}  // namespace

CPackageIndexResult CheckCustomPackageIndexAccess(const std::string& workDir, const std::string& name,
                                                  bool& bListed) {
  bListed = false;
  // The entries are not written here; the plan is used only for the file names and paths.
  const std::vector<IndexFileUpdate> files = PlanUpdate(workDir, name, name);
  size_t nListing = 0;
  for (const IndexFileUpdate& f : files) {
    std::vector<std::string> entries;
    if (!ReadPackageIndexEntries(f.path, entries)) return {PackageIndexCode::CannotRead, f.file};
    // Adds 1 for each file that lists the name, so bListed is true only when all three do. An
    // early CannotRead leaves bListed false.
    nListing += std::any_of(entries.begin(), entries.end(),
                            [&](const std::string& entry) { return IndexEntryPackageName(f.file, entry) == name; });
  }
  bListed = nListing == files.size();
  // Only an attempt tells whether a file can be replaced: permission bits do not
  // bind root, and a link may lead where no file can be made. The attempt's
  // temporary file goes with its writer; the index files are not touched.
  for (const IndexFileUpdate& f : files) {
    CSafeFileWriter probe(f.path);
    if (probe.Begin() != FileWriteResult::Written) return {PackageIndexCode::CannotWrite, f.file};
  }
  return {};
}

CPackageIndexResult CheckCustomPackageIndexRoom(const std::string& workDir, const std::string& name,
                                                const std::string& displayText) {
  const std::vector<IndexFileUpdate> files = PlanUpdate(workDir, name, displayText);
  // Checked before any file is read, so LineTooLong is reported ahead of a read failure.
  for (const IndexFileUpdate& f : files)
    if (f.entry.size() > kMaxIndexEntryLength) return {PackageIndexCode::LineTooLong, f.file};
  // In the order the entries are added, so that the first file the update would
  // fail on is the one named.
  for (const IndexFileUpdate& f : files) {
    size_t custom = 0, standard = 0;
    // Entries with this name are left out of the count, since the update replaces them. Re-adding
    // a package therefore does not count it twice, and the +1 below stands for the new entry.
    if (!CountOtherEntries(f.path, f.file, name, custom)) return {PackageIndexCode::CannotRead, f.file};
    // A missing or unreadable standard table holds nothing the document loads.
    std::vector<std::string> entries;
    ReadPackageIndexEntries(workDir + kPinFilesFolder + f.file, entries);
    standard = entries.size();
    if (custom + standard + 1 > kMaxPackageTableEntries) return {PackageIndexCode::TableFull, f.file};
  }
  return {};
}

CPackageIndexResult UpdateCustomPackageIndex(const std::string& workDir, const std::string& name,
                                             const std::string& displayText) {
  CPackageIndexResult room = CheckCustomPackageIndexRoom(workDir, name, displayText);
  if (!room.Ok()) return room;

  std::vector<IndexFileUpdate> files = PlanUpdate(workDir, name, displayText);
  for (IndexFileUpdate& f : files) {
    // The three files must all be there: one made anew would list only the new
    // package, out of step with the other two.
    if (!ReadWholeFile(f.path, f.oldText, kMaxPackageIndexBytes)) return {PackageIndexCode::CannotRead, f.file};
    std::vector<std::string> kept;
    std::string entry;
    for (const std::string& line : TextLines(f.oldText, 0))
      if (PackageIndexEntry(line, entry) && IndexEntryPackageName(f.file, entry) != name) kept.push_back(line);
    f.newText = CustomIndexText(f.entry, kept);
  }

  // All three new files are complete before the first replaces its old one; the
  // writers remove their unused copies on the way out.
  std::vector<std::unique_ptr<CSafeFileWriter>> writers;
  for (const IndexFileUpdate& f : files) {
    writers.push_back(std::make_unique<CSafeFileWriter>(f.path));
    // Returning here comes before any Commit, so none of the three index files has been replaced
    // yet.
    if (writers.back()->Begin() != FileWriteResult::Written ||
        writers.back()->Append(f.newText) != FileWriteResult::Written)
      return {PackageIndexCode::CannotWrite, f.file};
  }
  for (size_t i = 0; i < files.size(); ++i) {
    // Commits run in plan order, so on a failure exactly the files before i have been replaced,
    // and those are the ones restored.
    if (writers[i]->Commit() == FileWriteResult::Written) continue;
    // Put back the files already replaced so that the three stay in step.
    for (size_t j = 0; j < i; ++j) WriteWholeFile(files[j].path, files[j].oldText);
    return {PackageIndexCode::CannotWrite, files[i].file};
  }
  return {};
}

}  // namespace tavrin
