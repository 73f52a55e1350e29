#include "DialogBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QTreeWidget>

#include "ListBoxDelegate.h"
#include "ListRowsModel.h"
#include "ListViewDelegate.h"
#include "ListViewTree.h"
#include "ManyRowsView.h"
#include "PictureWidget.h"
#include "QtKeys.h"
#include "QtStrings.h"
#include "QtTextService.h"
#include "RowText.h"

namespace tavrin {

namespace {

// The core writes multi-line text with CR LF; Qt edits hold bare line feeds.
QString ToPlainLines(const std::string& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

std::string ToCrLfLines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return ToStdString(lines);
}

// The part of an edit's new text that goes beyond its limit: [first, last), the
// end of what was typed or pasted that no longer fits, so that a key past the
// limit changes nothing and a paste is cut there, the cursor staying after what
// was kept. before is the text the model holds, cursor where the edit left its
// cursor. Counted as the core counts, on the UTF-8 the core will receive.
struct Excess {
  int first;
  int last;
};
std::optional<Excess> ExcessOverLimit(const ControlState& state, const QString& before, const QString& after,
                                      int cursor) {
  if (state.limitText <= 0) return std::nullopt;
  const size_t limit = static_cast<size_t>(state.limitText);
  auto length = [&](const QString& text) { return TextLimitLength(ToStdString(text), state.limitUnit); };
  if (length(after) <= limit) return std::nullopt;
  const int size = static_cast<int>(after.size());
  const int shorter = static_cast<int>(std::min(before.size(), after.size()));
  // What follows the cursor is old text; so is what the text still starts with.
  const int maxSuffix = std::min(shorter, size - std::clamp(cursor, 0, size));
  int suffix = 0;
  while (suffix < maxSuffix && before[before.size() - 1 - suffix] == after[size - 1 - suffix]) ++suffix;
  int prefix = 0;
  while (prefix < shorter - suffix && before[prefix] == after[prefix]) ++prefix;
  // Never between the two halves of a character beyond the 16-bit range.
  if (prefix > 0 && after[prefix - 1].isHighSurrogate()) --prefix;
  if (suffix > 0 && after[size - suffix].isLowSurrogate()) --suffix;
  const int end = size - suffix;
  const size_t kept = length(after.left(prefix)) + length(after.right(suffix));
  if (kept > limit) {
    // The old text was already too long: cut the whole text, as the core does.
    const std::string whole = ToStdString(after);
    const int first = static_cast<int>(ToQString(whole.substr(0, TextLimitCut(whole, limit, state.limitUnit))).size());
    return Excess{first, size};
  }
  const std::string inserted = ToStdString(after.mid(prefix, end - prefix));
  const size_t fits = TextLimitCut(inserted, limit - kept, state.limitUnit);
  return Excess{prefix + static_cast<int>(ToQString(inserted.substr(0, fits)).size()), end};
}

bool HasMnemonic(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return true;
    ++i;
  }
  return false;
}

// A label without a buddy shows '&' literally, so the marks are taken out there.
QString WithoutMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&')) {
      if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += QLatin1Char('&');
      ++i;
      if (i < text.size() && text[i] != QLatin1Char('&')) out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

bool IsFocusTarget(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static:
    case ControlKind::GroupBox:
    case ControlKind::Progress:
    case ControlKind::Picture:
      return false;
    default:
      return true;
  }
}

bool ValidRow(const ControlState& state, int row) {
  return row >= 0 && row < static_cast<int>(state.items.size());
}

QString ItemText(const ListItem& item, int column) {
  return column < static_cast<int>(item.columns.size())
             ? ToQString(item.columns[static_cast<size_t>(column)])
             : QString();
}

// A list box row as the list box draws it: one line high, a line break inside the
// text (the BSDL reader ends its messages with one) shown as a blank.
QString RowText(const ListItem& item) {
  QString text = ItemText(item, 0);
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// A spin box that shows the text the dialog gives it for its value, where it gives one.
class CTextSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // A null text leaves the box to show its own number.
  std::function<QString(int)> m_fnText;

 protected:
  QString textFromValue(int value) const override {
    QString text = m_fnText ? m_fnText(value) : QString();
    return text.isNull() ? QSpinBox::textFromValue(value) : text;
  }
};

// A dialog unit across: a quarter of the font's average letter width, measured
// over the alphabet as dialog templates measure it.
qreal DialogUnitX(const QFont& font) {
  const QFontMetricsF metrics(font);
  const qreal letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return letters / 52.0 / 4.0;
}

// The rows of a CS_TEXTROWS list view, read from the dialog's model only as
// the view paints them: a log of millions of rows costs no item per row here.
class CTextRowsModel : public QAbstractListModel {
 public:
  // fnRows gives the model's rows, or null once the dialog has gone.
  CTextRowsModel(std::function<const CTextLines*()> fnRows, QObject* parent)
      : QAbstractListModel(parent), m_fnRows(std::move(fnRows)) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_nRows; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // The dialog may have changed its rows since the view last heard of them.
    const CTextLines* rows = m_fnRows();
    const auto row = static_cast<size_t>(index.row());
    if (!rows || row >= rows->size()) return {};
    return ToQString((*rows)[row]);
  }
  // Tells the view of the rows added or taken away since the last call.
  void Sync() {
    const CTextLines* rows = m_fnRows();
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    if (count < m_nRows) {
      beginResetModel();
      m_nRows = count;
      endResetModel();
    } else if (count > m_nRows) {
      beginInsertRows(QModelIndex(), m_nRows, count - 1);
      m_nRows = count;
      endInsertRows();
    }
  }

 private:
  std::function<const CTextLines*()> m_fnRows;
  int m_nRows = 0;
};

// An exponent's size against the text of its line.
constexpr double kExponentScale = 0.75;

bool StartsRunOn(const std::vector<ControlLayout>& controls, size_t i) {
  return controls[i].kind == ControlKind::Static && !(controls[i].style & CS_RUNON) && i + 1 < controls.size() &&
         controls[i + 1].kind == ControlKind::Static && (controls[i + 1].style & CS_RUNON);
}

// A line of statics read as one label: each piece after the first follows a
// space's width on, but an exponent follows at once, raised to the line's top.
QHBoxLayout* NewRunOnLine(QWidget* first, QWidget* cell) {
  auto* line = new QHBoxLayout(cell);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(first);
  line->addStretch();
  return line;
}

void AddToRunOnLine(QHBoxLayout* line, QWidget* piece, unsigned style) {
  const bool bExponent = (style & CS_SUPERSCRIPT) != 0;
  int at = line->count() - 1;  // before the closing stretch
  if (!bExponent) line->insertSpacing(at++, piece->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  line->insertWidget(at, piece, 0, bExponent ? Qt::AlignTop : Qt::Alignment());
}

}  // namespace

