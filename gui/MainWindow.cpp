#include "MainWindow.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QBitmap>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "DialogBuilder.h"
#include "DialogWindow.h"
#include "CanvasWidget.h"
#include "NetWmState.h"
#include "QtStrings.h"
#include "QtUi.h"
#include "app/AcceleratorResource.h"
#include "app/DialogBitmaps.h"
#include "app/DlgSplash.h"
#include "app/Resource.h"
#include "app/ToolbarResource.h"
#include "document/ZelvorDoc.h"
#include "platform/Bitmap.h"
#include "platform/CmdUI.h"
#include "platform/TextFile.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// Often enough that buttons follow the document without a visible lag.
constexpr int kUpdateIntervalMs = 200;

QKeySequence KeyOf(const Accelerator& accel) {
  if (!(accel.flags & FVIRTKEY)) {
    // A typed capital is the letter with Shift held.
    char c = static_cast<char>(accel.key);
    bool upper = c >= 'A' && c <= 'Z';
    int key = Qt::Key_A + ((upper ? c - 'A' : c - 'a'));
    return QKeySequence(upper ? QKeyCombination(Qt::ShiftModifier, static_cast<Qt::Key>(key))
                              : QKeyCombination(static_cast<Qt::Key>(key)));
  }
  Qt::Key key = Qt::Key_unknown;
  if (accel.key >= 'A' && accel.key <= 'Z') key = static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(accel.key - 'A'));
  else if (accel.key >= VK_F5 && accel.key <= VK_F8) key = static_cast<Qt::Key>(Qt::Key_F5 + static_cast<int>(accel.key - VK_F5));
  else if (accel.key == VK_LEFT) key = Qt::Key_Left;
  else if (accel.key == VK_RIGHT) key = Qt::Key_Right;
  else if (accel.key == VK_UP) key = Qt::Key_Up;
  else if (accel.key == VK_DOWN) key = Qt::Key_Down;
  Qt::KeyboardModifiers mods;
  if (accel.flags & FCONTROL) mods |= Qt::ControlModifier;
  if (accel.flags & FSHIFT) mods |= Qt::ShiftModifier;
  if (accel.flags & FALT) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, key));
}

// The short name of a tool tip: the words before a key hint in brackets.
QString ShortName(const std::string& tip) {
  QString text = ToQString(tip);
  if (qsizetype bracket = text.indexOf(QLatin1String(" (")); bracket > 0) text.truncate(bracket);
  return text;
}

// Icon 128 from the work folder, its face colour (the corner's) see-through. Read
// through the core's check, as the toolbar strips are.
QIcon AppIcon(const std::string& strWorkDir) {
  std::string strBytes;
  QImage image;
  if (ReadWholeFile(strWorkDir + kAppIconFile, strBytes, kMaxBitmapFileBytes))
    image.loadFromData(reinterpret_cast<const uchar*>(strBytes.data()), static_cast<int>(strBytes.size()), "BMP");
  if (image.isNull()) return QIcon();
  QPixmap icon = QPixmap::fromImage(image);
  icon.setMask(icon.createMaskFromColor(QColor(image.pixel(0, 0)), Qt::MaskInColor));
  return QIcon(icon);
}

}  // namespace

CMainWindow::CMainWindow(CQtUi& ui, QWidget* parent)
    : QMainWindow(parent),
      m_ui(ui),
      m_frame(this),
      m_pDoc(std::make_unique<CZelvorDoc>()),
      m_router(CommandTargets{&m_frame, m_pDoc.get(), nullptr}) {
  // The start-up document: its settings come from the configuration file.
  m_pDoc->OnNewDocument();
  m_pDoc->m_pMainFrame = &m_frame;
  m_frame.SetDocument(m_pDoc.get());
  m_frame.OnUpdateFrameTitle();
  setWindowIcon(AppIcon(m_pDoc->m_strWorkDir));

  for (const MenuItem& item : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(ToQString(item.text));
    BuildMenu(menu, item.popup);
  }

  m_pCanvas = new CCanvasWidget(*m_pDoc, this);
  setCentralWidget(m_pCanvas);
  m_router.SetTargets(CommandTargets{&m_frame, m_pDoc.get(), &m_pCanvas->View()});

  if (m_frame.OnCreate() != 0) qWarning("The main window's bars could not all be made.");
  // The configuration was read before the frame was there to show its choice.
  m_frame.ShowControlBar(AFX_IDW_TOOLBAR, m_pDoc->m_bShowMainToolbar, 0);
  m_frame.ShowControlBar(AFX_IDW_STATUS_BAR, m_pDoc->m_bShowStatusBar, 0);
  BuildAccelerators();

  resize(1024, 720);
  CREATESTRUCT placement;
  m_frame.PreCreateWindow(placement);
  m_frame.ApplyCreatePlacement(placement);

  m_ui.SetMainWindow(this);
  m_ui.SetStatusHandler([this](int pane, const std::string& text) { SetPaneText(pane, text); });

  m_pUpdateTimer = new QTimer(this);
  m_pUpdateTimer->setInterval(kUpdateIntervalMs);
  connect(m_pUpdateTimer, &QTimer::timeout, this, &CMainWindow::UpdateCommandStates);
  m_pUpdateTimer->start();
  UpdateCommandStates();
}

