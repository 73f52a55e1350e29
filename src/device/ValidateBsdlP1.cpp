/*
 * Summary page of BSDL validation, listing each chain device with its position, name and PASS or
 * FAIL. Each time the page is shown, and on Repeat, ValidateBsdlChain runs again over the devices
 * and the port, and the rows are rebuilt from each device's m_bValidationPass. The rows live in
 * three parallel arrays sized in OnInitDialog. A column click reorders all three together, and
 * WriteRows copies them back into the list. FillList also stores each device's 1-based row in
 * m_nValidationRow.
 */
#include "device/ValidateBsdlP1.h"

#include <algorithm>
#include <span>
#include <utility>

#include "device/BsdlValidation.h"
#include "device/ScanObj.h"
#include "devicedialogs/DeviceReportSupport.h"
#include "platform/Ui.h"

namespace tavrin {

CValidateBsdlP1::CValidateBsdlP1() : CPropertyPage(IDD) {}

const DialogLayout& CValidateBsdlP1::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Summary",
      {
          {IDC_RESULT_LIST, ControlKind::ListView, "", 0, 0, 0, 1, 2, 0, 50, 12},
          {IDC_REPEAT, ControlKind::PushButton, "Repeat", 0, 1, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CValidateBsdlP1::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_REPEAT, BN_CLICKED, &CValidateBsdlP1::OnRepeat),
      On(IDC_RESULT_LIST, LVN_COLUMNCLICK, &CValidateBsdlP1::OnColumnClick),
  };
  return map;
}

int CValidateBsdlP1::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CWaitCursor wait;
  // FillList, the sort and WriteRows index these arrays, so they are sized before any of them can
  // run.
  const std::size_t nDevices = m_apDevices.size();
  m_anRowDevice.assign(nDevices, 0);
  m_astrRowName.assign(nDevices, std::string());
  m_astrRowResult.assign(nDevices, std::string());
  CListCtrl list = GetListCtrl(IDC_RESULT_LIST);
  list.SetImageList(DeviceRowImages());
  list.InsertColumn(0, "Device", LVCFMT_LEFT, HeadingWidth("Device", 20));
  // Room for names longer than the heading.
  list.InsertColumn(1, "Device Name", LVCFMT_LEFT, HeadingWidth("Device Name" + std::string(10, ' '), 12));
  list.InsertColumn(2, "PASS/FAIL", LVCFMT_LEFT, HeadingWidth("PASS/FAIL", 20));
  return 1;
}

// Validation runs again on every activation, so edits made on other pages show up in the rows.
int CValidateBsdlP1::OnSetActive() {
  FillList();
  return 1;
}

void CValidateBsdlP1::OnRepeat() { FillList(); }

void CValidateBsdlP1::RunValidation() {
  // Without a port the validation is skipped, and FillList then shows each device's last
  // m_bValidationPass.
  if (!m_pPort) return;
  // The span's length is m_nJedecMfr clamped to the table size: 300 against 256 entries gives 256,
  // and a negative count gives an empty span.
  const std::span<const CJedecMfrEntry> aMfr(m_aJedecMfr.data(),
                                             static_cast<std::size_t>(std::clamp(m_nJedecMfr, 0,
                                                                                 static_cast<int>(m_aJedecMfr.size()))));
  ValidateBsdlChain(m_apDevices, *m_pPort, aMfr, ValidationPage::Summary);
}

void CValidateBsdlP1::FillList() {
  RunValidation();
  CListCtrl list = GetListCtrl(IDC_RESULT_LIST);
  list.DeleteAllItems();
  // The row arrays were sized when the page was created.
  const int nRows = std::min(RowCount(), static_cast<int>(m_apDevices.size()));
  for (int i = 0; i < nRows; ++i) {
    CScanObj& device = *m_apDevices[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::size_t>(i);
    // Row numbers start at 1, matching the text in column 0.
    m_anRowDevice[k] = i + 1;
    m_astrRowName[k] = device.m_strDeviceName;
    m_astrRowResult[k] = device.m_bValidationPass ? "PASS" : "FAIL";
    device.m_nValidationRow = i + 1;
    list.InsertItem(i, std::to_string(i + 1), 0);
    list.SetItemText(i, 1, m_astrRowName[k]);
    list.SetItemText(i, 2, m_astrRowResult[k]);
  }
}

void CValidateBsdlP1::OnColumnClick() {
  const int nColumn = Control(IDC_RESULT_LIST).clickedColumn;
  // A click outside the known columns sorts nothing.
  if (nColumn < 0 || nColumn >= kColumns) return;
  CWaitCursor wait;
  SortByColumn(nColumn);
}

void CValidateBsdlP1::SortByColumn(int nColumn) {
  GetListCtrl(IDC_RESULT_LIST).SetItemState(-1, 0, LVIS_SELECTED);
  // When TakeColumnClick gives false the arrays keep their order, and only WriteRows runs.
  if (TakeColumnClick(m_abSorted, m_bDescending, nColumn)) {
    auto after = [this, nColumn](std::size_t a, std::size_t b) {
      switch (nColumn) {
        case 0: return m_anRowDevice[a] > m_anRowDevice[b];
        case 1: return m_astrRowName[a].compare(m_astrRowName[b]) > 0;
        default: return m_astrRowResult[a].compare(m_astrRowResult[b]) > 0;
      }
    };
    // Neighbour exchanges keep rows of equal keys in their order.
    for (bool bSwapped = true; bSwapped;) {
      bSwapped = false;
      // The pass covers every array entry, not just the rows in the list; it repeats until a pass
      // makes no swap.
      for (std::size_t k = 0; k + 1 < m_anRowDevice.size(); ++k) {
        if (!after(k, k + 1)) continue;
        std::swap(m_anRowDevice[k], m_anRowDevice[k + 1]);
        std::swap(m_astrRowName[k], m_astrRowName[k + 1]);
        std::swap(m_astrRowResult[k], m_astrRowResult[k + 1]);
        bSwapped = true;
      }
    }
  }
  WriteRows();
}

void CValidateBsdlP1::WriteRows() {
  CListCtrl list = GetListCtrl(IDC_RESULT_LIST);
  const int nRows = std::min(RowCount(), list.GetItemCount());
  for (int j = 0; j < nRows; ++j) {
    // When descending, the arrays are read back to front: with three rows, list row 0 takes entry
    // 2.
    const auto k = static_cast<std::size_t>(m_bDescending ? nRows - 1 - j : j);
    list.SetItemText(j, 0, std::to_string(m_anRowDevice[k]));
    list.SetItemText(j, 1, m_astrRowName[k]);
    list.SetItemText(j, 2, m_astrRowResult[k]);
  }
}

}  // namespace tavrin
