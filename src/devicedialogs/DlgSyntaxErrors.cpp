/*
 * Shows one file's error lines and can write them out. OnInitDialog titles the window by the kind
 * word and lists ShownCount lines. Save to File asks for a path and records it in
 * m_strErrFileName, then writes a header, the date, two blank lines and the same lines.
 */
#include "devicedialogs/DlgSyntaxErrors.h"

#include <algorithm>
#include <ctime>

#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"

namespace tavrin {

CDlgSyntaxErrors::CDlgSyntaxErrors(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgSyntaxErrors::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "",
      {
          {IDC_ERROR_LIST, ControlKind::ListBox, "", 0, 0, 0, 1, 3, 0, 100, 16},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDC_SAVE_TO_FILE, ControlKind::PushButton, "Save to File", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgSyntaxErrors::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SAVE_TO_FILE, BN_CLICKED, &CDlgSyntaxErrors::OnSaveToFile),
  };
  return map;
}

std::string CDlgSyntaxErrors::WindowTitle() const {
  // Kind words compare exactly, so "bsdl" or an empty kind gets the flash setup wording.
  if (m_strFileKind == "BSDL") return "BSDL file " + m_strFileName + " Syntax Errors";
  if (m_strFileKind == "SVF") return "SVF file " + m_strFileName + " Syntax Errors";
  return "Flash Setup file Errors";
}

std::string CDlgSyntaxErrors::SaveDialogTitle() const {
  if (m_strFileKind == "BSDL") return "Save BSDL Error file";
  if (m_strFileKind == "SVF") return "Save SVF Error file";
  return "Save Flash Setup Error file";
}

std::string CDlgSyntaxErrors::FirstFileLine() const {
  if (m_strFileKind == "BSDL") return "BSDL File Errors for file " + m_strFileName;
  if (m_strFileKind == "SVF") return "SVF File Errors for file " + m_strFileName;
  return "Flash Setup File Errors for file " + m_strFileName;
}

int CDlgSyntaxErrors::ShownCount() const {
  return std::clamp(m_nErrors, 0, static_cast<int>(m_astrErrors.size()));
}

int CDlgSyntaxErrors::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(WindowTitle());
  CListBox list = GetListBox(IDC_ERROR_LIST);
  // Long messages scroll sideways rather than being cut.
  list.SetHorizontalExtent(2500);
  const int nShown = ShownCount();
  // Inserting at -1 appends, keeping the order the caller gave.
  for (int n = 0; n < nShown; ++n) list.InsertString(-1, m_astrErrors[static_cast<size_t>(n)]);
  return 1;
}

void CDlgSyntaxErrors::OnSaveToFile() {
  // A first argument of 0 opens the dialog for saving, with ERR as the default extension; the user
  // is asked before an existing file is overwritten.
  CFileDialog dlg(0, "ERR", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Error Files (*.err)|*.err|Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = SaveDialogTitle();
  if (dlg.DoModal() != IDOK) {
    // A cancelled save clears the last path, so m_strErrFileName names a file only after a save.
    m_strErrFileName.clear();
    return;
  }
  m_strErrFileName = dlg.GetPathName();

  CTextWriter file(m_strErrFileName);
  file.WriteLine(FirstFileLine());
  // The date line comes from the current time at the moment of saving.
  file.WriteLine(FormatDateLine(std::time(nullptr)));
  file.WriteLine("");
  file.WriteLine("");
  // Uses the same count as the list, so the file holds exactly what was shown.
  const int nShown = ShownCount();
  for (int n = 0; n < nShown; ++n) file.WriteLine(m_astrErrors[static_cast<size_t>(n)]);
  CloseSavedFile(file);
}

}  // namespace tavrin
