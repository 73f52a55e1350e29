#include "ListBoxDelegate.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

namespace tavrin {

namespace {

// No list scrolls usefully further than this; a row is measured no further.
constexpr qreal kMaxRowWidth = 1 << 24;
// A row is one line of its font high, which its first characters show as well
// as all of them.
constexpr qsizetype kHeightSample = 64;

// Without kerning or shaping every character stands where the advances before
// it put it, so a piece of a row drawn from any character on lines up with the
// row as measured.
QFont UnshapedFont(QFont font) {
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

// The space between a row's edge and its text, as the style leaves it.
int TextMargin(const QWidget* widget) {
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

}  // namespace

void CListBoxDelegate::CAdvances::Use(const QFont& font) {
  if (m_metrics && m_font == font) return;
  m_font = font;
  m_metrics.emplace(font);
  m_latin1.fill(-1);
  m_other.clear();
}

qreal CListBoxDelegate::CAdvances::Of(QStringView text, qsizetype pos, qsizetype& length) {
  const QChar ch = text[pos];
  length = 1;
  if (ch.unicode() < m_latin1.size()) {
    qreal& advance = m_latin1[ch.unicode()];
    if (advance < 0) advance = m_metrics->horizontalAdvance(ch);
    return advance;
  }
  if (ch.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) {
    length = 2;
    return m_metrics->horizontalAdvance(text.mid(pos, 2).toString());
  }
  const auto [it, bAdded] = m_other.try_emplace(ch.unicode(), 0);
  if (bAdded) it->second = m_metrics->horizontalAdvance(ch);
  return it->second;
}

qreal CListBoxDelegate::TabStop() const { return m_distance > 0 ? m_distance : QTextOption().tabStopDistance(); }

template <class FChar, class FTab>
qreal CListBoxDelegate::Walk(QStringView text, qreal limit, FChar&& fnChar, FTab&& fnTab) const {
  const qreal stop = TabStop();
  qreal x = 0;
  for (qsizetype pos = 0; pos < text.size() && x <= limit;) {
    if (text[pos] == u'\t') {
      fnTab();
      x = (std::floor(x / stop) + 1) * stop;
      ++pos;
      continue;
    }
    qsizetype length = 1;
    const qreal advance = m_advances.Of(text, pos, length);
    fnChar(pos, length, x, advance);
    x += advance;
    pos += length;
  }
  return x;
}

qreal CListBoxDelegate::RowWidth(const QFont& font, QStringView text) const {
  m_advances.Use(UnshapedFont(font));
  const auto nothing = [](auto&&...) {};
  return std::min(Walk(text, kMaxRowWidth, nothing, nothing), kMaxRowWidth);
}

int CListBoxDelegate::WidestRow(const QListWidget* list, bool bRowsChanged) {
  if (!bRowsChanged && m_measuredDistance == m_distance && m_measuredFont == list->font()) return m_widest;
  m_measuredDistance = m_distance;
  m_measuredFont = list->font();
  qreal widest = 0;
  for (int i = 0; i < list->count(); ++i) widest = std::max(widest, RowWidth(m_measuredFont, list->item(i)->text()));
  m_widest = list->count() > 0 ? static_cast<int>(std::ceil(widest)) + 2 * TextMargin(list) : 0;
  return m_widest;
}

QSize CListBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.truncate(kHeightSample);
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), widget);
  size.setWidth(m_extent > 0 ? m_extent
                             : static_cast<int>(std::ceil(RowWidth(item.font, text))) + 2 * TextMargin(widget));
  return size;
}

void CListBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.clear();
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  const int margin = TextMargin(widget);
  const QRectF area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
  QRectF shown = area;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) shown &= QRectF(view->viewport()->rect());
  if (text.isEmpty() || shown.isEmpty()) return;

  const QFont font = UnshapedFont(item.font);
  m_advances.Use(font);
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active)  ? QPalette::Active
                                                                            : QPalette::Inactive;
  painter->save();
  painter->setFont(font);
  painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
  painter->setClipRect(area, Qt::IntersectClip);
  QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setWrapMode(QTextOption::NoWrap);
  // Each stretch between tabs is drawn from its first character in view to its
  // last, where the advances before them put them.
  const qreal left = shown.left() - area.left();
  qsizetype begin = -1;
  qsizetype end = 0;
  qreal xBegin = 0;
  const auto draw = [&] {
    if (begin < 0) return;
    painter->drawText(QRectF(area.left() + xBegin, area.top(), kMaxRowWidth, area.height()),
                      text.mid(begin, end - begin), layout);
    begin = -1;
  };
  Walk(
      text, shown.right() - area.left(),
      [&](qsizetype pos, qsizetype length, qreal x, qreal advance) {
        if (x + advance < left) return;
        if (begin < 0) {
          begin = pos;
          xBegin = x;
        }
        end = pos + length;
      },
      draw);
  draw();
  painter->restore();
}

}  // namespace tavrin
