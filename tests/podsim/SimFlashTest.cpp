// The simulated flash chips, driven as the flash engine drives them: through
// the pod library's entries, with EXTEST bus cycles on a bus master's pins.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "SimBoard.h"
#include "SimFlash.h"
#include "devicedialogs/TempFolder.h"
#include "podsim/PodsimFiles.h"
#include "port/jtagio/jtagio.h"
#include "support/ScriptedUi.h"

namespace tavrin::podsim {
namespace sim_flash_test {

using test::CTempFolder;

// Where the bus master's IO pins go. Each IO(k) has an input cell 3k, an
// output cell 3k+1 and a control cell 3k+2 that enables it with 1.
struct BusMap {
  // Each value is a pin number k, so a field addresses cells 3k to 3k+2. The defaults match the
  // pins ChipBoard wires up: A0-A21 on IO(0..21), D0-D15 on IO(22..37), then CE#, OE#, WE#, BYTE#,
  // RESET#, WP#, RY/BY# on IO(38..44). ALE sits on IO(45), which only the latch board uses.
  int nA = 0, nD = 22, nCe = 38, nOe = 39, nWe = 40, nByte = 41, nReset = 42, nWp = 43, nRyBy = 44, nAle = 45;
  int nAddressBits = 22;
  int nDataBits = 16;
  // 48 pins give 144 boundary cells, the count the clock test uses for its timing, and the pin
  // count MakeBsdl gets in SetUp.
  int nPins = 48;
};

// One bus master in EXTEST: sets pins, scans, reads what it captured.
class CBus {
 public:
  // All cells start at 0, so every pin is released until driven. The active-low strobes and
  // control lines are driven high (inactive, BYTE# high being word mode) and ALE low. Nothing
  // reaches the chip until the first Scan.
  explicit CBus(const BusMap& map) : m_map(map), m_anCells(static_cast<std::size_t>(3 * map.nPins), 0) {
    for (int nPin : {m_map.nCe, m_map.nOe, m_map.nWe, m_map.nByte, m_map.nReset, m_map.nWp}) Drive(nPin, 1);
    Drive(m_map.nAle, 0);
  }
  // Only sets the cells; the chip sees the new level at the next Scan. The control cell at 1 turns
  // the output on.
  void Drive(int nPin, int nLevel) {
    m_anCells[static_cast<std::size_t>(3 * nPin + 1)] = nLevel;
    m_anCells[static_cast<std::size_t>(3 * nPin + 2)] = 1;
  }
  // Clears only the control cell, so the output cell keeps its last value and comes back unchanged
  // if the pin is driven again.
  void Release(int nPin) { m_anCells[static_cast<std::size_t>(3 * nPin + 2)] = 0; }
  // Reads the input cell from the last Scan's capture, so at least one Scan must come first.
  int Level(int nPin) const { return m_anCaptured[static_cast<std::size_t>(3 * nPin)]; }
  // Packs cell k into bit k % 8 of byte k / 8; for 144 cells that is 18 bytes. The first argument
  // 1 shifts the boundary cells, whereas Load passes 0 to shift the 4-bit instruction.
  void Scan() {
    const std::size_t n = m_anCells.size();
    std::vector<unsigned char> out((n + 7) / 8, 0), in(out.size(), 0);
    for (std::size_t k = 0; k < n; ++k)
      if (m_anCells[k]) out[k / 8] |= static_cast<unsigned char>(1u << (k % 8));
    jtagio_scan_io(1, static_cast<int>(n), out.data(), in.data(), kPodStateIdle);
    // The capture replaces the previous one whole, so Level and Captured always describe the
    // latest Scan.
    m_anCaptured.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) m_anCaptured[k] = (in[k / 8] >> (k % 8)) & 1;
  }
  // BYTE# low selects byte mode. It also narrows DataBits to 8, so Data, ReleaseData and Captured
  // leave DQ8-DQ15 alone from then on.
  void ByteMode(bool bOn) {
    m_bByteMode = bOn;
    Drive(m_map.nByte, bOn ? 0 : 1);
  }
  // In byte mode the address is a byte address whose bit 0 goes out on DQ15 (A-1).
  void Address(std::uint32_t a) {
    // Example: byte address 0xAA puts 0 on DQ15 and word address 0x55 on A0 up, which is how the
    // CFI byte-mode case reaches the query at word 55h. ReleaseData leaves DQ15 driven in byte
    // mode because DataBits is 8 then.
    if (m_bByteMode) {
      Drive(m_map.nD + 15, static_cast<int>(a & 1));
      a >>= 1;
    }
    // Bits above nAddressBits are dropped.
    for (int i = 0; i < m_map.nAddressBits; ++i) Drive(m_map.nA + i, static_cast<int>((a >> i) & 1));
  }
  void Data(std::uint32_t v) {
    // Drives DataBits lines, so in byte mode only DQ0-DQ7 and DQ15 keeps its A-1 level.
    for (int i = 0; i < DataBits(); ++i) Drive(m_map.nD + i, static_cast<int>((v >> i) & 1));
  }
  void ReleaseData() {
    for (int i = 0; i < DataBits(); ++i) Release(m_map.nD + i);
  }
  std::uint32_t Captured() const {
    std::uint32_t v = 0;
    // Assembles from the highest data line down, so DQ0 ends in bit 0. Lines the chip does not
    // drive read whatever the capture gives, which is FFFFh in the reset test.
    for (int i = DataBits() - 1; i >= 0; --i) v = (v << 1) | static_cast<std::uint32_t>(Level(m_map.nD + i));
    return v;
  }
  // All three are active low: 0 asserts. OE# is driven high in every write cycle.
  void Strobes(int nCe, int nOe, int nWe) {
    Drive(m_map.nCe, nCe);
    Drive(m_map.nOe, nOe);
    Drive(m_map.nWe, nWe);
  }
  // The engine's write cycle: address and data with CE#, then WE#, then both off.
  void Write(std::uint32_t a, std::uint32_t v) {
    // Three scans: the first sets address and data with CE# low, so WE# falls with both already
    // stable. The third raises CE# and WE# together. The latch test shows the chip takes the
    // address at the later falling edge and the data at the first rising edge, so both come from
    // this call's values.
    Address(a);
    Data(v);
    Strobes(0, 1, 1);
    Scan();
    Strobes(0, 1, 0);
    Scan();
    Strobes(1, 1, 1);
    Scan();
  }
  // Applies the cycles in vector order, three scans each.
  void Writes(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& cycles) {
    for (const auto& [a, v] : cycles) Write(a, v);
  }
  // The engine's read cycle: the data the chip drove while CE# and OE# were
  // low, captured at the start of the scan that ends the access.
  std::uint32_t Read(std::uint32_t a) {
    // Deselecting first lets the address change with no access open. Releasing the data lines
    // keeps the master from driving against the chip; the clock test counts that as a contention.
    Strobes(1, 1, 1);
    Address(a);
    ReleaseData();
    Strobes(0, 0, 1);
    // This scan opens the access; the next scan's capture holds what the chip drove meanwhile. A
    // read is therefore two scans, the figure the scan count in the clock test is built on.
    Scan();
    Strobes(1, 1, 1);
    Scan();
    return Captured();
  }
  // Reads at a until done says so; the number of reads, or -1 after nMax.
  int PollUntil(std::uint32_t a, const std::function<bool(std::uint32_t)>& done, int nMax = 20000) {
    for (int n = 1; n <= nMax; ++n)
      if (done(Read(a))) return n;
    return -1;
  }