CDialogBuilder::CDialogBuilder(CDialog& dialog, QWidget* host)
    : QObject(host), m_pDialog(&dialog), m_pHost(host) {
  Build();
}

CDialogBuilder::~CDialogBuilder() { Detach(); }

void CDialogBuilder::Attach() {
  if (!m_pDialog) return;
  m_pDialog->AttachWindow(this);
  m_bAttached = true;
  MirrorAll();
}

void CDialogBuilder::Detach() {
  if (m_pDialog && m_pDialog->Window() == this) m_pDialog->AttachWindow(nullptr);
  m_pDialog = nullptr;
  m_bAttached = false;
}

void CDialogBuilder::MirrorAll() {
  m_dirty.clear();
  for (const auto& [id, control] : m_controls) Mirror(control);
  TitleChanged();
}

bool CDialogBuilder::IsClientArea(const QWidget* widget) const {
  for (const QWidget* w = widget; w && w != m_pHost; w = w->parentWidget())
    if (m_pointerOwners.count(w)) return false;
  return true;
}

QWidget* CDialogBuilder::Widget(int id) const {
  const Control* control = Find(id);
  return control ? control->widget : nullptr;
}

int CDialogBuilder::DefaultButtonId() const {
  for (const auto& [id, control] : m_controls)
    if (control.kind == ControlKind::PushButton && (control.style & CS_DEFAULT)) return id;
  return 0;
}

QPushButton* CDialogBuilder::DefaultButton() const {
  const Control* control = Find(DefaultButtonId());
  return control && (control->style & CS_DEFAULT) ? static_cast<QPushButton*>(control->widget) : nullptr;
}

const CDialogBuilder::Control* CDialogBuilder::Find(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : &it->second;
}

// ---- Building ------------------------------------------------------------------

