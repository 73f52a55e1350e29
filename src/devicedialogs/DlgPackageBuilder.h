#pragma once
// Package Builder: the chooser that opens one builder per package family. The
// opener reloads its package tables when m_bPackageCreated is set afterwards.
#include <string>

#include "devicedialogs/PackagePicture.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgPackageBuilder : public CDialog {
 public:
  enum : int {
    IDD = 283,
    IDC_BUILD_QFP = 1857,
    IDC_BUILD_DIP = 1858,
    IDC_BUILD_BGA = 1859,
    IDC_BUILD_DUAL_QFN = 1860,
  };
  static constexpr unsigned kHelpContext = 0x2011B;

  CDlgPackageBuilder() : CDialog(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;

  void OnBuildBga();
  void OnBuildQfp();
  void OnBuildDip();
  void OnBuildDualQfn();

  int m_bPackageCreated = 0;
  std::string m_strWorkDir;  // set by the opener; ends with a separator

 protected:
  const MessageMap& GetMessageMap() const override;
  void OnHelp() override;

 private:
  // Runs one builder; closes the chooser too when the builder asked to exit.
  template <class Builder>
  void RunBuilder();

  CPackagePictures m_pictures;
};

}  // namespace tavrin
