/*
 * Keeps every dialog control as a ControlState owned by its CDialog and keyed by control id; the
 * proxies such as CListBox, CComboBox and CListCtrl hold only the dialog and an id, read or change
 * that state through State(), and call Changed() so an attached window can redraw. The DDX_ and
 * DDV_ functions move values between member variables and control state in both directions,
 * stopping at the first field that fails. The User methods apply a user's action to the state and
 * then send a notification through Notify, which searches the message map and otherwise runs the
 * OK, Cancel and Help defaults. Controls are built from the layout on first use. CPropertySheet
 * creates its pages when they are first shown and lets the active page refuse a switch or OK.
 */
#include "platform/Dialog.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/Bitmap.h"
#include "platform/EraseAt.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// Both sides are upper-cased first, so "abc" and "ABC" compare equal; sorted lists use this to
// place new items.
int CompareNoCase(const std::string& a, const std::string& b) {
  std::string ua = AsciiUpper(a);
  std::string ub = AsciiUpper(b);
  return ua.compare(ub);
}

bool IsBitmapFile(const std::string& caption) {
  constexpr std::string_view kEnding = ".bmp";
  // Case-sensitive, and at least one character must come before the ending: "logo.bmp" matches,
  // while ".bmp" and "logo.BMP" do not.
  return caption.size() > kEnding.size() && caption.compare(caption.size() - kEnding.size(), kEnding.size(), kEnding) == 0;
}

bool ValidIndex(const ControlState& c, int index) {
  return index >= 0 && index < static_cast<int>(c.items.size());
}

bool HasTextRows(const ControlState& c) { return (c.style & CS_TEXTROWS) != 0; }

// Any change of a list view's rows but one added at the end.
void RowsEdited(ControlState& c) { ++c.rowEdits; }

// A list view with text rows keeps them in textRows instead of items, so every count must use the
// store that the style selects.
int RowCount(const ControlState& c) {
  return static_cast<int>(HasTextRows(c) ? c.textRows.size() : c.items.size());
}

// Atomic and shared by the whole process, so each item gets a revision never used before, from any
// dialog or thread; SetItemText renews a row's revision when its text changes.
std::uint64_t NewRevision() {
  static std::atomic<std::uint64_t> s_nLast{0};
  return ++s_nLast;
}

// An index outside 0..count appends, so -1 means the end. A selection at or after the insertion
// point moves down one to stay on the same item: with curSel 2, an insert at 1 makes it 3.
int InsertItem(ControlState& c, int index, const std::string& text) {
  ListItem item;
  item.columns.push_back(text);
  item.revision = NewRevision();
  int count = static_cast<int>(c.items.size());
  if (index < 0 || index > count) index = count;
  c.items.insert(c.items.begin() + index, std::move(item));
  if (c.curSel >= index) ++c.curSel;
  return index;
}

int AddItem(ControlState& c, const std::string& text) {
  int index = static_cast<int>(c.items.size());
  if (c.style & CS_SORT) {
    // Sorted lists compare without regard to case and put equal texts after.
    auto it = std::upper_bound(c.items.begin(), c.items.end(), text,
                               [](const std::string& t, const ListItem& item) {
                                 return CompareNoCase(t, item.columns[0]) < 0;
                               });
    // upper_bound with this comparator finds the first item that sorts after the text, so "b"
    // added to "A", "B", "c" goes in at 2, after the existing "B".
    index = static_cast<int>(it - c.items.begin());
  }
  return InsertItem(c, index, text);
}

// Returns the number of items left, or -1 for a bad index. Deleting the selected item clears the
// selection; deleting an item above it moves the selection up one.
int DeleteItem(ControlState& c, int index) {
  if (!ValidIndex(c, index)) return -1;
  c.items.erase(c.items.begin() + index);
  if (c.curSel == index)
    c.curSel = -1;
  else if (c.curSel > index)
    --c.curSel;
  return static_cast<int>(c.items.size());
}

// Goes once round the list, starting after startAfter and wrapping: with 5 items and startAfter 3
// it tries 4, 0, 1, 2, 3. With prefix set, an item matches when it begins with the text, both
// sides upper-cased.
int FindExact(const ControlState& c, int startAfter, const std::string& text, bool prefix) {
  int count = static_cast<int>(c.items.size());
  if (count == 0) return -1;
  std::string wanted = AsciiUpper(text);
  for (int n = 0; n < count; ++n) {
    int i = (startAfter + 1 + n) % count;
    // For startAfter -2 the wrap formula alone would give -1 at n 0, so any negative start is read
    // as a search from the top.
    if (startAfter < 0) i = n;
    std::string have = AsciiUpper(c.items[static_cast<size_t>(i)].columns[0]);
    if (prefix ? have.compare(0, wanted.size(), wanted) == 0 : have == wanted) return i;
  }
  return -1;
}

// Tells the user, moves focus to the control named by the last DDX call, and marks the exchange
// failed so that every later DDX and DDV call returns at once.
void ParseFailure(CDataExchange* pDX, const std::string& message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->m_pDlgWnd->GotoDlgCtrl(pDX->m_idLastControl);
  pDX->Fail();
}

// One folder for all dialogs, put before a picture control's .bmp caption when controls are built,
// and set through CDialog::SetBitmapFolder.
std::string& BitmapFolder() {
  static std::string strFolder;
  return strFolder;
}

}  // namespace

// ---- CWnd and the control proxies --------------------------------------------

ControlState& CWnd::State() const { return m_pDialog->Control(m_nID); }
// Each proxy change passes through here so that the dialog's attached window, if any, can refresh
// that control.
void CWnd::Changed() const { m_pDialog->ControlChanged(m_nID); }

