// The simulated SPI flash chips, driven as the SPI programmer drives them:
// through the pod library's entries, every clock edge one EXTEST scan of a
// controller's pins.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "SimBoard.h"
#include "devicedialogs/TempFolder.h"
#include "podsim/PodsimFiles.h"
#include "port/jtagio/jtagio.h"

namespace tavrin::podsim {
namespace sim_spi_flash_test {

using test::CTempFolder;
using Bytes = std::vector<std::uint8_t>;

// A controller pin: its boundary cells and the control value that turns its driver off.
struct Cells {
  // nInput is the cell that captures the pin, nOutput the cell that drives it, and nControl the
  // cell that enables its driver. Release writes nDisable to nControl, and Drive writes 1 -
  // nDisable, so the enable value is always the complement of nDisable.
  int nInput, nOutput, nControl, nDisable;
};
// IO(k) of the test's own controller: input 3k, output 3k+1, control 3k+2 (off at 0).
constexpr Cells Io(int k) { return {3 * k, 3 * k + 1, 3 * k + 2, 0}; }

// Seven pins on IO(0) to IO(6). nCells is the length Scan shifts, so every cell index in the map
// must be below it.
struct SpiMap {
  Cells si = Io(0), so = Io(1), sck = Io(2), ce = Io(3), wp = Io(4), hold = Io(5), spare = Io(6);
  int nCells = 24;
};

// The SPI master in EXTEST: frames, bytes out and in, as the programmer
// scans them.
class CSpi {
 public:
  // First every driver is turned off, then SI, SCK, CE#, WP# and HOLD# are driven high, and SCK is
  // lowered again. The idle state is therefore CE# high with SCK low, while SO and the spare pin
  // stay released. Nothing reaches the pins until the first Scan, because these calls only fill
  // m_anCells.
  explicit CSpi(const SpiMap& map) : m_map(map), m_anCells(static_cast<std::size_t>(map.nCells), 0) {
    for (const Cells& c : {map.si, map.so, map.sck, map.ce, map.wp, map.hold, map.spare})
      Set(c.nControl, c.nDisable);
    for (const Cells* c : {&map.si, &map.sck, &map.ce, &map.wp, &map.hold}) Drive(*c, 1);
    Drive(map.sck, 0);
  }
  // Only sets the cells; the level reaches the pin at the next Scan, so a Drive followed by a
  // command takes effect in that command's first scan.
  void Drive(const Cells& c, int nLevel) {
    Set(c.nOutput, nLevel);
    Set(c.nControl, 1 - c.nDisable);
  }
  void Release(const Cells& c) { Set(c.nControl, c.nDisable); }
  // Cell k is packed into bit k % 8 of byte k / 8, so cell 10 becomes bit 2 of byte 1. The
  // captured bits are unpacked the same way and replace the previous capture. Chain 1 is the one
  // shifted here, while Load shifts the instruction through chain 0.
  void Scan() {
    const std::size_t n = m_anCells.size();
    std::vector<unsigned char> out((n + 7) / 8, 0), in(out.size(), 0);
    for (std::size_t k = 0; k < n; ++k)
      if (m_anCells[k]) out[k / 8] |= static_cast<unsigned char>(1u << (k % 8));
    jtagio_scan_io(1, static_cast<int>(n), out.data(), in.data(), kPodStateIdle);
    m_anCaptured.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) m_anCaptured[k] = (in[k / 8] >> (k % 8)) & 1;
  }
  // Reads the SO input cell from the capture of the most recent Scan.
  int So() const { return m_anCaptured[static_cast<std::size_t>(m_map.so.nInput)]; }
  // Ce and Sck each drive their pin and scan at once, so each call costs exactly one scan.
  void Ce(int nLevel) {
    Drive(m_map.ce, nLevel);
    Scan();
  }
  void Sck(int nLevel) {
    Drive(m_map.sck, nLevel);
    Scan();
  }
  // SCK idle (low), CE# low, SCK low: a scan each.
  void Begin() {
    Sck(0);
    Ce(0);
    Sck(0);
  }
  // SCK is lowered before CE# rises, so the frame ends with the clock idle. Each step takes its
  // own scan.
  void End() {
    Sck(0);
    Ce(1);
  }
  // SI set and scanned while SCK is low, then the rising edge; SCK left low.
  void Bits(std::uint32_t v, int nBits) {
    // The bits go out MSB first. Each bit takes one scan with SI set and SCK low, then one scan
    // that raises SCK. The falling edge is only set here, so it reaches the chip together with the
    // next bit's SI scan. The final scan after the loop lowers SCK after the last bit, so a byte
    // costs 2 × 8 + 1 = 17 scans.
    for (int i = nBits - 1; i >= 0; --i) {
      Drive(m_map.si, static_cast<int>((v >> i) & 1));
      Scan();
      Sck(1);
      Drive(m_map.sck, 0);
    }
    Scan();
  }
  void Send(std::uint8_t v) { Bits(v, 8); }
  // SO as captured by the scan that raises SCK: the bit the chip drove after the last falling edge.
  std::uint8_t Receive() {
    // The byte is built MSB first, one bit per rising-edge capture, in 16 scans.
    int v = 0;
    for (int i = 0; i < 8; ++i) {
      Sck(1);
      v = (v << 1) | So();
      Sck(0);
    }
    return static_cast<std::uint8_t>(v);
  }
  // One CE# frame: every byte in out is sent first, then nIn bytes are clocked in. With nIn at 0
  // the result is empty.
  Bytes Command(const Bytes& out, int nIn = 0) {
    Begin();
    for (std::uint8_t b : out) Send(b);
    Bytes in;
    for (int i = 0; i < nIn; ++i) in.push_back(Receive());
    End();
    return in;
  }
  // A status poll costs 3 scans for Begin, 17 for the command byte, 16 for the answer and 2 for
  // End: 38 scans in all.
  std::uint8_t Status(std::uint8_t nCommand = 0x05) { return Command({nCommand}, 1)[0]; }
  void WriteEnable() { Command({0x06}); }
  // Polls until the busy bit clears; the number of polls, or -1 after nMax.
  int WaitReady(int nMax = 2000, bool bPageAddressed = false) {
    // Page-addressed parts are polled with D7h and report ready with bit 7 set. The others are
    // polled with 05h and report ready with bit 0 clear. The result is 1 when the first poll
    // already finds the chip ready, and with nMax below 1 it is -1 without any poll.
    for (int n = 1; n <= nMax; ++n) {
      const std::uint8_t s = Status(bPageAddressed ? 0xD7 : 0x05);
      if (bPageAddressed ? (s & 0x80) != 0 : (s & 0x01) == 0) return n;
    }
    return -1;
  }
  // The 24-bit address goes high byte first, so 0x1FC is sent as 00 01 FC.
  Bytes Read(std::uint32_t a, int n) { return Command({0x03, Byte(a, 16), Byte(a, 8), Byte(a, 0)}, n); }
  // WREN goes in its own frame, then 02h with the address and data in a second frame. Program does
  // not wait for the chip to finish, so callers poll afterwards.
  void Program(std::uint32_t a, const Bytes& data) {
    WriteEnable();
    Bytes out = {0x02, Byte(a, 16), Byte(a, 8), Byte(a, 0)};
    out.insert(out.end(), data.begin(), data.end());
    Command(out);
  }
  // The cast keeps the low 8 bits after the shift, so Byte(0x3FFFFF, 16) is 0x3F.
  static std::uint8_t Byte(std::uint32_t v, int nShift) { return static_cast<std::uint8_t>(v >> nShift); }
  const SpiMap& Map() const { return m_map; }

