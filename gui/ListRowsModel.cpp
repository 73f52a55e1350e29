#include "ListRowsModel.h"

#include <algorithm>
#include <cmath>

#include <QItemSelectionModel>

#include "ListViewDelegate.h"
#include "ManyRowsView.h"
#include "QtStrings.h"
#include "RowText.h"

namespace tavrin {

namespace {

// Past this many stretches of changed rows, telling the view of each costs
// more than showing the rows afresh.
constexpr size_t kMaxEdits = 256;
// Rows converted for painting that are kept: several screens of them.
constexpr size_t kMaxConverted = 4096;

}  // namespace

CListRowsModel::CListRowsModel(std::function<const ControlState*()> fnState, CManyRowsView* view)
    : QAbstractListModel(view), m_fnState(std::move(fnState)), m_pView(view) {}

int CListRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nRows; }

QVariant CListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() != 0) return {};
  // The view may ask between the control's change and the next sync.
  const ControlState* state = m_fnState();
  const auto row = static_cast<size_t>(index.row());
  if (!state || row >= state->items.size()) return {};
  const ListItem& item = state->items[row];
  switch (role) {
    case Qt::DisplayRole:
    case CListViewDelegate::kMarksRole: {
      auto it = m_converted.find(index.row());
      const QFont font = m_pView->font();
      if (it == m_converted.end() || it->second.revision != item.revision || item.revision == 0 ||
          it->second.font != font) {
        if (it == m_converted.end() && m_converted.size() >= kMaxConverted) m_converted.clear();
        Converted& converted = m_converted[index.row()];
        converted = Converted{};
        converted.revision = item.revision;
        converted.font = font;
        converted.text = item.columns.empty() ? QString() : ToQString(item.columns[0]);
        CRowText::AddWork(converted.text.size());
        it = m_converted.find(index.row());
      }
      Converted& converted = it->second;
      if (role == Qt::DisplayRole) return converted.text;
      if (!converted.bMarks) {
        // Where a row scrolled far to the right starts to be drawn from.
        const auto* rows = static_cast<const CListViewDelegate*>(m_pView->itemDelegate());
        converted.marks = rows->Marks(font, converted.text);
        converted.bMarks = true;
      }
      return QVariant::fromValue(converted.marks);
    }
    case Qt::DecorationRole: {
      const int image = m_imageList.Shown(item.image);
      return image >= 0 ? QVariant(m_imageList.icons[image]) : QVariant();
    }
    default:
      return {};
  }
}

int CListRowsModel::ShownImage(const ListItem& item) const { return m_imageList.Shown(item.image); }

bool CListRowsModel::SyncIcons(const ControlState& state) {
  if (!m_imageList.Sync(state.images)) return false;
  QSize size;
  for (const QImage& picture : m_imageList.pictures)
    if (!picture.isNull()) size = size.expandedTo(picture.size());
  if (size.isValid() && m_pView->iconSize() != size) m_pView->setIconSize(size);
  return true;
}

CListRowsModel::Row CListRowsModel::NewRow(const ListItem& item, int index, bool bSelected) const {
  Row row;
  row.revision = item.revision;
  row.image = ShownImage(item);
  row.selected = bSelected;
  const QString text = item.columns.empty() ? QString() : ToQString(item.columns[0]);
  CRowText::AddWork(text.size());
  const auto* rows = static_cast<const CListViewDelegate*>(m_pView->itemDelegate());
  int& beside = m_anBeside[row.image >= 0 ? 1 : 0];
  if (beside < 0) beside = rows->WidthBesideText(m_pView->RowOption(), createIndex(index, 0));
  row.width = beside + static_cast<int>(std::ceil(rows->TextWidth(m_font, text)));
  return row;
}

