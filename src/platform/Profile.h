#pragma once
// The user's profile (the recent-file list and the few settings kept outside the
// configuration file): an INI file under $XDG_CONFIG_HOME (default ~/.config),
// in a folder named after the company key and a file named after the application.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

class CProfile {
 public:
  // A few dozen short entries fill a few KB; a larger file is not read, and
  // not written over either, so that nothing kept in it is lost.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // Sets the company key and application name; later calls read and write
  // <config>/<company>/<application>.ini.
  static void SetRegistryKey(const std::string& company, const std::string& application);
  static std::string FilePath();

  static std::string GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultValue = "");
  static int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue);
  // Both return false when the file could not be written, or was there but could
  // not be read.
  static bool WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& value);
  static bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
  // Several entries of one section in one replacement of the file: whatever
  // stops the program, the file holds all of them or none.
  static bool WriteProfileStrings(const std::string& section,
                                  const std::vector<std::pair<std::string, std::string>>& entries);
  // Why the last write failed, as a sentence for the end of a message.
  static const std::string& LastFailure();

 private:
  using Sections = std::map<std::string, std::map<std::string, std::string>>;
  // False when the file is there but cannot be read; sections is then empty.
  static bool Load(Sections& sections);
  // The file's lines as they stand, comments and all; false as Load.
  static bool LoadLines(std::vector<std::string>& lines);
  static bool Save(const std::vector<std::string>& lines);
};

}  // namespace tavrin
