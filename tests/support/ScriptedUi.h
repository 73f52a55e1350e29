#pragma once
// The platform backend of the tests. A test queues what the code under test must
// show, in the order it shows it: dialogs (with the fields to set and the buttons
// to press), property sheets, message boxes (with their text and answer), file,
// folder, font and colour choices, pop-up menus. Anything shown that the script
// does not expect, and anything the script expects that is never shown, fails the
// test. Every other call (wait cursor, beep, status text, help, timers) is
// recorded in the log.
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/Ui.h"

namespace tavrin::test {

class CScriptedUi : public CUiBackend {
 public:
  // Installs itself as the backend for its lifetime.
  CScriptedUi();
  ~CScriptedUi() override;

  // A message box whose text equals text (or contains it when partial is set);
  // answers with answer.
  CScriptedUi& ExpectMessageBox(const std::string& text, int answer = IDOK, bool partial = false);
  // A modal dialog of the template; action plays the user. The dialog must have
  // ended when action returns.
  CScriptedUi& ExpectDialog(int templateId, std::function<void(CDialog&)> action);
  template <class D>
  CScriptedUi& ExpectDialog(int templateId, std::function<void(D&)> action) {
    return ExpectDialog(templateId, [action](CDialog& d) { action(static_cast<D&>(d)); });
  }
  CScriptedUi& ExpectSheet(const std::string& caption, std::function<void(CPropertySheet&)> action);
  // A file dialog answered with path; an empty path cancels.
  CScriptedUi& ExpectFileDialog(const std::string& path, std::function<void(CFileDialog&)> check = {});
  CScriptedUi& ExpectFolder(const std::string& path);
  CScriptedUi& ExpectFont(std::function<bool(CFontDialog&)> action);
  CScriptedUi& ExpectColor(std::function<bool(CColorDialog&)> action);
  // A pop-up menu; action sees its items and returns the id chosen, 0 for none.
  CScriptedUi& ExpectPopupMenu(std::function<unsigned(const std::vector<PopupMenuItem>&)> action);

  // Fails the test for every expectation not met yet and forgets them.
  void VerifyAllShown();
  bool AllShown() const { return m_steps.empty(); }

  // Every recorded call, in order: "wait on", "wait off", "beep", "status 0 text",
  // "help 0x20085", "timer start <key> <ms>", "timer stop <key>", "modeless <id>",
  // "destroy <id>", "message <text>", "paint".
  const std::vector<std::string>& Log() const { return m_log; }
  void ClearLog() { m_log.clear(); }
  int WaitCursorDepth() const { return m_nWaitDepth; }
  const std::string& StatusText(int pane) { return m_status[pane]; }

  // Timers: the keys running now, and one round of ticks for all of them.
  std::vector<int> RunningTimers() const;
  void TickAll();

  // CUiBackend
  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  int RunModal(CDialog& dialog) override;
  void ShowModeless(CDialog& dialog) override;
  void DestroyModeless(CDialog& dialog) override;
  int RunPropertySheet(CPropertySheet& sheet) override;
  bool RunFileDialog(CFileDialog& dialog) override;
  bool BrowseForFolder(const std::string& title, const std::string& initialDir,
                       std::string& chosen) override;
  bool RunFontDialog(CFontDialog& dialog) override;
  bool RunColorDialog(CColorDialog& dialog) override;
  unsigned TrackPopupMenu(const std::vector<PopupMenuItem>& items) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void MessageBeep(unsigned type) override;
  void SetStatusText(int pane, const std::string& text) override;
  void ShowHelp(unsigned context) override;
  void StartTimer(int key, unsigned elapseMs) override;
  void StopTimer(int key) override;
  void PaintWindowsNow() override;
  // Prints the code and ends the process: tests check it with EXPECT_EXIT.
  [[noreturn]] void ExitProgram(int code) override;

 private:
  enum class Kind { MessageBox, Dialog, Sheet, File, Folder, Font, Color, Menu };
  struct Step {
    Kind kind;
    std::string text;
    int number = 0;
    bool partial = false;
    std::function<void(CDialog&)> dialogAction;
    std::function<void(CPropertySheet&)> sheetAction;
    std::function<void(CFileDialog&)> fileCheck;
    std::function<bool(CFontDialog&)> fontAction;
    std::function<bool(CColorDialog&)> colorAction;
    std::function<unsigned(const std::vector<PopupMenuItem>&)> menuAction;
  };
  // The next step when it is of the kind; otherwise fails the test with what came.
  bool Next(Kind kind, const std::string& what, Step& step);

  CUiBackend* m_pPrevious;
  std::deque<Step> m_steps;
  std::vector<std::string> m_log;
  std::map<int, std::string> m_status;
  std::map<int, unsigned> m_timers;
  int m_nWaitDepth = 0;
};

// Prints each message box as it shows, so that a death test can see it.
class CPrintingUi : public CScriptedUi {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
    std::fprintf(stderr, "message %s\n", text.c_str());
    return CScriptedUi::MessageBox(text, caption, type);
  }
};

}  // namespace tavrin::test