bool CListRowsModel::FindEdits(const std::vector<ListItem>& items, std::vector<Edit>& edits) const {
  // A row made or changed since the view last looked has a revision newer than
  // any the view shows; the view's other rows are found in the control's in order.
  std::uint64_t nNewest = 0;
  for (const Row& row : m_rows) nNewest = std::max(nNewest, row.revision);
  const auto fresh = [nNewest](const ListItem& item) { return item.revision == 0 || item.revision > nNewest; };
  const size_t nOld = m_rows.size();
  const size_t nNew = items.size();
  size_t k = 0;
  size_t j = 0;
  size_t nKept = 0;
  while (k < nOld || j < nNew) {
    if (k < nOld && j < nNew && !fresh(items[j]) && m_rows[k].revision == items[j].revision) {
      ++k;
      ++j;
      ++nKept;
      continue;
    }
    Edit edit;
    edit.at = static_cast<int>(j);
    for (;;) {
      if (j < nNew && fresh(items[j])) {
        ++edit.inserted;
        ++j;
      } else if (k < nOld && (j == nNew || m_rows[k].revision != items[j].revision)) {
        ++edit.removed;
        ++k;
      } else {
        break;
      }
    }
    // A row of the view's that the control holds out of order.
    if (edit.removed == 0 && edit.inserted == 0) return false;
    edits.push_back(edit);
    if (edits.size() > kMaxEdits) return false;
  }
  return nKept > 0 || nOld == 0;
}

void CListRowsModel::ShowAfresh(const std::vector<ListItem>& items) {
  // The keys go on from the user's row while the rows reach that far. The
  // list keeps its scroll position through the reset; putting the row back
  // must not scroll it either.
  const int nCurrent = m_pView->currentIndex().isValid() ? m_pView->currentIndex().row() : -1;
  beginResetModel();
  m_converted.clear();
  m_rows.clear();
  m_rows.reserve(items.size());
  for (size_t j = 0; j < items.size(); ++j) m_rows.push_back(NewRow(items[j], static_cast<int>(j), false));
  m_nRows = static_cast<int>(m_rows.size());
  endResetModel();
  if (nCurrent < 0 || nCurrent >= m_nRows) return;
  const bool bAutoScroll = m_pView->hasAutoScroll();
  m_pView->setAutoScroll(false);
  m_pView->selectionModel()->setCurrentIndex(index(nCurrent), QItemSelectionModel::NoUpdate);
  m_pView->setAutoScroll(bAutoScroll);
}

void CListRowsModel::ShowEdits(const std::vector<ListItem>& items, const std::vector<Edit>& edits) {
  std::vector<Row> rows;
  rows.reserve(items.size());
  size_t k = 0;
  // The view's rows up to where the control's next change starts, as they were.
  const auto keepUpTo = [&](size_t at) {
    while (rows.size() < at) rows.push_back(m_rows[k++]);
  };
  for (const Edit& edit : edits) {
    keepUpTo(static_cast<size_t>(edit.at));
    const int nReplaced = std::min(edit.removed, edit.inserted);
    // A row drawn anew in its place keeps the view's selection of it.
    for (int n = 0; n < edit.inserted; ++n) {
      const auto j = static_cast<size_t>(edit.at + n);
      const bool bSelected = n < nReplaced && m_rows[k + static_cast<size_t>(n)].selected;
      rows.push_back(NewRow(items[j], static_cast<int>(j), bSelected));
    }
    k += static_cast<size_t>(edit.removed);
  }
  keepUpTo(items.size());

  for (const Edit& edit : edits) {
    const int nReplaced = std::min(edit.removed, edit.inserted);
    if (nReplaced > 0) emit dataChanged(index(edit.at), index(edit.at + nReplaced - 1));
    if (edit.removed > nReplaced) {
      beginRemoveRows(QModelIndex(), edit.at + nReplaced, edit.at + edit.removed - 1);
      m_nRows -= edit.removed - nReplaced;
      endRemoveRows();
    } else if (edit.inserted > nReplaced) {
      beginInsertRows(QModelIndex(), edit.at + nReplaced, edit.at + edit.inserted - 1);
      m_nRows += edit.inserted - nReplaced;
      endInsertRows();
    }
  }
  m_rows = std::move(rows);
}

