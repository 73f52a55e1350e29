#pragma once
// The main window's own logic: its bars, the three tool rebars that open one at a
// time, and its commands. The window itself lives in gui/ and is reached through
// the frame host.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogBar.h"
#include "platform/CmdUI.h"
#include "platform/Geometry.h"

namespace tavrin {

class CZelvorDoc;
struct ToolbarResource;

// Control bars the frame shows or hides. The tool rebars are named by the resource
// number of the toolbar each one holds (239, 241, 242).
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

// The state the window system keeps the main window in. A shaded window shows
// its title bar only; the window system will not move it.
enum class FrameState { kNormal, kMaximized, kMinimized, kFullScreen, kShaded };

class IFrameHost {
 public:
  virtual ~IFrameHost() = default;
  // Closes the main window, which ends the program.
  virtual void CloseFrame() = 0;
  // Shows or hides the main toolbar, the status bar or a tool rebar.
  virtual void ShowControlBar(int /*nBar*/, bool /*bShow*/) {}
  // Frame creation; each returns false when the bar cannot be made.
  // The main toolbar, shown and docked at the top.
  virtual bool CreateToolBar(const ToolbarResource& /*toolbar*/) { return true; }
  // The status bar with its panes: the message pane, then the indicators.
  virtual bool CreateStatusBar(const std::vector<std::string>& /*indicators*/) { return true; }
  // A hidden tool rebar holding the dialog bar, then the toolbar; nBar is the
  // toolbar's resource number.
  virtual bool CreateReBar(int /*nBar*/, CDialogBar& /*dialogBar*/, const ToolbarResource& /*toolbar*/) {
    return true;
  }
  // Loads a tool rebar's toolbar again before the rebar is shown.
  virtual bool LoadToolBar(int /*nBar*/) { return true; }
  // The main window's rectangle in screen coordinates, frame included; false when
  // there is no window to ask.
  virtual bool GetWindowRect(CRect& /*rc*/) const { return false; }
  // What the window system's frame adds on each side of the window, as widths in
  // left, top, right and bottom; false until the window system has framed it.
  virtual bool GetFrameExtents(CRect& /*rcExtents*/) const { return false; }
  // The least size of the window's inside (the window without its frame).
  virtual CSize GetMinInsideSize() const { return CSize{}; }
  // A window maximized in one direction only is maximized too.
  virtual FrameState GetFrameState() const { return FrameState::kNormal; }
  // Gives a maximized (in either direction or both), minimized, full-screen or
  // shaded window back its normal state.
  virtual void RestoreWindow() {}
  // Moves and sizes the window's inside to rc, in screen coordinates; with
  // bActivate it also comes to the top of the window order and is shown.
  virtual void SetInsideRect(const CRect& /*rc*/, bool /*bActivate*/) {}
  // The same for a window the window system has never framed: rc is taken for
  // its frame, whose corner stays at rc's corner when the window system frames
  // the window, so that the framing shows as a move.
  virtual void SetUnframedRect(const CRect& /*rc*/, bool /*bActivate*/) {}
  // Sizes the window's inside and leaves its place to the window system.
  virtual void SetInsideSize(const CSize& /*size*/) {}
  // The part of the screen holding pt that windows may cover (panels and docks
  // left out), or the primary screen's when no screen holds pt; false when the
  // window system names no screen.
  virtual bool GetWorkArea(const CPoint& /*pt*/, CRect& /*rcWork*/) const { return false; }
  // The text of the main window's title bar.
  virtual void SetWindowText(const std::string& /*strText*/) {}
};

// The window rectangle x, y, cx, cy made to lie on rcWork: a size larger than the
// work area becomes the work area's, a negative one 0, and a rectangle that does
// not lie wholly on it moves the least distance that puts it there. One that fits
// comes back as asked. Wide arithmetic, since the values come from files.
CRect FitToWorkArea(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, const CRect& rcWork);

class CMainFrame {
 public:
  explicit CMainFrame(IFrameHost* host);

  // The document whose state the frame's commands read and write; not owned.
  void SetDocument(CZelvorDoc* pDoc) { m_pDoc = pDoc; }

  // Closes the main window, which ends the program; the document asks its
  // questions before it calls this.
  void CloseFrame();

  // Takes the window's place and size from the configuration file of the folder
  // current at start-up (or of strWorkDir, which ends with a separator). Returns 1.
  int PreCreateWindow(CREATESTRUCT& cs) const;
  int PreCreateWindow(CREATESTRUCT& cs, const std::string& strWorkDir) const;
  // Puts the window where cs says; a value cs leaves to the window system keeps
  // the window's own, so x and y apply each on its own. With neither x nor y the
  // window system places the window.
  void ApplyCreatePlacement(const CREATESTRUCT& cs);
  // Makes the main toolbar, the status bar and the three hidden tool rebars.
  // Returns 0, or -1 when a bar could not be made.
  int OnCreate();

