#pragma once
// A disk that fills up after a given number of bytes, for as long as the object
// lives: every write of the safe file writer fails with "no space" from then on.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "platform/SafeFileWriter.h"

namespace tavrin::test {

class CFullDisk {
 public:
  explicit CFullDisk(std::size_t nRoom) {
    RoomLeft() = nRoom;
    SetWriteFunctionForTest(&WriteUntilFull);
  }
  ~CFullDisk() { SetWriteFunctionForTest(nullptr); }
  CFullDisk(const CFullDisk&) = delete;
  CFullDisk& operator=(const CFullDisk&) = delete;

 private:
  static std::size_t& RoomLeft() {
    static std::size_t nRoom = 0;
    return nRoom;
  }
  static ssize_t WriteUntilFull(int fd, const void* data, std::size_t size) {
    if (RoomLeft() == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min(size, RoomLeft());
    RoomLeft() -= n;
    return ::write(fd, data, n);
  }
};

}  // namespace tavrin::test
