// The validation procedure on a chain that a scripted port stands in for: the
// port's scans leave the devices' read fields as the test set them, and its
// chain measurement answers what the test chose.
#include "device/BsdlValidation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "device/ScanObj.h"
#include "support/NullPort.h"

namespace tavrin {
namespace bsdl_validation_test {

class CMeasuringPort : public test::CNullPort {
 public:
  int MeasureChainLength() override {
    // The device in SAMPLE/PRELOAD at the time of the measurement.
    for (std::size_t k = 0; k < m_apChain.size(); ++k)
      if (m_apChain[k]->m_nMode == CScanObj::kModeSamplePreload) m_anMeasuredFor.push_back(static_cast<int>(k));
    return m_nLength;
  }
  int ResetTap() override {
    ++m_nResets;
    return 1;
  }
  int m_nLength = 0;
  int m_nResets = 0;
  std::vector<CScanObj*> m_apChain;
  std::vector<int> m_anMeasuredFor;
};

// A device with a two-bit instruction register capturing its pattern 01 and
// an IDCODE register that reads nIdcode.
std::unique_ptr<CScanObj> MakeDevice(int nBoundaryLength, std::uint32_t nIdcode) {
  auto pDevice = std::make_unique<CScanObj>();
  pDevice->m_nMode = CScanObj::kModeExtest;
  pDevice->m_nBoundaryLength = nBoundaryLength;
  pDevice->m_nIrLength = 2;
  pDevice->m_pnCapturedIr = {1, 0};
  pDevice->m_pnExpectedIrCapture = {1, 0};
  pDevice->m_bValidationPass = 1;
  for (int nBit = 0; nBit < CScanObj::kIdcodeRegisterLength; ++nBit)
    pDevice->m_anIdcodeRead[static_cast<std::size_t>(nBit)] = static_cast<int>((nIdcode >> nBit) & 1);
  return pDevice;
}

void AddIdcode(CScanObj& device, const std::string& strPattern) {
  device.m_bHasIdcode = 1;
  device.m_aIdCode[static_cast<std::size_t>(device.m_nIdCodeCount++)].SetIdcode(strPattern);
}

class BsdlValidation : public ::testing::Test {
 protected:
  void Add(std::unique_ptr<CScanObj> pDevice) {
    m_port.m_apChain.push_back(pDevice.get());
    m_apOwned.push_back(std::move(pDevice));
  }
  int Run(ValidationPage page = ValidationPage::Summary) {
    return ValidateBsdlChain(m_port.m_apChain, m_port, m_aMfr, page);
  }
  CScanObj& Device(int n) { return *m_apOwned[static_cast<std::size_t>(n)]; }

  CMeasuringPort m_port;
  std::vector<std::unique_ptr<CScanObj>> m_apOwned;
  std::vector<CJedecMfrEntry> m_aMfr{{"00000001111", "Maker A"}, {"00000010000", "Maker B"}};
};

TEST_F(BsdlValidation, MeasuresEachDeviceAgainstTheOthersBypassBits) {
  for (int n = 0; n < 3; ++n) Add(MakeDevice(100, 0));
  m_port.m_nLength = 102;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(m_port.m_anMeasuredFor, (std::vector<int>{0, 1, 2}));
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Device(n).m_nMeasuredBoundaryLength, 100);
    EXPECT_EQ(Device(n).m_bValidationPass, 1);
    // Back in the mode it had.
    EXPECT_EQ(Device(n).m_nMode, CScanObj::kModeExtest);
  }
  // One before, one per device, one after.
  EXPECT_EQ(m_port.m_nResets, 5);

  // No pattern on the data path: every device fails.
  m_port.m_nLength = -1;
  Run();
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Device(n).m_nMeasuredBoundaryLength, -3);
    EXPECT_EQ(Device(n).m_bValidationPass, 0);
  }
}

