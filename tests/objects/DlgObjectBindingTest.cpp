/*
 * Covers the device-and-pin binding that CDlgAddLED and CDlgAddToggleSwitch share. It checks the
 * natural order of the pin list, an unbound result when no pin can be chosen, reopening on a
 * stored binding in modify mode, finding the stored device by its key before its shown name, and
 * mapping a colour code to the colour list's top row. The local MakeDevice gives every pin of a
 * device the same three cell numbers and the name P plus its number. A device's pins are therefore
 * either all static or all have cells.
 */
#include <gtest/gtest.h>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "objects/dialogs/ObjectDialogSupport.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_object_binding_test {

using test::CScriptedUi;

// A device whose pins have the numbers given; a pin is static when its cells are all -1.
std::unique_ptr<CScanObj> MakeDevice(const std::string& strKey, const std::string& strName,
                                     const std::vector<std::string>& numbers, int nInput = 0, int nOutput = 1,
                                     int nControl = -1) {
  auto dev = std::make_unique<CScanObj>();
  // The device key goes in the object's m_strDutName and the shown name in m_strDeviceName. The
  // dialogs hold them the other way round, so the dialog's m_strDeviceName is DUT2 and its
  // m_strDutName is U2.
  dev->m_strDutName = strKey;
  dev->m_strDeviceName = strName;
  for (const std::string& number : numbers) {
    CScanPin pin("P" + number, number);
    pin.m_nInputCell = nInput;
    pin.m_nOutputCell = nOutput;
    pin.m_nControlCell = nControl;
    // Static when HasAnyCell is false, otherwise bidirectional.
    pin.m_nViewKind = pin.HasAnyCell() ? CScanPin::kViewBidir : CScanPin::kViewStatic;
    dev->m_ppPins.push_back(pin);
  }
  // m_nPins is kept equal to the number of pins pushed.
  dev->m_nPins = static_cast<int>(numbers.size());
  return dev;
}

std::vector<std::string> PinList(CDialog& d, int id) {
  std::vector<std::string> items;
  CComboBox list = d.GetComboBox(id);
  for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetLBText(i));
  return items;
}

TEST(DlgObjectBinding, ListsPinsInNaturalOrder) {
  struct Row {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  const Row rows[] = {
      {{"10", "2", "1"}, {"1", "2", "10"}},                    // all numeric: by value
      {{"12A", "3", "12"}, {"3", "12A", "12"}},                // leading digits only; equal keys keep order
      {{"A10", "B1", "A2", "A1"}, {"A1", "A2", "A10", "B1"}},  // prefix, then trailing number
      {{"A1", "7"}, {"7", "A1"}},                              // no prefix sorts first
      {{"b1", "B2"}, {"B2", "b1"}},                            // prefixes compare case-sensitively
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in.front());
    std::list<std::unique_ptr<CScanObj>> chain;
    chain.push_back(MakeDevice("DUT1", "U1", r.in));
    CScriptedUi ui;
    ui.ExpectDialog(CDlgAddLED::IDD, [&](CDialog& d) {
      // Entry 1 is the single device, since entry 0 is the empty one.
      d.UserSelect(CDlgAddLED::IDC_DUT, 1);
      EXPECT_EQ(r.out, PinList(d, CDlgAddLED::IDC_PIN));
      d.UserClick(IDCANCEL);
    });
    CDlgAddLED dlg;
    dlg.OfferDevices(chain);
    dlg.DoModal();
  }
}

