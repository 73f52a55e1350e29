/*
 * Drives the package-builder chooser through a scripted UI and checks what each builder dialog
 * leaves on disk and on screen. CScriptedUi queues one script per dialog in the order the dialogs
 * are expected to open. The chooser's script clicks builder buttons, and each click runs the
 * matching builder script inside the chooser's own DoModal. Results are read back from the
 * custom-packages folder of a temporary work directory: the two index files, and the pin drawings
 * compared with what CPackageDesign renders. Further tests cover the Help and exit paths, the
 * picture controls, and builders working when no pictures are found.
 */
#include "devicedialogs/DlgPackageBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"
#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/PackagePicture.h"
#include "devicedialogs/TempFolder.h"
#include "support/SamePixels.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_package_builder_test {

namespace fs = std::filesystem;
using test::CScriptedUi;
using test::CTempFolder;
using test::SamePixels;

// One scripted pass through a builder dialog: the chooser button that opens it, its template id,
// the radio clicks and edit texts to enter, the ids of its name, create, status and return
// controls, the package name, and the design those inputs should produce.
struct BuilderRun {
  const char* what;
  int button;
  int templateId;
  std::vector<int> clicks;  // radio buttons, in order
  std::map<int, std::string> fields;
  int nameId, createId, statusId, returnId;
  std::string name;
  // Used after the run to render the expected drawings and to decide whether the pin-prefix set of
  // files should exist at all.
  CPackageDesign design;  // what the fields describe
};

