// The PROM contents writer: records against golden files, read back by
// srec_cat and objcopy to the same bytes, and the ends of ranges and files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flash/engine/PromFileWriter.h"
#include "support/FullDisk.h"

namespace tavrin {
namespace prom_file_writer_test {

namespace fs = std::filesystem;
using W = CPromFileWriter;

const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/flash/";

// A byte that tells its address apart from its neighbours'.
std::uint8_t ByteAt(std::uint32_t nAddress) {
  return static_cast<std::uint8_t>((nAddress * 7u) ^ (nAddress >> 8) ^ (nAddress >> 16));
}

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& strText) {
  std::vector<std::string> astr;
  std::size_t nPos = 0;
  while (nPos < strText.size()) {
    const std::size_t nEnd = strText.find("\r\n", nPos);
    if (nEnd == std::string::npos) {
      astr.push_back(strText.substr(nPos));
      break;
    }
    astr.push_back(strText.substr(nPos, nEnd - nPos));
    nPos = nEnd + 2;
  }
  return astr;
}

class PromFileWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = fs::temp_directory_path() / ("tavrin_prom_" + std::to_string(getpid()) + "_" + pInfo->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  std::string Path(const std::string& strName) const { return (m_dir / strName).string(); }

  // Writes nCount bytes of ByteAt from nStart; counts the bytes read.
  W::Result WriteRange(const std::string& strPath, std::uint32_t nStart, std::uint64_t nCount, W::Options options) {
    std::uint32_t nNext = nStart;
    m_nRead = 0;
    m_anProgress.clear();
    return W::Write(
        strPath, nStart, nCount, options,
        [&](std::uint8_t& nByte) {
          nByte = ByteAt(nNext++);
          ++m_nRead;
          return true;
        },
        [&](int nPos) { m_anProgress.push_back(nPos); });
  }
  static W::Options Srecord(int nRecordBytes = 32, int nMinDigits = 4) {
    W::Options o;
    o.format = W::kSrecord;
    o.nRecordBytes = nRecordBytes;
    o.nMinSrecordDigits = nMinDigits;
    return o;
  }
  static W::Options IntelHex(int nRecordBytes = 32) {
    W::Options o;
    o.format = W::kIntelHex;
    o.nRecordBytes = nRecordBytes;
    return o;
  }

  fs::path m_dir;
  std::uint64_t m_nRead = 0;
  std::vector<int> m_anProgress;
};

TEST(PromFileWriterFormat, FormatHexPadsOrCutsToTheRightmostDigits) {
  EXPECT_EQ(W::FormatHex(0xA, 4), "000A");
  EXPECT_EQ(W::FormatHex(0x12345, 4), "2345");
  EXPECT_EQ(W::FormatHex(0xFFFFFFFF, 8), "FFFFFFFF");
  EXPECT_EQ(W::FormatHex(0, 2), "00");
}

TEST(PromFileWriterFormat, SrecordChecksumIsOnesComplementOfTheByteSum) {
  // Published examples of the format.
  EXPECT_EQ(W::SrecordChecksum("S1137AF00A0A0D00000000000000000000000000"), "61");
  EXPECT_EQ(W::SrecordChecksum("S5030003"), "F9");
  EXPECT_EQ(W::SrecordChecksum("S9030000"), "FC");
}

TEST(PromFileWriterFormat, AddressDigitsHoldTheLastAddress) {
  struct Case {
    std::uint32_t nLast;
    int nMin;
    int nDigits;
  };
  for (const Case& c : {Case{0xFFFF, 4, 4},      // fits S1
                        Case{0x10000, 4, 6},     // a bank select above the A pins
                        Case{0x1000000, 4, 8},   // beyond 24 bits
                        Case{0x10, 6, 6},        // the A pins ask for more
                        Case{0x10, 8, 8}}) {
    SCOPED_TRACE(c.nLast);
    EXPECT_EQ(W::SrecordAddressDigits(c.nLast, c.nMin), c.nDigits);
  }
}

TEST_F(PromFileWriter, MatchesGoldenFiles) {
  struct Case {
    const char* pszGolden;
    std::uint32_t nStart;
    std::uint64_t nCount;
    W::Options options;
  };
  const Case aCases[] = {
      // A 256-byte page at 1200h: 8 records, S503 with 8, S9 at the eighth record's address.
      {"prom_page.s19", 0x1200, 256, Srecord()},
      // 0xFFE0 to 0x1001F: no extended address before 64 KiB, one with 1 after.
      {"prom_across_64k.hex", 0xFFE0, 0x40, IntelHex()},
      // A range that does not start on a record boundary: the record at 64 KiB is
      // cut there, and the next begins after an extended address record.
      {"prom_cut_at_64k.hex", 0xFFF0, 0x30, IntelHex()},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszGolden);
    const std::string strPath = Path(c.pszGolden);
    ASSERT_EQ(WriteRange(strPath, c.nStart, c.nCount, c.options), W::kWritten);
    EXPECT_EQ(ReadAll(strPath), ReadAll(kFixtures + c.pszGolden));
    EXPECT_EQ(m_nRead, c.nCount);
    ASSERT_FALSE(m_anProgress.empty());
    EXPECT_EQ(m_anProgress.back(), 255);
  }
}

