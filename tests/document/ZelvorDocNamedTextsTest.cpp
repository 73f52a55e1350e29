// Every free text a dialog takes survives Save and Open: the file read back and
// saved again is the same file, and each field holds what the dialog accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/NetNamesFile.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceInfoP1.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/TempFolder.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "platform/TextFile.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_named_texts_test {

using test::CScriptedUi;
using test::CTempFolder;

// Directory of the test data with a trailing slash. Every document is built on it, and AddDevice
// appends "bsdl/TVX44.bsd" to it.
const std::string kDataDir = TEST_DATA_DIR "/";
// Message box text expected when a typed device name is refused. NameDevice scripts it only on the
// refused path.
constexpr const char* kDeviceNameBlank = "The Device Name can not contain spaces.";

// One row of the table. what labels the row in SCOPED_TRACE, and text is what gets typed.
// bTextBoxOnly limits the row to the text box in the first test and skips the row entirely in the
// script test.
struct Value {
  const char* what;
  std::string text;
  bool bTextBoxOnly;
};

// Repeats a 4-character chunk until at least 255 characters exist (64 chunks give 256), then
// resize trims the string to exactly 255.
std::string Long255() {
  std::string s;
  while (s.size() < 255) s += "Ab9_";
  s.resize(255);
  return s;
}

// The static local is built once, on the first call, and both tests loop over the same rows.
const std::vector<Value>& Values() {
  static const std::vector<Value> values = {
      {"a line break", "one\r\ntwo", true},
      {"a tab", "A\tB", false},
      {"blanks at the ends and inside", "  A B  ", false},
      {"a backslash", "C:\\dir\\n\\", false},
      {"a double quote", "Q\"uote\"", false},
      {"accented letters", "caf\xC3\xA9_\xC3\xBC", false},
      {"255 characters", Long255(), false},
  };
  return values;
}

// What the net-name rule and the device-name rule accept of a typed text:
// nothing when a blank or tab stands inside.
std::optional<std::string> NameRule(const std::string& strTyped) { return CNetNamesFile::TypedNetName(strTyped); }

// Passes a size limit of 16u << 20, that is 16,777,216 bytes. A failed read is a non-fatal
// expectation tagged with the path, so the comparison that follows still runs on whatever text was
// read.
std::string ReadFile(const std::string& strPath) {
  std::string strText;
  EXPECT_TRUE(ReadWholeFile(strPath, strText, 16u << 20)) << strPath;
  return strText;
}

class ZelvorDocNamedTexts : public ::testing::Test {
 protected:
  // Each test body replaces this document again for every row, so every row starts with no devices
  // or objects.
  void SetUp() override { m_doc = std::make_unique<CZelvorDoc>(kDataDir); }

  // Scripts the file dialog to answer with the TVX44 file, runs the add-device command and checks
  // that every scripted window appeared. It returns the list's last device.
  CScanObj& AddDevice() {
    m_ui.ExpectFileDialog(kDataDir + "bsdl/TVX44.bsd");
    m_doc->OnAddDevice();
    m_ui.VerifyAllShown();
    return *m_doc->m_listDevices.back();
  }

