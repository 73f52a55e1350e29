/*
 * Tests the jtagio layer, which loads a simulated pod library (xpod_u1.so or xpod_u2.so) and
 * shifts bits through a three-device board written in SetUp. Pack and Unpack move between one int
 * per bit, first-out first, and the LSB-first bytes that jtagio_scan_io takes. Most tests open a
 * library by pod code, reset the TAP, shift instruction bits with register 0 and data bits with
 * register 1, then find IDCODEs with Word or a known pattern's return with Delay. Other tests
 * cover pod counting, library reuse, injected board faults, libraries that fail to load,
 * chain-vector arithmetic, and arguments that end the program.
 */
#include "port/jtagio/jtagio.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "podsim/PodsimFiles.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace jtagio_test {

using test::CScriptedUi;
using test::CTempFolder;

// IDCODEs given to devices A, B and C when their BSDL files are written.
constexpr std::uint32_t kIdA = 0x1A2B3C4D;
constexpr std::uint32_t kIdB = 0x2BCD0013;
constexpr std::uint32_t kIdC = 0x3F00E001;
// Boundary lengths of the three devices: 3 cells per IO pin.
constexpr int kCellsA = 12, kCellsB = 15, kCellsC = 6;

std::vector<unsigned char> Pack(const std::vector<int>& bits) {
  // Bit k goes to byte k / 8 at bit k % 8, plus one spare zero byte; 40 bits take 5 bytes plus 1,
  // so 6.
  std::vector<unsigned char> bytes((bits.size() + 7) / 8 + 1, 0);
  for (std::size_t k = 0; k < bits.size(); ++k)
    if (bits[k]) bytes[k / 8] |= static_cast<unsigned char>(1u << (k % 8));
  return bytes;
}

// Reads back only the first n bits, in the same LSB-first order as Pack.
std::vector<int> Unpack(const std::vector<unsigned char>& bytes, std::size_t n) {
  std::vector<int> bits(n);
  for (std::size_t k = 0; k < n; ++k) bits[k] = (bytes[k / 8] >> (k % 8)) & 1;
  return bits;
}

// Opcodes as BSDL writes them, TDO-end device first; the rightmost character
// goes out first.
std::vector<int> IrBits(const std::vector<std::string>& opcodes) {
  // For example {"0001"} gives 1, 0, 0, 0. Devices follow each other with no padding, so A's 4
  // bits come first, then B's 6 and C's 5.
  std::vector<int> bits;
  for (const std::string& op : opcodes)
    for (auto it = op.rbegin(); it != op.rend(); ++it) bits.push_back(*it == '1');
  return bits;
}

// The input buffer is the same size as the output buffer, and the shift ends in the idle state.
// Tests pass register 0 with instruction bits and register 1 with data bits.
std::vector<int> Shift(int nRegister, const std::vector<int>& out) {
  std::vector<unsigned char> bytesOut = Pack(out);
  std::vector<unsigned char> bytesIn(bytesOut.size(), 0);
  jtagio_scan_io(nRegister, static_cast<int>(out.size()), bytesOut.data(), bytesIn.data(), kPodStateIdle);
  return Unpack(bytesIn, out.size());
}

std::uint32_t Word(const std::vector<int>& bits, std::size_t nFrom) {
  std::uint32_t v = 0;
  // The bit at nFrom is bit 0 of the word, so a 32-bit IDCODE shifted out LSB-first comes back
  // whole.
  for (int i = 31; i >= 0; --i) v = (v << 1) | static_cast<std::uint32_t>(bits[nFrom + static_cast<std::size_t>(i)]);
  return v;
}

// One opcode per device, sized to the instruction lengths 4, 6 and 5 given to MakeBsdl.
const std::vector<std::string> kBypassAll = {"1111", "111111", "11111"};
const std::vector<std::string> kExtestAll = {"0000", "000000", "00000"};

