#pragma once
// How the builder's lists measure and draw the text of a row without laying the
// row out whole: a row is as wide as the sum of its characters' advances, and
// only the part of it in view is drawn, so that rows of a million characters
// cost what the list shows of them.
#include <array>
#include <optional>
#include <unordered_map>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <QStyleOptionViewItem>

class QPainter;
class QWidget;

namespace tavrin {

class CRowText {
 public:
  // No list scrolls usefully further than this; a row is measured no further.
  static constexpr qreal kMaxWidth = 1 << 24;
  // A row is one line of its font high, which its first characters show as
  // well as all of them.
  static constexpr qsizetype kHeightSample = 64;

  // Tabs stop every distance pixels; 0: every 80, as the toolkit's own do.
  void SetTabDistance(qreal distance) { m_distance = distance; }
  qreal TabDistance() const { return m_distance; }

  // The font rows are measured and drawn in. Without kerning or shaping every
  // character stands where the advances before it put it, so that a piece of a
  // row drawn from any character on lines up with the row as measured.
  static QFont Unshaped(QFont font);
  // The space between a row's edge and its text, as the style leaves it.
  static int TextMargin(const QWidget* widget);
  // The colour of a row's text: selected or not, enabled or not, active or not.
  static QColor TextColor(const QStyleOptionViewItem& item);

  // How far text reaches in font, tabs at the stops; no further than kMaxWidth.
  qreal Width(const QFont& font, QStringView text) const;
  // Where text's characters stand in font: (index, x) every few thousand
  // characters, then (length, width). Drawing a row scrolled far to the right
  // starts from the nearest of them instead of from the row's first character.
  QList<QPointF> Marks(const QFont& font, QStringView text) const;

  struct DrawOptions {
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Text wider than its area ends in an ellipsis at the area's right edge.
    bool bElide = false;
    // What Marks() gave for this text and font, or null.
    const QList<QPointF>* marks = nullptr;
  };
  // Draws text in font from area's left edge, or as aligned in area when it
  // fits, on area's middle line; only what lies inside shown is drawn.
  void Draw(QPainter* painter, const QFont& font, const QRectF& area, const QRectF& shown, const QString& text,
            const DrawOptions& options) const;

  // The characters of row text converted, measured or drawn by the program so
  // far: the work its lists do for their text, which tests compare.
  static qint64 Work();
  static void AddWork(qsizetype characters);

 private:
  // The advance of each character in one font, asked of the font once.
  class CAdvances {
   public:
    void Use(const QFont& font);
    // The advance of the character at pos, and in length how many code units it takes.
    qreal Of(QStringView text, qsizetype pos, qsizetype& length);
    qreal OfChar(QChar ch) const { return m_metrics->horizontalAdvance(ch); }

   private:
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    std::array<qreal, 256> m_latin1{};  // negative: not asked yet
    std::unordered_map<char16_t, qreal> m_other;
  };

  // A character of a row and where it stands.
  struct Place {
    qsizetype pos = 0;
    qreal x = 0;
  };

  qreal TabStop() const;
  // Walks text from the character at from until a character starts past limit
  // or the text ends: fnChar(pos, length, x, advance) for each character,
  // fnTab() for each tab. Returns the first character not walked and where it
  // stands. The font is the one last given to m_advances.
  template <class FChar, class FTab>
  Place Walk(QStringView text, Place from, qreal limit, FChar&& fnChar, FTab&& fnTab) const;

  qreal m_distance = 0;
  mutable CAdvances m_advances;
};

}  // namespace tavrin