// Reads a written file back with an outside tool into a binary image starting
// at nStart and compares it with the bytes written.
class PromFileReadBack : public PromFileWriter {
 protected:
  void ExpectReadBack(const std::string& strCommand, const std::string& strBin, std::uint32_t nStart,
                      std::uint64_t nCount) {
    ASSERT_EQ(std::system((strCommand + " 2>" + Path("tool.err")).c_str()), 0) << ReadAll(Path("tool.err"));
    const std::string strData = ReadAll(strBin);
    ASSERT_EQ(strData.size(), nCount);
    for (std::uint64_t i = 0; i < nCount; ++i) {
      const auto nAddress = static_cast<std::uint32_t>(nStart + i);
      ASSERT_EQ(static_cast<std::uint8_t>(strData[i]), ByteAt(nAddress)) << std::hex << nAddress;
    }
  }
};

TEST_F(PromFileReadBack, SrecCatReadsTheSameBytes) {
  if (std::system("command -v srec_cat >/dev/null 2>&1") != 0) GTEST_SKIP() << "srec_cat is not installed";
  struct Case {
    const char* pszComment;
    std::uint32_t nStart;
    std::uint64_t nCount;
    W::Options options;
  };
  const Case aCases[] = {
      {"S1, a page", 0x1200, 256, Srecord()},
      {"S2 from the range's end", 0xFFF0, 0x40, Srecord()},
      {"S3 at the top of the address space", 0xFFFFFF00, 0x100, Srecord()},
      {"more than 65535 records end with an S6 count", 0x20000, 70000, Srecord(1)},
      {"Intel HEX across three 64 KiB boundaries", 0x2FFF1, 0x20050, IntelHex()},
      {"Intel HEX, the SPI record size", 0x400, 100, IntelHex(16)},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszComment);
    const std::string strPath = Path("out.prom");
    ASSERT_EQ(WriteRange(strPath, c.nStart, c.nCount, c.options), W::kWritten);
    const char* pszIn = c.options.format == W::kSrecord ? "-Motorola" : "-Intel";
    char szOffset[32];
    std::snprintf(szOffset, sizeof szOffset, "0x%X", c.nStart);
    ExpectReadBack("srec_cat " + strPath + " " + pszIn + " -offset -" + szOffset + " -o " + Path("out.bin") +
                       " -Binary",
                   Path("out.bin"), c.nStart, c.nCount);
  }
}

TEST_F(PromFileReadBack, ObjcopyReadsTheSameBytes) {
  if (std::system("command -v objcopy >/dev/null 2>&1") != 0) GTEST_SKIP() << "objcopy is not installed";
  for (W::Options options : {Srecord(), IntelHex()}) {
    SCOPED_TRACE(options.format);
    const std::string strPath = Path("out.prom");
    ASSERT_EQ(WriteRange(strPath, 0xFFC3, 0x1234, options), W::kWritten);
    const char* pszIn = options.format == W::kSrecord ? "srec" : "ihex";
    ExpectReadBack(std::string("objcopy -I ") + pszIn + " -O binary " + strPath + " " + Path("out.bin"),
                   Path("out.bin"), 0xFFC3, 0x1234);
  }
}

TEST_F(PromFileWriter, S6CountFollowsMoreThan65535Records) {
  ASSERT_EQ(WriteRange(Path("many.s28"), 0, 65537, Srecord(1)), W::kWritten);
  const std::vector<std::string> astr = Lines(ReadAll(Path("many.s28")));
  ASSERT_EQ(astr.size(), 65537u + 2);  // the records, the count, the end
  const std::string strCount = "S604010001";
  EXPECT_EQ(astr[65537], strCount + W::SrecordChecksum(strCount));
  EXPECT_EQ(astr[65538].substr(0, 4), "S804");  // the range's end needs 6 digits
}

