#include "objects/dialogs/ObjectDialogSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace object_dialog_support_test {

using test::CScriptedUi;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Every name, label and hover text an object dialog takes, and the text box's
// text, stops at the bytes its scan-file line holds, on a whole character.
TEST(ObjectDialogSupport, EveryObjectTextStopsAtItsScanFileLine) {
  const std::string e = "\xC3\xA9";
  // One byte and then two-byte letters: 4999 bytes hold the byte and 2499 letters.
  const std::string strTyped = "a" + Repeat(e, 2600);
  const std::string strKept = "a" + Repeat(e, 2499);
  const struct Case {
    const char* what;
    std::function<std::unique_ptr<CDialog>()> make;
    int nEdit;
  } cases[] = {
      {"LED label", [] { return std::make_unique<CDlgAddLED>(); }, CDlgAddLED::IDC_LED_LABEL},
      {"LED information label", [] { return std::make_unique<CDlgLEDInfo>(); }, CDlgLEDInfo::IDC_LED_LABEL},
      {"power LED label", [] { return std::make_unique<CDlgAddPowerLED>(); }, CDlgAddPowerLED::IDC_LABEL},
      {"switch label", [] { return std::make_unique<CDlgAddToggleSwitch>(); }, CDlgAddToggleSwitch::IDC_LABEL},
      {"multi switch label", [] { return std::make_unique<CDlgAddMultiSwitch>(); }, CDlgAddMultiSwitch::IDC_LABEL},
      {"multi switch hover text", [] { return std::make_unique<CDlgAddMultiSwitch>(); },
       CDlgAddMultiSwitch::IDC_HOVER_TEXT},
      {"7-segment label", [] { return std::make_unique<CDlgAdd7SegLED>(); }, CDlgAdd7SegLED::IDC_LABEL},
      {"hexadecimal label", [] { return std::make_unique<CDlgAddHexLED>(); }, CDlgAddHexLED::IDC_LABEL},
      {"bar graph label", [] { return std::make_unique<CDlgAddBarGraphLED>(); }, CDlgAddBarGraphLED::IDC_LABEL},
      {"thumbwheel label", [] { return std::make_unique<CDlgAddThumbWheel>(); }, CDlgAddThumbWheel::IDC_LABEL},
      {"DIP switch name", [] { return std::make_unique<CDlgAddDIPSwitch>(); }, CDlgAddDIPSwitch::IDC_NAME},
      {"LEDs and switches label", [] { return std::make_unique<CDlgAddLEDsAndSwitches>(); },
       CDlgAddLEDsAndSwitches::IDC_LABEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedUi ui;
    std::unique_ptr<CDialog> dlg = c.make();
    dlg->PrepareModal();
    dlg->UserEditText(c.nEdit, strTyped);
    EXPECT_EQ(strKept, dlg->GetDlgItemText(c.nEdit));
  }

  // A line break of the text box is one byte of its line, as the file keeps it.
  CScriptedUi ui;
  CDlgAddTextBox box;
  box.PrepareModal();
  box.UserEditText(CDlgAddTextBox::IDC_TEXT, "ab\r\n" + Repeat(e, 2600));
  EXPECT_EQ("ab\r\n" + Repeat(e, 2498), box.GetDlgItemText(CDlgAddTextBox::IDC_TEXT));
}

}  // namespace object_dialog_support_test
}  // namespace tavrin