TEST(DlgObjectBinding, DeviceWithoutCellsAndEmptyChainReturnUnbound) {
  std::list<std::unique_ptr<CScanObj>> chain;
  // All cells -1 make every pin static, so the device offers no pin.
  chain.push_back(MakeDevice("DUT1", "U1", {"1", "2"}, -1, -1, -1));
  CScriptedUi ui;
  ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [](CDialog& d) {
    d.UserSelect(CDlgAddToggleSwitch::IDC_DUT, 1);
    EXPECT_EQ(0, d.GetComboBox(CDlgAddToggleSwitch::IDC_PIN).GetCount());
    d.UserClick(IDOK);
  });
  CDlgAddToggleSwitch sw;
  sw.OfferDevices(chain);
  ASSERT_EQ(IDOK, sw.DoModal());
  EXPECT_EQ(1, sw.m_bUnbound);
  // With the counter left at its default, the name is SW_1.
  EXPECT_EQ("SW_1", sw.m_strName);

  // The same CScriptedUi takes a second expectation for the next dialog.
  ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    EXPECT_EQ(1, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCount());
    d.UserClick(IDOK);
  });
  // There is no OfferDevices call, so the DUT combo holds only the empty entry.
  CDlgAddLED led;
  led.m_nLedCount = 4;
  ASSERT_EQ(IDOK, led.DoModal());
  EXPECT_EQ(1, led.m_bUnbound);
  // Count 4 gives LED_5.
  EXPECT_EQ("LED_5", led.m_strName);
}

TEST(DlgObjectBinding, ModifyOpensOnTheStoredBindingAndKeepsIt) {
  std::list<std::unique_ptr<CScanObj>> chain;
  chain.push_back(MakeDevice("DUT1", "U1", {"1", "2"}));
  // DUT2's pins have only control cell 9, so tristate is the one cell on offer.
  chain.push_back(MakeDevice("DUT2", "U2", {"5", "3", "4"}, -1, -1, 9));
  CScriptedUi ui;
  ui.ExpectDialog(CDlgAddLED::IDD, [](CDialog& d) {
    EXPECT_EQ("Modify LED", d.Title());
    EXPECT_EQ(2, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCurSel());
    EXPECT_EQ("4", d.GetComboBox(CDlgAddLED::IDC_PIN).GetLBText(d.GetComboBox(CDlgAddLED::IDC_PIN).GetCurSel()));
    EXPECT_FALSE(d.Control(CDlgAddLED::IDC_INPUT).visible);
    EXPECT_TRUE(d.IsDlgButtonChecked(CDlgAddLED::IDC_TRISTATE));
    // Reopened with m_nLatching 1, the clear-latch control is expected to be visible and enabled.
    EXPECT_TRUE(d.Control(CDlgAddLED::IDC_CLEAR_LATCH).visible);
    EXPECT_TRUE(d.Control(CDlgAddLED::IDC_CLEAR_LATCH).enabled);
    d.UserClick(IDOK);
  });
  CDlgAddLED dlg;
  dlg.OfferDevices(chain);
  dlg.m_bModify = 1;
  dlg.m_strName = "LED_3";
  dlg.m_strDutName = "U2";
  dlg.m_strDeviceName = "DUT2";
  dlg.m_strPinNumber = "4";
  dlg.m_strPinName = "P4";
  dlg.m_nCellKind = 4;
  dlg.m_nControlCell = 9;
  dlg.m_nLatching = 1;
  dlg.m_nColor = 7;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(0, dlg.m_bUnbound);
  EXPECT_EQ("DUT2", dlg.m_strDeviceName);
  EXPECT_EQ("U2", dlg.m_strDutName);
  EXPECT_EQ("4", dlg.m_strPinNumber);
  EXPECT_EQ(4, dlg.m_nCellKind);
  EXPECT_EQ(7, dlg.m_nColor);  // cyan stayed on top
  EXPECT_EQ(1, dlg.m_nLatching);
  EXPECT_EQ("LED_3", dlg.m_strName);
}

