#pragma once
// The window of a modal or modeless dialog: a QDialog the generic builder fills.
// Closing it or pressing Escape is the Cancel button's click, Enter the default
// button's, so the dialog's own handlers decide whether it ends; F1 asks the
// dialog for its help.
#include <QDialog>
#include <QPoint>

#include "platform/Dialog.h"

namespace tavrin {

class CDialogBuilder;

class CDialogWindow : public QDialog {
  Q_OBJECT
 public:
  CDialogWindow(CDialog& dialog, bool modal, QWidget* parent);
  ~CDialogWindow() override;

  CDialogBuilder& Builder() { return *m_pBuilder; }
  // Shows the dialog's title and, for a modeless dialog, its visibility.
  void SyncTitle();
  // Centres the window over its owner's window, or over the screen without one,
  // keeping it on the screen.
  void CenterOnOwner();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  // The dialog's own client area: its texts and frames, and no control but the
  // colour pickers, which its hints cover.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Moves over texts, frames and colour pickers reach the dialog too, in its
  // own coordinates.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ended();
  void ReportMouseMove(const QMouseEvent& event, QPoint pt);

  CDialogBuilder* m_pBuilder = nullptr;  // child of this window
  bool m_bModal;
  // The last move seen, by its time and place on the screen.
  quint64 m_nLastMoveTime = 0;
  QPoint m_ptLastMove{-1000000, -1000000};
  bool m_bCentred = false;  // the dialog's request was met when the window first showed
  bool m_bPopup;            // no title bar: the window draws its own frame
};

}  // namespace tavrin
