#include "platform/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tavrin {

bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  contents = buffer.str();
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view contents) {
  // A name of its own for each writer, so that two programs saving one file at
  // once cannot write into each other's half-written copy.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::string temp = path + ".tmp" + std::to_string(random());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool CLineReader::Open(const std::string& path) {
  m_bOpen = ReadWholeFile(path, m_text);
  m_nPos = 0;
  m_nLine = 0;
  m_bMidLine = false;
  return m_bOpen;
}

void CLineReader::OpenText(std::string text) {
  m_text = std::move(text);
  m_bOpen = true;
  m_nPos = 0;
  m_nLine = 0;
  m_bMidLine = false;
}

CLineReader::Status CLineReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  m_bUnterminated = false;
  if (!m_bOpen || m_nPos >= m_text.size()) return Status::End;
  if (!m_bMidLine) ++m_nLine;

  size_t end = m_text.find('\n', m_nPos);
  size_t contentEnd = end == std::string::npos ? m_text.size() : end;
  // A CR belongs to the line end only when it stands right before the LF or the end.
  if (contentEnd > m_nPos && m_text[contentEnd - 1] == '\r') --contentEnd;

  size_t length = contentEnd - m_nPos;
  if (maxChars > 0 && length > maxChars) {
    line.assign(m_text, m_nPos, maxChars);
    m_nPos += maxChars;
    m_bMidLine = true;
    return Status::Piece;
  }
  line.assign(m_text, m_nPos, length);
  m_bMidLine = false;
  if (end == std::string::npos) {
    m_nPos = m_text.size();
    m_bUnterminated = true;
  } else {
    m_nPos = end + 1;
  }
  return Status::Line;
}

void CTextWriter::WriteLine(std::string_view line) {
  m_text.append(line);
  m_text.append("\r\n");
}

bool CTextWriter::Close() { return WriteWholeFile(m_strPath, m_text); }

}  // namespace tavrin
