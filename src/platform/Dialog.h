#pragma once
// Dialogs as the system's classes see them. Each dialog owns a control model keyed
// by its control ids; handlers read and write it with the framework's calls, data
// exchange pairs fields with controls, and a per-class message map routes a
// control's notification to its handler. A layout table says how the backend shows
// the controls; the backend only mirrors the model and reports the user's actions
// through the User* calls, so the same checks run in the program and in tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/DrawSurface.h"
#include "platform/Font.h"
#include "platform/Text.h"
#include "platform/TextLines.h"
#include "platform/Ui.h"

namespace tavrin {

class CDialog;
class CPropertySheet;

enum class ControlKind {
  Static,
  Edit,
  PushButton,
  CheckBox,
  Radio,
  GroupBox,
  ListBox,
  ComboBox,
  ListView,
  Spin,
  Progress,
  Slider,
  Picture,
};

// Style bits of a control in a layout.
enum ControlStyle : unsigned {
  CS_GROUP = 1u << 0,         // first control of a group of radio buttons
  CS_READONLY = 1u << 1,      // edit that shows text only
  CS_MULTILINE = 1u << 2,     // edit of several lines
  CS_MULTISELECT = 1u << 3,   // list box or list view with several selected rows
  CS_SORT = 1u << 4,          // list box or combo box keeps its entries sorted
  CS_DROPDOWN = 1u << 5,      // combo box with an edit field (else a drop list)
  CS_DEFAULT = 1u << 6,       // the default push button
  CS_DISABLED = 1u << 7,      // disabled when the dialog opens
  CS_HIDDEN = 1u << 8,        // hidden when the dialog opens
  CS_PASSWORD = 1u << 9,
  CS_NUMBER = 1u << 10,       // edit that takes digits only
  CS_CHECKBOXES = 1u << 11,   // list view rows with check boxes
  CS_NOTIFY = 1u << 12,       // static or picture that reports clicks
  CS_WANTRETURN = 1u << 13,   // multi-line edit takes Enter as a new line
  CS_NOHEADER = 1u << 14,     // list view without column headings
  CS_TOPROW = 1u << 15,       // list view whose position is its top row, scrolled a row at a time
  CS_WRAP = 1u << 16,         // spin box that goes round from one end of its range to the other
  CS_HEXBASE = 1u << 17,      // spin box that shows its number in hexadecimal
  CS_AUTO3STATE = 1u << 18,  // check box that also takes the indeterminate state
  CS_BUDDYTEXT = 1u << 19,   // spin box that shows the text of its buddy, the next edit in the layout
  CS_FITCOLUMNS = 1u << 20,  // list view at least as wide as its columns, none scrolled out of sight
  // List view of text rows only, appended and read back: held as one block of
  // text, so that a log of millions of rows costs little more than its text.
  // Such rows have no columns past the first, image, data, check or selection.
  CS_TEXTROWS = 1u << 21,
  CS_CENTER = 1u << 22,  // single-line edit whose text stands in its middle
  // Static that goes on from the static before it in the layout, on the same line
  // and in the same cell, so that pieces of one label read as one.
  CS_RUNON = 1u << 23,
  CS_SUPERSCRIPT = 1u << 24,  // static set small and raised, as an exponent
  // Group box drawn as nothing: the controls it holds keep a grid of their own,
  // so that the columns of the controls around it do not set their widths.
  CS_PANE = 1u << 25,
  // List view of hundreds of thousands of rows, one column and no check boxes:
  // the window reads the rows it shows from the model, and never holds or
  // measures a row of its own for each.
  CS_MANYROWS = 1u << 26,
};

// Notification codes a control sends with its id.
enum Notification : int {
  BN_CLICKED = 0,
  BN_DOUBLECLICKED,
  EN_CHANGE,
  EN_KILLFOCUS,
  EN_SETFOCUS,
  LBN_SELCHANGE,
  LBN_DBLCLK,
  CBN_SELCHANGE,
  CBN_EDITCHANGE,
  CBN_DBLCLK,
  LVN_ITEMCHANGED,
  NM_CLICK,
  NM_DBLCLK,
  UDN_DELTAPOS,
  STN_CLICKED,
  SB_CHANGED,  // slider position moved by the user
  LVN_COLUMNCLICK,  // a list view's column heading clicked; see ControlState::clickedColumn
  NM_RCLICK,        // a list view right-clicked; see ControlState::clickedRow
  LVN_KEYDOWN,      // a key pressed in a list view; see ControlState::pressedKey
};

// Alignment of a list view column.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

constexpr int IDC_STATIC = -1;

struct ControlLayout {
  int id = IDC_STATIC;
  ControlKind kind = ControlKind::Static;
  std::string caption;
  int group = 0;  // id of the group box holding the control; 0: the dialog itself
  int row = 0;    // place in the holder's grid
  int col = 0;
  int rowSpan = 1;
  int colSpan = 1;
  unsigned style = 0;
  int width = 0;   // widest content in characters, 0 for the natural width
  int height = 0;  // rows of text for lists and multi-line edits, 0 for the natural height
};

// The window around a dialog.
enum class DialogFrame {
  Titled,  // a title bar showing the dialog's title
  Popup,   // a pop-up window with a frame and no title bar
};

struct DialogLayout {
  int templateId = 0;
  std::string title;
  std::vector<ControlLayout> controls;
  DialogFrame frame = DialogFrame::Titled;
};

struct ListItem {
  std::vector<std::string> columns;  // column 0 is the item's text
  int image = -1;
  std::intptr_t data = 0;
  bool selected = false;
  bool checked = false;
  // A number no other text of any row had: given when the row is made and each
  // time its text changes, so that a window showing the row converts and
  // measures its text again only when it changed. 0: not known.
  std::uint64_t revision = 0;
};

// The state of one control, as the handlers and the backend see it.
struct ControlState {
  ControlKind kind = ControlKind::Static;
  unsigned style = 0;
  std::string text;
  int checked = 0;  // 0, 1, or 2 (indeterminate)
  bool enabled = true;
  bool visible = true;
  bool readOnly = false;
  std::vector<ListItem> items;
  // The rows of a CS_TEXTROWS list view, which keeps items empty.
  CTextLines textRows;
  int curSel = -1;  // single-selection lists and combos
  std::vector<std::string> columns;
  std::vector<int> columnWidths;
  std::vector<int> columnFormats;  // LVCFMT_ per column
  int clickedColumn = -1;          // the heading of the last LVN_COLUMNCLICK
  int clickedRow = -1;             // the row under the last NM_RCLICK, -1 for none
  unsigned pressedKey = 0;         // the virtual key of the last LVN_KEYDOWN
  int pos = 0;
  int rangeLow = 0;
  int rangeHigh = 100;
  int step = 10;
  int limitText = 0;  // 0: no limit
  TextLimitUnit limitUnit = TextLimitUnit::Characters;
  const CDrawSurface* picture = nullptr;
  // The image list whose pictures list rows show by their image index.
  std::vector<CDrawSurface> images;
  // The control's own font (SetFont); none: the dialog's.
  std::optional<LOGFONT> font;
  // A list box's distance between tab stops, in dialog units; 0: the default.
  int tabStop = 0;
  // How far a list box's rows reach sideways, in pixels; 0: no sideways scrolling.
  // A row wider than that still scrolls into view whole.
  int horizontalExtent = 0;
  // How often a list box was emptied (ResetContent): a list filled anew shows from
  // its start, not from where the user had scrolled the old rows.
  unsigned resets = 0;
  // The row last asked to be scrolled into view, and a count of the requests,
  // so that the backend scrolls once for each and leaves the user's scrolling alone.
  int scrollRow = -1;
  unsigned scrollRequests = 0;
  // How often a list view's rows changed other than by a row added at the end,
  // through the list calls or the user: a window that saw no such change since
  // it last looked shows the new rows alone, without comparing the rest.
  std::uint64_t rowEdits = 0;
};

// Backend side of a dialog that is on screen.
class IDialogWindow {
 public:
  virtual ~IDialogWindow() = default;
  virtual void ControlChanged(int id) = 0;
  virtual void TitleChanged() = 0;
  virtual void DialogEnded() = 0;
  virtual void FocusControl(int id) = 0;
  // Centres the window over its owner, or over the screen without one.
  virtual void CenterWindow() = 0;
};

enum : int { SW_HIDE = 0, SW_SHOW = 5 };

// A control reached through GetDlgItem.
class CWnd {
 public:
  CWnd(CDialog* dialog, int id) : m_pDialog(dialog), m_nID(id) {}
  void EnableWindow(int enable = 1);
  int IsWindowEnabled() const;
  void ShowWindow(int cmdShow);
  int IsWindowVisible() const;
  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;
  void GetWindowText(std::string& text) const { text = GetWindowText(); }
  void SetFocus();
  void SetFont(const LOGFONT& font);
  int GetDlgCtrlID() const { return m_nID; }

