#pragma once
// The Flash Programmer sheet over a small hand-made chain, driven page by page
// as the backend would. U1 (key DUT1) has output pins numbered 10, 2, 1, 3, 4
// and 5, an input-only pin 7 and a pin 8 without boundary cells; U2 (DUT2)
// has pins A10, B1, A2, A1, 1 and 3; U3 (DUT3) is BYPASS-only; U4 (DUT4) has
// input pins only. Pin k of a device has input cell 10k, output cell 10k+1
// and control cell 10k+2.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "flash/setup/FlashSetupRowSupport.h"
#include "support/ScriptedUi.h"

namespace tavrin::test {

class SetupPageFixture : public ::testing::Test {
 protected:
  SetupPageFixture() : m_doc(TEST_DATA_DIR "/") {
    m_doc.m_strDefaultFlashDir = m_dir.Path();
    AddDevice("U1", {"10", "2", "1", "3", "4", "5", "7", "8"});
    AddDevice("U2", {"A10", "B1", "A2", "A1", "1", "3"});
    AddDevice("U3", {});
    AddDevice("U4", {"1", "2"});
    CScanObj& u1 = Device(0);
    u1.m_ppPins[6].m_nOutputCell = -1;
    u1.m_ppPins[6].m_nViewKind = CScanPin::kViewInput;
    u1.m_ppPins[7].m_nViewKind = CScanPin::kViewStatic;
    Device(2).m_bBypassDevice = 1;
    for (CScanPin& pin : Device(3).m_ppPins) {
      pin.m_nOutputCell = -1;
      pin.m_nViewKind = CScanPin::kViewInput;
    }
  }
  ~SetupPageFixture() override {
    if (m_bOpen && !m_sheet.IsEnded()) m_sheet.PressCancel();
  }

  void AddDevice(const std::string& strName, const std::vector<std::string>& astrPins) {
    auto pDevice = std::make_unique<CScanObj>();
    pDevice->m_strDutName = "DUT" + std::to_string(m_doc.m_listDevices.size() + 1);
    pDevice->m_strDeviceName = strName;
    if (!astrPins.empty()) pDevice->AllocatePins(static_cast<int>(astrPins.size()));
    for (std::size_t k = 0; k < astrPins.size(); ++k) {
      CScanPin& pin = pDevice->m_ppPins[k];
      const int n = static_cast<int>(k);
      pin.m_strNumber = astrPins[k];
      pin.m_strName = "IO" + std::to_string(n);
      pin.m_nInputCell = 10 * n;
      pin.m_nOutputCell = 10 * n + 1;
      pin.m_nControlCell = 10 * n + 2;
      pin.m_chInputSafe = 'X';
      pin.m_chOutputSafe = '0';
      pin.m_chControlSafe = '1';
      pin.m_nDisval = 1;
      pin.m_nViewKind = CScanPin::kViewBidir;
    }
    m_doc.m_listDevices.push_back(std::move(pDevice));
  }
  CScanObj& Device(int n) { return **std::next(m_doc.m_listDevices.begin(), n); }

  // Opens the sheet on the page.
  void Open(CPropertyPage& page) {
    m_sheet.HandToPages(m_doc, m_strSetupFile);
    m_sheet.Begin();
    m_bOpen = true;
    for (int i = 0; i < m_sheet.GetPageCount(); ++i) {
      if (m_sheet.GetPage(i) == &page) {
        ASSERT_TRUE(m_sheet.SetActivePage(i));
      }
    }
  }

  // A row bound to the device's pin, as the record holds one.
  static std::unique_ptr<CScanFlashSetupInfo> Row(CScanObj& device, const std::string& strPin) {
    auto pRow = std::make_unique<CScanFlashSetupInfo>();
    pRow->m_strDut = device.m_strDeviceName;
    pRow->m_strPin = strPin;
    EXPECT_TRUE(BindRowToPin(*pRow, device));
    return pRow;
  }

  static std::vector<std::string> Items(CDialog& dlg, int nCombo) {
    std::vector<std::string> astr;
    for (const ListItem& item : dlg.Control(nCombo).items) astr.push_back(item.columns[0]);
    return astr;
  }
  // Column nColumn of every list row.
  static std::vector<std::string> Column(CDialog& dlg, int nList, int nColumn) {
    std::vector<std::string> astr;
    CListCtrl list = dlg.GetListCtrl(nList);
    for (int i = 0; i < list.GetItemCount(); ++i) astr.push_back(list.GetItemText(i, nColumn));
    return astr;
  }
  static void SelectText(CDialog& dlg, int nCombo, const std::string& strText) {
    const int n = FindExactItem(dlg.GetComboBox(nCombo), strText);
    ASSERT_GE(n, 0) << strText;
    dlg.UserSelect(nCombo, n);
  }
  static void SelectRows(CDialog& dlg, int nList, std::initializer_list<int> anRows) {
    for (int n : anRows) dlg.UserSetSelected(nList, n, true);
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  CZelvorDoc m_doc;
  std::string m_strSetupFile;
  CDlgFlashProgrammer m_sheet;
  bool m_bOpen = false;
};

}  // namespace tavrin::test