void CWnd::EnableWindow(int enable) {
  State().enabled = enable != 0;
  Changed();
}
int CWnd::IsWindowEnabled() const { return State().enabled ? 1 : 0; }
void CWnd::ShowWindow(int cmdShow) {
  State().visible = cmdShow != SW_HIDE;
  Changed();
}
int CWnd::IsWindowVisible() const { return State().visible ? 1 : 0; }
// Goes through the dialog so that a combo box's selection follows the new text.
void CWnd::SetWindowText(const std::string& text) { m_pDialog->SetDlgItemText(m_nID, text); }
std::string CWnd::GetWindowText() const { return m_pDialog->GetDlgItemText(m_nID); }
void CWnd::SetFocus() { m_pDialog->GotoDlgCtrl(m_nID); }
void CWnd::SetFont(const LOGFONT& font) {
  State().font = font;
  Changed();
}

void CEdit::SetLimitText(int limit, TextLimitUnit unit) {
  State().limitText = limit;
  State().limitUnit = unit;
  Changed();
}
void CEdit::SetReadOnly(int readOnly) { State().readOnly = readOnly != 0; Changed(); }
void CEdit::ReplaceSel(const std::string& text) { State().text += text; Changed(); }

int CButton::GetCheck() const { return State().checked; }
void CButton::SetCheck(int check) { m_pDialog->CheckDlgButton(m_nID, check); }

int CListBox::AddString(const std::string& text) { int i = AddItem(State(), text); Changed(); return i; }
int CListBox::InsertString(int index, const std::string& text) {
  int i = InsertItem(State(), index, text);
  Changed();
  return i;
}
int CListBox::DeleteString(int index) { int n = DeleteItem(State(), index); Changed(); return n; }
// resets counts every clearing, even of a list that was already empty.
void CListBox::ResetContent() {
  ControlState& c = State();
  c.items.clear();
  c.curSel = -1;
  ++c.resets;
  Changed();
}
int CListBox::GetCount() const { return static_cast<int>(State().items.size()); }
// A multi-select list does not use curSel; the lowest selected index is reported instead, -1 when
// none is selected.
int CListBox::GetCurSel() const {
  const ControlState& c = State();
  if (c.style & CS_MULTISELECT) {
    for (size_t i = 0; i < c.items.size(); ++i)
      if (c.items[i].selected) return static_cast<int>(i);
    return -1;
  }
  return c.curSel;
}
// -1 clears the selection; any other bad index changes nothing and returns -1. The selection flags
// are rewritten so that only the chosen item stays marked.
int CListBox::SetCurSel(int index) {
  ControlState& c = State();
  if (index != -1 && !ValidIndex(c, index)) return -1;
  c.curSel = index;
  for (size_t i = 0; i < c.items.size(); ++i) c.items[i].selected = static_cast<int>(i) == index;
  Changed();
  return index;
}
// Returns the text's length, or -1 with text untouched for a bad index.
int CListBox::GetText(int index, std::string& text) const {
  if (!ValidIndex(State(), index)) return -1;
  text = State().items[static_cast<size_t>(index)].columns[0];
  return static_cast<int>(text.size());
}
std::string CListBox::GetText(int index) const {
  std::string text;
  GetText(index, text);
  return text;
}
int CListBox::SetItemData(int index, std::intptr_t data) {
  if (!ValidIndex(State(), index)) return -1;
  State().items[static_cast<size_t>(index)].data = data;
  return 0;
}
std::intptr_t CListBox::GetItemData(int index) const {
  if (!ValidIndex(State(), index)) return -1;
  return State().items[static_cast<size_t>(index)].data;
}
int CListBox::GetSel(int index) const {
  if (!ValidIndex(State(), index)) return -1;
  const ControlState& c = State();
  // A single-select list answers from curSel, a multi-select list from each item's own flag.
  return (c.style & CS_MULTISELECT) ? c.items[static_cast<size_t>(index)].selected : c.curSel == index;
}
// -1 sets or clears every item at once.
int CListBox::SetSel(int index, int select) {
  ControlState& c = State();
  if (index == -1) {
    for (auto& item : c.items) item.selected = select != 0;
  } else if (ValidIndex(c, index)) {
    c.items[static_cast<size_t>(index)].selected = select != 0;
  } else {
    return -1;
  }
  Changed();
  return 0;
}
int CListBox::GetSelCount() const { return static_cast<int>(GetSelItems().size()); }
std::vector<int> CListBox::GetSelItems() const {
  std::vector<int> out;
  const ControlState& c = State();
  for (size_t i = 0; i < c.items.size(); ++i)
    if (c.items[i].selected) out.push_back(static_cast<int>(i));
  return out;
}
int CListBox::FindStringExact(int startAfter, const std::string& text) const {
  return FindExact(State(), startAfter, text, false);
}
// A negative width is refused with 0 and keeps the old stop.
int CListBox::SetTabStops(int cxEachStop) {
  if (cxEachStop < 0) return 0;
  State().tabStop = cxEachStop;
  Changed();
  return 1;
}
void CListBox::SetHorizontalExtent(int cxExtent) {
  State().horizontalExtent = std::max(cxExtent, 0);
  Changed();
}
int CListBox::GetHorizontalExtent() const { return State().horizontalExtent; }

int CComboBox::AddString(const std::string& text) { int i = AddItem(State(), text); Changed(); return i; }
int CComboBox::InsertString(int index, const std::string& text) {
  int i = InsertItem(State(), index, text);
  Changed();
  return i;
}
int CComboBox::DeleteString(int index) { int n = DeleteItem(State(), index); Changed(); return n; }
void CComboBox::ResetContent() {
  State().items.clear();
  State().curSel = -1;
  State().text.clear();
  Changed();
}
int CComboBox::GetCount() const { return static_cast<int>(State().items.size()); }
int CComboBox::GetCurSel() const { return State().curSel; }
// Unlike the list box, a bad index clears the selection. The edit text follows the chosen item,
// and -1 empties it.
int CComboBox::SetCurSel(int index) {
  ControlState& c = State();
  if (index != -1 && !ValidIndex(c, index)) {
    c.curSel = -1;
    Changed();
    return -1;
  }
  c.curSel = index;
  c.text = index >= 0 ? c.items[static_cast<size_t>(index)].columns[0] : std::string();
  Changed();
  return index;
}
int CComboBox::GetLBText(int index, std::string& text) const {
  if (!ValidIndex(State(), index)) return -1;
  text = State().items[static_cast<size_t>(index)].columns[0];
  return static_cast<int>(text.size());
}
std::string CComboBox::GetLBText(int index) const {
  std::string text;
  GetLBText(index, text);
  return text;
}
int CComboBox::SetItemData(int index, std::intptr_t data) {
  if (!ValidIndex(State(), index)) return -1;
  State().items[static_cast<size_t>(index)].data = data;
  return 0;
}
std::intptr_t CComboBox::GetItemData(int index) const {
  if (!ValidIndex(State(), index)) return -1;
  return State().items[static_cast<size_t>(index)].data;
}
int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
  return FindExact(State(), startAfter, text, false);
}
// Selects the first item that begins with the text, wrapping from startAfter; when nothing
// matches, -1 comes back and the selection is left as it was.
int CComboBox::SelectString(int startAfter, const std::string& text) {
  int i = FindExact(State(), startAfter, text, true);
  if (i >= 0) SetCurSel(i);
  return i;
}

