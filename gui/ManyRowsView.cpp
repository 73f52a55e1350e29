#include "ManyRowsView.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace tavrin {

namespace {

int ClampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2)); }

// y / height rounded down, for rows above the viewport too.
long long RowsDown(long long y, long long height) { return y >= 0 ? y / height : -((-y + height - 1) / height); }

}  // namespace

CManyRowsView::CManyRowsView(QWidget* parent) : QAbstractItemView(parent) {
  setSelectionBehavior(SelectRows);
  setVerticalScrollMode(ScrollPerItem);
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
  // Rows are selected whole, their picture with their text.
  option.showDecorationSelected = true;
  option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  return option;
}

int CManyRowsView::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int CManyRowsView::RowHeight() const {
  if (m_nRowHeight > 0) return m_nRowHeight;
  int height = 0;
  if (RowCount() > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    height = itemDelegate()->sizeHint(option, model()->index(0, 0, rootIndex())).height();
  }
  if (height <= 0) height = QFontMetrics(font()).height();
  m_nRowHeight = std::max(height, 1);
  return m_nRowHeight;
}

int CManyRowsView::verticalOffset() const { return ClampToInt(static_cast<long long>(TopRow()) * RowHeight()); }

int CManyRowsView::RowAt(int y) const { return ClampToInt(TopRow() + RowsDown(y, RowHeight())); }

QRect CManyRowsView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const long long top = (static_cast<long long>(index.row()) - TopRow()) * RowHeight();
  return {0, ClampToInt(top), viewport()->width(), RowHeight()};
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
  // the run little more than its lines. The newest request is the one served,
  // and the user's own moves show at once.
  if (!m_bCurrentMoving && m_sinceScroll.isValid() && m_sinceScroll.elapsed() < kFollowMs) {
    m_pendingScroll = index;
    m_pendingHint = hint;
    if (!m_follow.isActive()) m_follow.start(static_cast<int>(kFollowMs - m_sinceScroll.elapsed()));
    return;
  }
  m_pendingScroll = QPersistentModelIndex();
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
  // Whole rows, as the builder's other lists scroll: a row asked for at the
  // bottom has as many whole rows above it as the viewport holds.
  QScrollBar* down = verticalScrollBar();
  const int row = index.row();
  const int top = down->value();
  if (hint == EnsureVisible && row >= top && row < top + down->pageStep()) {
    // in view already
  } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
    down->setValue(row);
  } else {
    const int height = RowHeight();
    const int room = hint == PositionAtCenter ? viewport()->height() / 2 + height - 1 : viewport()->height();
    down->setValue(room > height ? std::max(row - room / height + 1, 0) : row);
  }
  // The one column is as wide as the viewport: only centring moves sideways, to the left edge.
  if (hint == PositionAtCenter) horizontalScrollBar()->setValue(0);
}

int CManyRowsView::PageUpFrom(int row) const {
  const long long above = RowsDown(static_cast<long long>(row - TopRow()) * RowHeight() - viewport()->height(), RowHeight());
  const long long target = TopRow() + above;
  return target < 0 || target >= RowCount() ? 0 : static_cast<int>(target);
}

int CManyRowsView::PageDownFrom(int row) const {
  const long long below = RowsDown(static_cast<long long>(row - TopRow()) * RowHeight() + viewport()->height(), RowHeight());
  const long long target = TopRow() + below;
  return target < 0 || target >= RowCount() ? RowCount() - 1 : static_cast<int>(target);
}

