/*
 * Tests the SPI setup page's helpers that read hex text, and its collection and natural sorting of
 * drive pins. They run on a page subclass with an empty layout, so no page is shown. The hex
 * helpers are static and are called without a page; the pin test builds a device for each case and
 * reads the sorted order back from the page.
 */
#include "flash/spi/SpiSetupPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace spi_setup_page_test {

// The helpers without a page on screen.
class CBarePage : public CSpiSetupPage {
 public:
  CBarePage() : CSpiSetupPage(1) {}
  // An empty layout lets the page be built and its helpers called without any controls.
  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{1, "", {}};
    return layout;
  }
};

// "123456789" has nine digits, so only the last eight count: 0x23456789. In "G1" the G counts as
// 0, giving 0x01.
TEST(SpiSetupPage, HexTextReadsTheLastEightDigitsAndCountsOthersAsZero) {
  struct {
    const char* pszText;
    std::uint32_t nValue;
  } const cases[] = {
      {"0x1F", 0x1F},
      {"1f", 0x1F},
      {"", 0},
      {"0x", 0},         // the prefix alone
      {"x", 0},          // too short to hold a prefix
      {"G1", 0x01},      // a non-digit counts as 0
      {"123456789", 0x23456789},
      {"0XFFFFFFFF", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    EXPECT_EQ(c.nValue, CSpiSetupPage::HexTextToUInt(c.pszText));
  }
  // The helper upper-cases its result, and a lone "x" is too short to be a prefix, so it stays as
  // "X".
  EXPECT_EQ("X", CSpiSetupPage::StripHexPrefix("x"));
  EXPECT_EQ("AB", CSpiSetupPage::StripHexPrefix("0xab"));
}

// Pins compare by their leading letters, then by number. "12X" stays before "12A" because only the
// leading number is compared and equal keys keep their input order. "VCC", which has no digits,
// sorts after "B2".
TEST(SpiSetupPage, PinsSortInNaturalOrderKeepingEqualKeys) {
  test::CScriptedUi ui;
  struct {
    const char* pszName;
    std::vector<std::string> astrPins;
    std::vector<std::string> astrSorted;
  } const cases[] = {
      {"letters then number", {"A10", "A2", "B1"}, {"A2", "A10", "B1"}},
      {"numbers only", {"10", "9", "100"}, {"9", "10", "100"}},
      {"leading number only", {"12X", "3Y", "12A"}, {"3Y", "12X", "12A"}},
      {"a text without digits", {"VCC", "B2", "10"}, {"10", "B2", "VCC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    CScanObj device;
    device.AllocatePins(static_cast<int>(c.astrPins.size()));
    for (std::size_t i = 0; i < c.astrPins.size(); ++i) {
      device.m_ppPins[i].m_strNumber = c.astrPins[i];
      // Each pin gets an output cell and the output view kind, so CollectDrivePins takes every one
      // of them and m_nPinCount equals the case's pin count.
      device.m_ppPins[i].m_nOutputCell = static_cast<int>(i);
      device.m_ppPins[i].m_nViewKind = CScanPin::kViewOutput;
    }
    CBarePage page;
    page.CollectDrivePins(device);
    page.SortPinsNatural();
    std::vector<std::string> astrSorted;
    for (int i = 0; i < page.m_nPinCount; ++i) astrSorted.push_back(page.m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
    EXPECT_EQ(c.astrSorted, astrSorted);
  }
}

}  // namespace spi_setup_page_test
}  // namespace tavrin
