#include "ManyRowsView.h"

#include <algorithm>
#include <climits>

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace tavrin {

CManyRowsView::CManyRowsView(QWidget* parent) : QAbstractItemView(parent) {
  setSelectionBehavior(SelectRows);
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  setTextElideMode(Qt::ElideNone);
  m_follow.setSingleShot(true);
  connect(&m_follow, &QTimer::timeout, this, [this] { Follow(); });
  connect(this, &QAbstractItemView::iconSizeChanged, this, [this] {
    m_nRowHeight = 0;
    updateGeometries();
  });
}

void CManyRowsView::SetRowsWidth(int width) {
  width = std::max(width, 0);
  if (width == m_nRowsWidth) return;
  m_nRowsWidth = width;
  updateGeometries();
  viewport()->update();
}

QStyleOptionViewItem CManyRowsView::RowOption() const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // One column: a row is drawn whole, its picture selected with its text.
  option.showDecorationSelected = true;
  option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  return option;
}

int CManyRowsView::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int CManyRowsView::RowHeight() const {
  if (m_nRowHeight > 0) return m_nRowHeight;
  int height = 0;
  if (RowCount() > 0) height = itemDelegate()->sizeHint(RowOption(), model()->index(0, 0, rootIndex())).height();
  if (height <= 0) height = QFontMetrics(font()).height();
  m_nRowHeight = std::max(height, 1);
  return m_nRowHeight;
}

int CManyRowsView::RowAt(int y) const {
  const long long top = static_cast<long long>(y) + verticalOffset();
  if (top < 0) return -1;
  return static_cast<int>(std::min<long long>(top / RowHeight(), INT_MAX));
}

QRect CManyRowsView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const long long top = static_cast<long long>(index.row()) * RowHeight() - verticalOffset();
  const int y = static_cast<int>(std::clamp<long long>(top, INT_MIN / 2, INT_MAX / 2));
  return {0, y, viewport()->width(), RowHeight()};
}

QModelIndex CManyRowsView::indexAt(const QPoint& point) const {
  const int row = RowAt(point.y());
  if (row < 0 || row >= RowCount() || point.x() < 0 || point.x() >= viewport()->width()) return {};
  return model()->index(row, 0, rootIndex());
}

void CManyRowsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  // A run adds and shows rows far faster than anyone reads them: the list
  // follows at most once a frame, not once a row, so that a long log costs
  // the run little more than its lines.
  if (m_sinceScroll.isValid() && m_sinceScroll.elapsed() < kFollowMs) {
    m_pendingScroll = index;
    m_pendingHint = hint;
    if (!m_follow.isActive()) m_follow.start(static_cast<int>(kFollowMs - m_sinceScroll.elapsed()));
    return;
  }
  ScrollNow(index, hint);
}

void CManyRowsView::Follow() {
  if (m_bGeometryDue) updateGeometries();
  if (!m_pendingScroll.isValid()) return;
  const QModelIndex index = m_pendingScroll;
  m_pendingScroll = QPersistentModelIndex();
  ScrollNow(index, m_pendingHint);
}

void CManyRowsView::ScrollNow(const QModelIndex& index, ScrollHint hint) {
  if (m_bGeometryDue) updateGeometries();
  m_sinceScroll.start();
  const long long height = RowHeight();
  const long long top = index.row() * height;
  const long long shown = viewport()->height();
  long long value = verticalScrollBar()->value();
  switch (hint) {
    case PositionAtTop: value = top; break;
    case PositionAtBottom: value = top + height - shown; break;
    case PositionAtCenter: value = top + height / 2 - shown / 2; break;
    case EnsureVisible:
      if (top < value) value = top;
      else if (top + height > value + shown) value = top + height - shown;
      break;
  }
  verticalScrollBar()->setValue(static_cast<int>(std::clamp<long long>(value, 0, INT_MAX)));
}

QModelIndex CManyRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = RowCount();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  int row = current.isValid() ? current.row() : -1;
  const int page = std::max(1, viewport()->height() / RowHeight());
  switch (action) {
    case MoveUp:
    case MovePrevious: row = row < 0 ? 0 : row - 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row = row < 0 ? page : row + page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count - 1; break;
    case MoveLeft:
    case MoveRight: {
      // One column: the arrows scroll the rows sideways and the row stays.
      QScrollBar* bar = horizontalScrollBar();
      bar->setValue(bar->value() + (action == MoveLeft ? -bar->singleStep() : bar->singleStep()));
      return current;
    }
  }
  return model()->index(std::clamp(row, 0, count - 1), 0, rootIndex());
}

void CManyRowsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int count = RowCount();
  const int first = std::max(RowAt(std::min(rect.top(), rect.bottom())), 0);
  const int last = std::min(RowAt(std::max(rect.top(), rect.bottom())), count - 1);
  QItemSelection rows;
  if (first <= last) rows.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
  selectionModel()->select(rows, command);
}

QRegion CManyRowsView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect shown = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    const QRect top = visualRect(model()->index(range.top(), 0, rootIndex()));
    const QRect bottom = visualRect(model()->index(range.bottom(), 0, rootIndex()));
    region += QRect(top.topLeft(), bottom.bottomRight()).intersected(shown);
  }
  return region;
}

void CManyRowsView::updateGeometries() {
  m_bGeometryDue = false;
  const int height = RowHeight();
  const QSize shown = viewport()->size();
  QScrollBar* down = verticalScrollBar();
  down->setSingleStep(height);
  down->setPageStep(std::max(shown.height(), 1));
  const long long total = static_cast<long long>(RowCount()) * height;
  down->setRange(0, static_cast<int>(std::clamp<long long>(total - shown.height(), 0, INT_MAX)));
  QScrollBar* across = horizontalScrollBar();
  across->setSingleStep(std::max(QFontMetrics(font()).averageCharWidth() * 2, 1));
  across->setPageStep(std::max(shown.width(), 1));
  across->setRange(0, std::max(0, m_nRowsWidth - shown.width()));
  QAbstractItemView::updateGeometries();
}

void CManyRowsView::scrollContentsBy(int dx, int dy) {
  // Sideways the delegate draws each row from its new left edge.
  if (dx) {
    viewport()->update();
    return;
  }
  QAbstractItemView::scrollContentsBy(0, dy);
}

void CManyRowsView::paintEvent(QPaintEvent* event) {
  const int count = RowCount();
  if (count == 0 || !model()) return;
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int first = std::max(RowAt(area.top()), 0);
  const int last = std::min(RowAt(area.bottom()), count - 1);
  const QStyleOptionViewItem option = RowOption();
  const QModelIndex current = currentIndex();
  const bool bFocus = hasFocus() && current.isValid();
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    QStyleOptionViewItem item = option;
    item.rect = visualRect(index);
    if (isActiveWindow()) item.state |= QStyle::State_Active;
    else item.state &= ~QStyle::State_Active;
    if (selectionModel()->isSelected(index)) item.state |= QStyle::State_Selected;
    if (bFocus && row == current.row()) item.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, item, index);
  }
}

void CManyRowsView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    m_nRowHeight = 0;
    updateGeometries();
  }
  QAbstractItemView::changeEvent(event);
}

void CManyRowsView::reset() {
  QAbstractItemView::reset();
  m_nRowHeight = 0;
  updateGeometries();
  viewport()->update();
}

void CManyRowsView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsInserted(parent, start, end);
  // The first row sets every row's height.
  if (start == 0) m_nRowHeight = 0;
  // The rows from the first new one down move; those above stay as drawn.
  const int top = std::max(visualRect(model()->index(start, 0, rootIndex())).top(), 0);
  if (m_nRowHeight > 0 && top >= viewport()->height()) {
    // Out of sight: only the scroll bar changes, with the list's next move.
    m_bGeometryDue = true;
    if (!m_follow.isActive()) m_follow.start(kFollowMs);
    return;
  }
  updateGeometries();
  viewport()->update(QRect(0, top, viewport()->width(), viewport()->height() - top));
}

void CManyRowsView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
  if (start == 0) m_nRowHeight = 0;
}

void CManyRowsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (topLeft.row() == 0) m_nRowHeight = 0;
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void CManyRowsView::setModel(QAbstractItemModel* model) {
  QAbstractItemView::setModel(model);
  if (!model) return;
  // Rows taken away shorten the scrolling once they are gone.
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
    updateGeometries();
    viewport()->update();
  });
}

}  // namespace tavrin
