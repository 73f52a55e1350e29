#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <utility>

namespace tavrin {

namespace {

WriteFunction g_pfnWrite = nullptr;

ssize_t WriteBytes(int fd, const void* data, std::size_t size) {
  return g_pfnWrite ? g_pfnWrite(fd, data, size) : ::write(fd, data, size);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of links finally names; the path itself when it is no link.
// A dangling link gives the missing file it names, which is then created.
std::string ResolveLinks(std::string path) {
  // As many hops as the system itself follows before it gives up.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

}  // namespace

FileWriteResult FileWriteResultOfErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return FileWriteResult::ReadOnly;
    case ENOENT:
    case ENOTDIR: return FileWriteResult::FolderMissing;
    case ENOSPC:
    case EDQUOT: return FileWriteResult::DiskFull;
    case EISDIR: return FileWriteResult::NotRegular;
    default: return FileWriteResult::Failed;
  }
}

// PATH_MAX counts the terminating NUL.
bool PathTooLongToOpen(const std::string& path) { return path.size() >= PATH_MAX; }

std::string FileWriteReasonText(FileWriteResult result) {
  switch (result) {
    case FileWriteResult::Written: return {};
    case FileWriteResult::ReadOnly: return "The file or its folder is read-only.";
    case FileWriteResult::NotRegular: return "It is not a regular file.";
    case FileWriteResult::FolderMissing: return "The folder does not exist.";
    case FileWriteResult::DiskFull: return "The disk is full.";
    case FileWriteResult::PathTooLong: return "The path is too long.";
    case FileWriteResult::Failed: return "The file could not be written.";
  }
  return {};
}

std::string WithWriteReason(const std::string& message, FileWriteResult result, bool bSaysReadOnly) {
  if (bSaysReadOnly && result == FileWriteResult::ReadOnly) return message;
  const std::string reason = FileWriteReasonText(result);
  return reason.empty() ? message : message + "\n" + reason;
}

CSafeFileWriter::~CSafeFileWriter() {
  RemoveTemp();
  CloseFolder();
}

FileWriteResult CSafeFileWriter::Fail(FileWriteResult result) {
  m_eResult = result;
  RemoveTemp();
  return result;
}

void CSafeFileWriter::RemoveTemp() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_strTemp.empty() && m_nFolder >= 0) ::unlinkat(m_nFolder, m_strTemp.c_str(), 0);
  m_strTemp.clear();
}

void CSafeFileWriter::CloseFolder() {
  if (m_nFolder >= 0) ::close(m_nFolder);
  m_nFolder = -1;
}

