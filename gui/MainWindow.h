#pragma once
// The main window: menu bar built from the menu resource, the canvas area and the
// status bar. Its logic lives in the core's CMainFrame; menus only send command ids
// through the router and ask it which items are enabled and checked.
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MenuResource.h"

class QCloseEvent;
class QLabel;
class QMenu;
class QScrollArea;

namespace tavrin {

class CQtUi;
class CZelvorDoc;

class CMainWindow : public QMainWindow, public IFrameHost {
  Q_OBJECT
 public:
  // Registers with ui for status text and as the owner of modeless dialogs.
  explicit CMainWindow(CQtUi& ui, QWidget* parent = nullptr);
  ~CMainWindow() override;

  void CloseFrame() override;

  CCommandRouter& Router() { return m_router; }
  CZelvorDoc& Document() { return *m_pDoc; }
  // Pane 0 is the message pane, then "CAP", "NUM" and "SCRL".
  void SetPaneText(int pane, const std::string& text);
  QString PaneText(int pane) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu(QMenu* menu, const std::vector<MenuItem>& items);
  void UpdateMenu(QMenu* menu);
  void EnableMenu(QMenu* menu);

  CQtUi& m_ui;
  CMainFrame m_frame;
  // The one document; built once the platform backend is installed, since a
  // missing package table ends the program through it.
  std::unique_ptr<CZelvorDoc> m_pDoc;
  CCommandRouter m_router;
  bool m_bCloseApproved = false;
  QScrollArea* m_pCanvasArea;
  std::vector<QLabel*> m_panes;
};

}  // namespace tavrin
