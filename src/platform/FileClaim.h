#pragma once
// A file name taken before the file is written: the file is made, empty, at
// once, so that another program looking for a free name passes it by. Given up
// unwritten, the empty file goes again; a file written there since stays.
#include <sys/types.h>

#include <string>

#include "platform/SafeFileWriter.h"

namespace tavrin {

class CFileClaim {
 public:
  enum class Result {
    Claimed,  // the empty file is this claim's
    Taken,    // a file, folder or link stands at that name already
    Failed,   // nothing could be made there (no such folder, no right to write)
  };

  CFileClaim() = default;
  ~CFileClaim() { Release(); }
  CFileClaim(const CFileClaim&) = delete;
  CFileClaim& operator=(const CFileClaim&) = delete;

  // Gives up the claim held now, then claims path.
  Result Claim(const std::string& path);
  bool Holds(const std::string& path) const { return m_bHeld && m_strPath == path; }
  // Why the last claim failed, as a failed write gives it; Written after any
  // other outcome.
  FileWriteResult FailureReason() const { return m_eFailure; }
  // The file has been written: it is no longer the claim's to remove.
  void Keep() { m_bHeld = false; }
  // Removes the file while it is still the empty one Claim made.
  void Release();

 private:
  std::string m_strPath;
  dev_t m_nDevice = 0;
  ino_t m_nInode = 0;
  bool m_bHeld = false;
  FileWriteResult m_eFailure = FileWriteResult::Written;
};

}  // namespace tavrin