  // The main window's place and size in screen coordinates; false without a window.
  bool GetWindowPlacement(int& x, int& y, int& cx, int& cy) const;
  // The state the window system keeps the main window in; normal without a window.
  FrameState GetFrameState() const;
  // Moves and sizes the main window at once, brings it to the top and shows it;
  // a window in any other state first gets its normal state back. The values
  // are the frame's, held on the work area of its screen (see FitToWorkArea) and
  // at least the window's least size.
  void SetWindowPlacement(int x, int y, int cx, int cy);
  // The window was shown, or its frame or its state changed. The first time its
  // frame is known in the normal state, the frame gets the placement asked before
  // (which was placed without the frame) or, when none was, is held on the work
  // area once. Later changes are the window system's or the user's own doing,
  // Maximize and Restore among them, and are left alone.
  void OnFrameChanged();
  // The title bar shows the document's file name, then the program's name.
  void OnUpdateFrameTitle();

  void ShowControlBar(int nBar, int bShow, int bDelay);
  int IsToolbarShown() const { return m_bToolbarShown; }
  int IsStatusBarShown() const { return m_bStatusBarShown; }
  // Data exchange of the script file name with edit 1790 of the script bar.
  void DoDataExchange(CDataExchange* pDX);
  int UpdateData(int bSaveAndValidate = 1);

  // Commands.
  // The script recorder opens on a new or an existing script and closes once the
  // document let its script go.
  void OnScriptRecorder();
  void OnCloseScriptRecorder();
  // "Shift Data 2 times": the recorder shifts the drive values in once more
  // before it records what came back; checked while on.
  void OnShiftDataTwice();
  void OnUpdateShiftDataTwice(CCmdUI* pCmdUI);
  void OnFlashProgrammerParallel();
  void OnCloseFlashProgrammer();
  void OnFlashProgrammerSpi();
  void OnCloseSpiFlashProgrammer();
  void OnViewToolbar();
  void OnViewStatusBar();
  void OnHelpFinder();
  void OnUpdateFlashProgrammerParallel(CCmdUI* pCmdUI);
  // Create a Setup File is never disabled; once a setup passed its check the
  // flash bar names its data file.
  void OnUpdateFlashCreateSetup(CCmdUI* pCmdUI);
  void OnUpdateFlashProgrammerSpi(CCmdUI* pCmdUI);
  // Create a Setup File of the SPI programmer; once its setup passed the
  // check right after OK, the SPI bar names the data file.
  void OnUpdateSpiCreateSetup(CCmdUI* pCmdUI);
  // The SPI commands that touch the flash: on while the last check of the
  // setup found nothing missing.
  void OnUpdateSpiRun(CCmdUI* pCmdUI);
  void OnUpdateViewToolbar(CCmdUI* pCmdUI);
  void OnUpdateViewStatusBar(CCmdUI* pCmdUI);
  // The script bar names the script file; its file commands wait while a script plays.
  void OnUpdateScriptNew(CCmdUI* pCmdUI) { UpdateScriptFileCommand(pCmdUI); }
  void OnUpdateScriptOpen(CCmdUI* pCmdUI) { UpdateScriptFileCommand(pCmdUI); }
  void OnUpdateScriptSave(CCmdUI* pCmdUI) { UpdateScriptFileCommand(pCmdUI); }
  void OnUpdateScriptSaveAs(CCmdUI* pCmdUI) { UpdateScriptFileCommand(pCmdUI); }

  CDialogBar m_wndScriptDlgBar;
  CDialogBar m_wndFlashDlgBar;
  CDialogBar m_wndSpiDlgBar;
  std::string m_strScriptFile;
  // Set exactly while the tool's rebar is shown; at most one is set.
  int m_bFlashBarOpen = 0;
  int m_bSpiBarOpen = 0;
  int m_bScriptBarOpen = 0;

 private:
  // The shared first steps of opening a tool rebar: refuses while another tool's
  // rebar is open, without a port or without a device; otherwise switches scanning
  // off and returns 1.
  int CheckToolOpen(bool bOtherBarOpen);
  // Loads the rebar's toolbar again and shows the rebar; shows strLoadError and
  // returns 0 when the toolbar cannot be loaded.
  int ShowToolReBar(int nBar, const char* pszLoadError);
  void UpdateScriptFileCommand(CCmdUI* pCmdUI);
  // x, y, cx, cy held on the work area of the screen holding their centre.
  CRect PlacementOnScreen(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy) const;
  // The frame's widths as they are in the normal state; zero before it is known.
  CRect NormalExtents() const;
  // x, y, cx, cy made at least the window's least size with frame rcExtents, then
  // held on the work area.
  CRect FittedFrame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, const CRect& rcExtents) const;
  // Puts the frame at rc, given the frame's widths; a window never framed is
  // placed by its frame's corner.
  void SetFrameRect(const CRect& rc, const CRect& rcExtents, bool bActivate);
  // Gives the frame x, y, cx, cy as FittedFrame makes them, in the normal state.
  void PlaceFrame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, bool bActivate);

  // A placement asked before the frame was known, kept to be taken again with it;
  // without bPlace only its size was asked.
  struct PendingPlacement {
    bool bPlace = false;
    std::int64_t x = 0, y = 0, cx = 0, cy = 0;
  };

  IFrameHost* m_pHost;
  CZelvorDoc* m_pDoc = nullptr;
  int m_bToolbarShown = 1;
  int m_bStatusBarShown = 1;
  bool m_bFrameKnown = false;
  CRect m_rcNormalExtents;  // as the frame first came, in the normal state
  std::optional<PendingPlacement> m_pending;
};

}  // namespace tavrin
