/*
 * Edits the default pod type with its TCK rate, the bulk-add spacing and the zoom, all kept in
 * public members that the opener fills. Pod and zoom radios are handled by hand: a click sets the
 * member and ticks only its own button. A pod click also resets the rate and refills the list
 * through FillTckRateList. The spacing edits pass through DoDataExchange, and OnOK turns the list
 * selection back into the 1-based rate index before the base OK.
 */
#include "app/ConfigPrefOtherP3.h"

#include "port/DlgPortSetup.h"
#include "port/JtagPort.h"

namespace tavrin {

const DialogLayout& CConfigPrefOtherP3::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Other",
      {
          {IDC_POD_GROUP, ControlKind::GroupBox, "Default Pod", 0, 0, 0, 1, 2},
          {IDC_POD_USB, ControlKind::Radio, "Brolvane USB", IDC_POD_GROUP, 0, 0, 1, 2, CS_GROUP},
          {IDC_POD_USB2, ControlKind::Radio, "Brolvane USB 2.0", IDC_POD_GROUP, 1, 0, 1, 2},
          {IDC_TCK_LABEL, ControlKind::Static, "Pod TCK Rate:", IDC_POD_GROUP, 2, 0},
          {IDC_TCK_RATE, ControlKind::ComboBox, "", IDC_POD_GROUP, 2, 1, 1, 1, 0, 14},
          {IDC_BULK_GROUP, ControlKind::GroupBox, "Bulk Add LED/Switch Placement", 0, 1, 0},
          {IDC_STATIC, ControlKind::Static, "Horizontal Device Spacing:", IDC_BULK_GROUP, 0, 0},
          {IDC_HORIZ_SPACE, ControlKind::Edit, "", IDC_BULK_GROUP, 0, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Vertical Device Spacing:", IDC_BULK_GROUP, 1, 0},
          {IDC_VERT_SPACE, ControlKind::Edit, "", IDC_BULK_GROUP, 1, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static, "Devices per Column:", IDC_BULK_GROUP, 2, 0},
          {IDC_DEVICES_PER_COLUMN, ControlKind::Edit, "", IDC_BULK_GROUP, 2, 1, 1, 1, CS_NUMBER, 6},
          {IDC_STATIC, ControlKind::Static,
           "These will be bumped to the closest grid. (You can change grid under View menu.)", IDC_BULK_GROUP, 3, 0,
           2, 2, 0, 30, 2},
          {IDC_ZOOM_GROUP, ControlKind::GroupBox, "Zoom", 0, 1, 1},
          {IDC_ZOOM_1X, ControlKind::Radio, "1X", IDC_ZOOM_GROUP, 0, 0, 1, 1, CS_GROUP},
          {IDC_ZOOM_2X, ControlKind::Radio, "2X", IDC_ZOOM_GROUP, 1, 0},
          {IDC_ZOOM_4X, ControlKind::Radio, "4X", IDC_ZOOM_GROUP, 2, 0},
      },
  };
  return layout;
}

const CDialog::MessageMap& CConfigPrefOtherP3::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_POD_USB, BN_CLICKED, &CConfigPrefOtherP3::OnPodUsb),
      On(IDC_POD_USB2, BN_CLICKED, &CConfigPrefOtherP3::OnPodUsb2),
      On(IDC_ZOOM_1X, BN_CLICKED, &CConfigPrefOtherP3::OnZoom1x),
      On(IDC_ZOOM_2X, BN_CLICKED, &CConfigPrefOtherP3::OnZoom2x),
      On(IDC_ZOOM_4X, BN_CLICKED, &CConfigPrefOtherP3::OnZoom4x),
  };
  return map;
}

bool CConfigPrefOtherP3::HasTckRates() const {
  // Only the two USB cable types have rates; any other pod value from the opener leaves the list
  // disabled and the rate untouched.
  return m_nDefaultPortPod == kCableUsbPod || m_nDefaultPortPod == kCableUsb2Pod;
}