// A column index outside 0..count appends. columnFormats is first padded to the old column count
// with LVCFMT_LEFT so that it lines up with the columns: with two columns and no formats stored,
// an insert at 1 gives left, format, left.
int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width) {
  ControlState& c = State();
  int count = static_cast<int>(c.columns.size());
  if (column < 0 || column > count) column = count;
  c.columns.insert(c.columns.begin() + column, heading);
  c.columnWidths.insert(c.columnWidths.begin() + column, width);
  c.columnFormats.resize(static_cast<size_t>(count), LVCFMT_LEFT);
  c.columnFormats.insert(c.columnFormats.begin() + column, format);
  Changed();
  return column;
}
// Text rows can only be appended: an index inside the existing rows is refused with -1, while -1
// or any index at or past the end adds the row and returns its position.
int CListCtrl::InsertItem(int index, const std::string& text, int image) {
  ControlState& c = State();
  if (HasTextRows(c)) {
    const int nRows = RowCount(c);
    if (index >= 0 && index < nRows) return -1;
    c.textRows.push_back(text);
    Changed();
    return nRows;
  }
  int i = tavrin::InsertItem(c, index, text);
  c.items[static_cast<size_t>(i)].image = image;
  // Only an insert before the last row counts as a row edit; a plain append does not.
  if (i + 1 < static_cast<int>(c.items.size())) RowsEdited(c);
  Changed();
  return i;
}
int CListCtrl::SetItemText(int index, int subItem, const std::string& text) {
  ControlState& c = State();
  // A subItem past the row's columns grows the row with empty columns up to it, and a new revision
  // marks the row as changed.
  if (!ValidIndex(c, index) || subItem < 0) return 0;
  auto& columns = c.items[static_cast<size_t>(index)].columns;
  if (static_cast<int>(columns.size()) <= subItem) columns.resize(static_cast<size_t>(subItem) + 1);
  columns[static_cast<size_t>(subItem)] = text;
  c.items[static_cast<size_t>(index)].revision = NewRevision();
  RowsEdited(c);
  Changed();
  return 1;
}
std::string CListCtrl::GetItemText(int index, int subItem) const {
  const ControlState& c = State();
  if (HasTextRows(c)) {
    if (index < 0 || index >= RowCount(c) || subItem != 0) return {};
    return std::string(c.textRows[static_cast<size_t>(index)]);
  }
  if (!ValidIndex(c, index) || subItem < 0) return {};
  const auto& columns = c.items[static_cast<size_t>(index)].columns;
  return subItem < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(subItem)] : std::string();
}
int CListCtrl::GetItemCount() const { return RowCount(State()); }
int CListCtrl::DeleteItem(int index) {
  int n = tavrin::DeleteItem(State(), index);
  RowsEdited(State());
  Changed();
  // The count left by the shared helper becomes 1, or 0 for a bad index.
  return n >= 0;
}
// lower_bound needs anIndices in ascending order. The selection is cleared when its row is among
// those deleted, otherwise it moves up by the number of non-negative indices below it: curSel 5
// with indices 1, 3, 7 becomes 3. This is worked out before the erase because it compares the
// indices with the old rows.
int CListCtrl::DeleteItems(const std::vector<int>& anIndices) {
  ControlState& c = State();
  if (c.curSel >= 0) {
    const auto above = std::lower_bound(anIndices.begin(), anIndices.end(), c.curSel);
    if (above != anIndices.end() && *above == c.curSel) c.curSel = -1;
    else c.curSel -= static_cast<int>(std::count_if(anIndices.begin(), above, [](int i) { return i >= 0; }));
  }
  const int nErased = EraseAt(c.items, anIndices);
  // When nothing is erased, no change is reported.
  if (nErased == 0) return 0;
  RowsEdited(c);
  Changed();
  return nErased;
}
int CListCtrl::DeleteAllItems() {
  State().items.clear();
  State().textRows.clear();
  State().curSel = -1;
  RowsEdited(State());
  Changed();
  return 1;
}
// The scan starts at start + 1, so -1 begins at the first row; without LVNI_SELECTED the next row
// is returned whatever its state.
int CListCtrl::GetNextItem(int start, int flags) const {
  const ControlState& c = State();
  for (int i = start + 1; i < static_cast<int>(c.items.size()); ++i)
    if (!(flags & LVNI_SELECTED) || c.items[static_cast<size_t>(i)].selected) return i;
  return -1;
}
// Only the selected bit is handled, and a mask without it succeeds doing nothing. Index -1 applies
// to every row; in a single-select view, selecting one row first clears all the others.
int CListCtrl::SetItemState(int index, unsigned state, unsigned mask) {
  ControlState& c = State();
  if (!(mask & LVIS_SELECTED)) return 1;
  bool select = (state & LVIS_SELECTED) != 0;
  if (index == -1) {
    for (auto& item : c.items) item.selected = select;
  } else if (ValidIndex(c, index)) {
    if (select && !(c.style & CS_MULTISELECT))
      for (auto& item : c.items) item.selected = false;
    c.items[static_cast<size_t>(index)].selected = select;
  } else {
    return 0;
  }
  RowsEdited(c);
  Changed();
  return 1;
}
unsigned CListCtrl::GetItemState(int index, unsigned mask) const {
  const ControlState& c = State();
  if (!ValidIndex(c, index)) return 0;
  return (mask & LVIS_SELECTED) && c.items[static_cast<size_t>(index)].selected ? static_cast<unsigned>(LVIS_SELECTED) : 0u;
}
int CListCtrl::GetSelectedCount() const {
  int n = 0;
  for (const auto& item : State().items) n += item.selected;
  return n;
}
int CListCtrl::SetItemData(int index, std::intptr_t data) {
  if (!ValidIndex(State(), index)) return 0;
  State().items[static_cast<size_t>(index)].data = data;
  return 1;
}
std::intptr_t CListCtrl::GetItemData(int index) const {
  if (!ValidIndex(State(), index)) return 0;
  return State().items[static_cast<size_t>(index)].data;
}
int CListCtrl::SetCheck(int index, int check) {
  if (!ValidIndex(State(), index)) return 0;
  State().items[static_cast<size_t>(index)].checked = check != 0;
  RowsEdited(State());
  Changed();
  return 1;
}
int CListCtrl::GetCheck(int index) const {
  if (!ValidIndex(State(), index)) return 0;
  return State().items[static_cast<size_t>(index)].checked;
}
int CListCtrl::SetItemImage(int index, int image) {
  if (!ValidIndex(State(), index)) return 0;
  State().items[static_cast<size_t>(index)].image = image;
  RowsEdited(State());
  Changed();
  return 1;
}

