#include "SimBoard.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "podsim/PodsimFiles.h"
#include "port/jtagio/jtagio.h"

namespace tavrin::podsim {
namespace sim_board_test {

using test::CTempFolder;

std::vector<unsigned char> ShiftBytes(CSimBoard& board, int nRegister, const std::vector<unsigned char>& out,
                                      std::size_t nBits) {
  std::vector<unsigned char> in(out.size(), 0);
  board.Shift(nRegister, nBits, out.data(), in.data(), 1);
  return in;
}

// The pod libraries found beside the test program, with no board errors
// marked as shown; all of it undone at the end.
class CPodLibraries {
 public:
  CPodLibraries() {
    setenv("BROLVANE_PATH", std::filesystem::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    unsetenv("BROLVANE_DLL");
    unsetenv(CSimBoard::kReportedVariable);
  }
  ~CPodLibraries() {
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    unsetenv(CSimBoard::kReportedVariable);
  }
  CPodLibraries(const CPodLibraries&) = delete;
  CPodLibraries& operator=(const CPodLibraries&) = delete;

  // What a pod search does: each library loaded afresh to count its pods.
  static void SearchPods() {
    for (const std::uint16_t nCode : {kJtagioCountUsb2, kJtagioCountUsb}) {
      jtagio_open_pod_library(nCode, 1);
      jtagio_usb_device_count();
      jtagio_close_pod_library();
    }
  }
};

TEST(SimBoard, DemoBoardLoadsAndShowsLifeInSample) {
  CSimBoard board;
  ASSERT_TRUE(board.Load(std::string(TEST_DATA_DIR) + "/boards/default.board"))
      << (board.Errors().empty() ? "" : board.Errors()[0]);
  ASSERT_EQ(board.DeviceCount(), 4);
  EXPECT_EQ(board.PodCount(1), 1);
  EXPECT_EQ(board.PodCount(2), 1);
  board.ResetTap(1);
  EXPECT_EQ(board.State(), CSimBoard::kRunTestIdle);
  EXPECT_EQ(board.LedState("DONE_LED"), 1) << "pulled up while the FPGA does not drive it";
  EXPECT_EQ(board.LedState("NO_SUCH_LED"), -1);

  // SAMPLE in every device but the bypass part, whose all-ones opcode comes last.
  std::size_t nIr = 0, nDr = 0;
  std::vector<unsigned char> ir(16, 0);
  for (int d = 0; d < board.DeviceCount(); ++d) {
    const CSimDevice& dev = *board.Device(d);
    const bool bBypass = dev.BoundaryLength() == 0;
    for (int i = 0; i < dev.IrLength(); ++i, ++nIr)
      if (bBypass || i == 0) ir[nIr / 8] |= static_cast<unsigned char>(1u << (nIr % 8));
    nDr += bBypass ? 1 : static_cast<std::size_t>(dev.BoundaryLength());
  }
  // The FPGA's SAMPLE is ...0101: set its bit 2 too.
  const std::size_t nFpgaIr = static_cast<std::size_t>(board.Device(0)->IrLength() + board.Device(1)->IrLength()) + 2;
  ir[nFpgaIr / 8] |= static_cast<unsigned char>(1u << (nFpgaIr % 8));
  ShiftBytes(board, 0, ir, nIr);
  for (int d = 0; d < 3; ++d) EXPECT_EQ(board.Device(d)->CurrentInstruction(), CSimDevice::kSample) << d;

  const std::vector<unsigned char> zeros((nDr + 7) / 8, 0);
  const auto first = ShiftBytes(board, 1, zeros, nDr);
  std::vector<unsigned char> later;
  for (int i = 0; i < 40; ++i) later = ShiftBytes(board, 1, zeros, nDr);
  EXPECT_NE(first, later) << "a switch that blinks every 40 scans changed";
}

// The boards kept as the reader's fuzzing seeds name their BSDL files as the
// shipped boards do, from a boards folder beside bsdl; a seed that no longer
// reads would teach the fuzzer little.
TEST(SimBoard, SeedBoardsLoadBesideTheShippedBsdlFiles) {
  CTempFolder temp;
  std::error_code ec;
  std::filesystem::create_directory(temp.Path() + "boards", ec);
  std::filesystem::create_directory_symlink(std::string(TEST_DATA_DIR) + "/bsdl", temp.Path() + "bsdl", ec);
  ASSERT_FALSE(ec) << ec.message();
  struct Case {
    const char* pFile;
    int nFlashes;
    int nSpiFlashes;
  };
  const Case cases[] = {
      {"spi_flash_every_kind.board", 0, 5},
      {"flash_address_latch.board", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pFile);
    const std::string strPath = temp.Path() + "boards/" + c.pFile;
    std::filesystem::copy_file(std::string(TEST_FIXTURES_DIR) + "/podsim/" + c.pFile, strPath, ec);
    ASSERT_FALSE(ec) << ec.message();
    CSimBoard board;
    ASSERT_TRUE(board.Load(strPath)) << (board.Errors().empty() ? "" : board.Errors()[0]);
    EXPECT_EQ(board.DeviceCount(), 1);
    EXPECT_EQ(board.FlashCount(), c.nFlashes);
    EXPECT_EQ(board.SpiFlashCount(), c.nSpiFlashes);
  }
}

TEST(SimBoard, ReportsTheLineOfEachBoardFileError) {
  CTempFolder temp;
  test::WriteFile(temp.Path() + "X.bsd", test::MakeBsdl("DEVX", 3, 0x00000001, 2));
  const char* const lines[] = {
      "pod u3 0x1",                 // no such library
      "device Y missing.bsd",       // unreadable BSDL
      "net N X.IO(9)",              // no such pin
      "fixed X.IO(0) 2",            // not a level
      "switch S X.IO(0) blink",     // blink without its period
      "fault tdo 2",                // not a level
      "flash F X.IO(0)",            // no kind, width and size
      "flash F amd x12 64K",        // no such width
      "flash F amd x16 96K",        // not a power of two
      "flash F amd x16 64K blocks 4x8K",  // blocks that do not add up to the size
      "flash F amd x16 64K blocks 4x16K sectors", // unknown option
      "flash F amd x16 64K vcc 0x27",          // a supply pair cut short
      "flash F amd x16 64K vpp 0x50 0x1FF",    // not a byte
      "clock ticks",                // only scans drive the clock
      "latch L le X.IO(0) sideways",  // enable neither high nor low
      "fault flash G neverready",   // no such chip
      "wire X.IO(0) X.IO(1)",       // unknown keyword
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const std::string strPath = temp.Path() + "bad.board";
    test::WriteFile(strPath, std::string("device X X.bsd\n# comment\n") + line + "\n");
    CSimBoard board;
    EXPECT_FALSE(board.Load(strPath));
    ASSERT_EQ(board.Errors().size(), 1u);
    EXPECT_NE(board.Errors()[0].find("bad.board:3:"), std::string::npos) << board.Errors()[0];
  }
}

// A pipe with no writer named as the board would block the open, and the program
// that counts its pods, for good; a folder is no board either.
TEST(SimBoard, RefusesABoardThatIsNoRegularFileWithoutWaiting) {
  CTempFolder temp;
  const std::string strPipe = temp.Path() + "pipe.board";
  ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
  for (const std::string& strPath : {strPipe, temp.Path()}) {
    SCOPED_TRACE(strPath);
    CSimBoard board;
    EXPECT_FALSE(board.Load(strPath));
    ASSERT_EQ(board.Errors().size(), 1u);
    EXPECT_EQ(board.Errors()[0], "cannot open board file " + strPath + "\nIt is not a regular file.");
  }
}

TEST(SimBoard, ReportsFlashChipsAndLatchesLeftHalfWired) {
  CTempFolder temp;
  test::WriteFile(temp.Path() + "X.bsd", test::MakeBsdl("DEVX", 3, 0x00000001, 4));
  struct Case {
    const char* pLines;
    const char* pError;
  };
  const Case cases[] = {
      {"flash F intel x8 1K\nflash F D0 X.IO(0..2)\n", "flash F: no pin for D3 D4 D5 D6 D7 OE WE"},
      {"latch L d X.IO(0..1)\nlatch L q X.IO(2..3)\n", "latch L: needs an enable and as many d as q pins"},
      {"latch L le X.IO(0)\nlatch L d X.IO(1..2)\nlatch L q Q0\n", "latch L: needs an enable and as many d as q pins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pLines);
    const std::string strPath = temp.Path() + "half.board";
    test::WriteFile(strPath, std::string("device X X.bsd\n") + c.pLines);
    CSimBoard board;
    EXPECT_FALSE(board.Load(strPath));
    ASSERT_EQ(board.Errors().size(), 1u);
    EXPECT_EQ(board.Errors()[0], c.pError);
  }
}

// A pin alone on its net captures its own drive without the board's net
// resolution; it must read what the resolution would give.
TEST(SimBoard, LonePinsCaptureTheirDriveOrTheFloatLevel) {
  CTempFolder temp;
  std::string strBsdl = test::MakeBsdl("DEV", 3, 0x00000001, 6);
  auto replace = [&strBsdl](const std::string& strFrom, const std::string& strTo) {
    strBsdl.replace(strBsdl.find(strFrom), strFrom.size(), strTo);
  };
  replace("IO(1), OUTPUT3, X, 5, 0, Z)", "IO(1), OUTPUT2, X)");
  replace("OUTPUT3, X, 8, 0, Z)", "OUTPUT3, X, 8, 0, WEAK1)");
  test::WriteFile(temp.Path() + "DEV.bsd", strBsdl);
  // Alone: IO(1) always enabled, IO(2) weak 1 when off, IO(5) never enabled.
  // IO(3) is pulled down and IO(4) joined to IO(0).
  struct Case {
    int nFloat;
    unsigned nIr;  // 0 EXTEST, 1 SAMPLE: the boundary does not drive
    int nEnable0, nDrive0, nDrive1;
    int anIn[6];  // captured input cell of each pin
  };
  const Case cases[] = {
      {1, 0, 1, 1, 0, {1, 0, 1, 0, 1, 1}},  // IO(0) drives 1, IO(5) floats high, IO(2) weak 1
      {0, 0, 1, 0, 1, {0, 1, 1, 0, 0, 0}},  // IO(0) drives 0, IO(5) floats low, IO(2) still weak 1
      {0, 0, 0, 0, 0, {0, 0, 1, 0, 0, 0}},  // IO(0) and IO(4) float low
      {1, 0, 0, 0, 1, {1, 1, 1, 0, 1, 1}},  // the same floating high
      {0, 1, 1, 1, 1, {0, 0, 0, 0, 0, 0}},  // SAMPLE: nothing driven, all at the float level
      {1, 1, 1, 1, 0, {1, 1, 1, 0, 1, 1}},  // except the pull-down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("float " + std::to_string(c.nFloat) + " ir " + std::to_string(c.nIr) + " enable0 " +
                 std::to_string(c.nEnable0) + " drive0 " + std::to_string(c.nDrive0) + " drive1 " +
                 std::to_string(c.nDrive1));
    test::WriteFile(temp.Path() + "lone.board", "float " + std::to_string(c.nFloat) +
                                                    "\ndevice DEV DEV.bsd\npulldown DEV.IO(3)\n"
                                                    "net J DEV.IO(0) DEV.IO(4)\n");
    CSimBoard board;
    ASSERT_TRUE(board.Load(temp.Path() + "lone.board")) << (board.Errors().empty() ? "" : board.Errors()[0]);
    board.ResetTap(1);
    ShiftBytes(board, 0, {static_cast<unsigned char>(c.nIr)}, 3);
    std::vector<unsigned char> drive(3, 0);
    auto set = [&drive](int nCell, int v) {
      if (v) drive[static_cast<std::size_t>(nCell / 8)] |= static_cast<unsigned char>(1u << (nCell % 8));
    };
    set(1, c.nDrive0);
    set(2, c.nEnable0);
    set(4, c.nDrive1);
    ShiftBytes(board, 1, drive, 18);
    const auto captured = ShiftBytes(board, 1, drive, 18);
    for (int k = 0; k < 6; ++k) {
      const int nCell = 3 * k;
      EXPECT_EQ((captured[static_cast<std::size_t>(nCell / 8)] >> (nCell % 8)) & 1, c.anIn[k]) << "IO(" << k << ")";
    }
    // An output cell reads its pin as well.
    EXPECT_EQ(captured[0] >> 4 & 1, c.anIn[1]);
  }
}

// An IDCODE is hex with or without 0x, on a device line and on a fault line
// alike; what the board says is what an IDCODE scan captures.
TEST(SimBoard, ReadsIdcodesAsHexWithOrWithoutPrefix) {
  CTempFolder temp;
  test::WriteFile(temp.Path() + "X.bsd", test::MakeBsdl("DEVX", 3, 0x00000001, 2));
  struct Case {
    const char* pLines;
    std::uint32_t nIdcode;
  };
  const Case cases[] = {
      {"device X X.bsd idcode 131810DD\n", 0x131810DD},      // bare digits
      {"device X X.bsd idcode 0x131810DD\n", 0x131810DD},    // prefixed
      {"device X X.bsd idcode 0X131810dd\n", 0x131810DD},    // either case
      {"device X X.bsd\nfault idcode X 131810DD\n", 0x131810DD},
      {"device X X.bsd\nfault idcode X 0x131810DD\n", 0x131810DD},
      {"device X X.bsd idcode 10\n", 0x10},                  // hex, not decimal
      {"device X X.bsd idcode 0000FFFFFFFF\n", 0xFFFFFFFF},  // leading zeros do not count
      {"device X X.bsd idcode 11111111\nfault idcode X 22222222\n", 0x22222222},  // the fault wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pLines);
    const std::string strPath = temp.Path() + "id.board";
    test::WriteFile(strPath, c.pLines);
    CSimBoard board;
    ASSERT_TRUE(board.Load(strPath)) << board.Errors()[0];
    ASSERT_EQ(board.DeviceCount(), 1);
    EXPECT_EQ(board.Device(0)->Idcode(), c.nIdcode);
    board.ResetTap(1);  // selects IDCODE
    const auto captured = ShiftBytes(board, 1, {0, 0, 0, 0}, 32);
    EXPECT_EQ(static_cast<std::uint32_t>(captured[0] | captured[1] << 8 | captured[2] << 16) |
                  static_cast<std::uint32_t>(captured[3]) << 24,
              c.nIdcode);
  }
}

TEST(SimBoard, NamesABadIdcodeInItsError) {
  CTempFolder temp;
  test::WriteFile(temp.Path() + "X.bsd", test::MakeBsdl("DEVX", 3, 0x00000001, 2));
  const char* const values[] = {
      "13181ODD",   // letter O for a zero
      "131810DDh",  // a suffix
      "0x",         // prefix alone
      "1131810DD",  // 33 bits
      "-1",
      "0x0x1",
  };
  for (const char* pValue : values) {
    SCOPED_TRACE(pValue);
    const std::string strPath = temp.Path() + "bad.board";
    const std::string strExpected = std::string(": bad idcode ") + pValue + " (32-bit hex, 0x optional)";
    test::WriteFile(strPath, std::string("device X X.bsd idcode ") + pValue + "\n");
    CSimBoard board;
    EXPECT_FALSE(board.Load(strPath));
    ASSERT_EQ(board.Errors().size(), 1u);
    EXPECT_EQ(board.Errors()[0], strPath + ":1: device X" + strExpected);

    test::WriteFile(strPath, std::string("device X X.bsd idcode 0x5\nfault idcode X ") + pValue + "\n");
    CSimBoard faulted;
    EXPECT_FALSE(faulted.Load(strPath));
    ASSERT_EQ(faulted.Errors().size(), 1u);
    EXPECT_EQ(faulted.Errors()[0], strPath + ":2: fault idcode X" + strExpected);
    ASSERT_EQ(faulted.DeviceCount(), 1);
    EXPECT_EQ(faulted.Device(0)->Idcode(), 0x5u) << "the bad fault line changes nothing";
  }
}

// Each pod search loads both pod libraries afresh; the errors of a board file
// reach standard error once for each state of the file all the same.
TEST(SimBoard, ShowsABoardFilesErrorsOncePerChangeOfTheFile) {
  CTempFolder temp;
  CPodLibraries libraries;
  test::WriteFile(temp.Path() + "X.bsd", test::MakeBsdl("DEVX", 3, 0x00000001, 2));
  const std::string strPath = temp.Path() + "err.board";
  const std::string strBoard = "pod u1 0x1\npod u2 0x2\ndevice X X.bsd\nfixed X.IO(0) 2\n";
  test::WriteFile(strPath, strBoard);
  setenv("BROLVANE_BOARD", strPath.c_str(), 1);
  const std::string strError = "podsim: " + strPath + ":4: fixed level must be 0 or 1\n";

  testing::internal::CaptureStderr();
  CPodLibraries::SearchPods();
  CPodLibraries::SearchPods();
  std::string strShown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(strShown, strError) << "four loads, two of each library";

  // The same errors from a changed file are news, once.
  test::WriteFile(strPath, strBoard + "# edited\n");
  testing::internal::CaptureStderr();
  CPodLibraries::SearchPods();
  strShown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(strShown, strError);
}

TEST(SimBoard, LevelSourcesFollowTheScanCount) {
  struct Case {
    LevelSpec spec;
    std::uint64_t nScans;
    int nLevel;
  };
  const Case cases[] = {
      {{LevelSpec::kBlink, 0, 4, 0, 0, false}, 3, 0},   // first half period
      {{LevelSpec::kBlink, 0, 4, 0, 0, false}, 4, 1},   // second half
      {{LevelSpec::kCount, 0, 2, 0, 1, false}, 3, 0},   // counter 1, bit 1
      {{LevelSpec::kCount, 0, 2, 0, 1, false}, 5, 1},   // counter 2, bit 1
      {{LevelSpec::kPulse, 0, 10, 3, 0, false}, 12, 1}, // within the width
      {{LevelSpec::kPulse, 0, 10, 3, 0, false}, 13, 0},
      {{LevelSpec::kBlink, 0, 100, 0, 0, true}, 0, 1},  // time in ms, not scans
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nScans);
    EXPECT_EQ(c.spec.Level(c.nScans, 150), c.nLevel);
  }
}

}  // namespace sim_board_test
}  // namespace tavrin::podsim
