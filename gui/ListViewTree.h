#pragma once
// The tree the builder shows a list view with. A column of the toolkit's is at
// most a million pixels wide, and a script line of a million characters is
// several times that: given a width for its rows, the list scrolls sideways
// over them itself, its one column staying as wide as its window, and its
// delegate draws each row that far to the left.
#include <QTreeWidget>

namespace tavrin {

// What the delegate asks of a list whose rows may be wider than its window.
class IWideRows {
 public:
  // The rows' width; 0: the columns' own, scrolled as the toolkit scrolls them.
  virtual int RowsWidth() const = 0;
  // Where the rows' left edge stands in the window, scrolled sideways: 0 or less.
  virtual int RowsLeft() const = 0;

 protected:
  ~IWideRows() = default;
};

class CListViewTree : public QTreeWidget, public IWideRows {
 public:
  explicit CListViewTree(QWidget* parent);

  void SetRowsWidth(int width);
  int RowsWidth() const override { return m_nRowsWidth; }
  int RowsLeft() const override;

 protected:
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Gives the sideways scroll bar the rows' width again wherever the toolkit
  // gave it the column's, before the place scrolled to is cut to the column.
  void KeepRowsRange();

  int m_nRowsWidth = 0;
};

}  // namespace tavrin
