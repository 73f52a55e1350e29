#include "app/MainFrame.h"

namespace tavrin {

void CMainFrame::OnAppExit() {
  if (m_pHost) m_pHost->CloseFrame();
}

}  // namespace tavrin
