#pragma once
// The main window: menu bar, toolbars and accelerators built from the core's
// resources, the canvas area, the status bar and the three tool rebars. Its logic
// lives in the core's CMainFrame; menus, buttons and keys only send command ids
// through the router and ask it which are enabled and checked.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MenuResource.h"

class QAction;
class QCloseEvent;
class QMoveEvent;
class QShowEvent;
class QResizeEvent;
class QLabel;
class QMenu;
class QShortcut;
class QTimer;
class QToolBar;

namespace tavrin {

class CDlgSplash;
class CCanvasWidget;
class CQtUi;
class CZelvorDoc;

class CMainWindow : public QMainWindow, public IFrameHost {
  Q_OBJECT
 public:
  // Registers with ui for status text and as the owner of modeless dialogs.
  explicit CMainWindow(CQtUi& ui, QWidget* parent = nullptr);
  ~CMainWindow() override;

  // IFrameHost.
  void CloseFrame() override;
  void ShowControlBar(int nBar, bool bShow) override;
  bool CreateToolBar(const ToolbarResource& toolbar) override;
  bool CreateStatusBar(const std::vector<std::string>& indicators) override;
  bool CreateReBar(int nBar, CDialogBar& dialogBar, const ToolbarResource& toolbar) override;
  bool GetWindowRect(CRect& rc) const override;
  bool GetFrameExtents(CRect& rcExtents) const override;
  CSize GetMinInsideSize() const override;
  FrameState GetFrameState() const override;
  void RestoreWindow() override;
  void SetInsideRect(const CRect& rc, bool bActivate) override;
  void SetUnframedRect(const CRect& rc, bool bActivate) override;
  void SetInsideSize(const CSize& size) override;
  bool GetWorkArea(const CPoint& pt, CRect& rcWork) const override;
  void SetWindowText(const std::string& strText) override;

  // Shows the start-up splash without blocking; it goes away by itself.
  void ShowSplash();
  // A termination signal: a script run ends and writes its log, as on Exit,
  // then the event loop ends without the questions of closing and with no
  // window waiting. Its status is 0, or 1 when the log could not be written,
  // which standard error then says.
  void EndOnSignal();

  CCommandRouter& Router() { return m_router; }
  CZelvorDoc& Document() { return *m_pDoc; }
  CMainFrame& Frame() { return m_frame; }
  // The main toolbar (128) or a tool rebar (239, 241, 242), or null.
  QToolBar* Bar(int nBar) const;
  // Pane 0 is the message pane, then "CAP", "NUM" and "SCRL".
  void SetPaneText(int pane, const std::string& text);
  QString PaneText(int pane) const;
  // Asks the router for the state of every toolbar button and accelerator.
  void UpdateCommandStates();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Shortcut {
    QShortcut* shortcut;
    unsigned id;
    bool typed;  // a typed character, which the script recorder alone takes
  };

  void BuildMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void BuildAccelerators();
  void HelpKey();
  void AddButtons(QToolBar* bar, const ToolbarResource& toolbar);
  void UpdateMenu(QMenu* menu);
  void EnableMenu(QMenu* menu);
  void CloseSplash();
  // Shows the window at the top of the window order, with the focus.
  void Activate();
  // What the window system's frame adds around the window; none before it is framed.
  QMargins FrameMargins() const;

  CQtUi& m_ui;
  CMainFrame m_frame;
  // The one document; built once the platform backend is installed, since a
  // missing package table ends the program through it.
  std::unique_ptr<CZelvorDoc> m_pDoc;
  CCommandRouter m_router;
  std::unique_ptr<CDlgSplash> m_pSplash;
  bool m_bCloseApproved = false;
  bool m_bEndingOnSignal = false;
  int m_nSignalStatus = 0;  // the exit status of the end a signal began
  CCanvasWidget* m_pCanvas;  // a child widget, deleted before the document
  QTimer* m_pUpdateTimer;
  std::vector<QLabel*> m_panes;
  std::map<int, QToolBar*> m_bars;
  std::vector<QAction*> m_buttons;
  std::vector<Shortcut> m_shortcuts;
};

}  // namespace tavrin
