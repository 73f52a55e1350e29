// Feeds mutated S-record and Intel HEX files to the flash data file reader:
// the check, the count, and every chunk handed out as bytes and as bus words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "flash/engine/FlashDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string path = fuzz::ScratchFolder() + "image.s19";
  fuzz::WriteInput(path, fuzz::AsText(data, size));

  CFlashDataFile file;
  if (!file.OpenDataFile(path)) return 0;
  // The chunk size and bus width vary with the input, as runs choose them.
  const int n = 1 + static_cast<int>(size % 61);
  const int nWord = 1 << (size % 3);
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(n + 4)), present(buffer.size());
  std::uint64_t total = 0;
  for (int nCount = 1; nCount > 0;) {
    std::uint32_t address = 0;
    file.ReadDataFileBytes(n, buffer.data(), nCount, address);
    if (nCount < 0 || nCount > n) __builtin_trap();
    total += static_cast<std::uint64_t>(nCount);
  }
  // Every byte the count promised is handed out.
  if (total != file.m_nDataFileByteCount) __builtin_trap();

  file.RewindDataFile();
  file.m_bDataFileRestart = 1;
  std::uint64_t words = 0;
  for (int nCount = 1; nCount > 0;) {
    std::uint32_t address = 0;
    const int bytes = file.ReadDataFileWords(nWord, static_cast<std::uint32_t>(size), n, buffer.data(),
                                             present.data(), nCount, address);
    if (nCount % nWord != 0 || nCount > n + nWord || bytes > nCount) __builtin_trap();
    words += static_cast<std::uint64_t>(bytes);
  }
  if (words != total) __builtin_trap();
  file.CloseDataFile();
  return 0;
}
