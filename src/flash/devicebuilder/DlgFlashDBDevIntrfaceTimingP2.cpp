/*
 * Builds and runs the builder's second page: eight edits, each the exponent N of a time-out or of
 * a maximum factor, laid out as rows that read as "2 raised to N". The kTimeouts table ties each
 * edit to its string in the shared definition, and the base class's show, store and check helpers
 * walk it in table order. Activating the page copies the definition into the edits. Leaving the
 * page or saving copies the edits back and then checks every value, so a failed check keeps the
 * user on the page or stops the save.
 */
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceTimingP2.h"

namespace tavrin {

namespace {

using TimingPage = CDlgFlashDBDevIntrfaceTimingP2;
using Def = CScanFlashDeviceDef;

constexpr int kButtonRow = 2120;  // holds the bottom buttons for the layout only; no handler addresses it

// In the order of the edits, which is the order they are checked in.
constexpr CFlashBuilderPage::TextField kTimeouts[] = {
    {TimingPage::IDC_TIMEOUT_SINGLE_BYTE, &Def::m_strTimeoutSingleByte},
    {TimingPage::IDC_TIMEOUT_MAX_BUFFER, &Def::m_strTimeoutMaxBuffer},
    {TimingPage::IDC_TIMEOUT_BLOCK_ERASE, &Def::m_strTimeoutBlockErase},
    {TimingPage::IDC_TIMEOUT_CHIP_ERASE, &Def::m_strTimeoutChipErase},
    {TimingPage::IDC_MAX_SINGLE_BYTE_FACTOR, &Def::m_strMaxTimeoutSingleByteFactor},
    {TimingPage::IDC_MAX_BUFFER_WRITE_FACTOR, &Def::m_strMaxTimeoutBufferWriteFactor},
    {TimingPage::IDC_MAX_BLOCK_ERASE_FACTOR, &Def::m_strMaxTimeoutBlockEraseFactor},
    {TimingPage::IDC_MAX_CHIP_ERASE_FACTOR, &Def::m_strMaxTimeoutChipEraseFactor},
};

// One row of the page: the label read as one, "2" with a raised "N" (2 to the
// power N), then the edit and its marker.
void AddTimingRow(std::vector<ControlLayout>& controls, int nRow, int id, const char* pBefore, const char* pAfter) {
  // The next two statics carry CS_RUNON, so they follow this one on the same line instead of
  // taking columns of their own; the three read as one label in column 0.
  controls.push_back({IDC_STATIC, ControlKind::Static, pBefore, 0, nRow, 0});
  controls.push_back({IDC_STATIC, ControlKind::Static, "N", 0, nRow, 0, 1, 1, CS_RUNON | CS_SUPERSCRIPT});
  controls.push_back({IDC_STATIC, ControlKind::Static, pAfter, 0, nRow, 0, 1, 1, CS_RUNON});
  // The edit sits in column 1 and the marker in column 2, so all eight rows line up their edits
  // and markers.
  controls.push_back({id, ControlKind::Edit, "", 0, nRow, 1, 1, 1, 0, 4});
  controls.push_back({IDC_STATIC, ControlKind::Static, "*", 0, nRow, 2});
}

// Rows 0 to 7 follow the order of kTimeouts, row 8 holds the legend and row 9 the button pane. The
// rows are numbered by hand, so adding a timing row means moving the legend and the pane down.
DialogLayout MakeTimingLayout() {
  DialogLayout layout{TimingPage::IDD, "Device Interface Timing", {}};
  std::vector<ControlLayout>& c = layout.controls;
  AddTimingRow(c, 0, TimingPage::IDC_TIMEOUT_SINGLE_BYTE, "Typical Single Word Program Timeout (2", "uS)  N:");
  AddTimingRow(c, 1, TimingPage::IDC_TIMEOUT_MAX_BUFFER, "Typical Buffer WriteTimeout (2", "uS)  N:");
  AddTimingRow(c, 2, TimingPage::IDC_TIMEOUT_BLOCK_ERASE, "Typical Block Erase Timeout (2", "mS)  N:");
  AddTimingRow(c, 3, TimingPage::IDC_TIMEOUT_CHIP_ERASE, "Typical Full Chip EraseTimeout (2", "mS)  N:");
  AddTimingRow(c, 4, TimingPage::IDC_MAX_SINGLE_BYTE_FACTOR, "Max Single Word Program Factor (2", "x Typical)  N:");
  AddTimingRow(c, 5, TimingPage::IDC_MAX_BUFFER_WRITE_FACTOR, "Max Buffer Write Factor (2", "x Typical)  N:");
  AddTimingRow(c, 6, TimingPage::IDC_MAX_BLOCK_ERASE_FACTOR, "Max Block Erase Factor (2", "x Typical)  N:");
  AddTimingRow(c, 7, TimingPage::IDC_MAX_CHIP_ERASE_FACTOR, "Max Chip Erase Factor (2", "x Typical)  N:");
  // The legend stands under the rows' markers.
  c.push_back({IDC_STATIC, ControlKind::Static, "*", 0, 8, 2});
  // Runs on after the lone "*" in column 2, so the legend reads "* (0 = Not Supported)" beneath
  // the markers.
  c.push_back({IDC_STATIC, ControlKind::Static, "(0 = Not Supported)", 0, 8, 2, 1, 1, CS_RUNON});
  // The buttons keep a row of their own under the whole page, so that the
  // labels' column does not widen the first of them.
  c.push_back({kButtonRow, ControlKind::GroupBox, "", 0, 9, 0, 1, 3, CS_PANE});
  // With kButtonRow as parent, each button takes row 0 of the pane, columns 0 to 3, rather than a
  // cell of the page's own grid.
  c.push_back({TimingPage::IDC_LOAD, ControlKind::PushButton, "Load", kButtonRow, 0, 0});
  c.push_back({TimingPage::IDC_SAVE, ControlKind::PushButton, "Save", kButtonRow, 0, 1});
  c.push_back({TimingPage::IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", kButtonRow, 0, 2});
  c.push_back({TimingPage::IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", kButtonRow, 0, 3});
  return layout;
}

}  // namespace

CDlgFlashDBDevIntrfaceTimingP2::CDlgFlashDBDevIntrfaceTimingP2() : CFlashBuilderPage(IDD) {}

const DialogLayout& CDlgFlashDBDevIntrfaceTimingP2::GetLayout() const {
  // Built on the first call as a function-local static and shared by every instance of the page
  // after that.
  static const DialogLayout layout = MakeTimingLayout();
  return layout;
}

const CDialog::MessageMap& CDlgFlashDBDevIntrfaceTimingP2::GetMessageMap() const {
  // Load and Save go to the base class, which hands the file work to the page's CFlashDeviceFile;
  // the two clear buttons stay on this page.
  static const MessageMap map{
      On(IDC_LOAD, BN_CLICKED, &TimingPage::OnLoadFlashDeviceFile),
      On(IDC_SAVE, BN_CLICKED, &TimingPage::SaveFlashDeviceFile),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &TimingPage::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &TimingPage::OnClearAllPages),
  };
  return map;
}

bool CDlgFlashDBDevIntrfaceTimingP2::IsDecimalByte(const std::string& strText) {
  // For example " 12 " passes, while "256", an empty text and "1a" fail.
  return IsTrimmedDecimal(strText, 255);
}

void CDlgFlashDBDevIntrfaceTimingP2::ShowTimeouts() { ShowTextFields(kTimeouts); }

void CDlgFlashDBDevIntrfaceTimingP2::SaveTimeoutControls() { SaveTextFields(kTimeouts); }

int CDlgFlashDBDevIntrfaceTimingP2::CheckTimeouts() {
  // Every failing edit is emptied before the single message appears. After "300" and "x", for
  // example, both edits are blank and the message shows once.
  return CheckTextFields(kTimeouts, &IsDecimalByte, "All Values of N must be an integer between 0 and 255.");
}

int CDlgFlashDBDevIntrfaceTimingP2::OnSetActive() {
  // The edits are refreshed from the definition on each activation, so values changed by another
  // page's Clear All Pages or by a Load appear here.
  ShowTimeouts();
  return CFlashBuilderPage::OnSetActive();
}

int CDlgFlashDBDevIntrfaceTimingP2::OnKillActive() {
  SaveTimeoutControls();
  // Returning 0 keeps the sheet on this page. The definition already holds the typed text, except
  // for the values the check emptied.
  if (!CheckTimeouts()) return 0;
  return CFlashBuilderPage::OnKillActive();
}

int CDlgFlashDBDevIntrfaceTimingP2::TakeAndCheckForSave() {
  // Called by the base class before a file save, in the same order as OnKillActive: the check
  // reads the definition, so the edits must be stored first.
  SaveTimeoutControls();
  return CheckTimeouts();
}

void CDlgFlashDBDevIntrfaceTimingP2::OnClearThisPage() {
  // Only the definition's timing strings are set to "0"; ShowTimeouts then copies them into the
  // edits.
  ClearTimeoutFields();
  ShowTimeouts();
}

void CDlgFlashDBDevIntrfaceTimingP2::OnClearAllPages() {
  // Clears and redisplays this page, then clears the other two parts of the shared definition;
  // those pages show the change on their next OnSetActive.
  OnClearThisPage();
  ClearGeometryFields();
  ClearVoltageFields();
}

}  // namespace tavrin