int CConfigPrefOtherP3::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // A pod value matching neither type ticks neither radio.
  CheckDlgButton(IDC_POD_USB, m_nDefaultPortPod == kCableUsbPod);
  CheckDlgButton(IDC_POD_USB2, m_nDefaultPortPod == kCableUsb2Pod);
  FillTckRateList();
  // A zoom other than 1, 2 or 4 ticks no zoom button.
  CheckDlgButton(IDC_ZOOM_1X, m_nZoom == 1);
  CheckDlgButton(IDC_ZOOM_2X, m_nZoom == 2);
  CheckDlgButton(IDC_ZOOM_4X, m_nZoom == 4);
  return 1;
}

void CConfigPrefOtherP3::FillTckRateList() {
  CComboBox combo = GetComboBox(IDC_TCK_RATE);
  // Emptied first so that a refill after a pod click does not add the rates twice.
  combo.ResetContent();
  const bool bRates = HasTckRates();
  GetDlgItem(IDC_TCK_RATE)->EnableWindow(bRates);
  GetDlgItem(IDC_TCK_LABEL)->EnableWindow(bRates);
  if (!bRates) return;
  // List entry n-1 holds rate n, so a rate index of 4 selects entry 3.
  for (int n = 1; n <= CDlgPortSetup::kTckRateCount; ++n)
    combo.AddString(CDlgPortSetup::TckRateText(m_nDefaultPortPod, n));
  // An index that names no rate selects nothing, and OK then keeps it.
  combo.SetCurSel(CDlgPortSetup::IsTckIndexValid(m_nDefaultPodSpeed) ? m_nDefaultPodSpeed - 1 : -1);
}

void CConfigPrefOtherP3::OnPodButton(int nId) {
  // Any id but the USB 2.0 button picks the USB pod.
  m_nDefaultPortPod = nId == IDC_POD_USB2 ? kCableUsb2Pod : kCableUsbPod;
  CheckDlgButton(IDC_POD_USB, nId == IDC_POD_USB);
  CheckDlgButton(IDC_POD_USB2, nId == IDC_POD_USB2);
  // The rate lists differ by pod type, so the old index gives way to the default, which the refill
  // selects when it names a rate.
  m_nDefaultPodSpeed = kDefaultTckIndex;
  FillTckRateList();
}

void CConfigPrefOtherP3::OnZoomButton(int nId) {
  // Any id but 1X and 2X gives zoom 4.
  m_nZoom = nId == IDC_ZOOM_1X ? 1 : nId == IDC_ZOOM_2X ? 2 : 4;
  CheckDlgButton(IDC_ZOOM_1X, nId == IDC_ZOOM_1X);
  CheckDlgButton(IDC_ZOOM_2X, nId == IDC_ZOOM_2X);
  CheckDlgButton(IDC_ZOOM_4X, nId == IDC_ZOOM_4X);
}

void CConfigPrefOtherP3::DoDataExchange(CDataExchange* pDX) {
  // Each range check follows the read of its own member. Spacing may be 0 to 1000, while devices
  // per column must be at least 1, so 0 is refused.
  DDX_Text(pDX, IDC_HORIZ_SPACE, m_nBulkAddHorizSpace);
  DDV_MinMaxInt(pDX, m_nBulkAddHorizSpace, 0, 1000);
  DDX_Text(pDX, IDC_VERT_SPACE, m_nBulkAddVertSpace);
  DDV_MinMaxInt(pDX, m_nBulkAddVertSpace, 0, 1000);
  DDX_Text(pDX, IDC_DEVICES_PER_COLUMN, m_nBulkAddDevicesPerColumn);
  DDV_MinMaxInt(pDX, m_nBulkAddDevicesPerColumn, 1, 1000);
}

void CConfigPrefOtherP3::OnOK() {
  if (HasTckRates()) {
    const int nSel = GetComboBox(IDC_TCK_RATE).GetCurSel();
    // Entry nSel holds rate nSel+1, so entry 3 stores 4; no selection (-1) keeps the old index.
    if (nSel >= 0) m_nDefaultPodSpeed = nSel + 1;
  }
  CPropertyPage::OnOK();
}

}  // namespace tavrin
