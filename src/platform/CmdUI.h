#pragma once
// The state an update handler gives a menu item or toolbar button.
#include <string>

namespace tavrin {

class CCmdUI {
 public:
  explicit CCmdUI(unsigned id) : m_nID(id) {}
  void Enable(int on = 1) { m_bEnabled = on != 0; }
  void SetCheck(int check = 1) {
    m_nCheck = check;
    m_bCheckSet = true;
  }
  void SetRadio(int on = 1) { SetCheck(on ? 1 : 0); }
  void SetText(const std::string& text) {
    m_strText = text;
    m_bTextSet = true;
  }
  // Menu items only: a hidden item takes no place in its menu, as the recent-file
  // entries beyond the files the list holds.
  void Show(bool bShow) { m_bVisible = bShow; }

  unsigned m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
  // The handler gives the item a check state, set or not: it shows as checkable.
  bool m_bCheckSet = false;
  bool m_bTextSet = false;
  bool m_bVisible = true;
  std::string m_strText;
};

}  // namespace tavrin