  // Device Options, its Properties, the name typed on the information page.
  void NameDevice(CScanObj& device, const std::string& strTyped, bool bRefused) {
    // The options handler scripts the sheet before clicking Properties, so the expectation already
    // exists when the click opens it. The sheet caption is the current device name plus " Device
    // Properties " with a trailing blank.
    m_ui.ExpectDialog(CDlgDeviceOptions::IDD, [&](CDialog& d) {
      m_ui.ExpectSheet(device.m_strDeviceName + " Device Properties ", [&](CPropertySheet& s) {
        CDialog& page = *s.GetPage(CDevicePropertySheet::kTabInfo);
        page.UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, strTyped);
        // On refusal the first OK must leave the sheet open. Retyping the current name lets the
        // second OK close it, so the device keeps its old name.
        if (bRefused) {
          m_ui.ExpectMessageBox(kDeviceNameBlank);
          s.PressOK();
          EXPECT_FALSE(s.IsEnded());
          page.UserEditText(CDeviceInfoP1::IDC_DEVICE_NAME, device.m_strDeviceName);
        }
        s.PressOK();
      });
      d.UserClick(CDlgDeviceOptions::IDC_PROPERTIES);
      d.UserClick(IDOK);
    });
    int bShowWarning = 0, bReplace = 0;
    // Opens the Device Options dialog scripted above. VerifyAllShown then checks that the dialog,
    // the sheet and any expected message box all appeared.
    device.ShowDeviceOptions(bShowWarning, bReplace, 0);
    m_ui.VerifyAllShown();
  }

  // An LED on the device's first pin with a cell, its net name typed in Add
  // LEDs and Switches.
  void NetNameThroughLedsAndSwitches(const std::string& strTyped, bool bRefused) {
    // Picks the DUT at index 1 and finds "LED" in the type combo by exact match. When the net name
    // is refused, the message box is expected on Add, and the LED-count assertion in the test then
    // expects one LED fewer.
    m_ui.ExpectDialog(CDlgAddLEDsAndSwitches::IDD, [&](CDialog& d) {
      using D = CDlgAddLEDsAndSwitches;
      d.UserSelect(D::IDC_DUT, 1);
      d.UserSelect(D::IDC_TYPE, d.GetComboBox(D::IDC_TYPE).FindStringExact(-1, "LED"));
      d.UserEditText(D::IDC_NET_NAME, strTyped);
      if (bRefused) m_ui.ExpectMessageBox(CNetNamesFile::kNetNameBlankMessage);
      d.UserClick(D::IDC_ADD);
      d.UserClick(IDOK);
    });
    m_doc->OnAddLedsAndSwitches();
    m_ui.VerifyAllShown();
  }

  // Generic driver for dialogs where only one edit is typed. D supplies the template ID, nEdit the
  // control, and command is a member-function pointer invoked on the document.
  template <class D>
  void TypeAndOk(void (CZelvorDoc::*command)(), int nEdit, const std::string& strTyped) {
    m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      d.UserEditText(nEdit, strTyped);
      d.UserClick(IDOK);
    });
    ((*m_doc).*command)();
    m_ui.VerifyAllShown();
  }

  // Every field the table fills, as the document holds it now.
  std::vector<std::string> Fields() const {
    // One string per object, prefixed with its kind. Comparing the vectors therefore catches both
    // a changed text and a changed number of objects.
    std::vector<std::string> fields;
    const CScanObj& device = *m_doc->m_listDevices.front();
    fields.push_back("device " + device.m_strDeviceName);
    std::string strNets;
    // Net names are joined with no separator, so only the joined text is compared, not which pin
    // held each name.
    for (const CScanPin& pin : device.m_ppPins) strNets += pin.m_strNetName;
    fields.push_back("pin nets " + strNets);
    // Label and net name are joined with "|" so both fields of each LED are checked.
    for (const auto& led : m_doc->m_listLeds) fields.push_back("LED " + led->m_strLabel + "|" + led->m_strNetName);
    for (const auto& sw : m_doc->m_listToggles) fields.push_back("switch " + sw->m_strLabel);
    for (const auto& box : m_doc->m_listTextBoxes) fields.push_back("text box " + box->m_strText);
    for (const auto& wheel : m_doc->m_listThumbWheels) fields.push_back("thumbwheel " + wheel->m_strLabel);
    for (const auto& multi : m_doc->m_listMultis) fields.push_back("multi switch " + multi->m_strLabel);
    return fields;
  }

  // m_ui scripts every dialog, m_dir holds the saved files, and m_doc is rebuilt for every row.
  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(ZelvorDocNamedTexts, EveryTypedTextSurvivesSaveAndOpen) {
  for (const Value& v : Values()) {
    SCOPED_TRACE(v.what);
    // A fresh document per row keeps the object lists from growing across rows, which the front()
    // and back() checks depend on.
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    CScanObj& device = AddDevice();
    // The refused path retypes the current name, so after a refusal m_strDeviceName is expected to
    // equal this DUT name.
    const std::string strKey = device.m_strDutName;

    std::vector<std::string> expected;
    if (!v.bTextBoxOnly) {
      // An empty optional means a blank or tab stands inside the text. For example, "A\tB" and "
      // A B  " are refused and each dialog then expects its message box.
      const std::optional<std::string> strName = NameRule(v.text);
      NameDevice(device, v.text, !strName);
      EXPECT_EQ(strName.value_or(strKey), device.m_strDeviceName);
      NetNameThroughLedsAndSwitches(v.text, !strName);
      TypeAndOk<CDlgAddLED>(&CZelvorDoc::OnAddLed, CDlgAddLED::IDC_LED_LABEL, v.text);
      TypeAndOk<CDlgAddToggleSwitch>(&CZelvorDoc::OnAddToggleSwitch, CDlgAddToggleSwitch::IDC_LABEL, v.text);
      TypeAndOk<CDlgAddThumbWheel>(&CZelvorDoc::OnAddHexThumbWheel, CDlgAddThumbWheel::IDC_LABEL, v.text);
      TypeAndOk<CDlgAddMultiSwitch>(&CZelvorDoc::OnAddMultiSwitch, CDlgAddMultiSwitch::IDC_LABEL, v.text);
      // The labels are taken as typed; the net name by its rule.
      ASSERT_EQ(strName ? 2u : 1u, m_doc->m_listLeds.size());
      // When the net name was accepted there are two LEDs: the one from Add LEDs and Switches
      // comes first and the Add LED one last.
      if (strName) {
        EXPECT_EQ(*strName, m_doc->m_listLeds.front()->m_strNetName);
      }
      EXPECT_EQ(v.text, m_doc->m_listLeds.back()->m_strLabel);
      EXPECT_EQ(v.text, m_doc->m_listToggles.back()->m_strLabel);
      EXPECT_EQ(v.text, m_doc->m_listThumbWheels.back()->m_strLabel);
      EXPECT_EQ(v.text, m_doc->m_listMultis.back()->m_strLabel);
    }
    // Runs for every row, including the line-break row that the other dialogs skip.
    TypeAndOk<CDlgAddTextBox>(&CZelvorDoc::OnAddTextBox, CDlgAddTextBox::IDC_TEXT, v.text);
    EXPECT_EQ(v.text, m_doc->m_listTextBoxes.back()->m_strText);
    // Snapshot of what the dialogs accepted, taken before any save or open.
    const std::vector<std::string> accepted = Fields();

    const std::string strFirst = m_dir.Path() + "first.scn";
    const std::string strSecond = m_dir.Path() + "second.scn";
    m_doc->m_strSavePath = strFirst;
    // ASSERT stops this row if the save does not return 1, since opening and comparing would be
    // meaningless without the file.
    ASSERT_EQ(1, DoFileSave(*m_doc));
    DoFileOpen(*m_doc, strFirst);
    m_ui.VerifyAllShown();
    // Reading back must replace the document's contents, not add to them: exactly one device, not
    // two.
    ASSERT_EQ(1u, m_doc->m_listDevices.size());
    EXPECT_EQ(accepted, Fields());
    m_doc->m_strSavePath = strSecond;
    ASSERT_EQ(1, DoFileSave(*m_doc));
    // A byte-for-byte match shows that reading and saving again loses and adds nothing.
    EXPECT_EQ(ReadFile(strFirst), ReadFile(strSecond));
  }
}

