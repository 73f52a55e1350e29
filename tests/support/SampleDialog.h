/*
 * A dialog with a count label and edit box, a check box, three radio buttons in a group box, a
 * list box and OK and Cancel, whose controls are exchanged with four int fields. OnInitDialog
 * fills the list with three entries and selects m_nEntry. OnOK keeps the dialog open until an
 * entry is selected and the fields pass UpdateData, and only then stores the entry and ends with
 * IDOK.
 */
#pragma once
// A small dialog with one control of each common kind, shared by the tests of the
// scripted backend and of the Qt dialog builder so both run the same checks.
#include "platform/Dialog.h"

namespace tavrin::test {

class CSampleDialog : public CDialog {
 public:
  enum : int {
    IDD = 9001,
    IDC_COUNT = 1001,
    IDC_VERBOSE = 1002,
    IDC_MODE_A = 1003,
    IDC_MODE_B = 1004,
    IDC_MODE_C = 1005,
    IDC_ENTRIES = 1006,
    IDC_MODE_GROUP = 1007,
  };
  static constexpr const char* kNoEntryMessage = "Select an entry or press Cancel.";

  CSampleDialog() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override {
    static const DialogLayout layout{
        IDD,
        "Sample",
        {
            {IDC_STATIC, ControlKind::Static, "Count (1 to 10):", 0, 0, 0},
            {IDC_COUNT, ControlKind::Edit, "", 0, 0, 1},
            {IDC_VERBOSE, ControlKind::CheckBox, "Verbose", 0, 1, 0, 1, 2},
            {IDC_MODE_GROUP, ControlKind::GroupBox, "Mode", 0, 2, 0, 1, 2},
            {IDC_MODE_A, ControlKind::Radio, "A", IDC_MODE_GROUP, 0, 0, 1, 1, CS_GROUP},
            {IDC_MODE_B, ControlKind::Radio, "B", IDC_MODE_GROUP, 0, 1},
            {IDC_MODE_C, ControlKind::Radio, "C", IDC_MODE_GROUP, 0, 2},
            {IDC_ENTRIES, ControlKind::ListBox, "", 0, 3, 0, 1, 2},
            {IDOK, ControlKind::PushButton, "OK", 0, 4, 0, 1, 1, CS_DEFAULT},
            {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 4, 1},
        }};
    return layout;
  }

  int OnInitDialog() override {
    CDialog::OnInitDialog();
    CListBox entries = GetListBox(IDC_ENTRIES);
    for (const char* e : {"first", "second", "third"}) entries.AddString(e);
    // m_nEntry starts at -1, so the list opens with nothing selected unless a test sets the field
    // first, and OK then shows kNoEntryMessage.
    entries.SetCurSel(m_nEntry);
    return 1;
  }

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_COUNT, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 10);
    DDX_Check(pDX, IDC_VERBOSE, m_bVerbose);
    DDX_Radio(pDX, IDC_MODE_A, m_nMode);
  }

  void OnOK() override {
    int entry = GetListBox(IDC_ENTRIES).GetCurSel();
    // Checked before UpdateData, so a missing entry shows the message without reading or checking
    // the other controls, and the dialog stays open.
    if (entry < 0) {
      AfxMessageBox(kNoEntryMessage, MB_ICONINFORMATION);
      return;
    }
    // A count outside 1 to 10 makes UpdateData fail, leaving the dialog open and m_nEntry
    // unchanged.
    if (!UpdateData(1)) return;
    m_nEntry = entry;
    EndDialog(IDOK);
  }

  int m_nCount = 5;
  int m_bVerbose = 0;
  int m_nMode = 0;
  int m_nEntry = -1;
};

}  // namespace tavrin::test