CMainWindow::~CMainWindow() {
  m_pUpdateTimer->stop();
  CloseSplash();
  // The view works on the document; it goes first.
  delete m_pCanvas;
  m_pCanvas = nullptr;
  // The dialog bars belong to the frame, a member that goes before the widgets
  // showing them: those must let go of them now. A modeless dialog's window
  // keeps its builder: the dialog, going with the document, closes both.
  for (CDialogBuilder* builder : findChildren<CDialogBuilder*>())
    if (!qobject_cast<CDialogWindow*>(builder->parent())) delete builder;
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

void CMainWindow::EndOnSignal() {
  // No window may wait for an answer now, nor one more show for a second signal:
  // a window showing ends unanswered, as the exit below ends its loop, and none
  // shows after it.
  m_ui.RefuseDialogs();
  if (m_bEndingOnSignal) {
    // The end is on its way, its log written or reported once.
    QCoreApplication::exit(m_nSignalStatus);
    return;
  }
  m_bEndingOnSignal = true;
  const auto quit = [this] {
    // A log that could not be written is not lost without a word: no one is
    // there to read a message box, so it goes where the signal's sender sees it.
    std::string strFailure;
    m_nSignalStatus = m_pDoc->SaveLogOnClose(&strFailure) ? 0 : 1;
    if (m_nSignalStatus != 0) {
      std::replace(strFailure.begin(), strFailure.end(), '\n', ' ');
      std::fprintf(stderr, "tavrin: %s\n", strFailure.c_str());
      std::fflush(stderr);
    }
    QCoreApplication::exit(m_nSignalStatus);
  };
  CZelvorView* pView = m_pDoc->m_pView;
  if (!pView || !pView->GetScriptPlayer().EndRunBeforeClose(quit)) {
    quit();
    return;
  }
  // The run's call may be waiting in a window it showed (a prompt, a query, its
  // banner). The exit ends every window's loop now, as from any other window, so
  // that the call returns, the run stops, and quit writes the log and ends the
  // program.
  QCoreApplication::exit(0);
}

void CMainWindow::ShowControlBar(int nBar, bool bShow) {
  if (nBar == AFX_IDW_STATUS_BAR) {
    statusBar()->setVisible(bShow);
    return;
  }
  if (QToolBar* bar = Bar(nBar == AFX_IDW_TOOLBAR ? IDR_MAINFRAME : nBar)) bar->setVisible(bShow);
}

QMargins CMainWindow::FrameMargins() const {
  const QWindow* window = windowHandle();
  return isVisible() && window ? window->frameMargins() : QMargins();
}

bool CMainWindow::GetWindowRect(CRect& rc) const {
  const QRect r = geometry().marginsAdded(FrameMargins());
  rc = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return true;
}

bool CMainWindow::GetFrameExtents(CRect& rcExtents) const {
  const QMargins m = FrameMargins();
  if (m.isNull()) return false;
  rcExtents = CRect{m.left(), m.top(), m.right(), m.bottom()};
  return true;
}

CSize CMainWindow::GetMinInsideSize() const {
  const QSize size = minimumSize().expandedTo(minimumSizeHint());
  return CSize{size.width(), size.height()};
}

FrameState CMainWindow::GetFrameState() const { return FrameStateOf(windowState(), ReadNetWmStates(windowHandle())); }

void CMainWindow::RestoreWindow() {
  const Qt::WindowStates state = windowState();
  NetWmStates leave = ReadNetWmStates(windowHandle());
  // Qt leaves a maximize both ways itself.
  if (state & Qt::WindowMaximized) leave.bHorizontally = leave.bVertically = false;
  LeaveNetWmStates(windowHandle(), leave);
  setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void CMainWindow::SetInsideRect(const CRect& rc, bool bActivate) {
  setGeometry(rc.left, rc.top, std::max(rc.Width(), 1), std::max(rc.Height(), 1));
  if (bActivate) Activate();
}

void CMainWindow::SetUnframedRect(const CRect& rc, bool bActivate) {
  setGeometry(rc.left, rc.top, std::max(rc.Width(), 1), std::max(rc.Height(), 1));
  // Placed as a frame, the window moves once the window system frames it, which
  // tells that the frame is known.
  if (QWindow* window = windowHandle()) window->setFramePosition(QPoint(rc.left, rc.top));
  else move(rc.left, rc.top);
  if (bActivate) Activate();
}

void CMainWindow::Activate() {
  show();
  raise();
  activateWindow();
}

void CMainWindow::SetInsideSize(const CSize& size) { resize(std::max(size.cx, 1), std::max(size.cy, 1)); }

bool CMainWindow::GetWorkArea(const CPoint& pt, CRect& rcWork) const {
  QScreen* screen = QGuiApplication::screenAt(QPoint(pt.x, pt.y));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QRect r = screen->availableGeometry();
  rcWork = CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return true;
}

// The frame's code decides what, if anything, these call for.
void CMainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  m_frame.OnFrameChanged();
}

void CMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  m_frame.OnFrameChanged();
}

void CMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  m_frame.OnFrameChanged();
}

void CMainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) m_frame.OnFrameChanged();
}

void CMainWindow::SetWindowText(const std::string& strText) { setWindowTitle(ToQString(strText)); }

QToolBar* CMainWindow::Bar(int nBar) const {
  auto it = m_bars.find(nBar);
  return it == m_bars.end() ? nullptr : it->second;
}

bool CMainWindow::CreateToolBar(const ToolbarResource& toolbar) {
  auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
  bar->setObjectName(QStringLiteral("MainToolBar"));
  addToolBar(Qt::TopToolBarArea, bar);
  AddButtons(bar, toolbar);
  m_bars[toolbar.resourceId] = bar;
  return true;
}

bool CMainWindow::CreateStatusBar(const std::vector<std::string>& indicators) {
  for (size_t n = 0; n < indicators.size(); ++n) {
    auto* pane = new QLabel(ToQString(indicators[n]), this);
    if (n == 0) {
      statusBar()->addWidget(pane, 1);
    } else {
      pane->setAlignment(Qt::AlignCenter);
      pane->setFrameShape(QFrame::Panel);
      pane->setFrameShadow(QFrame::Sunken);
      // Wide enough for the indicator and for the texts the view puts in its place.
      pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
      statusBar()->addPermanentWidget(pane);
    }
    m_panes.push_back(pane);
  }
  return true;
}

bool CMainWindow::CreateReBar(int nBar, CDialogBar& dialogBar, const ToolbarResource& toolbar) {
  auto* rebar = new QToolBar(this);
  rebar->setObjectName(QStringLiteral("ReBar%1").arg(nBar));
  // Each rebar takes a row of its own under the main toolbar.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, rebar);
  auto* holder = new QWidget(rebar);
  auto* builder = new CDialogBuilder(dialogBar, holder);
  builder->Attach();
  rebar->addWidget(holder);
  rebar->addSeparator();
  AddButtons(rebar, toolbar);
  rebar->hide();
  m_bars[nBar] = rebar;
  return true;
}