void CDialogBuilder::Build() {
  const DialogLayout& layout = m_pDialog->GetLayout();
  auto* root = new QGridLayout(m_pHost);

  // Group boxes first, so that a control may name a box listed after it.
  std::map<int, QWidget*> boxes;
  std::map<int, QGridLayout*> grids;
  std::map<int, int> boxParent;
  for (const ControlLayout& c : layout.controls) {
    if (c.kind != ControlKind::GroupBox || c.id == IDC_STATIC || boxes.count(c.id)) continue;
    const bool bPane = (c.style & CS_PANE) != 0;
    QWidget* box = bPane ? new QWidget(m_pHost) : new QGroupBox(m_pHost);
    boxes[c.id] = box;
    grids[c.id] = new QGridLayout(box);
    if (bPane) {
      // As high as its controls: the room left over goes to the rows around it.
      grids[c.id]->setContentsMargins(0, 0, 0, 0);
      box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    boxParent[c.id] = c.group;
  }

  // The box a control goes into; a box that would end up inside itself goes to the top.
  auto holderOf = [&](const ControlLayout& c) -> int {
    if (c.group == 0 || !grids.count(c.group)) return 0;
    if (c.kind != ControlKind::GroupBox) return c.group;
    int g = c.group;
    for (size_t steps = 0; steps <= boxes.size(); ++steps) {
      if (g == c.id) return 0;
      auto up = boxParent.find(g);
      if (up == boxParent.end() || up->second == 0 || !grids.count(up->second)) return c.group;
      g = up->second;
    }
    return 0;
  };

  std::vector<QWidget*> widgets(layout.controls.size(), nullptr);
  std::set<int> placedBoxes;
  QHBoxLayout* runOn = nullptr;  // the line the next run-on static joins
  for (size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlLayout& c = layout.controls[i];
    int holder = holderOf(c);
    QWidget* parent = holder ? boxes[holder] : m_pHost;
    QGridLayout* grid = holder ? grids[holder] : root;
    QWidget* widget = nullptr;
    if (c.kind == ControlKind::GroupBox && c.id != IDC_STATIC && !placedBoxes.count(c.id)) {
      widget = boxes[c.id];
      if (auto* box = qobject_cast<QGroupBox*>(widget)) box->setTitle(ToQString(c.caption));
      placedBoxes.insert(c.id);
    } else {
      widget = CreateWidget(c, parent);
    }
    ApplySizeHints(c, widget);
    if (runOn && c.kind == ControlKind::Static && (c.style & CS_RUNON)) {
      AddToRunOnLine(runOn, widget, c.style);
    } else {
      QWidget* cell = widget;
      runOn = nullptr;
      if (StartsRunOn(layout.controls, i)) {
        cell = new QWidget(parent);
        runOn = NewRunOnLine(widget, cell);
      }
      grid->addWidget(cell, std::max(0, c.row), std::max(0, c.col), std::max(1, c.rowSpan), std::max(1, c.colSpan));
    }
    widgets[i] = widget;
    // Texts and frames are the dialog's own client area, and so are the colour
    // pickers, which its pointer hints cover; every other control keeps the
    // pointer to itself.
    const bool bClientArea = c.kind == ControlKind::Static || c.kind == ControlKind::GroupBox ||
                             (c.kind == ControlKind::ListView && (c.style & CS_TOPROW));
    if (!bClientArea) m_pointerOwners.insert(widget);
    if (c.id != IDC_STATIC && !m_controls.count(c.id)) {
      widget->setObjectName(QStringLiteral("control%1").arg(c.id));
      m_controls[c.id] = Control{c.id, c.kind, c.style, widget, nullptr, widget->minimumWidth()};
    }
  }

  for (const auto& [object, id] : m_watched) object->installEventFilter(this);
  GroupRadios();

  for (size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlLayout& c = layout.controls[i];
    if (c.kind != ControlKind::Spin || !(c.style & CS_BUDDYTEXT)) continue;
    auto buddy = std::find_if(layout.controls.begin() + static_cast<std::ptrdiff_t>(i) + 1, layout.controls.end(),
                              [](const ControlLayout& e) { return e.kind == ControlKind::Edit; });
    auto* spin = dynamic_cast<CTextSpinBox*>(widgets[i]);
    if (buddy == layout.controls.end() || !spin) continue;
    const int spinId = c.id, buddyId = buddy->id;
    m_buddySpins[buddyId] = spinId;
    // The buddy's text belongs to the position the dialog last wrote it for; while
    // the user's step is on its way to the dialog, the box shows its own number.
    // The box may outlive the builder while its host takes them both down.
    spin->m_fnText = [builder = QPointer<CDialogBuilder>(this), spinId, buddyId](int value) {
      CDialog* dialog = builder ? builder->m_pDialog : nullptr;
      const ControlState* position = dialog ? dialog->FindControl(spinId) : nullptr;
      const ControlState* text = dialog ? dialog->FindControl(buddyId) : nullptr;
      if (!position || !text || position->pos != value || text->text.empty()) return QString();
      return ToQString(text->text);
    };
    // Typed digits go in as a whole, so the shown text is not rewritten under the cursor.
    spin->setKeyboardTracking(false);
  }

  // A label's mnemonic moves to the next control that takes focus, as in the layout's order.
  for (size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlLayout& c = layout.controls[i];
    if (c.kind != ControlKind::Static) continue;
    auto* label = static_cast<QLabel*>(widgets[i]);
    if (HasMnemonic(c.caption)) {
      for (size_t j = i + 1; j < layout.controls.size(); ++j) {
        if (IsFocusTarget(layout.controls[j].kind)) {
          label->setBuddy(widgets[j]);
          break;
        }
      }
    }
    QString text = ToPlainLines(c.caption);
    label->setText(label->buddy() ? text : WithoutMnemonics(text));
  }

  for (const auto& [id, control] : m_controls) ConnectUserSignals(control);
}

QWidget* CDialogBuilder::CreateWidget(const ControlLayout& c, QWidget* parent) {
  QString caption = ToQString(c.caption);
  switch (c.kind) {
    case ControlKind::Static: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      if (c.style & CS_SUPERSCRIPT) {
        QFont font = label->font();
        if (font.pointSizeF() > 0)
          font.setPointSizeF(font.pointSizeF() * kExponentScale);
        else
          font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * kExponentScale))));
        label->setFont(font);
      }
      if (c.rowSpan > 1 || c.height > 1) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      }
      if (c.style & CS_NOTIFY) m_watched[label] = c.id;
      return label;
    }
    case ControlKind::Edit: {
      if (c.style & CS_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        m_watched[edit] = c.id;
        return edit;
      }
      auto* edit = new QLineEdit(parent);
      if (c.style & CS_CENTER) edit->setAlignment(Qt::AlignCenter);
      if (c.style & CS_PASSWORD) edit->setEchoMode(QLineEdit::Password);
      if (c.style & CS_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      m_watched[edit] = c.id;
      return edit;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption, parent);
      if (c.style & CS_DEFAULT) button->setDefault(true);
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, parent);
      box->setTristate((c.style & CS_AUTO3STATE) != 0);
      return box;
    }
    case ControlKind::Radio: {
      auto* radio = new QRadioButton(caption, parent);
      // The dialog's radio groups decide exclusiveness, not the widgets' parent.
      radio->setAutoExclusive(false);
      return radio;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(caption, parent);
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode((c.style & CS_MULTISELECT) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      // Rows are shown whole and scroll sideways as far as their extent reaches.
      list->setTextElideMode(Qt::ElideNone);
      list->setItemDelegate(new CListBoxDelegate(list));
      return list;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      if (c.style & CS_DROPDOWN) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
      }
      return combo;
    }
    case ControlKind::ListView: {
      if (c.style & CS_TEXTROWS) {
        auto* view = new QListView(parent);
        view->setUniformItemSizes(true);
        view->setTextElideMode(Qt::ElideNone);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // Rows as wide as the dialog's column, scrolled sideways when the list is narrower.
        view->setItemDelegate(new CListBoxDelegate(view));
        const int id = c.id;
        view->setModel(new CTextRowsModel(
            [self = QPointer<CDialogBuilder>(this), id]() -> const CTextLines* {
              const ControlState* state = self && self->m_pDialog ? self->m_pDialog->FindControl(id) : nullptr;
              return state ? &state->textRows : nullptr;
            },
            view));
        m_watched[view] = c.id;  // its showing scrolls it
        return view;
      }
      if (c.style & CS_MANYROWS) {
        auto* view = new CManyRowsView(parent);
        view->setItemDelegate(new CListViewDelegate(view));
        view->setSelectionMode((c.style & CS_MULTISELECT) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
        const int id = c.id;
        view->setModel(new CListRowsModel(
            [self = QPointer<CDialogBuilder>(this), id]() -> const ControlState* {
              return self && self->m_pDialog ? self->m_pDialog->FindControl(id) : nullptr;
            },
            view));
        m_watched[view] = c.id;  // its keys go to the dialog; its showing scrolls it
        return view;
      }
      auto* tree = new CListViewTree(parent);
      tree->setRootIsDecorated(false);
      tree->setItemsExpandable(false);
      tree->setUniformRowHeights(true);
      tree->setItemDelegate(new CListViewDelegate(tree));
      tree->setAllColumnsShowFocus(true);
      tree->setSelectionMode((c.style & CS_MULTISELECT) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
      tree->setColumnCount(1);
      tree->setHeaderHidden(true);
      tree->header()->setStretchLastSection(true);
      m_watched[tree] = c.id;  // its keys go to the dialog; its showing scrolls it
      if (c.style & CS_TOPROW) {
        // A picker showing one row: the row on top is the choice.
        tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      }
      return tree;
    }
    case ControlKind::Spin: {
      auto* spin = (c.style & CS_BUDDYTEXT) ? new CTextSpinBox(parent) : new QSpinBox(parent);
      spin->setWrapping((c.style & CS_WRAP) != 0);
      if (c.style & CS_HEXBASE) spin->setDisplayIntegerBase(16);
      return spin;
    }
    case ControlKind::Progress: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      return bar;
    }
    case ControlKind::Slider:
      return new QSlider(Qt::Horizontal, parent);
    case ControlKind::Picture:
      return new CPictureWidget(parent);
  }
  return new QWidget(parent);
}

void CDialogBuilder::ApplySizeHints(const ControlLayout& c, QWidget* widget) {
  QFontMetrics metrics(widget->font());
  if (c.width > 0) {
    int extra = 16;  // frame and text margins
    if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::Spin) extra = 40;  // arrows
    widget->setMinimumWidth(metrics.averageCharWidth() * c.width + extra);
  }
  if (c.height <= 0) return;
  int row = metrics.height() + 4;
  switch (c.kind) {
    case ControlKind::ListBox:
      widget->setFixedHeight(row * c.height + 6);
      break;
    case ControlKind::ListView:
      if (c.style & CS_NOHEADER) {
        widget->setFixedHeight(row * c.height + 2 * static_cast<QFrame*>(widget)->frameWidth());
      } else {
        widget->setFixedHeight(row * (c.height + 1) + 10);  // one more row for the header
      }
      break;
    case ControlKind::Edit:
      if (c.style & CS_MULTILINE) widget->setFixedHeight(metrics.lineSpacing() * c.height + 12);
      break;
    case ControlKind::ComboBox:
      static_cast<QComboBox*>(widget)->setMaxVisibleItems(c.height);
      break;
    default:
      break;
  }
}

void CDialogBuilder::GroupRadios() {
  // Each group holds the radios the dialog itself counts as one group, so that the
  // widgets and the model agree on which buttons exclude each other.
  std::set<int> grouped;
  for (const ControlLayout& c : m_pDialog->GetLayout().controls) {
    if (c.kind != ControlKind::Radio || c.id == IDC_STATIC || grouped.count(c.id)) continue;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int member : m_pDialog->RadioGroup(c.id)) {
      auto it = m_controls.find(member);
      if (grouped.count(member) || it == m_controls.end() || it->second.kind != ControlKind::Radio)
        continue;
      group->addButton(static_cast<QAbstractButton*>(it->second.widget));
      it->second.radioGroup = group;
      grouped.insert(member);
    }
  }
}

