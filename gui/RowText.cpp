#include "RowText.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QWidget>

namespace tavrin {

namespace {

// Characters between two marks of a row: few enough that drawing from a mark
// costs nothing to speak of, many enough that the marks of a row take little room.
constexpr qsizetype kMarkEvery = 2048;

std::atomic<qint64> g_nWork{0};

}  // namespace

qint64 CRowText::Work() { return g_nWork.load(std::memory_order_relaxed); }

void CRowText::AddWork(qsizetype characters) { g_nWork.fetch_add(characters, std::memory_order_relaxed); }

QFont CRowText::Unshaped(QFont font) {
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

int CRowText::TextMargin(const QWidget* widget) {
  const QStyle* style = widget ? widget->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QColor CRowText::TextColor(const QStyleOptionViewItem& item) {
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active)  ? QPalette::Active
                                                                            : QPalette::Inactive;
  return item.palette.color(group,
                            (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
}

void CRowText::CAdvances::Use(const QFont& font) {
  if (m_metrics && m_font == font) return;
  m_font = font;
  m_metrics.emplace(font);
  m_latin1.fill(-1);
  m_other.clear();
}

qreal CRowText::CAdvances::Of(QStringView text, qsizetype pos, qsizetype& length) {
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

qreal CRowText::TabStop() const {
  if (m_distance > 0) return m_distance;
  // The toolkit's text layout puts a tab every 80 pixels where it is given no
  // distance of its own (its option then holds none).
  const qreal distance = QTextOption().tabStopDistance();
  return distance > 0 ? distance : 80;
}

template <class FChar, class FTab>
CRowText::Place CRowText::Walk(QStringView text, Place from, qreal limit, FChar&& fnChar, FTab&& fnTab) const {
  const qreal stop = TabStop();
  qsizetype pos = from.pos;
  qreal x = from.x;
  while (pos < text.size() && x <= limit) {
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
  AddWork(pos - from.pos);
  return {pos, x};
}

qreal CRowText::Width(const QFont& font, QStringView text) const {
  m_advances.Use(Unshaped(font));
  const auto nothing = [](auto&&...) {};
  return std::min(Walk(text, {}, kMaxWidth, nothing, nothing).x, kMaxWidth);
}

QList<QPointF> CRowText::Marks(const QFont& font, QStringView text) const {
  m_advances.Use(Unshaped(font));
  QList<QPointF> marks;
  qsizetype next = kMarkEvery;
  const Place end = Walk(
      text, {}, kMaxWidth,
      [&](qsizetype pos, qsizetype, qreal x, qreal) {
        if (pos < next) return;
        marks.append(QPointF(static_cast<qreal>(pos), x));
        next = pos + kMarkEvery;
      },
      [] {});
  marks.append(QPointF(static_cast<qreal>(text.size()), std::min(end.x, kMaxWidth)));
  return marks;
}

void CRowText::Draw(QPainter* painter, const QFont& font, const QRectF& area, const QRectF& shown, const QString& text,
                    const DrawOptions& options) const {
  if (text.isEmpty() || shown.isEmpty() || area.isEmpty()) return;
  const QFont drawn = Unshaped(font);
  m_advances.Use(drawn);
  // Marks of another text are no help.
  const QList<QPointF>* marks =
      options.marks && !options.marks->isEmpty() && options.marks->last().x() == static_cast<qreal>(text.size())
          ? options.marks
          : nullptr;

  // Whether the text fits its area, asked only where the answer matters, and
  // found by walking no further than the area reaches.
  const Qt::Alignment horizontal = options.alignment & Qt::AlignHorizontal_Mask;
  const bool bAligned = (horizontal & (Qt::AlignRight | Qt::AlignHCenter)) != 0;
  qreal width = -1;
  bool bFits = true;
  if (bAligned || options.bElide) {
    if (marks) {
      width = marks->last().y();
    } else {
      const auto nothing = [](auto&&...) {};
      const Place end = Walk(text, {}, area.width(), nothing, nothing);
      if (end.pos >= text.size()) width = end.x;
    }
    bFits = width >= 0 && width <= area.width();
  }
  qreal xText = 0;  // where the text starts, from the area's left edge
  if (bFits && width >= 0) {
    if (horizontal & Qt::AlignRight) xText = area.width() - width;
    else if (horizontal & Qt::AlignHCenter) xText = (area.width() - width) / 2;
  }
  const bool bElide = options.bElide && !bFits;
  const QString ellipsis(QChar(0x2026));
  const qreal xCut = bElide ? area.width() - m_advances.OfChar(ellipsis[0]) : kMaxWidth;

  // In the text's own x from here on.
  const qreal left = shown.left() - area.left() - xText;
  const qreal right = std::min(shown.right() - area.left() - xText, xCut);
  Place from;
  if (marks) {
    // The last mark at or left of the first character in view.
    const auto it = std::upper_bound(marks->begin(), marks->end(), left,
                                     [](qreal x, const QPointF& mark) { return x < mark.y(); });
    if (it != marks->begin()) from = {static_cast<qsizetype>(std::prev(it)->x()), std::prev(it)->y()};
  }

  painter->save();
  painter->setPen(options.color);
  painter->setFont(drawn);
  painter->setClipRect(area, Qt::IntersectClip);
  QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setWrapMode(QTextOption::NoWrap);
  const qreal x0 = area.left() + xText;
  const auto drawAt = [&](qreal x, const QString& piece) {
    painter->drawText(QRectF(x0 + x, area.top(), kMaxWidth, area.height()), piece, layout);
  };
  // Each stretch between tabs is drawn from its first character in view to its
  // last, where the advances before them put them.
  qsizetype begin = -1;
  qsizetype end = 0;
  qreal xBegin = 0;
  qreal xKept = from.x;  // where the last character before the cut ends
  const auto flush = [&] {
    if (begin < 0) return;
    drawAt(xBegin, text.mid(begin, end - begin));
    begin = -1;
  };
  Walk(
      text, from, right,
      [&](qsizetype pos, qsizetype length, qreal x, qreal advance) {
        if (x + advance > xCut) return;
        xKept = x + advance;
        if (x + advance < left) return;
        if (begin < 0) {
          begin = pos;
          xBegin = x;
        }
        end = pos + length;
      },
      flush);
  flush();
  if (bElide) drawAt(xKept, ellipsis);
  painter->restore();
}

}  // namespace tavrin