 protected:
  ControlState& State() const;
  void Changed() const;
  CDialog* m_pDialog;
  int m_nID;
};

class CEdit : public CWnd {
 public:
  using CWnd::CWnd;
  void SetLimitText(int limit, TextLimitUnit unit = TextLimitUnit::Characters);
  void SetReadOnly(int readOnly = 1);
  void ReplaceSel(const std::string& text);  // appends at the end
};

class CButton : public CWnd {
 public:
  using CWnd::CWnd;
  int GetCheck() const;
  void SetCheck(int check);
};

class CListBox : public CWnd {
 public:
  using CWnd::CWnd;
  int AddString(const std::string& text);  // sorted in place when the list sorts
  int InsertString(int index, const std::string& text);  // -1 appends
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);  // -1 clears
  int GetText(int index, std::string& text) const;
  std::string GetText(int index) const;
  int SetItemData(int index, std::intptr_t data);
  std::intptr_t GetItemData(int index) const;
  int GetSel(int index) const;
  int SetSel(int index, int select = 1);  // -1: every item
  int GetSelCount() const;
  std::vector<int> GetSelItems() const;
  int FindStringExact(int startAfter, const std::string& text) const;
  // Tabs in the entries stop every cxEachStop dialog units.
  int SetTabStops(int cxEachStop);
  // Rows are cxExtent pixels wide, or as wide as the widest row when that is wider,
  // and scroll sideways when the list is narrower.
  void SetHorizontalExtent(int cxExtent);
  int GetHorizontalExtent() const;
};