 private:
  void Set(int nCell, int v) { m_anCells[static_cast<std::size_t>(nCell)] = v; }

  SpiMap m_map;
  // One 0 or 1 per boundary cell, indexed by cell number. m_anCaptured holds the same layout as
  // read back by the last Scan.
  std::vector<int> m_anCells;
  std::vector<int> m_anCaptured;
};

class SimSpiFlash : public ::testing::Test {
 protected:
  // BROLVANE_PATH is set to the directory of the running test executable, found through
  // /proc/self/exe. The BSDL for device M is written into the temporary folder, and the counters
  // are directed to a file in that folder.
  void SetUp() override {
    m_strBin = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    setenv("BROLVANE_PATH", m_strBin.c_str(), 1);
    unsetenv("BROLVANE_DLL");
    test::WriteFile(m_temp.Path() + "m.bsd", test::MakeBsdl("SPIM", 4, 0x0B5E0003, 8));
    setenv("BROLVANE_COUNTERS", (m_temp.Path() + "counters").c_str(), 1);
  }
  // BROLVANE_DLL, which SetUp unsets, is not restored here.
  void TearDown() override {
    jtagio_close_pod_library();
    unsetenv("BROLVANE_BOARD");
    unsetenv("BROLVANE_PATH");
    unsetenv("BROLVANE_COUNTERS");
  }
  // The chip on the standard pins; SO pulled low, so that a silent chip reads zeros.
  static std::string ChipBoard(const std::string& strChip, const std::string& strExtra = "",
                               const std::string& strOptions = "clock scans\n") {
    return "pod u1 0x1\ndevice M m.bsd\n" + strOptions + "spiflash F " + strChip +
           "\nspiflash F SI M.IO(0)\nspiflash F SO M.IO(1)\nspiflash F SCK M.IO(2)\nspiflash F CE M.IO(3)\n"
           "spiflash F WP M.IO(4)\nspiflash F HOLD M.IO(5)\npulldown M.IO(1)\n" +
           strExtra;
  }
  // The library is closed first, so each board starts from a fresh chip. Each load gets a new file
  // name. The board is parsed with CSimBoard before the library opens it, so that a bad board
  // fails with its first error message. Because the ASSERTs sit in a helper, a failure returns
  // only from Load, not from the test. After a TAP reset, the instruction held in extest is
  // shifted through chain 0 with nInstructionBits bits.
  void Load(const std::string& strBoard, std::uint16_t nInstructionBits = 4) {
    jtagio_close_pod_library();
    const std::string strPath = m_temp.Path() + "b" + std::to_string(++m_nBoards) + ".board";
    test::WriteFile(strPath, strBoard);
    setenv("BROLVANE_BOARD", strPath.c_str(), 1);
    CSimBoard check;
    ASSERT_TRUE(check.Load(strPath)) << check.Errors()[0];
    jtagio_open_pod_library(0x30, 1);
    ASSERT_EQ(jtagio_io_error(), 0);
    jtagio_reset_tap(0, kPodStateIdle);
    unsigned char extest = 0;
    jtagio_scan_io(0, nInstructionBits, &extest, nullptr, kPodStateIdle);
  }
  // Logging is switched off before the file is read. The file holds whitespace-separated name and
  // value pairs. If the file is missing, the map is empty and a later at() throws.
  std::map<std::string, std::uint64_t> Counters() {
    jtagio_logging_off();
    std::map<std::string, std::uint64_t> counters;
    std::ifstream in(m_temp.Path() + "counters");
    std::string strName;
    std::uint64_t n = 0;
    while (in >> strName >> n) counters[strName] = n;
    return counters;
  }