TEST(DlgObjectBinding, ModifyFindsTheStoredDeviceByItsKeyFirst) {
  struct Case {
    const char* szWhat;
    const char* szKey;   // stored device key
    const char* szName;  // stored shown name
    int nDutEntry;
    const char* szPins;  // first entry of the pin list
    int bUnbound;        // after an untouched OK
  };
  const Case cases[] = {
      // The user renamed U2 to MAIN after the LED was bound.
      {"renamed device", "DUT2", "U2", 2, "3", 0},
      {"no key stored", "", "MAIN", 2, "3", 0},
      // The key wins over a shown name that another device carries now.
      {"name moved to another device", "DUT2", "U1", 2, "3", 0},
      // Nothing listed is it: the empty entry, the last device's pins.
      {"device gone", "DUT9", "GONE", 0, "3", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    std::list<std::unique_ptr<CScanObj>> chain;
    chain.push_back(MakeDevice("DUT1", "U1", {"1", "2"}));
    chain.push_back(MakeDevice("DUT2", "MAIN", {"5", "3", "4"}));
    CScriptedUi ui;
    ui.ExpectDialog(CDlgAddLED::IDD, [&](CDialog& d) {
      EXPECT_EQ(c.nDutEntry, d.GetComboBox(CDlgAddLED::IDC_DUT).GetCurSel());
      CComboBox pins = d.GetComboBox(CDlgAddLED::IDC_PIN);
      // Pins 5, 3, 4 are listed sorted as 3, 4, 5, and the stored pin 4 is selected in every case,
      // even when the DUT entry is the empty one.
      ASSERT_EQ(3, pins.GetCount());
      EXPECT_EQ(c.szPins, pins.GetLBText(0));
      EXPECT_EQ("4", pins.GetLBText(pins.GetCurSel()));
      d.UserClick(IDOK);
    });
    CDlgAddLED dlg;
    dlg.OfferDevices(chain);
    dlg.m_bModify = 1;
    dlg.m_strDeviceName = c.szKey;
    dlg.m_strDutName = c.szName;
    dlg.m_strPinNumber = "4";
    dlg.m_strPinName = "P4";
    // Kind 2, the output cell, is stored and comes back unchanged, although the pin also has an
    // input cell.
    dlg.m_nCellKind = 2;
    dlg.m_nInputCell = 0;
    dlg.m_nOutputCell = 1;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(c.bUnbound, dlg.m_bUnbound);
    if (!c.bUnbound) {
      EXPECT_EQ("DUT2", dlg.m_strDeviceName);
      EXPECT_EQ("MAIN", dlg.m_strDutName);  // the stale name is refreshed
      EXPECT_EQ("4", dlg.m_strPinNumber);
      EXPECT_EQ(2, dlg.m_nCellKind);
    }
  }
}

TEST(DlgObjectBinding, ColourComesFromTheTopRow) {
  struct Row {
    int color;  // stored code
    int top;    // row on top after opening
  };
  // Codes 2 to 7 open at row code minus two, so code 7 opens at row 5 and returns 7. Codes 8 and
  // -1 fall back to row 0, so OK returns 2 for them.
  const Row rows[] = {{2, 0}, {3, 1}, {7, 5}, {8, 0}, {-1, 0}};
  // One CScriptedUi serves the loop; each pass registers a fresh expectation before its DoModal.
  CScriptedUi ui;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.color);
    ui.ExpectDialog(CDlgAddToggleSwitch::IDD, [&](CDialog& d) {
      EXPECT_EQ(r.top, d.Control(CDlgAddToggleSwitch::IDC_COLORS).pos);
      // The list holds kColorListRows rows whatever code was stored.
      EXPECT_EQ(kColorListRows, d.GetListCtrl(CDlgAddToggleSwitch::IDC_COLORS).GetItemCount());
      d.UserClick(IDOK);
    });
    CDlgAddToggleSwitch dlg;
    dlg.m_nColor = r.color;
    dlg.DoModal();
    // OK reads the top row back as row plus two.
    EXPECT_EQ(r.top + 2, dlg.m_nColor);
  }
}

}  // namespace dlg_object_binding_test
}  // namespace tavrin