void CListCtrl::SetImageList(std::vector<CDrawSurface> images) {
  State().images = std::move(images);
  Changed();
}
// The second argument is ignored. scrollRequests counts every call, so asking again for the same
// row still changes the state.
int CListCtrl::EnsureVisible(int index, int) {
  ControlState& c = State();
  if (index < 0 || index >= RowCount(c)) return 0;
  c.scrollRow = index;
  ++c.scrollRequests;
  Changed();
  return 1;
}

// The ends may come in either order: a range set as 10, 0 still clamps 15 to 10 and -3 to 0.
static int ClampToRange(const ControlState& c, int pos) {
  int low = std::min(c.rangeLow, c.rangeHigh);
  int high = std::max(c.rangeLow, c.rangeHigh);
  return std::clamp(pos, low, high);
}

// Narrowing the range pulls the current position inside it at once.
void CSpinButtonCtrl::SetRange(int low, int high) {
  State().rangeLow = low;
  State().rangeHigh = high;
  State().pos = ClampToRange(State(), State().pos);
  Changed();
}
int CSpinButtonCtrl::SetPos(int pos) {
  int old = State().pos;
  State().pos = ClampToRange(State(), pos);
  Changed();
  return old;
}
int CSpinButtonCtrl::GetPos() const { return State().pos; }

// The current position is not clamped to the new range here; the next SetPos clamps it.
void CProgressCtrl::SetRange(int low, int high) {
  State().rangeLow = low;
  State().rangeHigh = high;
  Changed();
}
int CProgressCtrl::SetPos(int pos) {
  int old = State().pos;
  State().pos = ClampToRange(State(), pos);
  Changed();
  return old;
}
int CProgressCtrl::GetPos() const { return State().pos; }
int CProgressCtrl::SetStep(int step) {
  int old = State().step;
  State().step = step;
  return old;
}
// With range 0..100, step 10 and position 95, the sum is 105, 5 past the end, so the position
// becomes 0 + 5 = 5. The old position is returned.
int CProgressCtrl::StepIt() {
  ControlState& c = State();
  int old = c.pos;
  c.pos += c.step;
  // A progress bar wraps to its start when stepped past its end.
  if (c.pos > c.rangeHigh) c.pos = c.rangeLow + (c.pos - c.rangeHigh);
  Changed();
  return old;
}

void CSliderCtrl::SetRange(int low, int high) {
  State().rangeLow = low;
  State().rangeHigh = high;
  Changed();
}
void CSliderCtrl::SetPos(int pos) {
  State().pos = ClampToRange(State(), pos);
  Changed();
}
int CSliderCtrl::GetPos() const { return State().pos; }

// ---- Data exchange -----------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
  // Once an exchange has failed, every later field is skipped. Each call records its control so
  // that a parse error, or the DDV call after it, knows which control it concerns.
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  if (pDX->m_bSaveAndValidate)
    value = pDX->m_pDlgWnd->GetDlgItemText(id);
  else
    pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

template <class T>
static bool ParseWhole(const std::string& text, T& out) {
  // A leading '+' is removed because from_chars accepts only '-'. The whole trimmed text must be
  // consumed, so "12x" fails, and so does a value outside the type's range.
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  if (t.empty()) return false;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && ptr == t.data() + t.size();
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
    return;
  }
  int parsed = 0;
  if (!ParseWhole(pDX->m_pDlgWnd->GetDlgItemText(id), parsed)) {
    ParseFailure(pDX, "Please enter an integer.");
    return;
  }
  value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, unsigned& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pDlgWnd->SetDlgItemText(id, std::to_string(value));
    return;
  }
  unsigned parsed = 0;
  // from_chars for an unsigned type takes no minus sign, so "-5" is refused, not wrapped.
  if (!ParseWhole(pDX->m_pDlgWnd->GetDlgItemText(id), parsed)) {
    ParseFailure(pDX, "Please enter a positive integer.");
    return;
  }
  value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pDlgWnd->SetDlgItemText(id, Format("%g", value));
    return;
  }
  std::string text = Trim(pDX->m_pDlgWnd->GetDlgItemText(id));
  char* end = nullptr;
  // strtod must consume the whole trimmed text, and an empty field fails instead of reading as 0.
  double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) {
    ParseFailure(pDX, "Please enter a number.");
    return;
  }
  value = parsed;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(id));
  else
    pDX->m_pDlgWnd->CheckDlgButton(id, value);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  // value is a position within the group, not a control id; on save it is -1 when no radio is
  // checked, and the last checked one wins when several are.
  std::vector<int> group = pDX->m_pDlgWnd->RadioGroup(id);
  if (pDX->m_bSaveAndValidate) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i)
      if (pDX->m_pDlgWnd->IsDlgButtonChecked(group[i])) value = static_cast<int>(i);
  } else {
    for (size_t i = 0; i < group.size(); ++i)
      pDX->m_pDlgWnd->CheckDlgButton(group[i], static_cast<int>(i) == value);
  }
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  CListBox list = pDX->m_pDlgWnd->GetListBox(id);
  // On load, an index the list lacks leaves the old selection, because SetCurSel refuses it.
  if (pDX->m_bSaveAndValidate)
    index = list.GetCurSel();
  else
    list.SetCurSel(index);
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  CComboBox combo = pDX->m_pDlgWnd->GetComboBox(id);
  // On load, an index the combo lacks clears its selection.
  if (pDX->m_bSaveAndValidate)
    index = combo.GetCurSel();
  else
    combo.SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int id, std::string& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  CListBox list = pDX->m_pDlgWnd->GetListBox(id);
  if (pDX->m_bSaveAndValidate) {
    int sel = list.GetCurSel();
    value = sel >= 0 ? list.GetText(sel) : std::string();
  } else {
    // A value not in the list finds -1, which clears the selection.
    list.SetCurSel(list.FindStringExact(-1, value));
  }
}

