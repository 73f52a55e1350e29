#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

namespace tavrin {

namespace {

// Closes the descriptor on every way out.
class CFileDescriptor {
 public:
  explicit CFileDescriptor(int fd) : m_fd(fd) {}
  ~CFileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  CFileDescriptor(const CFileDescriptor&) = delete;
  CFileDescriptor& operator=(const CFileDescriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

FileReadResult CheckKindAndSize(const struct stat& st, std::uintmax_t maxBytes) {
  if (!S_ISREG(st.st_mode)) return FileReadResult::CannotOpen;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileReadResult::TooLarge;
  return FileReadResult::Read;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& contents) {
  if (path.empty()) return FileReadResult::CannotOpen;
  // Looked at before it is opened: opening a device can act on it.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileReadResult::CannotOpen;
  if (FileReadResult kind = CheckKindAndSize(st, maxBytes); kind != FileReadResult::Read) return kind;
  // Without blocking, and looked at again through the descriptor: the name may
  // have been given to a pipe in between.
  CFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) return FileReadResult::CannotOpen;
  if (FileReadResult kind = CheckKindAndSize(st, maxBytes); kind != FileReadResult::Read) return kind;

  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::CannotOpen;
    }
    if (n == 0) break;
    // A file still growing while it is read is held to the same limit.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) return FileReadResult::TooLarge;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  contents = std::move(text);
  return FileReadResult::Read;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::uintmax_t maxBytes) {
  return ReadRegularFile(path, maxBytes, contents) == FileReadResult::Read;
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

bool CLineReader::Open(const std::string& path, std::uintmax_t maxBytes) {
  m_text.clear();
  m_bOpen = ReadWholeFile(path, m_text, maxBytes);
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

bool CLineReader::ReadLineCut(std::string& line, size_t maxChars) {
  Status status = ReadLine(line, maxChars);
  if (status == Status::End) return false;
  if (status == Status::Piece) {
    // The rest is passed over where it stands rather than copied out piece by piece.
    m_bMidLine = false;
    m_bUnterminated = m_nLineEnd == std::string::npos;
    m_nPos = m_bUnterminated ? m_text.size() : m_nLineEnd + 1;
  }
  return true;
}

CLineReader::Status CLineReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  m_bUnterminated = false;
  if (!m_bOpen || m_nPos >= m_text.size()) return Status::End;
  if (!m_bMidLine) {
    ++m_nLine;
    // Found once per line: the pieces of an over-long line reuse it, so a line
    // costs its length however many pieces it is read in.
    m_nLineEnd = m_text.find('\n', m_nPos);
    m_nContentEnd = m_nLineEnd == std::string::npos ? m_text.size() : m_nLineEnd;
    // A CR belongs to the line end only when it stands right before the LF or the end.
    if (m_nContentEnd > m_nPos && m_text[m_nContentEnd - 1] == '\r') --m_nContentEnd;
  }

  const size_t length = m_nContentEnd - m_nPos;
  if (maxChars > 0 && length > maxChars) {
    line.assign(m_text, m_nPos, maxChars);
    m_nPos += maxChars;
    m_bMidLine = true;
    return Status::Piece;
  }
  line.assign(m_text, m_nPos, length);
  m_bMidLine = false;
  if (m_nLineEnd == std::string::npos) {
    m_nPos = m_text.size();
    m_bUnterminated = true;
  } else {
    m_nPos = m_nLineEnd + 1;
  }
  return Status::Line;
}

void CLineReader::Rewind() {
  m_nPos = 0;
  m_nLine = 0;
  m_bMidLine = false;
  m_bUnterminated = false;
}

void CTextWriter::WriteLine(std::string_view line) {
  m_text.append(line);
  m_text.append("\r\n");
}

bool CTextWriter::Close() { return WriteWholeFile(m_strPath, m_text); }

}  // namespace tavrin
