// The data file reader on small S-record and Intel HEX texts: the check and
// its messages, the byte count and first address, and the chunks it hands out.
#include "flash/engine/FlashDataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ScriptedUi.h"

namespace tavrin {
namespace flash_data_file_test {

std::string HexBytes(const std::vector<std::uint8_t>& an) {
  std::string str;
  char sz[4];
  for (std::uint8_t n : an) {
    std::snprintf(sz, sizeof sz, "%02X", n);
    str += sz;
  }
  return str;
}

// A Motorola record with its count and checksum worked out.
std::string SRec(char cType, std::uint32_t nAddress, const std::vector<std::uint8_t>& anData) {
  const int nAddressBytes = cType == '2' || cType == '8' ? 3 : cType == '3' || cType == '7' ? 4 : 2;
  std::vector<std::uint8_t> an{static_cast<std::uint8_t>(nAddressBytes + anData.size() + 1)};
  for (int i = nAddressBytes - 1; i >= 0; --i) an.push_back(static_cast<std::uint8_t>(nAddress >> (8 * i)));
  an.insert(an.end(), anData.begin(), anData.end());
  unsigned nSum = 0;
  for (std::uint8_t n : an) nSum += n;
  an.push_back(static_cast<std::uint8_t>(~nSum));
  return std::string("S") + cType + HexBytes(an) + "\n";
}

// An Intel HEX record with its count and checksum worked out.
std::string IRec(int nType, std::uint32_t nOffset, const std::vector<std::uint8_t>& anData) {
  std::vector<std::uint8_t> an{static_cast<std::uint8_t>(anData.size()), static_cast<std::uint8_t>(nOffset >> 8),
                               static_cast<std::uint8_t>(nOffset), static_cast<std::uint8_t>(nType)};
  an.insert(an.end(), anData.begin(), anData.end());
  unsigned nSum = 0;
  for (std::uint8_t n : an) nSum += n;
  an.push_back(static_cast<std::uint8_t>(0x100 - (nSum & 0xFF)));
  return ":" + HexBytes(an) + "\n";
}

std::vector<std::uint8_t> Ramp(int nCount, std::uint8_t nFirst = 0) {
  std::vector<std::uint8_t> an;
  for (int i = 0; i < nCount; ++i) an.push_back(static_cast<std::uint8_t>(nFirst + i));
  return an;
}

struct Chunk {
  std::uint32_t nAddress;
  std::string strBytes;  // hexadecimal; with the word reader "--" for a byte the file lacks
  bool operator==(const Chunk& o) const { return nAddress == o.nAddress && strBytes == o.strBytes; }
};

std::ostream& operator<<(std::ostream& os, const Chunk& c) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "%08X", c.nAddress);
  return os << "{" << sz << " " << c.strBytes << "}";
}

std::vector<Chunk> ReadAll(CFlashDataFile& file, int n) {
  std::vector<Chunk> a;
  std::vector<std::uint8_t> anBuffer(static_cast<std::size_t>(n));
  for (;;) {
    int nCount = -1;
    std::uint32_t nAddress = 0xDEADBEEF;
    file.ReadDataFileBytes(n, anBuffer.data(), nCount, nAddress);
    if (nCount <= 0) break;
    a.push_back({nAddress, HexBytes({anBuffer.begin(), anBuffer.begin() + nCount})});
  }
  return a;
}

std::vector<Chunk> ReadAllWords(CFlashDataFile& file, int nWord, std::uint32_t nOffset, int n) {
  std::vector<Chunk> a;
  std::vector<std::uint8_t> anBuffer(static_cast<std::size_t>(n)), anPresent(static_cast<std::size_t>(n));
  for (;;) {
    int nCount = -1;
    std::uint32_t nAddress = 0;
    const int nFile = file.ReadDataFileWords(nWord, nOffset, n, anBuffer.data(), anPresent.data(), nCount, nAddress);
    if (nCount <= 0) break;
    EXPECT_EQ(nCount % nWord, 0);
    int nPresent = 0;
    std::string str;
    for (int i = 0; i < nCount; ++i) {
      nPresent += anPresent[static_cast<std::size_t>(i)];
      if (anPresent[static_cast<std::size_t>(i)])
        str += HexBytes({anBuffer[static_cast<std::size_t>(i)]});
      else
        str += anBuffer[static_cast<std::size_t>(i)] == 0xFF ? "--" : "??";
    }
    EXPECT_EQ(nFile, nPresent);
    a.push_back({nAddress, str});
  }
  return a;
}

