#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QStatusBar>

#include "QtStrings.h"
#include "QtUi.h"
#include "document/ZelvorDoc.h"
#include "platform/CmdUI.h"

namespace tavrin {

namespace {

const char* const kIndicators[] = {"CAP", "NUM", "SCRL"};

}  // namespace

CMainWindow::CMainWindow(CQtUi& ui, QWidget* parent)
    : QMainWindow(parent),
      m_ui(ui),
      m_frame(this),
      m_pDoc(std::make_unique<CZelvorDoc>()),
      m_router(CommandTargets{&m_frame, m_pDoc.get(), nullptr}) {
  setWindowTitle(QStringLiteral("Tavrin"));
  m_pDoc->m_pMainFrame = &m_frame;

  for (const MenuItem& item : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(ToQString(item.text));
    BuildMenu(menu, item.popup);
  }

  m_pCanvasArea = new QScrollArea(this);
  m_pCanvasArea->setFrameShape(QFrame::NoFrame);
  m_pCanvasArea->setBackgroundRole(QPalette::Base);
  QPalette canvas = m_pCanvasArea->palette();
  canvas.setColor(QPalette::Base, QColor(0xF4, 0xF4, 0xF0));
  m_pCanvasArea->setPalette(canvas);
  m_pCanvasArea->setAutoFillBackground(true);
  setCentralWidget(m_pCanvasArea);

  auto* message = new QLabel(this);
  statusBar()->addWidget(message, 1);
  m_panes.push_back(message);
  for (const char* indicator : kIndicators) {
    auto* pane = new QLabel(QString::fromLatin1(indicator), this);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    // Wide enough for the indicator and for the texts the view puts in its place.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    statusBar()->addPermanentWidget(pane);
    m_panes.push_back(pane);
  }
  CREATESTRUCT placement;
  m_frame.PreCreateWindow(placement);
  resize(placement.cx != CW_USEDEFAULT ? placement.cx : 1024, placement.cy != CW_USEDEFAULT ? placement.cy : 720);
  if (placement.x != CW_USEDEFAULT && placement.y != CW_USEDEFAULT) move(placement.x, placement.y);

  m_ui.SetMainWindow(this);
  m_ui.SetStatusHandler([this](int pane, const std::string& text) { SetPaneText(pane, text); });
}

CMainWindow::~CMainWindow() {
  m_ui.SetStatusHandler(nullptr);
  m_ui.SetMainWindow(nullptr);
}

// The document asked its questions before it closes the frame.
void CMainWindow::CloseFrame() {
  m_bCloseApproved = true;
  close();
}

// The title bar's close asks the document's questions first; any answer but going
// on keeps the program running.
void CMainWindow::closeEvent(QCloseEvent* event) {
  if (m_bCloseApproved || m_pDoc->CanCloseDocument()) {
    event->accept();
    return;
  }
  event->ignore();
}

void CMainWindow::SetPaneText(int pane, const std::string& text) {
  if (pane < 0 || pane >= static_cast<int>(m_panes.size())) return;
  m_panes[static_cast<size_t>(pane)]->setText(ToQString(text));
}

QString CMainWindow::PaneText(int pane) const {
  if (pane < 0 || pane >= static_cast<int>(m_panes.size())) return {};
  return m_panes[static_cast<size_t>(pane)]->text();
}

void CMainWindow::BuildMenu(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (!item.popup.empty()) {
      BuildMenu(menu->addMenu(ToQString(item.text)), item.popup);
      continue;
    }
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QString text = ToQString(item.text);
    QString accelerator;
    if (qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
      accelerator = text.mid(tab + 1);
      text.truncate(tab);
    }
    QAction* action = menu->addAction(text);
    action->setData(item.id);
    action->setCheckable(item.checkable);
    if (!accelerator.isEmpty()) {
      QKeySequence keys = QKeySequence::fromString(accelerator, QKeySequence::PortableText);
      if (!keys.isEmpty() && keys[0].key() != Qt::Key_unknown)
        action->setShortcut(keys);
      else
        action->setText(text + QLatin1Char('\t') + accelerator);  // shown, not bound
    }
    unsigned id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  // Closed menus keep every item enabled so that shortcuts reach the router, which
  // asks the update handlers itself before it runs a command.
  connect(menu, &QMenu::aboutToHide, this, [this, menu] { EnableMenu(menu); });
}

void CMainWindow::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    unsigned id = action->data().toUInt();
    if (id == 0 || action->isSeparator() || action->menu()) continue;
    CCmdUI state(id);
    m_router.Update(state);
    action->setEnabled(state.m_bEnabled);
    if (state.m_nCheck != 0 && !action->isCheckable()) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(state.m_nCheck != 0);
    if (state.m_bTextSet) {
      QString shortcut;
      if (qsizetype tab = action->text().indexOf(QLatin1Char('\t')); tab >= 0) shortcut = action->text().mid(tab);
      action->setText(ToQString(state.m_strText) + shortcut);
    }
  }
}

void CMainWindow::EnableMenu(QMenu* menu) {
  for (QAction* action : menu->actions())
    if (action->data().toUInt() != 0) action->setEnabled(true);
}

}  // namespace tavrin
