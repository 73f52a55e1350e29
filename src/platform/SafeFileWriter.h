#pragma once
// The one way the system replaces or creates a user's file. The new contents go to
// a temporary file beside the target, are flushed to the disk and then renamed
// over it, so that a crash or a failure at any moment leaves either the old file or
// the new one whole. A link is written through to the file it names, and the
// replaced file keeps its permissions (and, where the user may set it, its owner).
// A file the user may not write is refused and left alone, and so is a path
// longer than the system opens, as what is saved there could not be read again.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrin {

enum class FileWriteResult {
  Written,
  ReadOnly,       // the file, its folder or the file system may not be written by this user
  NotRegular,     // a folder, device, pipe or socket stands at the path
  FolderMissing,  // the folder the file would be in does not exist
  DiskFull,       // no space or quota left
  PathTooLong,    // the whole path is longer than the system opens
  Failed,         // any other error the system reported
};

// The sentence that says why a write failed, for the end of a caller's message;
// empty for Written. Keep in step with FileWriteResult.
std::string FileWriteReasonText(FileWriteResult result);
// What a failed system call's error number means for a write.
FileWriteResult FileWriteResultOfErrno(int error);
// A path the system refuses to open for its whole length, as given.
bool PathTooLongToOpen(const std::string& path);
// The caller's message, then the reason on a line of its own; a message that
// already speaks of a read-only file gets no reason when that was the cause.
std::string WithWriteReason(const std::string& message, FileWriteResult result, bool bSaysReadOnly = false);

class CSafeFileWriter {
 public:
  explicit CSafeFileWriter(std::string path) : m_strPath(std::move(path)) {}
  // Removes the temporary file unless Commit succeeded.
  ~CSafeFileWriter();
  CSafeFileWriter(const CSafeFileWriter&) = delete;
  CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

  // Checks the target and creates the temporary file; nothing of the target is touched.
  FileWriteResult Begin();
  // Adds bytes to the temporary file. After a failure every later call fails alike.
  FileWriteResult Append(std::string_view bytes);
  // Flushes the temporary file, renames it over the target and flushes the folder.
  FileWriteResult Commit();
  FileWriteResult Result() const { return m_eResult; }

 private:
  FileWriteResult Fail(FileWriteResult result);
  void RemoveTemp();
  void CloseFolder();

  std::string m_strPath;
  std::string m_strTarget;  // the file the path's links lead to
  std::string m_strName;    // the target's name within its folder
  std::string m_strTemp;    // the temporary file's name within that folder
  int m_nFolder = -1;       // the target's folder, opened once by Begin
  bool m_bFolderSyncable = false;
  int m_fd = -1;
  bool m_bReplacing = false;
  mode_t m_nMode = 0;
  uid_t m_nOwner = 0;
  gid_t m_nGroup = 0;
  FileWriteResult m_eResult = FileWriteResult::Written;
};

// Writes the whole contents through CSafeFileWriter.
FileWriteResult WriteRegularFile(const std::string& path, std::string_view contents);
bool WriteWholeFile(const std::string& path, std::string_view contents);

// A full disk cannot be made on demand; tests put a failing write here. nullptr
// restores the system's write.
using WriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
void SetWriteFunctionForTest(WriteFunction write);

}  // namespace tavrin
