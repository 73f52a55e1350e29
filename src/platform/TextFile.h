#pragma once
// The one line reader and the one CR LF writer for every text file the system reads
// or writes. The reader takes LF and CR LF alike, reads a last line that has no line
// end, and applies a caller's line-length limit the way the file formats expect: a
// longer line comes back in pieces of at most that many characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SafeFileWriter.h"

namespace tavrin {

enum class FileReadResult {
  Read,
  CannotOpen,  // nothing there, or no name
  Unreadable,  // there, but the system refused to open or read it
  NotRegular,  // a folder, device, pipe or socket; nothing of it was read
  TooLarge,    // a regular file of more than the reader's limit; nothing of it was read
  Empty,       // nothing but white space, where the reader needs something (OpenNonBlank)
};

class CLineReader {
 public:
  enum class Status {
    Line,   // a whole line (or the last piece of a long one)
    Piece,  // the line was longer than the limit; the rest follows on the next reads
    End,    // nothing left
  };

  // Reads the file whole, as ReadWholeFile does: false for anything it refuses,
  // and OpenResult says why.
  bool Open(const std::string& path, std::uintmax_t maxBytes);
  FileReadResult OpenResult() const { return m_eOpenResult; }
  // Reads from text in memory instead of a file (tests, embedded texts).
  void OpenText(std::string text);
  bool IsOpen() const { return m_bOpen; }

  // maxChars 0 means no limit. Line ends are not part of the line.
  Status ReadLine(std::string& line, size_t maxChars = 0);
  // The next line cut to maxChars, the rest of an over-long line dropped rather than
  // read as lines of its own; false at the end.
  bool ReadLineCut(std::string& line, size_t maxChars);
  // True when the last line read ended at the end of the file without a line end.
  bool LastLineUnterminated() const { return m_bUnterminated; }
  // 1-based number of the line the last read came from.
  int LineNumber() const { return m_nLine; }
  // Back to the first line of the same text, without reading or copying it again.
  void Rewind();

 private:
  std::string m_text;
  size_t m_nPos = 0;
  // Where the line being read ends: its LF (npos for a last line without one)
  // and the end of its text, before a CR that belongs to the line end.
  size_t m_nLineEnd = 0;
  size_t m_nContentEnd = 0;
  int m_nLine = 0;
  bool m_bOpen = false;
  bool m_bMidLine = false;
  bool m_bUnterminated = false;
  FileReadResult m_eOpenResult = FileReadResult::CannotOpen;
};

// Writes text lines each ended by CR LF. Nothing reaches the file until Close
// succeeds, so a failed write never leaves half a file behind an old one.
class CTextWriter {
 public:
  explicit CTextWriter(std::string path) : m_strPath(std::move(path)) {}
  void WriteLine(std::string_view line);
  void Write(std::string_view text) { m_text.append(text); }
  // Returns false when the file could not be written; Result says why.
  bool Close();
  FileWriteResult Result() const { return m_eResult; }
  const std::string& Text() const { return m_text; }
  const std::string& Path() const { return m_strPath; }

 private:
  std::string m_strPath;
  std::string m_text;
  FileWriteResult m_eResult = FileWriteResult::Written;
};

// Closes a file the user asked to save; when it cannot be written, says so as
// every such save does: "Could not open file " and the path, then why. Returns
// what Close does.
bool CloseSavedFile(CTextWriter& file);

// The one way the system reads a file of outside input. Only a regular file is
// read: a folder, device, pipe or socket is refused without blocking and without
// reading a byte of it (a pipe with no writer would hang the open, and a device
// such as /dev/zero never ends). A file of more than maxBytes bytes is refused
// before it is read, so that each reader's memory stays bounded by its limit.
// contents changes only on Read.
FileReadResult ReadRegularFile(const std::string& path, std::uintmax_t maxBytes, std::string& contents);
// The same, for readers that treat every refusal as a file that cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& contents, std::uintmax_t maxBytes);
// As CLineReader::Open, but a file of nothing but white space is refused as Empty:
// a setup file emptied by accident would otherwise load as defaults unnoticed.
FileReadResult OpenNonBlank(CLineReader& reader, const std::string& path, std::uintmax_t maxBytes);
// Read when the file is not there or ReadRegularFile would take it; otherwise its
// refusal. A writer asks first, so as not to replace a file the user was never
// shown because it could not be read.
FileReadResult ReadRefusal(const std::string& path, std::uintmax_t maxBytes);
// The sentence that says why a file was refused, for the end of a reader's own
// message; empty for Read and for a file that is not there, which the reader's
// message already says. Keep in step with FileReadResult.
std::string FileReadReasonText(FileReadResult result);
// The reader's message, then the reason on a line of its own when there is one.
std::string WithReadReason(const std::string& message, FileReadResult result);

}  // namespace tavrin
