#pragma once
// The package index files (PkgsPinFiles.pkg, PkgTypes.pkg, PkgTypesDims.pkg) of the
// standard folder PinFiles and the custom folder PinFiles/CustomPackages: reading
// them by the readers' line rules, finding a package's pin drawing, and adding a
// custom package to the three custom files together.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/PackageEntry.h"

namespace tavrin {

inline constexpr const char* kPkgsPinFilesFile = "PkgsPinFiles.pkg";
inline constexpr const char* kPkgTypesFile = "PkgTypes.pkg";
inline constexpr const char* kPkgTypeDimsFile = "PkgTypesDims.pkg";
inline constexpr const char* kCustomIndexHeader = "//Custom Package Types Info";

constexpr size_t kMaxPackageTableEntries = kMaxPackageEntries;
// Longest entry line the index update writes; older readers of the index take no more.
constexpr size_t kMaxIndexEntryLength = 239;
// A larger index file is refused as one that cannot be opened: 600 entries of a
// few hundred characters fill some 150 KB, and every entry read is held.
constexpr std::uintmax_t kMaxPackageIndexBytes = 1u << 20;

enum class PackageIndexCode {
  Ok,
  CannotRead,   // an index file exists but cannot be read
  CannotWrite,  // an index file cannot be written
  TableFull,    // the tables would hold more than kMaxPackageTableEntries
  LineTooLong,  // an entry would be longer than kMaxIndexEntryLength
};

struct CPackageIndexResult {
  PackageIndexCode m_code = PackageIndexCode::Ok;
  std::string m_strFile;  // the index file's bare name, for the messages
  bool Ok() const { return m_code == PackageIndexCode::Ok; }
};

// The message box text for a failed result ("" for Ok). Keep in step with
// PackageIndexCode.
std::string PackageIndexMessage(const CPackageIndexResult& result);
// "Could not access file \PinFiles\" + what + the read-only note.
std::string PackageAccessMessage(const std::string& what);

// An index line as the readers take it: trimmed; false for an empty line and a
// comment (a line beginning with "/").
bool PackageIndexEntry(std::string_view line, std::string& entry);
// A PkgsPinFiles.pkg entry: the name before the first blank and the rest, left-
// trimmed, as the pin-file base. Without a blank the name is empty.
CPackageEntry SplitPackagePinFileEntry(const std::string& entry);
// The package an entry of the index file names: the package name of a
// PkgsPinFiles.pkg entry, a PkgTypes.pkg entry whole, the first word of a
// PkgTypesDims.pkg display text.
std::string IndexEntryPackageName(std::string_view file, const std::string& entry);
// The entries of an index file in order (lines longer than kMaxPackageFileLine
// are cut there). False when the file cannot be opened, or is larger than
// kMaxPackageIndexBytes.
bool ReadPackageIndexEntries(const std::string& path, std::vector<std::string>& entries);

// Append an index file's entries to a table that may hold maxEntries in all.
// CannotRead when the file cannot be opened, TableFull when entries had to be left
// out; the entries that fit are appended in both cases of a full table.
PackageIndexCode AppendPackagePinFiles(const std::string& path, std::vector<CPackageEntry>& table,
                                       size_t maxEntries = kMaxPackageTableEntries);
PackageIndexCode AppendPackageTypes(const std::string& path, std::vector<std::string>& table,
                                    size_t maxEntries = kMaxPackageTableEntries);

// The first entry of the table whose name equals package exactly; -1 for none.
int FindPackageEntry(std::span<const CPackageEntry> table, const std::string& package);
// A drawing's file name: the base, "_P" for the set with P pin numbers, then
// "z1.pin", "z4.pin", or "z2.pin" for any other zoom.
std::string PinDrawingFileName(const std::string& base, bool bPinPrefix, int nZoom);
// The drawing paths to try, in order, for a device's package: empty when the
// table does not list it. The table holds nCustom custom entries first. A
// custom entry looks in the custom folder first and a standard one in the
// standard folder first, each then in the other, so that a custom package named
// like a standard one is drawn with its own drawing. workDir ends with a separator.
std::vector<std::string> PinDrawingCandidates(const std::string& workDir, std::span<const CPackageEntry> table,
                                              int nCustom, const std::string& package, bool bPinPrefix, int nZoom);

// The custom packages that all three custom index files name, for files that list
// different numbers of packages and so cannot be paired line for line.
struct CCustomPackageMatch {
  std::vector<std::string> m_astrTypes;    // in PkgTypes.pkg order, each once
  std::vector<std::string> m_astrDims;     // the first display text naming each type
  std::vector<std::string> m_astrLeftOut;  // named by one or two of the files only
};
CCustomPackageMatch MatchCustomPackages(const std::vector<std::string>& pinFileNames,
                                        const std::vector<std::string>& types,
                                        const std::vector<std::string>& dims);
// What the user is told once per read of custom index files out of step: the
// entries each file holds and the packages left out.
std::string CustomIndexMismatchMessage(size_t nPinFiles, size_t nTypes, size_t nDims,
                                       const std::vector<std::string>& leftOut);

// A custom index file's new text: the header, the new entry, an empty line, then
// the older entries, lines ended by CR LF.
std::string CustomIndexText(const std::string& entry, const std::vector<std::string>& olderLines);

// Whether the three custom index files of the work folder can be read and
// replaced (CannotRead, CannotWrite), checked before a builder writes anything.
// Sets bListed when all three name the package (IndexEntryPackageName).
CPackageIndexResult CheckCustomPackageIndexAccess(const std::string& workDir, const std::string& name,
                                                  bool& bListed);
// Whether the package can be added to the custom index of the work folder: the
// three custom index files can be read, the entry lines fit kMaxIndexEntryLength
// and the tables, standard and custom together, keep within kMaxPackageTableEntries
// once the update has put the package's entry in place of those naming it.
CPackageIndexResult CheckCustomPackageIndexRoom(const std::string& workDir, const std::string& name,
                                                const std::string& displayText);
// Adds the package, newest first, to the three custom index files of the work
// folder: displayText to PkgTypesDims.pkg, "name   name" to PkgsPinFiles.pkg and
// name to PkgTypes.pkg, each in place of the file's entries naming the package,
// so that files an update cut short left out of step list it once in all three.
// A missing or unreadable index file fails the update (CannotRead). All three
// are written to temporary files first and then renamed into place, so a failure
// leaves the three as they were; only a kill between the renames leaves some
// replaced, which the readers and the next update of the package cope with.
CPackageIndexResult UpdateCustomPackageIndex(const std::string& workDir, const std::string& name,
                                             const std::string& displayText);

}  // namespace tavrin
