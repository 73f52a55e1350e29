// View Prom and the PROM contents writers on the recorded bus: the bytes of
// bus words in address order, the S-record width that holds the range's end,
// and scans that fail being reported instead of shown or saved as zeros.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "flash/engine/DlgRetrievingPromData.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/engine/FlashBusFixture.h"
#include "flash/engine/PromFileWriter.h"
#include "support/PromProgressLog.h"

namespace tavrin {
namespace flash_engine_view_prom_test {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, named from the process id and the test name, so runs
// and tests never share output files.
class FlashEngineViewProm : public test::FlashBusFixture {
 protected:
  void SetUp() override {
    FlashBusFixture::SetUp();
    m_dir = fs::temp_directory_path() /
            ("tavrin_viewprom_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    AddBusSignals();
    PrepareBus();
    // One 16-bit PROM on a 16-bit bus, so each word is a single read cycle.
    m_engine.m_nPromDataBusWidth = m_engine.m_nPromDataWidth = m_engine.m_nPromMaxDataWidth = 16;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form lets cleanup pass quietly when the folder is already gone.
    fs::remove_all(m_dir, ec);
    FlashBusFixture::TearDown();
  }
  std::string Path(const std::string& strName) const { return (m_dir / strName).string(); }
  static std::string ReadAll(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Expected records get their checksums from the writer's own function, so only the record bodies
  // are spelled out here.
  static std::string Record(const std::string& strBody) { return strBody + CPromFileWriter::SrecordChecksum(strBody); }
  // Read cycles: scans with OE asserted and the data bus let go.
  std::size_t Reads() const {
    const std::vector<std::string> astr = ScanStates();
    return static_cast<std::size_t>(std::count_if(astr.begin(), astr.end(), [](const std::string& s) {
      return s.find("D=Z") != std::string::npos && s.find("OE=0") != std::string::npos;
    }));
  }

  fs::path m_dir;
};

TEST_F(FlashEngineViewProm, SrecordHoldsTheRangesEndAndWordsLowByteFirst) {
  // A0-A7 alone would give S1, but the range reaches past 64 KiB, as a bank
  // select lets it.
  ASSERT_LT(m_engine.m_nFlashAddrPinMax, 16);
  m_pPort->m_nBusValue = 0xBEEF;
  const std::string strPath = Path("range.s28");
  // 1FFF0h to 1FFFEh inclusive is 8 words, or 16 bytes. The S2 count 14h is those 16 bytes plus 3
  // address bytes and the checksum, and each BEEFh word appears as EF BE.
  EXPECT_EQ(m_engine.SavePromSrecordFile(0x1FFF0, 0x1FFFE, strPath), CPromFileWriter::kWritten);
  std::string strData;
  for (int n = 0; n < 8; ++n) strData += "EFBE";
  EXPECT_EQ(ReadAll(strPath), Record("S21401FFF0" + strData) + "\r\n" + Record("S5030001") + "\r\n" +
                                  Record("S80401FFF0") + "\r\n");
  EXPECT_EQ(Reads(), 8u);  // one read cycle per 16-bit word
  m_ui.VerifyAllShown();
  EXPECT_NE(std::find(m_ui.Log().begin(), m_ui.Log().end(), "destroy 7137"), m_ui.Log().end());
}

// Start above end: the S-record file stays empty, the Intel HEX file holds only its end record,
// and nothing is read.
TEST_F(FlashEngineViewProm, EmptyRangesWriteNoData) {
  EXPECT_EQ(m_engine.SavePromSrecordFile(0x100, 0xFF, Path("e.s19")), CPromFileWriter::kWritten);
  EXPECT_EQ(ReadAll(Path("e.s19")), "");
  EXPECT_EQ(m_engine.SavePromIntelHexFile(0x100, 0xFF, Path("e.hex")), CPromFileWriter::kWritten);
  EXPECT_EQ(ReadAll(Path("e.hex")), ":00000001FF\r\n");
  EXPECT_EQ(Reads(), 0u);
}

TEST_F(FlashEngineViewProm, RangeToTheTopOfTheAddressSpaceEndsThere) {
  m_pPort->m_nBusValue = 0x0201;
  // The last word ends at FFFFFFFFh, so the writer must stop there without wrapping. The file gets
  // an extended address record for FFFFh, one 16-byte record at FFF0h with each 0201h word as 01
  // 02, and the end record.
  EXPECT_EQ(m_engine.SavePromIntelHexFile(0xFFFFFFF0, 0xFFFFFFFF, Path("top.hex")), CPromFileWriter::kWritten);
  EXPECT_EQ(Reads(), 8u);
  EXPECT_EQ(ReadAll(Path("top.hex")),
            ":02000004FFFFFC\r\n:10FFF00001020102010201020102010201020102E9\r\n:00000001FF\r\n");
}

// Each read kind must open exactly one progress window. It is painted at least twice and at most
// once per bar step plus one, always under the wait cursor, and the cursor is fully restored
// afterwards.
TEST_F(FlashEngineViewProm, ReadsPaintTheirWindowUnderTheWaitCursorOncePerBarStepAtMost) {
  int anPage[CDlgViewProm::kPageBytes] = {};
  struct Case {
    const char* pszRead;
    std::function<void()> read;
  };
  // 512 records each: more than the bar has steps.
  const Case aCases[] = {
      {"S-record", [&] { m_engine.SavePromSrecordFile(0, 0x3FFF, Path("r.s28")); }},
      {"Intel HEX", [&] { m_engine.SavePromIntelHexFile(0, 0x3FFF, Path("r.hex")); }},
      {"page", [&] { m_engine.ReadPromPage(0, anPage, true); }},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pszRead);
    m_ui.ClearLog();
    c.read();
    const std::vector<test::PromProgressShown> windows = test::PromProgressInLog(m_ui.Log());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_GE(windows[0].nPaints, 2);
    EXPECT_LE(windows[0].nPaints, CDlgRetrievingPromData::kProgressHigh + 1);
    EXPECT_TRUE(windows[0].bUnderWaitCursor);
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
  }
}

TEST_F(FlashEngineViewProm, WriterReportsAFailedScanAndWritesNothing) {
  // The fifth scan from now fails, so setup passes and a read fails. The writer reports it and
  // creates no file.
  m_pPort->m_nFailAt = m_pPort->m_nAttempts + 5;
  m_ui.ExpectMessageBox(CFlashEngine::kMsgPromReadFailed);
  EXPECT_EQ(m_engine.SavePromIntelHexFile(0, 0xFF, Path("fail.hex")), CPromFileWriter::kReadFailed);
  m_ui.VerifyAllShown();
  EXPECT_FALSE(fs::exists(Path("fail.hex")));

  // The failed scan set the abort flag, which would stop every later cycle. Clearing it lets the
  // second call reach its file open.
  g_bFlashAbort = 0;
  m_ui.ExpectMessageBox("Could not open file " + Path("none/x.hex") + "\nThe folder does not exist.");
  EXPECT_EQ(m_engine.SavePromIntelHexFile(0, 0xFF, Path("none/x.hex")), CPromFileWriter::kOpenFailed);
  m_ui.VerifyAllShown();
}

TEST_F(FlashEngineViewProm, ViewPromReportsAFailedScanInsteadOfAZeroPage) {
  // The scans before the page (reset to read mode) pass; the page's reads fail.
  m_engine.m_nPromDataBusWidth = m_engine.m_nPromDataWidth = m_engine.m_nPromMaxDataWidth = 8;
  // 8-bit widths here. The failure lands in the page's reads, so the dialog must not open and
  // scanning must end.
  m_pPort->m_nFailAt = m_pPort->m_nAttempts + 60;
  m_ui.ExpectMessageBox(CFlashEngine::kMsgPromReadFailed);
  m_engine.OnFlashViewProm();
  m_ui.VerifyAllShown();
  EXPECT_NE(std::find(m_ui.Log().begin(), m_ui.Log().end(), "destroy 7137"), m_ui.Log().end());
  EXPECT_FALSE(m_doc.m_pPromDataDlg->IsOpen());
  EXPECT_EQ(m_doc.m_bScanning, 0);
}

TEST_F(FlashEngineViewProm, ViewPromResetsToReadModeAndStartsAtTheAlignedBase) {
  // On a 16-bit bus the base 13h is aligned down to 12h. Every word reads back 3412h, from page
  // word 0 through word 127.
  m_engine.m_nPromBaseAddress = 0x13;
  m_pPort->m_nBusValue = 0x3412;
  m_ui.ExpectDialog<CDlgViewProm>(CDlgViewProm::IDD, [](CDlgViewProm& d) {
    EXPECT_EQ(d.m_nPageStart, 0x12u);
    EXPECT_EQ(d.m_nBusWidth, 16);
    EXPECT_EQ(d.GetListCtrl(CDlgViewProm::IDC_DUMP_LIST).GetItemText(0, 1), "3412");
    d.UserClick(IDOK);
  });
  m_engine.OnFlashViewProm();
  m_ui.VerifyAllShown();
  // The read-array command (FFh at 0) is written before the first read.
  const std::vector<std::string> astr = ScanStates();
  const auto first = [&astr](const char* pszA, const char* pszB) {
    return std::find_if(astr.begin(), astr.end(), [&](const std::string& s) {
      return s.find(pszA) != std::string::npos && s.find(pszB) != std::string::npos;
    });
  };
  const auto readArray = first("A=00 D=00ff", "WE=0");
  const auto firstRead = first("D=Z", "OE=0");
  ASSERT_NE(readArray, astr.end());
  ASSERT_NE(firstRead, astr.end());
  // Iterator order stands for scan order: the read-array strobe must come before the first read.
  EXPECT_LT(readArray, firstRead);
  EXPECT_EQ(m_engine.m_anPromPageWords[0], 0x3412u);
  EXPECT_EQ(m_engine.m_anPromPageWords[127], 0x3412u);
}

}  // namespace flash_engine_view_prom_test
}  // namespace tavrin