TEST(DlgPackageBuilder, EachBuilderWritesItsDrawingsAndIndexEntry) {
  using D = CPackageDesign;
  // Each builder is run once. The BGA run types "0016" for columns and still expects a 16 x 16
  // design, so the builder must read leading zeros as the plain number.
  const BuilderRun runs[] = {
      {"fine ball grid", CDlgPackageBuilder::IDC_BUILD_BGA, CDlgBuildBgaPackage::IDD,
       {CDlgBuildBgaPackage::IDC_FBGA},
       {{CDlgBuildBgaPackage::IDC_ROWS, "16"}, {CDlgBuildBgaPackage::IDC_COLUMNS, "0016"}},
       CDlgBuildBgaPackage::IDC_PACKAGE_NAME, CDlgBuildBgaPackage::IDC_CREATE_PACKAGE,
       CDlgBuildBgaPackage::IDC_STATUS, CDlgBuildBgaPackage::IDC_RETURN_TO_MAIN_MENU, "BGA256", D::Bga(16, 16, true)},
      {"lying SSOP", CDlgPackageBuilder::IDC_BUILD_DIP, CDlgBuildDipPackage::IDD,
       {CDlgBuildDipPackage::IDC_SSOP, CDlgBuildDipPackage::IDC_HORIZONTAL},
       {{CDlgBuildDipPackage::IDC_TOTAL_PINS, "8"}}, CDlgBuildDipPackage::IDC_PACKAGE_NAME,
       CDlgBuildDipPackage::IDC_CREATE_PACKAGE, CDlgBuildDipPackage::IDC_STATUS,
       CDlgBuildDipPackage::IDC_RETURN_TO_MAIN_MENU, "SSOP8", D::Dual(8, true, false)},
      {"three rings with corners", CDlgPackageBuilder::IDC_BUILD_DUAL_QFN, CDlgBuildDualQfnPackage::IDD,
       {CDlgBuildDualQfnPackage::IDC_THREE_ROWS, CDlgBuildDualQfnPackage::IDC_CORNER_PINS},
       {{CDlgBuildDualQfnPackage::IDC_ROW_A_PINS, "20"}}, CDlgBuildDualQfnPackage::IDC_PACKAGE_NAME,
       CDlgBuildDualQfnPackage::IDC_CREATE_PACKAGE, CDlgBuildDualQfnPackage::IDC_STATUS,
       CDlgBuildDualQfnPackage::IDC_RETURN_TO_MAIN_MENU, "TRQFN44", D::DualQfn(20, 3, true)},
      {"wide PLCC", CDlgPackageBuilder::IDC_BUILD_QFP, CDlgBuildQfpPackage::IDD,
       {CDlgBuildQfpPackage::IDC_PIN1_TOP_CENTER, CDlgBuildQfpPackage::IDC_WIDE_PINS},
       {{CDlgBuildQfpPackage::IDC_TOTAL_PINS, "22"}, {CDlgBuildQfpPackage::IDC_VERTICAL_PINS, "4"}},
       CDlgBuildQfpPackage::IDC_PACKAGE_NAME, CDlgBuildQfpPackage::IDC_CREATE_PACKAGE,
       CDlgBuildQfpPackage::IDC_STATUS, CDlgBuildQfpPackage::IDC_RETURN_TO_MAIN_MENU, "PLCC22W",
       D::Quad(22, 4, D::kWidePins, true)},
  };

  // Every builder writes into this folder's custom-packages index, which is read back once the
  // chooser closes.
  CTempFolder work;
  work.MakeCustomPackageIndex();
  CScriptedUi ui;
  CDlgPackageBuilder chooser;
  chooser.m_strWorkDir = work.Path();
  // All four builder buttons are clicked from inside the chooser's script, and each builder runs
  // to completion before the next click. The chooser must still be open afterwards, so returning
  // to the main menu keeps it running and only Cancel ends it.
  ui.ExpectDialog(CDlgPackageBuilder::IDD, [&runs](CDialog& d) {
    for (const BuilderRun& run : runs) d.UserClick(run.button);
    EXPECT_FALSE(d.IsEnded());
    d.UserClick(IDCANCEL);
  });
  for (const BuilderRun& run : runs) {
    ui.ExpectDialog(run.templateId, [&run](CDialog& d) {
      SCOPED_TRACE(run.what);
      // Before any input, the status control shows the placeholder stars.
      EXPECT_EQ(CDlgBuildPackage::kStatusStars, d.GetDlgItemText(run.statusId));
      // The name is padded with blanks, yet the status text and index entries use the bare name,
      // so the builders must trim surrounding spaces.
      d.UserEditText(run.nameId, "  " + run.name + " ");
      for (int id : run.clicks) d.UserClick(id);
      for (const auto& [id, text] : run.fields) d.UserEditText(id, text);
      d.UserClick(run.createId);
      EXPECT_EQ("Package " + run.name + " was created!!", d.GetDlgItemText(run.statusId));
      d.UserClick(run.returnId);
    });
  }
  // Cancel ends the chooser, but m_bPackageCreated is still 1 because the builders created
  // packages during this session.
  EXPECT_EQ(IDCANCEL, chooser.DoModal());
  EXPECT_EQ(1, chooser.m_bPackageCreated);

  const std::string custom = work.Path() + kCustomPackagesFolder;
  std::vector<std::string> names, dims;
  ASSERT_TRUE(ReadPackageIndexEntries(custom + kPkgTypesFile, names));
  ASSERT_TRUE(ReadPackageIndexEntries(custom + kPkgTypeDimsFile, dims));
  // Entries come out newest first: the last run, PLCC22W, leads and the first run, BGA256, trails.
  EXPECT_EQ((std::vector<std::string>{"PLCC22W", "TRQFN44", "SSOP8", "BGA256"}), names);
  // Only the BGA entry in the dimensions file carries its grid, "(16 X 16)", taken from its 16
  // rows and 16 columns.
  EXPECT_EQ((std::vector<std::string>{"PLCC22W", "TRQFN44", "SSOP8", "BGA256 (16 X 16)"}), dims);
  for (const BuilderRun& run : runs) {
    SCOPED_TRACE(run.what);
    // Each run is checked for two drawing sets at zooms 1, 2 and 4. Set 1 is the pin-prefix set,
    // and its files must be absent when the design has none. Every file that is present must equal
    // the design's rendered drawing text.
    for (int set = 0; set < 2; ++set)
      for (int zoom : {1, 2, 4}) {
        const std::string path = custom + PinDrawingFileName(run.name, set == 1, zoom);
        if (set == 1 && !run.design.HasPinPrefixSet()) {
          EXPECT_FALSE(fs::exists(path)) << path;
          continue;
        }
        EXPECT_EQ(run.design.Drawing(run.name, zoom, set == 1).Text(), CTempFolder::Read(path)) << path;
      }
  }
}