 private:
  // 8 in byte mode regardless of the map's width.
  int DataBits() const { return m_bByteMode ? 8 : m_map.nDataBits; }

  BusMap m_map;
  // Three cells per pin, in the input/output/control order that Drive, Release and Level index.
  std::vector<int> m_anCells;
  // Empty until the first Scan.
  std::vector<int> m_anCaptured;
  bool m_bByteMode = false;
};

// " x8x16 " does not contain " x8 ", so MapFor and ChipBoard give this chip all 16 data lines.
const char* const kAmdChip =
    "amd x8x16 64K id 0x01 0x227E 0x2210 0x2200 blocks 4x4K,3x16K buffer 32 times 4 4 4 6 max 2 2 2 2";
// The blocks are 16K bytes, 2000h words, so block 1 starts at word 2000h; that is where the lock
// tests write.
const char* const kIntelChip = "intel x16 64K id 0x89 0x8818 blocks 4x16K times 4 0 4 0 max 2 0 2 0";
// An x8 part: ChipBoard wires only D0-D7, and MapFor reads 8 bits, so an idle read gives FFh.
const char* const kJedecChip = "jedec x8 128K id 0xBF 0xB5 blocks 32x4K";
// The vcc and vpp values come back from CFI offsets 1Bh-1Eh in the query test.
const char* const kIntelVoltsChip = "intel x16 64K id 0x89 0x8818 blocks 4x16K vcc 0x30 0x33 vpp 0x50 0x55";

// AMD command cycles at word addresses.
const std::vector<std::pair<std::uint32_t, std::uint32_t>> kUnlock = {{0x555, 0xAA}, {0x2AA, 0x55}};
// Example: Amd(0x90) gives 555h/AAh, 2AAh/55h, 555h/90h.
std::vector<std::pair<std::uint32_t, std::uint32_t>> Amd(std::uint32_t nCmd) {
  auto v = kUnlock;
  v.emplace_back(0x555, nCmd);
  return v;
}

// Bit 7 is the ready bit of the Intel status register, and the data-polling bit on AMD chips.
constexpr bool Dq7(std::uint32_t v) { return (v & 0x80) != 0; }

// An x8 chip answers on the low byte only.
BusMap MapFor(const std::string& strChip) {
  BusMap map;
  if (strChip.find(" x8 ") != std::string::npos) map.nDataBits = 8;
  return map;
}

class SimFlash : public ::testing::Test {
 protected:
  void SetUp() override {
    // Uses the directory of the running test executable, read through /proc/self/exe.
    m_strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", m_strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    // The bus master's description: 48 pins, matching BusMap::nPins.
    test::WriteFile(m_temp.Path() + "m.bsd", test::MakeBsdl("BUSM", 4, 0x0B5E0001, 48));
    // Counters reads this file back.
    setenv("BROLVANE_COUNTERS", (m_temp.Path() + "counters").c_str(), 1);
  }
  void TearDown() override {
    // Closes the library before the board variable is unset.
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    unsetenv("BROLVANE_COUNTERS");
  }
  // A board with the chip on the standard pins, plus strExtra.
  static std::string ChipBoard(const std::string& strChip, const std::string& strExtra = "",
                               const std::string& strOptions = "clock scans\n") {
    // x8 parts get D0-D7 only. RY/BY# has a pull-up, so the line reads 1 unless the chip pulls it
    // low; the fault test reads 0 only when the chip never gets ready. strOptions defaults to
    // "clock scans", which the timing tests count on; VirtualTimeNeverFallsBehindTheWallClock
    // passes "" instead.
    const bool bX8 = strChip.find(" x8 ") != std::string::npos;
    return "pod u1 0x1\ndevice M m.bsd\n" + strOptions + "flash F " + strChip + "\nflash F A0 M.IO(0..21)\n" +
           (bX8 ? "flash F D0 M.IO(22..29)\n" : "flash F D0 M.IO(22..37)\n") +
           "flash F CE M.IO(38)\nflash F OE M.IO(39)\nflash F WE M.IO(40)\nflash F BYTE M.IO(41)\n"
           "flash F RESET M.IO(42)\nflash F WP M.IO(43)\nflash F RYBY M.IO(44)\npullup M.IO(44)\n" +
           strExtra;
  }
  // Loads the board through the pod library and puts the bus master in EXTEST.
  void Load(const std::string& strBoard) {
    // Reopening after close starts each board from a fresh chip and fresh counters; the clock test
    // needs both when it compares two runs.
    jtagio_close_pod_library();
    // A new file name on every load, so each board of a test keeps its own file.
    const std::string strPath = m_temp.Path() + "b" + std::to_string(++m_nBoards) + ".board";
    test::WriteFile(strPath, strBoard);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
    // Parses the board here first, so a bad board fails with its first error and the library is
    // never opened on it.
    CSimBoard check;
    ASSERT_TRUE(check.Load(strPath)) << check.Errors()[0];
    jtagio_open_pod_library(0x30, 1);
    ASSERT_EQ(jtagio_io_error(), 0);
    jtagio_reset_tap(0, kPodStateIdle);
    // A zero 4-bit instruction, shifted with no capture, puts the master in EXTEST before any CBus
    // scan.
    unsigned char extest = 0;
    jtagio_scan_io(0, 4, &extest, nullptr, kPodStateIdle);
  }
  std::map<std::string, std::uint64_t> Counters() {
    // Called before the file is read. Every counter name appears once per line as name then value;
    // a repeated name keeps its last value.
    jtagio_logging_off();
    std::map<std::string, std::uint64_t> counters;
    std::ifstream in(m_temp.Path() + "counters");
    std::string strName;
    std::uint64_t n = 0;
    while (in >> strName >> n) counters[strName] = n;
    return counters;
  }