class Jtagio : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", m_strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    // The second MakeBsdl argument is the instruction length matched by kBypassAll, the third the
    // IDCODE, and the fourth the pin count.
    test::WriteFile(m_temp.Path() + "A.bsd", test::MakeBsdl("DEVA", 4, kIdA, 4));
    test::WriteFile(m_temp.Path() + "B.bsd", test::MakeBsdl("DEVB", 6, kIdB, 5));
    test::WriteFile(m_temp.Path() + "C.bsd", test::MakeBsdl("DEVC", 5, kIdC, 2));
    WriteBoard("");
  }
  // Closed twice because one call may release only a pod count's library while the port's library
  // stays loaded, as FailedCountLeavesThePortsLibraryLoaded shows.
  void TearDown() override {
    jtagio_close_pod_library();
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    unsetenv("BROLVANE_DLL");
  }
  void WriteBoard(const std::string& strExtra) {
    // Each call writes a new numbered file, so a changed board always sits at a new path.
    const std::string strPath = m_temp.Path() + "board" + std::to_string(++m_nBoards) + ".board";
    // Two u1 pods and one u2 pod, and devices A, B and C chained in that order. Net N ties A.IO(1)
    // to B.IO(2) and has a pull-up.
    test::WriteFile(strPath,
                    "pod u1 0x11\npod u1 0x22\npod u2 0x33\n"
                    "device A A.bsd\ndevice B B.bsd\ndevice C C.bsd\n"
                    "net N A.IO(1) B.IO(2)\npullup N\n" +
                        strExtra);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
  }
  // Bits that leave TDO before a pattern sent into TDI comes back.
  static int Delay(const std::vector<int>& pattern, const std::vector<int>& captured) {
    // Returns the first offset at which the whole pattern appears, or -1 if it never does; through
    // three bypass registers the offset is 3.
    for (std::size_t d = 0; d + pattern.size() <= captured.size(); ++d)
      if (std::equal(pattern.begin(), pattern.end(), captured.begin() + static_cast<std::ptrdiff_t>(d)))
        return static_cast<int>(d);
    return -1;
  }
  static std::vector<int> Pattern(std::size_t n) {
    std::vector<int> bits(n);
    // Bit k is 1 when (7k + k/3) mod 5 < 2, which gives 1, 0, 0, 0, 0, 1 for k = 0 to 5. This
    // keeps the pattern from matching itself at small shifts.
    for (std::size_t k = 0; k < n; ++k) bits[k] = static_cast<int>((k * 7 + k / 3) % 5 < 2);
    return bits;
  }

  CTempFolder m_temp;
  CScriptedUi m_ui;
  std::string m_strBin;
  int m_nBoards = 0;
};

TEST_F(Jtagio, CountsThePodsOfEachLibrary) {
  unsigned char record[kPodInfoSize];
  // With no library open, a record reads as zero.
  jtagio_usb_get_info(0, record);
  EXPECT_EQ(PodInfoIdLow(record), 0u) << "no library: a zero record";

  struct Case {
    std::uint16_t nCode;
    int nPods;
    std::uint32_t nLastId;
    std::uint32_t nFlags;
  };
  // The u2 library serves one pod, 0x33, and the u1 library two, the last being 0x22; the board's
  // flags are checked on each.
  for (const Case& c : {Case{kJtagioCountUsb2, 1, 0x33, kPodFlagUsb2}, Case{kJtagioCountUsb, 2, 0x22, kPodFlagUsb}}) {
    SCOPED_TRACE(c.nCode);
    jtagio_open_pod_library(c.nCode, 1);
    EXPECT_EQ(jtagio_usb_device_count(), c.nPods);
    jtagio_usb_get_info(c.nPods - 1, record);
    EXPECT_EQ(PodInfoIdLow(record), c.nLastId);
    EXPECT_EQ(PodInfoIdHigh(record), 0u);
    EXPECT_EQ(PodInfoFlags(record), c.nFlags);
    // An index one past the library's pods gives a zeroed record.
    jtagio_usb_get_info(c.nPods, record);
    EXPECT_EQ(PodInfoIdLow(record), 0u) << "past the library's pods";
    EXPECT_EQ(PodInfoFlags(record), 0u);
    EXPECT_EQ(jtagio_get_pod_family(), 0) << "a count records no code";
    jtagio_close_pod_library();
    EXPECT_EQ(jtagio_is_open(), 0);
  }
}

