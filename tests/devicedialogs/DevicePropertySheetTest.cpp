/*
 * Tests the device property sheet as a whole: RunDevicePropertySheet runs over a
 * CDeviceSheetCopies made from a demo device while the scripted UI switches tabs and presses
 * buttons. The tests check the eight tabs and that a page is created only once it is shown. They
 * check the device-name rules on OK, Cancel and tab change, and which settings reach the copies
 * only after OK. Net names, by contrast, are written into the device's own pins whatever the
 * result. A final test checks how FillFrom spreads the pin records across the pages.
 */
#include "devicedialogs/DevicePropertySheet.h"

#include <gtest/gtest.h>

#include <string>

#include "devicedialogs/DemoDevice.h"
#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace device_property_sheet_test {

using test::CScriptedUi;
using S = CDevicePropertySheet;
using P1 = CDeviceInfoP1;

TEST(DevicePropertySheet, OpensEightTabsAndCreatesPagesWhenShown) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U12");
  CScriptedUi ui;
  // The sheet title is the device name followed by " Device Properties " with a trailing blank.
  ui.ExpectSheet("U12 Device Properties ", [](CPropertySheet& s) {
    const char* aszTabs[] = {"Device Information", "Pin Information", "Scan Cell Information",
                             "Global Pin Colors",  "Global Cell View", "Net Names",
                             "Design Warning",     "View BSDL File"};
    ASSERT_EQ(s.GetPageCount(), 8);
    for (int n = 0; n < 8; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(s.GetPage(n)->GetLayout().title, aszTabs[n]);
      EXPECT_TRUE(s.IsPageEnabled(n));
      // At open only the Device Information page exists; every other page is created when it is
      // first shown.
      EXPECT_EQ(s.GetPage(n)->IsPageCreated(), n == S::kTabInfo);
    }
    EXPECT_EQ(s.GetActiveIndex(), S::kTabInfo);
    EXPECT_TRUE(s.SetActivePage(S::kTabCells));
    EXPECT_TRUE(s.GetPage(S::kTabCells)->IsPageCreated());
    // Showing the cells page creates only that page; the pins page stays uncreated.
    EXPECT_FALSE(s.GetPage(S::kTabPins)->IsPageCreated());
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_EQ(RunDevicePropertySheet(copies), IDOK);
  ui.VerifyAllShown();
  // Pages never shown hand back no change.
  EXPECT_EQ(copies.m_bInputChanged + copies.m_bOutputChanged + copies.m_bTristateChanged + copies.m_bStaticChanged,
            0);
  EXPECT_EQ(copies.m_bCellViewChanged, 0);
  EXPECT_EQ(copies.m_bNetNamesLoaded, 0);
  EXPECT_EQ(copies.m_strDutName, "U12");
}

TEST(DevicePropertySheet, DeviceNameIsTrimmedAndRefusedWithABlankOrEmpty) {
  enum class Press { Ok, Cancel, Tab };
  struct Case {
    const char* szComment;
    const char* szTyped;
    Press press;
    const char* szMessage;  // nullptr: none
    bool bEnded;
    const char* szHandedBack;
  };
  // Blanks around the name are trimmed, e.g. "  U7\t" gives "U7"; a blank inside the name, or a
  // name that is only blanks, is refused.
  const Case aCases[] = {
      {"blanks around are dropped", "  U7\t", Press::Ok, nullptr, true, "U7"},
      {"a blank inside keeps the sheet open", "U 7", Press::Ok, "The Device Name can not contain spaces.", false,
       "OLD"},
      {"a blank inside keeps the tab", "U 7", Press::Tab, "The Device Name can not contain spaces.", false, "OLD"},
      {"an empty name keeps the sheet open", "   ", Press::Ok, "The Device Name can not be empty.", false, "OLD"},
      {"an empty name keeps the tab", "", Press::Tab, "The Device Name can not be empty.", false, "OLD"},
      {"a good name comes back even on Cancel", "NEW1", Press::Cancel, nullptr, true, "NEW1"},
      {"Cancel with a blank says so and keeps the old name", "N 1", Press::Cancel,
       "The Device Name can not contain spaces.", true, "OLD"},
  };
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    CDeviceSheetCopies copies = test::CopiesOf(dev, "OLD");
    CScriptedUi ui;
    ui.ExpectSheet("OLD Device Properties ", [&](CPropertySheet& s) {
      s.GetPage(S::kTabInfo)->UserEditText(P1::IDC_DEVICE_NAME, c.szTyped);
      if (c.szMessage) ui.ExpectMessageBox(c.szMessage);
      switch (c.press) {
        case Press::Ok: s.PressOK(); break;
        case Press::Cancel: s.PressCancel(); break;
        // Leaving the info page with a refused name fails, and the info page stays active.
        case Press::Tab:
          EXPECT_FALSE(s.SetActivePage(S::kTabPins));
          EXPECT_EQ(s.GetActiveIndex(), S::kTabInfo);
          break;
      }
      ui.VerifyAllShown();
      EXPECT_EQ(s.IsEnded(), c.bEnded);
      // A refused name on OK or on a tab change leaves the sheet open. Cancelling then shows the
      // same message again and hands back the old name.
      if (!s.IsEnded()) {
        // A refused name stays refused when the sheet is cancelled after all.
        ui.ExpectMessageBox(c.szMessage);
        s.PressCancel();
      }
    });
    RunDevicePropertySheet(copies);
    ui.VerifyAllShown();
    // On Cancel a valid typed name still comes back, as the NEW1 case shows; a refused one leaves
    // "OLD".
    EXPECT_EQ(copies.m_strDutName, c.szHandedBack);
  }
}

