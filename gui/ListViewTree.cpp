/*
 * Lets the tree scroll sideways over a set rows width instead of its column's: the horizontal bar
 * is kept ranged over the rows, and a sideways scroll only repaints, for the delegate to shift
 * each row by RowsLeft.
 */
#include "ListViewTree.h"

#include <algorithm>

#include <QScrollBar>

namespace tavrin {

CListViewTree::CListViewTree(QWidget* parent) : QTreeWidget(parent) {
  // The toolkit resets the range from the column on layout; this puts the rows' range back.
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { KeepRowsRange(); });
}

void CListViewTree::SetRowsWidth(int width) {
  width = std::max(width, 0);
  if (width == m_nRowsWidth) return;
  m_nRowsWidth = width;
  if (m_nRowsWidth > 0)
    KeepRowsRange();
  else
    updateGeometries();
  viewport()->update();
}

int CListViewTree::RowsLeft() const { return m_nRowsWidth > 0 ? -horizontalScrollBar()->value() : 0; }

void CListViewTree::KeepRowsRange() {
  if (m_nRowsWidth <= 0) return;
  QScrollBar* bar = horizontalScrollBar();
  // Rows 5000 wide in an 800 viewport give 0 to 4200; rows narrower than the viewport give 0.
  const int nMax = std::max(0, m_nRowsWidth - viewport()->width());
  // Only a real change is set, since setRange emits rangeChanged, which calls back here.
  if (bar->minimum() != 0 || bar->maximum() != nMax) bar->setRange(0, nMax);
}

void CListViewTree::scrollContentsBy(int dx, int dy) {
  if (m_nRowsWidth <= 0) {
    QTreeWidget::scrollContentsBy(dx, dy);
    return;
  }
  // The rows move sideways under a column that stays where it is.
  if (dx) viewport()->update();
  if (dy) QTreeWidget::scrollContentsBy(0, dy);
}

}  // namespace tavrin
