// The player's commands and its engine: runs, steps, loops, breakpoints, the
// user's prompts and queries, and the end of a log session.
#include "script/ScriptPlayer.h"

#include <algorithm>

#include "document/ZelvorDoc.h"
#include "platform/DateLine.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "script/DlgSvfPlayFailed.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfPlayPassedRedo.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"
#include "script/DlgViewSvfFile.h"
#include "script/ScriptDialect.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

std::string PlayStatusText(const std::string& strScript) {
  return ">> TEST IN PROGRESS << Running Script File: " + strScript + ". (Press ESC to exit)  <";
}

// What the message pane shows with nothing playing, as at start-up.
void ShowIdleStatus() { SetStatusPaneText(0, ""); }

}  // namespace

class CScriptPlayer::CRunCall {
 public:
  explicit CRunCall(CScriptPlayer& player) : m_player(player) {
    if (m_player.m_nRunDepth++ == 0) m_player.BeginOutermostCall();
  }
  // Runs last in the call: finishing a stop may close the program.
  ~CRunCall() {
    if (--m_player.m_nRunDepth > 0) return;
    m_player.EndOutermostCall();
    if (m_player.m_bStopRequested) m_player.FinishStoppedRun();
  }
  CRunCall(const CRunCall&) = delete;
  CRunCall& operator=(const CRunCall&) = delete;

 private:
  CScriptPlayer& m_player;
};

CScriptPlayer::CScriptPlayer(CZelvorDoc& doc, CZelvorView& view) : m_doc(doc), m_view(view) {}

std::string CScriptPlayer::NextScriptWord(std::string& strText) { return CZelvorDoc::NextScriptWord(strText); }

int CScriptPlayer::LineCount() const { return m_doc.ScriptLineCount(); }

unsigned CScriptPlayer::Mark(int nLine) const {
  if (nLine < 0 || nLine >= LineCount()) return kMarkPlain;
  return m_doc.m_anLineMark[static_cast<size_t>(nLine)];
}

void CScriptPlayer::EndRunAtCurrentLine() {
  MarkStopLine();
  m_doc.m_bScriptPlaying = 0;
  ShowIdleStatus();
}

void CScriptPlayer::MarkStopLine() {
  m_doc.TakeSvfViewerEdits();
  const unsigned nMark = Mark(m_doc.m_nCurrentLine);
  // One line is current: Make Current Line during a delayed play left its mark
  // on the line the run went on from.
  m_doc.ClearLineMark(kMarkCurrent);
  m_doc.SetLineMark(m_doc.m_nCurrentLine, WithCurrentMark(nMark));
}

std::string CScriptPlayer::LeadingDigits(const std::string& strText) {
  size_t n = 0;
  while (n < strText.size() && strText[n] >= '0' && strText[n] <= '9') ++n;
  return strText.substr(0, n);
}

// Statements carry data fields of thousands of digits: they are split without
// the copies of the word rule, which directives keep for their texts.
std::string CScriptPlayer::SplitFirstWord(std::string_view line, std::string& strRest) {
  const size_t start = line.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) {
    strRest.clear();
    return {};
  }
  if (line[start] == '!') {
    strRest.assign(line.substr(start));
    return NextScriptWord(strRest);
  }
  size_t end = line.find_first_of(" \t", start);
  if (end == std::string_view::npos) end = line.size();
  const size_t restAt = line.find_first_not_of(" \t", end);
  strRest.assign(restAt == std::string_view::npos ? std::string_view() : line.substr(restAt));
  return std::string(line.substr(start, end - start));
}

std::string CScriptPlayer::StripQuoted(const std::string& strRest) {
  std::string strText = strRest;
  if (strText.empty()) return strText;
  if (strText.front() == '"') strText.erase(0, 1);
  if (strText.size() > 1) strText.resize(strText.size() - 2);
  return strText;
}

// ---- Commands ------------------------------------------------------------------

