/*
 * Implements the scripted test backend. The constructor installs the object as the UI backend and
 * remembers any earlier one; the destructor reports unmet steps and then reinstates that earlier
 * backend. Each Expect method appends a Step to a queue. Each modal call takes the front step
 * through Next, which fails the test when the queue is empty or the kind differs, and the call
 * then gives a cancel-like answer. All other calls only update counters, maps and the log, so
 * steps must be queued in the exact order the code under test shows them.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Text.h"

namespace tavrin::test {

namespace {

// Indexed by the value of Kind, so the order must follow that enum: MessageBox, value 0, gives
// "message box", and Menu, value 7, gives "pop-up menu".
const char* KindName(int kind) {
  static const char* names[] = {"message box", "dialog", "property sheet", "file dialog",
                                "folder dialog", "font dialog", "colour dialog", "pop-up menu"};
  return names[kind];
}
}  // namespace

// The current backend is read before this one is installed, so nested scripted backends are put
// back in reverse order.
CScriptedUi::CScriptedUi() : m_pPrevious(HasUiBackend() ? &Ui() : nullptr) {
  SetUiBackend(this);
}

CScriptedUi::~CScriptedUi() {
  VerifyAllShown();
  SetUiBackend(m_pPrevious);
}

CScriptedUi& CScriptedUi::ExpectMessageBox(const std::string& text, int answer, bool partial) {
  // The Step fields are given by position: the answer goes in number, and the empty braces leave
  // all six callbacks empty.
  Step s{Kind::MessageBox, text, answer, partial, {}, {}, {}, {}, {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectDialog(int templateId, std::function<void(CDialog&)> action) {
  // The template id goes in number, which RunModal compares with the shown dialog's TemplateId.
  Step s{Kind::Dialog, {}, templateId, false, std::move(action), {}, {}, {}, {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectSheet(const std::string& caption,
                                      std::function<void(CPropertySheet&)> action) {
  Step s{Kind::Sheet, caption, 0, false, {}, std::move(action), {}, {}, {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectFileDialog(const std::string& path,
                                           std::function<void(CFileDialog&)> check) {
  Step s{Kind::File, path, 0, false, {}, {}, std::move(check), {}, {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectFolder(const std::string& path) {
  Step s{Kind::Folder, path, 0, false, {}, {}, {}, {}, {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectFont(std::function<bool(CFontDialog&)> action) {
  Step s{Kind::Font, {}, 0, false, {}, {}, {}, std::move(action), {}, {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectColor(std::function<bool(CColorDialog&)> action) {
  Step s{Kind::Color, {}, 0, false, {}, {}, {}, {}, std::move(action), {}};
  m_steps.push_back(std::move(s));
  return *this;
}

CScriptedUi& CScriptedUi::ExpectPopupMenu(std::function<unsigned(const std::vector<PopupMenuItem>&)> action) {
  Step s{Kind::Menu, {}, 0, false, {}, {}, {}, {}, {}, std::move(action)};
  m_steps.push_back(std::move(s));
  return *this;
}

void CScriptedUi::VerifyAllShown() {
  for (const Step& s : m_steps)
    ADD_FAILURE() << "expected " << KindName(static_cast<int>(s.kind)) << " was never shown: "
                  << (s.text.empty() ? std::to_string(s.number) : s.text);
  m_steps.clear();
}

bool CScriptedUi::Next(Kind kind, const std::string& what, Step& step) {
  if (m_steps.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(static_cast<int>(kind)) << ": " << what;
    return false;
  }
  if (m_steps.front().kind != kind) {
    ADD_FAILURE() << "expected " << KindName(static_cast<int>(m_steps.front().kind)) << " but got "
                  << KindName(static_cast<int>(kind)) << ": " << what;
    return false;
  }
  // Moved out before the pop, so the step's callbacks pass to the caller.
  step = std::move(m_steps.front());
  m_steps.pop_front();
  return true;
}

int CScriptedUi::MessageBox(const std::string& text, const std::string&, unsigned type) {
  m_log.push_back("message " + text);
  Step step;
  if (!Next(Kind::MessageBox, text, step)) {
    // Answer as Escape would, so the code under test can go on.
    switch (type & MB_TYPEMASK) {
      case MB_OK: return IDOK;
      case MB_YESNO: return IDNO;
      default: return IDCANCEL;
    }
  }
  // With partial set, the text "Delete 3 files?" matches a step text of "Delete". A mismatch is
  // recorded, but the scripted answer is still returned so the test can go on.
  bool matches = step.partial ? text.find(step.text) != std::string::npos : text == step.text;
  EXPECT_TRUE(matches) << "message box text\n  got:      \"" << text << "\"\n  expected: \""
                       << step.text << "\"";
  return step.number;
}

int CScriptedUi::RunModal(CDialog& dialog) {
  Step step;
  if (!Next(Kind::Dialog, "template " + std::to_string(dialog.TemplateId()), step)) return IDCANCEL;
  EXPECT_EQ(step.number, dialog.TemplateId()) << "a different dialog was shown";
  dialog.PrepareModal();
  // The action runs only if PrepareModal has not already ended the dialog.
  if (step.dialogAction && !dialog.IsEnded()) step.dialogAction(dialog);
  if (!dialog.IsEnded()) {
    ADD_FAILURE() << "dialog " << dialog.TemplateId() << " is still open after its script step";
    // Ending the dialog with IDCANCEL means Result always has a value to return.
    dialog.EndDialog(IDCANCEL);
  }
  return dialog.Result();
}

void CScriptedUi::ShowModeless(CDialog& dialog) {
  m_log.push_back("modeless " + std::to_string(dialog.TemplateId()));
}

void CScriptedUi::DestroyModeless(CDialog& dialog) {
  m_log.push_back("destroy " + std::to_string(dialog.TemplateId()));
}

int CScriptedUi::RunPropertySheet(CPropertySheet& sheet) {
  Step step;
  if (!Next(Kind::Sheet, sheet.Caption(), step)) return IDCANCEL;
  // The caption as the sheet's own set-up leaves it.
  sheet.Begin();
  EXPECT_EQ(step.text, sheet.Caption());
  if (step.sheetAction) step.sheetAction(sheet);
  if (!sheet.IsEnded()) {
    ADD_FAILURE() << "property sheet \"" << sheet.Caption() << "\" is still open after its script step";
    sheet.PressCancel();
  }
  return sheet.Result();
}

bool CScriptedUi::RunFileDialog(CFileDialog& dialog) {
  Step step;
  if (!Next(Kind::File, dialog.m_strTitle, step)) return false;
  if (step.fileCheck) step.fileCheck(dialog);
  // The check runs before this, so it can inspect the dialog's settings even when the empty path
  // cancels.
  if (step.text.empty()) return false;
  dialog.m_strPath = step.text;
  return true;
}

bool CScriptedUi::BrowseForFolder(const std::string& title, const std::string&, std::string& chosen) {
  Step step;
  if (!Next(Kind::Folder, title, step) || step.text.empty()) return false;
  chosen = step.text;
  return true;
}

bool CScriptedUi::RunFontDialog(CFontDialog& dialog) {
  Step step;
  if (!Next(Kind::Font, "font", step)) return false;
  // A font step with no action answers as a cancel.
  return step.fontAction ? step.fontAction(dialog) : false;
}

bool CScriptedUi::RunColorDialog(CColorDialog& dialog) {
  Step step;
  if (!Next(Kind::Color, "colour", step)) return false;
  return step.colorAction ? step.colorAction(dialog) : false;
}

unsigned CScriptedUi::TrackPopupMenu(const std::vector<PopupMenuItem>& items) {
  Step step;
  if (!Next(Kind::Menu, std::to_string(items.size()) + " items", step)) return 0;
  return step.menuAction ? step.menuAction(items) : 0;
}

void CScriptedUi::BeginWaitCursor() {
  ++m_nWaitDepth;
  m_log.push_back("wait on");
}

void CScriptedUi::EndWaitCursor() {
  // Counts nesting: two Begin calls and one End leave a depth of 1.
  --m_nWaitDepth;
  m_log.push_back("wait off");
}

void CScriptedUi::MessageBeep(unsigned) { m_log.push_back("beep"); }

void CScriptedUi::SetStatusText(int pane, const std::string& text) {
  // The map keeps only the latest text for each pane, while the log keeps every one.
  m_status[pane] = text;
  m_log.push_back("status " + std::to_string(pane) + " " + text);
}

// Writes the context in upper-case hex, so 0x20085 logs as "help 0x20085".
void CScriptedUi::ShowHelp(unsigned context) { m_log.push_back(Format("help 0x%X", context)); }

void CScriptedUi::StartTimer(int key, unsigned elapseMs) {
  m_timers[key] = elapseMs;
  m_log.push_back("timer start " + std::to_string(key) + " " + std::to_string(elapseMs));
}

void CScriptedUi::StopTimer(int key) {
  m_timers.erase(key);
  m_log.push_back("timer stop " + std::to_string(key));
}

void CScriptedUi::PaintWindowsNow() { m_log.push_back("paint"); }

std::vector<int> CScriptedUi::RunningTimers() const {
  std::vector<int> keys;
  // Keys come out in ascending order, because the timers are held in a std::map.
  for (const auto& [key, ms] : m_timers) keys.push_back(key);
  return keys;
}

void CScriptedUi::TickAll() {
  // Loops over a copy of the keys, so a timer started during the round is not fired until the next
  // round.
  for (int key : RunningTimers()) FireTimer(key);
}

void CScriptedUi::ExitProgram(int code) {
  // The flush is needed because _exit skips stdio buffers, and the death test reads this line from
  // stderr. _exit also runs no destructors, so unmet steps are not reported.
  std::fprintf(stderr, "ExitProgram(%d)\n", code);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace tavrin::test
