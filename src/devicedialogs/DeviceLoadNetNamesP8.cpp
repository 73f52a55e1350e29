/*
 * Drives the net-names page. Its buttons load a plain or .ucf file into the device's pins, save
 * the discrepancy lines or the pins' current net names, or clear every net name. CNetNamesFile
 * does the reading, parsing and formatting. RunFileStep lends it the page's discrepancies, Yes to
 * All answer and collected statements for one step and takes them back, so that state persists
 * across steps. Both file prompts start in and update m_strNetNameFolder. The flags m_bFileLoaded,
 * m_bNetNamesLoaded and m_bNetNamesCleared are only ever set here, never reset.
 */
#include "devicedialogs/DeviceLoadNetNamesP8.h"

#include <algorithm>
#include <utility>

#include "device/NetNamesFile.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgMessageWindow.h"
#include "objects/dialogs/DlgDuplicateNetName.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

// Id of the group box that the discrepancy list and its save button name as their parent.
enum : int { IDC_DISCREPANCY_GROUP = 0xE001 };

}  // namespace

CDeviceLoadNetNamesP8::CDeviceLoadNetNamesP8() : CPropertyPage(IDD) {}

const DialogLayout& CDeviceLoadNetNamesP8::GetLayout() const {
  // The list is wide: a discrepancy line quotes whole net names.
  static const DialogLayout layout{
      IDD,
      "Net Names",
      {
          {IDC_LOAD_NET_NAMES, ControlKind::PushButton, "Load Net Names from File", 0, 0, 0},
          {IDC_SAVE_NET_NAMES, ControlKind::PushButton, "Save Net Names to File", 0, 0, 1},
          {IDC_CLEAR_NET_NAMES, ControlKind::PushButton, "Clear All Net Names", 0, 0, 2},
          {IDC_DISCREPANCY_GROUP, ControlKind::GroupBox, "Discrepancies Found In File", 0, 1, 0, 1, 3},
          {IDC_DISCREPANCY_LIST, ControlKind::ListBox, "", IDC_DISCREPANCY_GROUP, 0, 0, 1, 1, 0, 90, 12},
          {IDC_SAVE_DISCREPANCIES, ControlKind::PushButton, "Save Discrepancies to File", IDC_DISCREPANCY_GROUP, 1,
           0},
      }};
  return layout;
}

int CDeviceLoadNetNamesP8::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Room for the longest pin numbers and net names a discrepancy line can quote.
  GetListBox(IDC_DISCREPANCY_LIST).SetHorizontalExtent(5000);
  return 1;
}

const CDialog::MessageMap& CDeviceLoadNetNamesP8::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_LOAD_NET_NAMES, BN_CLICKED, &CDeviceLoadNetNamesP8::OnLoadNetNames),
      On(IDC_SAVE_DISCREPANCIES, BN_CLICKED, &CDeviceLoadNetNamesP8::OnSaveDiscrepancies),
      On(IDC_SAVE_NET_NAMES, BN_CLICKED, &CDeviceLoadNetNamesP8::OnSaveNetNames),
      On(IDC_CLEAR_NET_NAMES, BN_CLICKED, &CDeviceLoadNetNamesP8::OnClearAllNetNames),
  };
  return map;
}

// Only the collected .ucf statements are dropped with the window; the discrepancy text, paths and
// flags stay.
void CDeviceLoadNetNamesP8::OnDestroy() {
  m_astrUcfStatements.clear();
  m_nUcfStatements = 0;
}

// Keeps the folder part of a '/'-separated path: "/data/nets/board.ucf" gives "/data/nets". A path
// without '/' leaves the remembered folder as it was.
void CDeviceLoadNetNamesP8::TakeFolderOf(const std::string& strPath) {
  const size_t nSlash = strPath.find_last_of('/');
  if (nSlash != std::string::npos) m_strNetNameFolder = strPath.substr(0, nSlash);
}

bool CDeviceLoadNetNamesP8::PromptOpenFile() {
  CFileDialog dlg(1, "", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "AllFiles (*.*)|*.*|Text Files (*.txt)|*.txt|ucf Files (*.ucf)|*.ucf||");
  dlg.m_strTitle = "Open Net Names File";
  dlg.m_strInitialDir = m_strNetNameFolder;
  dlg.m_nFilterIndex = 1;
  // A cancel or an empty path clears m_strLoadFile, so a later step cannot reuse the previous
  // file.
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) {
    m_strLoadFile.clear();
    return false;
  }
  m_strLoadFile = dlg.GetPathName();
  TakeFolderOf(m_strLoadFile);
  return true;
}