void CScriptPlayer::OnScriptPlay() {
  if (!m_doc.m_bScriptRecorderOpen || m_doc.m_bScriptPlaying || InRunCall()) return;
  CRunCall call(*this);
  CWaitCursor wait;
  if (!m_doc.CheckSvfScript()) return;
  if (m_doc.m_nCurrentLine >= m_doc.m_nScriptLines - 1) OnScriptRewind();
  m_view.m_bPlayRunning = 1;
  PrepareScriptRun();
  m_nPlayLine = m_doc.m_nCurrentLine;
  m_view.StopTimer();
  m_view.m_bPlayLoop = 1;
  // Events are handled between steps so that Esc can end the run; the flag
  // refuses every edit of the script and the canvas meanwhile.
  m_doc.m_bScriptPlaying = 1;
  const std::string strStatus = PlayStatusText(m_doc.m_strScriptName);
  std::string strShown = strStatus;
  size_t nTurn = 0;
  while (m_view.m_bPlayRunning) {
    nTurn = nTurn % 100 + 1;
    if (nTurn == 1) strShown = strStatus;
    else if (nTurn % 10 == 0) strShown = strStatus + std::string(nTurn / 10, '<');
    SetStatusPaneText(0, strShown);
    RunScriptSteps();
    if (m_view.m_bPlayRunning) ProcessPendingEvents();
  }
  m_doc.m_bScriptPlaying = 0;
  ShowIdleStatus();
  m_view.m_bRedrawAll = 1;
  m_view.m_bPlayLoop = 0;
  m_view.StartTimer();
}

void CScriptPlayer::OnScriptPlayDelay() {
  // Pressed again between ticks it goes on from the current line; reached from
  // inside a run's call it would start a second run in the middle of a step.
  if (!m_doc.m_bScriptRecorderOpen || InRunCall()) return;
  if (!m_doc.CheckSvfScript()) return;
  m_doc.m_bScriptPlaying = 1;
  if (m_doc.m_nCurrentLine >= m_doc.m_nScriptLines - 1) OnScriptRewind();
  m_view.m_bPlayRunning = 1;
  PrepareScriptRun();
  m_nPlayLine = m_doc.m_nCurrentLine;
}

void CScriptPlayer::OnScriptRewind() {
  if (!m_doc.m_bScriptRecorderOpen) return;
  m_doc.TakeSvfViewerEdits();
  m_strStepNumber.clear();
  m_doc.m_nCurrentLine = m_doc.FindFirstStepLine();
  m_doc.MarkFirstStepCurrent();
  m_doc.m_nActiveLoop = -1;
  m_view.m_bPlayRunning = 0;
  m_doc.m_nRedoLine = -1;
  m_doc.m_bRedoArmed = 0;
  m_doc.m_bErrorFound = 0;
  m_doc.m_nSdrMaskLength = -1;
  m_doc.m_strSdrMask.clear();
  m_doc.SaveLogFile();
  m_doc.StartLogSession();
}

void CScriptPlayer::StartPendingLogSession() {
  if (!m_doc.m_bLogSessionPending) return;
  m_doc.SaveLogFile();
  m_doc.StartLogSession();
  m_doc.m_bLogSessionPending = 0;
}

void CScriptPlayer::PrepareScriptRun() {
  m_doc.ClearLineMark(kMarkNewLine);
  m_doc.ClearLineMark(kMarkCurrent);
  StartPendingLogSession();
  m_strStepNumber.clear();
}

void CScriptPlayer::OnEscape() {
  if (!m_doc.m_bScriptRecorderOpen) return;
  m_doc.TakeSvfViewerEdits();
  const int nLoop = m_doc.m_nActiveLoop;
  if (nLoop >= 0 && nLoop < static_cast<int>(m_doc.m_anLoopRemaining.size())) {
    m_doc.m_anLoopRemaining[static_cast<size_t>(nLoop)] = 0;
    return;
  }
  if (!m_view.m_bPlayRunning) return;
  m_view.m_bPlayRunning = 0;
  EndRunAtCurrentLine();
}

bool CScriptPlayer::EndRunBeforeClose(std::function<void()> fnClose) {
  if (InRunCall()) {
    m_bStopRequested = 1;
    m_fnAfterStop = std::move(fnClose);
    return true;
  }
  // A delayed play between its ticks ends here and now.
  if (m_view.m_bPlayRunning) FinishStoppedRun();
  return false;
}