FileWriteResult CSafeFileWriter::Begin() {
  RemoveTemp();
  CloseFolder();
  if (m_strPath.empty()) return Fail(FileWriteResult::Failed);
  // Working within the folder could make a file whose path no reader can open
  // again. The path as given is what readers open.
  if (PathTooLongToOpen(m_strPath)) return Fail(FileWriteResult::PathTooLong);
  m_strTarget = ResolveLinks(m_strPath);
  const size_t slash = m_strTarget.find_last_of('/');
  m_strName = slash == std::string::npos ? m_strTarget : m_strTarget.substr(slash + 1);
  if (m_strName.empty()) {
    // A path that ends in a slash names a folder, or nothing a file could be.
    struct stat st {};
    return Fail(::stat(m_strTarget.c_str(), &st) == 0 ? FileWriteResult::NotRegular : FileWriteResultOfErrno(errno));
  }
  // Every later step works on names within the folder, so the temporary name,
  // which is longer than most, never makes the path too long for the system: a
  // target whose path the system takes is written, whatever its folder's length.
  // A folder the user may write but not list is still written, only without the
  // flush of the folder that needs it open for reading.
  const std::string folder = FolderOf(m_strTarget);
  m_nFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  m_bFolderSyncable = m_nFolder >= 0;
  if (m_nFolder < 0 && errno == EACCES) m_nFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (m_nFolder < 0) return Fail(FileWriteResultOfErrno(errno));
  struct stat st {};
  if (::fstatat(m_nFolder, m_strName.c_str(), &st, 0) == 0) {
    if (!S_ISREG(st.st_mode)) return Fail(FileWriteResult::NotRegular);
    // Replacing through the folder would succeed on a file the user has made
    // read-only; the user's word counts.
    if (::faccessat(m_nFolder, m_strName.c_str(), W_OK, 0) != 0) return Fail(FileWriteResultOfErrno(errno));
    m_bReplacing = true;
    m_nMode = st.st_mode & 07777;
    m_nOwner = st.st_uid;
    m_nGroup = st.st_gid;
  } else if (errno != ENOENT) {
    return Fail(FileWriteResultOfErrno(errno));
  }
  // A name of its own for each writer, so that two programs saving one file at
  // once cannot write into each other's half-written copy. It sits in the
  // target's folder, so that the rename replaces the target in one step, and its
  // length is fixed: a name built on the target's could pass the longest name the
  // file system takes while the target's own does not. The dot keeps a copy
  // still being written out of the file windows.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".tavrin-%016llx.tmp", static_cast<unsigned long long>(random()));
  // Private until it is complete; it takes the old file's permissions before the rename.
  m_fd = ::openat(m_nFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  m_bReplacing ? 0600 : 0666);
  if (m_fd < 0) return Fail(FileWriteResultOfErrno(errno));
  m_strTemp = name;
  m_eResult = FileWriteResult::Written;
  return m_eResult;
}

FileWriteResult CSafeFileWriter::Append(std::string_view bytes) {
  if (m_eResult != FileWriteResult::Written) return m_eResult;
  if (m_fd < 0) return Fail(FileWriteResult::Failed);
  while (!bytes.empty()) {
    const ssize_t n = WriteBytes(m_fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(FileWriteResultOfErrno(errno));
    }
    // A write that takes nothing makes no progress; the disk has no room.
    if (n == 0) return Fail(FileWriteResult::DiskFull);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return m_eResult;
}

FileWriteResult CSafeFileWriter::Commit() {
  if (m_eResult != FileWriteResult::Written) return m_eResult;
  if (m_fd < 0) return Fail(FileWriteResult::Failed);
  if (m_bReplacing) {
    // Only a privileged user can give a file away; for others the owner is theirs already.
    if (::fchown(m_fd, m_nOwner, m_nGroup) != 0 && errno != EPERM) return Fail(FileWriteResultOfErrno(errno));
    if (::fchmod(m_fd, m_nMode) != 0) return Fail(FileWriteResultOfErrno(errno));
  }
  // On the disk before the name points at it: otherwise a power cut after the
  // rename can leave an empty file where the old one was.
  if (::fsync(m_fd) != 0) return Fail(FileWriteResultOfErrno(errno));
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) return Fail(FileWriteResultOfErrno(errno));
  if (::renameat(m_nFolder, m_strTemp.c_str(), m_nFolder, m_strName.c_str()) != 0) return Fail(FileWriteResultOfErrno(errno));
  m_strTemp.clear();
  // The rename itself lasts only once the folder is on the disk. The file is in
  // place by now, so a folder that cannot be flushed is no failure of the save.
  if (m_bFolderSyncable) ::fsync(m_nFolder);
  CloseFolder();
  return m_eResult;
}

FileWriteResult WriteRegularFile(const std::string& path, std::string_view contents) {
  CSafeFileWriter writer(path);
  if (writer.Begin() != FileWriteResult::Written) return writer.Result();
  if (writer.Append(contents) != FileWriteResult::Written) return writer.Result();
  return writer.Commit();
}

bool WriteWholeFile(const std::string& path, std::string_view contents) {
  return WriteRegularFile(path, contents) == FileWriteResult::Written;
}

void SetWriteFunctionForTest(WriteFunction write) { g_pfnWrite = write; }

}  // namespace tavrin