void CMainWindow::AddButtons(QToolBar* bar, const ToolbarResource& toolbar) {
  // The strip holds one glyph per button in button order, separators left out.
  // Read through the core's check, so that a pipe or a huge file in place of the
  // bitmap cannot hang or swamp the start.
  QImage strip;
  std::string strBytes;
  if (ReadWholeFile(m_pDoc->m_strWorkDir + ToolbarBitmapFile(toolbar.resourceId), strBytes, kMaxBitmapFileBytes))
    strip.loadFromData(reinterpret_cast<const uchar*>(strBytes.data()), static_cast<int>(strBytes.size()), "BMP");
  const QSize glyph(toolbar.buttonWidth, toolbar.buttonHeight);
  if (!strip.isNull()) bar->setIconSize(glyph);
  int nGlyph = 0;
  for (const ToolbarButton& button : toolbar.buttons) {
    if (button.id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* action = bar->addAction(ShortName(button.tip));
    action->setToolTip(ToQString(button.tip));
    action->setData(button.id);
    QRect source(nGlyph * glyph.width(), 0, glyph.width(), glyph.height());
    if (!strip.isNull() && strip.rect().contains(source)) {
      QPixmap image = QPixmap::fromImage(strip.copy(source));
      // The button face colour of the artwork lets the bar's own colour through.
      image.setMask(image.createMaskFromColor(QColor(strip.pixel(source.topLeft())), Qt::MaskInColor));
      action->setIcon(QIcon(image));
    }
    ++nGlyph;
    unsigned id = button.id;
    connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
    m_buttons.push_back(action);
  }
}

void CMainWindow::BuildAccelerators() {
  for (const Accelerator& accel : MainAccelerators()) {
    auto* shortcut = new QShortcut(KeyOf(accel), this);
    unsigned id = accel.id;
    connect(shortcut, &QShortcut::activated, this, [this, id] { m_router.Execute(id); });
    m_shortcuts.push_back(Shortcut{shortcut, id, !(accel.flags & FVIRTKEY)});
  }
  // F1 is the platform's own help key, no entry of the accelerator table.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &CMainWindow::HelpKey);
}

void CMainWindow::HelpKey() {
  // The splash stands in front of the frame: a key while it shows is its own.
  if (m_pSplash && !m_pSplash->IsEnded()) {
    m_pSplash->OnHelpInfo();
    return;
  }
  m_router.Execute(ID_HELP);
}

void CMainWindow::UpdateCommandStates() {
  for (QAction* action : m_buttons) {
    auto* bar = qobject_cast<QWidget*>(action->parent());
    if (bar && !bar->isVisible()) continue;
    CCmdUI state(action->data().toUInt());
    m_router.Update(state);
    action->setEnabled(state.m_bEnabled);
    if (state.m_bCheckSet && !action->isCheckable()) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(state.m_nCheck != 0);
  }
  // A disabled key goes on to the focused widget, so the canvas and the scroll
  // area still see arrows and letters no command takes. The letters belong to the
  // script recorder alone: elsewhere they are the canvas's keys.
  for (const Shortcut& s : m_shortcuts) {
    CCmdUI state(s.id);
    m_router.Update(state);
    s.shortcut->setEnabled(state.m_bEnabled && (!s.typed || m_pDoc->m_bScriptRecorderOpen));
  }
  if (m_pSplash && m_pSplash->IsEnded()) CloseSplash();
}

void CMainWindow::ShowSplash() {
  if (m_pSplash) return;
  m_pSplash = std::make_unique<CDlgSplash>();
  m_pSplash->Create();
  auto* builder = dynamic_cast<CDialogBuilder*>(m_pSplash->Window());
  if (!builder) return;
  QWidget* window = builder->Host()->window();
  window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  QPalette white = window->palette();
  white.setColor(QPalette::Window, Qt::white);
  window->setPalette(white);
  window->setAutoFillBackground(true);
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
  window->show();
  window->move(geometry().center() - window->rect().center());
  window->raise();
  window->activateWindow();
}

void CMainWindow::CloseSplash() {
  if (!m_pSplash) return;
  if (auto* builder = dynamic_cast<CDialogBuilder*>(m_pSplash->Window())) {
    QWidget* window = builder->Host()->window();
    window->removeEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>()) child->removeEventFilter(this);
  }
  m_pSplash->DestroyWindow();
  m_pSplash.reset();
}

// Any key or mouse button on the splash ends it.
bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (m_pSplash && !m_pSplash->IsEnded()) {
    if (event->type() == QEvent::KeyPress) {
      m_pSplash->OnKeyDown();
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        m_pSplash->OnRButtonDown();
      else
        m_pSplash->OnLButtonDown();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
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
    // The recent-file list puts one item for each of its files in its item's place.
    const unsigned last = item.id == ID_FILE_MRU_FILE1 ? ID_FILE_MRU_FILE4 : item.id;
    for (unsigned id = item.id; id <= last; ++id) {
      // The text after the tab shows in the key column; the accelerator table, not
      // the menu, binds the keys.
      QAction* action = menu->addAction(ToQString(item.text));
      action->setData(id);
      action->setCheckable(item.checked);
      action->setChecked(item.checked);
      action->setEnabled(!item.grayed);
      action->setVisible(id == item.id);
      connect(action, &QAction::triggered, this, [this, id] { m_router.Execute(id); });
    }
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  connect(menu, &QMenu::aboutToHide, this, [this, menu] { EnableMenu(menu); });
}

void CMainWindow::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    unsigned id = action->data().toUInt();
    if (id == 0 || action->isSeparator() || action->menu()) continue;
    CCmdUI state(id);
    m_router.Update(state);
    action->setEnabled(state.m_bEnabled);
    action->setVisible(state.m_bVisible);
    if (state.m_bCheckSet && !action->isCheckable()) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(state.m_nCheck != 0);
    if (state.m_bTextSet) {
      QString shortcut;
      if (qsizetype tab = action->text().indexOf(QLatin1Char('\t')); tab >= 0) shortcut = action->text().mid(tab);
      action->setText(ToQString(state.m_strText) + shortcut);
    }
  }
}

// Closed menus keep every item enabled, as a menu that is not open decides nothing:
// the router asks the update handlers itself before it runs a command.
void CMainWindow::EnableMenu(QMenu* menu) {
  for (QAction* action : menu->actions())
    if (action->data().toUInt() != 0) action->setEnabled(true);
}

}  // namespace tavrin
