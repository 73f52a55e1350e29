/*
 * Tests CScanNetNames, the per-pin rows of a net-name table. A new row starts with high colour 2,
 * low colour 9 for input, output and tristate, and no mark. BuildRows walks the device array in
 * the order given, skips null entries and pins viewed as static, and copies each remaining pin's
 * DUT and device names, number, name, net name, colours and mark into one row.
 */
#include "device/ScanNetNames.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/ScanObj.h"

namespace tavrin {
namespace scan_net_names_test {

// Only the view kind is set, which is what BuildRows uses to drop static pins; all other pin
// fields keep their constructor values.
CScanPin ViewedPin(const char* szName, const char* szNumber, int nViewKind) {
  CScanPin pin(szName, szNumber);
  pin.m_nViewKind = nViewKind;
  return pin;
}

TEST(ScanNetNames, NewRowShowsRedHighAndBlackLow) {
  const CScanNetNames row;
  EXPECT_EQ(row.m_nInputHighColor, 2);
  EXPECT_EQ(row.m_nInputLowColor, 9);
  EXPECT_EQ(row.m_nOutputHighColor, 2);
  EXPECT_EQ(row.m_nOutputLowColor, 9);
  EXPECT_EQ(row.m_nTristateHighColor, 2);
  EXPECT_EQ(row.m_nTristateLowColor, 9);
  EXPECT_EQ(row.m_bMarked, 0);
}

TEST(ScanNetNames, ListsNonStaticPinsInChainOrder) {
  CScanObj first;
  first.m_strDutName = "DUT1";
  first.m_strDeviceName = "cpu";
  first.m_ppPins = {ViewedPin("GND", "1", CScanPin::kViewStatic), ViewedPin("D(0)", "2", CScanPin::kViewInput),
                    ViewedPin("OE", "3", CScanPin::kViewTristate)};
  // A reference into m_ppPins, so it stays valid only while the vector is not resized; the edits
  // land on the pin BuildRows will read.
  CScanPin& data = first.m_ppPins[1];
  data.m_strNetName = "DATA0";
  data.m_nInputHighColor = 3;
  data.m_nInputLowColor = 4;
  data.m_nOutputHighColor = 5;
  data.m_nOutputLowColor = 6;
  data.m_nTristateHighColor = 7;
  data.m_nTristateLowColor = 8;
  data.m_bMarked = 1;

  CScanObj second;
  second.m_strDutName = "DUT2";
  second.m_strDeviceName = "fpga";
  second.m_ppPins = {ViewedPin("LED", "A1", CScanPin::kViewOutput), ViewedPin("VCC", "A2", CScanPin::kViewStatic),
                     ViewedPin("IO", "B1", CScanPin::kViewBidir)};

  // Listing second before first shows that row order follows this array rather than the DUT names,
  // and the nullptr between them must be skipped without adding a row.
  const CScanObj* apDevices[] = {&second, nullptr, &first};
  const std::vector<CScanNetNames> aRows = CScanNetNames::BuildRows(apDevices);

  // Six pins in all, minus the static GND and VCC, leave four rows.
  ASSERT_EQ(aRows.size(), 4u);
  const char* aszExpected[][3] = {{"DUT2", "A1", "LED"}, {"DUT2", "B1", "IO"}, {"DUT1", "2", "D(0)"},
                                  {"DUT1", "3", "OE"}};
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(aRows[i].m_strDutName, aszExpected[i][0]);
    EXPECT_EQ(aRows[i].m_strPinNumber, aszExpected[i][1]);
    EXPECT_EQ(aRows[i].m_strPinName, aszExpected[i][2]);
  }
  EXPECT_EQ(aRows[0].m_strDeviceName, "fpga");

  // Index 2 is D(0): DUT2 contributes rows 0 and 1, and the static GND ahead of D(0) adds none.
  const CScanNetNames& row = aRows[2];
  EXPECT_EQ(row.m_strDeviceName, "cpu");
  EXPECT_EQ(row.m_strNetName, "DATA0");
  EXPECT_EQ(row.m_nInputHighColor, 3);
  EXPECT_EQ(row.m_nInputLowColor, 4);
  EXPECT_EQ(row.m_nOutputHighColor, 5);
  EXPECT_EQ(row.m_nOutputLowColor, 6);
  EXPECT_EQ(row.m_nTristateHighColor, 7);
  EXPECT_EQ(row.m_nTristateLowColor, 8);
  EXPECT_EQ(row.m_bMarked, 1);
}

}  // namespace scan_net_names_test
}  // namespace tavrin
