#include "platform/Profile.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/SafeFileWriter.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {
std::string g_company = "Quelmoor, Inc.";
std::string g_application = "Tavrin";
}  // namespace

void CProfile::SetRegistryKey(const std::string& company, const std::string& application) {
  g_company = company;
  g_application = application;
}

std::string CProfile::FilePath() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    base = ".";
  }
  std::string path = base;
  path += '/';
  path += g_company;
  path += '/';
  path += g_application;
  path += ".ini";
  return path;
}

namespace {

std::string g_lastFailure;

// A line's section name when it is a section header.
bool SectionHeader(const std::string& text, std::string& name) {
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
  name = text.substr(1, text.size() - 2);
  return true;
}

// A line's entry name when it is an entry; comments and other lines are none.
bool EntryLine(const std::string& text, std::string& key) {
  if (text.empty() || text[0] == ';' || text[0] == '#') return false;
  const size_t eq = text.find('=');
  if (eq == std::string::npos) return false;
  key = TrimRight(text.substr(0, eq));
  return true;
}

// Sets one entry in the file's lines. Only the entry's own line changes;
// comments and everything else the user put in the file stay where they are.
// The reader takes the last of equal entries, so that is the one replaced.
void SetEntryLine(std::vector<std::string>& lines, const std::string& section, const std::string& entry,
                  const std::string& value) {
  // Line breaks would split the entry into lines the reader takes for others.
  std::string clean;
  for (char c : value) clean += (c == '\n' || c == '\r') ? ' ' : c;
  const std::string newLine = entry + "=" + clean;

  std::string current;
  std::optional<size_t> entryAt;
  std::optional<size_t> sectionEnd;  // after the last entry (or header) of the section
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string text = Trim(lines[i]);
    std::string key;
    if (SectionHeader(text, current)) {
      if (current == section) sectionEnd = i + 1;
      continue;
    }
    if (current != section || !EntryLine(text, key)) continue;
    sectionEnd = i + 1;
    if (key == entry) entryAt = i;
  }
  if (entryAt) {
    lines[*entryAt] = newLine;
  } else if (sectionEnd) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), newLine);
  } else {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(newLine);
  }
}

}  // namespace

bool CProfile::LoadLines(std::vector<std::string>& lines) {
  lines.clear();
  const std::string path = FilePath();
  CLineReader reader;
  if (!reader.Open(path, kMaxFileBytes)) {
    if (reader.OpenResult() == FileReadResult::CannotOpen) return true;
    g_lastFailure = FileReadReasonText(reader.OpenResult());
    return false;
  }
  std::string line;
  while (reader.ReadLine(line) != CLineReader::Status::End) lines.push_back(line);
  return true;
}

bool CProfile::Load(Sections& sections) {
  sections.clear();
  std::vector<std::string> lines;
  if (!LoadLines(lines)) return false;
  std::string current;
  for (const std::string& line : lines) {
    const std::string text = Trim(line);
    std::string key;
    if (SectionHeader(text, current)) continue;
    if (EntryLine(text, key)) sections[current][key] = TrimLeft(text.substr(text.find('=') + 1));
  }
  return true;
}

bool CProfile::Save(const std::vector<std::string>& lines) {
  std::string path = FilePath();
  std::error_code folderError;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  FileWriteResult result = WriteRegularFile(path, text);
  if (result == FileWriteResult::Written) return true;
  // The write can only find the folder missing; making it said why (a read-only
  // or full file system), unless that says no more.
  if (folderError && result == FileWriteResult::FolderMissing) {
    const FileWriteResult why = FileWriteResultOfErrno(folderError.value());
    if (why != FileWriteResult::Failed) result = why;
  }
  g_lastFailure = FileWriteReasonText(result);
  return false;
}

const std::string& CProfile::LastFailure() { return g_lastFailure; }

std::string CProfile::GetProfileString(const std::string& section, const std::string& entry,
                                       const std::string& defaultValue) {
  Sections sections;
  Load(sections);
  auto s = sections.find(section);
  if (s == sections.end()) return defaultValue;
  auto e = s->second.find(entry);
  return e == s->second.end() ? defaultValue : e->second;
}

int CProfile::GetProfileInt(const std::string& section, const std::string& entry, int defaultValue) {
  std::string value = GetProfileString(section, entry, "");
  return value.empty() ? defaultValue : ParseLeadingInt(value);
}

bool CProfile::WriteProfileString(const std::string& section, const std::string& entry,
                                  const std::string& value) {
  return WriteProfileStrings(section, {{entry, value}});
}

bool CProfile::WriteProfileStrings(const std::string& section,
                                   const std::vector<std::pair<std::string, std::string>>& entries) {
  g_lastFailure.clear();
  std::vector<std::string> lines;
  if (!LoadLines(lines)) return false;
  for (const auto& [entry, value] : entries) SetEntryLine(lines, section, entry, value);
  return Save(lines);
}

bool CProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value));
}

}  // namespace tavrin