void DDX_CBString(CDataExchange* pDX, int id, std::string& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  // Saving reads the edit text, so a value typed in but missing from the list is kept.
  if (pDX->m_bSaveAndValidate) {
    value = pDX->m_pDlgWnd->GetDlgItemText(id);
    return;
  }
  CComboBox combo = pDX->m_pDlgWnd->GetComboBox(id);
  int found = combo.FindStringExact(-1, value);
  if (found >= 0) {
    combo.SetCurSel(found);
  } else {
    // SetCurSel(-1) empties the text, so it must run before the typed value is put back.
    combo.SetCurSel(-1);
    pDX->m_pDlgWnd->SetDlgItemText(id, value);
  }
}

void DDX_Slider(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  pDX->m_idLastControl = id;
  CSliderCtrl slider = pDX->m_pDlgWnd->GetSlider(id);
  // On load the position is clamped to the slider's range.
  if (pDX->m_bSaveAndValidate)
    value = slider.GetPos();
  else
    slider.SetPos(value);
}

// On load it sets the limit on the control of the DDX call just before it, so it must follow that
// call. On save the length is measured in characters, and a negative maximum counts as 0.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars) {
  if (pDX->Failed()) return;
  if (!pDX->m_bSaveAndValidate) {
    pDX->m_pDlgWnd->GetEdit(pDX->m_idLastControl).SetLimitText(maxChars);
    return;
  }
  if (TextLimitLength(value, TextLimitUnit::Characters) > static_cast<size_t>(std::max(maxChars, 0)))
    ParseFailure(pDX, Format("Enter no more than %d characters.", maxChars));
}

// Checks only on save, and only the value already read by the DDX call before it; on failure focus
// goes to that call's control.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (pDX->Failed() || !pDX->m_bSaveAndValidate) return;
  if (value < minValue || value > maxValue)
    ParseFailure(pDX, Format("Enter an integer between %d and %d.", minValue, maxValue));
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minValue, unsigned maxValue) {
  if (pDX->Failed() || !pDX->m_bSaveAndValidate) return;
  if (value < minValue || value > maxValue)
    ParseFailure(pDX, Format("Enter a positive integer between %u and %u.", minValue, maxValue));
}

// ---- CDialog -----------------------------------------------------------------

CDialog::CDialog(int templateId) : m_nTemplateId(templateId) {}

// Timers are killed first; the backend window is destroyed only when one is open and a backend
// exists.
CDialog::~CDialog() {
  KillAllTimers(this);
  if (m_bOpen && m_pWindow && HasUiBackend()) Ui().DestroyModeless(*this);
}

// The base dialog maps no notifications, so Notify uses only the OK, Cancel and Help defaults for
// it.
const CDialog::MessageMap& CDialog::GetMessageMap() const {
  static const MessageMap empty;
  return empty;
}

void CDialog::BuildControls() {
  const DialogLayout& layout = GetLayout();
  // Controls are made from the layout once, so state changed by code survives a reopening; each
  // call still resets the end flag, the result and the centring request. Controls with the static
  // id get no state, and list kinds take no caption as text.
  if (!m_bBuilt) {
    m_strTitle = layout.title;
    for (const ControlLayout& c : layout.controls) {
      if (c.id == IDC_STATIC) continue;
      ControlState& state = m_controls[c.id];
      state.kind = c.kind;
      state.style = c.style;
      state.enabled = !(c.style & CS_DISABLED);
      state.visible = !(c.style & CS_HIDDEN);
      state.readOnly = (c.style & CS_READONLY) != 0;
      if (c.kind != ControlKind::ListBox && c.kind != ControlKind::ComboBox &&
          c.kind != ControlKind::ListView && state.text.empty())
        state.text = c.caption;
      if (c.kind == ControlKind::Picture && IsBitmapFile(c.caption)) {
        CDrawSurface& bitmap = m_bitmaps[c.id];
        // A bitmap that fails to load leaves an empty surface, and the picture still points to it.
        if (!LoadBitmapFile(BitmapFolder() + c.caption, bitmap)) bitmap = CDrawSurface();
        state.picture = &bitmap;
      }
    }
    m_bBuilt = true;
  }
  m_bEnded = false;
  // The result stays IDCANCEL until EndDialog sets another.
  m_nResult = IDCANCEL;
  m_bCenterRequested = false;
}

// OnInitDialog runs last, after the controls are built and the dialog is marked open, so its
// default UpdateData(0) fills controls that exist.
void CDialog::PrepareModal() {
  BuildControls();
  // Rows asked to be shown in an earlier window are not this window's: it
  // shows its lists from their first row.
  for (auto& [id, state] : m_controls) {
    state.scrollRow = -1;
    state.scrollRequests = 0;
  }
  m_bOpen = true;
  m_bVisible = true;
  OnInitDialog();
}

