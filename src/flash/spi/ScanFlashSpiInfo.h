#pragma once
// One SPI flash part: names, id bytes, geometry, command opcodes and time-outs.
// The engine builds every command it sends from the selected record; it has no
// command table of its own.
#include <cstdint>
#include <string>

namespace tavrin {

class CScanFlashSpiInfo {
 public:
  // The time-outs the device dialog offers, and what a setup file may hold.
  static constexpr std::uint32_t kMinTimeoutSecs = 1;
  static constexpr std::uint32_t kMaxTimeoutSecs = 800;
  // Addresses go out as three bytes, so a larger part is used up to 16 MiB
  // (128 Mbit) only.
  static constexpr std::uint32_t kAddressableBytes = 0x1000000;
  static constexpr std::uint32_t kAddressableBits = kAddressableBytes * 8;
  static constexpr const char* kMsgUsedTo16MiB =
      "Addresses go out to an SPI flash as three bytes: a part larger than 128 Mbit is used up to 16 MiB "
      "(address 0xFFFFFF) only.";
  // A program step holds one page in memory; no part's page comes near this.
  static constexpr std::uint32_t kMaxPageSize = 0x10000;

  CScanFlashSpiInfo() = default;
  virtual ~CScanFlashSpiInfo() = default;
  // Copies every field: both names and all 28 numbers.
  CScanFlashSpiInfo(const CScanFlashSpiInfo&) = default;
  CScanFlashSpiInfo& operator=(const CScanFlashSpiInfo&) = default;

  std::string m_strMfr;
  std::string m_strDevice;
  std::uint32_t m_nDeviceSizeBits = 0;
  std::uint32_t m_nPageSize = 0;
  std::uint32_t m_nBlockSize = 0;
  std::uint32_t m_nSectorSize = 0;
  std::uint32_t m_nCmdWriteEnable = 0;
  std::uint32_t m_nCmdWriteDisable = 0;
  std::uint32_t m_nCmdReadId = 0;
  std::uint32_t m_nCmdReadStatus = 0;
  std::uint32_t m_nCmdWriteStatus = 0;
  std::uint32_t m_nCmdReadData = 0;
  std::uint32_t m_nCmdFastRead = 0;
  std::uint32_t m_nCmdPageProgram = 0;
  std::uint32_t m_nCmdSectorErase = 0;  // 0: no sector erase
  std::uint32_t m_nCmdBulkErase = 0;    // 0: no chip erase
  std::uint32_t m_nCmdDeepPowerDown = 0;
  std::uint32_t m_nCmdPowerRelease = 0;
  std::uint32_t m_nCmdBlockErase = 0;  // 0: no block erase
  std::uint32_t m_nCmdPageErase = 0;   // 0: no page erase
  std::uint32_t m_nCmdEnableWriteStatusReg = 0;
  std::uint32_t m_nCmdReadConfig = 0;
  std::uint32_t m_nCmdWriteConfig = 0;
  std::uint32_t m_nMfrId = 0;
  std::uint32_t m_nId2 = 0;
  std::uint32_t m_nId3 = 0;
  std::uint32_t m_nProtectionBitMask = 0;
  std::uint32_t m_nEraseTimeoutSecs = 80;
  std::uint32_t m_nWriteTimeoutSecs = 1;
  std::int32_t m_bDataFlash = 0;  // non-zero: page-addressed part
};

}  // namespace tavrin
