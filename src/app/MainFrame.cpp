#include "app/MainFrame.h"

#include "document/ConfigFile.h"
#include "platform/Text.h"

namespace tavrin {

void CMainFrame::CloseFrame() {
  if (m_pHost) m_pHost->CloseFrame();
}

int CMainFrame::PreCreateWindow(CREATESTRUCT& cs) const { return PreCreateWindow(cs, CurrentWorkDir()); }

int CMainFrame::PreCreateWindow(CREATESTRUCT& cs, const std::string& strWorkDir) const {
  // Before the document exists, so the frame reads the four window tags itself.
  ReadConfigSettings(strWorkDir + kConfigFilePath, [&cs](const std::string& tag, const std::string& value) {
    if (value == "-1") return;
    std::string rest = value;
    int n = ParseLeadingInt(NextConfigWord(rest));
    if (n < 0) return;
    if (tag == "<DefaultWindowWidth>") cs.cx = n;
    else if (tag == "<DefaultWindowHeight>") cs.cy = n;
    else if (tag == "<DefaultWindowX>") cs.x = n;
    else if (tag == "<DefaultWindowY>") cs.y = n;
  });
  return 1;
}

void CMainFrame::ShowControlBar(int nBar, int bShow, int) {
  if (nBar == AFX_IDW_TOOLBAR) m_bToolbarShown = bShow ? 1 : 0;
  else if (nBar == AFX_IDW_STATUS_BAR) m_bStatusBarShown = bShow ? 1 : 0;
  else return;
  if (m_pHost) m_pHost->ShowControlBar(nBar, bShow != 0);
}

}  // namespace tavrin
