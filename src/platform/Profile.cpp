#include "platform/Profile.h"

#include <cstdlib>
#include <filesystem>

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

bool CProfile::Load(Sections& sections) {
  sections.clear();
  const std::string path = FilePath();
  CLineReader reader;
  if (!reader.Open(path, kMaxFileBytes)) {
    std::error_code ec;
    return !std::filesystem::exists(path, ec) && !ec;
  }
  std::string line;
  std::string current;
  while (reader.ReadLine(line) != CLineReader::Status::End) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == ';') continue;
    if (text.front() == '[' && text.back() == ']') {
      current = text.substr(1, text.size() - 2);
      continue;
    }
    size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    sections[current][TrimRight(text.substr(0, eq))] = TrimLeft(text.substr(eq + 1));
  }
  return true;
}

bool CProfile::Save(const Sections& sections) {
  std::string path = FilePath();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string text;
  for (const auto& [name, entries] : sections) {
    text += "[" + name + "]\n";
    for (const auto& [key, value] : entries) text += key + "=" + value + "\n";
    text += "\n";
  }
  return WriteWholeFile(path, text);
}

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
  Sections sections;
  if (!Load(sections)) return false;
  // Line breaks would split the entry into lines the reader takes for others.
  std::string clean;
  for (char c : value) clean += (c == '\n' || c == '\r') ? ' ' : c;
  sections[section][entry] = clean;
  return Save(sections);
}

bool CProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
  return WriteProfileString(section, entry, std::to_string(value));
}

}  // namespace tavrin