bool CDeviceLoadNetNamesP8::PromptSaveFile(const std::string& strTitle) {
  CFileDialog dlg(0, "TXT", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Text Files (*.txt)|*.txt|ucf Files (*.ucf)|*.ucf|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = strTitle;
  dlg.m_strInitialDir = m_strNetNameFolder;
  dlg.m_nFilterIndex = 1;
  // As with opening, a cancel clears m_strSaveFile, and the callers return before writing
  // anything.
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) {
    m_strSaveFile.clear();
    return false;
  }
  m_strSaveFile = dlg.GetPathName();
  TakeFolderOf(m_strSaveFile);
  return true;
}

// Builds a three-line question. For pin "A3" holding "CLK" and a file giving "SYSCLK", the first
// line reads "Pin Number 'A3' already has Net Name 'CLK'". The answer string is passed on to
// CNetNamesFile without being read here.
std::string CDeviceLoadNetNamesP8::AskReplace(const std::string& strPinNumber, const std::string& strOld,
                                              const std::string& strNew) {
  CDlgDuplicateNetName dlg(this);
  dlg.m_strLine1 = "Pin Number '" + strPinNumber + "' already has Net Name '" + strOld + "'";
  dlg.m_strLine2 = "Would you like to replace Net Name '" + strOld + "'";
  dlg.m_strLine3 = " with Net Name '" + strNew + "' from the file?";
  dlg.DoModal();
  return dlg.m_strAnswer;
}

namespace {

// The page's pins, the count bounding the array.
std::vector<CScanPin*> CountedPins(const std::vector<CScanPin*>& apPins, int nPins) {
  // The clamp keeps the copy inside the vector: a count of 40 with 32 pointers copies 32, and a
  // negative count copies none.
  const int n = std::clamp(nPins, 0, static_cast<int>(apPins.size()));
  return std::vector<CScanPin*>(apPins.begin(), apPins.begin() + n);
}

}  // namespace

// The discrepancies and statements are moved into the file object and back, so while step runs the
// page's own members are in a moved-from state. m_nUcfStatements is recounted from the vector
// after every step, so it always matches it.
void CDeviceLoadNetNamesP8::RunFileStep(const std::function<void(CNetNamesFile&)>& step) {
  const std::vector<CScanPin*> apCounted = CountedPins(m_apPins, m_nPins);
  // Each duplicate-name question from the file object is routed to AskReplace, so the modal dialog
  // appears in the middle of step.
  CNetNamesFile file(apCounted, [this](const std::string& strPin, const std::string& strOld,
                                       const std::string& strNew) { return AskReplace(strPin, strOld, strNew); });
  file.m_strDiscrepancies = std::move(m_strDiscrepancies);
  file.m_bYesToAll = m_bYesToAll;
  file.m_astrUcfStatements = std::move(m_astrUcfStatements);
  step(file);
  m_strDiscrepancies = std::move(file.m_strDiscrepancies);
  m_bYesToAll = file.m_bYesToAll;
  m_astrUcfStatements = std::move(file.m_astrUcfStatements);
  m_nUcfStatements = static_cast<int>(m_astrUcfStatements.size());
}

void CDeviceLoadNetNamesP8::ReadPinNetList(CLineReader& reader) {
  RunFileStep([&](CNetNamesFile& file) { file.ReadPinNetList(reader); });
}

// The refusal text is copied inside the step because the file object no longer exists once
// RunFileStep returns.
bool CDeviceLoadNetNamesP8::ReadUcfStatements(CLineReader& reader) {
  bool bRead = false;
  std::string strRefusal;
  RunFileStep([&](CNetNamesFile& file) {
    bRead = file.ReadUcfStatements(reader);
    strRefusal = file.m_strUcfRefusal;
  });
  if (!bRead) AfxMessageBox(strRefusal, MB_ICONINFORMATION);
  return bRead;
}

void CDeviceLoadNetNamesP8::ParseUcfStatements() {
  RunFileStep([](CNetNamesFile& file) { file.ParseUcfStatements(); });
}

void CDeviceLoadNetNamesP8::ApplyNetName(const std::string& strPinNumber, const std::string& strNetName) {
  RunFileStep([&](CNetNamesFile& file) { file.ApplyNetName(strPinNumber, strNetName); });
}