void CDialog::PrepareModeless() { PrepareModal(); }

// The backend runs the dialog until it ends; afterwards the dialog is marked closed and hidden,
// but its control state stays for the caller to read.
int CDialog::DoModal() {
  int result = Ui().RunModal(*this);
  m_bOpen = false;
  m_bVisible = false;
  return result;
}

// Records the result and tells any attached window; it closes nothing itself.
void CDialog::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = true;
  if (m_pWindow) m_pWindow->DialogEnded();
}

// A second Create on a dialog that is open does nothing and still reports success.
int CDialog::Create(CDialog* parent) {
  if (m_bOpen) return 1;
  m_pParent = parent;
  PrepareModeless();
  Ui().ShowModeless(*this);
  return 1;
}

// OnDestroy runs while the controls and the window still exist, before the timers are killed and
// the backend window is destroyed.
int CDialog::DestroyWindow() {
  if (!m_bOpen) return 0;
  OnDestroy();
  KillAllTimers(this);
  Ui().DestroyModeless(*this);
  m_pWindow = nullptr;
  m_bOpen = false;
  m_bVisible = false;
  return 1;
}

// The request is kept for a window that is not attached yet; BuildControls clears it on each
// showing.
void CDialog::CenterWindow() {
  m_bCenterRequested = true;
  if (m_pWindow) m_pWindow->CenterWindow();
}

void CDialog::ShowWindow(int cmdShow) {
  m_bVisible = cmdShow != SW_HIDE;
  if (m_pWindow) m_pWindow->TitleChanged();
}

int CDialog::OnInitDialog() {
  UpdateData(0);
  return 1;
}

void CDialog::OnOK() {
  if (!UpdateData(1)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnHelp() { WinHelp(0x20000u + static_cast<unsigned>(m_nTemplateId)); }

void CDialog::WinHelp(unsigned context) {
  ++m_nHelpCalls;
  tavrin::WinHelp(context);
}

// F1 presses a Help button, found by IDHELP or by the caption "Help", when it is visible and
// enabled; a disabled one means nothing happens. With no such button, or a hidden one, general
// help opens. Once the dialog has ended, F1 does nothing.
void CDialog::OnHelpInfo() {
  if (m_bEnded) return;
  // Some templates give their Help button an id of their own.
  int id = IDC_STATIC;
  for (const ControlLayout& c : GetLayout().controls)
    if (c.kind == ControlKind::PushButton && (c.id == IDHELP || c.caption == "Help")) {
      id = c.id;
      break;
    }
  if (id == IDC_STATIC || !Control(id).visible) {
    WinHelp(0);
    return;
  }
  if (Control(id).enabled) PressHelpButton(id);
}

// The count of WinHelp calls shows whether the button's handler opened help; when it did not,
// general help opens.
void CDialog::PressHelpButton(int id) {
  const unsigned nCalls = m_nHelpCalls;
  Notify(id, BN_CLICKED);
  if (m_nHelpCalls == nCalls) WinHelp(0);
}

// Returns 0 when any field failed; the fields after the failed one are not exchanged.
int CDialog::UpdateData(int saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.Failed() ? 0 : 1;
}

// An unknown id gets a default state made on the spot, so a proxy for any id can always reach one;
// FindControl is the const lookup that creates nothing.
ControlState& CDialog::Control(int id) {
  if (!m_bBuilt) BuildControls();
  return m_controls[id];
}

const ControlState* CDialog::FindControl(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : &it->second;
}

void CDialog::ControlChanged(int id) {
  if (m_pWindow) m_pWindow->ControlChanged(id);
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
  ControlState& c = Control(id);
  c.text = text;
  // A combo box's selection follows its text: the exact match with case ignored, or -1.
  if (c.kind == ControlKind::ComboBox) c.curSel = FindExact(c, -1, text, false);
  ControlChanged(id);
}

std::string CDialog::GetDlgItemText(int id) const {
  const ControlState* c = FindControl(id);
  return c ? c->text : std::string();
}

int CDialog::GetDlgItemText(int id, std::string& text) const {
  text = GetDlgItemText(id);
  return static_cast<int>(text.size());
}

void CDialog::SetDlgItemInt(int id, int value, int isSigned) {
  SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned>(value)));
}

// The text is parsed into long long, so every 32-bit value fits before the range check: signed
// accepts INT32_MIN..INT32_MAX, unsigned 0..UINT32_MAX. translated, when given, reports success,
// and a failure returns 0.
int CDialog::GetDlgItemInt(int id, int* translated, int isSigned) const {
  std::string text = GetDlgItemText(id);
  long long value = 0;
  bool ok = ParseWhole(text, value) && (isSigned || value >= 0) && value >= INT32_MIN &&
            value <= (isSigned ? INT32_MAX : static_cast<long long>(UINT32_MAX));
  if (translated) *translated = ok ? 1 : 0;
  return ok ? static_cast<int>(value) : 0;
}

void CDialog::CheckDlgButton(int id, int check) {
  Control(id).checked = check;
  ControlChanged(id);
}

unsigned CDialog::IsDlgButtonChecked(int id) const {
  const ControlState* c = FindControl(id);
  return c ? static_cast<unsigned>(c->checked) : 0u;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id)
    if (HasControl(id)) CheckDlgButton(id, id == checkId);
}

// Returns the lowest checked id in the range, 0 when none is checked.
int CDialog::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

// One CWnd per id, made on first request and kept for the dialog's life, so the pointer stays
// valid across calls.
CWnd* CDialog::GetDlgItem(int id) {
  auto& slot = m_items[id];
  if (!slot) slot = std::make_unique<CWnd>(this, id);
  return slot.get();
}

void CDialog::SetPicture(int id, const CDrawSurface* surface) {
  Control(id).picture = surface;
  ControlChanged(id);
}

void CDialog::GotoDlgCtrl(int id) {
  if (m_pWindow) m_pWindow->FocusControl(id);
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, unsigned type) {
  // An empty caption takes the application's title.
  return Ui().MessageBox(text, caption.empty() ? AppTitle() : caption, type);
}