TEST_F(BsdlValidation, JudgesEachDeviceOnItsOwnFields) {
  const std::uint32_t nRead = 0x3123401Fu;  // version 3, maker 00000001111
  struct Case {
    const char* szWhat;
    std::vector<std::string> astrPatterns;  // none: the device has no IDCODE
    bool bHasIdcode;
    int nCapturedBit0;
    int bPass;
  };
  const Case aCases[] = {
      {"exact IDCODE", {"00110001001000110100000000011111"}, true, 1, 1},
      // 'X' in the version accepts any version.
      {"version don't care", {"XXXX0001001000110100000000011111"}, true, 1, 1},
      {"second entry matches", {"01110001001000110100000000011111", "XXXX0001001000110100000000011111"}, true, 1, 1},
      {"no entry matches", {"01110001001000110100000000011111"}, true, 1, 0},
      {"IDCODE but no entry", {}, true, 1, 0},
      {"no IDCODE at all", {}, false, 1, 1},
      {"capture differs", {}, false, 0, 0},
  };
  for (std::size_t k = 0; k < std::size(aCases); ++k) Add(MakeDevice(4, nRead));
  for (std::size_t k = 0; k < std::size(aCases); ++k) {
    CScanObj& device = *m_apOwned[k];
    for (const std::string& str : aCases[k].astrPatterns) AddIdcode(device, str);
    device.m_bHasIdcode = aCases[k].bHasIdcode;
    device.m_pnCapturedIr[0] = aCases[k].nCapturedBit0;
  }
  m_port.m_nLength = 4 + static_cast<int>(std::size(aCases)) - 1;
  EXPECT_EQ(Run(ValidationPage::Details), 1);
  for (std::size_t k = 0; k < std::size(aCases); ++k) {
    SCOPED_TRACE(aCases[k].szWhat);
    EXPECT_EQ(m_apOwned[k]->m_bValidationPass, aCases[k].bPass);
  }
  const IdCodeEntry& read = m_apOwned[0]->m_idCodeRead;
  EXPECT_EQ(read.m_strIdcode, "00110001001000110100000000011111");
  EXPECT_EQ(read.m_strVersion, "0011");
  EXPECT_EQ(read.m_strMfrCode, "00000001111");
  EXPECT_EQ(read.m_strMarker, "1");
  EXPECT_EQ(read.m_strMfrName, "Maker A");
}

TEST_F(BsdlValidation, UnknownMakerGetsTheNoMatchName) {
  Add(MakeDevice(1, 0x00000FFFu));
  AddIdcode(Device(0), std::string(32, 'X'));
  m_port.m_nLength = 1;
  Run();
  EXPECT_EQ(Device(0).m_idCodeRead.m_strMfrName, kNoMatchingMfrName);
  EXPECT_EQ(Device(0).m_bValidationPass, 1);
}

TEST_F(BsdlValidation, FailedPortLeavesNoPass) {
  Add(MakeDevice(4, 0));
  m_port.m_nLength = 4;
  m_port.m_bFailed = 1;
  EXPECT_EQ(Run(ValidationPage::Details), 0);
  EXPECT_EQ(Device(0).m_bValidationPass, 0);
  // The failed port is spared the Details page's last reset.
  EXPECT_EQ(m_port.m_nResets, 2);
}

TEST(BsdlValidationText, TextRuleComparesOverTheBsdlText) {
  struct Case {
    const char* szBsdl;
    const char* szDevice;
    bool bPass;
  };
  const Case aCases[] = {
      {"0101", "0101", true},
      {"X1X1", "0111", true},
      {"0101", "0100", false},
      // A device text too short to hold a compared character.
      {"0101", "010", false},
      {"01XX", "01", true},
      {"", "anything", true},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(std::string(c.szBsdl) + " / " + c.szDevice);
    EXPECT_EQ(TextRuleMatches(c.szBsdl, c.szDevice), c.bPass);
  }
}

}  // namespace bsdl_validation_test
}  // namespace tavrin
