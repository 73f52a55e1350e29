#include "flash/devicebuilder/DlgFlashDBDevIntrfaceTimingP2.h"

namespace tavrin {

namespace {

using P = CDlgFlashDBDevIntrfaceTimingP2;
using D = CScanFlashDeviceDef;

// In the order of the edits, which is the order they are checked in.
constexpr CFlashBuilderPage::TextField kTimeouts[] = {
    {P::IDC_TIMEOUT_SINGLE_BYTE, &D::m_strTimeoutSingleByte},
    {P::IDC_TIMEOUT_MAX_BUFFER, &D::m_strTimeoutMaxBuffer},
    {P::IDC_TIMEOUT_BLOCK_ERASE, &D::m_strTimeoutBlockErase},
    {P::IDC_TIMEOUT_CHIP_ERASE, &D::m_strTimeoutChipErase},
    {P::IDC_MAX_SINGLE_BYTE_FACTOR, &D::m_strMaxTimeoutSingleByteFactor},
    {P::IDC_MAX_BUFFER_WRITE_FACTOR, &D::m_strMaxTimeoutBufferWriteFactor},
    {P::IDC_MAX_BLOCK_ERASE_FACTOR, &D::m_strMaxTimeoutBlockEraseFactor},
    {P::IDC_MAX_CHIP_ERASE_FACTOR, &D::m_strMaxTimeoutChipEraseFactor},
};

// One row of the page: the label around its superscript N, the edit and its marker.
void AddRow(std::vector<ControlLayout>& controls, int nRow, int id, const char* pBefore, const char* pAfter) {
  controls.push_back({IDC_STATIC, ControlKind::Static, pBefore, 0, nRow, 0});
  controls.push_back({IDC_STATIC, ControlKind::Static, "N", 0, nRow, 1});
  controls.push_back({IDC_STATIC, ControlKind::Static, pAfter, 0, nRow, 2});
  controls.push_back({id, ControlKind::Edit, "", 0, nRow, 3, 1, 1, 0, 4});
  controls.push_back({IDC_STATIC, ControlKind::Static, "*", 0, nRow, 4});
}

DialogLayout MakeLayout() {
  DialogLayout layout{P::IDD, "Device Interface Timing", {}};
  std::vector<ControlLayout>& c = layout.controls;
  AddRow(c, 0, P::IDC_TIMEOUT_SINGLE_BYTE, "Typical Single Word Program Timeout (2", "uS)  N:");
  AddRow(c, 1, P::IDC_TIMEOUT_MAX_BUFFER, "Typical Buffer WriteTimeout (2", "uS)  N:");
  AddRow(c, 2, P::IDC_TIMEOUT_BLOCK_ERASE, "Typical Block Erase Timeout (2", "mS)  N:");
  AddRow(c, 3, P::IDC_TIMEOUT_CHIP_ERASE, "Typical Full Chip EraseTimeout (2", "mS)  N:");
  AddRow(c, 4, P::IDC_MAX_SINGLE_BYTE_FACTOR, "Max Single Word Program Factor (2", "x Typical)  N:");
  AddRow(c, 5, P::IDC_MAX_BUFFER_WRITE_FACTOR, "Max Buffer Write Factor (2", "x Typical)  N:");
  AddRow(c, 6, P::IDC_MAX_BLOCK_ERASE_FACTOR, "Max Block Erase Factor (2", "x Typical)  N:");
  AddRow(c, 7, P::IDC_MAX_CHIP_ERASE_FACTOR, "Max Chip Erase Factor (2", "x Typical)  N:");
  c.push_back({IDC_STATIC, ControlKind::Static, "*", 0, 8, 3});
  c.push_back({IDC_STATIC, ControlKind::Static, "(0 = Not Supported)", 0, 8, 4});
  c.push_back({P::IDC_LOAD, ControlKind::PushButton, "Load", 0, 9, 0});
  c.push_back({P::IDC_SAVE, ControlKind::PushButton, "Save", 0, 9, 1});
  c.push_back({P::IDC_CLEAR_THIS_PAGE, ControlKind::PushButton, "Clear This Page", 0, 9, 2});
  c.push_back({P::IDC_CLEAR_ALL_PAGES, ControlKind::PushButton, "Clear All Pages", 0, 9, 3, 1, 2});
  return layout;
}

}  // namespace

CDlgFlashDBDevIntrfaceTimingP2::CDlgFlashDBDevIntrfaceTimingP2() : CFlashBuilderPage(IDD) {}

const DialogLayout& CDlgFlashDBDevIntrfaceTimingP2::GetLayout() const {
  static const DialogLayout layout = MakeLayout();
  return layout;
}

const CDialog::MessageMap& CDlgFlashDBDevIntrfaceTimingP2::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_LOAD, BN_CLICKED, &P::OnLoadFlashDeviceFile),
      On(IDC_SAVE, BN_CLICKED, &P::SaveFlashDeviceFile),
      On(IDC_CLEAR_THIS_PAGE, BN_CLICKED, &P::OnClearThisPage),
      On(IDC_CLEAR_ALL_PAGES, BN_CLICKED, &P::OnClearAllPages),
  };
  return map;
}

bool CDlgFlashDBDevIntrfaceTimingP2::IsDecimalByte(const std::string& strText) {
  return IsTrimmedDecimal(strText, 255);
}

void CDlgFlashDBDevIntrfaceTimingP2::ShowTimeouts() { ShowTextFields(kTimeouts); }

void CDlgFlashDBDevIntrfaceTimingP2::SaveTimeoutControls() { SaveTextFields(kTimeouts); }

int CDlgFlashDBDevIntrfaceTimingP2::CheckTimeouts() {
  return CheckTextFields(kTimeouts, &IsDecimalByte, "All Values of N must be an integer between 0 and 255.");
}

int CDlgFlashDBDevIntrfaceTimingP2::OnSetActive() {
  ShowTimeouts();
  return CFlashBuilderPage::OnSetActive();
}

int CDlgFlashDBDevIntrfaceTimingP2::OnKillActive() {
  SaveTimeoutControls();
  if (!CheckTimeouts()) return 0;
  return CFlashBuilderPage::OnKillActive();
}

int CDlgFlashDBDevIntrfaceTimingP2::TakeAndCheckForSave() {
  SaveTimeoutControls();
  return CheckTimeouts();
}

void CDlgFlashDBDevIntrfaceTimingP2::OnClearThisPage() {
  ClearTimeoutFields();
  ShowTimeouts();
}

void CDlgFlashDBDevIntrfaceTimingP2::OnClearAllPages() {
  OnClearThisPage();
  ClearGeometryFields();
  ClearVoltageFields();
}

}  // namespace tavrin
