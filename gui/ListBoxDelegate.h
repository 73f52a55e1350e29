#pragma once
// How the builder's list boxes and text-row lists draw and measure their rows:
// tabs at the dialog's stops, rows as wide as the extent the dialog gave or as
// their widest row, so that a long row scrolls sideways instead of being cut.
// A row is never laid out whole (see CRowText).
#include <QFont>
#include <QStyledItemDelegate>

#include "RowText.h"

class QListWidget;

namespace tavrin {

class CListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit CListBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
  void SetDistance(qreal distance) { m_text.SetTabDistance(distance); }
  qreal Distance() const { return m_text.TabDistance(); }
  void SetExtent(int extent) { m_extent = extent; }
  int Extent() const { return m_extent; }

  // The widest row of the list as painted: its text, tabs at the list's stops, and
  // the margins either side. Measured again only when the rows, stops or font change.
  int WidestRow(const QListWidget* list, bool bRowsChanged);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  CRowText m_text;
  int m_extent = 0;
  int m_widest = 0;
  qreal m_measuredDistance = -1;
  QFont m_measuredFont;
};

}  // namespace tavrin
