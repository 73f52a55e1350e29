#pragma once
// How the builder's list views measure their rows: a row is at least one line of
// its font high, text or none, so that the rows of a list, which all take the
// height of its first, stand as far apart whichever row comes first.
#include <QStyledItemDelegate>

namespace tavrin {

class CListViewDelegate : public QStyledItemDelegate {
 public:
  explicit CListViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tavrin
