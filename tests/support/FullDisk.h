#pragma once
// A disk that fills up after a given number of bytes, or after a given number of
// writes, for as long as the object lives: every write of the safe file writer
// fails with "no space" from then on.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/SafeFileWriter.h"

namespace tavrin::test {

class CFullDisk {
 public:
  explicit CFullDisk(std::size_t nRoom, std::size_t nWrites = SIZE_MAX) {
    RoomLeft() = nRoom;
    WritesLeft() = nWrites;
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
  static std::size_t& WritesLeft() {
    static std::size_t nWrites = 0;
    return nWrites;
  }
  static ssize_t WriteUntilFull(int fd, const void* data, std::size_t size) {
    if (RoomLeft() == 0 || WritesLeft() == 0) {
      errno = ENOSPC;
      return -1;
    }
    const std::size_t n = std::min(size, RoomLeft());
    RoomLeft() -= n;
    --WritesLeft();
    return ::write(fd, data, n);
  }
};

}  // namespace tavrin::test