void CScriptPlayer::FinishStoppedRun() {
  m_bStopRequested = 0;
  if (m_view.m_bPlayRunning || m_doc.m_bScriptPlaying) {
    m_view.m_bPlayRunning = 0;
    EndRunAtCurrentLine();
  }
  m_doc.m_nActiveLoop = -1;
  std::function<void()> fnClose = std::move(m_fnAfterStop);
  m_fnAfterStop = nullptr;
  if (fnClose) fnClose();
}

void CScriptPlayer::BeginOutermostCall() {
  // Lines deleted or brought back in the viewer since the last tick become the
  // script before the run plays it.
  m_doc.TakeSvfViewerEdits();
  // Between two calls the play line is the current line, which a deletion, an
  // undo or Make Current Line may have moved since: a delayed play goes on
  // from there.
  m_nPlayLine = m_doc.m_nCurrentLine;
  // The run moves the current line on: an undo no longer puts it back.
  m_doc.m_nDeletionCurrentLine = -1;
  if (m_doc.m_pSvfViewer) m_doc.m_pSvfViewer->HoldLineEdits(1);
}

void CScriptPlayer::EndOutermostCall() {
  if (!m_doc.m_pSvfViewer) return;
  CDlgViewSvfFile& viewer = *m_doc.m_pSvfViewer;
  // A deletion made before the next tick counts from where the run left the
  // current line.
  viewer.m_nCurrent = m_doc.m_nCurrentLine;
  viewer.HoldLineEdits(0);
}

// ---- The engine ------------------------------------------------------------------

void CScriptPlayer::ClearRedoIfArmed() {
  if (m_doc.m_nRedoLine >= 0 && m_doc.m_bRedoArmed) {
    m_doc.m_bRedoArmed = 0;
    m_doc.m_nRedoLine = -1;
  }
}

void CScriptPlayer::StartLoop(std::string strRest) {
  const int nCount = CZelvorDoc::LoopCountOf(std::move(strRest));
  const int nLoop = std::max(m_doc.m_nActiveLoop, -1) + 1;
  const size_t nNeeded = static_cast<size_t>(nLoop) + 1;
  if (m_doc.m_adwLoopCount.size() < nNeeded) m_doc.m_adwLoopCount.resize(nNeeded);
  if (m_doc.m_anLoopLine.size() < nNeeded) m_doc.m_anLoopLine.resize(nNeeded);
  if (m_doc.m_anLoopRemaining.size() < nNeeded) m_doc.m_anLoopRemaining.resize(nNeeded);
  m_doc.m_nActiveLoop = nLoop;
  m_doc.m_adwLoopCount[static_cast<size_t>(nLoop)] = nCount;
  m_doc.m_anLoopLine[static_cast<size_t>(nLoop)] = m_doc.m_nCurrentLine;
  m_doc.m_anLoopRemaining[static_cast<size_t>(nLoop)] = nCount;
}

// An "!END_LOOP" with no loop open (the run began inside a loop's body) has
// nothing to repeat.
bool CScriptPlayer::EndLoop() {
  const int nLoop = m_doc.m_nActiveLoop;
  if (nLoop < 0 || nLoop >= static_cast<int>(m_doc.m_anLoopRemaining.size()) ||
      nLoop >= static_cast<int>(m_doc.m_anLoopLine.size())) {
    m_doc.m_nActiveLoop = -1;
    return false;
  }
  int& nRemaining = m_doc.m_anLoopRemaining[static_cast<size_t>(nLoop)];
  if (nRemaining > 0) --nRemaining;
  if (nRemaining == 0) {
    --m_doc.m_nActiveLoop;
    return false;
  }
  m_doc.m_nCurrentLine = m_doc.m_anLoopLine[static_cast<size_t>(nLoop)];
  m_nPlayLine = m_doc.m_nCurrentLine;
  return true;
}

// A loop's body need hold no step marker, and a call of the engine or a step
// ends only at one: without the events such a loop would never see Esc.
void CScriptPlayer::LetEventsThrough() { ProcessPendingEvents(); }

void CScriptPlayer::RunUserPrompt(const std::string& strRest) {
  CDlgSvfShowPrompt dlg;
  dlg.m_strText = StripQuoted(strRest);
  dlg.DoModal();
  m_view.m_bRedrawAll = 1;
  m_doc.m_bViewChanged = 1;
}

