#pragma once
// What identification learns of one PROM on the data bus, in the terms of the CFI
// query table: from the chip's own table, or from a flash device file for a part
// known by its JEDEC ids alone. The engine holds one per PROM side by side.
#include <array>
#include <cstdint>

namespace tavrin {

// One erase-block region, with the per-PROM flags the erase routines keep in it.
class CFlashEraseRegion {
 public:
  int m_nBlockSize = 0;  // bytes per device
  int m_nBlockCount = 0;
  std::uint8_t m_bDq7Dropped = 0;
  std::uint8_t m_bReady = 0;
  std::uint8_t m_bDq5Timeout = 0;
  std::uint8_t m_bLowVoltage = 0;
  std::uint8_t m_bEraseError = 0;
};

class CFlashPromInfo {
 public:
  static constexpr int kMaxEraseRegions = 256;

  int m_nMfrId = 0;
  int m_nCommandSet = 0;  // CFI primary command set: 2 AMD/Fujitsu standard, 3 Intel standard, ...
  std::uint32_t m_nDeviceSizeBytes = 0;  // 2 GiB does not fit an int
  int m_nDeviceSizeExp = 0;
  int m_nInterface = 0;  // CFI interface code: 0 x8, 1 x16, 2 x8/x16, 3 x32, 5 x16/x32
  int m_nWriteBufferBytes = 0;
  int m_nWriteBufferExp = 0;
  int m_nEraseRegionCount = 0;
  std::array<CFlashEraseRegion, kMaxEraseRegions> m_aEraseRegions{};
  // CFI voltage bytes: volts in the high nibble, tenths in the low one.
  int m_nVccMin = 0;
  int m_nVccMax = 0;
  int m_nVppMin = 0;
  int m_nVppMax = 0;
  // Exponents N: typical writes 2^N us, typical erases 2^N ms, maxima 2^N times typical.
  int m_nTypWordWriteExp = 0;
  int m_nTypBufferWriteExp = 0;
  int m_nTypBlockEraseExp = 0;
  int m_nTypChipEraseExp = 0;
  int m_nMaxWordWriteFactor = 0;
  int m_nMaxBufferWriteFactor = 0;
  int m_nMaxBlockEraseFactor = 0;
  int m_nMaxChipEraseFactor = 0;
};

// PROMs side by side on the data bus: 1, 2 or 4.
inline constexpr int kMaxPromCount = 4;
using PromInfoArray = std::array<CFlashPromInfo, kMaxPromCount>;

}  // namespace tavrin
