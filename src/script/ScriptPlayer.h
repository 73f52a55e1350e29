#pragma once
// Plays the document's SVF script against the chain, one step per call of
// RunScriptSteps: modes from SIR, drive cells from SDR, a scan, the captured
// cells compared under the mask, prompts, queries, loops, and the log with its
// PASS or FAIL banner. Owned by the canvas view, which forwards its commands
// and ticks here; everything runs on the user-interface thread.
#include <functional>
#include <string>
#include <string_view>

namespace tavrin {

class CZelvorDoc;
class CZelvorView;
class CScanObj;

class CScriptPlayer {
 public:
  // The bits of an SIR or SDR statement: the length and the three fields, each
  // a string of '0' and '1', four bits per hexadecimal digit. A field the
  // statement does not hold is empty.
  struct SvfFields {
    int nLength = 0;
    std::string strTdi;
    std::string strTdo;
    std::string strMask;
  };

  // Neither is owned; both outlive the player.
  CScriptPlayer(CZelvorDoc& doc, CZelvorView& view);

  // The recorder toolbar's play commands.
  void OnScriptPlay();
  void OnScriptPlayDelay();
  void OnScriptStep();
  void OnScriptRewind();
  // Esc while the recorder window is open: ends the innermost loop at its next
  // "!END_LOOP", or with no loop open ends the run.
  void OnEscape();
  // Exit, the close box and a termination signal end a run before the program
  // closes; the closing writes the log. Returns true while a run's call is
  // still on the stack: the run then ends at its next line and fnClose runs
  // once that call has returned; false when the caller may close now. A query
  // the caller takes down meanwhile, unanswered, logs no result.
  bool EndRunBeforeClose(std::function<void()> fnClose);
  // A play, a step or a delayed play's tick is running below the caller, which
  // was reached through the events the run lets through.
  bool InRunCall() const { return m_nRunDepth > 0; }

  // Runs at most one step from m_nPlayLine.
  void RunScriptSteps();
  void PrepareScriptRun();
  void StartLoop(std::string strRest);
  void RunUserPrompt(const std::string& strRest);
  void RunUserQuery(const std::string& strRest);

  // The statements; strRest is what follows the command word, upper case. The
  // continue flag comes in as 1 and goes out 0 when the run must end.
  void PlayStateCommand(std::string strRest);
  void PlaySirCommand(const std::string& strRest, int& bContinue, int nLine);
  void CompareSdrResult(const std::string& strRest, int& bContinue, int nLine);
  void ReportCellMismatch(const CScanObj& device, int nCell, char chGot, char chExpected);

  static std::string NextScriptWord(std::string& strText);
  // The length and the TDI, TDO and MASK fields of a statement's rest. A
  // keyword may stand apart from its "(", and the digits may hold blanks, as
  // joined continuation lines leave them; SMASK and other keywords are skipped.
  static SvfFields ParseSvfFields(const std::string& strRest);
  // The field of a word such as "TDI(1F)": the digits between the first "("
  // and the first ")", empty without both.
  static std::string HexFieldToBits(const std::string& strWord);
  static std::string HexDigitToBits(char ch);

  int m_nPlayLine = 0;
  std::string m_strStepNumber;

 private:
  int LineCount() const;
  unsigned Mark(int nLine) const;
  // The current line shows where a run stopped, keeping its breakpoint.
  void MarkStopLine();
  // The once-per-session end: the closing log line and the banner.
  void CompleteLogSession();
  // A statement ended the run: the reason goes into the log as a failure and
  // the failed banner names the log before the rewind writes it.
  void LogRunStopped(const std::string& strReason);
  // The first run after a script was read writes the old log and opens the
  // session its lines and banner go to.
  void StartPendingLogSession();
  // Returns true when the loop jumps back to its "!LOOP" line.
  bool EndLoop();
  // Lets the window's events through at a loop's jump back, so that Esc, the
  // drawing, Exit and signals reach a loop that holds no step marker.
  void LetEventsThrough();
  // The run ended: the current line shows where, the edits come back and the
  // status pane no longer reads as a run in progress.
  void EndRunAtCurrentLine();
  // Counts the run's calls on the stack; the outermost one to return finishes
  // a stop that Exit or a signal asked for. While the count is above 0 the
  // script viewer's line edits are held.
  class CRunCall;
  void BeginOutermostCall();
  void EndOutermostCall();
  void FinishStoppedRun();
  // The Step command's walk, with the run's flags set around it.
  void PlayOneStep();
  void ClearRedoIfArmed();
  // The run of decimal digits that begins the rest of a step marker line.
  static std::string LeadingDigits(const std::string& strText);
  static std::string StripQuoted(const std::string& strRest);
  // The first word of a line and, in strRest, what follows it without its
  // leading white space.
  static std::string SplitFirstWord(std::string_view line, std::string& strRest);

  CZelvorDoc& m_doc;
  CZelvorView& m_view;
  std::string m_strStopReason;
  int m_nRunDepth = 0;
  int m_bStopRequested = 0;
  std::function<void()> m_fnAfterStop;
};

}  // namespace tavrin
