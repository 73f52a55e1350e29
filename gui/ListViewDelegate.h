#pragma once
// How the builder's list views measure and draw their rows: a row is at least
// one line of its font high, text or none, so that the rows of a list, which all
// take the height of its first, stand as far apart whichever row comes first.
// A row is never laid out whole (see CRowText): its height comes from its first
// characters, its width from its characters' advances, or from the marks the
// row keeps of them, and only the part of it in view is drawn.
#include <vector>

#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QStyledItemDelegate>

#include "RowText.h"
#include "platform/DrawSurface.h"

namespace tavrin {

// A list view's image list as the icons its rows show, made again only when
// its pictures change.
struct CListIcons {
  std::vector<QImage> pictures;  // empty where the image list's picture is
  QList<QIcon> icons;
  // True when the pictures changed and the icons were made again.
  bool Sync(const std::vector<CDrawSurface>& images);
  // The index of a row's shown picture, or -1 for none.
  int Shown(int image) const {
    return image >= 0 && image < static_cast<int>(pictures.size()) && !pictures[static_cast<size_t>(image)].isNull()
               ? image
               : -1;
  }
};

class CListViewDelegate : public QStyledItemDelegate {
 public:
  // Where a row keeps the marks of its first column's text (CRowText::Marks),
  // made in the font of its view.
  static constexpr int kMarksRole = Qt::UserRole + 1;

  explicit CListViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  QList<QPointF> Marks(const QFont& font, QStringView text) const { return m_text.Marks(font, text); }
  qreal TextWidth(const QFont& font, QStringView text) const { return m_text.Width(font, text); }
  // What the row at index takes across beside its text: its picture, the
  // margins and the style's own. Rows that all have a picture, or none, take
  // the same, so that a long list is measured by its texts alone.
  int WidthBesideText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // item laid out as a row height pixels high, with initStyleOption done.
  static int BesideText(QStyleOptionViewItem item, int height);

  CRowText m_text;
};

}  // namespace tavrin