void CDialogBuilder::ConnectUserSignals(const Control& control) {
  int id = control.id;
  QWidget* widget = control.widget;
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::Radio:
      connect(static_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
              [this, id] { User(id, [id](CDialog& d) { d.UserClick(id); }); });
      break;
    case ControlKind::Edit:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        connect(line, &QLineEdit::textEdited, this, [this, id, line] { ReportLineEdit(id, line); });
      } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, id, plain] { ReportPlainTextEdit(id, plain); });
      }
      break;
    case ControlKind::ListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      connect(list, &QListWidget::itemSelectionChanged, this, [this, id] { ReportListSelection(id); });
      connect(list, &QListWidget::itemDoubleClicked, this, [this, id, list](QListWidgetItem* item) {
        int row = list->row(item);
        User(id, [id, row](CDialog& d) { d.UserDoubleClick(id, row); });
      });
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(widget);
      connect(combo, &QComboBox::activated, this,
              [this, id](int index) { User(id, [id, index](CDialog& d) { d.UserSelect(id, index); }); });
      if (QLineEdit* line = combo->lineEdit())
        connect(line, &QLineEdit::textEdited, this, [this, id, line] { ReportLineEdit(id, line); });
      break;
    }
    case ControlKind::ListView: {
      // Text rows are only shown: nothing of them goes back to the dialog.
      if (control.style & CS_TEXTROWS) break;
      if (control.style & CS_MANYROWS) {
        ConnectManyRows(control);
        break;
      }
      auto* tree = static_cast<QTreeWidget*>(widget);
      connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, id] { ReportListSelection(id); });
      connect(tree, &QTreeWidget::itemChanged, this, [this, id, tree](QTreeWidgetItem* item, int column) {
        if (column == 0) ReportListViewCheck(id, tree->indexOfTopLevelItem(item));
      });
      connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, id, tree](QTreeWidgetItem* item, int) {
        int row = tree->indexOfTopLevelItem(item);
        User(id, [id, row](CDialog& d) { d.UserDoubleClick(id, row); });
      });
      tree->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(tree, &QWidget::customContextMenuRequested, this, [this, id, tree](const QPoint& pt) {
        int row = tree->indexOfTopLevelItem(tree->itemAt(pt));
        User(id, [id, row](CDialog& d) { d.UserRightClick(id, row); });
      });
      tree->header()->setSectionsClickable(true);
      connect(tree->header(), &QHeaderView::sectionClicked, this,
              [this, id](int column) { User(id, [id, column](CDialog& d) { d.UserClickColumn(id, column); }); });
      if (control.style & CS_TOPROW) {
        connect(tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, id](int top) {
          // Scrolled where the dialog asked, the top row is already the dialog's.
          if (m_bScrollingForDialog) return;
          User(id, [id, top](CDialog& d) { d.UserSetPos(id, top); });
        });
      }
      break;
    }
    case ControlKind::Spin:
      connect(static_cast<QSpinBox*>(widget), &QSpinBox::valueChanged, this,
              [this, id](int pos) { User(id, [id, pos](CDialog& d) { d.UserSetPos(id, pos); }); });
      break;
    case ControlKind::Slider:
      connect(static_cast<QSlider*>(widget), &QSlider::valueChanged, this,
              [this, id](int pos) { User(id, [id, pos](CDialog& d) { d.UserSetPos(id, pos); }); });
      break;
    case ControlKind::Picture:
      if (control.style & CS_NOTIFY)
        connect(static_cast<CPictureWidget*>(widget), &CPictureWidget::clicked, this,
                [this, id] { User(id, [id](CDialog& d) { d.UserClick(id); }); });
      break;
    case ControlKind::Static:  // clicks come through the event filter
    case ControlKind::GroupBox:
    case ControlKind::Progress:
      break;
  }
}

// ---- User input ------------------------------------------------------------------

bool CDialogBuilder::Handle(const std::function<void(CDialog&)>& action) {
  if (!m_pDialog || !m_bAttached || !m_bInputEnabled) return false;
  {
    CHandlingScope handling(this);
    action(*m_pDialog);
  }
  // The handler may have detached this window (a modeless dialog destroying itself).
  return m_pDialog && m_bAttached;
}

void CDialogBuilder::User(int id, const std::function<void(CDialog&)>& action) {
  if (!Handle(action)) return;
  if (const Control* control = Find(id)) Mirror(*control);
}

void CDialogBuilder::ReportLineEdit(int id, QLineEdit* line) {
  const ControlState* state = m_pDialog ? m_pDialog->FindControl(id) : nullptr;
  if (!state) return;
  const QString before = ToQString(state->text);
  if (const std::optional<Excess> excess = ExcessOverLimit(*state, before, line->text(), line->cursorPosition())) {
    QSignalBlocker blocker(line);
    line->setText(line->text().remove(excess->first, excess->last - excess->first));
    line->setCursorPosition(excess->first);
    if (line->text() == before) return;
  }
  User(id, [id, value = ToStdString(line->text())](CDialog& d) { d.UserEditText(id, value); });
}

void CDialogBuilder::ReportPlainTextEdit(int id, QPlainTextEdit* plain) {
  const ControlState* state = m_pDialog ? m_pDialog->FindControl(id) : nullptr;
  if (!state) return;
  const QString before = ToPlainLines(state->text);
  if (const std::optional<Excess> excess =
          ExcessOverLimit(*state, before, plain->toPlainText(), plain->textCursor().position())) {
    // Taken out in place, so that the edit's own cursor keeps its place after
    // what stays, and one undo takes back the edit and the cut together.
    QSignalBlocker blocker(plain);
    QTextCursor cut(plain->document());
    cut.setPosition(excess->first);
    cut.setPosition(excess->last, QTextCursor::KeepAnchor);
    cut.joinPreviousEditBlock();
    cut.removeSelectedText();
    cut.endEditBlock();
    if (plain->toPlainText() == before) return;
  }
  User(id, [id, value = ToCrLfLines(plain->toPlainText())](CDialog& d) { d.UserEditText(id, value); });
}

