#pragma once
// The SPI part and pin rows the SPI setup, run and view tests build by hand.
#include <cstdint>
#include <memory>
#include <string>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/spi/ScanFlashSpiInfo.h"
#include "flash/spi/SpiFlashSetupRecord.h"

namespace tavrin::test {

// A part of the device list with 256-byte pages.
inline CScanFlashSpiInfo SpiPart(const std::string& strMfr, const std::string& strDevice, std::uint32_t nBits) {
  CScanFlashSpiInfo part;
  part.m_strMfr = strMfr;
  part.m_strDevice = strDevice;
  part.m_nDeviceSizeBits = nBits;
  part.m_nPageSize = 256;
  return part;
}

// A driven row on the pin of dev named strPin, all levels low but the static
// value high; nullptr when dev has no such pin.
inline CScanFlashSetupInfo* AddSpiPinRow(CSpiFlashSetupRecord::RowList& rows, CScanObj& dev,
                                         const std::string& strSignal, const std::string& strPin) {
  for (const CScanPin& pin : dev.m_ppPins) {
    if (pin.m_strName != strPin) continue;
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strSignal = strSignal;
    pRow->m_strPin = pin.m_strNumber;
    pRow->m_nCellKind = 2;
    pRow->m_nInputCell = pin.m_nInputCell;
    pRow->m_nOutputCell = pin.m_nOutputCell;
    pRow->m_nControlCell = pin.m_nControlCell;
    pRow->m_nDisableValue = pin.m_nDisval;
    pRow->m_strActive = "0";
    pRow->m_strIdle = "0";
    pRow->m_strValue = "1";
    pRow->m_pDevice = &dev;
    rows.push_back(std::move(pRow));
    return rows.back().get();
  }
  return nullptr;
}

}  // namespace tavrin::test
