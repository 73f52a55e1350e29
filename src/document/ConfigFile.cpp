/*
 * Reads the configuration file line by line, giving each non-empty line to a callback as a tag
 * (its first word) and a value (the rest). NextConfigWord does the split. For example, "  Zoom\t2
 * " returns "Zoom" and leaves "2 ", with the trailing blank kept. CurrentWorkDir falls back to "."
 * when the current folder cannot be found.
 */
#include "document/ConfigFile.h"

#include <filesystem>

#include "platform/TextFile.h"

namespace tavrin {

std::string CurrentWorkDir() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  if (ec) dir = ".";
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string NextConfigWord(std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) {
    text.clear();
    return {};
  }
  std::string rest = text.substr(start);
  for (char& c : rest)
    if (c == '\t') c = ' ';
  size_t blank = rest.find(' ');
  if (blank == std::string::npos) {
    text.clear();
    return rest;
  }
  std::string word = rest.substr(0, blank);
  size_t next = rest.find_first_not_of(' ', blank);
  text = next == std::string::npos ? std::string() : rest.substr(next);
  return word;
}

FileReadResult ReadConfigSettings(
    const std::string& path, const std::function<void(const std::string& tag, const std::string& value)>& onSetting) {
  CLineReader reader;
  if (!reader.Open(path, kMaxConfigFileBytes)) return reader.OpenResult();
  std::string line;
  // Pieces of a long line count as lines of their own, so a line cut off there reads its rest as a
  // new tag.
  while (reader.ReadLine(line, kConfigLinePiece) != CLineReader::Status::End) {
    if (line.empty()) continue;
    std::string value = line;
    std::string tag = NextConfigWord(value);
    if (value.empty()) value = "-1";
    onSetting(tag, value);
  }
  return FileReadResult::Read;
}

}  // namespace tavrin