  CTempFolder m_temp;
  std::string m_strBin;
  // Numbers the board files, so that every Load writes a new path.
  int m_nBoards = 0;
};

// Each case reads as many bytes as it expects. With 90h the order depends on the address: from
// address 0 the manufacturer comes first and the pair repeats, while from address 1 the device
// comes first.
TEST_F(SimSpiFlash, AnswersEachIdLayout) {
  struct Case {
    const char* pWhat;
    const char* pChip;
    Bytes out;
    Bytes expected;
  };
  const Case cases[] = {
      {"default: JEDEC id", "default", {0x9F}, {0xEF, 0x40, 0x16}},
      {"default: 90h, manufacturer first at address 0", "default", {0x90, 0, 0, 0}, {0xEF, 0x15, 0xEF, 0x15}},
      {"default: 90h, device first at address 1", "default", {0x90, 0, 0, 1}, {0x15, 0xEF}},
      {"default: ABh device id", "default", {0xAB, 0, 0, 0}, {0x15, 0x15}},
      {"default at 1 MiB: the capacity bytes follow", "default size 1M", {0x9F}, {0xEF, 0x40, 0x14}},
      {"config register: JEDEC id", "config-register", {0x9F}, {0xC2, 0x20, 0x16}},
      {"config register: 90h", "config-register", {0x90, 0, 0, 0}, {0xC2, 0x15}},
      {"config register: ABh", "config-register", {0xAB, 0, 0, 0}, {0x15}},
      {"signature: JEDEC id", "signature", {0x9F}, {0x20, 0x20, 0x16}},
      {"signature: ABh", "signature", {0xAB, 0, 0, 0}, {0x15}},
      {"signature: no 90h, SO floats", "signature", {0x90, 0, 0, 0}, {0x00, 0x00}},
      {"byte program: 90h", "byte-program", {0x90, 0, 0, 0}, {0xBF, 0x8D}},
      {"byte program: ABh reads as 90h", "byte-program", {0xAB, 0, 0, 0}, {0xBF, 0x8D}},
      {"byte program: JEDEC id", "byte-program", {0x9F}, {0xBF, 0x25, 0x8D}},
      {"page addressed: JEDEC id", "page-addressed", {0x9F}, {0x1F, 0x25, 0x00, 0x01, 0x00}},
      // Ids given on the board line, for parts of other makers.
      {"given ids: JEDEC id, then nothing", "default id 0xC8 0x40 0x16 devid 0x15", {0x9F}, {0xC8, 0x40, 0x16, 0x00}},
      {"given ids: 90h", "default id 0xC8 0x40 0x16 devid 0x15", {0x90, 0, 0, 0}, {0xC8, 0x15, 0xC8}},
      {"given ids: ABh", "default devid 0x14", {0xAB, 0, 0, 0}, {0x14}},
      {"given ids: a size after them sets the capacity byte", "default id 0xC8 0x40 0x16 size 1M", {0x9F},
       {0xC8, 0x40, 0x14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    // A fresh board per case, so no state carries from one chip kind to the next.
    Load(ChipBoard(c.pChip));
    CSpi spi{SpiMap{}};
    EXPECT_EQ(spi.Command(c.out, static_cast<int>(c.expected.size())), c.expected);
  }
}

TEST_F(SimSpiFlash, ProgramsWithinThePageAndReadsOnPastTheEnd) {
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  EXPECT_EQ(spi.Status(), 0x00);
  spi.WriteEnable();
  EXPECT_EQ(spi.Status(), 0x02) << "WEL";
  // Six bytes from 0x1FC, in the page 0x100 to 0x1FF. Bytes 1 to 4 fill 0x1FC to 0x1FF, and bytes
  // 5 and 6 wrap to 0x100 and 0x101.
  spi.Command({0x02, 0x00, 0x01, 0xFC, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(spi.Status(), 0x03) << "busy, WEL still set";
  EXPECT_GT(spi.WaitReady(), 0);
  EXPECT_EQ(spi.Status(), 0x00) << "WEL clears when the program ends";
  EXPECT_EQ(spi.Read(0x1FC, 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(spi.Read(0x100, 3), (Bytes{5, 6, 0xFF})) << "past the page's end the data wraps to its start";
  EXPECT_EQ(spi.Read(0x200, 1), (Bytes{0xFF})) << "the next page is untouched";

  // Programming only clears bits.
  spi.Program(0x1FC, {0xF0});
  spi.WaitReady();
  // 0x01 AND 0xF0 is 0x00, since programming can only clear bits.
  EXPECT_EQ(spi.Read(0x1FC, 1), (Bytes{0x00}));

  // Without WEL nothing happens.
  spi.Command({0x02, 0x00, 0x03, 0x00, 0x55});
  EXPECT_EQ(spi.Status(), 0x00);
  EXPECT_EQ(spi.Read(0x300, 1), (Bytes{0xFF}));

  // A read runs from the last byte to the first.
  spi.Program(0x3FFFFF, {0x42});
  spi.WaitReady();
  EXPECT_EQ(spi.Read(0x3FFFFE, 3), (Bytes{0xFF, 0x42, 0xFF}));
  // Starting at 0x3FFFFF, addresses 0 and 1 follow, and neither was programmed.
  EXPECT_EQ(spi.Read(0x3FFFFF, 3), (Bytes{0x42, 0xFF, 0xFF}));
}

TEST_F(SimSpiFlash, ErasesEachSizeAndTheWholeChip) {
  struct Case {
    const char* pWhat;
    std::uint8_t nCommand;
    std::uint32_t nBase, nSize;
  };
  const Case cases[] = {
      {"20h: 4 KiB", 0x20, 0x11000, 0x1000},
      {"52h: 32 KiB", 0x52, 0x18000, 0x8000},
      {"D8h: 64 KiB", 0xD8, 0x20000, 0x10000},
      {"C7h: the chip", 0xC7, 0, 0x400000},
      {"60h: the chip", 0x60, 0, 0x400000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard("default"));
    CSpi spi{SpiMap{}};
    // The first and last byte of the unit must end up erased. Their neighbours just outside are
    // added only when they lie on the 4 MiB chip, so the chip-erase cases have no outside
    // addresses.
    std::vector<std::uint32_t> inside = {c.nBase, c.nBase + c.nSize - 1};
    std::vector<std::uint32_t> outside;
    if (c.nBase > 0) outside.push_back(c.nBase - 1);
    if (c.nBase + c.nSize < 0x400000) outside.push_back(c.nBase + c.nSize);
    // Every checked address is first set to 0x5A, so erased and untouched bytes read differently.
    for (const auto& list : {inside, outside}) {
      for (std::uint32_t a : list) {
        spi.Program(a, {0x5A});
        spi.WaitReady();
      }
    }
    // At a 1 kHz TCK a chip erase is over in a few polls.
    if (c.nSize == 0x400000) jtagio_set_speed(8);
    spi.WriteEnable();
    // An address in the middle, such as 0x11800 for the 4 KiB case, shows that any address in a
    // unit selects the whole aligned unit.
    const std::uint32_t a = c.nBase + c.nSize / 2;  // any address inside the unit
    if (c.nSize == 0x400000)
      spi.Command({c.nCommand});
    else
      spi.Command({c.nCommand, CSpi::Byte(a, 16), CSpi::Byte(a, 8), CSpi::Byte(a, 0)});
    // Read straight after the erase command: busy and WEL are both set.
    EXPECT_EQ(spi.Status(), 0x03);
    EXPECT_GT(spi.WaitReady(), 0);
    EXPECT_EQ(spi.Status(), 0x00);
    for (std::uint32_t x : inside) EXPECT_EQ(spi.Read(x, 1), (Bytes{0xFF})) << std::hex << x;
    for (std::uint32_t x : outside) EXPECT_EQ(spi.Read(x, 1), (Bytes{0x5A})) << std::hex << x;
  }
}

TEST_F(SimSpiFlash, WhileBusyOnlyStatusReadsAreAnswered) {
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  // 0x10 lies in the 4 KiB sector that the 20h below starts erasing.
  spi.Program(0x10, {0x11});
  spi.WaitReady();
  spi.WriteEnable();
  spi.Command({0x20, 0x00, 0x00, 0x00});
  // During the erase neither 9Fh nor 03h is answered. That is why the read below gives the
  // pull-down's 0 rather than 0x11 or 0xFF.
  EXPECT_EQ(spi.Command({0x9F}, 3), (Bytes{0, 0, 0})) << "no id: SO floats to the pull-down";
  EXPECT_EQ(spi.Read(0x10, 1), (Bytes{0x00}));
  spi.WriteEnable();
  // WREN and WRDI are both sent while busy.
  spi.Command({0x04});  // neither taken
  EXPECT_EQ(spi.Status(), 0x03);
  EXPECT_EQ(spi.Status(0x35), 0x00) << "the second status register reads too";
  // More than one poll, because the erase is still running after the commands above.
  EXPECT_GT(spi.WaitReady(), 1);
  EXPECT_EQ(spi.Status(), 0x00) << "the WREN sent while busy was dropped";
  EXPECT_EQ(spi.Command({0x9F}, 1), (Bytes{0xEF}));
}

TEST_F(SimSpiFlash, ProtectionBitsGuardProgramAndErase) {
  struct Case {
    const char* pWhat;
    std::uint8_t nStatus;
    std::uint32_t nGuarded, nFree;  // an address inside the protected range and one outside
  };
  const Case cases[] = {
      {"BP=1: the top 64 KiB", 0x04, 0x3F0000, 0x3EFFFF},
      {"BP=3: the top 256 KiB", 0x0C, 0x3C0000, 0x3BFFFF},
      {"BP=1 with TB: the bottom 64 KiB", 0x24, 0x00FFFF, 0x010000},
      {"BP=7: everything", 0x1C, 0x000000, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard("default"));
    CSpi spi{SpiMap{}};
    spi.WriteEnable();
    // The status is written under the WEL set just before.
    spi.Command({0x01, c.nStatus});
    spi.WaitReady();
    EXPECT_EQ(spi.Status(), c.nStatus);
    spi.Program(c.nGuarded, {0x00});
    EXPECT_EQ(spi.Status() & 0x01, 0) << "refused at once";
    EXPECT_EQ(spi.Read(c.nGuarded, 1), (Bytes{0xFF}));
    // 04h clears the WEL that is left over from the refused program.
    spi.Command({0x04});
    // 0xFFFFFFFF marks the case with no unprotected address.
    if (c.nFree != 0xFFFFFFFF) {
      spi.Program(c.nFree, {0x00});
      spi.WaitReady();
      EXPECT_EQ(spi.Read(c.nFree, 1), (Bytes{0x00}));
      // An erase that reaches into the protected range is refused whole.
      spi.WriteEnable();
      // 64 KiB block erase at the block holding nGuarded, with the address's low byte 0.
      spi.Command({0xD8, CSpi::Byte(c.nGuarded, 16), CSpi::Byte(c.nGuarded, 8), 0});
      EXPECT_EQ(spi.Status() & 0x01, 0);
    }
    spi.WriteEnable();
    spi.Command({0xC7});
    EXPECT_EQ(spi.Status() & 0x01, 0) << "no chip erase while any block is protected";
  }
}

TEST_F(SimSpiFlash, StatusWritesNeedWelAndWpHighUnderSrp) {
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  spi.Command({0x01, 0x1C});
  EXPECT_EQ(spi.Status(), 0x00) << "no WEL: ignored";

  spi.WriteEnable();
  // 0x9F is written. Bits 0 and 1 are not taken, so after the write the register reads 0x9F AND
  // NOT 0x03, which is 0x9C.
  spi.Command({0x01, 0x9F});
  EXPECT_EQ(spi.Status(), 0x9F) << "busy and WEL during the write; BUSY and WEL bits are not written";
  EXPECT_GT(spi.WaitReady(), 1);
  EXPECT_EQ(spi.Status(), 0x9C);

  // SRP set and WP# low: the register is locked.
  spi.Drive(spi.Map().wp, 0);
  spi.WriteEnable();
  spi.Command({0x01, 0x00});
  // 0x9C with WEL (0x02) set is 0x9E.
  EXPECT_EQ(spi.Status(), 0x9E) << "refused; WEL stays";
  spi.Drive(spi.Map().wp, 1);
  // No new WREN is sent, because WEL survived the refused write.
  spi.Command({0x01, 0x00});
  spi.WaitReady();
  EXPECT_EQ(spi.Status(), 0x00);

  // The second register: 31h, or 01h with a second byte.
  spi.WriteEnable();
  spi.Command({0x31, 0xFF});
  spi.WaitReady();
  EXPECT_EQ(spi.Status(0x35), 0x42) << "only its writable bits";
  spi.WriteEnable();
  // 0x04 goes to the first register and 0x00 to the second, which clears the 0x42 written through
  // 31h.
  spi.Command({0x01, 0x04, 0x00});
  spi.WaitReady();
  EXPECT_EQ(spi.Status(), 0x04);
  EXPECT_EQ(spi.Status(0x35), 0x00);
}

TEST_F(SimSpiFlash, SoFloatsWhileCeIsHighAndHoldPausesTheTransfer) {
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  spi.Begin();
  spi.Send(0x9F);
  // After the command byte the chip already drives bit 7 of the first id byte, so this rising-edge
  // scan captures it.
  spi.Sck(1);
  EXPECT_EQ(spi.So(), 1) << "bit 7 of EFh";
  spi.Sck(0);
  // CE# rises in the middle of the frame.
  spi.Ce(1);
  spi.Sck(1);
  EXPECT_EQ(spi.So(), 0) << "CE# high: SO floats to the pull-down";
  spi.Sck(0);

  spi.Begin();
  spi.Send(0x9F);  // the chip now drives bit 7 of EFh, a 1
  // HOLD# goes low with the first scan of the Bits call below.
  spi.Drive(spi.Map().hold, 0);
  // Clocks and SI while held are not seen, and SO floats to the pull-down.
  spi.Bits(0xFF, 5);
  spi.Sck(1);
  EXPECT_EQ(spi.So(), 0);
  spi.Sck(0);
  spi.Drive(spi.Map().hold, 1);
  // HOLD# returns high in a scan with SCK low, before any clock.
  spi.Scan();
  // All three bytes arrive whole, so the five held clocks did not advance the chip.
  EXPECT_EQ(spi.Receive(), 0xEF);
  EXPECT_EQ(spi.Receive(), 0x40);
  EXPECT_EQ(spi.Receive(), 0x16);
  spi.End();

  // A write enable paused in the middle still counts as eight bits.
  spi.Begin();
  // Seen by the chip: 0000, then 0110 after the hold; the three held bits are dropped. Together
  // that is 0000 0110, or 06h.
  spi.Bits(0x0, 4);
  spi.Drive(spi.Map().hold, 0);
  spi.Bits(0x1, 3);
  spi.Drive(spi.Map().hold, 1);
  spi.Bits(0x6, 4);
  spi.End();
  EXPECT_EQ(spi.Status(), 0x02);
}

TEST_F(SimSpiFlash, IgnoresACommandWhoseCeRisesOffAByteBoundary) {
  struct Case {
    const char* pWhat;
    int nExtraBits;
    std::uint8_t nStatus;
    std::uint8_t nData;
  };
  const Case cases[] = {
      {"on the boundary", 0, 0x00, 0x12},
      {"one bit over", 1, 0x02, 0xFF},
      {"seven bits over", 7, 0x02, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard("default"));
    CSpi spi{SpiMap{}};
    spi.WriteEnable();
    spi.Begin();
    // Program 0x12 at 0x40. The extra bits make the frame 41 or 47 bits long, not a multiple of 8.
    for (std::uint8_t b : {0x02, 0x00, 0x00, 0x40, 0x12}) spi.Send(b);
    if (c.nExtraBits) spi.Bits(0, c.nExtraBits);
    spi.End();
    // Returns at the first poll when no program was started.
    spi.WaitReady();
    EXPECT_EQ(spi.Status(), c.nStatus) << "WEL stays when the program was not taken";
    EXPECT_EQ(spi.Read(0x40, 1), (Bytes{c.nData}));
  }

  // Nor a write enable of nine bits.
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  spi.Begin();
  // 0x06 << 1 sent as 9 bits is 0 0000 1100: the first 8 bits are 06h, followed by one more bit.
  spi.Bits(0x06 << 1, 9);
  spi.End();
  EXPECT_EQ(spi.Status(), 0x00);
}

TEST_F(SimSpiFlash, DeepPowerDownAnswersOnlyTheRelease) {
  Load(ChipBoard("default"));
  CSpi spi{SpiMap{}};
  // B9h: deep power-down.
  spi.Command({0xB9});
  EXPECT_EQ(spi.Command({0x9F}, 3), (Bytes{0, 0, 0}));
  EXPECT_EQ(spi.Status(), 0x00);
  spi.WriteEnable();
  // ABh both releases the chip and returns the device id, the same byte the default kind gives for
  // ABh.
  EXPECT_EQ(spi.Command({0xAB, 0, 0, 0}, 1), (Bytes{0x15}));
  EXPECT_EQ(spi.Status(), 0x00) << "the write enable while powered down was not taken";
  EXPECT_EQ(spi.Command({0x9F}, 1), (Bytes{0xEF}));
}

TEST_F(SimSpiFlash, EachKindKnowsOnlyItsOwnRegistersAndErases) {
  struct Case {
    const char* pWhat;
    const char* pChip;
    Bytes write;      // sent after WREN
    Bytes read;       // the command that reads the result back
    std::uint8_t nExpected;
  };
  const Case cases[] = {
      {"config register: second byte of 01h, read by 15h", "config-register", {0x01, 0x00, 0xFF}, {0x15}, 0x48},
      {"config register: no 35h", "config-register", {0x01, 0x00, 0xFF}, {0x35}, 0x00},
      {"default: no 15h", "default", {0x01, 0x00, 0xFF}, {0x15}, 0x00},
      {"signature: no second register", "signature", {0x01, 0x00, 0xFF}, {0x35}, 0x00},
      {"signature: four protect bits are not its", "signature", {0x01, 0x3C}, {0x05}, 0x1C},
      {"config register: four protect bits", "config-register", {0x01, 0x3C}, {0x05}, 0x3C},
      {"signature: no 4-KiB erase, the byte stays", "signature", {0x20, 0x00, 0x00, 0x00}, {0x03, 0, 0, 0}, 0x00},
      {"signature: D8h erases the sector", "signature", {0xD8, 0x00, 0x00, 0x00}, {0x03, 0, 0, 0}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(c.pChip));
    CSpi spi{SpiMap{}};
    jtagio_set_speed(8);  // erases of a second or so are over in a few polls
    // Byte 0 is cleared first, so an erase that runs shows as 0xFF and one that is refused leaves
    // 0x00.
    spi.Program(0, {0x00});
    spi.WaitReady();
    spi.WriteEnable();
    spi.Command(c.write);
    spi.WaitReady();
    EXPECT_EQ(spi.Command(c.read, 1), (Bytes{c.nExpected}));
  }
}

TEST_F(SimSpiFlash, ByteProgramPartNeedsEwsrAndProgramsByAutoIncrement) {
  Load(ChipBoard("byte-program"));
  CSpi spi{SpiMap{}};
  EXPECT_EQ(spi.Status(), 0x1C) << "protected at power-up";
  spi.WriteEnable();
  spi.Command({0x01, 0x00});
  spi.WaitReady();
  EXPECT_EQ(spi.Status() & 0x1C, 0x1C) << "WREN does not open the status register";
  // 50h, then 01h in the next frame, without a WREN.
  spi.Command({0x50});
  spi.Command({0x01, 0x00});
  spi.WaitReady();
  EXPECT_EQ(spi.Status(), 0x00) << "EWSR does; WEL clears with the write";

  // AFh with the address and a byte, CE# high after each, then AFh and a byte each, ended by 04h.
  spi.WriteEnable();
  spi.Begin();
  // AFh, the address 0x001000, and the first byte.
  for (std::uint8_t b : {0xAF, 0x00, 0x10, 0x00, 0xA1}) spi.Send(b);
  spi.Ce(1);
  spi.Ce(0);
  for (std::uint8_t v : {0xA2, 0xA3}) {
    spi.Send(0xAF);
    spi.Send(v);
    spi.Ce(1);
    spi.Ce(0);
  }
  spi.End();
  // Both bits 0x40 and 0x02 stay set until 04h.
  EXPECT_EQ(spi.Status() & 0x42, 0x42) << "AAI and WEL until 04h";
  EXPECT_EQ(spi.Read(0x1000, 1), (Bytes{0x00})) << "no read in the middle of an auto-increment program";
  spi.Command({0x04});
  EXPECT_EQ(spi.Status(), 0x00);
  // The three bytes went to 0x1000 to 0x1002, and the next byte is untouched.
  EXPECT_EQ(spi.Read(0x1000, 4), (Bytes{0xA1, 0xA2, 0xA3, 0xFF}));

  // 02h programs a single byte.
  spi.Program(0x2000, {0x11, 0x22});
  spi.WaitReady();
  EXPECT_EQ(spi.Read(0x2000, 2), (Bytes{0x11, 0xFF}));
}

TEST_F(SimSpiFlash, PageAddressedPartProgramsThroughItsBuffer) {
  Load(ChipBoard("page-addressed"));
  CSpi spi{SpiMap{}};
  EXPECT_EQ(spi.Status(0xD7), 0xA4) << "ready, 8-Mbit density, 264-byte pages";
  // The page number sits above bit 9 and the byte in the low 9 bits, so addr(5, 262) is 5 × 512 +
  // 262 = 0xA06.
  auto addr = [](std::uint32_t nPage, std::uint32_t nByte) { return (nPage << 9) | nByte; };
  auto command = [&](std::uint8_t nCommand, std::uint32_t a, const Bytes& data = {}) {
    Bytes out = {nCommand, CSpi::Byte(a, 16), CSpi::Byte(a, 8), CSpi::Byte(a, 0)};
    out.insert(out.end(), data.begin(), data.end());
    spi.Command(out);
  };
  auto read = [&](std::uint32_t a, int n) {
    // E8h takes the address, then four bytes that carry no data.
    return spi.Command({0xE8, CSpi::Byte(a, 16), CSpi::Byte(a, 8), CSpi::Byte(a, 0), 0, 0, 0, 0}, n);
  };

  // 82h: the data into the buffer from the byte given, wrapping at 264; then the page takes the buffer.
  command(0x82, addr(5, 262), {1, 2, 3, 4});
  EXPECT_EQ(spi.Status(0xD7) & 0x80, 0) << "busy";
  EXPECT_EQ(spi.Command({0x9F}, 1), (Bytes{0x00})) << "only the status while busy";
  EXPECT_GT(spi.WaitReady(2000, true), 1);
  EXPECT_EQ(read(addr(5, 0), 3), (Bytes{3, 4, 0xFF}));
  // From 262 the read gives 1 and 2, then bytes 0 and 1 of page 6, which is erased.
  EXPECT_EQ(read(addr(5, 262), 4), (Bytes{1, 2, 0xFF, 0xFF})) << "E8h reads on into the next page";

  // 53h loads the page, so a later 82h keeps what it does not write.
  command(0x53, addr(5, 0));
  spi.WaitReady(2000, true);
  // The buffer still holds page 5, so page 9 gets 3 at byte 0, 0x77 at byte 1, and 0xFF at byte 2.
  command(0x82, addr(9, 1), {0x77});
  spi.WaitReady(2000, true);
  EXPECT_EQ(read(addr(9, 0), 3), (Bytes{3, 0x77, 0xFF}));

  // 81h erases a page, 50h a block of eight.
  command(0x81, addr(5, 0));
  spi.WaitReady(2000, true);
  EXPECT_EQ(read(addr(5, 262), 1), (Bytes{0xFF}));
  EXPECT_EQ(read(addr(9, 1), 1), (Bytes{0x77}));
  // The block of pages 8 to 15 holds page 9. Page 5 lies in the block of pages 0 to 7.
  command(0x50, addr(8, 0));
  spi.WaitReady(2000, true);
  EXPECT_EQ(read(addr(9, 1), 1), (Bytes{0xFF}));
}

TEST_F(SimSpiFlash, InjectedFaultsShow) {
  struct Case {
    const char* pWhat;
    const char* pChip;
    const char* pFault;
    std::uint8_t nStatusCommand;
    std::uint8_t nStatus;
    Bytes id;  // the first bytes of 9Fh
    bool bProgrammed;
  };
  const Case cases[] = {
      {"no fault", "default", nullptr, 0x05, 0x00, {0xEF}, true},
      {"stuck busy", "default", "stuckbusy", 0x05, 0x01, {0x00}, false},
      {"stuck busy, page addressed", "page-addressed", "stuckbusy", 0xD7, 0x24, {0x00}, false},
      {"no chip: SO floats", "default", "nochip", 0x05, 0x00, {0x00}, false},
      {"protected at power-up", "default", "protected", 0x05, 0x1C, {0xEF}, false},
      {"protected at power-up, config register", "config-register", "protected", 0x05, 0x3C, {0xC2}, false},
      {"protected, page addressed", "page-addressed", "protected", 0xD7, 0xA6, {0x1F}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pWhat);
    Load(ChipBoard(c.pChip, c.pFault ? std::string("fault flash F ") + c.pFault + "\n" : ""));
    CSpi spi{SpiMap{}};
    // Long past any program's end.
    for (int i = 0; i < 300; ++i) spi.Scan();
    EXPECT_EQ(spi.Status(c.nStatusCommand), c.nStatus);
    EXPECT_EQ(spi.Command({0x9F}, 1), c.id);
    // The page-addressed part is programmed through its buffer with 82h at address 0, with no
    // WREN. The others use WREN and 02h.
    const bool bPaged = std::string(c.pChip) == "page-addressed";
    if (bPaged)
      spi.Command({0x82, 0, 0, 0, 0x5A});
    else
      spi.Program(0, {0x5A});
    for (int i = 0; i < 300; ++i) spi.Scan();
    // E8h needs its four extra bytes after the address.
    const Bytes got = bPaged ? spi.Command({0xE8, 0, 0, 0, 0, 0, 0, 0}, 1) : spi.Read(0, 1);
    if (c.bProgrammed)
      EXPECT_EQ(got, (Bytes{0x5A}));
    else
      EXPECT_NE(got, (Bytes{0x5A}));
  }
}

TEST_F(SimSpiFlash, CountsCommandsAndTimesOperationsLikeTheParallelChips) {
  // Each run loads a fresh board with the given options and returns the number of polls together
  // with the counters read after the program and the read.
  auto run = [&](const std::string& strOptions) {
    Load(ChipBoard("default", "", strOptions));
    CSpi spi{SpiMap{}};
    spi.Program(0, {1});
    const int nPolls = spi.WaitReady();
    spi.Read(0, 1);
    return std::make_pair(nPolls, Counters());
  };
  const auto first = run("clock scans\n");
  const auto second = run("clock scans\n");
  // Compares both the poll count and the whole counter map.
  EXPECT_EQ(first, second) << "clock scans: runs repeat exactly";
  EXPECT_EQ(first.second.at("writes"), 2u) << "WREN and the program; reads do not count";
  EXPECT_EQ(first.second.at("contentions"), 0u);
  // 0.7 ms typical, 3 ms at most; a poll is 38 scans of 24 bits at 6 MHz, 152 us.
  EXPECT_NEAR(first.first, 700 / 152 + 1, 1);
  const auto slow = run("clock scans\nslow\n");
  EXPECT_NEAR(slow.first, 3000 / 152 + 1, 1);

  // Driving SO while the chip drives it is a contention.
  CSpi spi{SpiMap{}};
  spi.Drive(spi.Map().so, 1);
  spi.Command({0x9F}, 1);
  EXPECT_GE(Counters().at("contentions"), 1u);
}

TEST_F(SimSpiFlash, RejectsBadBoardLines) {
  const char* const lines[] = {
      "spiflash G quad\n",
      "spiflash G default size 3M\n",
      "spiflash G byte-program size 1M\n",
      "spiflash G default id\n",
      "spiflash G default id 0x1 0x2 0x3 0x4 0x5 0x6\n",
      "spiflash G default devid 0x100\n",
      "spiflash F MISO M.IO(6)\n",
      "spiflash F SI M.IO(6)\n",
      "spiflash F WP M.IO(6) M.IO(7)\n",
      "fault flash F neverready\n",
      "flash F amd x8 64K\n",
  };
  for (const char* pLine : lines) {
    SCOPED_TRACE(pLine);
    const std::string strPath = m_temp.Path() + "bad.board";
    test::WriteFile(strPath, ChipBoard("default") + pLine);
    CSimBoard board;
    EXPECT_FALSE(board.Load(strPath));
    ASSERT_EQ(board.Errors().size(), 1u);
    EXPECT_NE(board.Errors()[0].find("bad.board:12: "), std::string::npos) << board.Errors()[0];
  }
  // SI, SO, SCK and CE# must be connected.
  const std::string strPath = m_temp.Path() + "open.board";
  // Only SI is connected. The error names the missing SO, SCK and CE in that order. WP and HOLD
  // are not listed.
  test::WriteFile(strPath, "pod u1 0x1\ndevice M m.bsd\nspiflash F default\nspiflash F SI M.IO(0)\n");
  CSimBoard board;
  EXPECT_FALSE(board.Load(strPath));
  ASSERT_FALSE(board.Errors().empty());
  EXPECT_EQ(board.Errors()[0], "spiflash F: no pin for SO SCK CE");
}

TEST_F(SimSpiFlash, ShippedBoardAnswersWhileHoldIsHigh) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/boards/spi_flash.board");
  std::string strBoard((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(strBoard.empty());
  // The BSDL is copied into the temporary folder, and the board's relative path to it is replaced
  // by the bare name.
  std::filesystem::copy_file(std::string(TEST_DATA_DIR) + "/bsdl/TVM144.bsd", m_temp.Path() + "TVM144.bsd",
                             std::filesystem::copy_options::overwrite_existing);
  const auto nAt = strBoard.find("../bsdl/TVM144.bsd");
  ASSERT_NE(nAt, std::string::npos);
  // 18 is the length of "../bsdl/TVM144.bsd".
  strBoard.replace(nAt, 18, "TVM144.bsd");
  // This device's instruction is 5 bits long.
  Load(strBoard, 5);
  // PA(0) to PA(7) share control cell 0, PB(0) to PB(7) cell 34; both are off at 1.
  SpiMap map;
  // pa(0) is {2, 1, 0, 1}. Because all PA pins share control cell 0, driving any one of them
  // enables all eight drivers. After the constructor, PA(0) to PA(7) are therefore all driven,
  // while SO on PB stays released.
  auto pa = [](int k) { return Cells{2 * k + 2, 2 * k + 1, 0, 1}; };
  map.si = pa(0);
  map.sck = pa(1);
  map.ce = pa(2);
  map.wp = pa(3);
  map.hold = pa(4);
  map.spare = pa(5);
  map.so = Cells{36, 35, 34, 1};
  // The scan length of this device's boundary register, so that Scan shifts all of it.
  map.nCells = 139;
  CSpi spi{map};
  spi.Drive(map.hold, 0);
  EXPECT_EQ(spi.Command({0x9F}, 3), (Bytes{0xFF, 0xFF, 0xFF})) << "HOLD# low: SO floats high";
  spi.Drive(map.hold, 1);
  EXPECT_EQ(spi.Command({0x9F}, 3), (Bytes{0xEF, 0x40, 0x16}));
}

}  // namespace sim_spi_flash_test
}  // namespace tavrin::podsim