QModelIndex CManyRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = RowCount();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  // Without a current row any key starts at the first.
  if (!current.isValid()) return model()->index(0, 0, rootIndex());
  int row = current.row();
  switch (action) {
    case MoveUp:
    case MovePrevious: row = std::max(row - 1, 0); break;
    case MoveDown:
    case MoveNext: row = std::min(row + 1, count - 1); break;
    case MovePageUp: row = PageUpFrom(row); break;
    case MovePageDown: row = PageDownFrom(row); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = count - 1; break;
    case MoveLeft:
    case MoveRight: {
      // One column: the arrows scroll the rows sideways and the row stays.
      QScrollBar* bar = horizontalScrollBar();
      bar->setValue(bar->value() + (action == MoveLeft ? -bar->singleStep() : bar->singleStep()));
      updateGeometries();
      viewport()->update();
      return current;
    }
  }
  return model()->index(row, 0, rootIndex());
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
  const int count = RowCount();
  const QSize shown = viewport()->size();
  // The scroll bar counts the rows; a page is the rows the viewport holds whole.
  int nInView = shown.height() / RowHeight();
  if (count > 0) nInView = std::max(nInView, 1);
  QScrollBar* down = verticalScrollBar();
  down->setRange(0, std::max(count - nInView, 0));
  down->setPageStep(nInView);
  down->setSingleStep(1);
  QScrollBar* across = horizontalScrollBar();
  across->setPageStep(shown.width());
  across->setSingleStep(std::max(shown.width() / 2, 2));
  across->setRange(0, std::max(0, m_nRowsWidth - shown.width()));
  QAbstractItemView::updateGeometries();
}

void CManyRowsView::scrollContentsBy(int dx, int dy) {
  // Sideways the delegate draws each row from its new left edge.
  if (dx) viewport()->update();
  if (!dy) return;
  // dy counts rows; past a screen of them every row is drawn anew anyway.
  if (std::abs(dy) > std::min(RowCount(), viewport()->height() / RowHeight())) {
    viewport()->update();
    return;
  }
  QAbstractItemView::scrollContentsBy(0, dy * RowHeight());
}

void CManyRowsView::paintEvent(QPaintEvent* event) {
  const int count = RowCount();
  if (count == 0 || !model()) return;
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int first = std::max(RowAt(area.top()), 0);
  const int last = std::min(RowAt(area.bottom()), count - 1);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  for (int row = first; row <= last; ++row) PaintRow(painter, option, row);
}

void CManyRowsView::PaintRow(QPainter& painter, const QStyleOptionViewItem& option, int row) const {
  // As the builder's other lists draw a row of their one column.
  const QModelIndex index = model()->index(row, 0, rootIndex());
  QStyleOptionViewItem rowOption = option;
  rowOption.rect = visualRect(index);
  if (row + 1 < RowCount()) rowOption.state |= QStyle::State_Sibling;
  QStyleOptionViewItem item = rowOption;
  item.showDecorationSelected = true;
  item.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  const bool bSelected = selectionModel()->isSelected(index);
  if (bSelected) item.state |= QStyle::State_Selected;
  if (item.state & QStyle::State_Enabled) {
    QPalette::ColorGroup group = QPalette::Inactive;
    if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
      item.state &= ~QStyle::State_Enabled;
      group = QPalette::Disabled;
    } else if (item.state & QStyle::State_Active) {
      group = QPalette::Active;
    }
    item.palette.setCurrentColorGroup(group);
  }
  QStyleOptionViewItem background = item;
  background.state &= ~QStyle::State_Selected;
  style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &background, &painter, this);
  itemDelegateForIndex(index)->paint(&painter, item, index);

  // The focus frame goes round the whole current row.
  if (!hasFocus() || currentIndex() != index) return;
  QStyleOptionFocusRect frame;
  frame.QStyleOption::operator=(rowOption);
  frame.state |= QStyle::State_KeyboardFocusChange;
  const QPalette::ColorGroup group = (rowOption.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
  frame.backgroundColor = rowOption.palette.color(group, bSelected ? QPalette::Highlight : QPalette::Window);
  frame.rect = style()->visualRect(layoutDirection(), viewport()->rect(), rowOption.rect);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter);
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

void CManyRowsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  m_bCurrentMoving = true;
  QAbstractItemView::currentChanged(current, previous);
  m_bCurrentMoving = false;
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