  CTempFolder m_temp;
  test::CScriptedUi m_ui;
  std::string m_strBin;
  int m_nBoards = 0;
};

// Each case writes its commands, then reads CFI offsets and compares the values.
TEST_F(SimFlash, AnswersTheCfiQueryInWordAndByteMode) {
  using Cycles = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  struct Case {
    const char* pWhat;
    const char* pChip;
    bool bByteMode;
    Cycles writes;
    Cycles reads;  // address, value expected
  };
  // In byte mode every word offset doubles: word 10h is byte 20h, and word 27h is byte 4Eh. The
  // write at byte AAh reaches word 55h through DQ15.
  const Case cases[] = {
      {"AMD word mode: 98h at 55h",
       kAmdChip,
       false,
       {{0x55, 0x98}},
       {{0x10, 0x51},
        {0x11, 0x52},
        {0x12, 0x59},
        {0x13, 0x02},
        {0x1F, 4},
        {0x22, 6},
        {0x27, 16},
        {0x28, 2},
        {0x2A, 5},
        {0x2C, 2},
        {0x2D, 3},
        {0x2F, 0x10},
        {0x31, 2},
        {0x33, 0x40},
        {0x40, 'P'}}},
      {"AMD byte mode: the table at byte address 2 x offset",
       kAmdChip,
       true,
       {{0xAA, 0x98}},
       {{0x20, 0x51}, {0x22, 0x52}, {0x24, 0x59}, {0x26, 0x02}, {0x4E, 16}}},
      {"AMD: 98h elsewhere is no query", kAmdChip, false, {{0x56, 0x98}}, {{0x10, 0xFFFF}}},
      {"AMD: F0h leaves the query", kAmdChip, false, {{0x55, 0x98}, {0, 0xF0}}, {{0x10, 0xFFFF}}},
      {"Intel: 98h at any address",
       kIntelChip,
       false,
       {{0x1234, 0x98}},
       {{0x10, 0x51}, {0x12, 0x59}, {0x13, 0x01}, {0x22, 0}, {0x2C, 1}, {0x2F, 0x40}}},
      {"Intel: the supply voltages of the board line",
       kIntelVoltsChip,
       false,
       {{0, 0x98}},
       {{0x1B, 0x30}, {0x1C, 0x33}, {0x1D, 0x50}, {0x1E, 0x55}}},
      {"Intel: the default supplies when the board line names none", kIntelChip, false, {{0, 0x98}},
       {{0x1B, 0x27}, {0x1C, 0x36}, {0x1D, 0}, {0x1E, 0}}},
      {"Intel: FFh leaves the query", kIntelChip, false, {{0x1234, 0x98}, {0, 0xFF}}, {{0x10, 0xFFFF}}},
      {"JEDEC-only part: no query", kJedecChip, false, {{0x55, 0x98}}, {{0x10, 0xFF}, {0x11, 0xFF}}},
  };
  // Every case loads a new board, so no query mode carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(c.pChip));
    // The JEDEC x8 case reads 8 bits, so its no-query result is FFh rather than FFFFh.
    CBus bus{MapFor(c.pChip)};
    bus.ByteMode(c.bByteMode);
    bus.Writes(c.writes);
    for (const auto& [a, v] : c.reads) EXPECT_EQ(bus.Read(a), v) << std::hex << "at " << a;
  }
}

