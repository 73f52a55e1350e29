#include "port/DlgTapExerciser.h"

namespace tavrin {

namespace {

constexpr const char* kStateNames[CDlgTapExerciser::kStateCount] = {
    "Test-Logic-Reset", "Run-Test/Idle", "Select-DR-Scan", "Capture-DR", "Shift-DR",   "Exit1-DR",
    "Pause-DR",         "Exit2-DR",      "Update-DR",      "Select-IR-Scan", "Capture-IR", "Shift-IR",
    "Exit1-IR",         "Pause-IR",      "Exit2-IR",       "Update-IR",
};

// Where each state sits in the drawing: the reset and idle states on the left,
// the data column beside them and the instruction column on the right.
struct Place {
  int nRow;
  int nCol;
};
constexpr Place kPlaces[CDlgTapExerciser::kStateCount] = {
    {0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
    {7, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2},
};

}  // namespace

CDlgTapExerciser::CDlgTapExerciser(CDialog*) : CDialog(IDD) {}

const char* CDlgTapExerciser::StateName(int nState) {
  return nState >= 0 && nState < kStateCount ? kStateNames[nState] : "";
}

const DialogLayout& CDlgTapExerciser::GetLayout() const {
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "TAP Exerciser", {}};
    // Each radio is a group of its own: the handler, not the grouping, keeps one set.
    for (int n = 0; n < kStateCount; ++n)
      l.controls.push_back({kStateRadios[static_cast<size_t>(n)], ControlKind::Radio, kStateNames[n], 0,
                            kPlaces[n].nRow, kPlaces[n].nCol, 1, 1, CS_GROUP});
    l.controls.push_back({IDHELP, ControlKind::PushButton, "Help", 0, 8, 2});
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgTapExerciser::GetMessageMap() const {
  static const MessageMap map = [] {
    MessageMap m;
    for (int n = 0; n < kStateCount; ++n)
      m.push_back(MessageEntry{kStateRadios[static_cast<size_t>(n)], BN_CLICKED,
                               [n](CDialog& d) { static_cast<CDlgTapExerciser&>(d).OnState(n); }});
    return m;
  }();
  return map;
}

void CDlgTapExerciser::OnState(int nState) {
  for (int n = 0; n < kStateCount; ++n) CheckDlgButton(kStateRadios[static_cast<size_t>(n)], n == nState);
}

}  // namespace tavrin
