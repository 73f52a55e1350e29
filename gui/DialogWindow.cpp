#include "DialogWindow.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <qdrawutil.h>

#include "DialogBuilder.h"
#include "QtStrings.h"

namespace tavrin {

CDialogWindow::CDialogWindow(CDialog& dialog, bool modal, QWidget* parent)
    : QDialog(parent), m_bModal(modal), m_bPopup(dialog.GetLayout().frame == DialogFrame::Popup) {
  if (m_bPopup) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // Assigned here, not in the list: building it sends this window events already.
  m_pBuilder = new CDialogBuilder(dialog, this);
  setModal(modal);
  // Dialogs keep the size their controls need; controls shown later make room.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  m_pBuilder->SetEndedHandler([this] { Ended(); });
  m_pBuilder->SetTitleHandler([this] { SyncTitle(); });
  m_pBuilder->SetCenterHandler([this] {
    // Before the window shows, its size is not known yet: the show centres it.
    if (!isVisible()) return;
    m_bCentred = true;
    CenterOnOwner();
  });
  // A dialog's pointer hints go by client position, measured on a window whose
  // controls stood elsewhere than the grid puts them: wherever the pointer
  // rests on the client area, on a text, a frame or a colour picker, the dialog
  // hears where it is.
  setMouseTracking(true);
  for (QWidget* child : findChildren<QWidget*>()) {
    child->setMouseTracking(true);
    child->installEventFilter(this);
  }
}

CDialogWindow::~CDialogWindow() { m_pBuilder->Detach(); }

void CDialogWindow::SyncTitle() {
  CDialog* dialog = m_pBuilder->Dialog();
  if (!dialog) return;
  setWindowTitle(ToQString(dialog->Title()));
  if (!m_bModal && isVisible() != dialog->IsVisible()) setVisible(dialog->IsVisible());
}

void CDialogWindow::CenterOnOwner() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (owner && (!owner->isVisible() || owner->isMinimized())) owner = nullptr;
  QScreen* display = owner ? owner->screen() : screen();
  const QRect area = display ? display->availableGeometry() : QRect();
  const QRect over = owner ? owner->frameGeometry() : area;
  if (over.isEmpty()) return;
  const QSize size = frameGeometry().size();
  QPoint topLeft(over.center().x() - size.width() / 2, over.center().y() - size.height() / 2);
  if (!area.isEmpty()) {
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height())));
  }
  move(topLeft);
}

bool CDialogWindow::event(QEvent* event) {
  // Deleting the window is the one event after which the builder is gone.
  if (event->type() == QEvent::DeferredDelete || !m_pBuilder) return QDialog::event(event);
  CDialogBuilder::CHandlingScope handling(m_pBuilder);
  return QDialog::event(event);
}

void CDialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CDialog* dialog = m_pBuilder->Dialog();
  if (m_bCentred || !dialog || !dialog->IsCenterRequested()) return;
  m_bCentred = true;
  CenterOnOwner();
}

void CDialogWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!m_bPopup) return;
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette());
}

void CDialogWindow::Ended() {
  CDialog* dialog = m_pBuilder->Dialog();
  if (!m_bModal) {
    hide();
    return;
  }
  m_pBuilder->SetInputEnabled(false);
  done(dialog ? dialog->Result() : IDCANCEL);
}

void CDialogWindow::reject() {
  CDialog* dialog = m_pBuilder->Dialog();
  if (!dialog || dialog->IsEnded()) {
    QDialog::reject();
    return;
  }
  // A disabled Cancel button refuses Escape and the close box alike.
  if (const ControlState* cancel = dialog->FindControl(IDCANCEL); cancel && !cancel->enabled) {
    QApplication::beep();
    return;
  }
  dialog->Notify(IDCANCEL, BN_CLICKED);
}

void CDialogWindow::ReportMouseMove(const QMouseEvent& event, QPoint pt) {
  // A move a control leaves to the widgets beneath it reaches each of them in
  // turn, and this window last: the dialog hears of it once.
  const QPoint ptGlobal = event.globalPosition().toPoint();
  if (event.timestamp() == m_nLastMoveTime && ptGlobal == m_ptLastMove) return;
  m_nLastMoveTime = event.timestamp();
  m_ptLastMove = ptGlobal;
  // Over a button, a field or a list the pointer is not on the client area, and
  // the hints stay as they were.
  const QWidget* under = childAt(pt);
  if (under && !m_pBuilder->IsClientArea(under)) return;
  CDialog* dialog = m_pBuilder->Dialog();
  if (dialog && !dialog->IsEnded()) dialog->OnClientMouseMove(pt.x(), pt.y());
}

void CDialogWindow::mouseMoveEvent(QMouseEvent* event) {
  ReportMouseMove(*event, event->position().toPoint());
  QDialog::mouseMoveEvent(event);
}

bool CDialogWindow::eventFilter(QObject* watched, QEvent* event) {
  // A drop-down's list is a window of its own, not part of the dialog's client area.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::MouseMove && widget && widget != this && widget->window() == this) {
    const auto& move = static_cast<const QMouseEvent&>(*event);
    ReportMouseMove(move, widget->mapTo(this, move.position().toPoint()));
  }
  return QDialog::eventFilter(watched, event);
}

void CDialogWindow::mousePressEvent(QMouseEvent* event) {
  CDialog* dialog = m_pBuilder->Dialog();
  if (dialog && !dialog->IsEnded() && event->button() == Qt::RightButton) {
    const QPoint pt = event->position().toPoint();
    // A button leaves a right click to the window beneath it; the click is
    // still on the button, not on the client area.
    const QWidget* under = childAt(pt);
    if (!under || m_pBuilder->IsClientArea(under)) dialog->OnClientRButtonDown(pt.x(), pt.y());
    return;
  }
  QDialog::mousePressEvent(event);
}

void CDialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    if (CDialog* dialog = m_pBuilder->Dialog()) dialog->OnHelpInfo();
    event->accept();
    return;
  }
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Enter presses the default button; without one, the OK button if there is one;
  // without either, it sends OK to a dialog that takes Enter as OK. A hidden default
  // button still takes Enter: a dialog keeps one for Enter alone.
  CDialog* dialog = m_pBuilder->Dialog();
  QPushButton* defaultButton = m_pBuilder->DefaultButton();
  QPushButton* button = defaultButton ? defaultButton : qobject_cast<QPushButton*>(m_pBuilder->Widget(IDOK));
  if (button && (button->isVisible() || button == defaultButton)) {
    if (!button->isEnabled())
      QApplication::beep();
    else if (button->isVisible())
      button->click();
    else if (dialog && !dialog->IsEnded())
      dialog->Notify(m_pBuilder->DefaultButtonId(), BN_CLICKED);
  } else if (!button && dialog && !dialog->IsEnded() && dialog->IsEnterOK()) {
    dialog->Notify(IDOK, BN_CLICKED);
  }
  event->accept();
}

}  // namespace tavrin