TEST_F(SimFlash, GivesItsIdsInAutoselectAndIdentifierModes) {
  struct Case {
    const char* pWhat;
    std::string strChip;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reads;
  };
  // The Intel lock bit is read at 2002h, block 1 (2000h) plus 2, and the board line ends in "
  // locked".
  const Case cases[] = {
      {"AMD autoselect with the 7Eh extended codes",
       kAmdChip,
       Amd(0x90),
       {{0, 0x0001}, {1, 0x227E}, {0x0E, 0x2210}, {0x0F, 0x2200}, {2, 0}}},
      {"AMD: F0h back to the array",
       kAmdChip,
       [] {
         // After autoselect, F0h at any address brings back the erased array, FFFFh at the id
         // addresses.
         auto v = Amd(0x90);
         v.emplace_back(0, 0xF0);
         return v;
       }(),
       {{0, 0xFFFF}, {1, 0xFFFF}}},
      {"JEDEC-only part", kJedecChip, Amd(0x90), {{0, 0xBF}, {1, 0xB5}}},
      {"Intel: 90h, ids and the lock bit at block + 2",
       std::string(kIntelChip) + " locked",
       {{0, 0x90}},
       {{0, 0x0089}, {1, 0x8818}, {0x2002, 1}, {0x2003, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(c.strChip));
    CBus bus{MapFor(c.strChip)};
    bus.Writes(c.writes);
    for (const auto& [a, v] : c.reads) EXPECT_EQ(bus.Read(a), v) << std::hex << "at " << a;
  }
}

TEST_F(SimFlash, AmdProgramsWordsAndFailsOnAOneOverAZero) {
  // Word 100h starts erased, so the first program gives exactly 1234h and word 101h stays FFFFh.
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  bus.Writes(Amd(0xA0));
  bus.Write(0x100, 0x1234);
  EXPECT_EQ(bus.Read(0x100), 0x1234u);
  EXPECT_EQ(bus.Read(0x101), 0xFFFFu);

  // A 1 over a 0: status mode with DQ5 once the time is up, until F0h.
  bus.Writes(Amd(0xA0));
  // FF00h over 1234h asks for 1s where 1234h has 0s, so the program fails. The array keeps 1234h &
  // FF00h = 1200h, the value read after F0h.
  bus.Write(0x100, 0xFF00);
  // Waits for DQ5, which turns on only after the program time runs out.
  EXPECT_GT(bus.PollUntil(0x100, [](std::uint32_t v) { return (v & 0x20) != 0; }), 0);
  const std::uint32_t nStatus = bus.Read(0x100);
  EXPECT_TRUE(Dq7(nStatus)) << "DQ7 shows bit 7 of the data inverted";
  bus.Writes(Amd(0xA0));
  bus.Write(0x200, 0x0000);
  // While failed, the chip answers with status at any address, so a set DQ5 at 200h means the new
  // A0h was not taken.
  EXPECT_NE(bus.Read(0x200) & 0x20, 0u) << "still failed: the program command was ignored";
  bus.Write(0, 0xF0);
  EXPECT_EQ(bus.Read(0x100), 0x1200u) << "program only clears bits";
  EXPECT_EQ(bus.Read(0x200), 0xFFFFu);

  // Unlock bypass: one A0h a word, 90h 00h to leave it.
  bus.Writes(Amd(0x20));
  // Amd(0x20) enters unlock bypass. Inside it one A0h cycle at any address is enough before each
  // word; 90h then 00h leaves it.
  bus.Writes({{0, 0xA0}, {0x300, 0x5555}, {0, 0xA0}, {0x301, 0xAAAA}, {0, 0x90}, {0, 0x00}});
  EXPECT_EQ(bus.Read(0x300), 0x5555u);
  EXPECT_EQ(bus.Read(0x301), 0xAAAAu);
  // Outside bypass a lone A0h needs its unlock cycles, so word 302h stays erased.
  bus.Writes({{0, 0xA0}, {0x302, 0x0000}});
  EXPECT_EQ(bus.Read(0x302), 0xFFFFu) << "A0h alone no longer programs";
}

TEST_F(SimFlash, AmdWriteBufferProgramsAPageAndAbortsAcrossOne) {
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  // 25h at the block, count - 1, the words, 29h: 16 words fill the 32-byte buffer.
  bus.Writes(kUnlock);
  // 25h and the count go to an address in block 1 (800h-FFFh). Count 2 means three words; 29h at
  // the block starts the program.
  bus.Writes({{0x810, 0x25}, {0x810, 2}, {0x810, 0x1111}, {0x811, 0x2222}, {0x812, 0x3333}, {0x810, 0x29}});
  EXPECT_EQ(bus.Read(0x810), 0x1111u);
  EXPECT_EQ(bus.Read(0x812), 0x3333u);

  // A word outside the page of the first: abort, DQ1, until the three-cycle reset.
  bus.Writes(kUnlock);
  // The 32-byte buffer is 16 words, so 820h's page is 820h-82Fh. The second word at 830h lies
  // outside it, and that aborts the buffer.
  bus.Writes({{0x820, 0x25}, {0x820, 1}, {0x820, 0x0000}, {0x830, 0x0000}});
  EXPECT_EQ(bus.Read(0x820) & 0x02, 0x02u);
  bus.Write(0, 0xF0);
  EXPECT_EQ(bus.Read(0x820) & 0x02, 0x02u) << "F0h alone does not end the abort";
  // The full unlock, unlock, F0h sequence ends the abort and the array reads erased again.
  bus.Writes(Amd(0xF0));
  EXPECT_EQ(bus.Read(0x820), 0xFFFFu);
}

TEST_F(SimFlash, IntelProgramsWordsAndReadsStatusUntilFF) {
  Load(ChipBoard(kIntelChip));
  CBus bus{BusMap{}};
  // 40h then the word: the first poll already shows ready, so the program finishes within one
  // read.
  bus.Writes({{0x100, 0x40}, {0x100, 0x1234}});
  EXPECT_EQ(bus.PollUntil(0x100, [](std::uint32_t v) { return Dq7(v); }), 1);
  EXPECT_EQ(bus.Read(0x5000), 0x80u) << "reads give the status register at any address";
  bus.Write(0, 0x50);
  EXPECT_EQ(bus.Read(0x100), 0x80u) << "clearing the status leaves read-status mode alone";
  bus.Write(0, 0xFF);
  EXPECT_EQ(bus.Read(0x100), 0x1234u);
  // 10h is taken as a program command too. 1234h & FF00h = 1200h, and afterwards reads give the
  // array with no error.
  bus.Writes({{0x100, 0x10}, {0x100, 0xFF00}, {0, 0xFF}});
  EXPECT_EQ(bus.Read(0x100), 0x1200u) << "program only clears bits; a 1 over a 0 is no error";
}

TEST_F(SimFlash, AmdErasesASectorOrTheWholeChipWithDq7Polling) {
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  // Blocks 0 (words 0-7FFh) and 1 (800h-FFFh) get data; the sector erase hits block 1.
  for (std::uint32_t a : {0x10u, 0x810u, 0x4000u}) {
    bus.Writes(Amd(0xA0));
    bus.Write(a, 0x0F0F);
  }
  bus.Writes(Amd(0x80));
  bus.Writes(kUnlock);
  bus.Write(0x800, 0x30);
  // DQ7 reads 0 because the erase target is FFh and data polling shows bit 7 inverted. DQ3 is
  // already set on the first read.
  const std::uint32_t nFirst = bus.Read(0x800);
  EXPECT_FALSE(Dq7(nFirst)) << "DQ7 reads 0 while erasing";
  EXPECT_EQ(nFirst & 0x08, 0x08u) << "DQ3: the erase has begun";
  // More than one read: the erase takes time.
  EXPECT_GT(bus.PollUntil(0x800, [](std::uint32_t v) { return Dq7(v); }), 1);
  EXPECT_EQ(bus.Read(0x810), 0xFFFFu);
  EXPECT_EQ(bus.Read(0x10), 0x0F0Fu) << "another block keeps its data";

  // The chip erase clears the two words the sector erase left.
  bus.Writes(Amd(0x80));
  bus.Writes(Amd(0x10));
  EXPECT_GT(bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); }), 1);
  for (std::uint32_t a : {0x10u, 0x4000u}) EXPECT_EQ(bus.Read(a), 0xFFFFu) << std::hex << a;
}