class CComboBox : public CWnd {
 public:
  using CWnd::CWnd;
  int AddString(const std::string& text);
  int InsertString(int index, const std::string& text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, std::string& text) const;
  std::string GetLBText(int index) const;
  int SetItemData(int index, std::intptr_t data);
  std::intptr_t GetItemData(int index) const;
  int FindStringExact(int startAfter, const std::string& text) const;
  int SelectString(int startAfter, const std::string& text);  // prefix match, as a user types
};

enum : int { LVNI_ALL = 0, LVNI_SELECTED = 2 };
enum : unsigned { LVIS_SELECTED = 2 };

class CListCtrl : public CWnd {
 public:
  using CWnd::CWnd;
  int InsertColumn(int column, const std::string& heading, int format = 0, int width = -1);
  // A CS_TEXTROWS list takes rows at its end only: -1 for any other index.
  int InsertItem(int index, const std::string& text, int image = -1);
  int SetItemText(int index, int subItem, const std::string& text);
  std::string GetItemText(int index, int subItem) const;
  int GetItemCount() const;
  int DeleteItem(int index);
  // Deletes the rows at the indices (ascending, each once; any outside the
  // list passed over) in one change of the rows, as DeleteItem on each from
  // the last would. Returns how many went.
  int DeleteItems(const std::vector<int>& anIndices);
  int DeleteAllItems();
  int GetNextItem(int start, int flags) const;  // -1 starts at the top
  int SetItemState(int index, unsigned state, unsigned mask);
  unsigned GetItemState(int index, unsigned mask) const;
  int GetSelectedCount() const;
  int SetItemData(int index, std::intptr_t data);
  std::intptr_t GetItemData(int index) const;
  int SetCheck(int index, int check = 1);
  int GetCheck(int index) const;
  int SetItemImage(int index, int image);
  void SetImageList(std::vector<CDrawSurface> images);
  int EnsureVisible(int index, int partialOK);
};