void CScriptPlayer::RunUserQuery(const std::string& strRest) {
  const std::string strText = StripQuoted(strRest) + "?";
  CDlgSvfShowQuery dlg;
  dlg.m_strText = strText;
  dlg.DoModal();
  // A query that a closing program took down was never answered: nothing is logged.
  if (dlg.m_strAnswer.empty() && m_bStopRequested) return;
  if (dlg.m_strAnswer == "PASS") {
    m_doc.AppendLogLine("Query PASS: " + strText);
  } else {
    m_doc.AppendLogLine("Query FAIL: " + strText);
    m_doc.m_bAnyCheckFailed = 1;
    m_doc.m_bRunFailed = 1;
    m_doc.m_bErrorFound = 1;
  }
  m_view.m_bRedrawAll = 1;
  m_doc.m_bViewChanged = 1;
}

void CScriptPlayer::CompleteLogSession() {
  if (!m_doc.m_bLogCompleteDue) return;
  m_doc.AppendLogLine("***** Log Session complete " + CurrentDateLine() + " *****");
  if (m_doc.m_bRunFailed) {
    CDlgSvfPlayFailed dlg;
    dlg.m_strLogPath = m_doc.m_strLogPath;
    dlg.DoModal();
  } else if (m_doc.m_bAnyCheckFailed && m_doc.m_nRedoCount > 0) {
    CDlgSvfPlayPassedRedo dlg;
    dlg.m_nRedoCount = m_doc.m_nRedoCount;
    dlg.DoModal();
  } else {
    CDlgSvfPlayPassed dlg;
    dlg.DoModal();
  }
  m_doc.m_bLogCompleteDue = 0;
}

void CScriptPlayer::LogRunStopped(const std::string& strReason) {
  m_doc.AppendLogLine("***** Play stopped at Step " + m_strStepNumber + ": " + strReason + " FAIL *****");
  m_doc.m_bRunFailed = 1;
  CDlgSvfPlayFailed dlg;
  dlg.m_strLogPath = m_doc.m_strLogPath;
  dlg.DoModal();
}

