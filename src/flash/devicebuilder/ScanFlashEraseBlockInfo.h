#pragma once
// One erase-block region of a flash device definition, kept as the texts the
// builder shows and writes; the definition's region list owns it.
#include <string>

namespace tavrin {

class CScanFlashEraseBlockInfo {
 public:
  std::string m_strRegion;     // decimal, 0 to 255
  std::string m_strNumBlocks;  // decimal, 1 to 65536
  std::string m_strBlockSize;  // hexadecimal bytes, "0x" allowed: 80, or a multiple of 100 up to FFFF00
};

}  // namespace tavrin
