#pragma once
// The rows of a CS_MANYROWS list view as its view sees them: read from the
// dialog's model only as the view paints them, so that a script of hundreds of
// thousands of lines costs no item per row here. Each sync with the dialog
// tells the view only what changed since the last: rows added at the end,
// rows taken away or put in, rows redrawn, pictures and selection.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointF>

#include "ListViewDelegate.h"
#include "ManyRowsView.h"
#include "platform/Dialog.h"

namespace tavrin {

class CListRowsModel : public QAbstractListModel {
 public:
  // fnState gives the dialog's control, or null once the dialog has gone; the
  // model is a child of view, which shows it with a CListViewDelegate.
  CListRowsModel(std::function<const ControlState*()> fnState, CManyRowsView* view);

  int rowCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Tells the view of every change of the control's rows since the last call,
  // and selects the rows the control selects.
  void Sync(const ControlState& state);
  // The user selected or cleared a row, and the control took it.
  void UserSelected(int row, bool selected);
  // How wide the widest row is drawn; 0 without rows.
  int WidestRow() const { return m_nWidest; }

 private:
  // A row of the view as last synced.
  struct Row {
    std::uint64_t revision = 0;
    int image = -1;
    int width = 0;
    bool selected = false;  // as the view's selection holds it
  };
  // A stretch of the rows where the control's differ from the view's: at
  // index at of the new rows, removed of the view's rows give way to
  // inserted of the control's.
  struct Edit {
    int at = 0;
    int removed = 0;
    int inserted = 0;
  };
  // What data() converted of a row.
  struct Converted {
    std::uint64_t revision = 0;
    QFont font;  // the marks' font
    QString text;
    QList<QPointF> marks;
    bool bMarks = false;
  };

  // The rows' pictures as icons, and the view's icons as large as the
  // largest; true when they changed.
  bool SyncIcons(const ControlState& state);
  // The edits that make the view's rows the control's, in order; false when
  // no walk of the two in step finds them (rows moved), or they are so many
  // that showing the rows afresh costs less.
  bool FindEdits(const std::vector<ListItem>& items, std::vector<Edit>& edits) const;
  void ShowAfresh(const std::vector<ListItem>& items);
  void ShowEdits(const std::vector<ListItem>& items, const std::vector<Edit>& edits);
  void Append(const std::vector<ListItem>& items);
  // The control's row at index, measured; selected as the view then shows it.
  Row NewRow(const ListItem& item, int index, bool bSelected) const;
  int ShownImage(const ListItem& item) const;
  void SyncSelection(const ControlState& state);
  void UpdateWidest();

  std::function<const ControlState*()> m_fnState;
  CManyRowsView* m_pView;
  std::vector<Row> m_rows;
  // The rows the view has been told of: m_rows' count but while the edits of
  // a sync are told one by one.
  int m_nRows = 0;
  int m_nWidest = 0;
  std::uint64_t m_nRowEdits = 0;
  bool m_bSynced = false;
  QFont m_font;  // the font the rows were measured in
  // The width a row takes beside its text, with a picture [1] and without [0];
  // -1: not measured in this font yet.
  mutable int m_anBeside[2] = {-1, -1};
  CListIcons m_imageList;
  // The rows the view last painted, converted: a handful of screens of them.
  mutable std::unordered_map<int, Converted> m_converted;
};

}  // namespace tavrin