TEST_F(PromFileWriter, EmptyAndSingleByteRanges) {
  // Nothing to write: S-records give an empty file, Intel HEX its end record
  // unless the caller wants an empty file too.
  ASSERT_EQ(WriteRange(Path("e.s19"), 0x100, 0, Srecord()), W::kWritten);
  EXPECT_EQ(ReadAll(Path("e.s19")), "");
  ASSERT_EQ(WriteRange(Path("e.hex"), 0x100, 0, IntelHex()), W::kWritten);
  EXPECT_EQ(ReadAll(Path("e.hex")), ":00000001FF\r\n");
  W::Options noEof = IntelHex(16);
  noEof.bEofWhenEmpty = false;
  ASSERT_EQ(WriteRange(Path("n.hex"), 0x100, 0, noEof), W::kWritten);
  EXPECT_EQ(ReadAll(Path("n.hex")), "");
  EXPECT_EQ(m_nRead, 0u);

  // One byte: a range of no length divides nothing.
  ASSERT_EQ(WriteRange(Path("one.hex"), 0x20, 1, IntelHex()), W::kWritten);
  EXPECT_EQ(ReadAll(Path("one.hex")), ":01002000E0FF\r\n:00000001FF\r\n");
  EXPECT_EQ(m_anProgress, (std::vector<int>{255, 255}));
}

TEST_F(PromFileWriter, StopsAtTheTopOfTheAddressSpace) {
  // Asked for more than is left, it writes up to FFFFFFFFh and ends.
  ASSERT_EQ(WriteRange(Path("top.s37"), 0xFFFFFFF0, 64, Srecord()), W::kWritten);
  EXPECT_EQ(m_nRead, 16u);
  const std::vector<std::string> astr = Lines(ReadAll(Path("top.s37")));
  ASSERT_EQ(astr.size(), 3u);
  EXPECT_EQ(astr[0].substr(0, 12), "S315FFFFFFF0");
  EXPECT_EQ(astr[1], "S5030001FB");
  EXPECT_EQ(astr[2].substr(0, 12), "S705FFFFFFF0");
}

TEST_F(PromFileWriter, FailedReadLeavesTheOldFileAndNoOther) {
  const std::string strPath = Path("keep.hex");
  { std::ofstream(strPath) << "old contents"; }
  int nBytes = 0;
  const W::Result result = W::Write(strPath, 0, 256, IntelHex(), [&](std::uint8_t& nByte) {
    nByte = 0;
    return ++nBytes < 40;
  });
  EXPECT_EQ(result, W::kReadFailed);
  EXPECT_EQ(ReadAll(strPath), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(PromFileWriter, UncreatableFileReadsNothing) {
  bool bRead = false;
  FileWriteResult why = FileWriteResult::Written;
  const W::Result result = W::Write(
      Path("no/such/folder/x.hex"), 0, 16, IntelHex(),
      [&](std::uint8_t& nByte) {
        bRead = true;
        nByte = 0;
        return true;
      },
      {}, &why);
  EXPECT_EQ(result, W::kOpenFailed);
  EXPECT_EQ(why, FileWriteResult::FolderMissing);
  EXPECT_FALSE(bRead);
}

// A disk that fills up ends the read at the first write that fails, not after
// the whole range, and leaves the old file as it was.
TEST_F(PromFileWriter, FullDiskStopsTheReadAndSaysWhy) {
  const std::string strPath = Path("big.hex");
  { std::ofstream(strPath) << "old contents"; }
  W::Result result = W::kWritten;
  FileWriteResult why = FileWriteResult::Written;
  {
    test::CFullDisk full(1000);
    result = W::Write(
        strPath, 0, 4u << 20, IntelHex(),
        [&](std::uint8_t& nByte) {
          nByte = ByteAt(static_cast<std::uint32_t>(m_nRead++));
          return true;
        },
        {}, &why);
  }
  EXPECT_EQ(result, W::kWriteFailed);
  EXPECT_EQ(why, FileWriteResult::DiskFull);
  // Each byte takes two digits of text, so the first write to the disk, which
  // fails, comes before 64 KiB of text, half as many bytes, have been read.
  EXPECT_GT(m_nRead, 0u);
  EXPECT_LT(m_nRead, 32u << 10);
  EXPECT_EQ(ReadAll(strPath), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

}  // namespace prom_file_writer_test
}  // namespace tavrin