void CDialogBuilder::ReportListSelection(int id) {
  const Control* control = Find(id);
  if (!control || !m_pDialog) return;
  std::vector<bool> selected;
  if (auto* list = qobject_cast<QListWidget*>(control->widget)) {
    for (int i = 0; i < list->count(); ++i) selected.push_back(list->item(i)->isSelected());
  } else if (auto* tree = qobject_cast<QTreeWidget*>(control->widget)) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) selected.push_back(tree->topLevelItem(i)->isSelected());
  }
  const ControlState* state = m_pDialog->FindControl(id);
  if (!state) return;

  if (!(control->style & CS_MULTISELECT)) {
    auto first = std::find(selected.begin(), selected.end(), true);
    int row = first == selected.end() ? -1 : static_cast<int>(first - selected.begin());
    if (control->kind == ControlKind::ListBox) {
      if (row != state->curSel) User(id, [id, row](CDialog& d) { d.UserSelect(id, row); });
      return;
    }
    if (row >= 0) {
      User(id, [id, row](CDialog& d) { d.UserSelect(id, row); });
      return;
    }
    // A list view cleared of its selection: each row the model still selects goes.
    for (size_t i = 0; i < state->items.size(); ++i) {
      if (!state->items[i].selected) continue;
      int index = static_cast<int>(i);
      User(id, [id, index](CDialog& d) { d.UserSetSelected(id, index, false); });
      if (!m_pDialog || !(state = m_pDialog->FindControl(id))) return;
    }
    return;
  }

  // Several rows may change in one gesture; each change goes in as the user's own.
  // The list shows the dialog's rows once the whole gesture is in: shown after each
  // row, a gesture half reported would overwrite what the list keeps of the user's
  // clicks, which its next Shift-click builds on.
  size_t count = state->items.size();
  bool bReported = false;
  for (size_t i = 0; i < selected.size() && i < count; ++i) {
    if (state->items[i].selected == selected[i]) continue;
    int index = static_cast<int>(i);
    bool on = selected[i];
    if (!Handle([id, index, on](CDialog& d) { d.UserSetSelected(id, index, on); })) return;
    bReported = true;
    // A handler that refilled the list makes the rest of the gesture meaningless.
    if (!(state = m_pDialog->FindControl(id)) || state->items.size() != count) break;
  }
  if (bReported)
    if (const Control* shown = Find(id)) Mirror(*shown);
}

void CDialogBuilder::ConnectManyRows(const Control& control) {
  const int id = control.id;
  auto* view = static_cast<CManyRowsView*>(control.widget);
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this, id](const QItemSelection& selected, const QItemSelection& deselected) {
            ReportManyRowsSelection(id, selected, deselected);
          });
  connect(view, &QAbstractItemView::doubleClicked, this, [this, id](const QModelIndex& index) {
    const int row = index.row();
    User(id, [id, row](CDialog& d) { d.UserDoubleClick(id, row); });
  });
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this, [this, id, view](const QPoint& pt) {
    const QModelIndex index = view->indexAt(pt);
    const int row = index.isValid() ? index.row() : -1;
    User(id, [id, row](CDialog& d) { d.UserRightClick(id, row); });
  });
}

void CDialogBuilder::ReportManyRowsSelection(int id, const QItemSelection& selected, const QItemSelection& deselected) {
  // The selection the dialog's own rows brought is the dialog's already.
  if (m_bSyncingRows) return;
  const Control* control = Find(id);
  const ControlState* state = m_pDialog ? m_pDialog->FindControl(id) : nullptr;
  if (!control || !state) return;
  auto* model = static_cast<CListRowsModel*>(static_cast<CManyRowsView*>(control->widget)->model());
  std::vector<std::pair<int, bool>> changes;
  for (const auto& [ranges, on] : {std::pair{&deselected, false}, std::pair{&selected, true}})
    for (const QItemSelectionRange& range : *ranges)
      for (int row = range.top(); row <= range.bottom(); ++row) changes.emplace_back(row, on);
  // One gesture may change many rows; the list shows the dialog's rows once it is all in.
  const size_t count = state->items.size();
  const bool bMulti = (control->style & CS_MULTISELECT) != 0;
  bool bReported = false;
  for (const auto& [row, on] : changes) {
    model->UserSelected(row, on);
    if (static_cast<size_t>(row) >= count || state->items[static_cast<size_t>(row)].selected == on) continue;
    if (!bMulti && !on) continue;  // the row selected instead clears it
    if (!Handle([id, row, on, bMulti](CDialog& d) {
          if (bMulti) d.UserSetSelected(id, row, on);
          else d.UserSelect(id, row);
        }))
      return;
    bReported = true;
    // A handler that refilled the list makes the rest of the gesture meaningless.
    if (!(state = m_pDialog->FindControl(id)) || state->items.size() != count) break;
  }
  if (bReported)
    if (const Control* shown = Find(id)) Mirror(*shown);
}

void CDialogBuilder::ReportListViewCheck(int id, int row) {
  const Control* control = Find(id);
  if (!control || !m_pDialog || !(control->style & CS_CHECKBOXES)) return;
  auto* tree = static_cast<QTreeWidget*>(control->widget);
  const ControlState* state = m_pDialog->FindControl(id);
  QTreeWidgetItem* item = tree->topLevelItem(row);
  if (!state || !item || !ValidRow(*state, row)) return;
  bool checked = item->checkState(0) == Qt::Checked;
  if (state->items[static_cast<size_t>(row)].checked == checked) return;
  User(id, [id, row, checked](CDialog& d) { d.UserSetItemChecked(id, row, checked); });
}

