#pragma once
// The state an update handler gives a menu item or toolbar button.
#include <string>

namespace tavrin {

class CCmdUI {
 public:
  explicit CCmdUI(unsigned id) : m_nID(id) {}
  void Enable(int on = 1) { m_bEnabled = on != 0; }
  void SetCheck(int check = 1) { m_nCheck = check; }
  void SetRadio(int on = 1) { m_nCheck = on ? 1 : 0; }
  void SetText(const std::string& text) {
    m_strText = text;
    m_bTextSet = true;
  }

  unsigned m_nID;
  bool m_bEnabled = true;
  int m_nCheck = 0;
  bool m_bTextSet = false;
  std::string m_strText;
};

}  // namespace tavrin
