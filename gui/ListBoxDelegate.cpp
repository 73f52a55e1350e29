/*
 * Measures and paints list-box rows with CRowText instead of the style's text layout. The style
 * still draws each row's background, selection and focus. WidestRow keeps its measure until the
 * rows, tab distance or font change.
 */
#include "ListBoxDelegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QStyle>

namespace tavrin {

int CListBoxDelegate::WidestRow(const QListWidget* list, bool bRowsChanged) {
  // Item texts are not compared, so the caller must pass bRowsChanged after any row is added,
  // removed or edited.
  if (!bRowsChanged && m_measuredDistance == Distance() && m_measuredFont == list->font()) return m_widest;
  m_measuredDistance = Distance();
  m_measuredFont = list->font();
  qreal widest = 0;
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, m_text.Width(m_measuredFont, list->item(i)->text()));
  // For example, a widest text of 120.3 px and a margin of 3 gives 121 + 6 = 127. An empty list
  // gives 0, not the two margins.
  m_widest = list->count() > 0 ? static_cast<int>(std::ceil(widest)) + 2 * CRowText::TextMargin(list) : 0;
  return m_widest;
}

QSize CListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // The style sees only a short sample of the text, for the row's height. The width comes from the
  // whole text.
  item.text.truncate(CRowText::kHeightSample);
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
  const int textWidth = static_cast<int>(std::ceil(m_text.Width(item.font, text)));
  // A nonzero extent gives every row that width, whatever its text.
  size.setWidth(m_extent > 0 ? m_extent : textWidth + 2 * CRowText::TextMargin(widget));
  return size;
}

void CListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  // With the text cleared, the style draws no text; m_text draws it below.
  item.text.clear();
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const int margin = CRowText::TextMargin(widget);
  const QRectF area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
  QRectF shown = area;
  // Limited to the part of the text area inside the viewport.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) shown &= QRectF(view->viewport()->rect());
  CRowText::DrawOptions draw;
  draw.color = CRowText::TextColor(item);
  m_text.Draw(painter, item.font, area, shown, text, draw);
}

}  // namespace tavrin