TEST_F(Jtagio, ChoosesTheLibraryByPodIndexWhenNoFolderIsSet) {
  unsetenv("BROLVANE_PATH");  // bare names, found beside the program
  // A sanitizer's dlopen searches its own runtime's paths, not the program's.
  if (void* p = dlopen("xpod_u1.so", RTLD_NOW | RTLD_LOCAL))
    dlclose(p);
  else
    GTEST_SKIP() << "the loader does not search the program's folder here";
  struct Case {
    std::uint16_t nCode;
    int nFamily;
    const char* pPath;
  };
  // Two pods on the USB library: index 2 is the USB 2.0 library's first pod.
  for (const Case& c : {Case{0x32, 0x20, "xpod_u2.so"}, Case{0x31, 0x30, "xpod_u1.so"}, Case{0x20, 0x20, "xpod_u2.so"}}) {
    SCOPED_TRACE(c.nCode);
    jtagio_open_pod_library(c.nCode, 1);
    EXPECT_EQ(jtagio_io_error(), 0);
    EXPECT_EQ(jtagio_get_pod_family(), c.nFamily);
    EXPECT_STREQ(jtagio_library_path(), c.pPath);
  }
}

TEST_F(Jtagio, ReopeningTheSameFamilyKeepsTheLibraryAndItsChain) {
  jtagio_open_pod_library(0x30, 1);
  EXPECT_EQ(jtagio_library_path(), m_strBin + "/xpod_u1.so");
  jtagio_reset_tap(0, kPodStateIdle);
  // Every device is put in BYPASS before the family is opened again.
  Shift(0, IrBits(kBypassAll));
  const std::vector<int> pattern = Pattern(40);
  std::vector<int> out = pattern;
  out.resize(60, 0);

  jtagio_open_pod_library(0x31, 1);
  // A delay of 3 means all three one-bit bypass registers are still selected, so the library and
  // its simulated chain were not reloaded.
  EXPECT_EQ(Delay(pattern, Shift(1, out)), 3) << "still in BYPASS: the library was kept";

  // Counting pods loads its libraries apart: the port's library stays usable.
  for (std::uint16_t nCode : {kJtagioCountUsb2, kJtagioCountUsb}) {
    jtagio_open_pod_library(nCode, 1);
    EXPECT_GT(jtagio_usb_device_count(), 0);
    jtagio_close_pod_library();
  }
  // After the counts close, the port's library is still open, still of family 0x30, and still in
  // BYPASS.
  EXPECT_EQ(jtagio_is_open(), 1);
  EXPECT_EQ(jtagio_get_pod_family(), 0x30);
  EXPECT_EQ(Delay(pattern, Shift(1, out)), 3);

  // A different family loads the other library; after a TAP reset each device selects IDCODE, so
  // the first word is A's.
  jtagio_open_pod_library(0x20, 1);
  EXPECT_EQ(jtagio_library_path(), m_strBin + "/xpod_u2.so");
  jtagio_reset_tap(0, kPodStateIdle);
  EXPECT_EQ(Word(Shift(1, std::vector<int>(96, 0)), 0), kIdA) << "a fresh library after reset selects IDCODE";
}

TEST_F(Jtagio, ReadsTheIdcodesOfAThreeDeviceChain) {
  WriteBoard("device D A.bsd idcode 0x0ABCDEF1\n");
  jtagio_open_pod_library(0x30, 1);
  jtagio_reset_tap(0, kPodStateIdle);
  // 128 zero bits read out the four 32-bit IDCODEs in chain order.
  const std::vector<int> captured = Shift(1, std::vector<int>(128, 0));
  EXPECT_EQ(Word(captured, 0), kIdA);
  EXPECT_EQ(Word(captured, 32), kIdB);
  EXPECT_EQ(Word(captured, 64), kIdC);
  EXPECT_EQ(Word(captured, 96), 0x0ABCDEF1u) << "the board's IDCODE overrides the file's";
}

