#pragma once
// The Flash Programmer sheet over the document's parallel flash setup. It keeps
// no setup of its own: its pages edit the document's record in place. The
// Program page is built; the Signal, Bank, Static, Options and Algorithm pages
// join it in the order they are listed here as each is built.
#include <string>

#include "flash/setup/DlgFlashProgProgramP1.h"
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
};

}  // namespace tavrin