// Comments, prompts and queries: each stays one line of the script, which reads
// back and saves again unchanged.
TEST_F(ZelvorDocNamedTexts, ScriptTextsSurviveSaveAndOpen) {
  for (const Value& v : Values()) {
    // The line-break row is skipped, so each typed text stays on one script line.
    if (v.bTextBoxOnly) continue;
    SCOPED_TRACE(v.what);
    m_doc = std::make_unique<CZelvorDoc>(kDataDir);
    // Sets up a two-line script directly, without reading a file: one mark per line, the current
    // line at 1 and the next step at 1.
    m_doc->m_astrScript = {"!----STEP 0:", "!----STEP *** End of SVF File ***"};
    m_doc->m_anLineMark.assign(2, 0);
    m_doc->m_nScriptLines = 2;
    m_doc->m_nCurrentLine = 1;
    m_doc->m_nNextStep = 1;
    // nEdit is captured by value because the handler runs later, when the dialog opens. v is still
    // alive then, since the command calls happen within the same iteration.
    auto type = [&](int nTemplate, int nEdit) {
      m_ui.ExpectDialog(nTemplate, [&, nEdit](CDialog& d) {
        d.UserEditText(nEdit, v.text);
        d.UserClick(IDOK);
      });
    };
    type(CDlgSvfAddComment::IDD, CDlgSvfAddComment::IDC_TEXT);
    m_doc->AddUserComment();
    type(CDlgSvfAddPrompt::IDD, CDlgSvfAddPrompt::IDC_TEXT);
    m_doc->AddUserPrompt();
    type(CDlgSvfAddQuery::IDD, CDlgSvfAddQuery::IDC_TEXT);
    m_doc->AddUserQuery();
    m_ui.VerifyAllShown();
    // Only the first m_nScriptLines entries count as the script.
    const std::vector<std::string> written(m_doc->m_astrScript.begin(),
                                           m_doc->m_astrScript.begin() + m_doc->m_nScriptLines);
    // The text edits hold at most 80 characters.
    const std::string strAccepted = v.text.substr(0, CDlgSvfText::kMaxText);
    // The text is expected as typed inside the quotes. For example, the double-quote row gives
    // !USER_PROMPT "Q"uote"";.
    EXPECT_NE(std::find(written.begin(), written.end(), "! " + strAccepted), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "!USER_PROMPT \"" + strAccepted + "\";"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "!USER_QUERY \"" + strAccepted + "\";"), written.end());

    const std::string strFirst = m_dir.Path() + "first.svf";
    const std::string strSecond = m_dir.Path() + "second.svf";
    m_doc->m_strScriptPath = strFirst;
    m_doc->OnScriptSave();
    // Set again so the read uses first.svf, whatever path OnScriptSave left behind.
    m_doc->m_strScriptPath = strFirst;
    ASSERT_EQ(1, m_doc->ReadScriptFile("OPEN"));
    EXPECT_EQ(written, std::vector<std::string>(m_doc->m_astrScript.begin(),
                                                m_doc->m_astrScript.begin() + m_doc->m_nScriptLines));
    m_doc->m_strScriptPath = strSecond;
    m_doc->OnScriptSave();
    // Identical bytes show the script survived reading and saving again unchanged.
    EXPECT_EQ(ReadFile(strFirst), ReadFile(strSecond));
  }
}

}  // namespace zelvor_doc_named_texts_test
}  // namespace tavrin
