#pragma once
// The main window of the tests: it has a place, a size and a title, and records
// every move the frame asks of it and every close.
#include <optional>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "platform/Geometry.h"

namespace tavrin::test {

class CScriptedFrame : public IFrameHost {
 public:
  struct Move {
    CRect rc;
    bool bActivate;
    friend bool operator==(const Move&, const Move&) = default;
  };

  explicit CScriptedFrame(const CRect& rcWindow = CRect{88, 88, 856, 625}) : m_rcWindow(rcWindow) {}

  void CloseFrame() override { ++m_nCloses; }
  bool GetWindowRect(CRect& rc) const override {
    rc = m_rcWindow;
    return true;
  }
  // The window has no frame: its inside is the whole of it, and it is never framed.
  void SetInsideRect(const CRect& rc, bool bActivate) override {
    m_rcWindow = rc;
    m_moves.push_back(Move{rc, bActivate});
  }
  void SetUnframedRect(const CRect& rc, bool bActivate) override { SetInsideRect(rc, bActivate); }
  void SetInsideSize(const CSize& size) override {
    m_rcWindow.right = m_rcWindow.left + size.cx;
    m_rcWindow.bottom = m_rcWindow.top + size.cy;
    m_sizes.push_back(size);
  }
  void SetWindowText(const std::string& strText) override { m_strTitle = strText; }
  bool GetWorkArea(const CPoint& pt, CRect& rcWork) const override {
    m_ptWorkAsked = pt;
    if (!m_rcWork) return false;
    rcWork = *m_rcWork;
    return true;
  }

  CRect m_rcWindow;
  std::optional<CRect> m_rcWork;  // none: the window system names no screen
  mutable CPoint m_ptWorkAsked;
  std::vector<Move> m_moves;
  std::vector<CSize> m_sizes;  // sizes asked without a place
  std::string m_strTitle;
  int m_nCloses = 0;
};

}  // namespace tavrin::test