TEST_F(Jtagio, DataPatternReturnsAfterTheChainLength) {
  struct Case {
    const char* pName;
    std::vector<std::string> opcodes;
    int nChain;
  };
  // In EXTEST the chain is 12 + 15 + 6 = 33 bits; in BYPASS it is 3 bits, one per device.
  const Case cases[] = {{"BYPASS", kBypassAll, 3}, {"EXTEST", kExtestAll, kCellsA + kCellsB + kCellsC}};
  jtagio_open_pod_library(0x30, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pName);
    jtagio_reset_tap(0, kPodStateIdle);
    const std::vector<int> irCaptured = Shift(0, IrBits(c.opcodes));
    // Every device captures ...01 into its instruction register.
    EXPECT_EQ(irCaptured[0], 1);
    // Bits 0, 4 and 10 are the first bits of A, B and C; bit 1 is A's second.
    EXPECT_EQ(irCaptured[1], 0);
    EXPECT_EQ(irCaptured[4], 1);
    EXPECT_EQ(irCaptured[10], 1);
    // An odd length, longer than the chain, split over several shifts.
    const std::vector<int> pattern = Pattern(77);
    std::vector<int> out = pattern;
    // Padding with the chain length plus 5 zero bits lets the whole pattern emerge; for BYPASS
    // that is 77 + 3 + 5 = 85 bits.
    out.resize(pattern.size() + static_cast<std::size_t>(c.nChain) + 5, 0);
    EXPECT_EQ(Delay(pattern, Shift(1, out)), c.nChain);
    // An empty shift returns no bits.
    EXPECT_EQ(Shift(1, {}).size(), 0u);
  }
}

TEST_F(Jtagio, ExtestOutputReachesTheOtherPinsOfTheNet) {
  jtagio_open_pod_library(0x30, 1);
  jtagio_reset_tap(0, kPodStateIdle);
  Shift(0, IrBits({"0000", "000001", "11111"}));  // A EXTEST, B SAMPLE, C BYPASS
  for (int nLevel : {0, 1, 0}) {
    SCOPED_TRACE(nLevel);
    // The data path is A's 12 cells, then B's 15 cells, then C's single bypass bit, 28 bits in
    // all.
    std::vector<int> dr(kCellsA + kCellsB + 1, 0);
    // The cells of IO(1) start at 3 * 1 = 3, so its output cell is 4 and its control cell 5;
    // B.IO(2)'s input cell is 12 + 6 = 18.
    dr[3 * 1 + 1] = nLevel;  // A.IO(1) output cell
    dr[3 * 1 + 2] = 1;       // its control cell: enabled
    // The first shift drives the net on update; only the capture of the second shift can read it.
    Shift(1, dr);
    const std::vector<int> captured = Shift(1, dr);
    EXPECT_EQ(captured[kCellsA + 3 * 2], nLevel) << "B.IO(2) input cell";
    EXPECT_EQ(captured[3 * 1], nLevel) << "A.IO(1) reads its own pin";
  }
  // A floating output leaves the net to its pull-up.
  std::vector<int> dr(kCellsA + kCellsB + 1, 0);
  Shift(1, dr);
  EXPECT_EQ(Shift(1, dr)[kCellsA + 3 * 2], 1);
}