void CDialog::SetWindowText(const std::string& title) {
  m_strTitle = title;
  if (m_pWindow) m_pWindow->TitleChanged();
}

unsigned CDialog::SetTimer(unsigned nIDEvent, unsigned elapseMs) {
  return tavrin::SetTimer(this, nIDEvent, elapseMs);
}

int CDialog::KillTimer(unsigned nIDEvent) { return tavrin::KillTimer(this, nIDEvent) ? 1 : 0; }

namespace {

// A group runs from its first control to the next control with the group style;
// whatever else lies between (labels, pictures, edits) does not end it.
std::vector<int> RadiosFrom(const std::vector<ControlLayout>& controls,
                            std::vector<ControlLayout>::const_iterator first) {
  std::vector<int> group;
  for (auto it = first; it != controls.end(); ++it) {
    if (it != first && (it->style & CS_GROUP)) break;
    if (it->kind == ControlKind::Radio) group.push_back(it->id);
  }
  return group;
}

}  // namespace

// An id that is not in the layout gives an empty group.
std::vector<int> CDialog::RadioGroup(int firstId) const {
  const auto& controls = GetLayout().controls;
  return RadiosFrom(controls, std::find_if(controls.begin(), controls.end(),
                                           [firstId](const ControlLayout& c) { return c.id == firstId; }));
}

void CDialog::CheckInGroup(int id) {
  // The group a radio belongs to starts at the nearest group-style control at or before it.
  const auto& controls = GetLayout().controls;
  const auto self = std::find_if(controls.begin(), controls.end(), [id](const ControlLayout& c) { return c.id == id; });
  if (self == controls.end()) return;
  // With no group-style control before it, the group starts at the layout's first control.
  auto first = controls.begin();
  for (auto it = controls.begin(); it != std::next(self); ++it)
    if (it->style & CS_GROUP) first = it;
  // Each radio of the group is set: the clicked one checked, all others cleared.
  for (int member : RadiosFrom(controls, first)) CheckDlgButton(member, member == id);
}

// Typing into a disabled or read-only control is ignored, and the text is cut to the limit in the
// control's own unit. The state is updated and the window told before the notification, so the
// handler reads the new text.
void CDialog::UserEditText(int id, const std::string& text) {
  ControlState& c = Control(id);
  if (!c.enabled || c.readOnly) return;
  std::string value = text;
  if (c.limitText > 0) value.resize(TextLimitCut(value, static_cast<size_t>(c.limitText), c.limitUnit));
  if (c.kind == ControlKind::ComboBox) {
    c.text = value;
    c.curSel = FindExact(c, -1, value, false);
    ControlChanged(id);
    Notify(id, CBN_EDITCHANGE);
    return;
  }
  c.text = value;
  ControlChanged(id);
  Notify(id, EN_CHANGE);
}

void CDialog::UserClick(int id) {
  ControlState& c = Control(id);
  if (!c.enabled || !c.visible) return;
  if (c.kind == ControlKind::CheckBox) {
    // A three-state box cycles 0, 1, 2, 0; a plain box toggles, so a value of 2 becomes 0.
    c.checked = (c.style & CS_AUTO3STATE) ? (c.checked + 1) % 3 : !c.checked;
    ControlChanged(id);
  } else if (c.kind == ControlKind::Radio) {
    CheckInGroup(id);
  }
  // Statics and pictures report STN_CLICKED; every other kind reports BN_CLICKED, which Notify may
  // route to OK, Cancel or Help.
  Notify(id, c.kind == ControlKind::Static || c.kind == ControlKind::Picture ? STN_CLICKED : BN_CLICKED);
}

void CDialog::UserSelect(int id, int index) {
  ControlState& c = Control(id);
  if (!c.enabled) return;
  // Indices outside the rows are ignored and -1 clears; the notification follows the state change,
  // so handlers see the new selection.
  if (index != -1 && !ValidIndex(c, index)) return;
  switch (c.kind) {
    case ControlKind::ComboBox:
      GetComboBox(id).SetCurSel(index);
      Notify(id, CBN_SELCHANGE);
      break;
    case ControlKind::ListView:
      // -1 clears the selection; SetItemState(-1, ...) would select every row.
      GetListCtrl(id).SetItemState(index, index < 0 ? 0u : static_cast<unsigned>(LVIS_SELECTED),
                                   LVIS_SELECTED);
      // A multi-select view keeps its curSel unchanged.
      if (!(c.style & CS_MULTISELECT)) c.curSel = index;
      Notify(id, LVN_ITEMCHANGED);
      break;
    default:
      GetListBox(id).SetCurSel(index);
      Notify(id, LBN_SELCHANGE);
      break;
  }
}

// Sets one item's flag and leaves the others, as a click in a multi-select list does.
void CDialog::UserSetSelected(int id, int index, bool selected) {
  ControlState& c = Control(id);
  if (!c.enabled || !ValidIndex(c, index)) return;
  c.items[static_cast<size_t>(index)].selected = selected;
  RowsEdited(c);
  ControlChanged(id);
  Notify(id, c.kind == ControlKind::ListView ? LVN_ITEMCHANGED : LBN_SELCHANGE);
}

void CDialog::UserSetItemChecked(int id, int index, bool checked) {
  ControlState& c = Control(id);
  if (!c.enabled || !ValidIndex(c, index)) return;
  c.items[static_cast<size_t>(index)].checked = checked;
  RowsEdited(c);
  ControlChanged(id);
  Notify(id, LVN_ITEMCHANGED);
}

void CDialog::UserDoubleClick(int id, int index) {
  ControlState& c = Control(id);
  if (!c.enabled) return;
  // A double-click on a row first selects it, with its own selection notification, before the
  // double-click notification.
  if (index >= 0) UserSelect(id, index);
  switch (c.kind) {
    case ControlKind::ListBox: Notify(id, LBN_DBLCLK); break;
    case ControlKind::ComboBox: Notify(id, CBN_DBLCLK); break;
    case ControlKind::ListView: Notify(id, NM_DBLCLK); break;
    default: Notify(id, BN_DOUBLECLICKED); break;
  }
}

