#pragma once
// How the builder's list boxes and text-row lists draw and measure their rows:
// tabs at the dialog's stops, rows as wide as the extent the dialog gave or as
// their widest row, so that a long row scrolls sideways instead of being cut.
// A row is never laid out whole: it is measured from its characters' advances,
// and only the part of it in view is drawn, so that rows of thousands of
// characters cost what the list shows of them.
#include <array>
#include <optional>
#include <unordered_map>

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <QStyledItemDelegate>

class QListWidget;

namespace tavrin {

class CListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit CListBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetDistance(qreal distance) { m_distance = distance; }
  qreal Distance() const { return m_distance; }
  void SetExtent(int extent) { m_extent = extent; }
  int Extent() const { return m_extent; }

  // The widest row of the list as painted: its text, tabs at the list's stops, and
  // the margins either side. Measured again only when the rows, stops or font change.
  int WidestRow(const QListWidget* list, bool bRowsChanged);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The advance of each character in one font, asked of the font once.
  class CAdvances {
   public:
    void Use(const QFont& font);
    // The advance of the character at pos, and in length how many code units it takes.
    qreal Of(QStringView text, qsizetype pos, qsizetype& length);

   private:
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
    std::array<qreal, 256> m_latin1{};  // negative: not asked yet
    std::unordered_map<char16_t, qreal> m_other;
  };

  qreal TabStop() const;
  // How far a row's text reaches, tabs at the list's stops, in the font the
  // rows are drawn with; no further than any list scrolls.
  qreal RowWidth(const QFont& font, QStringView text) const;
  // Walks text from its start until a character starts past limit: fnChar(pos,
  // length, x, advance) for each character, fnTab() for each tab. Returns the x
  // where the walk ended. The font is the one last given to m_advances.
  template <class FChar, class FTab>
  qreal Walk(QStringView text, qreal limit, FChar&& fnChar, FTab&& fnTab) const;

  qreal m_distance = 0;
  int m_extent = 0;
  int m_widest = 0;
  qreal m_measuredDistance = -1;
  QFont m_measuredFont;
  mutable CAdvances m_advances;
};

}  // namespace tavrin
