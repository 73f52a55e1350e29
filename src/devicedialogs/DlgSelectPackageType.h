#pragma once
// The package chooser: lists package texts and returns the position of the
// chosen one in m_astrPackages (-1 after Cancel). Custom package types stand
// first in the list and are shown apart from the standard ones, unless the
// entries are the BSDL file's own package names. The caller fills it, runs
// it modally and reads m_nSelected.

#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSelectPackageType : public CDialog {
public:
  enum : int {
    IDD = 133,
    IDC_LINE1 = 1398,
    IDC_LINE2 = 1399,
    IDC_LINE3 = 1400,
    IDC_STANDARD_LIST = 1003,
    IDC_CUSTOM_LIST = 1005,
    IDC_STANDARD_GROUP = 1401,
    IDC_CUSTOM_GROUP = 1402,
  };
  static constexpr const char* kNoSelectionMessage = "You must select a package or press CANCEL";

  CDlgSelectPackageType() : CDialog(IDD) {}
  ~CDlgSelectPackageType() override { m_astrPackages.clear(); }

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDblClkStandard() { OnOK(); }
  void OnDblClkCustom() { OnOK(); }
  void OnSelChangeStandard();
  void OnSelChangeCustom();

protected:
  const MessageMap& GetMessageMap() const override;

public:
  std::vector<std::string> m_astrPackages;
  int m_nPackages = 0;
  int m_nSelected = -1;
  std::string m_strLine1;
  std::string m_strLine2;
  std::string m_strLine3;
  int m_nCustomCount = 0;
  int m_bBsdlPackages = 0;
};

}  // namespace tavrin
