#pragma once
// What the system asks of its windowing platform: message boxes, common dialogs,
// modal and modeless dialogs, property sheets, timers, cursor, beep, status text,
// help and ending the program. One backend answers: Qt's in the program, a
// scripted one in the tests. The core reaches it only through the calls below.
#include <cstdint>
#include <string>
#include <vector>

namespace tavrin {

class CDialog;
class CPropertySheet;
class CFileDialog;
class CFontDialog;
class CColorDialog;
struct LOGFONT;

using COLORREF = std::uint32_t;  // 0x00BBGGRR, as the data files store colours
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Dialog results and message-box buttons.
enum : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
  IDHELP = 9,
};

// Message-box style: one button set, one icon, one default button.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_TYPEMASK = 0xF,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
  MB_ICONMASK = 0xF0,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_DEFMASK = 0xF00,
};

// Sounds for MessageBeep.
enum : unsigned { BEEP_DEFAULT = 0xFFFFFFFF, BEEP_OK = 0x0 };

// One entry of a pop-up menu; id 0 is a separator.
struct PopupMenuItem {
  unsigned id = 0;
  std::string text;
  bool enabled = true;
};

// Something that receives timer ticks: the view, a dialog with a timer.
class ITimerTarget {
 public:
  virtual ~ITimerTarget() = default;
  virtual void OnTimer(unsigned nIDEvent) = 0;
};

// The backend. Every call comes from the user-interface thread.
class CUiBackend {
 public:
  virtual ~CUiBackend() = default;

  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type) = 0;

  // Runs an already prepared dialog (see CDialog::PrepareModal) until it ends.
  virtual int RunModal(CDialog& dialog) = 0;
  virtual void ShowModeless(CDialog& dialog) = 0;
  virtual void DestroyModeless(CDialog& dialog) = 0;
  virtual int RunPropertySheet(CPropertySheet& sheet) = 0;

  virtual bool RunFileDialog(CFileDialog& dialog) = 0;
  virtual bool BrowseForFolder(const std::string& title, const std::string& initialDir,
                               std::string& chosen) = 0;
  virtual bool RunFontDialog(CFontDialog& dialog) = 0;
  virtual bool RunColorDialog(CColorDialog& dialog) = 0;
  // Shows a pop-up menu at the mouse cursor until the user chooses or dismisses
  // it: the chosen item's id, 0 when none was chosen.
  virtual unsigned TrackPopupMenu(const std::vector<PopupMenuItem>&) { return 0; }

  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  virtual void MessageBeep(unsigned type) = 0;
  virtual void SetStatusText(int pane, const std::string& text) = 0;
  virtual void ShowHelp(unsigned context) = 0;

  // Schedules or stops a repeating timer; ticks come back through FireTimer.
  virtual void StartTimer(int key, unsigned elapseMs) = 0;
  virtual void StopTimer(int key) = 0;

  // Handles the window events waiting now, for a long run on this thread that
  // must still see Esc; a backend without a window has none.
  virtual void ProcessPendingEvents() {}
  // Paints what waits to be painted (windows shown, uncovered or changed) and
  // handles nothing else: no input, timer tick or other notification runs, so
  // that a long run on this thread that drives the chain can show its progress.
  virtual void PaintWindowsNow() {}

  // Ends the process with the code; never returns.
  [[noreturn]] virtual void ExitProgram(int code) = 0;
};

// The backend in use. Set once at start-up (the program) or per test.
void SetUiBackend(CUiBackend* backend);
CUiBackend& Ui();
bool HasUiBackend();

// The framework's calls, as the system's classes make them.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);
void MessageBeep(unsigned type = BEEP_DEFAULT);
void SetStatusPaneText(int pane, const std::string& text);
void ProcessPendingEvents();
void PaintWindowsNow();
unsigned TrackPopupMenu(const std::vector<PopupMenuItem>& items);
void WinHelp(unsigned context);
[[noreturn]] void ExitProgram(int code);
// The caption message boxes carry when none is given.
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// The wait cursor for the life of the object.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Timers. A tick never reaches a target after KillTimer, and a target's OnTimer is
// never entered again while it still runs (a modal dialog opened by a tick must not
// start another tick). Returns nIDEvent, or 0 when the timer cannot be set.
unsigned SetTimer(ITimerTarget* target, unsigned nIDEvent, unsigned elapseMs);
bool KillTimer(ITimerTarget* target, unsigned nIDEvent);
// Drops every timer of a target that goes away.
void KillAllTimers(ITimerTarget* target);
// Called by the backend when a timer's interval has passed.
void FireTimer(int key);
bool IsTimerSet(ITimerTarget* target, unsigned nIDEvent);

}  // namespace tavrin
