#pragma once
// The main window: menu bar built from the menu resource, the canvas area and the
// status bar. Its logic lives in the core's CMainFrame; menus only send command ids
// through the router and ask it which items are enabled and checked.
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MenuResource.h"

class QLabel;
class QMenu;
class QScrollArea;

namespace tavrin {

class CQtUi;

class CMainWindow : public QMainWindow, public IFrameHost {
  Q_OBJECT
 public:
  // Registers with ui for status text and as the owner of modeless dialogs.
  explicit CMainWindow(CQtUi& ui, QWidget* parent = nullptr);
  ~CMainWindow() override;

  void CloseFrame() override;

  CCommandRouter& Router() { return m_router; }
  // Pane 0 is the message pane, then "CAP", "NUM" and "SCRL".
  void SetPaneText(int pane, const std::string& text);
  QString PaneText(int pane) const;

 private:
  void BuildMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void UpdateMenu(QMenu* menu);
  void EnableMenu(QMenu* menu);

  CQtUi& m_ui;
  CMainFrame m_frame;
  CCommandRouter m_router;
  QScrollArea* m_pCanvasArea;
  std::vector<QLabel*> m_panes;
};

}  // namespace tavrin
