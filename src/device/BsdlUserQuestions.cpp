/*
 * Answers the BSDL reader's two questions through the user interface: a modal package chooser
 * filled from the caller's header lines and entries, and an OK/Cancel message box.
 */
#include "device/BsdlUserQuestions.h"

#include "devicedialogs/DlgSelectPackageType.h"
#include "platform/Ui.h"

namespace tavrin {

int CBsdlUserQuestions::ChoosePackage(const std::array<std::string, 3>& astrHeader,
                                      const std::vector<std::string>& astrEntries, int nCustomCount,
                                      int bBsdlPackages) {
  CDlgSelectPackageType dlg;
  dlg.m_astrPackages = astrEntries;
  dlg.m_nPackages = static_cast<int>(astrEntries.size());
  dlg.m_strLine1 = astrHeader[0];
  dlg.m_strLine2 = astrHeader[1];
  dlg.m_strLine3 = astrHeader[2];
  dlg.m_nCustomCount = nCustomCount;
  dlg.m_bBsdlPackages = bBsdlPackages;
  // The answer is read from m_nSelected after the modal dialog closes, however it was closed.
  dlg.DoModal();
  return dlg.m_nSelected;
}

bool CBsdlUserQuestions::AcceptUseClause(const std::string& strMessage) {
  // Only OK accepts; Cancel or any other return refuses.
  return AfxMessageBox(strMessage, MB_OKCANCEL) == IDOK;
}

}  // namespace tavrin
