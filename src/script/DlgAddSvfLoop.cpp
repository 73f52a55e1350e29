/*
 * Checks a new loop's range and count against the copied script before the dialog may close. OnOK
 * reads the three edits, cut to kMaxFieldChars, and requires Start to be lower than Through. Both
 * step markers must exist, Through must come after Start, and the iteration text must be digits
 * only. The range must also hold only whole loops. The mode handlers flip m_bIterationsMode and
 * ShowMode redraws from it. m_bUntilEsc and m_nIterations are written before the loop scan, so a
 * refusal at that scan still leaves them changed.
 */
#include "script/DlgAddSvfLoop.h"

#include <algorithm>
#include <climits>

#include "platform/Text.h"
#include "script/ScriptDialect.h"

namespace tavrin {

namespace {
// The template's group box has no id; this one only lets the layout put the controls inside it.
enum : int { IDC_LOOP_GROUP = 0xE001 };

// Every refusal in OnOK shows its text here and returns, leaving the dialog open so the user can
// correct the fields.
void Inform(const std::string& strText) { AfxMessageBox(strText, MB_ICONINFORMATION); }
}  // namespace

CDlgAddSvfLoop::CDlgAddSvfLoop() : CDialog(IDD) {}

const DialogLayout& CDlgAddSvfLoop::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Add a Loop to SVF File",
      {
          {IDC_LOOP_GROUP, ControlKind::GroupBox, "LOOP", 0, 0, 0, 1, 3},
          {IDC_STATIC, ControlKind::Static, "Start at STEP:", IDC_LOOP_GROUP, 0, 0},
          {IDC_START_STEP, ControlKind::Edit, "", IDC_LOOP_GROUP, 0, 1, 1, 1, 0, 6},
          {IDC_STATIC, ControlKind::Static, "Through STEP:", IDC_LOOP_GROUP, 1, 0},
          {IDC_THROUGH_STEP, ControlKind::Edit, "", IDC_LOOP_GROUP, 1, 1, 1, 1, 0, 6},
          {IDC_MODE_ITERATIONS, ControlKind::Radio, "Iterations:", IDC_LOOP_GROUP, 2, 0, 1, 1, CS_GROUP},
          {IDC_ITERATIONS, ControlKind::Edit, "", IDC_LOOP_GROUP, 2, 1, 1, 1, 0, 6},
          {IDC_MODE_UNTIL_ESC, ControlKind::Radio, "Loop until Esc", IDC_LOOP_GROUP, 3, 0},
          {IDC_STATIC, ControlKind::Static, "Esc can be used to exit early.", IDC_LOOP_GROUP, 3, 1},
          {IDC_STATIC, ControlKind::Static,
           "Note: It is a good idea to renumber the script file before setting up a loop.", IDC_LOOP_GROUP, 4, 0, 1,
           2},
          {IDOK, ControlKind::PushButton, "OK", 0, 1, 0, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 1, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 1, 2},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgAddSvfLoop::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_MODE_ITERATIONS, BN_CLICKED, &CDlgAddSvfLoop::OnModeIterations),
      On(IDC_MODE_UNTIL_ESC, BN_CLICKED, &CDlgAddSvfLoop::OnModeUntilEsc),
  };
  return map;
}

void CDlgAddSvfLoop::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_START_STEP, m_nStartStep);
  DDV_MinMaxInt(pDX, m_nStartStep, 0, 100000);
  DDX_Text(pDX, IDC_THROUGH_STEP, m_nThroughStep);
  DDV_MinMaxInt(pDX, m_nThroughStep, 0, 100000);
  DDX_Text(pDX, IDC_ITERATIONS, m_strIterations);
}

int CDlgAddSvfLoop::OnInitDialog() {
  CDialog::OnInitDialog();
  // Typing is capped at kMaxFieldChars (5) characters, so a step number or count is at most 99999;
  // FieldText applies the same cut to text that arrives otherwise.
  for (const int nId : {IDC_START_STEP, IDC_THROUGH_STEP, IDC_ITERATIONS}) GetEdit(nId).SetLimitText(kMaxFieldChars);
  ShowMode();
  return 1;
}

void CDlgAddSvfLoop::ShowMode() {
  // Checks the chosen radio and clears the other. The iterations edit accepts input only in
  // iterations mode.
  CheckRadioButton(IDC_MODE_ITERATIONS, IDC_MODE_UNTIL_ESC,
                   m_bIterationsMode ? IDC_MODE_ITERATIONS : IDC_MODE_UNTIL_ESC);
  GetDlgItem(IDC_ITERATIONS)->EnableWindow(m_bIterationsMode ? 1 : 0);
}