void CListRowsModel::Append(const std::vector<ListItem>& items) {
  const size_t nOld = m_rows.size();
  if (items.size() <= nOld) return;
  for (size_t j = nOld; j < items.size(); ++j) {
    m_rows.push_back(NewRow(items[j], static_cast<int>(j), false));
    m_nWidest = std::max(m_nWidest, m_rows.back().width);
  }
  beginInsertRows(QModelIndex(), static_cast<int>(nOld), static_cast<int>(items.size()) - 1);
  m_nRows = static_cast<int>(items.size());
  endInsertRows();
}

void CListRowsModel::Sync(const ControlState& state) {
  const std::vector<ListItem>& items = state.items;
  const bool bIcons = SyncIcons(state);
  const QFont font = m_pView->font();
  const bool bMeasured = m_bSynced && font == m_font && !bIcons;
  if (!bMeasured) {
    m_font = font;
    m_anBeside[0] = m_anBeside[1] = -1;
  }
  if (bMeasured && state.rowEdits == m_nRowEdits && items.size() >= m_rows.size()) {
    // Rows added at the end, and nothing else: a log growing by a line costs
    // that line, however long it has grown.
    const size_t nOld = m_rows.size();
    Append(items);
    m_nRowEdits = state.rowEdits;
    for (size_t j = nOld; j < items.size(); ++j)
      if (items[j].selected) return SyncSelection(state);
    return;
  }
  m_nRowEdits = state.rowEdits;
  m_bSynced = true;
  std::vector<Edit> edits;
  if (!bMeasured || !FindEdits(items, edits)) {
    ShowAfresh(items);
  } else {
    ShowEdits(items, edits);
    // Rows kept whose picture changed.
    for (size_t j = 0; j < items.size(); ++j) {
      const int image = ShownImage(items[j]);
      if (image == m_rows[j].image) continue;
      size_t last = j;
      while (last + 1 < items.size() && ShownImage(items[last + 1]) != m_rows[last + 1].image) ++last;
      for (size_t n = j; n <= last; ++n) m_rows[n].image = ShownImage(items[n]);
      emit dataChanged(index(static_cast<int>(j)), index(static_cast<int>(last)), {Qt::DecorationRole});
      j = last;
    }
  }
  UpdateWidest();
  SyncSelection(state);
}

void CListRowsModel::UpdateWidest() {
  m_nWidest = 0;
  for (const Row& row : m_rows) m_nWidest = std::max(m_nWidest, row.width);
}

void CListRowsModel::SyncSelection(const ControlState& state) {
  const std::vector<ListItem>& items = state.items;
  const size_t count = std::min(items.size(), m_rows.size());
  bool bSame = true;
  for (size_t j = 0; bSame && j < count; ++j) bSame = m_rows[j].selected == items[j].selected;
  QItemSelectionModel* selection = m_pView->selectionModel();
  if (!bSame) {
    QItemSelection rows;
    for (size_t j = 0; j < count; ++j) {
      m_rows[j].selected = items[j].selected;
      if (!items[j].selected) continue;
      size_t last = j;
      while (last + 1 < count && items[last + 1].selected) m_rows[++last].selected = true;
      rows.select(index(static_cast<int>(j)), index(static_cast<int>(last)));
      j = last;
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // The row Shift and the arrows go on from, once there is one.
  if (m_pView->currentIndex().isValid()) return;
  for (size_t j = 0; j < count; ++j) {
    if (!items[j].selected) continue;
    selection->setCurrentIndex(index(static_cast<int>(j)), QItemSelectionModel::NoUpdate);
    return;
  }
}

void CListRowsModel::UserSelected(int row, bool selected) {
  if (row >= 0 && row < static_cast<int>(m_rows.size())) m_rows[static_cast<size_t>(row)].selected = selected;
}

}  // namespace tavrin
