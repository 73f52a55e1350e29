/*
 * Shared work of the flash setup pages: the sheet hands over pointers into the document's setup
 * through Attach, and every edit goes straight into that record. Load and Save first ask for a
 * name through PromptFlashSetupFileName, then hand the record and the page's device list to a
 * CFlashSetupFile, and Load copies the reader's errors back for the syntax error dialog. For pages
 * that list rows, FillRowDuts, FillOfferedPins, KeepPinForNewDut and ShowRowDevice keep the DUT
 * and Pin combos in step, with m_apPins holding the offered pins. The buttons and the sort state
 * are kept by the remaining helpers.
 */
#include "flash/setup/FlashSetupPage.h"

#include <algorithm>
#include <utility>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/FlashSetupRowSupport.h"
#include "platform/CommonDialogs.h"

namespace tavrin {

namespace {

constexpr const char* kSetupFilter = "Flash Setup Files (*.fls)|*.fls|Text Files (*.txt)|*.txt||";
// The file dialogs' name buffers hold 255 characters.
constexpr std::size_t kMaxFileName = 255;

}  // namespace

void CFlashSetupPage::Attach(CFlashSetupRecord* pSetup, std::string* pstrFlashSetupFile,
                             std::string* pstrDefaultFlashDir, std::vector<CScanObj*> apDevices, int nMaxPins) {
  m_pSetup = pSetup;
  m_pstrFlashSetupFile = pstrFlashSetupFile;
  m_pstrDefaultFlashDir = pstrDefaultFlashDir;
  m_apDevices = std::move(apDevices);
  // A negative nMaxPins gives an empty array; CollectOfferedPins grows it when a device offers
  // more pins than it holds.
  m_apPins.assign(static_cast<std::size_t>(nMaxPins > 0 ? nMaxPins : 0), nullptr);
}

void CFlashSetupPage::ShowSetupFileName() { SetDlgItemText(m_nSetupFileBox, " Setup File: " + *m_pstrFlashSetupFile); }

void CFlashSetupPage::PromptFlashSetupFileName(const std::string& strMode) {
  const bool bLoad = strMode == "LOAD";
  const unsigned nFlags = OFN_HIDEREADONLY | (bLoad ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  // The current name is cut to 255 characters to fit the dialog's buffer; the first argument is 1
  // for the load form and 0 for the save form.
  CFileDialog dlg(bLoad ? 1 : 0, "TXT", m_pstrFlashSetupFile->substr(0, kMaxFileName), nFlags, kSetupFilter);
  dlg.m_strTitle = bLoad ? "Load Flash Program Setup File" : "Save Flash Program Setup File";
  dlg.m_strInitialDir = *m_pstrDefaultFlashDir;
  dlg.m_nFilterIndex = 1;
  if (dlg.DoModal() != IDOK) {
    // A cancel forgets the file's name; the top box says so at once.
    m_pstrFlashSetupFile->clear();
    ShowSetupFileName();
    return;
  }
  *m_pstrFlashSetupFile = dlg.GetPathName();
  // Only '/' is looked for: "/data/a.fls" makes "/data" the default directory, and a name without
  // a slash leaves it unchanged.
  const std::size_t nSlash = m_pstrFlashSetupFile->find_last_of('/');
  if (nSlash != std::string::npos) *m_pstrDefaultFlashDir = m_pstrFlashSetupFile->substr(0, nSlash);
}

void CFlashSetupPage::SaveFlashSetupFile() {
  // The page's check runs before the dialog, so a refused save never asks for a name.
  if (!BeforeSave()) return;
  PromptFlashSetupFileName("SAVE");
  // An empty name here means the dialog was cancelled.
  if (m_pstrFlashSetupFile->empty()) return;
  CFlashSetupFile file(*m_pSetup, m_apDevices);
  if (file.WriteFlashSetupFile(*m_pstrFlashSetupFile)) ShowSetupFileName();
}

void CFlashSetupPage::OnLoad() {
  PromptFlashSetupFileName("LOAD");
  if (m_pstrFlashSetupFile->empty()) return;
  // Errors from an earlier load are dropped so the dialog shows only this file's.
  m_astrSyntaxErrors.clear();
  m_nSyntaxErrors = 0;
  CFlashSetupFile file(*m_pSetup, m_apDevices);
  // The reader words a bad Signal pin the way this page does.
  file.m_pszSignalPinError = m_pszSignalPinError;
  const int bOpened = file.LoadFlashSetupFile(*m_pstrFlashSetupFile);
  m_astrSyntaxErrors = std::move(file.m_astrSyntaxErrors);
  m_nSyntaxErrors = file.m_nSyntaxErrors;
  // The page is redrawn only when the file opened; the error dialog below is shown whenever at
  // least one error was counted, opened or not.
  if (bOpened) ShowPage();
  if (m_nSyntaxErrors >= 1) {
    CDlgSyntaxErrors dlg(this);
    dlg.m_astrErrors = m_astrSyntaxErrors;
    dlg.m_nErrors = m_nSyntaxErrors;
    dlg.m_strFileName = *m_pstrFlashSetupFile;
    dlg.m_strFileKind = "FLASH";
    dlg.DoModal();
  }
  if (!m_pstrFlashSetupFile->empty()) ClearSortState();
}

void CFlashSetupPage::OnClearAllPages() {
  m_pSetup->SetClearAllDefaults();
  ShowPage();
}

int CFlashSetupPage::OnSetActive() {
  ShowPage();
  ClearSortState();
  return CPropertyPage::OnSetActive();
}

void CFlashSetupPage::ClearSortState() {
  m_abSorted.fill(0);
  m_nSortColumn = -1;
}

// First click on column 2: the others are cleared, m_abSorted[2] becomes 1, and true asks for a
// sort. Each further click on column 2 finds it set, sets m_bReverse to 1 and returns false.
// nColumn and nColumns must not exceed kMaxRowColumns, as the array is indexed unchecked.
bool CFlashSetupPage::PickSortColumn(int nColumn, int nColumns) {
  m_nSortColumn = nColumn;
  for (int n = 0; n < nColumns; ++n)
    if (n != nColumn) m_abSorted[static_cast<std::size_t>(n)] = 0;
  if (m_abSorted[static_cast<std::size_t>(nColumn)]) {
    m_bReverse = 1;
    return false;
  }
  m_abSorted[static_cast<std::size_t>(nColumn)] = 1;
  m_bReverse = 0;
  return true;
}

void CFlashSetupPage::EnableEditButtons(int bChange, int bDelete) {
  GetDlgItem(m_rowIds.nChange)->EnableWindow(bChange);
  GetDlgItem(m_rowIds.nDelete)->EnableWindow(bDelete);
}

void CFlashSetupPage::EnableRowButtons(int nSelected) {
  // With one row selected all three buttons are enabled; with three, Change and Delete only.
  GetDlgItem(m_rowIds.nAdd)->EnableWindow(nSelected < 2 ? 1 : 0);
  EnableEditButtons(nSelected >= 1 ? 1 : 0, nSelected >= 1 ? 1 : 0);
}

void CFlashSetupPage::EndChange(const std::string& strFailures, int nSelectedLeft) {
  EnableEditButtons(0, 0);
  if (nSelectedLeft >= 0) GetDlgItem(m_rowIds.nAdd)->EnableWindow(nSelectedLeft < 2 ? 1 : 0);
  if (strFailures.empty()) return;
  // When rows were refused, Change alone is enabled again and the message lists them after
  // kMsgChangeFailed.
  GetDlgItem(m_rowIds.nChange)->EnableWindow(1);
  AfxMessageBox(kMsgChangeFailed + strFailures, MB_ICONINFORMATION);
}

void CFlashSetupPage::FillRowDuts() {
  CComboBox dut = GetComboBox(m_rowIds.nDut);
  dut.ResetContent();
  for (const CScanObj* pDevice : m_apDevices) dut.AddString(pDevice->m_strDeviceName);
  if (m_apDevices.empty()) return;
  dut.SetCurSel(0);
  FillOfferedPins(0);
}

void CFlashSetupPage::FillOfferedPins(int nDevice) {
  CComboBox pins = GetComboBox(m_rowIds.nPin);
  pins.ResetContent();
  m_nOfferedPins = 0;
  // The count is zeroed first, so an index of -1 (no DUT selected) or past the list leaves an
  // empty combo and no offered pins.
  if (nDevice < 0 || nDevice >= static_cast<int>(m_apDevices.size())) return;
  m_nOfferedPins = CollectOfferedPins(*m_apDevices[static_cast<std::size_t>(nDevice)], m_apPins);
  for (int i = 0; i < m_nOfferedPins; ++i) pins.AddString(m_apPins[static_cast<std::size_t>(i)]->m_strNumber);
  if (m_nOfferedPins > 0) pins.SetCurSel(0);
}

void CFlashSetupPage::KeepPinForNewDut() {
  CComboBox pins = GetComboBox(m_rowIds.nPin);
  // The pin is read before the refill, which empties the combo; when the new device lacks it, its
  // first pin is selected.
  const std::string strPin = pins.GetCount() > 0 ? ComboSelection(pins) : std::string();
  FillOfferedPins(GetComboBox(m_rowIds.nDut).GetCurSel());
  const int n = FindExactItem(pins, strPin);
  if (pins.GetCount() > 0) pins.SetCurSel(n >= 0 ? n : 0);
}

void CFlashSetupPage::ShowRowDevice(const CScanFlashSetupInfo& row) {
  // The row's own device first, so that two devices sharing a DUT name each
  // show their own pins.
  int nDevice = -1;
  const auto it = std::find(m_apDevices.begin(), m_apDevices.end(), row.m_pDevice);
  // The row's pointer counts only while it is still in the list and still carries the row's DUT
  // name; otherwise the first combo item with that name is used, and -1 when none matches.
  if (it != m_apDevices.end() && (*it)->m_strDeviceName == row.m_strDut)
    nDevice = static_cast<int>(it - m_apDevices.begin());
  else
    nDevice = FindExactItem(GetComboBox(m_rowIds.nDut), row.m_strDut);
  GetComboBox(m_rowIds.nDut).SetCurSel(nDevice);
  FillOfferedPins(nDevice);
  GetComboBox(m_rowIds.nPin).SetCurSel(FindExactItem(GetComboBox(m_rowIds.nPin), row.m_strPin));
}

std::string CFlashSetupPage::RebindChangedRow(CScanFlashSetupInfo& work, const CScanFlashSetupInfo& row, int nDutItem,
                                              const CListCtrl& list, int nItem) {
  CScanObj* pDevice = nullptr;
  // nDutItem below 0 means the DUT was not changed; an index past the list leaves no device and so
  // refuses the change.
  if (nDutItem < 0)
    pDevice = RowDevice(m_apDevices, row);
  else if (nDutItem < static_cast<int>(m_apDevices.size()))
    pDevice = m_apDevices[static_cast<std::size_t>(nDutItem)];
  if (pDevice && BindRowToPin(work, *pDevice)) return {};
  // Each refusal is one line, "Invalid PinNum for " followed by the DUT and the item's second and
  // third columns, joined by colons.
  return "Invalid PinNum for " + work.m_strDut + ":" + list.GetItemText(nItem, 1) + ":" + list.GetItemText(nItem, 2) +
         "\n";
}

}  // namespace tavrin