void CDialog::UserSetPos(int id, int pos) {
  ControlState& c = Control(id);
  if (!c.enabled) return;
  c.pos = ClampToRange(c, pos);
  ControlChanged(id);
  // The position was clamped to the range; a slider reports SB_CHANGED, every other kind
  // UDN_DELTAPOS.
  Notify(id, c.kind == ControlKind::Slider ? SB_CHANGED : UDN_DELTAPOS);
}

void CDialog::UserClickColumn(int id, int column) {
  ControlState& c = Control(id);
  // Clicks outside the existing columns are ignored; the handler reads clickedColumn.
  if (!c.enabled || column < 0 || column >= static_cast<int>(c.columns.size())) return;
  c.clickedColumn = column;
  Notify(id, LVN_COLUMNCLICK);
}

void CDialog::UserKillFocus(int id) { Notify(id, EN_KILLFOCUS); }

void CDialog::UserRightClick(int id, int row) {
  ControlState& c = Control(id);
  if (!c.enabled || !c.visible) return;
  // A row outside the items gives clickedRow -1.
  c.clickedRow = row >= 0 && row < static_cast<int>(c.items.size()) ? row : -1;
  Notify(id, NM_RCLICK);
}

void CDialog::SetBitmapFolder(std::string strFolder) { BitmapFolder() = std::move(strFolder); }

void CDialog::UserKeyDown(int id, unsigned nVirtKey) {
  ControlState& c = Control(id);
  // Only list views take key presses; the handler reads pressedKey.
  if (!c.enabled || !c.visible || c.kind != ControlKind::ListView) return;
  c.pressedKey = nVirtKey;
  Notify(id, LVN_KEYDOWN);
}

// The first map entry that matches both id and code handles the notification. Otherwise a
// BN_CLICKED on IDOK, IDCANCEL or IDHELP runs the default, so a map entry for one of these buttons
// replaces its default. Returns whether anything handled it.
bool CDialog::Notify(int id, int code) {
  for (const MessageEntry& entry : GetMessageMap()) {
    if (entry.id == id && entry.code == code) {
      entry.handler(*this);
      return true;
    }
  }
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: OnCancel(); return true;
    case IDHELP: OnHelp(); return true;
    default: return false;
  }
}

// ---- Property sheets -----------------------------------------------------------

CPropertySheet::CPropertySheet(std::string caption, int startPage)
    : m_nStartPage(startPage), m_strCaption(std::move(caption)) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // The page keeps a pointer back to this sheet; each page starts enabled.
  page->m_pSheet = this;
  m_pages.push_back(page);
  m_abPageEnabled.push_back(true);
}

void CPropertySheet::EnablePage(int index, bool enable) {
  if (index >= 0 && index < GetPageCount()) m_abPageEnabled[static_cast<size_t>(index)] = enable;
}

bool CPropertySheet::IsPageEnabled(int index) const {
  return index >= 0 && index < GetPageCount() && m_abPageEnabled[static_cast<size_t>(index)];
}

void CPropertySheet::SetWindowText(const std::string& title) {
  m_strCaption = title;
  if (m_pWindow) m_pWindow->TitleChanged();
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  // nullptr before any page is active, and when every page was disabled at the start.
  return m_nActive >= 0 ? m_pages[static_cast<size_t>(m_nActive)] : nullptr;
}

int CPropertySheet::DoModal() { return Ui().RunPropertySheet(*this); }

void CPropertySheet::EndDialog(int result) {
  m_nResult = result;
  m_bEnded = true;
  if (m_pWindow) m_pWindow->SheetEnded();
}

// A page's controls are built and its OnInitDialog runs only on its first activation; OnSetActive
// runs on every activation. The index is not checked here, so callers pass a valid one.
void CPropertySheet::Activate(int index) {
  CPropertyPage* page = m_pages[static_cast<size_t>(index)];
  m_nActive = index;
  if (!page->m_bPageCreated) {
    page->m_bPageCreated = true;
    page->PrepareModal();
  }
  page->OnSetActive();
  if (m_pWindow) m_pWindow->ActivePageChanged();
}

// Resets the end state for a new showing; no page is active until OnInitDialog picks one.
void CPropertySheet::Begin() {
  m_bEnded = false;
  m_nResult = IDCANCEL;
  m_nActive = -1;
  OnInitDialog();
}

int CPropertySheet::OnInitDialog() {
  if (m_pages.empty()) return 1;
  // A start page out of range falls back to 0, and a disabled one to the first enabled page; with
  // pages 0..2 and page 0 disabled, a start of 0 activates page 1. When every page is disabled,
  // none is activated.
  int start = (m_nStartPage >= 0 && m_nStartPage < GetPageCount()) ? m_nStartPage : 0;
  if (!IsPageEnabled(start)) {
    start = 0;
    while (start < GetPageCount() && !IsPageEnabled(start)) ++start;
    if (start == GetPageCount()) return 1;
  }
  Activate(start);
  return 1;
}

bool CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount() || !IsPageEnabled(index)) return false;
  if (index == m_nActive) return true;
  // A disabled or out-of-range target is refused, and the current page may refuse the switch
  // through OnKillActive.
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return false;
  Activate(index);
  return true;
}

bool CPropertySheet::PressOK() {
  // The active page may refuse first; then OnOK runs for each page created so far, in order,
  // before the sheet ends.
  if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive()) return false;
  for (CPropertyPage* page : m_pages)
    if (page->m_bPageCreated) page->OnOK();
  EndDialog(IDOK);
  return true;
}

void CPropertySheet::OnHelpInfo() {
  if (m_bEnded) return;
  if (CPropertyPage* page = GetActivePage()) page->OnHelpInfo();
}

void CPropertySheet::PressCancel() {
  // Cancel asks no page for leave; it only tells the pages created so far.
  for (CPropertyPage* page : m_pages)
    if (page->m_bPageCreated) page->OnCancel();
  EndDialog(IDCANCEL);
}

}  // namespace tavrin