bool CDialogBuilder::eventFilter(QObject* watched, QEvent* event) {
  auto it = m_watched.find(watched);
  if (it == m_watched.end()) return QObject::eventFilter(watched, event);
  int id = it->second;
  const Control* control = Find(id);
  if (!control) return QObject::eventFilter(watched, event);

  switch (event->type()) {
    case QEvent::Show:
      // A row asked for before the list was on screen is scrolled to now.
      if (control->kind == ControlKind::ListView) ShowScrollRequest(*control);
      break;
    case QEvent::MouseButtonRelease:
      if (control->kind == ControlKind::Static &&
          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        User(id, [id](CDialog& d) { d.UserClick(id); });
      break;
    case QEvent::FocusOut: {
      // Another window coming up (a message box, a menu) is not the user leaving the field.
      Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (control->kind == ControlKind::Edit && reason != Qt::ActiveWindowFocusReason &&
          reason != Qt::PopupFocusReason)
        User(id, [id](CDialog& d) { d.UserKillFocus(id); });
      break;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (control->kind == ControlKind::ListView) {
        // The dialog hears of the key first; the list still moves its selection on it.
        if (const unsigned nVirtKey = VirtualKeyOf(key->key()))
          User(id, [id, nVirtKey](CDialog& d) { d.UserKeyDown(id, nVirtKey); });
        break;
      }
      // A multi-line edit that does not want Enter leaves it to the default button.
      bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (enter && (control->style & CS_MULTILINE) && !(control->style & CS_WANTRETURN) &&
          (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QKeyEvent forward(QEvent::KeyPress, key->key(), key->modifiers());
        QCoreApplication::sendEvent(control->widget->window(), &forward);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// ---- Mirroring the model ---------------------------------------------------------

void CDialogBuilder::ControlChanged(int id) {
  if (!Find(id)) return;
  m_dirty.insert(id);
  if (auto spin = m_buddySpins.find(id); spin != m_buddySpins.end()) m_dirty.insert(spin->second);
  if (m_bFlushQueued) return;
  m_bFlushQueued = true;
  QMetaObject::invokeMethod(this, [this] { FlushChanges(); }, Qt::QueuedConnection);
}

void CDialogBuilder::FlushChanges() {
  m_bFlushQueued = false;
  std::set<int> dirty;
  dirty.swap(m_dirty);
  for (int id : dirty)
    if (const Control* control = Find(id)) Mirror(*control);
}

void CDialogBuilder::TitleChanged() {
  if (m_fnTitle) m_fnTitle();
}

void CDialogBuilder::DialogEnded() {
  if (m_fnEnded) m_fnEnded();
}

void CDialogBuilder::FocusControl(int id) {
  const Control* control = Find(id);
  if (!control) return;
  // The text to select must be there first.
  FlushChanges();
  control->widget->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(control->widget)) line->selectAll();
  else if (auto* spin = qobject_cast<QSpinBox*>(control->widget)) spin->selectAll();
  else if (auto* combo = qobject_cast<QComboBox*>(control->widget); combo && combo->lineEdit())
    combo->lineEdit()->selectAll();
}

void CDialogBuilder::CenterWindow() {
  if (m_fnCenter) m_fnCenter();
}

void CDialogBuilder::Mirror(const Control& control) {
  if (!m_pDialog) return;
  const ControlState* state = m_pDialog->FindControl(control.id);
  if (!state) return;
  QWidget* widget = control.widget;
  QSignalBlocker blocker(widget);
  widget->setEnabled(state->enabled);
  if (state->font) {
    const QFont font = CQtTextService::ToQFont(*state->font);
    if (widget->font() != font) widget->setFont(font);
  }
  if (widget->isHidden() == state->visible) widget->setVisible(state->visible);

  switch (control.kind) {
    case ControlKind::Static: {
      auto* label = static_cast<QLabel*>(widget);
      QString text = ToPlainLines(state->text);
      if (!label->buddy()) text = WithoutMnemonics(text);
      if (label->text() != text) label->setText(text);
      break;
    }
    case ControlKind::Edit:
      if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setReadOnly(state->readOnly);
        QString text = ToQString(state->text);
        if (line->text() != text) {
          line->setText(text);
          // Text the dialog sets shows from its start, as a field does when it
          // is filled; the user's own typing keeps its place.
          if (!line->hasFocus()) line->setCursorPosition(0);
        }
      } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setReadOnly(state->readOnly);
        QString text = ToPlainLines(state->text);
        QString shown = plain->toPlainText();
        if (shown == text) break;
        if (!shown.isEmpty() && text.startsWith(shown)) {
          // Text added at the end (a log growing) keeps the view at the new end.
          QTextCursor cursor(plain->document());
          cursor.movePosition(QTextCursor::End);
          cursor.insertText(text.mid(shown.size()));
          plain->moveCursor(QTextCursor::End);
          plain->ensureCursorVisible();
        } else {
          plain->setPlainText(text);
        }
      }
      break;
    case ControlKind::PushButton:
    case ControlKind::Radio: {
      auto* button = static_cast<QAbstractButton*>(widget);
      QString text = ToQString(state->text);
      if (button->text() != text) button->setText(text);
      if (control.kind == ControlKind::Radio && button->isChecked() != (state->checked != 0)) {
        // An exclusive group will not let its checked button go, so step out of it.
        if (control.radioGroup) control.radioGroup->setExclusive(false);
        button->setChecked(state->checked != 0);
        if (control.radioGroup) control.radioGroup->setExclusive(true);
      }
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      QString text = ToQString(state->text);
      if (box->text() != text) box->setText(text);
      Qt::CheckState check = state->checked == 0   ? Qt::Unchecked
                             : state->checked == 2 ? Qt::PartiallyChecked
                                                   : Qt::Checked;
      box->setCheckState(check);
      break;
    }
    case ControlKind::GroupBox: {
      auto* box = qobject_cast<QGroupBox*>(widget);
      QString text = ToQString(state->text);
      if (box && box->title() != text) box->setTitle(text);
      break;
    }
    case ControlKind::ListBox:
      MirrorListBox(control, *state);
      break;
    case ControlKind::ComboBox:
      MirrorComboBox(control, *state);
      break;
    case ControlKind::ListView:
      if (control.style & CS_TEXTROWS)
        MirrorTextRows(control, *state);
      else if (control.style & CS_MANYROWS)
        MirrorManyRows(control, *state);
      else
        MirrorListView(control, *state);
      break;
    case ControlKind::Spin: {
      auto* spin = static_cast<QSpinBox*>(widget);
      spin->setRange(std::min(state->rangeLow, state->rangeHigh), std::max(state->rangeLow, state->rangeHigh));
      // Setting the same value again shows the buddy's new text.
      if (spin->value() != state->pos || (control.style & CS_BUDDYTEXT)) spin->setValue(state->pos);
      break;
    }
    case ControlKind::Progress: {
      auto* bar = static_cast<QProgressBar*>(widget);
      bar->setRange(std::min(state->rangeLow, state->rangeHigh), std::max(state->rangeLow, state->rangeHigh));
      bar->setValue(state->pos);
      break;
    }
    case ControlKind::Slider: {
      auto* slider = static_cast<QSlider*>(widget);
      slider->setRange(std::min(state->rangeLow, state->rangeHigh), std::max(state->rangeLow, state->rangeHigh));
      if (slider->value() != state->pos) slider->setValue(state->pos);
      break;
    }
    case ControlKind::Picture:
      static_cast<CPictureWidget*>(widget)->SetSurface(state->picture);
      break;
  }
}

namespace {

// Gives a list the rows its dialog holds selected, all in one write. Written row by
// row, the selection model keeps the last row's change as the part a Shift-click
// replaces, and a row the dialog had dropped comes back with the range. The user's
// current row and Shift anchor stay; a list that has no current row (refilled)
// starts from its first selected one.
void MirrorSelectedRows(QAbstractItemView* view, const ControlState& state) {
  QItemSelectionModel* selection = view->selectionModel();
  const QAbstractItemModel* model = view->model();
  const int count = std::min(model->rowCount(), static_cast<int>(state.items.size()));
  const auto held = [&state](int row) { return state.items[static_cast<size_t>(row)].selected; };
  bool same = true;
  for (int row = 0; same && row < count; ++row) same = selection->isSelected(model->index(row, 0)) == held(row);
  // Equal already, as after the user's own gesture: the model keeps how Qt built it.
  if (!same) {
    QItemSelection rows;
    for (int row = 0; row < count; ++row) {
      if (!held(row)) continue;
      int last = row;
      while (last + 1 < count && held(last + 1)) ++last;
      rows.select(model->index(row, 0), model->index(last, 0));
      row = last;
    }
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  if (view->currentIndex().isValid()) return;
  for (int row = 0; row < count; ++row) {
    if (!held(row)) continue;
    selection->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
    return;
  }
}

}  // namespace

void CDialogBuilder::MirrorListBox(const Control& control, const ControlState& state) {
  auto* list = static_cast<QListWidget*>(control.widget);
  int count = static_cast<int>(state.items.size());
  // A list the dialog emptied and filled again starts from its top left.
  const bool reset = m_listResets[control.id] != state.resets;
  m_listResets[control.id] = state.resets;
  bool same = !reset && list->count() == count;
  for (int i = 0; same && i < count; ++i)
    same = list->item(i)->text() == RowText(state.items[static_cast<size_t>(i)]);
  if (!same) {
    // Refilled only when the entries differ, so scrolling survives a selection change.
    list->clear();
    for (const ListItem& item : state.items) list->addItem(RowText(item));
  }
  auto* rows = static_cast<CListBoxDelegate*>(list->itemDelegate());
  if (state.tabStop > 0) {
    const qreal distance = state.tabStop * DialogUnitX(list->font());
    if (rows->Distance() != distance) {
      rows->SetDistance(distance);
      list->viewport()->update();
    }
  }
  const int extent =
      state.horizontalExtent > 0 ? std::max(state.horizontalExtent, rows->WidestRow(list, !same)) : 0;
  if (rows->Extent() != extent) {
    rows->SetExtent(extent);
    list->doItemsLayout();
  }
  if (reset) {
    list->scrollToTop();
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->minimum());
  }
  if (control.style & CS_MULTISELECT) {
    MirrorSelectedRows(list, state);
    return;
  }
  if (ValidRow(state, state.curSel)) {
    list->setCurrentRow(state.curSel);
    list->scrollToItem(list->item(state.curSel));
  } else {
    list->clearSelection();
    list->setCurrentRow(-1);
  }
}

void CDialogBuilder::MirrorComboBox(const Control& control, const ControlState& state) {
  auto* combo = static_cast<QComboBox*>(control.widget);
  int count = static_cast<int>(state.items.size());
  bool same = combo->count() == count;
  for (int i = 0; same && i < count; ++i)
    same = combo->itemText(i) == ItemText(state.items[static_cast<size_t>(i)], 0);
  if (!same) {
    combo->clear();
    for (const ListItem& item : state.items) combo->addItem(ItemText(item, 0));
  }
  int index = ValidRow(state, state.curSel) ? state.curSel : -1;
  if (combo->currentIndex() != index) combo->setCurrentIndex(index);
  if (combo->isEditable()) {
    QString text = ToQString(state.text);
    if (combo->currentText() != text) combo->setEditText(text);
  }
}

namespace {

Qt::Alignment ColumnAlignment(const ControlState& state, int column) {
  const int format = column < static_cast<int>(state.columnFormats.size())
                         ? state.columnFormats[static_cast<size_t>(column)] : LVCFMT_LEFT;
  const Qt::Alignment horizontal = format == LVCFMT_RIGHT    ? Qt::AlignRight
                                   : format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                             : Qt::AlignLeft;
  return horizontal | Qt::AlignVCenter;
}

}  // namespace

void CDialogBuilder::MirrorListView(const Control& control, const ControlState& state) {
  auto* tree = static_cast<CListViewTree*>(control.widget);
  ListViewShown& shown = m_listViewsShown[control.id];
  QStringList headers;
  for (const std::string& heading : state.columns) headers << ToQString(heading);
  if (headers.isEmpty()) {
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
  } else {
    const bool bHidden = (control.style & CS_NOHEADER) != 0;
    bool sameHeaders = tree->columnCount() == headers.size() && tree->isHeaderHidden() == bHidden;
    for (int i = 0; sameHeaders && i < headers.size(); ++i)
      sameHeaders = tree->headerItem()->text(i) == headers[i];
    if (!sameHeaders) {
      // Widths are set only with new columns, so the user's own widths stay.
      tree->setColumnCount(static_cast<int>(headers.size()));
      tree->setHeaderLabels(headers);
      tree->setHeaderHidden(bHidden);
      shown.columnWidth = -1;
      int columnsWidth = 0;
      for (int i = 0; i < headers.size() && i < static_cast<int>(state.columnWidths.size()); ++i) {
        if (state.columnWidths[static_cast<size_t>(i)] <= 0) continue;
        tree->setColumnWidth(i, state.columnWidths[static_cast<size_t>(i)]);
        columnsWidth += state.columnWidths[static_cast<size_t>(i)];
      }
      // Under headings a column ends where its heading does, the last one too;
      // a list without headings, or a last column given no width, fills the rows.
      const size_t nLast = static_cast<size_t>(headers.size()) - 1;
      tree->header()->setStretchLastSection(bHidden || nLast >= state.columnWidths.size() ||
                                            state.columnWidths[nLast] <= 0);
      if (control.style & CS_FITCOLUMNS) {
        const int frame = 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
        tree->setMinimumWidth(std::max(control.layoutMinWidth, columnsWidth + frame));
      }
    }
  }

  // One column without a heading shows its rows whole: the column reaches to
  // the end of the widest row, and the list scrolls sideways as far.
  const bool bWholeRows = tree->isHeaderHidden() && tree->columnCount() == 1 && !(control.style & CS_TOPROW);
  const Qt::TextElideMode elide = bWholeRows ? Qt::ElideNone : Qt::ElideRight;
  if (tree->textElideMode() != elide) tree->setTextElideMode(elide);
  auto* rows = static_cast<CListViewDelegate*>(tree->itemDelegate());

  // What is known of the rows holds while they keep their columns and, where
  // they are measured, their font.
  constexpr int kImageUnknown = -2;
  const int columns = tree->columnCount();
  const int count = static_cast<int>(state.items.size());
  if (shown.columns != columns && tree->topLevelItemCount() > 0) tree->clear();
  const bool bKeep = shown.columns == columns && shown.bWholeRows == bWholeRows &&
                     (!bWholeRows || shown.font == tree->font()) &&
                     static_cast<int>(shown.revisions.size()) == tree->topLevelItemCount();
  if (!bKeep) {
    const auto nRows = static_cast<size_t>(tree->topLevelItemCount());
    shown.revisions.assign(nRows, 0);
    shown.images.assign(nRows, kImageUnknown);
    shown.widths.assign(nRows, 0);
  }
  shown.columns = columns;
  shown.bWholeRows = bWholeRows;
  shown.font = tree->font();
  if (tree->topLevelItemCount() != count) {
    // Rows added at the end leave the rows before them as they are; any other
    // change of the count shows every row afresh.
    const int before = tree->topLevelItemCount();
    bool bAppended = count > before;
    for (int i = 0; bAppended && i < before; ++i) {
      const std::uint64_t revision = state.items[static_cast<size_t>(i)].revision;
      bAppended = revision != 0 && revision == shown.revisions[static_cast<size_t>(i)];
    }
    if (!bAppended) {
      tree->clear();
      shown.revisions.clear();
      shown.images.clear();
      shown.widths.clear();
    }
    QList<QTreeWidgetItem*> added;
    for (int i = tree->topLevelItemCount(); i < count; ++i) added.append(new QTreeWidgetItem());
    tree->addTopLevelItems(added);
    shown.revisions.resize(static_cast<size_t>(count), 0);
    shown.images.resize(static_cast<size_t>(count), -1);
    shown.widths.resize(static_cast<size_t>(count), 0);
  }

  const bool bIconsChanged = shown.imageList.Sync(state.images);
  const bool bRealign = shown.formats != state.columnFormats;
  shown.formats = state.columnFormats;

  const bool checkBoxes = (control.style & CS_CHECKBOXES) != 0;
  QTreeWidgetItem* current = nullptr;
  QSize iconSize;
  std::vector<int> remeasure;
  for (int i = 0; i < count; ++i) {
    const auto row = static_cast<size_t>(i);
    const ListItem& source = state.items[row];
    QTreeWidgetItem* item = tree->topLevelItem(i);
    // Rows made outside the list's own calls have no revision and are compared.
    const bool bText = source.revision == 0 || source.revision != shown.revisions[row];
    if (bText) {
      for (int column = 0; column < columns; ++column) {
        QString text = ItemText(source, column);
        CRowText::AddWork(text.size());
        if (item->text(column) != text) item->setText(column, text);
      }
      if (bWholeRows)
        item->setData(0, CListViewDelegate::kMarksRole, QVariant::fromValue(rows->Marks(shown.font, item->text(0))));
      shown.revisions[row] = source.revision;
    }
    if (bText || bRealign)
      for (int column = 0; column < columns; ++column) item->setTextAlignment(column, ColumnAlignment(state, column));
    if (checkBoxes) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, source.checked ? Qt::Checked : Qt::Unchecked);
    }
    if (source.selected && !current) current = item;

    const int image = shown.imageList.Shown(source.image);
    const bool bNewImage = bIconsChanged || image != shown.images[row];
    if (bNewImage && (image >= 0 || shown.images[row] != -1))
      item->setIcon(0, image >= 0 ? shown.imageList.icons[image] : QIcon());
    shown.images[row] = image;
    if (image >= 0) iconSize = iconSize.expandedTo(shown.imageList.pictures[static_cast<size_t>(image)].size());
    if (bWholeRows && (bText || bNewImage)) remeasure.push_back(i);
  }
  MirrorSelectedRows(tree, state);
  // One selected row is where the arrows go on from; among several, the user's
  // current row stays where the user put it.
  if (current && !(control.style & CS_MULTISELECT)) tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);

  if (iconSize.isValid() && tree->iconSize() != iconSize) {
    tree->setIconSize(iconSize);
    remeasure.clear();
    for (int i = 0; bWholeRows && i < count; ++i) remeasure.push_back(i);
  }
  if (bWholeRows) {
    for (const int i : remeasure)
      shown.widths[static_cast<size_t>(i)] = tree->sizeHintForIndex(tree->model()->index(i, 0)).width();
    const int nWidest = shown.widths.empty() ? 0 : *std::max_element(shown.widths.begin(), shown.widths.end());
    const int nWidth = std::max(state.columnWidths.empty() ? 0 : state.columnWidths[0], nWidest);
    if (shown.columnWidth != nWidth) {
      // The column stays as wide as the window; the list scrolls over the rows itself.
      tree->setColumnWidth(0, 0);
      tree->SetRowsWidth(nWidth);
      shown.columnWidth = nWidth;
    }
  } else {
    tree->SetRowsWidth(0);
  }

  if ((control.style & CS_TOPROW) && count > 0) {
    // Exactly one row shows, however high its picture makes it.
    tree->setFixedHeight(tree->sizeHintForRow(0) + 2 * tree->frameWidth());
  }
  if ((control.style & CS_TOPROW) && state.pos >= 0 && state.pos < count)
    ScrollForDialog(tree, tree->model()->index(state.pos, 0), QAbstractItemView::PositionAtTop);
  ShowScrollRequest(control);
}

