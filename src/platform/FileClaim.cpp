#include "platform/FileClaim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tavrin {

CFileClaim::Result CFileClaim::Claim(const std::string& path) {
  Release();
  m_eFailure = FileWriteResult::Written;
  // Refused as the safe writer refuses it, so that a save refused for its claim
  // reads as one refused for its write.
  if (PathTooLongToOpen(path)) {
    m_eFailure = FileWriteResult::PathTooLong;
    return Result::Failed;
  }
  // Made only where nothing stands, in one step: of two programs after the same
  // name, one gets it. A link left at the name counts as taken, not followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return Result::Taken;
    m_eFailure = FileWriteResultOfErrno(errno);
    return Result::Failed;
  }
  struct stat st {};
  // Without its identity the file is never removed: it might be another's by then.
  if (::fstat(fd, &st) != 0) st = {};
  ::close(fd);
  m_strPath = path;
  m_nDevice = st.st_dev;
  m_nInode = st.st_ino;
  m_bHeld = true;
  return Result::Claimed;
}

void CFileClaim::Release() {
  if (!m_bHeld) return;
  m_bHeld = false;
  struct stat st {};
  if (::lstat(m_strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // A file written there since, by this program or another, is no longer the claim.
  if (st.st_dev != m_nDevice || st.st_ino != m_nInode || st.st_size != 0) return;
  ::unlink(m_strPath.c_str());
}

}  // namespace tavrin