TEST_F(SimFlash, AmdToggleBitFlipsOncePerReadAccessNotPerScan) {
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  bus.Writes(Amd(0x80));
  bus.Writes(kUnlock);
  bus.Write(0x800, 0x30);
  // Three accesses in a row: DQ6 must change between each pair. DQ2 toggles only inside the sector
  // being erased, so two reads at 10h agree.
  const std::uint32_t a = bus.Read(0x800), b = bus.Read(0x800), c = bus.Read(0x800);
  EXPECT_NE(a & 0x40, b & 0x40);
  EXPECT_NE(b & 0x40, c & 0x40);
  EXPECT_NE(a & 0x04, b & 0x04) << "DQ2 toggles on reads inside the erasing block";
  EXPECT_EQ(bus.Read(0x10) & 0x04, bus.Read(0x10) & 0x04) << "and not outside it";

  // One access held over four scans: the same DQ6 in each capture.
  bus.Address(0x800);
  bus.ReleaseData();
  bus.Strobes(0, 0, 1);
  bus.Scan();
  std::vector<std::uint32_t> held;
  for (int i = 0; i < 3; ++i) {
    bus.Scan();
    held.push_back(bus.Captured() & 0x40);
  }
  bus.Strobes(1, 1, 1);
  bus.Scan();
  EXPECT_EQ(held[0], held[1]);
  EXPECT_EQ(held[1], held[2]);

  // Once ready, reads give the array, so two reads match.
  bus.PollUntil(0x800, [](std::uint32_t v) { return Dq7(v); });
  EXPECT_EQ(bus.Read(0x800), bus.Read(0x800)) << "ready: the array, no toggling";
}

TEST_F(SimFlash, IntelErasesBlocksAndKeepsLockedOnesUntilUnlocked) {
  Load(ChipBoard(std::string(kIntelChip) + " locked"));
  CBus bus{BusMap{}};
  // Programming a locked block: 92h is SR.7 ready, SR.4 program error and SR.1 locked.
  bus.Writes({{0x2000, 0x40}, {0x2000, 0x0000}});
  EXPECT_EQ(bus.Read(0x2000), 0x92u) << "SR.4 and SR.1: the block is locked";
  // 50h clears the previous errors first, so A2h shows only this erase's SR.5 and SR.1 beside
  // SR.7.
  bus.Writes({{0, 0x50}, {0x2000, 0x20}, {0x2000, 0xD0}});
  EXPECT_EQ(bus.Read(0x2000), 0xA2u) << "SR.5 and SR.1";

  // 60h D0h at 2000h clears that block's lock, and 70h brings the status back to poll. Reading
  // 6002h afterwards shows another block still locked.
  bus.Writes({{0, 0x50}, {0, 0x60}, {0x2000, 0xD0}, {0, 0x70}});
  EXPECT_GT(bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); }), 0);
  EXPECT_EQ(bus.Read(0), 0x80u);
  bus.Write(0, 0x90);
  EXPECT_EQ(bus.Read(0x2002), 0u) << "unlocked";
  EXPECT_EQ(bus.Read(0x6002), 1u) << "the next block stays locked";

  // Programs 2010h, erases block 2000h and checks that the word is gone. That proves the block
  // both programs and erases now.
  bus.Writes({{0x2000, 0x40}, {0x2010, 0x1234}});
  bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); });
  bus.Writes({{0x2000, 0x20}, {0x2000, 0xD0}});
  EXPECT_FALSE(Dq7(bus.Read(0x2000)));
  EXPECT_GT(bus.PollUntil(0x2000, [](std::uint32_t v) { return Dq7(v); }), 1);
  EXPECT_EQ(bus.Read(0x2000), 0x80u);
  bus.Write(0, 0xFF);
  EXPECT_EQ(bus.Read(0x2010), 0xFFFFu);

  // 60h 01h sets the lock again, read back through 90h.
  bus.Writes({{0, 0x60}, {0x2000, 0x01}});
  bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); });
  bus.Write(0, 0x90);
  EXPECT_EQ(bus.Read(0x2002), 1u) << "locked again with 60h 01h";
}