void CScriptPlayer::RunScriptSteps() {
  CRunCall call(*this);
  m_doc.m_bErrorFound = 0;
  int bStepOpen = 0;
  int bDone = 0;
  if (m_doc.m_bScriptPlaying && !m_view.m_bPlayLoop)
    SetStatusPaneText(0, PlayStatusText(m_doc.m_strScriptName) + "<");

  if (m_nPlayLine < LineCount() - 1) {
    while (!bDone && m_nPlayLine >= 0 && m_nPlayLine < LineCount()) {
      // Exit or a signal ends the run here, before the line, as a breakpoint would.
      if (m_bStopRequested) break;
      const unsigned nMark = Mark(m_nPlayLine);
      if (m_doc.m_bBreakOnError && m_doc.m_bErrorFound) {
        if (m_doc.ShowBreakOnError() == "OK") {
          m_doc.ClearLineMark(kMarkCurrent);
          m_doc.SetLineMark(m_nPlayLine, kMarkCurrent);
          m_doc.m_nCurrentLine = m_nPlayLine;
          m_view.m_bPlayRunning = 0;
          break;
        }
        m_doc.m_bErrorFound = 0;
        continue;
      }
      if (nMark == kMarkBreakpoint) {
        m_doc.ClearLineMark(kMarkCurrent);
        m_doc.SetLineMark(m_nPlayLine, kMarkCurrentBreakpoint);
        m_doc.m_nCurrentLine = m_nPlayLine;
        m_view.m_bPlayRunning = 0;
        break;
      }
      const std::string_view line = m_doc.m_astrScript[static_cast<size_t>(m_nPlayLine)];
      if (nMark == kMarkCurrentBreakpoint) {
        m_doc.SetLineMark(m_nPlayLine, kMarkBreakpoint);
        // Resumed inside a step: the next step marker ends it.
        if (line.find(kStepMarker) == std::string_view::npos) bStepOpen = 1;
      } else if (nMark == kMarkCurrentBreakDisabled) {
        m_doc.SetLineMark(m_nPlayLine, kMarkBreakDisabled);
      }

      std::string strText;
      const std::string strWord = SplitFirstWord(line, strText);
      if (!strWord.empty()) {
        if (strWord[0] == '!') {
          if (strWord == "!USER_PROMPT") {
            RunUserPrompt(strText);
            m_doc.m_strPromptText = strText;
            m_doc.m_nRedoLine = m_nPlayLine - 2;
          } else if (strWord == "!USER_QUERY") {
            RunUserQuery(strText);
          } else if (strWord == kStepMarker) {
            m_strStepNumber = LeadingDigits(strText);
            if (!bStepOpen) {
              bStepOpen = 1;
              if (m_doc.m_nRedoLine >= 0) m_doc.m_bRedoArmed = 1;
            } else {
              // The advance below brings both back to this marker, where the
              // next call starts.
              --m_doc.m_nCurrentLine;
              --m_nPlayLine;
              bStepOpen = 0;
              bDone = 1;
              ClearRedoIfArmed();
            }
          } else if (strWord == kLoopStart) {
            StartLoop(strText);
          } else if (strWord == kLoopEnd) {
            if (EndLoop()) LetEventsThrough();
          }
        } else {
          while (m_nPlayLine < LineCount() - 1 && strText.find(';') == std::string::npos) {
            ++m_nPlayLine;
            ++m_doc.m_nCurrentLine;
            strText += m_doc.m_astrScript[static_cast<size_t>(m_nPlayLine)];
          }
          if (strText.find(';') == std::string::npos) {
            AfxMessageBox("All non-comment lines must end with ;", MB_ICONINFORMATION);
          } else {
            // The fields are read in either case; only STATE looks at its words.
            int bContinue = 1;
            if (strWord == "STATE") {
              PlayStateCommand(AsciiUpper(strText));
            } else if (strWord == "SIR") {
              PlaySirCommand(strText, bContinue, m_nPlayLine);
            } else if (strWord == "SDR") {
              CompareSdrResult(strText, bContinue, m_nPlayLine);
            }
            if (!bContinue) {
              LogRunStopped(m_strStopReason);
              OnScriptRewind();
              m_nPlayLine = m_doc.m_nCurrentLine;
              m_doc.m_bScriptPlaying = 0;
              ShowIdleStatus();
              return;
            }
          }
        }
      }
      ++m_doc.m_nCurrentLine;
      ++m_nPlayLine;
    }
  }
  // A run that began inside the last step opens a step at the end marker and
  // walks past it: the end marker stays the current line, where the recorder
  // inserts.
  if (m_doc.m_nCurrentLine >= LineCount() && LineCount() > 0) m_doc.m_nCurrentLine = m_nPlayLine = LineCount() - 1;

  if (m_bStopRequested) {
    // A stopped run shows no banner: the program is closing.
    m_doc.m_nActiveLoop = -1;
    m_view.m_bPlayRunning = 0;
  } else if (m_doc.m_nCurrentLine >= LineCount() - 1) {
    if (m_view.m_bPlayLoop) m_view.UpdateSwitchesFromCells();
    CompleteLogSession();
    m_doc.m_nActiveLoop = -1;
    m_view.m_bPlayRunning = 0;
  }
  if (!m_view.m_bPlayRunning) EndRunAtCurrentLine();
}

void CScriptPlayer::OnScriptStep() {
  if (!m_doc.m_bScriptRecorderOpen || m_doc.m_bScriptPlaying || InRunCall()) return;
  CRunCall call(*this);
  // A step lets events through at a loop's jump back: meanwhile every edit and
  // every other run is refused, as during a play.
  m_doc.m_bScriptPlaying = 1;
  PlayOneStep();
  m_doc.m_bScriptPlaying = 0;
}

