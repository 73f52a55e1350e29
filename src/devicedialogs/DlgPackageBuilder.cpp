/*
 * Offers four package families, each a button beside a picture loaded from m_strWorkDir, and opens
 * the matching builder dialog modally. All four handlers share RunBuilder: it passes the work
 * folder on, sets m_bPackageCreated once any builder reports a package, and closes this dialog
 * with IDOK when the builder asks to exit. Cancel leaves m_bPackageCreated as the builders left
 * it, so a package made before Cancel still shows in that flag.
 */
#include "devicedialogs/DlgPackageBuilder.h"

#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"

namespace tavrin {

namespace {
// The template does not number its pictures; these ids only hold them.
enum : int { IDC_FAMILY_BGA = 0xE101, IDC_FAMILY_QFP, IDC_FAMILY_DIP, IDC_FAMILY_DUAL_QFN };
}  // namespace

const DialogLayout& CDlgPackageBuilder::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Package Builder",
      {
          {IDC_STATIC, ControlKind::Static, "Select the type of Package to build:", 0, 0, 0, 1, 4},
          {IDC_BUILD_BGA, ControlKind::PushButton, "BGA/FBGA", 0, 1, 0},
          {IDC_FAMILY_BGA, ControlKind::Picture, "", 0, 1, 1},
          {IDC_BUILD_QFP, ControlKind::PushButton, "QFP/PLCC", 0, 1, 2},
          {IDC_FAMILY_QFP, ControlKind::Picture, "", 0, 1, 3},
          {IDC_BUILD_DIP, ControlKind::PushButton, "DIP/SSOP", 0, 2, 0},
          {IDC_FAMILY_DIP, ControlKind::Picture, "", 0, 2, 1},
          {IDC_BUILD_DUAL_QFN, ControlKind::PushButton, "DUAL QFN", 0, 2, 2},
          {IDC_FAMILY_DUAL_QFN, ControlKind::Picture, "", 0, 2, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 3, 0, 1, 2},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 3, 2, 1, 2},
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

int CDlgPackageBuilder::OnInitDialog() {
  CDialog::OnInitDialog();
  // Each picture id is paired with a name that m_pictures resolves against m_strWorkDir.
  m_pictures.Show(*this, m_strWorkDir,
                  {{IDC_FAMILY_BGA, "PkgFamilyBGA"},
                   {IDC_FAMILY_QFP, "PkgFamilyQFP"},
                   {IDC_FAMILY_DIP, "PkgFamilyDIP"},
                   {IDC_FAMILY_DUAL_QFN, "PkgFamilyDualQFN"}});
  return 1;
}

void CDlgPackageBuilder::OnHelp() { WinHelp(kHelpContext); }

template <class Builder>
void CDlgPackageBuilder::RunBuilder() {
  Builder builder;
  builder.m_strWorkDir = m_strWorkDir;
  builder.DoModal();
  // The flag is only ever raised, never cleared, so after several builders it tells whether any
  // one of them created a package.
  if (builder.m_bPackageCreated) m_bPackageCreated = 1;
  // Without an exit request the chooser stays open for another family.
  if (builder.m_bExitBuilder) EndDialog(IDOK);
}

void CDlgPackageBuilder::OnBuildBga() { RunBuilder<CDlgBuildBgaPackage>(); }
void CDlgPackageBuilder::OnBuildQfp() { RunBuilder<CDlgBuildQfpPackage>(); }
void CDlgPackageBuilder::OnBuildDip() { RunBuilder<CDlgBuildDipPackage>(); }
void CDlgPackageBuilder::OnBuildDualQfn() { RunBuilder<CDlgBuildDualQfnPackage>(); }

}  // namespace tavrin