TEST_F(SimFlash, IntelStatusRegisterReportsEachErrorUntilCleared) {
  using Cycles = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  struct Case {
    const char* pWhat;
    std::string strExtra;
    int nWp;
    Cycles writes;
    std::uint32_t nStatus;
  };
  // Status bits: 80h ready, 10h program error, 20h erase error, 08h the WP pin low (VPEN). A
  // sequence error sets both 10h and 20h, giving B0h.
  const Case cases[] = {
      {"program", "", 1, {{0x100, 0x40}, {0x100, 0}}, 0x80},
      {"program error", "fault flash F programerror\n", 1, {{0x100, 0x40}, {0x100, 0}}, 0x90},
      {"erase error", "fault flash F eraseerror\n", 1, {{0x100, 0x20}, {0x100, 0xD0}}, 0xA0},
      {"VPEN low while programming", "", 0, {{0x100, 0x40}, {0x100, 0}}, 0x98},
      {"VPEN low while erasing", "", 0, {{0x100, 0x20}, {0x100, 0xD0}}, 0xA8},
      {"erase without D0h: sequence error", "", 1, {{0x100, 0x20}, {0x100, 0xFF}}, 0xB0},
      {"a stuck 1 that should program to 0",
       "fault flash F stuck 0x200 0x01 1\n",
       1,
       {{0x100, 0x40}, {0x100, 0}},
       0x90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(kIntelChip, c.strExtra));
    CBus bus{BusMap{}};
    // Overrides the high level the constructor drives on WP#.
    bus.Drive(BusMap{}.nWp, c.nWp);
    bus.Writes(c.writes);
    // ASSERT rather than EXPECT: if the chip never gets ready, its status means nothing.
    ASSERT_GT(bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); }), 0);
    EXPECT_EQ(bus.Read(0), c.nStatus);
    // Each case must read plain 80h after 50h, so every error bit clears.
    bus.Write(0, 0x50);
    EXPECT_EQ(bus.Read(0), 0x80u);
  }
}

TEST_F(SimFlash, LatchesAddressOnTheLaterFallingEdgeAndDataOnTheFirstRisingEdge) {
  struct Step {
    std::uint32_t nAddress, nData;
    int nCe, nWe;
  };
  struct Case {
    const char* pWhat;
    std::vector<Step> steps;
    std::uint32_t nAddress, nData;
  };
  // Each step is one scan. Case 1: CE# falls at 10h, WE# falls later at 20h, and the word lands at
  // 20h. Case 3: both fall at 40h and the address moves to 41h while they are low; the word stays
  // at 40h. Case 4: WE# rises while 4444h is on the bus, so that is the data kept.
  const Case cases[] = {
      {"CE# first, then WE# at another address",
       {{0x10, 0x1111, 0, 1}, {0x20, 0x1111, 0, 0}, {0x20, 0x1111, 1, 1}},
       0x20,
       0x1111},
      {"WE# first, then CE#", {{0x10, 0x2222, 1, 0}, {0x30, 0x2222, 0, 0}, {0x30, 0x2222, 1, 1}}, 0x30, 0x2222},
      {"both in one update, address moving later",
       {{0x40, 0x3333, 0, 0}, {0x41, 0x3333, 0, 0}, {0x41, 0x3333, 1, 1}},
       0x40,
       0x3333},
      {"WE# rises first, data changes before CE# rises",
       {{0x50, 0x4444, 0, 0}, {0x50, 0x5555, 0, 1}, {0x50, 0x5555, 1, 1}},
       0x50,
       0x4444},
      {"both rise with new data in the same update", {{0x60, 0x6666, 0, 0}, {0x60, 0x7777, 1, 1}}, 0x60, 0x6666},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(kIntelChip));
    CBus bus{BusMap{}};
    // Puts the Intel chip in program mode, so the word cycle built from the steps is the second
    // cycle of the program.
    bus.Write(0, 0x40);
    for (const Step& s : c.steps) {
      bus.Address(s.nAddress);
      bus.Data(s.nData);
      bus.Strobes(s.nCe, 1, s.nWe);
      bus.Scan();
    }
    // Waits out the program, then FFh returns to the array.
    bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); });
    bus.Write(0, 0xFF);
    EXPECT_EQ(bus.Read(c.nAddress), c.nData);
    // Every other address a step put on the bus must stay erased.
    for (std::uint32_t a : {0x10u, 0x20u, 0x30u, 0x41u})
      if (a != c.nAddress) {
        EXPECT_EQ(bus.Read(a), 0xFFFFu) << std::hex << a;
      }
  }
  // Each Load starts the counters afresh, so this counts only the last case's writes. Steps that
  // hold the strobes low over several scans still count as one write.
  EXPECT_EQ(Counters()["writes"], 3u) << "FFh, 40h and the word: one latched write each";
}

TEST_F(SimFlash, IgnoresCommandsWhileBusy) {
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  bus.Writes(Amd(0x80));
  bus.Writes(kUnlock);
  // F0h and a whole program sequence arrive during the sector erase; both must be lost.
  bus.Write(0x800, 0x30);
  bus.Write(0, 0xF0);
  bus.Writes(Amd(0xA0));
  bus.Write(0x10, 0x0000);
  EXPECT_FALSE(Dq7(bus.Read(0x800))) << "still erasing";
  bus.PollUntil(0x800, [](std::uint32_t v) { return Dq7(v); });
  EXPECT_EQ(bus.Read(0x10), 0xFFFFu) << "the program written while busy was lost";

  Load(ChipBoard(kIntelChip));
  CBus intel{BusMap{}};
  // FFh sent during the Intel erase is ignored, so reads still give status after ready.
  intel.Writes({{0, 0x20}, {0, 0xD0}, {0, 0xFF}});
  intel.PollUntil(0, [](std::uint32_t v) { return Dq7(v); });
  EXPECT_EQ(intel.Read(0x10), 0x80u) << "FFh written while busy was lost: still the status";
}

