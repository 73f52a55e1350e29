// Feeds mutated erase-range files to the erase options' reader for parts of
// several sizes. Every range it keeps must fit the part, and what Save writes
// of them must load again as the same ranges, none dropped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  // From a part smaller than a page to the largest size the field holds, whose
  // last address is also the reader's value for an overlong text.
  static const std::uint32_t kSizes[] = {0x100, 0x10000, 0x400000, 0x80000000u, 0xFFFFFFFFu};
  CDlgFlashSpiEraseOptions dlg;
  dlg.m_nDeviceSize = kSizes[size % std::size(kSizes)];

  bool bDropped = false;
  const std::vector<SpiEraseRange> aRanges = dlg.ParseEraseFileText(std::string(fuzz::AsText(data, size)), bDropped);
  for (const SpiEraseRange& r : aRanges)
    if (!dlg.IsValidRange(r.m_nStart, r.m_nEnd)) __builtin_trap();

  const std::vector<SpiEraseRange> again =
      dlg.ParseEraseFileText(CDlgFlashSpiEraseOptions::EraseFileText(aRanges), bDropped);
  const auto same = [](const SpiEraseRange& a, const SpiEraseRange& b) {
    return a.m_nStart == b.m_nStart && a.m_nEnd == b.m_nEnd;
  };
  if (bDropped || !std::equal(aRanges.begin(), aRanges.end(), again.begin(), again.end(), same)) __builtin_trap();
  return 0;
}
