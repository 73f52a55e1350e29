#pragma once
// The parallel flash device that the Flash Device Builder edits: identity,
// geometry, time-out exponents and voltages, mostly as the texts its pages show.
// One lives for one run of the builder; a flash device file is its only lasting form.
#include <string>
#include <vector>

#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/devicebuilder/ScanFlashEraseBlockInfo.h"

namespace tavrin {

class CScanFlashDeviceDef {
 public:
  enum : int { kAlgorithmIntel = 2, kAlgorithmAmd = 3 };

  // Back to the defaults, the regions dropped and the manufacturer the table's first
  // entry (none when the table is empty).
  void Reset(const CFlashMfrEntry* pFirstMfr);
  void FreeRegionList() { m_listEraseBlockRegions.clear(); }

  int m_nNumEraseBlockRegions = 0;
  std::string m_strDeviceCode;  // up to four hexadecimal digits, no "0x"
  std::string m_strDeviceSize = "0";
  // CFI interface code: 0 x8, 1 x16, 2 x8 or x16, 3 x32, 5 x16 or x32.
  int m_nDeviceInterface = 0;
  std::string m_strWriteBufferSize = "0";
  int m_nAlgorithm = kAlgorithmIntel;
  std::vector<CScanFlashEraseBlockInfo> m_listEraseBlockRegions;
  CFlashMfrEntry m_mfr;
  // Exponents N: maximum = 2^N times typical; typical erase 2^N ms, writes 2^N us.
  std::string m_strMaxTimeoutChipEraseFactor = "0";
  std::string m_strMaxTimeoutBufferWriteFactor = "0";
  std::string m_strMaxTimeoutBlockEraseFactor = "0";
  std::string m_strMaxTimeoutSingleByteFactor = "0";
  std::string m_strTimeoutBlockErase = "0";
  std::string m_strTimeoutChipErase = "0";
  std::string m_strTimeoutMaxBuffer = "0";
  std::string m_strTimeoutSingleByte = "0";
  // One decimal digit each; a VppMax of 0.0 means the part has no Vpp pin.
  std::string m_strVccMaxUnits = "0", m_strVccMaxTenths = "0";
  std::string m_strVccMinUnits = "0", m_strVccMinTenths = "0";
  std::string m_strVppMaxUnits = "0", m_strVppMaxTenths = "0";
  std::string m_strVppMinUnits = "0", m_strVppMinTenths = "0";
};

}  // namespace tavrin