TEST_F(SimFlash, InjectedFaultsShowInTheStatus) {
  enum Action { kProgramZero, kSectorErase, kUnlockBlock };
  struct Case {
    const char* pWhat;
    std::string strChip;
    std::string strFault;
    Action eAction;
    std::uint32_t nMask, nStatus;  // status bits looked at, and their values after a long wait
    int nRyBy;                     // RY/BY# then, -1 not looked at
  };
  const Case cases[] = {
      {"AMD stuck bit: program fails, DQ5", kAmdChip, "stuck 0x200 0x01 1", kProgramZero, 0xA0, 0xA0, 1},
      {"AMD stuck 0: erase fails, DQ5", kAmdChip, "stuck 0x1000 0x80 0", kSectorErase, 0xA0, 0x20, 1},
      {"AMD erase time-out", kAmdChip, "erasetimeout", kSectorErase, 0xA8, 0x28, 1},
      {"AMD program error", kAmdChip, "programerror", kProgramZero, 0xA0, 0xA0, 1},
      {"AMD erase error", kAmdChip, "eraseerror", kSectorErase, 0xA0, 0x20, 1},
      {"AMD never ready", kAmdChip, "neverready", kProgramZero, 0xA0, 0x80, 0},
      {"Intel never ready", kIntelChip, "neverready", kProgramZero, 0x80, 0x00, 0},
      {"Intel lock that will not clear", std::string(kIntelChip) + " locked", "lockstuck", kUnlockBlock, 0xFF, 0xA0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(c.strChip, "fault flash F " + c.strFault + "\n"));
    CBus bus{BusMap{}};
    // Picks the command set from the chip string: AMD sequences or Intel single-cycle commands.
    const bool bAmd = c.strChip.starts_with("amd");
    switch (c.eAction) {
      case kProgramZero:
        if (bAmd)
          bus.Writes(Amd(0xA0));
        else
          bus.Write(0x100, 0x40);
        bus.Write(0x100, 0x0000);
        break;
      case kSectorErase:
        if (bAmd) {
          bus.Writes(Amd(0x80));
          bus.Writes(kUnlock);
          bus.Write(0x800, 0x30);
        } else {
          bus.Writes({{0x800, 0x20}, {0x800, 0xD0}});
        }
        break;
      case kUnlockBlock: bus.Writes({{0, 0x60}, {0x2000, 0xD0}}); break;
    }
    // Past the longest maximum time: 64 ms at 24 us a scan.
    for (int i = 0; i < 3000; ++i) bus.Scan();
    // Reads at 800h in every case. For the program actions the status shows there too, since both
    // chips answer with status at any address here.
    const std::uint32_t nStatus = bus.Read(0x800);
    // Example: AMD never ready programs 0, so DQ7 reads bit 7 of the data inverted: 80h, with DQ5
    // clear.
    EXPECT_EQ(nStatus & c.nMask, c.nStatus) << std::hex << nStatus;
    if (c.nRyBy >= 0) {
      EXPECT_EQ(bus.Level(BusMap{}.nRyBy), c.nRyBy);
    }
    if (c.eAction == kUnlockBlock) {
      bus.Write(0, 0x90);
      EXPECT_EQ(bus.Read(0x2002), 1u) << "still locked";
    }
    // Only failed AMD cases check F0h. The read at 801h, a word never written, must give the
    // erased array.
    if (bAmd && (c.nStatus & 0x20)) {
      bus.Write(0, 0xF0);
      EXPECT_EQ(bus.Read(0x801), 0xFFFFu) << "F0h ends the failed state: the array again";
    }
  }
}

TEST_F(SimFlash, ResetLowReturnsToReadArrayAndFloatsTheOutputs) {
  Load(ChipBoard(kAmdChip));
  CBus bus{BusMap{}};
  bus.Writes(Amd(0x90));
  // In autoselect, address 1 gives the device id.
  EXPECT_EQ(bus.Read(1), 0x227Eu);
  bus.Drive(BusMap{}.nReset, 0);
  // With RESET# low the chip must not drive the data lines, even with CE# and OE# low. The second
  // scan captures what the first scan's access left.
  bus.Strobes(0, 0, 1);
  bus.ReleaseData();
  bus.Scan();
  bus.Scan();
  EXPECT_EQ(bus.Captured(), 0xFFFFu) << "floating data lines read the float level";
  bus.Drive(BusMap{}.nReset, 1);
  // After reset the id is gone and address 1 reads erased.
  EXPECT_EQ(bus.Read(1), 0xFFFFu) << "back in the array";
}

TEST_F(SimFlash, AddressLatchIsTransparentWhileAleIsHighAndHoldsAfter) {
  // A multiplexed bus: the low address byte goes out on the data lines and a
  // latch holds it for the chip's A0-A7.
  const std::string strBoard = "pod u1 0x1\ndevice M m.bsd\nclock scans\nflash F " + std::string(kIntelChip) +
                               "\nflash F A0 LA(0..7)\nflash F A8 M.IO(8..21)\nflash F D0 M.IO(22..37)\n"
                               "flash F CE M.IO(38)\nflash F OE M.IO(39)\nflash F WE M.IO(40)\n"
                               "latch L le M.IO(45) high\nlatch L d M.IO(22..29)\nlatch L q LA(0..7)\n";
  Load(strBoard);
  // This board wires the chip's A0-A7 to the latch outputs, so the low byte Address puts on
  // IO(0..7) never reaches the chip.
  CBus bus{BusMap{}};
  BusMap map;
  // At this point the latch holds nothing from this test; 90h works at any address on the Intel
  // chip.
  bus.Write(0, 0x90);
  // The value on D0-D7 passes through while ALE is high and is held once ALE drops. Data stays
  // driven after this; Read releases it.
  auto latch = [&](std::uint32_t a) {
    bus.Data(a);
    bus.Drive(map.nAle, 1);
    bus.Scan();
    bus.Drive(map.nAle, 0);
    bus.Scan();
  };
  latch(1);
  bus.Data(0);  // the bus moves on; the latch holds
  bus.Scan();
  EXPECT_EQ(bus.Read(0), 0x8818u) << "device id at the latched address 1";
  latch(0);
  EXPECT_EQ(bus.Read(0), 0x0089u);
  latch(2);
  EXPECT_EQ(bus.Read(0), 0u) << "block lock at address 2";
}