// Each '\n'-ended line becomes one row, empty ones included, and every row after the first is
// left-trimmed. A text ending in '\n' adds no trailing row.
void CDeviceLoadNetNamesP8::ShowDiscrepancies() {
  CListBox list = GetListBox(IDC_DISCREPANCY_LIST);
  size_t nStart = 0;
  bool bFirst = true;
  while (nStart < m_strDiscrepancies.size()) {
    size_t nEnd = m_strDiscrepancies.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = m_strDiscrepancies.size();
    const std::string strLine = m_strDiscrepancies.substr(nStart, nEnd - nStart);
    list.InsertString(-1, bFirst ? strLine : TrimLeft(strLine));
    bFirst = false;
    nStart = nEnd + 1;
  }
}

void CDeviceLoadNetNamesP8::OnLoadNetNames() {
  // Resetting before the prompt means every load asks afresh about pins that already have a name.
  m_bYesToAll = 0;
  if (!PromptOpenFile()) return;
  // Old discrepancies are cleared only after a file was chosen, so cancelling the prompt leaves
  // the list as it was.
  m_strDiscrepancies.clear();
  GetListBox(IDC_DISCREPANCY_LIST).ResetContent();
  CLineReader reader;
  // The reader is capped at CNetNamesFile's size limit. On failure, the reason from OpenResult is
  // added to the message and the load path is cleared.
  if (!reader.Open(m_strLoadFile, CNetNamesFile::kMaxFileBytes)) {
    AfxMessageBox(WithReadReason("Could not open file " + m_strLoadFile, reader.OpenResult()), MB_ICONINFORMATION);
    m_strLoadFile.clear();
    return;
  }
  CDlgMessageWindow message;
  message.m_strMessage = CDlgMessageWindow::LoadingNetNamesFileMessage(m_strLoadFile);
  // The progress window is created only after the early returns, so DestroyWindow below is reached
  // on each path that created it.
  message.CreateModeless();
  // The path's extension picks the reader. A .ucf file is parsed only when its statements were
  // read.
  if (CNetNamesFile::IsUcfPath(m_strLoadFile)) {
    if (ReadUcfStatements(reader)) ParseUcfStatements();
  } else {
    ReadPinNetList(reader);
  }
  if (!m_strDiscrepancies.empty()) ShowDiscrepancies();
  // A refused .ucf file counts as loaded too: the flags only say a load ran.
  m_bFileLoaded = 1;
  m_bNetNamesLoaded = 1;
  message.DestroyWindow();
}

void CDeviceLoadNetNamesP8::OnSaveDiscrepancies() {
  // Any earlier load since the page opened counts, since m_bFileLoaded is never reset.
  if (!m_bFileLoaded) {
    AfxMessageBox(" There is no Net Names File loaded.", MB_ICONINFORMATION);
    return;
  }
  if (!PromptSaveFile("Save File Discrepancies")) return;
  CTextWriter file(m_strSaveFile);
  // The saved text is built from the loaded file's path, the current date line and the collected
  // lines.
  file.Write(CNetNamesFile::DiscrepancyText(m_strLoadFile, CurrentDateLine(), m_strDiscrepancies));
  CloseSavedFile(file);
}

void CDeviceLoadNetNamesP8::OnSaveNetNames() {
  if (!PromptSaveFile("Save Net Names File")) return;
  const std::vector<CScanPin*> apPins = CountedPins(m_apPins, m_nPins);
  const bool bUcf = CNetNamesFile::IsUcfPath(m_strSaveFile);
  // A file that would not load back whole is not written: the one on disk stays.
  const std::string strRefusal = CNetNamesFile::LongLineRefusal(apPins, bUcf);
  if (!strRefusal.empty()) {
    AfxMessageBox("Could not save " + m_strSaveFile + "\n" + strRefusal, MB_ICONINFORMATION);
    return;
  }
  CTextWriter file(m_strSaveFile);
  // The format follows the chosen name's extension, the same test used when loading.
  if (bUcf)
    file.Write(CNetNamesFile::UcfText(apPins, CurrentDateLine()));
  else
    file.Write(CNetNamesFile::PlainText(apPins, CurrentDateLine()));
  CloseSavedFile(file);
}

void CDeviceLoadNetNamesP8::OnClearAllNetNames() {
  // Only the counted pins are cleared, and null entries are skipped. The flag set below is the
  // page's only record that names were cleared.
  for (CScanPin* pPin : CountedPins(m_apPins, m_nPins))
    if (pPin != nullptr) pPin->m_strNetName.clear();
  m_strDiscrepancies.clear();
  GetListBox(IDC_DISCREPANCY_LIST).ResetContent();
  m_bNetNamesCleared = 1;
}

}  // namespace tavrin