// Help is logged with its context id before anything else. Leaving through the DIP builder's exit
// button ends the chooser with IDOK and no package created.
TEST(DlgPackageBuilder, ExitPackageBuilderClosesTheChooserAndHelpShowsItsContext) {
  CTempFolder work;
  CScriptedUi ui;
  CDlgPackageBuilder chooser;
  chooser.m_strWorkDir = work.Path();
  ui.ExpectDialog(CDlgPackageBuilder::IDD,
                  [](CDialog& d) {
                    d.UserClick(IDHELP);
                    d.UserClick(CDlgPackageBuilder::IDC_BUILD_DIP);
                  })
      .ExpectDialog(CDlgBuildDipPackage::IDD, [](CDialog& d) {
        d.UserClick(CDlgBuildDipPackage::IDC_EXIT_PACKAGE_BUILDER);
      });
  EXPECT_EQ(IDOK, chooser.DoModal());
  EXPECT_EQ(0, chooser.m_bPackageCreated);
  // front() is checked, so the help entry must be the first thing logged, ahead of anything the
  // DIP builder logs.
  EXPECT_EQ("help 0x2011B", ui.Log().front());
}

// Every picture control of the dialog shows one of the shipped package pictures,
// stands right of a button of its own group and row, and differs from the other
// pictures of its group. Adds the names of the pictures shown to shown.
void CheckPictures(CDialog& d, std::vector<std::string>& shown) {
  // Pictures seen so far are kept per control group, so that each new picture can be compared
  // against the earlier ones in its group.
  std::map<int, std::vector<const CDrawSurface*>> groups;
  const auto& controls = d.GetLayout().controls;
  for (const ControlLayout& c : controls) {
    if (c.kind != ControlKind::Picture) continue;
    SCOPED_TRACE("picture control " + std::to_string(c.id));
    // A picture counts as beside a button when a radio or push button of the same group and row
    // sits in the column just left of it, that is, when b.col + 1 == c.col.
    bool bBeside = false;
    for (const ControlLayout& b : controls)
      bBeside |= (b.kind == ControlKind::Radio || b.kind == ControlKind::PushButton) && b.group == c.group &&
                 b.row == c.row && b.col + 1 == c.col;
    EXPECT_TRUE(bBeside);
    const CDrawSurface* picture = d.Control(c.id).picture;
    ASSERT_NE(nullptr, picture);
    ASSERT_FALSE(picture->IsEmpty());
    const PackagePicture* found = nullptr;
    // Each shipped picture is drawn fresh and compared pixel by pixel; if several were to match,
    // the last match is the one recorded.
    for (const PackagePicture& p : PackagePictures())
      if (SamePixels(DrawPackagePicture(p), *picture)) found = &p;
    ASSERT_NE(nullptr, found) << "not a shipped package picture";
    shown.push_back(found->name);
    // Any picture that repeats an earlier one of its group fails here, before it is added to the
    // group.
    for (const CDrawSurface* other : groups[c.group]) EXPECT_FALSE(SamePixels(*other, *picture));
    groups[c.group].push_back(picture);
  }
}

