#pragma once
// The platform layer on Qt: message boxes, the generic dialog windows, the common
// dialogs, timers, cursor, beep, status text, help and ending the program. The main
// window registers itself and its status and help handlers; dialogs open over the
// topmost modal window, else over the main window.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QPointer>

#include "HelpWindow.h"
#include "platform/Ui.h"

class QObject;
class QTimer;
class QWidget;

namespace tavrin {

class CDialogWindow;

class CQtUi : public CUiBackend {
 public:
  CQtUi();
  ~CQtUi() override;
  CQtUi(const CQtUi&) = delete;
  CQtUi& operator=(const CQtUi&) = delete;

  void SetMainWindow(QWidget* window) { m_pMainWindow = window; }
  // Pane 0 is the message pane; null restores the default (nothing shown).
  void SetStatusHandler(std::function<void(int, const std::string&)> handler);
  // Null restores the default: the help window with the topic's page.
  void SetHelpHandler(std::function<void(unsigned)> handler);

  int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
  int RunModal(CDialog& dialog) override;
  void ShowModeless(CDialog& dialog) override;
  void DestroyModeless(CDialog& dialog) override;
  int RunPropertySheet(CPropertySheet& sheet) override;
  bool RunFileDialog(CFileDialog& dialog) override;
  bool BrowseForFolder(const std::string& title, const std::string& initialDir, std::string& chosen) override;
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
  void ProcessPendingEvents() override;
  void PaintWindowsNow() override;
  [[noreturn]] void ExitProgram(int code) override;

  // For a program that is ending: from now on every dialog, message box, chooser
  // and menu answers as if closed at once, without showing.
  void RefuseDialogs() { m_bRefuseDialogs = true; }
  // The window a new dialog or message box belongs to.
  QWidget* DialogParent() const;
  // The help window, while it is open.
  CHelpWindow* HelpWindow() const { return m_pHelpWindow; }

 private:
  QPointer<QWidget> m_pMainWindow;
  std::function<void(int, const std::string&)> m_fnStatus;
  std::function<void(unsigned)> m_fnHelp;
  std::unique_ptr<QObject> m_pTimerOwner;  // parent of every timer
  std::unique_ptr<QObject> m_pMessageBoxFitter;
  std::map<int, QTimer*> m_timers;
  std::map<CDialog*, QPointer<CDialogWindow>> m_modeless;
  int m_nWaitCursors = 0;
  int m_nPaintingNow = 0;  // platform ticks are dropped while above 0
  bool m_bRefuseDialogs = false;
  QString m_strHelpFolder;  // the help pages of the folder current at start-up
  QPointer<CHelpWindow> m_pHelpWindow;
};

}  // namespace tavrin