class CSpinButtonCtrl : public CWnd {
 public:
  using CWnd::CWnd;
  void SetRange(int low, int high);
  int SetPos(int pos);
  int GetPos() const;
};

class CProgressCtrl : public CWnd {
 public:
  using CWnd::CWnd;
  void SetRange(int low, int high);
  int SetPos(int pos);
  int GetPos() const;
  int SetStep(int step);
  int StepIt();
};

class CSliderCtrl : public CWnd {
 public:
  using CWnd::CWnd;
  void SetRange(int low, int high);
  void SetPos(int pos);
  int GetPos() const;
};

// Data exchange between a dialog's fields and its controls.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, int saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  // Shows nothing itself; the DDX_/DDV_ call that failed has shown its message.
  void Fail() { m_bFailed = true; }
  bool Failed() const { return m_bFailed; }

  CDialog* m_pDlgWnd;
  int m_bSaveAndValidate;
  int m_idLastControl = 0;
  bool m_bFailed = false;
};

void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, unsigned& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// The index of the checked button in the radio group that starts at id, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBString(CDataExchange* pDX, int id, std::string& value);
void DDX_CBString(CDataExchange* pDX, int id, std::string& value);
void DDX_Slider(CDataExchange* pDX, int id, int& value);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minValue, unsigned maxValue);

class CDialog : public ITimerTarget {
 public:
  explicit CDialog(int templateId);
  ~CDialog() override;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // The controls and how they are shown. Every dialog class gives one.
  virtual const DialogLayout& GetLayout() const = 0;
  // A picture control whose caption names a bitmap file ("Bitmaps/Warning.bmp")
  // shows that file, read from this folder (the program's work folder, with its
  // trailing separator, set once by the document) when the dialog is first built;
  // one that cannot be read shows nothing.
  static void SetBitmapFolder(std::string strFolder);

  // Modal use: returns IDOK, IDCANCEL or the code given to EndDialog.
  int DoModal();
  void EndDialog(int result);

  // Modeless use.
  int Create(CDialog* parent = nullptr);
  int DestroyWindow();
  // True while the modal run or the modeless window goes on.
  bool IsOpen() const { return m_bOpen; }
  void ShowWindow(int cmdShow);
  bool IsVisible() const { return m_bVisible; }

  virtual int OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnDestroy() {}
  // Whether Enter, where neither a default button nor an OK button takes it, sends
  // OK to the dialog, as the framework's dialogs do. Off unless a dialog relies on it,
  // so that Enter does not end dialogs that have no OK of their own.
  virtual bool IsEnterOK() const { return false; }
  // The mouse over the dialog's own client area, away from its controls, in
  // client pixels: moves and right-button presses, as the backend reports them.
  virtual void OnClientMouseMove(int, int) {}
  virtual void OnClientRButtonDown(int, int) {}
  // F1 in the dialog: what its Help button does while the button is shown and
  // enabled; the help index when it has none, or when its Help opens no page;
  // nothing while its Help is greyed.
  virtual void OnHelpInfo();
  virtual void DoDataExchange(CDataExchange*) {}
  // Returns 0 when a check failed; the failing exchange has shown its message.
  int UpdateData(int saveAndValidate = 1);