// Taken together, the chooser and the four builders must show every shipped package picture
// exactly once.
TEST(DlgPackageBuilder, EveryPictureControlShowsAShippedPackagePicture) {
  struct Builder {
    int button, templateId, returnId;
    std::size_t pictures;
  };
  const Builder builders[] = {
      {CDlgPackageBuilder::IDC_BUILD_BGA, CDlgBuildBgaPackage::IDD, CDlgBuildBgaPackage::IDC_RETURN_TO_MAIN_MENU, 2},
      {CDlgPackageBuilder::IDC_BUILD_DIP, CDlgBuildDipPackage::IDD, CDlgBuildDipPackage::IDC_RETURN_TO_MAIN_MENU, 4},
      {CDlgPackageBuilder::IDC_BUILD_QFP, CDlgBuildQfpPackage::IDD, CDlgBuildQfpPackage::IDC_RETURN_TO_MAIN_MENU, 5},
      {CDlgPackageBuilder::IDC_BUILD_DUAL_QFN, CDlgBuildDualQfnPackage::IDD,
       CDlgBuildDualQfnPackage::IDC_RETURN_TO_MAIN_MENU, 4},
  };
  std::vector<std::string> shown;
  CScriptedUi ui;
  CDlgPackageBuilder chooser;
  // Points the work directory at the test data, where the picture files are found. An empty
  // temporary folder leaves the controls blank, as the missing-pictures test shows.
  chooser.m_strWorkDir = std::string(TEST_DATA_DIR) + "/";
  ui.ExpectDialog(CDlgPackageBuilder::IDD, [&](CDialog& d) {
    std::vector<std::string> families;
    CheckPictures(d, families);
    // The chooser itself shows four pictures, one beside each builder button.
    EXPECT_EQ(4u, families.size());
    shown.insert(shown.end(), families.begin(), families.end());
    for (const Builder& b : builders) d.UserClick(b.button);
    d.UserClick(IDCANCEL);
  });
  for (const Builder& b : builders)
    ui.ExpectDialog(b.templateId, [&shown, &b](CDialog& d) {
      SCOPED_TRACE(d.Title());
      std::vector<std::string> pictures;
      CheckPictures(d, pictures);
      EXPECT_EQ(b.pictures, pictures.size());
      shown.insert(shown.end(), pictures.begin(), pictures.end());
      d.UserClick(b.returnId);
    });
  // The return value is not checked here; only the pictures collected along the way matter.
  chooser.DoModal();

  // Each shipped picture stands beside exactly one choice.
  std::vector<std::string> expected;
  for (const PackagePicture& p : PackagePictures()) expected.push_back(p.name);
  std::sort(expected.begin(), expected.end());
  std::sort(shown.begin(), shown.end());
  // Comparing sorted lists demands exactly one appearance per shipped name. The chooser's 4 plus
  // the builders' 2, 4, 5 and 4 give 19 names, so exactly 19 pictures must be shipped.
  EXPECT_EQ(expected, shown);
}

// With no picture files in the work folder, every picture control keeps a non-null but empty
// surface, and the QFP builder still creates and records a package.
TEST(DlgPackageBuilder, MissingPicturesLeaveTheControlsEmptyAndTheBuildersWork) {
  CTempFolder work;
  work.MakeCustomPackageIndex();
  CScriptedUi ui;
  CDlgPackageBuilder chooser;
  chooser.m_strWorkDir = work.Path();
  ui.ExpectDialog(CDlgPackageBuilder::IDD,
                  [](CDialog& d) {
                    for (const ControlLayout& c : d.GetLayout().controls)
                      if (c.kind == ControlKind::Picture) {
                        ASSERT_NE(nullptr, d.Control(c.id).picture);
                        EXPECT_TRUE(d.Control(c.id).picture->IsEmpty());
                      }
                    d.UserClick(CDlgPackageBuilder::IDC_BUILD_QFP);
                  })
      .ExpectDialog(CDlgBuildQfpPackage::IDD, [](CDialog& d) {
        // No radio clicks are made, so the QFP builder's default options are used with 8 pins in
        // total and 2 vertical.
        d.UserEditText(CDlgBuildQfpPackage::IDC_PACKAGE_NAME, "Q8");
        d.UserEditText(CDlgBuildQfpPackage::IDC_TOTAL_PINS, "8");
        d.UserEditText(CDlgBuildQfpPackage::IDC_VERTICAL_PINS, "2");
        d.UserClick(CDlgBuildQfpPackage::IDC_CREATE_PACKAGE);
        EXPECT_EQ("Package Q8 was created!!", d.GetDlgItemText(CDlgBuildQfpPackage::IDC_STATUS));
        // Exit from the builder, not Cancel from the chooser, is what makes the chooser's DoModal
        // return IDOK below.
        d.UserClick(CDlgBuildQfpPackage::IDC_EXIT_PACKAGE_BUILDER);
      });
  EXPECT_EQ(IDOK, chooser.DoModal());
  EXPECT_EQ(1, chooser.m_bPackageCreated);
}

}  // namespace dlg_package_builder_test
}  // namespace tavrin
