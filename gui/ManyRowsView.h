#pragma once
// The view of a CS_MANYROWS list: rows of one height, one column, drawn by the
// builder's list delegate as its other lists draw theirs. A row's place is its
// index times the height, so that adding, painting or scrolling to a row costs
// the same in a list of ten rows as in one of hundreds of thousands; the
// toolkit's trees lay every row out again on each change. Otherwise it looks
// and steps as the builder's other lists (CListViewTree): it scrolls by whole
// rows, pages as they do, draws a row and its focus frame as they do, and
// scrolls sideways half its width a step, as far as the width given for the rows.
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QTimer>

#include "ListViewTree.h"

namespace tavrin {

class CManyRowsView : public QAbstractItemView, public IWideRows {
 public:
  explicit CManyRowsView(QWidget* parent);

  // The rows' width, at least the window's.
  void SetRowsWidth(int width);
  int RowsWidth() const override { return m_nRowsWidth; }
  int RowsLeft() const override { return -horizontalScrollBar()->value(); }
  // How the view lays out and draws a row, for measuring rows it does not draw.
  QStyleOptionViewItem RowOption() const;

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void setModel(QAbstractItemModel* model) override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return horizontalScrollBar()->value(); }
  // The vertical scroll bar counts rows.
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reset() override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  // Every row's height: the first row's, or a line of the font's without rows.
  int RowHeight() const;
  int RowCount() const;
  // The row at the top of the viewport.
  int TopRow() const { return verticalScrollBar()->value(); }
  // The row under y in the viewport, which may lie before the first or past the last.
  int RowAt(int y) const;
  // The row a page up or down from row, as the toolkit's trees find it.
  int PageUpFrom(int row) const;
  int PageDownFrom(int row) const;
  void ScrollNow(const QModelIndex& index, ScrollHint hint);
  void PaintRow(QPainter& painter, const QStyleOptionViewItem& option, int row) const;
  // The scroll put off while the list followed a moment ago, and the scroll
  // range rows added out of sight left behind.
  void Follow();

  // How often the list follows rows added and scrolled to: about a frame.
  static constexpr qint64 kFollowMs = 40;

  int m_nRowsWidth = 0;
  mutable int m_nRowHeight = 0;  // 0: to be measured
  QElapsedTimer m_sinceScroll;
  QTimer m_follow;
  QPersistentModelIndex m_pendingScroll;
  ScrollHint m_pendingHint = EnsureVisible;
  bool m_bGeometryDue = false;
  bool m_bCurrentMoving = false;  // the current row moves: the list shows it at once
};

}  // namespace tavrin
