#pragma once
// Shows any dialog of the core from its layout table: one widget per control, placed
// in nested grids, kept in step with the dialog's control model. The user's edits go
// back only through the dialog's User* calls, so every check runs in the core. The
// same builder fills a modal or modeless window, a property-sheet page, or a bar
// embedded in the main window: it builds into whatever widget it is given.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QAbstractItemView>
#include <QItemSelection>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include "ListViewDelegate.h"
#include "platform/Dialog.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tavrin {

class CDialogBuilder : public QObject, public IDialogWindow {
  Q_OBJECT
 public:
  // Builds the controls of the dialog's layout into host, which must not have a
  // layout yet. The builder is a child of host and goes away with it. It reads only
  // the layout here; Attach() connects it to the dialog's model.
  CDialogBuilder(CDialog& dialog, QWidget* host);
  ~CDialogBuilder() override;

  // Becomes the dialog's window and shows its whole model.
  void Attach();
  // Stops mirroring and reporting; the dialog no longer sees this window.
  void Detach();
  void MirrorAll();
  // Shows the changes still waiting for the event loop now.
  void FlushChanges();
  // Once a modal run has ended, late signals (focus leaving a hidden window and the
  // like) must not reach the dialog's handlers.
  void SetInputEnabled(bool enabled) { m_bInputEnabled = enabled; }

  CDialog* Dialog() const { return m_pDialog; }
  QWidget* Host() const { return m_pHost; }
  // The widget showing a control, or null for an id the layout does not have.
  QWidget* Widget(int id) const;
  // Whether the pointer over widget (a control, a part of one, or the host) rests
  // on the dialog's own client area, where its pointer hints apply.
  bool IsClientArea(const QWidget* widget) const;
  // The push button marked CS_DEFAULT and its id, or null and 0.
  QPushButton* DefaultButton() const;
  int DefaultButtonId() const;

  // What the window holding the controls does when the dialog ends or retitles.
  void SetEndedHandler(std::function<void()> handler) { m_fnEnded = std::move(handler); }
  void SetTitleHandler(std::function<void()> handler) { m_fnTitle = std::move(handler); }
  void SetCenterHandler(std::function<void()> handler) { m_fnCenter = std::move(handler); }

  // True while code of this window runs a handler of the dialog: the window must
  // outlive that code, whatever the handler asks.
  bool IsHandling() const { return m_nHandling > 0; }
  // Counts a stretch of the window's own code that may reach the dialog's handlers.
  class CHandlingScope {
   public:
    explicit CHandlingScope(CDialogBuilder* builder) : m_pBuilder(builder) {
      if (m_pBuilder) ++m_pBuilder->m_nHandling;
    }
    ~CHandlingScope() {
      if (m_pBuilder) --m_pBuilder->m_nHandling;
    }
    CHandlingScope(const CHandlingScope&) = delete;
    CHandlingScope& operator=(const CHandlingScope&) = delete;

   private:
    QPointer<CDialogBuilder> m_pBuilder;
  };

  // Changes reach the widgets when the event loop next runs, so that a handler
  // filling a list of thousands of entries costs one refill, not one per entry.
  void ControlChanged(int id) override;
  void TitleChanged() override;
  void DialogEnded() override;
  void FocusControl(int id) override;
  void CenterWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Control {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    unsigned style = 0;
    QWidget* widget = nullptr;
    QButtonGroup* radioGroup = nullptr;
    int layoutMinWidth = 0;  // the width the layout asked for
  };

  // What a list view shows of its model's rows, so that mirroring the model
  // converts, measures and pictures only the rows that changed: a selection
  // moved costs the same in a list of ten lines of a million characters as
  // in one of ten short lines.
  struct ListViewShown {
    std::vector<std::uint64_t> revisions;  // per row: the revision of the text shown
    std::vector<int> images;               // per row: the image shown, -1 for none
    std::vector<int> widths;               // per row of a whole-row list: its width
    CListIcons imageList;                  // the icons the rows show
    std::vector<int> formats;  // the column alignments the rows show
    int columns = -1;          // the columns the rows show
    bool bWholeRows = false;   // rows measured and shown whole, the column as wide as the widest
    QFont font;                // the font the rows were measured in
    int columnWidth = -1;      // the width given to a whole-row list's column
  };

  void Build();
  QWidget* CreateWidget(const ControlLayout& layout, QWidget* parent);
  void ApplySizeHints(const ControlLayout& layout, QWidget* widget);
  void ConnectUserSignals(const Control& control);
  void GroupRadios();
  void AssignBuddies();
  void Mirror(const Control& control);
  void MirrorListBox(const Control& control, const ControlState& state);
  void MirrorComboBox(const Control& control, const ControlState& state);
  void MirrorListView(const Control& control, const ControlState& state);
  void MirrorTextRows(const Control& control, const ControlState& state);
  void MirrorManyRows(const Control& control, const ControlState& state);
  void ConnectManyRows(const Control& control);
  // The user's change of a CS_MANYROWS list's selection, row by row to the dialog.
  void ReportManyRowsSelection(int id, const QItemSelection& selected, const QItemSelection& deselected);
  // Scrolls a list view to the row last asked for, once the list is on screen.
  void ShowScrollRequest(const Control& control);
  // Scrolls a list as its dialog asks, without reporting the move as the user's.
  void ScrollForDialog(QAbstractItemView* view, const QModelIndex& index, QAbstractItemView::ScrollHint hint);
  // A field's text as the user changed it, kept to its limit first: what was
  // typed or pasted past the limit goes, the rest and the cursor stay.
  void ReportLineEdit(int id, QLineEdit* line);
  void ReportPlainTextEdit(int id, QPlainTextEdit* plain);
  void ReportListSelection(int id);
  void ReportListViewCheck(int id, int row);
  // Runs a user action on the dialog, then shows the control as the model now has
  // it: the model may have refused, clamped or cut what the widget took.
  void User(int id, const std::function<void(CDialog&)>& action);
  // Runs a user action on the dialog alone; false when this window no longer shows it.
  bool Handle(const std::function<void(CDialog&)>& action);
  const Control* Find(int id) const;

  CDialog* m_pDialog;
  QWidget* m_pHost;
  std::map<int, Control> m_controls;
  std::map<QObject*, int> m_watched;  // widgets whose events the filter turns into actions
  // The controls that are not client area for the dialog's pointer hints.
  std::set<const QWidget*> m_pointerOwners;
  std::map<int, int> m_buddySpins;    // a buddy edit's id to the spin box showing its text
  std::set<int> m_dirty;  // controls changed since the last flush
  std::function<void()> m_fnEnded;
  std::function<void()> m_fnTitle;
  std::function<void()> m_fnCenter;
  std::map<int, unsigned> m_scrollsShown;  // per list view: the scroll requests acted on
  std::map<int, unsigned> m_listResets;    // per list box: the emptyings shown
  std::map<int, ListViewShown> m_listViewsShown;
  int m_nHandling = 0;
  bool m_bAttached = false;
  bool m_bInputEnabled = true;
  bool m_bFlushQueued = false;
  bool m_bScrollingForDialog = false;  // a list moves where its dialog asked
  bool m_bSyncingRows = false;         // a list's selection follows its dialog's rows
};

}  // namespace tavrin
