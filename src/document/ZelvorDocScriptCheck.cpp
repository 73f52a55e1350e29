// The check a script passes before it is played, and the renumbering of its
// steps that the check, the recorder and the authoring commands share.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "devicedialogs/DlgSyntaxErrors.h"
#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "script/DlgSvfPlayerNote.h"
#include "script/DlgSvfRenumber.h"
#include "script/ScriptDialect.h"

namespace tavrin {

namespace {

// Compared case-sensitively: the player plays upper-case words only.
constexpr std::array<std::string_view, 14> kSvfCommands{
    "ENDDR", "ENDIR", "FREQUENCY", "HDR", "HIR", "PIO", "PIOMAP",
    "RUNTEST", "SDR", "SIR", "STATE", "TDR", "TIR", "TRST",
};

bool IsSvfCommand(std::string_view strWord) {
  return std::find(kSvfCommands.begin(), kSvfCommands.end(), strWord) != kSvfCommands.end();
}

bool IsPlayedCommand(std::string_view strWord) {
  return strWord == "SDR" || strWord == "SIR" || strWord == "STATE";
}

// A view: data lines are long, and the check reads every line before each play.
std::string_view TrimLine(std::string_view strLine) {
  const size_t first = strLine.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = strLine.find_last_not_of(" \t\r\n");
  return strLine.substr(first, last - first + 1);
}

// A marker line with its number replaced; whatever follows the number's colon
// (a note the user wrote there) is kept.
std::string RenumberedMarker(const std::string& strLine, int nStep) {
  const size_t at = strLine.find(kStepMarker) + kStepMarker.size();
  const std::string strRest = TrimLeft(strLine.substr(at));
  const size_t colon = strRest.find(':');
  const std::string strOld = colon == std::string::npos ? "" : strRest.substr(0, colon);
  const std::string strNew = std::to_string(nStep);
  if (strOld == strNew) return strLine;
  std::string strTail;
  if (colon != std::string::npos) {
    strTail = strRest.substr(colon + 1);
  } else {
    size_t digits = 0;
    while (digits < strRest.size() && strRest[digits] >= '0' && strRest[digits] <= '9') ++digits;
    strTail = strRest.substr(digits);
  }
  return std::string(kStepMarker) + " " + strNew + ":" + strTail;
}

}  // namespace

void CZelvorDoc::RenumberScriptSteps() {
  TakeSvfViewerEdits();
  m_nNextStep = 0;
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    std::string& strLine = m_astrScript[i];
    if (!IsNumberedStepLine(strLine)) continue;
    strLine = RenumberedMarker(strLine, m_nNextStep);
    ++m_nNextStep;
  }
}

int CZelvorDoc::CheckStepOrder() {
  int nHighest = -1;
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    if (!IsNumberedStepLine(m_astrScript[i])) continue;
    const int nStep = ScriptStepNumber(m_astrScript[i]);
    if (nStep > nHighest) {
      nHighest = nStep;
      continue;
    }
    CDlgSvfRenumber dlg;
    dlg.DoModal();
    if (dlg.m_bCancelPlay) return 0;
    RenumberScriptSteps();
    RefreshSvfViewer();
    return 1;
  }
  return 1;
}

// Loops must pair in order as well as in number: the player closes the
// innermost open loop at each "!END_LOOP" and has none to close before the
// first "!LOOP".
int CZelvorDoc::CheckLoopPairs() const {
  int nOpen = 0;
  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    if (IsLoopStartLine(m_astrScript[i])) {
      ++nOpen;
    } else if (IsLoopEndLine(m_astrScript[i])) {
      if (nOpen == 0) return 0;
      --nOpen;
    }
  }
  return nOpen == 0 ? 1 : 0;
}

int CZelvorDoc::CheckSvfScript() {
  std::vector<std::string> astrErrors;
  bool bParenAdded = false;
  bool bSemicolonAdded = false;
  bool bIgnoredSeen = false;

  if (!CheckStepOrder()) astrErrors.emplace_back("SVF file STEP numbers must be in ascending order.");
  if (!CheckLoopPairs())
    astrErrors.emplace_back("In the svf file each '!LOOP' must have a corresponding '!END_LOOP'.");

  const int nLines = ScriptLineCount();
  for (int i = 0; i < nLines; ++i) {
    const std::string_view strLine = TrimLine(m_astrScript[i]);
    if (strLine.empty() || strLine[0] == '!') continue;
    // One pass over the line: '(' counts up, ')' down.
    std::ptrdiff_t nBalance = 0;
    for (const char ch : strLine) nBalance += (ch == '(') - (ch == ')');
    if (nBalance != 0 && !bParenAdded) {
      astrErrors.emplace_back("In each non-comment line, each '(' must have a matching ')'.");
      bParenAdded = true;
    }
    if (strLine.back() != ';' && !bSemicolonAdded) {
      astrErrors.emplace_back("Each non-comment line must end with ';'.");
      bSemicolonAdded = true;
      continue;
    }
    // The first word ends at a blank, as NextScriptWord reads it.
    const std::string_view strWord = strLine.substr(0, strLine.find_first_of(" \t"));
    if (!IsSvfCommand(strWord)) {
      astrErrors.push_back("Each non-comment line must begin with a valid SVF command.    '" + std::string(strWord) +
                           "' is not a valid SVF command.");
      continue;
    }
    if (!IsPlayedCommand(strWord)) bIgnoredSeen = true;
  }

  const bool bGood = astrErrors.empty();
  if (!bGood) {
    CDlgSyntaxErrors dlg;
    dlg.m_nErrors = static_cast<int>(astrErrors.size());
    dlg.m_astrErrors = std::move(astrErrors);
    dlg.m_strFileName = m_strScriptPath;
    dlg.m_strFileKind = "SVF";
    dlg.DoModal();
  }
  if (m_bShowPlayerNote && bIgnoredSeen) {
    CDlgSvfPlayerNote note;
    note.DoModal();
    m_bShowPlayerNote = note.m_bDoNotShow ? 0 : 1;
  }
  return bGood ? 1 : 0;
}

}  // namespace tavrin