TEST(FlashDataFile, ReadsRecordsIntoChunksOfConsecutiveAddresses) {
  struct Case {
    const char* pszWhat;
    std::string strText;
    int n;
    int bSrecord;
    std::uint32_t nFirst;
    std::uint32_t nBytes;
    std::vector<Chunk> aChunks;
  };
  const std::string strS4 = "S4ABOOTS1,44\n";  // a name record whose text holds "S1"
  const Case aCases[] = {
      // Two records that follow each other make one chunk.
      {"consecutive S1", SRec('0', 0, {0x41}) + SRec('1', 0x100, Ramp(3)) + SRec('1', 0x103, Ramp(2, 3)) +
                             SRec('9', 0, {}),
       64, 1, 0x100, 5, {{0x100, "0001020304"}}},
      // A gap of one byte starts a new chunk at the new address.
      {"gap", SRec('1', 0x100, Ramp(2)) + SRec('1', 0x103, {0xAA}), 64, 1, 0x100, 3,
       {{0x100, "0001"}, {0x103, "AA"}}},
      // A backward jump starts a new chunk too.
      {"backwards", SRec('2', 0x20000, {1, 2}) + SRec('2', 0x10000, {3}), 64, 1, 0x20000, 3,
       {{0x20000, "0102"}, {0x10000, "03"}}},
      // A 32-byte record read 16 at a time.
      {"split record", SRec('3', 0x12345678, Ramp(32)), 16, 1, 0x12345678, 32,
       {{0x12345678, HexBytes(Ramp(16))}, {0x12345688, HexBytes(Ramp(16, 16))}}},
      // Records in lower case are read like upper-case ones.
      {"lower case", "s10500100a0bd5\n", 8, 1, 0x0010, 2, {{0x10, "0A0B"}}},
      // Blanks, CR LF and empty lines around the records.
      {"crlf", "\r\n  " + IRec(0, 0x10, {1}).substr(0, 13) + "\r\n\r\n" + IRec(0, 0x11, {2}), 8, 0, 0x10, 2,
       {{0x10, "0102"}}},
      // A name record is text only, whatever it holds.
      {"S4 text", strS4 + SRec('1', 0x40, {7}), 8, 1, 0x40, 1, {{0x40, "07"}}},
      // Nothing after the end record is data.
      {"after S9", SRec('1', 0, {1}) + SRec('9', 0, {}) + SRec('1', 1, {2}), 8, 1, 0, 1, {{0, "01"}}},
      {"after :01", IRec(0, 0, {1}) + IRec(1, 0, {}) + IRec(0, 1, {2}), 8, 0, 0, 1, {{0, "01"}}},
      // A linear base of 0001 moves offset 1000h to 11000h.
      {"type 04", IRec(4, 0, {0x00, 0x01}) + IRec(0, 0x1000, {5, 6}), 8, 0, 0x11000, 2, {{0x11000, "0506"}}},
      // A segment base of 1000h adds 10000h.
      {"type 02", IRec(2, 0, {0x10, 0x00}) + IRec(0, 0x0004, {5}), 8, 0, 0x10004, 1, {{0x10004, "05"}}},
      // Both bases are added.
      {"02 and 04", IRec(4, 0, {0x00, 0x02}) + IRec(2, 0, {0x10, 0x00}) + IRec(0, 0x10, {9}), 8, 0, 0x30010, 1,
       {{0x30010, "09"}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    test::CScriptedUi ui;
    CFlashDataFile file;
    ASSERT_EQ(file.OpenDataText(c.strText), 1) << c.strText;
    EXPECT_EQ(file.m_bDataFileIsSrecord, c.bSrecord);
    EXPECT_EQ(file.m_nDataFileByteCount, c.nBytes);
    if (c.nBytes > 0) {
      EXPECT_EQ(file.m_nDataFileFirstAddress, c.nFirst);
    }
    EXPECT_EQ(ReadAll(file, c.n), c.aChunks);
    ui.VerifyAllShown();
  }
}

TEST(FlashDataFile, OpeningAgainStartsAtTheFirstRecord) {
  test::CScriptedUi ui;
  CFlashDataFile file;
  ASSERT_EQ(file.OpenDataText(IRec(4, 0, {0, 1}) + IRec(0, 0, Ramp(4))), 1);
  EXPECT_EQ(ReadAll(file, 2), (std::vector<Chunk>{{0x10000, "0001"}, {0x10002, "0203"}}));
  ASSERT_EQ(file.OpenDataText(IRec(0, 0, Ramp(4))), 1);
  // The base of the last file is gone too.
  EXPECT_EQ(ReadAll(file, 8), (std::vector<Chunk>{{0, "00010203"}}));

  // So does a rewind, from the end and from inside a record: no byte pending,
  // no base left from a later record.
  ASSERT_EQ(file.OpenDataText(IRec(0, 0, {0xAA, 0xAB}) + IRec(4, 0, {0, 1}) + IRec(0, 0, {0xBB})), 1);
  const std::vector<Chunk> aAll{{0, "AAAB"}, {0x10000, "BB"}};
  EXPECT_EQ(ReadAll(file, 8), aAll);
  file.RewindDataFile();
  EXPECT_EQ(ReadAll(file, 8), aAll);
  std::uint8_t nByte = 0;
  int nCount = 0;
  std::uint32_t nAddress = 0;
  file.RewindDataFile();
  file.ReadDataFileBytes(1, &nByte, nCount, nAddress);
  file.RewindDataFile();
  EXPECT_EQ(ReadAll(file, 8), aAll);
}

// The shipped demo image and the same image converted to Intel HEX by a
// common tool hand out the same bytes at the same addresses.
TEST(FlashDataFile, DemoImageReadsAlikeAsSRecordsAndAsIntelHex) {
  test::CScriptedUi ui;
  std::vector<std::vector<Chunk>> aReads;
  for (const char* pszPath : {TEST_DATA_DIR "/FlashDemo.s19", TEST_FIXTURES_DIR "/flash/flash_demo.hex"}) {
    SCOPED_TRACE(pszPath);
    CFlashDataFile file;
    ASSERT_EQ(file.OpenDataFile(pszPath), 1);
    EXPECT_EQ(file.m_nDataFileByteCount, 64u);
    EXPECT_EQ(file.m_nDataFileFirstAddress, 0u);
    aReads.push_back(ReadAll(file, 40));
  }
  ASSERT_EQ(aReads[0].size(), 2u);
  EXPECT_EQ(aReads[0][1].nAddress, 40u);
  EXPECT_EQ(aReads[1], aReads[0]);
  ui.VerifyAllShown();
}

TEST(FlashDataFile, BadFilesFailTheCheckWithOneMessage) {
  const std::string strSrecord =
      "ERROR WITH S-RECORD FILE:\n\n"
      "Every line in the S-Record file must have the following format:\n\n"
      "S<type><length><address><data...><checksum>   or\n"
      "S4<length><address><name>,<checksum>";
  const std::string strIntel =
      "ERROR WITH INTEL HEX-RECORD FILE:\n\n"
      "Every line in the Hex-Record file must have the following format:\n\n"
      ":<count if char pairs in data field(2)><2 byte addr(4)><type(2)><data...><checksum(2)>";
  const std::string strSums = "\n\nThe following lines had checksum errors: \n";
  const std::string strCounts = "\n\nThe following lines had byte count errors: \n";
  struct Case {
    const char* pszWhat;
    std::string strText;
    std::string strMessage;
  };
  const Case aCases[] = {
      // Each bad checksum is listed, and the check goes on.
      {"S checksum", SRec('1', 0, {1}) + "S1040000FF00\n" + "\n" + "s1040001ff00\n",
       strSrecord + strSums + "Line 2: S1040000FF00\nLine 4: S1040001FF00\n"},
      {"Intel checksum", ":0100000001FF\n", strIntel + strSums + "Line 1: :0100000001FF\n"},
      // A line without its mark stops the check; the sums found before it are listed.
      {"checksum then no mark", "S1040000FF00\n" + SRec('1', 1, {2}) + "1040000FF00\n",
       strSrecord + strSums + "Line 1: S1040000FF00\n"},
      // A character that is no digit, or a mark alone.
      {"not hex", SRec('1', 0, {1}) + "S10400G0FFFB\n", strSrecord},
      {"mark alone", ":\n", strIntel},
      // S-records after an Intel first line.
      {"mixed", IRec(0, 0, {1}) + SRec('1', 1, {2}), strIntel},
      // The count says 5 bytes, 4 follow; the checksum still adds up.
      {"S count", "S1050000AA50\n",
       strSrecord + strCounts + "Line 1: ERROR in line ' 0000AA5005', Byte Count did not match Count field\n"},
      // The count says 2 data bytes, 1 follows.
      {"Intel count", ":02000000AA54\n",
       strIntel + strCounts + "Line 1: ERROR in line ' 000000AA5402', Byte Count did not match Count field\n"},
      // Nothing to program: an empty file, one of blanks, one whose records carry no data.
      {"empty", "", strSrecord},
      {"one long line of blanks", std::string(3 * CFlashDataFile::kLineBufferChars, ' '), strSrecord},
      {"no data", SRec('0', 0, {0x48}) + SRec('5', 0, {}) + SRec('9', 0, {}), strSrecord},
      {"no Intel data", IRec(4, 0, {0x00, 0x01}) + IRec(1, 0, {}), strIntel},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    test::CScriptedUi ui;
    ui.ExpectMessageBox(c.strMessage);
    CFlashDataFile file;
    EXPECT_EQ(file.OpenDataText(c.strText), 0);
    ui.VerifyAllShown();
  }
}

TEST(FlashDataFile, MissingFileIsReported) {
  test::CScriptedUi ui;
  const std::string strPath = "/nonexistent/image.s19";
  ui.ExpectMessageBox("Could not open Data File: " + strPath + ".");
  CFlashDataFile file;
  EXPECT_EQ(file.OpenDataFile(strPath), 0);
  ui.VerifyAllShown();
  int nCount = -1;
  std::uint32_t nAddress = 0;
  std::uint8_t an[4];
  file.ReadDataFileBytes(4, an, nCount, nAddress);
  EXPECT_EQ(nCount, 0);
}

TEST(FlashDataFile, WordChunksAreAlignedAndFilled) {
  struct Case {
    const char* pszWhat;
    std::string strText;
    int nWord;
    std::uint32_t nOffset;
    int n;
    std::vector<Chunk> aChunks;
  };
  const Case aCases[] = {
      // An odd start address begins at its word, the byte before it filled.
      {"odd start", SRec('1', 0x1001, {0xAA, 0xBB, 0xCC}), 2, 0, 16, {{0x1000, "--AABBCC"}}},
      // The last partial word before a gap is kept, filled.
      {"partial before gap", SRec('1', 0x100, {1, 2, 3}) + SRec('1', 0x200, {4}), 2, 0, 16,
       {{0x100, "010203--"}, {0x200, "04--"}}},
      // A gap inside one word stays in the chunk.
      {"gap inside word", SRec('1', 0x100, {1, 2}) + SRec('1', 0x103, {4}), 4, 0, 16, {{0x100, "0102--04"}}},
      // A full chunk ends on a word; the rest comes next.
      {"full", SRec('1', 0x101, Ramp(6)), 2, 0, 4, {{0x100, "--000102"}, {0x104, "030405--"}}},
      // Aligned on the bus: with an offset of 1 the file's byte 0 is the bus's byte 1.
      {"offset", SRec('1', 0, {1, 2}), 2, 1, 8, {{0xFFFFFFFF, "--0102--"}}},
      // A byte bus has nothing to align.
      {"bytes", SRec('1', 0x101, {1}) + SRec('1', 0x103, {2}), 1, 0, 8, {{0x101, "01"}, {0x103, "02"}}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszWhat);
    test::CScriptedUi ui;
    CFlashDataFile file;
    ASSERT_EQ(file.OpenDataText(c.strText), 1);
    EXPECT_EQ(ReadAllWords(file, c.nWord, c.nOffset, c.n), c.aChunks);
  }
}

TEST(FlashDataFile, HexPairToByteCountsOtherCharactersAsZero) {
  EXPECT_EQ(CFlashDataFile::HexPairToByte("A5"), 0xA5);
  EXPECT_EQ(CFlashDataFile::HexPairToByte("fe"), 0xFE);
  EXPECT_EQ(CFlashDataFile::HexPairToByte("G1"), 0x01);
  EXPECT_EQ(CFlashDataFile::HexPairToByte("1"), 0x10);
}

}  // namespace flash_data_file_test
}  // namespace tavrin
