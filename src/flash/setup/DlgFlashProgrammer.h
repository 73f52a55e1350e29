#pragma once
// The Flash Programmer sheet over the document's parallel flash setup. It keeps
// no setup of its own: its pages edit the document's record in place. The
// pages are shown in the order they are listed here.
#include <string>

#include "flash/setup/DlgFlashProgProgramP1.h"
#include "flash/setup/DlgFlashProgSetupAlgorithmP6.h"
#include "flash/setup/DlgFlashProgSetupBankP3.h"
#include "flash/setup/DlgFlashProgSetupOptionP5.h"
#include "flash/setup/DlgFlashProgSetupSignalP2.h"
#include "flash/setup/DlgFlashProgSetupStaticP4.h"
#include "platform/Dialog.h"

namespace tavrin {

class CZelvorDoc;

class CDlgFlashProgrammer : public CPropertySheet {
 public:
  CDlgFlashProgrammer();

  int OnInitDialog() override;
  // Hands every page the document's setup, the setup file name it shows and
  // updates, the default flash folder, its device list and its pin array.
  void HandToPages(CZelvorDoc& doc, std::string& strFlashSetupFile);

  CDlgFlashProgProgramP1 m_pageProgram;
  CDlgFlashProgSetupSignalP2 m_pageSignal;
  CDlgFlashProgSetupBankP3 m_pageBank;
  CDlgFlashProgSetupStaticP4 m_pageStatic;
  CDlgFlashProgSetupOptionP5 m_pageOption;
  CDlgFlashProgSetupAlgorithmP6 m_pageAlgorithm;
};

}  // namespace tavrin
