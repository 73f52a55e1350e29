#include "devicedialogs/DlgPackageBuilder.h"

#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"

namespace tavrin {

const DialogLayout& CDlgPackageBuilder::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Package Builder",
      {
          {IDC_STATIC, ControlKind::Static, "Select the type of Package to build:", 0, 0, 0, 1, 2},
          {IDC_BUILD_BGA, ControlKind::PushButton, "BGA/FBGA", 0, 1, 0},
          {IDC_BUILD_QFP, ControlKind::PushButton, "QFP/PLCC", 0, 1, 1},
          {IDC_BUILD_DIP, ControlKind::PushButton, "DIP/SSOP", 0, 2, 0},
          {IDC_BUILD_DUAL_QFN, ControlKind::PushButton, "DUAL QFN", 0, 2, 1},
          {IDHELP, ControlKind::PushButton, "Help", 0, 3, 0},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 3, 1},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgPackageBuilder::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_BUILD_BGA, BN_CLICKED, &CDlgPackageBuilder::OnBuildBga),
      On(IDC_BUILD_QFP, BN_CLICKED, &CDlgPackageBuilder::OnBuildQfp),
      On(IDC_BUILD_DIP, BN_CLICKED, &CDlgPackageBuilder::OnBuildDip),
      On(IDC_BUILD_DUAL_QFN, BN_CLICKED, &CDlgPackageBuilder::OnBuildDualQfn),
  };
  return map;
}

void CDlgPackageBuilder::OnHelp() { WinHelp(kHelpContext); }

template <class Builder>
void CDlgPackageBuilder::RunBuilder() {
  Builder builder;
  builder.m_strWorkDir = m_strWorkDir;
  builder.DoModal();
  if (builder.m_bPackageCreated) m_bPackageCreated = 1;
  if (builder.m_bExitBuilder) EndDialog(IDOK);
}

void CDlgPackageBuilder::OnBuildBga() { RunBuilder<CDlgBuildBgaPackage>(); }
void CDlgPackageBuilder::OnBuildQfp() { RunBuilder<CDlgBuildQfpPackage>(); }
void CDlgPackageBuilder::OnBuildDip() { RunBuilder<CDlgBuildDipPackage>(); }
void CDlgPackageBuilder::OnBuildDualQfn() { RunBuilder<CDlgBuildDualQfnPackage>(); }

}  // namespace tavrin