TEST_F(Jtagio, InjectedFaultsShowInTheCapturedBits) {
  const std::vector<int> pattern = Pattern(40);
  std::vector<int> out = pattern;
  out.resize(100, 0);
  WriteBoard("fault tdo 0\n");
  jtagio_open_pod_library(0x30, 1);  // a controller start reads the changed board
  jtagio_reset_tap(0, kPodStateIdle);
  // A TDO stuck at 0 or at 1 returns only that value, whatever was sent in.
  EXPECT_EQ(Shift(1, out), std::vector<int>(100, 0));
  WriteBoard("fault tdo 1\n");
  jtagio_open_pod_library(0x30, 1);  // a controller start reads the changed board
  jtagio_reset_tap(0, kPodStateIdle);
  EXPECT_EQ(Shift(1, out), std::vector<int>(100, 1));

  WriteBoard("fault break B\n");
  jtagio_open_pod_library(0x30, 1);  // a controller start reads the changed board
  jtagio_reset_tap(0, kPodStateIdle);
  const std::vector<int> broken = Shift(1, out);
  // A and B still shift out their IDCODEs, but past 64 bits only ones come back and the pattern
  // never returns.
  EXPECT_EQ(Word(broken, 0), kIdA);
  EXPECT_EQ(Word(broken, 32), kIdB);
  EXPECT_EQ(Delay(pattern, broken), -1) << "nothing sent into TDI comes back";
  EXPECT_EQ(std::vector<int>(broken.begin() + 64, broken.end()), std::vector<int>(36, 1));

  WriteBoard("fault idcode B 0x00000001\n");
  jtagio_open_pod_library(0x30, 1);  // a controller start reads the changed board
  jtagio_reset_tap(0, kPodStateIdle);
  // B's IDCODE, the second word, is replaced by 1.
  EXPECT_EQ(Word(Shift(1, std::vector<int>(96, 0)), 32), 1u);

  WriteBoard("fault ircapture C 10110\n");
  jtagio_open_pod_library(0x30, 1);  // a controller start reads the changed board
  jtagio_reset_tap(0, kPodStateIdle);
  const std::vector<int> ir = Shift(0, IrBits(kBypassAll));
  // C's capture string comes out rightmost character first, as 0, 1, 1, 0, 1 at bits 10 to 14.
  EXPECT_EQ(std::vector<int>(ir.begin() + 10, ir.end()), (std::vector<int>{0, 1, 1, 0, 1}));
  EXPECT_EQ(ir[4], 1) << "B keeps its own capture";
}

TEST_F(Jtagio, ReportsLibrariesThatCannotServe) {
  unsetenv("BROLVANE_PATH");
  setenv("BROLVANE_DLL", "no_such_pod_library.so", 1);
  m_ui.ExpectMessageBox("Unable to load no_such_pod_library.so");
  jtagio_open_pod_library(0x30, 1);
  // A library that cannot be loaded sets the error flag and leaves nothing open.
  EXPECT_EQ(jtagio_io_error(), 1);
  EXPECT_EQ(jtagio_is_open(), 0);

  // A library without the driver entries stays loaded but calls nothing.
  setenv("BROLVANE_DLL", "libm.so.6", 1);
  m_ui.ExpectMessageBox("Invalid DLL (missing entries): libm.so.6");
  jtagio_open_pod_library(0x30, 1);
  EXPECT_EQ(jtagio_is_open(), 1);
  EXPECT_EQ(jtagio_usb_device_count(), 0);
  unsigned char buffer[4] = {0xA5, 0, 0, 0};
  // The scan returns 0 and does not write the buffer, which keeps its 0xA5.
  EXPECT_EQ(jtagio_scan_io(1, 8, buffer, buffer, kPodStateIdle), 0);
  EXPECT_EQ(buffer[0], 0xA5);
  m_ui.VerifyAllShown();
}

TEST_F(Jtagio, FailedCountLeavesThePortsLibraryLoaded) {
  jtagio_open_pod_library(0x30, 1);
  ASSERT_EQ(jtagio_get_pod_family(), 0x30);
  setenv("BROLVANE_DLL", "no_such_pod_library.so", 1);
  m_ui.ExpectMessageBox("no_such_pod_library.so", IDOK, true);
  jtagio_open_pod_library(kJtagioCountUsb2, 1);
  // This close releases only the failed count, so the port's family-0x30 library remains open.
  jtagio_close_pod_library();  // closes the count, which never loaded
  EXPECT_EQ(jtagio_is_open(), 1);
  EXPECT_EQ(jtagio_get_pod_family(), 0x30);
}