  // The framework's control calls.
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  int GetDlgItemText(int id, std::string& text) const;
  void SetDlgItemInt(int id, int value, int isSigned = 1);
  int GetDlgItemInt(int id, int* translated = nullptr, int isSigned = 1) const;
  void CheckDlgButton(int id, int check);
  unsigned IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;
  CWnd* GetDlgItem(int id);
  CEdit GetEdit(int id) { return CEdit(this, id); }
  CButton GetButton(int id) { return CButton(this, id); }
  CListBox GetListBox(int id) { return CListBox(this, id); }
  CComboBox GetComboBox(int id) { return CComboBox(this, id); }
  CListCtrl GetListCtrl(int id) { return CListCtrl(this, id); }
  CSpinButtonCtrl GetSpin(int id) { return CSpinButtonCtrl(this, id); }
  CProgressCtrl GetProgress(int id) { return CProgressCtrl(this, id); }
  CSliderCtrl GetSlider(int id) { return CSliderCtrl(this, id); }
  void SetPicture(int id, const CDrawSurface* surface);
  void GotoDlgCtrl(int id);
  int MessageBox(const std::string& text, const std::string& caption = "", unsigned type = MB_OK);
  void SetWindowText(const std::string& title);
  std::string GetWindowText() const { return m_strTitle; }
  // Centres the window over its owner when it shows, or now when it is shown.
  void CenterWindow();
  // Whether OnInitDialog or a handler asked for centring since the dialog opened.
  bool IsCenterRequested() const { return m_bCenterRequested; }

  unsigned SetTimer(unsigned nIDEvent, unsigned elapseMs);
  int KillTimer(unsigned nIDEvent);
  void OnTimer(unsigned) override {}

  // The user's actions, reported by the backend (or a test standing in for it).
  // Each changes the model as the control would and sends its notification.
  void UserEditText(int id, const std::string& text);
  void UserClick(int id);
  void UserSelect(int id, int index);                 // single selection; -1 clears
  void UserSetSelected(int id, int index, bool selected);  // multi-selection lists
  void UserSetItemChecked(int id, int index, bool checked);
  void UserDoubleClick(int id, int index);
  void UserSetPos(int id, int pos);
  void UserClickColumn(int id, int column);  // a list view's column heading
  void UserRightClick(int id, int row);      // a list view; row -1 when between or below rows
  void UserKeyDown(int id, unsigned nVirtKey);  // a list view that has the focus
  void UserKillFocus(int id);
  // Routes a notification through the message map, then the default buttons:
  // OK, Cancel and Help. Returns false when nothing handled it.
  bool Notify(int id, int code);

  // The model, for the backend and for tests.
  ControlState& Control(int id);
  const ControlState* FindControl(int id) const;
  bool HasControl(int id) const { return m_controls.count(id) != 0; }
  int TemplateId() const { return m_nTemplateId; }
  const std::string& Title() const { return m_strTitle; }
  int Result() const { return m_nResult; }
  bool IsEnded() const { return m_bEnded; }
  void AttachWindow(IDialogWindow* window) { m_pWindow = window; }
  IDialogWindow* Window() const { return m_pWindow; }
  CDialog* Parent() const { return m_pParent; }
  // Builds the model from the layout and runs OnInitDialog; backends call these.
  void PrepareModal();
  void PrepareModeless();
  // Tells the backend a control changed; the control calls do it themselves.
  void ControlChanged(int id);
  // Ids of the radio buttons in the group that starts at firstId, in layout order:
  // up to the next control with the group style.
  std::vector<int> RadioGroup(int firstId) const;

 protected:
  struct MessageEntry {
    int id;
    int code;
    std::function<void(CDialog&)> handler;
  };
  using MessageMap = std::vector<MessageEntry>;

  // The class's table of (control id, notification) to handler; none by default.
  virtual const MessageMap& GetMessageMap() const;

  template <class D>
  static MessageEntry On(int id, int code, void (D::*handler)()) {
    return MessageEntry{id, code, [handler](CDialog& d) { (static_cast<D&>(d).*handler)(); }};
  }

