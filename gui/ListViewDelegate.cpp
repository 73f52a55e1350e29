#include "ListViewDelegate.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>

namespace tavrin {

QSize CListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  if (!item.text.isEmpty()) return size;
  // An empty row measures no text line; measured with a space it is as high as the rest.
  item.text = QStringLiteral(" ");
  item.features |= QStyleOptionViewItem::HasDisplay;
  const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  const QSize line = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
  size.setHeight(std::max(size.height(), line.height()));
  return size;
}

}  // namespace tavrin
