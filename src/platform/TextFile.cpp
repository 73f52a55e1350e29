#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/Ui.h"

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
  if (!S_ISREG(st.st_mode)) return FileReadResult::NotRegular;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileReadResult::TooLarge;
  return FileReadResult::Read;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& contents) {
  if (path.empty()) return FileReadResult::CannotOpen;
  // Looked at before it is opened: opening a device can act on it.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileReadResult::CannotOpen : FileReadResult::Unreadable;
  if (FileReadResult kind = CheckKindAndSize(st, maxBytes); kind != FileReadResult::Read) return kind;
  // Without blocking, and looked at again through the descriptor: the name may
  // have been given to a pipe in between.
  CFileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) return FileReadResult::Unreadable;
  if (FileReadResult kind = CheckKindAndSize(st, maxBytes); kind != FileReadResult::Read) return kind;

  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileReadResult::Unreadable;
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

FileReadResult OpenNonBlank(CLineReader& reader, const std::string& path, std::uintmax_t maxBytes) {
  std::string text;
  FileReadResult result = ReadRegularFile(path, maxBytes, text);
  if (result == FileReadResult::Read && text.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
    result = FileReadResult::Empty;
  if (result == FileReadResult::Read) reader.OpenText(std::move(text));
  return result;
}

FileReadResult ReadRefusal(const std::string& path, std::uintmax_t maxBytes) {
  std::string unused;
  const FileReadResult result = ReadRegularFile(path, maxBytes, unused);
  return result == FileReadResult::CannotOpen ? FileReadResult::Read : result;
}

std::string FileReadReasonText(FileReadResult result) {
  switch (result) {
    case FileReadResult::Read:
    case FileReadResult::CannotOpen: return {};
    case FileReadResult::Unreadable: return "The file cannot be read.";
    case FileReadResult::NotRegular: return "It is not a regular file.";
    case FileReadResult::TooLarge: return "The file is too large.";
    case FileReadResult::Empty: return "The file is empty.";
  }
  return {};
}

std::string WithReadReason(const std::string& message, FileReadResult result) {
  const std::string reason = FileReadReasonText(result);
  return reason.empty() ? message : message + "\n" + reason;
}

bool CLineReader::Open(const std::string& path, std::uintmax_t maxBytes) {
  m_text.clear();
  m_eOpenResult = ReadRegularFile(path, maxBytes, m_text);
  m_bOpen = m_eOpenResult == FileReadResult::Read;
  m_nPos = 0;
  m_nLine = 0;
  m_bMidLine = false;
  return m_bOpen;
}

void CLineReader::OpenText(std::string text) {
  m_text = std::move(text);
  m_bOpen = true;
  m_eOpenResult = FileReadResult::Read;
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

bool CTextWriter::Close() {
  m_eResult = WriteRegularFile(m_strPath, m_text);
  return m_eResult == FileWriteResult::Written;
}

bool CloseSavedFile(CTextWriter& file) {
  if (file.Close()) return true;
  // The user asked for the file; saying nothing would let them think it was saved.
  AfxMessageBox(WithWriteReason("Could not open file " + file.Path(), file.Result()), MB_ICONINFORMATION);
  return false;
}

}  // namespace tavrin
