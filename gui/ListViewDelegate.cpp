#include "ListViewDelegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>

#include "ListViewTree.h"
#include "PictureWidget.h"

namespace tavrin {

namespace {

// Wider than any row is measured, so that the style gives the text all but the
// picture and the margins.
constexpr int kLayoutWidth = 1 << 25;

const QStyle* StyleOf(const QStyleOptionViewItem& item) {
  return item.widget ? item.widget->style() : QApplication::style();
}

// A blank in place of a row's text: the style lays the row out as one with
// text, with the margins a text gets, and lays out nothing long.
void StandInForText(QStyleOptionViewItem& item) {
  item.text = QStringLiteral(" ");
  item.features |= QStyleOptionViewItem::HasDisplay;
}

// The marks a row keeps of its text, or null when it keeps none.
const QList<QPointF>* MarksOf(const QModelIndex& index, QList<QPointF>& marks) {
  if (index.column() != 0) return nullptr;
  const QVariant kept = index.data(CListViewDelegate::kMarksRole);
  if (!kept.isValid()) return nullptr;
  marks = kept.value<QList<QPointF>>();
  return marks.isEmpty() ? nullptr : &marks;
}

}  // namespace

QSize CListViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QStyle* style = StyleOf(item);
  if (item.text.isEmpty()) {
    // An empty row measures no text line; measured with a blank it is as high as the rest.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    StandInForText(item);
    const QSize line = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
    size.setHeight(std::max(size.height(), line.height()));
    return size;
  }
  const QString text = item.text;
  QList<QPointF> kept;
  const QList<QPointF>* marks = MarksOf(index, kept);
  const qreal textWidth = marks && marks->last().x() == static_cast<qreal>(text.size()) ? marks->last().y()
                                                                                        : m_text.Width(item.font, text);
  item.text.truncate(CRowText::kHeightSample);
  QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
  size.setWidth(BesideText(item, size.height()) + static_cast<int>(std::ceil(textWidth)));
  return size;
}

int CListViewDelegate::WidthBesideText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  StandInForText(item);
  const QSize line = StyleOf(item)->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
  return BesideText(item, line.height());
}

int CListViewDelegate::BesideText(QStyleOptionViewItem item, int height) {
  // As wide as the text drawn where paint() draws it.
  StandInForText(item);
  item.rect = QRect(0, 0, kLayoutWidth, height);
  const int nOther =
      kLayoutWidth - StyleOf(item)->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).width();
  return nOther + 2 * CRowText::TextMargin(item.widget);
}

void CListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // A row without text has nothing to lay out.
  if (item.text.isEmpty()) return QStyledItemDelegate::paint(painter, option, index);
  const QString text = item.text;
  StandInForText(item);
  const QWidget* widget = item.widget;
  const auto* tree = dynamic_cast<const IWideRows*>(widget);
  if (tree && tree->RowsWidth() > 0 && index.column() == 0) {
    // Rows wider than a column can be: each as wide as the widest, where the list scrolled them.
    item.rect = QRect(item.rect.left() + tree->RowsLeft(), item.rect.top(),
                      std::max(item.rect.width(), tree->RowsWidth()), item.rect.height());
  }
  const QStyle* style = StyleOf(item);
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const int margin = CRowText::TextMargin(widget);
  const QRectF area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
  QRectF shown = area;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) shown &= QRectF(view->viewport()->rect());
  QList<QPointF> kept;
  CRowText::DrawOptions draw;
  draw.color = CRowText::TextColor(item);
  draw.alignment = item.displayAlignment;
  draw.bElide = item.textElideMode != Qt::ElideNone;
  draw.marks = MarksOf(index, kept);
  m_text.Draw(painter, item.font, area, shown, text, draw);
}

bool CListIcons::Sync(const std::vector<CDrawSurface>& images) {
  bool bChanged = pictures.size() != images.size();
  for (size_t n = 0; !bChanged && n < images.size(); ++n)
    bChanged = pictures[n] != (images[n].IsEmpty() ? QImage() : SurfaceImage(images[n]));
  if (!bChanged) return false;
  pictures.clear();
  icons.clear();
  for (const CDrawSurface& picture : images) {
    pictures.push_back(picture.IsEmpty() ? QImage() : SurfaceImage(picture).copy());
    icons.append(picture.IsEmpty() ? QIcon() : QIcon(QPixmap::fromImage(pictures.back())));
  }
  return true;
}

}  // namespace tavrin
