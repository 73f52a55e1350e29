/*
 * Builds the layout and message map of a cable pod tester from the ids that a subclass hands in.
 * OnInitDialog draws the two TDO lamps, shows one of them and clears the three switches. Each
 * switch handler flips its int field and mirrors it into the checkbox. TCK also flips m_bTdoOn, so
 * the shown lamp alternates with each TCK click. No handler here touches m_pPort.
 */
#include "port/DlgCablePodTester.h"

#include "port/TesterLamp.h"

namespace tavrin {

CDlgCablePodTester::CDlgCablePodTester(const CablePodTesterIds& ids)
    : CDialog(ids.nTemplate), m_ids(ids), m_layout{ids.nTemplate, ids.szCaption, {}} {
  // Every control id comes from ids, so the same grid serves each tester.
  m_layout.controls = {
      {IDC_STATIC, ControlKind::Static, "Press switch to drive signal at pod output.", 0, 0, 0, 1, 3},
      {IDC_STATIC, ControlKind::Static, "Pod Outputs", 0, 1, 0},
      {ids.nTck, ControlKind::CheckBox, "TCK", 0, 2, 0},
      {ids.nTms, ControlKind::CheckBox, "TMS", 0, 3, 0},
      {ids.nTdi, ControlKind::CheckBox, "TDI", 0, 4, 0},
      {IDC_STATIC, ControlKind::Static, "Pod Inputs", 0, 1, 2},
      {ids.nXptOn, ControlKind::Picture, "XPT_ON", 0, 2, 2},
      {ids.nXptOff, ControlKind::Picture, "XPT_OFF", 0, 3, 2},
      {ids.nRefresh, ControlKind::PushButton, "Refresh", 0, 5, 0},
      {IDOK, ControlKind::PushButton, "OK", 0, 5, 1, 1, 1, CS_DEFAULT},
      {IDHELP, ControlKind::PushButton, "Help", 0, 5, 2},
  };
  // Only the three switches are routed here; TCK and TMS bind their handlers directly.
  m_map = {
      On(ids.nTck, BN_CLICKED, &CDlgCablePodTester::OnTck),
      On(ids.nTms, BN_CLICKED, &CDlgCablePodTester::OnTms),
      // Virtual: the USB pod's tester drives the pod from here.
      MessageEntry{ids.nTdi, BN_CLICKED, [](CDialog& d) { static_cast<CDlgCablePodTester&>(d).OnTdi(); }},
  };
}

const DialogLayout& CDlgCablePodTester::GetLayout() const { return m_layout; }

const CDialog::MessageMap& CDlgCablePodTester::GetMessageMap() const { return m_map; }

// The lamps are members because SetPicture is given their addresses, which must stay valid while
// the dialog is shown.
int CDlgCablePodTester::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bmpXptOn = MakeTesterLamp(kTesterLampHigh);
  m_bmpXptOff = MakeTesterLamp(kTesterLampLow);
  SetPicture(m_ids.nXptOn, &m_bmpXptOn);
  SetPicture(m_ids.nXptOff, &m_bmpXptOff);
  ShowTdoPicture();
  CheckDlgButton(m_ids.nTck, 0);
  CheckDlgButton(m_ids.nTms, 0);
  CheckDlgButton(m_ids.nTdi, 0);
  return 1;
}

// Exactly one lamp is visible: XPT_ON when m_bTdoOn is nonzero, otherwise XPT_OFF.
void CDlgCablePodTester::ShowTdoPicture() {
  GetDlgItem(m_ids.nXptOn)->ShowWindow(m_bTdoOn ? SW_SHOW : SW_HIDE);
  GetDlgItem(m_ids.nXptOff)->ShowWindow(m_bTdoOn ? SW_HIDE : SW_SHOW);
}

void CDlgCablePodTester::OnTck() {
  m_bTdoOn = !m_bTdoOn;
  ShowTdoPicture();
  m_nTck = !m_nTck;
  CheckDlgButton(m_ids.nTck, m_nTck);
}

void CDlgCablePodTester::OnTms() {
  m_nTms = !m_nTms;
  CheckDlgButton(m_ids.nTms, m_nTms);
}

void CDlgCablePodTester::OnTdi() {
  m_nTdi = !m_nTdi;
  CheckDlgButton(m_ids.nTdi, m_nTdi);
}

}  // namespace tavrin