TEST(DevicePropertySheet, ColoursCellViewAndFolderComeBackOnlyAfterOk) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  for (bool bOk : {true, false}) {
    SCOPED_TRACE(bOk ? "OK" : "Cancel");
    CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
    // Starting values that tell an applied change apart from an untouched one.
    copies.m_nInputHigh = 2;
    copies.m_nInputLow = 9;
    copies.m_nOutputHigh = 4;
    copies.m_nCellView = 1;
    copies.m_strNetNameFolder = "nets";
    CScriptedUi ui;
    ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
      ASSERT_TRUE(s.SetActivePage(S::kTabPinColors));
      CDialog& colors = *s.GetPage(S::kTabPinColors);
      colors.UserClick(CDevPinColorsP5::IDC_INPUT);
      // Slider position 1 comes back as 3 in m_nInputHigh after OK, so the stored value is not the
      // raw position.
      colors.UserSetPos(CDevPinColorsP5::IDC_INPUT_HIGH, 1);  // green
      // Scrolled while its box is clear: not applied.
      colors.UserSetPos(CDevPinColorsP5::IDC_OUTPUT_HIGH, 5);
      ASSERT_TRUE(s.SetActivePage(S::kTabCellView));
      // On OK the cell view comes back as 2 in place of 1.
      s.GetPage(S::kTabCellView)->UserClick(CDevPinStateP6::IDC_OUTPUT);
      if (bOk)
        s.PressOK();
      else
        s.PressCancel();
    });
    EXPECT_EQ(RunDevicePropertySheet(copies), bOk ? IDOK : IDCANCEL);
    ui.VerifyAllShown();
    EXPECT_EQ(copies.m_bInputChanged, bOk ? 1 : 0);
    EXPECT_EQ(copies.m_nInputHigh, bOk ? 3 : 2);
    EXPECT_EQ(copies.m_nInputLow, 9);
    EXPECT_EQ(copies.m_bOutputChanged, 0);
    EXPECT_EQ(copies.m_nOutputHigh, 4);
    EXPECT_EQ(copies.m_bCellViewChanged, bOk ? 1 : 0);
    EXPECT_EQ(copies.m_nCellView, bOk ? 2 : 1);
    // The folder changes only through the net-names page, which this test does not use.
    EXPECT_EQ(copies.m_strNetNameFolder, "nets");
  }
}

TEST(DevicePropertySheet, NetNamesComeBackWhateverTheResultAndTheirFolderOnlyAfterOk) {
  test::CTempFolder folder;
  const std::string strFile = folder.Path() + "nets.txt";
  for (bool bOk : {true, false}) {
    SCOPED_TRACE(bOk ? "OK" : "Cancel");
    CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
    // A one-line net-name file that maps the first pin's number to CLK.
    ASSERT_TRUE(WriteWholeFile(strFile, dev.m_ppPins[0].m_strNumber + " CLK\n"));
    // Gives the second pin a name, so that clearing shows up as an empty string.
    dev.m_ppPins[1].m_strNetName = "GONE";
    CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
    copies.m_strNetNameFolder = "nets";
    CScriptedUi ui;
    ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
      ASSERT_TRUE(s.SetActivePage(S::kTabNetNames));
      CDialog& page = *s.GetPage(S::kTabNetNames);
      page.UserClick(CDeviceLoadNetNamesP8::IDC_CLEAR_NET_NAMES);
      ui.ExpectFileDialog(strFile);
      page.UserClick(CDeviceLoadNetNamesP8::IDC_LOAD_NET_NAMES);
      if (bOk)
        s.PressOK();
      else
        s.PressCancel();
    });
    RunDevicePropertySheet(copies);
    ui.VerifyAllShown();
    // The page wrote into the device's own pins.
    EXPECT_EQ(dev.m_ppPins[0].m_strNetName, "CLK");
    EXPECT_EQ(dev.m_ppPins[1].m_strNetName, "");
    EXPECT_EQ(copies.m_bNetNamesLoaded, 1);
    EXPECT_EQ(copies.m_bNetNamesCleared, 1);
    // After OK the folder is the temp folder without its trailing "/"; after Cancel it stays
    // "nets".
    EXPECT_EQ(copies.m_strNetNameFolder + (bOk ? "/" : ""), bOk ? folder.Path() : "nets");
  }
}

TEST(DevicePropertySheet, EachPinPageGetsItsOwnArrayOfTheDevicesRecords) {
  CScanObj dev = test::ReadDemoDevice("TVX44.bsd", "PLCC44");
  CDeviceSheetCopies copies = test::CopiesOf(dev, "U1");
  S sheet;
  sheet.FillFrom(copies);
  ASSERT_EQ(sheet.m_pagePinInfo.m_apPins.size(), dev.m_ppPins.size());
  // The pin page points straight at the device's own pin records.
  EXPECT_EQ(sheet.m_pagePinInfo.m_apPins[3], &dev.m_ppPins[3]);
  // The pin page and the cell page each get their own array, though both point at the same pins.
  EXPECT_NE(sheet.m_pagePinInfo.m_apPins.data(), sheet.m_pageCellInfo.m_apPins.data());
  // The net-names page is handed the copies' own pointer array.
  EXPECT_EQ(sheet.m_pageNetNames.m_apPins, copies.m_apPins);
  EXPECT_EQ(sheet.m_pageInfo.m_strPinCount, std::to_string(dev.m_ppPins.size()));

  // A device without pins hands the pages no array.
  copies.m_nPins = 0;
  S empty;
  empty.FillFrom(copies);
  EXPECT_TRUE(empty.m_pagePinInfo.m_apPins.empty());
  EXPECT_TRUE(empty.m_pageCellInfo.m_apPins.empty());
}

}  // namespace device_property_sheet_test
}  // namespace tavrin
