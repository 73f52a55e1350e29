#pragma once
// The flash data file: a Motorola S-record or Intel HEX file, told apart by
// its first line, checked line by line when it is opened and then handed out
// in chunks of consecutive addresses. One reader serves one run at a time
// (parallel or SPI); the run owns the chunk buffers it passes in.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace tavrin {

class CFlashDataFile {
 public:
  // Lines are read with a buffer this size: a longer line comes as pieces.
  static constexpr int kLineBufferChars = 5000;
  // A larger file is refused as one that cannot be opened; it is held whole,
  // once, while a run reads it. The largest flash parts hold 256 MB, which take some
  // 770 MB as S-records or Intel HEX of 16 bytes a line.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 30;

  // Opens and checks the file, counts its data bytes and finds its first
  // address. 0 when it cannot be opened, fails the check or holds no data
  // byte; the message box has then been shown (from a worker thread, through
  // the UI thread).
  int OpenDataFile(const std::string& strPath);
  // The same for a file's text held in memory.
  int OpenDataText(std::string strText);
  void CloseDataFile();
  void RewindDataFile();
  bool IsOpen() const { return m_bOpen; }

  // 1 when every line is good; otherwise one message box and 0. Sets
  // m_bDataFileIsSrecord. Rewinds before and after.
  int CheckDataFile();
  // The data bytes of the file; sets m_nDataFileFirstAddress when the file has
  // a data record. Rewinds before and after.
  std::uint32_t CountDataFileBytes();

  // The next bytes of strictly consecutive addresses, at most n (n >= 1), into
  // pBuffer. nCount 0 at the end of the data; nAddress is the file address of
  // the first byte and is written only when nCount > 0.
  void ReadDataFileBytes(int n, std::uint8_t* pBuffer, int& nCount, std::uint32_t& nAddress);
  // The next chunk of whole bus words of nWordBytes (1, 2 or 4), at most n
  // bytes (rounded down to whole words, at least one word): nAddress +
  // nBusOffset is a multiple of nWordBytes. Bytes of a word that the file does
  // not hold are FFh in pBuffer and 0 in pPresent (1 for the file's bytes).
  // nCount is a multiple of nWordBytes, 0 at the end. Returns the number of
  // file bytes in the chunk.
  int ReadDataFileWords(int nWordBytes, std::uint32_t nBusOffset, int n, std::uint8_t* pBuffer,
                        std::uint8_t* pPresent, int& nCount, std::uint32_t& nAddress);

  // High nibble first; A to F in either case, digits, anything else 0.
  static std::uint8_t HexPairToByte(std::string_view strPair);
  // The data characters of one data record and its address (bases not
  // added); empty when the count field does not match the record.
  std::string ParseDataRecord(std::string_view strLine, std::uint32_t& nAddress) const;
  // An Intel HEX type 02 or 04 record: the 4 characters after the first 9.
  static void ParseExtendedAddressRecord(std::string_view strType, std::string_view strLine,
                                         std::uint32_t& nLinearBase, std::uint32_t& nSegmentBase);
  // 1 when strRest holds exactly twice as many characters as the count byte says.
  static int CheckRecordByteCount(std::string_view strCount, std::string_view strRest);

  int m_bDataFileIsSrecord = 1;
  std::uint32_t m_nDataFileFirstAddress = 0;
  std::uint32_t m_nDataFileByteCount = 0;
  int m_bDataFileRestart = 0;

 private:
  // One line, as the line buffer reads it (no line end); false at the end.
  bool ReadLine(std::string& strLine);
  // Loads records until one with data is pending; false at the end of the data.
  bool FillPending();
  // An end-of-data record: nothing after it is read.
  bool IsEndRecord(std::string_view strTrimmed) const;
  // The data record that a raw line holds, with its address (bases added);
  // false for any other line. Extended address records set the bases.
  bool TakeDataRecord(const std::string& strRaw, std::string& strData, std::uint32_t& nAddress);
  void ResetReaderState();

  CLineReader m_reader;
  bool m_bOpen = false;
  bool m_bAtEnd = false;

  // Reader state between chunks.
  std::string m_strPending;
  std::size_t m_nPendingPos = 0;
  std::uint32_t m_nNextAddress = 0;
  std::uint32_t m_nLinearBase = 0;
  std::uint32_t m_nSegmentBase = 0;
};

}  // namespace tavrin