void CScriptPlayer::PlayOneStep() {
  m_doc.ClearLineMark(kMarkNewLine);
  m_doc.m_bErrorFound = 0;
  // A stepped run is logged as a played one: without a session its lines
  // would stay in memory, unnamed, and the next session would drop them.
  if (m_doc.m_nCurrentLine == LineCount() - 1) {
    if (m_doc.m_bLogCompleteDue) {
      StartPendingLogSession();
      m_doc.m_nActiveLoop = -1;
      CompleteLogSession();
      return;
    }
    OnScriptRewind();
  }
  if (m_doc.m_nCurrentLine < LineCount() - 1 && !m_doc.CheckSvfScript()) return;
  StartPendingLogSession();

  int bStepOpen = 0;
  int i = std::max(m_doc.m_nCurrentLine, 0);
  m_doc.m_nCurrentLine = i;
  for (; i < LineCount(); ++i, ++m_doc.m_nCurrentLine) {
    if (m_bStopRequested) {
      MarkStopLine();
      m_doc.m_nActiveLoop = -1;
      return;
    }
    const unsigned nMark = Mark(i);
    if (nMark == kMarkBreakpoint) {
      m_doc.SetLineMark(i, kMarkCurrentBreakpoint);
      break;
    }
    std::string strText = TrimLeft(m_doc.m_astrScript[static_cast<size_t>(i)]);
    if (nMark == kMarkCurrentBreakpoint && strText.find(kStepMarker) == std::string::npos) {
      m_doc.SetLineMark(i, kMarkBreakpoint);
      bStepOpen = 1;
    }
    if (strText.empty()) continue;
    const std::string strWord = NextScriptWord(strText);
    if (!strWord.empty() && strWord[0] == '!') {
      if (strWord == "!USER_PROMPT") {
        RunUserPrompt(strText);
        m_doc.m_strPromptText = strText;
        m_doc.m_nRedoLine = i - 2;
      } else if (strWord == "!USER_QUERY") {
        RunUserQuery(strText);
      } else if (strWord == kStepMarker) {
        m_strStepNumber = LeadingDigits(strText);
        if (!bStepOpen) {
          bStepOpen = 1;
          if (nMark == kMarkCurrentBreakpoint) m_doc.SetLineMark(i, kMarkBreakpoint);
          else if (nMark == kMarkCurrentBreakDisabled) m_doc.SetLineMark(i, kMarkBreakDisabled);
          else m_doc.ClearLineMarkIf(i, kMarkCurrent);
          if (m_doc.m_nRedoLine >= 0) m_doc.m_bRedoArmed = 1;
        } else {
          m_doc.ClearLineMark(kMarkCurrent);
          const int nCurrent = m_doc.m_nCurrentLine;
          m_doc.SetLineMark(nCurrent, Mark(nCurrent) == kMarkBreakDisabled ? kMarkCurrentBreakDisabled : kMarkCurrent);
          ClearRedoIfArmed();
          break;
        }
      } else if (strWord == kLoopStart) {
        StartLoop(strText);
      } else if (strWord == kLoopEnd) {
        if (EndLoop()) {
          i = m_doc.m_nCurrentLine;
          LetEventsThrough();
        }
      }
      continue;
    }
    while (i < LineCount() - 1 && strText.find(';') == std::string::npos) {
      ++i;
      ++m_doc.m_nCurrentLine;
      strText += m_doc.m_astrScript[static_cast<size_t>(i)];
    }
    if (strText.find(';') == std::string::npos) {
      AfxMessageBox("All non-comment lines must end with ;", MB_ICONINFORMATION);
      continue;
    }
    int bContinue = 1;
    if (strWord == "STATE") PlayStateCommand(AsciiUpper(strText));
    else if (strWord == "SIR") PlaySirCommand(strText, bContinue, m_doc.m_nCurrentLine);
    else if (strWord == "SDR") CompareSdrResult(strText, bContinue, m_doc.m_nCurrentLine);
    if (!bContinue) {
      LogRunStopped(m_strStopReason);
      OnScriptRewind();
      return;
    }
  }
  if (m_doc.m_nCurrentLine >= LineCount()) {
    // The walk ran past the end marker, which stays the current line.
    if (LineCount() > 0) {
      m_doc.m_nCurrentLine = LineCount() - 1;
      MarkStopLine();
    }
    m_doc.m_nActiveLoop = -1;
  }
  if (m_doc.m_bBreakOnError && m_doc.m_bErrorFound) m_doc.ShowBreakOnErrorStop();
}

}  // namespace tavrin
