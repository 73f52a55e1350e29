#pragma once
// The main window's own logic: its commands and the state of its bars. The window
// itself lives in gui/ and is reached through the frame host.
#include <climits>
#include <string>

namespace tavrin {

// Control bars the frame shows or hides.
enum : int { AFX_IDW_TOOLBAR = 0xE800, AFX_IDW_STATUS_BAR = 0xE801 };

// Placement of the main window before it is created; CW_USEDEFAULT leaves a value
// to the window system.
constexpr int CW_USEDEFAULT = INT_MIN;
struct CREATESTRUCT {
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int cx = CW_USEDEFAULT;
  int cy = CW_USEDEFAULT;
};

class IFrameHost {
 public:
  virtual ~IFrameHost() = default;
  // Closes the main window, which ends the program.
  virtual void CloseFrame() = 0;
  // Shows or hides the main toolbar or the status bar.
  virtual void ShowControlBar(int /*nBar*/, bool /*bShow*/) {}
};

class CMainFrame {
 public:
  explicit CMainFrame(IFrameHost* host) : m_pHost(host) {}

  // Closes the main window, which ends the program; the document asks its
  // questions before it calls this.
  void CloseFrame();

  // Takes the window's place and size from the configuration file of the folder
  // current at start-up (or of strWorkDir, which ends with a separator). Returns 1.
  int PreCreateWindow(CREATESTRUCT& cs) const;
  int PreCreateWindow(CREATESTRUCT& cs, const std::string& strWorkDir) const;

  void ShowControlBar(int nBar, int bShow, int bDelay);
  int IsToolbarShown() const { return m_bToolbarShown; }
  int IsStatusBarShown() const { return m_bStatusBarShown; }

 private:
  IFrameHost* m_pHost;
  int m_bToolbarShown = 1;
  int m_bStatusBarShown = 1;
};

}  // namespace tavrin