TEST_F(Jtagio, ChainVectorsJoinAndSplitDeviceBits) {
  // Device 1 has a 10-bit instruction register and a 20-bit data register; the three instruction
  // lengths total 4 + 10 + 40 = 54.
  const JtagioChainEntry chain[] = {{4, 0xF, 1}, {10, 0x3FF, 20}, {40, 0, 3}};
  jtagio_set_chain(3, chain);
  const unsigned char opcode[2] = {0x5A, 0x02};  // 10 bits: 10 0101 1010
  unsigned char vector[16] = {};
  int nLength = 0;
  jtagio_build_ir_vector(1, opcode, vector, &nLength);
  EXPECT_EQ(nLength, 54);
  unsigned char back[2] = {};
  // The 10-bit opcode placed for device 1 reads back unchanged from that device's slot.
  jtagio_extract_ir_bits(1, vector, 0, 10, back);
  EXPECT_EQ(back[0], 0x5A);
  EXPECT_EQ(back[1], 0x02);
  jtagio_extract_bits(vector, 0, 4, back);
  EXPECT_EQ(back[0], 0x0F) << "idle bits of the first device";
  // Bits 14 to 21 lie inside device 2's 40-bit instruction slot.
  jtagio_extract_bits(vector, 14, 8, back);
  EXPECT_EQ(back[0], 0xFF) << "a long register idles in all ones";

  jtagio_select_device(1);
  JtagioChainEntry entry{};
  int nDrBefore = 0, nDrAfter = 0, nIrBefore = 0, nIrAfter = 0;
  jtagio_get_chain_lengths(&entry, &nDrBefore, &nDrAfter, &nIrBefore, &nIrAfter);
  EXPECT_EQ(entry.nDrLength, 20u);
  // Device 1 has 1 data bit before it and 3 after, and 4 instruction bits before it and 40 after.
  EXPECT_EQ((std::vector<int>{nDrBefore, nDrAfter, nIrBefore, nIrAfter}), (std::vector<int>{1, 3, 4, 40}));

  unsigned char dest[3] = {0xFF, 0xFF, 0xFF};
  const unsigned char src[1] = {0x00};
  jtagio_insert_bits(dest, src, 6, 5);
  // Only bits 5 through 10 are cleared: 0x1F keeps bits 0 to 4, and 0xF8 keeps bits 11 and up.
  EXPECT_EQ(dest[0], 0x1F);
  EXPECT_EQ(dest[1], 0xF8) << "bits outside the inserted ones stay";
}

TEST_F(Jtagio, OutOfRangeArgumentEndsTheProgramWithALogLine) {
  const std::string strOldDir = std::filesystem::current_path().string();
  // EXPECT_EXIT runs each call in a child process, and the current folder decides where the error
  // log is written, so it is moved into the temporary folder.
  ASSERT_EQ(chdir(m_temp.Path().c_str()), 0);
  unsigned char buffer[2] = {};
  jtagio_set_chain(0, nullptr);
  // State 7 is out of range and ends the program with code 1; with the chain emptied, selecting
  // device 0 does the same.
  EXPECT_EXIT(jtagio_scan_io(1, 8, buffer, buffer, 7), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(jtagio_select_device(0), ::testing::ExitedWithCode(1), "") << "empty chain";
  ASSERT_EQ(chdir(strOldDir.c_str()), 0);
  const std::string strLog = CTempFolder::Read(m_temp.Path() + "brlvERR.log");
  // One log line per exit, each naming the argument it refused, 7 and then 0. The first line ends
  // in a time stamp.
  EXPECT_TRUE(::testing::internal::RE::FullMatch(
      strLog,
      "SoftwareError\\( jtagio\\.cpp:[0-9]+ \\[ 7 \\]\\) : [A-Z][a-z][a-z] [A-Z][a-z][a-z] [ 1-3][0-9] "
      "[0-9][0-9]:[0-9][0-9]:[0-9][0-9] [0-9][0-9][0-9][0-9]\n"
      "SoftwareError\\( jtagio\\.cpp:[0-9]+ \\[ 0 \\]\\) : .*\n"))
      << strLog;
}

}  // namespace jtagio_test
}  // namespace tavrin