void CDlgAddSvfLoop::OnModeIterations() {
  m_bIterationsMode = 1;
  ShowMode();
}

void CDlgAddSvfLoop::OnModeUntilEsc() {
  m_bIterationsMode = 0;
  ShowMode();
}

int CDlgAddSvfLoop::LineCount() const {
  // m_nScriptLines is clamped to the copy's size, so a stale count never indexes past it. For
  // example, 50 with 40 lines gives 40, and -3 gives 0.
  return std::clamp(m_nScriptLines, 0, static_cast<int>(std::min<size_t>(m_astrScript.size(), INT_MAX)));
}

std::string CDlgAddSvfLoop::FieldText(int nId) const { return GetDlgItemText(nId).substr(0, kMaxFieldChars); }

int CDlgAddSvfLoop::FindStepLine(const std::vector<std::string>& astrLines, int nLines, int nStep, int nFrom) {
  nLines = std::min(nLines, static_cast<int>(std::min<size_t>(astrLines.size(), INT_MAX)));
  for (int i = std::max(nFrom, 0); i < nLines; ++i)
    if (IsNumberedStepLine(astrLines[i]) && ScriptStepNumber(astrLines[i]) == nStep) return i;
  return -1;
}

void CDlgAddSvfLoop::OnOK() {
  const std::string strStart = FieldText(IDC_START_STEP);
  const std::string strThrough = FieldText(IDC_THROUGH_STEP);
  const int nStart = ParseLeadingInt(strStart);
  const int nThrough = ParseLeadingInt(strThrough);
  // Equal numbers are refused too, e.g. Start 5 and Through 5.
  if (nStart >= nThrough) {
    Inform("Through STEP number must be larger than Start STEP number.");
    return;
  }

  const int nLines = LineCount();
  const int nStartLine = FindStepLine(m_astrScript, nLines, nStart, 0);
  const bool bThroughKnown = FindStepLine(m_astrScript, nLines, nThrough, 0) >= 0;
  if (nStartLine < 0 || !bThroughKnown) {
    std::string strText;
    if (nStartLine < 0) strText = "Start STEP Number " + strStart + " is not a valid STEP number.";
    if (!bThroughKnown) {
      if (!strText.empty()) strText += "\n";
      strText += "Through STEP Number " + strThrough + " is not a valid STEP number.";
    }
    Inform(strText);
    return;
  }
  // With numbers out of order the last step could lie before the first, and the
  // loop's end would be written before its start.
  const int nThroughLine = FindStepLine(m_astrScript, nLines, nThrough, nStartLine + 1);
  if (nThroughLine < 0) {
    Inform("Through STEP " + strThrough + " comes before Start STEP " + strStart +
           " in the script.\nRenumber the script file before setting up a loop.");
    return;
  }

  if (m_bIterationsMode) {
    m_bUntilEsc = 0;
    const std::string strCount = Trim(FieldText(IDC_ITERATIONS));
    // An empty field is refused too: it would become a loop of "0 TIMES".
    const bool bDigits =
        !strCount.empty() && std::all_of(strCount.begin(), strCount.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!bDigits) {
      Inform("Iterations must be an integer between 0 and 2,147,483,647 ");
      return;
    }
    m_nIterations = ParseLeadingInt(strCount);
  } else {
    // Until-Esc mode stores a count of 0 with the flag set.
    m_nIterations = 0;
    m_bUntilEsc = 1;
  }

  // The range must hold whole loops only, each one opened before it is closed.
  int nDepth = 0;
  bool bSplit = false;
  // Scans from the start line up to but not including the through line. A loop end met first drops
  // the depth to -1 and stops the scan; an unclosed loop start leaves the depth at 1. Either case
  // refuses OK.
  for (int i = nStartLine; i < nThroughLine && !bSplit; ++i) {
    if (IsLoopStartLine(m_astrScript[i])) ++nDepth;
    else if (IsLoopEndLine(m_astrScript[i])) bSplit = --nDepth < 0;
  }
  if (bSplit || nDepth != 0) {
    Inform("ERROR: This LOOP definition includes \nportions of an existing LOOP.\n");
    return;
  }
  // Reached only after every check has passed.
  CDialog::OnOK();
}

}  // namespace tavrin
