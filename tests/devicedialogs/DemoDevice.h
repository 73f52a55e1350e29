#pragma once
// A demo device read from the shipped BSDL files, and Device Options' copies of
// it as the device property sheet takes them.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "platform/DateLine.h"

namespace tavrin::test {

inline CScanObj ReadDemoDevice(const std::string& strFile, const std::string& strPackage) {
  CScanObj dev;
  std::vector<std::string> astrErrors;
  EXPECT_TRUE(ReadBsdlForSimulation(TEST_DATA_DIR "/bsdl/" + strFile, strPackage, dev, astrErrors));
  for (const std::string& str : astrErrors) ADD_FAILURE() << str;
  return dev;
}

// The copies with a path that does not depend on where the tree lies.
inline CDeviceSheetCopies CopiesOf(CScanObj& dev, const std::string& strName) {
  CDeviceSheetCopies c;
  c.m_strDutName = strName;
  c.m_strBsdlFile = "bsdl/" + dev.m_strEntity + ".bsd";
  c.m_strEntity = dev.m_strEntity;
  c.m_strPackage = dev.m_strPackage;
  c.m_strInstructionCapture = dev.m_strInstructionCapture;
  c.m_strCompliancePatterns = dev.m_strCompliancePatterns;
  c.m_nIrLength = dev.m_nIrLength;
  c.m_nBoundaryLength = dev.m_nBoundaryLength;
  c.m_bHasIdcode = dev.m_bHasIdcode;
  c.m_nIdCodes = dev.m_nIdCodeCount;
  for (int n = 0; n < dev.m_nIdCodeCount && n < CDeviceInfoP1::kMaxIdCodes; ++n)
    c.m_aIdCodes[static_cast<size_t>(n)] = dev.m_aIdCode[static_cast<size_t>(n)];
  for (CScanPin& pin : dev.m_ppPins) c.m_apPins.push_back(&pin);
  c.m_nPins = static_cast<int>(c.m_apPins.size());
  c.m_strDesignWarning = dev.m_strDesignWarning;
  c.m_astrBsdlLines = dev.m_astrBsdlText;
  c.m_nBsdlLines = dev.m_nBsdlTextLines;
  return c;
}

// The date line of files written while it lives: Mon Mar 02 09:05:07 2026.
class CFixedDateLine {
 public:
  CFixedDateLine() {
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 2;
    t.tm_wday = 1;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    FixDateLineClock(&t);
  }
  ~CFixedDateLine() { FixDateLineClock(nullptr); }
  CFixedDateLine(const CFixedDateLine&) = delete;
  CFixedDateLine& operator=(const CFixedDateLine&) = delete;
};

}  // namespace tavrin::test