  // Help context of the Help button: 0x20000 plus the template number.
  virtual void OnHelp();
  // The help page of a context, as the dialog's handlers ask for it.
  void WinHelp(unsigned context);
  // Presses the Help button with this id for F1, and opens the help index when
  // that asked for no page.
  void PressHelpButton(int id);

  int m_nTemplateId;

 private:
  void BuildControls();
  void CheckInGroup(int id);

  std::map<int, ControlState> m_controls;
  std::map<int, std::unique_ptr<CWnd>> m_items;
  std::string m_strTitle;
  IDialogWindow* m_pWindow = nullptr;
  CDialog* m_pParent = nullptr;
  int m_nResult = IDCANCEL;
  bool m_bEnded = false;
  bool m_bOpen = false;
  bool m_bVisible = false;
  bool m_bBuilt = false;
  std::map<int, CDrawSurface> m_bitmaps;  // the pictures the layout names
  bool m_bCenterRequested = false;
  unsigned m_nHelpCalls = 0;  // pages asked for through WinHelp, so that F1 sees a silent Help
};

class CPropertyPage : public CDialog {
 public:
  using CDialog::CDialog;
  virtual int OnSetActive() { return 1; }
  // Leaving the page (also on OK): returning 0 keeps the page.
  virtual int OnKillActive() { return UpdateData(1); }
  // Pages do not end the sheet themselves.
  void OnOK() override {}
  void OnCancel() override {}
  // The sheet's Help button is the page's.
  void OnHelpInfo() override { PressHelpButton(IDHELP); }
  CPropertySheet* GetParentSheet() const { return m_pSheet; }
  bool IsPageCreated() const { return m_bPageCreated; }

 private:
  friend class CPropertySheet;
  CPropertySheet* m_pSheet = nullptr;
  bool m_bPageCreated = false;
};

class ISheetWindow {
 public:
  virtual ~ISheetWindow() = default;
  virtual void ActivePageChanged() = 0;
  virtual void SheetEnded() = 0;
  virtual void TitleChanged() {}
};

// A modal sheet of pages. A page's OnInitDialog runs when it is first shown,
// OnSetActive on every entry, OnKillActive on leaving and on OK; OK gives every
// page that was created its OnOK.
class CPropertySheet {
 public:
  explicit CPropertySheet(std::string caption, int startPage = 0);
  virtual ~CPropertySheet() = default;
  CPropertySheet(const CPropertySheet&) = delete;
  CPropertySheet& operator=(const CPropertySheet&) = delete;

  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
  int GetActiveIndex() const { return m_nActive; }
  CPropertyPage* GetActivePage() const;
  const std::string& Caption() const { return m_strCaption; }

  int DoModal();
  void EndDialog(int result);
  bool IsEnded() const { return m_bEnded; }
  // Runs when the sheet opens; the base shows the start page.
  virtual int OnInitDialog();
  void SetWindowText(const std::string& title);
  // A disabled page keeps its tab but cannot be shown.
  void EnablePage(int index, bool enable);
  bool IsPageEnabled(int index) const;
  int Result() const { return m_nResult; }

  // Driven by the backend (or a test standing in for it).
  void Begin();
  // False when the active page refused to be left.
  bool SetActivePage(int index);
  // False when the active page refused; the sheet stays open.
  bool PressOK();
  void PressCancel();
  // F1 in the sheet: that of the page in front.
  void OnHelpInfo();
  void AttachWindow(ISheetWindow* window) { m_pWindow = window; }

  int m_nStartPage;

 private:
  void Activate(int index);

  std::string m_strCaption;
  std::vector<CPropertyPage*> m_pages;
  std::vector<bool> m_abPageEnabled;
  ISheetWindow* m_pWindow = nullptr;
  int m_nActive = -1;
  int m_nResult = IDCANCEL;
  bool m_bEnded = false;
};

}  // namespace tavrin
