// Writes data/FlashDevices/SpiFlashDevices.spifls, the SPI device list that
// ships, from the datasheet values below. Run by hand:
//   cmake --build <dir> --target generate_spi_devices
// Rerunning reproduces the file byte for byte.
//
// Ids are what the programmer's read-ID sequence for the row's maker takes from
// the part when it sends the row's Read ID opcode. Some makers' sequences send
// three 0x00 bytes after the opcode or drop the first three bytes read, so
// their rows name the opcode whose answer falls where the sequence reads: 90h,
// which answers after three address bytes, or ABh, which gives the signature
// alone. The rows go through the list's own insertion, as the reader's would,
// so the file reads back with each maker's parts in the order of this table.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "flash/spi/SpiDeviceList.h"
#include "platform/TextFile.h"

namespace {

using tavrin::CScanFlashSpiInfo;

// The opcodes most 3-byte-address serial NOR parts share.
CScanFlashSpiInfo Common() {
  CScanFlashSpiInfo d;
  d.m_nPageSize = 256;
  d.m_nCmdWriteEnable = 0x06;
  d.m_nCmdWriteDisable = 0x04;
  d.m_nCmdReadId = 0x9F;
  d.m_nCmdReadStatus = 0x05;
  d.m_nCmdWriteStatus = 0x01;
  d.m_nCmdReadData = 0x03;
  d.m_nCmdFastRead = 0x0B;
  d.m_nCmdPageProgram = 0x02;
  d.m_nCmdBulkErase = 0xC7;
  d.m_nCmdDeepPowerDown = 0xB9;
  d.m_nCmdPowerRelease = 0xAB;
  d.m_nWriteTimeoutSecs = 1;
  return d;
}

// Longer than the slowest whole-chip erase the datasheets give for the size,
// with room to spare.
std::uint32_t EraseTimeout(int nSizeExp) {
  if (nSizeExp <= 21) return 20;
  if (nSizeExp == 22) return 30;
  if (nSizeExp == 23) return 40;
  if (nSizeExp == 24) return 60;
  if (nSizeExp == 25) return 100;
  if (nSizeExp == 26) return 200;
  return 300;
}

CScanFlashSpiInfo Part(const char* pszMfr, const char* pszDevice, std::uint32_t nMfr, std::uint32_t nId2,
                       std::uint32_t nId3, int nSizeExp) {
  CScanFlashSpiInfo d = Common();
  d.m_strMfr = pszMfr;
  d.m_strDevice = pszDevice;
  d.m_nMfrId = nMfr;
  d.m_nId2 = nId2;
  d.m_nId3 = nId3;
  d.m_nDeviceSizeBits = 1u << nSizeExp;
  d.m_nEraseTimeoutSecs = EraseTimeout(nSizeExp);
  return d;
}

// 4-KiB sectors (20h) and 64-KiB blocks (D8h).
CScanFlashSpiInfo Uniform(CScanFlashSpiInfo d, std::uint32_t nProtectMask) {
  d.m_nCmdSectorErase = 0x20;
  d.m_nSectorSize = 4096;
  d.m_nCmdBlockErase = 0xD8;
  d.m_nBlockSize = 65536;
  d.m_nProtectionBitMask = nProtectMask;
  return d;
}

// D8h erases a whole sector; there is no smaller erase.
CScanFlashSpiInfo LargeSectors(CScanFlashSpiInfo d, std::uint32_t nSectorSize) {
  d.m_nCmdSectorErase = 0xD8;
  d.m_nSectorSize = nSectorSize;
  d.m_nProtectionBitMask = 0x1C;
  return d;
}

CScanFlashSpiInfo Winbond(const char* pszDevice, std::uint32_t nType, std::uint32_t nCapacity) {
  CScanFlashSpiInfo d = Uniform(Part("WINBOND", pszDevice, 0xEF, nType, nCapacity, static_cast<int>(nCapacity) + 3), 0x1C);
  if (nType == 0x40) {
    // Status register 2 (QE, the security lock bits).
    d.m_nCmdReadConfig = 0x35;
    d.m_nCmdWriteConfig = 0x31;
  }
  return d;
}

CScanFlashSpiInfo Macronix(const char* pszDevice, std::uint32_t nCapacity, std::uint32_t nProtectMask,
                           bool bConfigRegister) {
  CScanFlashSpiInfo d =
      Uniform(Part("MACRONIX", pszDevice, 0xC2, 0x20, nCapacity, static_cast<int>(nCapacity) + 3), nProtectMask);
  // The configuration register is written as the second byte of a status
  // write, so it has no write opcode of its own.
  if (bConfigRegister) d.m_nCmdReadConfig = 0x15;
  return d;
}

CScanFlashSpiInfo StM25P(const char* pszDevice, std::uint32_t nCapacity, std::uint32_t nSectorSize) {
  return LargeSectors(Part("ST", pszDevice, 0x20, 0x20, nCapacity, static_cast<int>(nCapacity) + 3), nSectorSize);
}

CScanFlashSpiInfo MicronN25Q(const char* pszDevice, std::uint32_t nCapacity) {
  // BP0-BP2, TB and BP3.
  return Uniform(Part("MICRON", pszDevice, 0x20, 0xBA, nCapacity, static_cast<int>(nCapacity) + 3), 0x5C);
}

// 90h at address 0 answers the maker's byte and the device's (one below the
// capacity byte of 9Fh), then the maker's again: the three bytes read after
// the three 0x00 bytes of this maker's sequence.
CScanFlashSpiInfo ManufacturerDeviceId(CScanFlashSpiInfo d, std::uint32_t nCapacity) {
  d.m_nCmdReadId = 0x90;
  d.m_nId2 = nCapacity - 1;
  d.m_nId3 = d.m_nMfrId;
  return d;
}

CScanFlashSpiInfo GigaDevice(const char* pszDevice, std::uint32_t nCapacity) {
  CScanFlashSpiInfo d = ManufacturerDeviceId(
      Uniform(Part("GIGADEVICE", pszDevice, 0xC8, 0x40, nCapacity, static_cast<int>(nCapacity) + 3), 0x7C),
      nCapacity);
  d.m_nCmdReadConfig = 0x35;
  return d;
}

CScanFlashSpiInfo Spansion(const char* pszDevice, std::uint32_t nCapacity, int nSizeExp) {
  // The small parameter sectors sit at one end only, so the 64-KiB erase is the
  // only one that reaches the whole array.
  CScanFlashSpiInfo d = LargeSectors(Part("SPANSION", pszDevice, 0x01, nCapacity, 0x00, nSizeExp), 65536);
  // This maker's sequence reads one byte after three 0x00 bytes: the electronic
  // signature that ABh gives, equal to the capacity byte of 9Fh.
  d.m_nCmdReadId = 0xAB;
  // Only the later family has a configuration register.
  if (nSizeExp >= 25) d.m_nCmdReadConfig = 0x35;
  return d;
}

CScanFlashSpiInfo Sst(const char* pszDevice, std::uint32_t nDeviceId, int nSizeExp) {
  // 90h returns the maker's byte and then the device's.
  CScanFlashSpiInfo d = Uniform(Part("SST", pszDevice, 0xBF, nDeviceId, 0x00, nSizeExp), 0x3C);
  d.m_nCmdReadId = 0x90;
  d.m_nCmdEnableWriteStatusReg = 0x50;
  // 02h programs a single byte, so every byte is a page of its own.
  d.m_nPageSize = 1;
  d.m_nEraseTimeoutSecs = 20;
  return d;
}

CScanFlashSpiInfo Issi(const char* pszDevice, std::uint32_t nCapacity) {
  // This maker's sequence sends no 0x00 bytes and drops the first three bytes
  // read: the part takes them as the address 0 of 90h.
  return ManufacturerDeviceId(
      Uniform(Part("ISSI", pszDevice, 0x9D, 0x60, nCapacity, static_cast<int>(nCapacity) + 3), 0x3C), nCapacity);
}

CScanFlashSpiInfo AtmelDataFlash(const char* pszDevice, std::uint32_t nDensity, int nSizeExp,
                                 std::uint32_t nPageSize) {
  CScanFlashSpiInfo d = Part("ATMEL", pszDevice, 0x1F, nDensity, 0x00, nSizeExp);
  d.m_bDataFlash = 1;
  d.m_nPageSize = nPageSize;
  // Main memory page to buffer 1, then a buffer write with its page erase.
  d.m_nCmdWriteEnable = 0x53;
  d.m_nCmdWriteDisable = 0x00;
  d.m_nCmdPageProgram = 0x82;
  d.m_nCmdReadData = 0xE8;
  d.m_nCmdReadStatus = 0xD7;
  d.m_nCmdWriteStatus = 0x00;
  // Chip erase is a four-byte sequence, which a single opcode cannot carry.
  d.m_nCmdBulkErase = 0x00;
  d.m_nCmdPageErase = 0x81;
  d.m_nCmdBlockErase = 0x50;
  d.m_nBlockSize = 8 * nPageSize;
  d.m_nProtectionBitMask = 0x02;
  d.m_nEraseTimeoutSecs = 20;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: GenerateSpiDevices <FlashDevices folder>\n");
    return 2;
  }
  const CScanFlashSpiInfo kParts[] = {
      Winbond("W25X40", 0x30, 0x13),
      Winbond("W25X80", 0x30, 0x14),
      Winbond("W25Q80", 0x40, 0x14),
      Winbond("W25Q16", 0x40, 0x15),
      Winbond("W25Q32", 0x40, 0x16),
      Winbond("W25Q64", 0x40, 0x17),
      Winbond("W25Q128", 0x40, 0x18),
      Macronix("MX25L4006E", 0x13, 0x1C, false),
      Macronix("MX25L8006E", 0x14, 0x1C, false),
      Macronix("MX25L1606E", 0x15, 0x3C, false),
      Macronix("MX25L3233F", 0x16, 0x3C, true),
      Macronix("MX25L6433F", 0x17, 0x3C, true),
      Macronix("MX25L12835F", 0x18, 0x3C, true),
      StM25P("M25P10A", 0x11, 32768),
      StM25P("M25P20", 0x12, 65536),
      StM25P("M25P40", 0x13, 65536),
      StM25P("M25P80", 0x14, 65536),
      StM25P("M25P16", 0x15, 65536),
      StM25P("M25P32", 0x16, 65536),
      StM25P("M25P64", 0x17, 65536),
      StM25P("M25P128", 0x18, 262144),
      MicronN25Q("N25Q032A", 0x16),
      MicronN25Q("N25Q064A", 0x17),
      MicronN25Q("N25Q128A", 0x18),
      GigaDevice("GD25Q40", 0x13),
      GigaDevice("GD25Q80", 0x14),
      GigaDevice("GD25Q16", 0x15),
      GigaDevice("GD25Q32", 0x16),
      GigaDevice("GD25Q64", 0x17),
      GigaDevice("GD25Q128", 0x18),
      Spansion("S25FL004A", 0x12, 22),
      Spansion("S25FL008A", 0x13, 23),
      Spansion("S25FL016A", 0x14, 24),
      Spansion("S25FL032P", 0x15, 25),
      Spansion("S25FL064P", 0x16, 26),
      Sst("SST25VF040B", 0x8D, 22),
      Sst("SST25VF080B", 0x8E, 23),
      Sst("SST25VF016B", 0x41, 24),
      Sst("SST25VF032B", 0x4A, 25),
      Issi("IS25LP080D", 0x14),
      Issi("IS25LP016D", 0x15),
      Issi("IS25LP032D", 0x16),
      Issi("IS25LP064A", 0x17),
      Issi("IS25LP128", 0x18),
      AtmelDataFlash("AT45DB041D", 0x24, 22, 264),
      AtmelDataFlash("AT45DB081D", 0x25, 23, 264),
      AtmelDataFlash("AT45DB161D", 0x26, 24, 528),
      AtmelDataFlash("AT45DB321D", 0x27, 25, 528),
  };
  tavrin::CSpiDeviceList list;
  for (const CScanFlashSpiInfo& part : kParts) list.InsertSpiDevice(std::make_unique<CScanFlashSpiInfo>(part));
  const std::string strPath = std::string(argv[1]) + "/" + tavrin::CSpiDeviceList::kFileName;
  if (!tavrin::WriteWholeFile(strPath, list.FileText())) {
    std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
    return 1;
  }
  return 0;
}