void CDialogBuilder::MirrorTextRows(const Control& control, const ControlState& state) {
  auto* view = static_cast<QListView*>(control.widget);
  auto* rows = static_cast<CListBoxDelegate*>(view->itemDelegate());
  const int extent = state.columnWidths.empty() ? 0 : std::max(state.columnWidths[0], 0);
  if (rows->Extent() != extent) {
    rows->SetExtent(extent);
    view->doItemsLayout();
  }
  static_cast<CTextRowsModel*>(view->model())->Sync();
  // Rows the dialog refilled in place are read afresh.
  view->viewport()->update();
  ShowScrollRequest(control);
}

void CDialogBuilder::MirrorManyRows(const Control& control, const ControlState& state) {
  auto* view = static_cast<CManyRowsView*>(control.widget);
  auto* model = static_cast<CListRowsModel*>(view->model());
  m_bSyncingRows = true;
  model->Sync(state);
  m_bSyncingRows = false;
  // The rows reach to the end of the widest, and never short of the dialog's column.
  const int nWidth = std::max(state.columnWidths.empty() ? 0 : state.columnWidths[0], model->WidestRow());
  view->SetRowsWidth(nWidth);
  ShowScrollRequest(control);
}

void CDialogBuilder::ShowScrollRequest(const Control& control) {
  const ControlState* state = m_pDialog ? m_pDialog->FindControl(control.id) : nullptr;
  auto* view = qobject_cast<QAbstractItemView*>(control.widget);
  if (!state || !view || state->scrollRequests == m_scrollsShown[control.id]) return;
  // A list not yet on screen has no height to scroll in; its Show event comes back here.
  if (!view->isVisible()) return;
  m_scrollsShown[control.id] = state->scrollRequests;
  ScrollForDialog(view, view->model()->index(state->scrollRow, 0), QAbstractItemView::EnsureVisible);
}

void CDialogBuilder::ScrollForDialog(QAbstractItemView* view, const QModelIndex& index,
                                     QAbstractItemView::ScrollHint hint) {
  if (!index.isValid()) return;
  // The scroll bar's signals stay on: through them the list moves what it has
  // drawn, and a move it did not hear of makes its next scroll shift the old
  // pixels by the wrong distance. The builder's own report waits instead.
  m_bScrollingForDialog = true;
  view->scrollTo(index, hint);
  m_bScrollingForDialog = false;
}

}  // namespace tavrin
