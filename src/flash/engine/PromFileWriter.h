#pragma once
// Writes PROM contents as a Motorola S-record or an Intel HEX file from bytes
// that a reader hands over in address order, so that the parallel and the SPI
// View Prom share one set of records. The file is built beside its target and
// moved into place only when every byte was read, so a failed read never
// leaves a file of made-up bytes or spoils an older one.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SafeFileWriter.h"

namespace tavrin {

class CPromFileWriter {
 public:
  enum Format { kIntelHex = 0, kSrecord = 1 };
  enum Result {
    kWritten = 0,
    kOpenFailed,   // the file could not be created; nothing was read
    kReadFailed,   // the reader gave up; no file was written
    kWriteFailed,  // the bytes were read but the file could not be completed
    kRefused,      // the range lies where the PROM cannot be read; the caller said so, nothing was read
  };

  // The next byte in address order; false when the PROM could not be read.
  using ByteReader = std::function<bool(std::uint8_t& nByte)>;
  // The progress bar position, 0 to 255.
  using Progress = std::function<void(int nPos)>;

  struct Options {
    Format format = kIntelHex;
    int nRecordBytes = 32;
    // Fewest address digits of S-records (4, 6 or 8); more when the range's
    // addresses need them.
    int nMinSrecordDigits = 4;
    // Intel HEX: the end-of-file record also when no byte was written.
    bool bEofWhenEmpty = true;
  };

  // Writes nCount bytes starting at nStart; bytes that would lie above the
  // 32-bit address space are left out. The read stops at the first write that
  // fails. pWhy, when given, gets the file's reason for kOpenFailed and kWriteFailed.
  static Result Write(const std::string& strPath, std::uint32_t nStart, std::uint64_t nCount,
                      const Options& options, const ByteReader& read, const Progress& progress = {},
                      FileWriteResult* pWhy = nullptr);

  // Upper-case hex, padded with zeros or cut to its rightmost nDigits.
  static std::string FormatHex(std::uint32_t nValue, int nDigits);
  // The two checksum digits of an S-record given from its type on ("S1...").
  static std::string SrecordChecksum(const std::string& strRecord);
  // 4, 6 or 8: the digits that hold nLastAddress, at least nMinDigits.
  static int SrecordAddressDigits(std::uint32_t nLastAddress, int nMinDigits);
};

}  // namespace tavrin
