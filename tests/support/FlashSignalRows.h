#pragma once
// Setup rows and status-log helpers shared by the simulated flash tests and the
// flash benchmarks; free of GoogleTest so that the benchmarks can use them.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "flash/engine/StatusMessageRing.h"
#include "flash/setup/FlashSetupRecord.h"

namespace tavrin::test {

// A Signal row as the setup file reader makes it, on the named port pin of dev;
// nullptr when dev has no such pin.
inline CScanFlashSetupInfo* AddSignalRow(CFlashSetupRecord::RowList& rows, CScanObj& dev,
                                         const std::string& strSignal, const std::string& strPin,
                                         const std::string& strActive = "") {
  for (const CScanPin& pin : dev.m_ppPins) {
    if (pin.m_strName != strPin) continue;
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strSignal = strSignal;
    pRow->m_strDevice = dev.m_strDutName;
    pRow->m_strDut = dev.m_strDeviceName;
    pRow->m_strPin = pin.m_strNumber;
    pRow->m_strCell = "OUT";
    pRow->m_nCellKind = 2;
    pRow->m_nInputCell = pin.m_nInputCell;
    pRow->m_nOutputCell = pin.m_nOutputCell;
    pRow->m_nControlCell = pin.m_nControlCell;
    pRow->m_nDisableValue = pin.m_nDisval;
    pRow->m_strActive = strActive;
    pRow->m_pDevice = &dev;
    rows.push_back(std::move(pRow));
    return rows.back().get();
  }
  return nullptr;
}

// The parallel bus of the shipped flash boards: A(nFirstA)..A20 on
// ADDR(nFirstA).., D0.. on DATA(0..nDataBits-1), and the three strobes active
// low. False when a pin is missing.
inline bool AddFlashBusRows(CFlashSetupRecord::RowList& rows, CScanObj& dev, int nFirstA, int nDataBits) {
  bool bOk = true;
  const auto add = [&](const std::string& strSignal, const std::string& strPin, const std::string& strActive) {
    bOk = AddSignalRow(rows, dev, strSignal, strPin, strActive) != nullptr && bOk;
  };
  for (int k = nFirstA; k <= 20; ++k) add("A" + std::to_string(k), "ADDR(" + std::to_string(k) + ")", "");
  for (int k = 0; k < nDataBits; ++k) add("D" + std::to_string(k), "DATA(" + std::to_string(k) + ")", "");
  add("CE0", "CS_N(0)", "0");
  add("OE0", "OE_N", "0");
  add("WE0", "WE_N", "0");
  return bOk;
}

// A device read from its BSDL for the simulated chain; nullptr when it does not read.
inline std::unique_ptr<CScanObj> LoadSimDevice(const std::string& strBsdl, const std::string& strDut,
                                               const std::string& strName, int nMode) {
  auto pDev = std::make_unique<CScanObj>();
  std::vector<std::string> astrErrors;
  if (!ReadBsdlForSimulation(strBsdl, "", *pDev, astrErrors)) return nullptr;
  pDev->m_strDutName = strDut;
  pDev->m_strDeviceName = strName;
  pDev->m_nMode = nMode;
  return pDev;
}

// Every status line pushed since the last call.
inline std::vector<std::string> DrainStatusLog() {
  std::vector<std::string> astr;
  while (!IsStatusRingEmpty()) astr.push_back(PopStatusMessage());
  return astr;
}
inline bool HasLine(const std::vector<std::string>& astr, const std::string& str) {
  return std::find(astr.begin(), astr.end(), str) != astr.end();
}

inline std::string ReadTextFile(const std::string& strPath) {
  std::ifstream in(strPath);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace tavrin::test
