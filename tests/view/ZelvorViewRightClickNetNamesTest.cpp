// Net names loaded or cleared in a device's property sheet: the bound objects
// follow them and the document counts as changed, even when Device Options is
// cancelled, since the pins keep the new names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ViewFixture.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DeviceLoadNetNamesP8.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "objects/CanvasSupport.h"
#include "objects/ScanLED.h"
#include "objects/dialogs/DlgDuplicateNetName.h"

namespace tavrin::test {
namespace zelvor_view_right_click_net_names_test {

using P8 = CDeviceLoadNetNamesP8;

class ZelvorViewRightClickNetNames : public ViewFixture {
 protected:
  // Builds an LED defined on pin nPin as an input and hands it to the document before BindLed, so
  // the document owns it. The returned reference stays valid because the unique_ptr keeps the LED
  // at a fixed address.
  CScanLED& AddBoundLed(CScanObj& dev, int nPin) {
    auto pLed = std::make_unique<CScanLED>();
    const CScanPin& pin = dev.m_ppPins[static_cast<std::size_t>(nPin)];
    pLed->m_bUndefined = 0;
    pLed->m_strDevice = dev.m_strDutName;
    pLed->m_strDisplayName = dev.m_strDeviceName;
    pLed->m_strPinNumber = pin.m_strNumber;
    pLed->m_strPinName = pin.m_strName;
    pLed->m_strLabel = "L";
    pLed->m_nCellKind = kCellInput;
    CScanLED& led = *pLed;
    m_pDoc->m_listLeds.push_back(std::move(pLed));
    m_pDoc->BindLed(led);
    return led;
  }
};

// Two cases: Load reads a net name from a file, and Clear empties every name. The LED bound to pin
// 0 must follow in both, and the document must count as modified.
TEST_F(ZelvorViewRightClickNetNames, LoadOrClearReachesTheBoundLedAndMarksTheDocumentChanged) {
  const struct {
    const char* szComment;
    bool bLoad;  // else Clear All Net Names
    const char* szLedName;
  } aCases[] = {
      {"a file names the pin anew", true, "FROM_FILE"},
      {"every name cleared", false, ""},
  };
  int nX = 100;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szComment);
    CScanObj& dev = AddDevice(2, nX, 100);
    // Each case gets a fresh device 400 to the right, so its body click hits only that device and
    // not the one from the case before.
    nX += 400;
    dev.m_ppPins[0].m_strNetName = "OLD";
    CScanLED& led = AddBoundLed(dev, 0);
    // Pin and LED both start at "OLD", so a changed LED name can only come from the load or the
    // clear.
    led.m_strNetName = "OLD";
    const std::string strFile = File("nets.txt");
    // One line of the form "<pin number> FROM_FILE", which names pin 0.
    WriteFile(strFile, dev.m_ppPins[0].m_strNumber + " FROM_FILE\n");
    // Cleared per case, so the IsModified check at the end reflects only this case's load or
    // clear.
    m_pDoc->SetModifiedFlag(0);

    m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [&](CDialog& d) {
      m_ui.ExpectSheet(dev.m_strDeviceName + " Device Properties ", [&](CPropertySheet& s) {
        ASSERT_TRUE(s.SetActivePage(CDevicePropertySheet::kTabNetNames));
        CDialog& page = *s.GetPage(CDevicePropertySheet::kTabNetNames);
        if (c.bLoad) {
          m_ui.ExpectFileDialog(strFile);
          // The load raises a duplicate-net-name question, answered Yes so the new name is
          // applied.
          m_ui.ExpectDialog(CDlgDuplicateNetName::IDD, [](CDialog& q) { q.UserClick(CDlgDuplicateNetName::IDC_YES); });
          page.UserClick(P8::IDC_LOAD_NET_NAMES);
        } else {
          page.UserClick(P8::IDC_CLEAR_NET_NAMES);
        }
        // The sheet and then Device Options are both cancelled; the expectations below still
        // demand the new names.
        s.PressCancel();
      });
      d.UserClick(CDlgDeviceOptions::IDC_PROPERTIES);
      d.UserClick(IDCANCEL);
    });
    m_pView->OnRButtonDown(0, CPoint{dev.m_nX + 2, dev.m_nY + 2});
    m_ui.VerifyAllShown();
    // For the clear case both names must be empty.
    EXPECT_EQ(dev.m_ppPins[0].m_strNetName, c.szLedName);
    EXPECT_EQ(led.m_strNetName, c.szLedName);
    EXPECT_TRUE(m_pDoc->IsModified());
  }
}

// Opening and cancelling the net-names page without Load or Clear must not mark the document
// modified. "U1" is the display name of the only device added here.
TEST_F(ZelvorViewRightClickNetNames, CancelledOptionsWithoutNetNamesLeaveTheDocumentUnchanged) {
  CScanObj& dev = AddDevice(2, 100, 100);
  m_pDoc->SetModifiedFlag(0);
  m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [&](CDialog& d) {
    m_ui.ExpectSheet("U1 Device Properties ", [&](CPropertySheet& s) {
      ASSERT_TRUE(s.SetActivePage(CDevicePropertySheet::kTabNetNames));
      s.PressCancel();
    });
    d.UserClick(CDlgDeviceOptions::IDC_PROPERTIES);
    d.UserClick(IDCANCEL);
  });
  m_pView->OnRButtonDown(0, CPoint{dev.m_nX + 2, dev.m_nY + 2});
  m_ui.VerifyAllShown();
  EXPECT_FALSE(m_pDoc->IsModified());
}

}  // namespace zelvor_view_right_click_net_names_test
}  // namespace tavrin::test