TEST_F(SimFlash, ClockScansMakesRunsRepeatableAndCountsWhatHappened) {
  // Each run reloads the board, so the two results can only match if the simulation is repeatable
  // under clock scans.
  auto run = [&] {
    Load(ChipBoard(kAmdChip));
    CBus bus{BusMap{}};
    bus.Writes(Amd(0x80));
    bus.Writes(Amd(0x10));
    const int nPolls = bus.PollUntil(0, [](std::uint32_t v) { return Dq7(v); });
    return std::make_pair(nPolls, Counters());
  };
  const auto first = run();
  const auto second = run();
  EXPECT_GT(first.first, 1);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Six writes: three for Amd(0x80) and three for Amd(0x10).
  EXPECT_EQ(first.second.at("writes"), 6u);
  // Three scans per write and two per read. Example: with 100 polls that would be 18 + 200 = 218.
  EXPECT_EQ(first.second.at("scans"), 6u * 3 + 2u * static_cast<unsigned>(first.first));
  EXPECT_EQ(first.second.at("contentions"), 0u);
  // Every scan of 144 boundary bits and the 4-bit instruction at 6 MHz.
  const std::uint64_t nBits = 4 + 144 * first.second.at("scans");
  // One bit at 6 MHz is 1e9 / 6e6 ns, about 166.7 ns. The 4 bits are the single instruction scan
  // done in Load.
  const double fExpected = static_cast<double>(nBits) * 1e9 / 6e6;
  EXPECT_NEAR(static_cast<double>(first.second.at("time_ns")), fExpected, fExpected * 1e-5);

  // Driving the data lines while the chip reads out is a contention.
  CBus bus{BusMap{}};
  // Driving the data lines while CE# and OE# are low opposes the chip's outputs for the access.
  bus.Data(0);
  bus.Strobes(0, 0, 1);
  bus.Scan();
  bus.Strobes(1, 1, 1);
  bus.Scan();
  EXPECT_EQ(Counters().at("contentions"), 1u);
}

TEST_F(SimFlash, VirtualTimeNeverFallsBehindTheWallClock) {
  // Without "clock scans" virtual time must keep up with the wall clock, so a 30 ms pause shows at
  // least 30,000,000 ns.
  Load(ChipBoard(kAmdChip, "", ""));
  CBus bus{BusMap{}};
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  bus.Scan();
  EXPECT_GE(Counters().at("time_ns"), 30'000'000u);
}

TEST_F(SimFlash, SlowBoardsTakeTheMaximumTimes) {
  for (const char* pOptions : {"clock scans\n", "clock scans\nslow\n"}) {
    SCOPED_TRACE(pOptions);
    Load(ChipBoard(kAmdChip, "", pOptions));
    CBus bus{BusMap{}};
    bus.Writes(Amd(0x80));
    bus.Writes(kUnlock);
    bus.Write(0x800, 0x30);
    // A read is two 24 us scans, 48 us. Typical 16 ms gives about 333 polls and the slow 64 ms
    // gives about 1333; the tolerance is 3 polls.
    const int nPolls = bus.PollUntil(0x800, [](std::uint32_t v) { return Dq7(v); });
    // 16 ms typical, 64 ms at most, at 48 us a read.
    if (std::string(pOptions).find("slow") == std::string::npos)
      EXPECT_NEAR(nPolls, 16000 / 48, 3);
    else
      EXPECT_NEAR(nPolls, 64000 / 48, 3);
  }
}

TEST_F(SimFlash, ShippedFlashBoardsAnswerOnTheirBuses) {
  // The bus controller's pins in port order: ADDR(0..23), DATA(0..31), CS_N(0..3), OE_N, WE_N, ALE,
  // BYTE_N, FRST_N, WP_N, RDY.
  BusMap map{0, 24, 56, 60, 61, 63, 64, 65, 66, 62, 24, 16, 67};
  struct Case {
    const char* pBoard;
    std::uint32_t nQuery, nQ, nType;
  };
  // The x16 chip gets word addresses on A1 up; two x8 chips one byte lane each.
  const Case cases[] = {
      {"flash_amd_x16.board", 0x55 << 1, 0x0051, 0x0002},
      {"flash_intel_x8x2.board", 0x55 << 1, 0x5151, 0x0101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pBoard);
    std::ifstream in(std::string(TEST_DATA_DIR) + "/boards/" + c.pBoard);
    std::string strBoard((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(strBoard.empty());
    // Copies the BSDL beside the board so the relative path can be rewritten to a plain file name.
    std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/bsdl/TVB100.bsd", m_temp.Path() + "TVB100.bsd",
                               std::filesystem::copy_options::overwrite_existing);
    const auto nAt = strBoard.find("../bsdl/TVB100.bsd");
    ASSERT_NE(nAt, std::string::npos);
    // 18 is the length of "../bsdl/TVB100.bsd"; only its first occurrence is replaced.
    strBoard.replace(nAt, 18, "TVB100.bsd");
    Load(strBoard);
    CBus bus{map};
    bus.Write(c.nQuery, 0x9898);
    EXPECT_EQ(bus.Read(0x10 << 1), c.nQ);
    EXPECT_EQ(bus.Read(0x13 << 1), c.nType);
  }
}

}  // namespace sim_flash_test
}  // namespace tavrin::podsim
