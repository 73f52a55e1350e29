/*
 * Tests CZelvorDoc's start-up reading of package and manufacturer tables, its custom package index
 * handling, its reset and setup-list freeing, and its help and window wiring. Tables and
 * MakeWorkDir build a throwaway work folder holding whichever table texts a test sets, and each
 * test then constructs the document on that folder. Each test creates its UI object first. Every
 * expected message box or dialog is queued on the scripted UI before the call that shows it, and
 * VerifyAllShown afterwards checks that all were used. Death tests use CPrintingUi instead, so
 * that the child process's printed log can be matched against a pattern.
 */
#include "document/ZelvorDoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgPackageBuilder.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgRetrievingPromData.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_test {

using test::CPrintingUi;
using test::CScriptedUi;
using test::CTempFolder;
namespace fs = std::filesystem;

// A work folder with the five table files, each optional.
struct Tables {
  // Only three lines here become entries: SOIC8, QFP100 and BGA256. The first test finds them at
  // 2, 3 and 4 after two custom ones, so the "//" header, the blank line and the indented "/" line
  // are not counted.
  const char* pinFiles = "// standard\r\nSOIC8   SO8\r\nQFP100 QFP100\r\n\r\n   / comment\r\nBGA256 BGA256\r\n";
  const char* types = "SOIC8\r\nQFP100\r\n";
  const char* dims = "SOIC8 (8 pins)\r\nQFP100 (100 pins)\r\n";
  // Both lines load; the second separates code from name with a tab rather than a space.
  const char* jedec = "00000001001 Intel\r\n00000000001\tAMD\r\n";
  // The first three words read as binary digits, so "10001001" gives 128+8+1 = 137 (0x89); "0101"
  // is too short and is dropped.
  const char* flash = "10001001 Intel\r\n00000001 AMD\r\n10000001 Odd\r\n0101 Short\r\n";
  // Left null, the custom files are never written, so the CustomPackages folder stays empty.
  const char* customPinFiles = nullptr;
  const char* customTypes = nullptr;
  const char* customDims = nullptr;
};

// A null text writes nothing, which is how a test makes a table missing. ASSERT_TRUE inside this
// void helper ends only the helper, not the calling test; the failure is still recorded.
void Put(const std::string& path, const char* text) {
  if (text) {
    ASSERT_TRUE(WriteWholeFile(path, text)) << path;
  }
}

// The returned path ends in a separator, since callers append "PinFiles/..." straight onto it. The
// error code keeps a failed create quiet; the writes that follow then fail their own asserts.
std::string MakeWorkDir(const CTempFolder& dir, const Tables& t) {
  std::error_code ec;
  fs::create_directories(dir.Path() + "PinFiles/CustomPackages", ec);
  Put(dir.Path() + "PinFiles/PkgsPinFiles.pkg", t.pinFiles);
  Put(dir.Path() + "PinFiles/PkgTypes.pkg", t.types);
  Put(dir.Path() + "PinFiles/PkgTypesDims.pkg", t.dims);
  Put(dir.Path() + "PinFiles/MfrId.codes", t.jedec);
  Put(dir.Path() + "PinFiles/Flash_Mfr_ID.codes", t.flash);
  Put(dir.Path() + "PinFiles/CustomPackages/PkgsPinFiles.pkg", t.customPinFiles);
  Put(dir.Path() + "PinFiles/CustomPackages/PkgTypes.pkg", t.customTypes);
  Put(dir.Path() + "PinFiles/CustomPackages/PkgTypesDims.pkg", t.customDims);
  return dir.Path();
}

// Custom entries are placed ahead of standard ones in every table. Two custom entries put SOIC8 at
// index 2, and the type count is 2 custom + 2 standard = 4, so QFP100's dimensions land at index
// 3.
TEST(ZelvorDoc, StartsWithEveryTableInFileOrder) {
  CScriptedUi ui;
  CTempFolder dir;
  Tables t;
  t.customPinFiles = "//Custom Package Types Info\r\nMYPKG1 MYPKG1\r\nMYPKG2 MYPKG2\r\n";
  t.customTypes = "MYPKG1\r\nMYPKG2\r\n";
  t.customDims = "MYPKG1 dims\r\nMYPKG2 dims\r\n";
  CZelvorDoc doc(MakeWorkDir(dir, t));

  EXPECT_EQ(dir.Path(), doc.m_strWorkDir);
  ASSERT_EQ(5, doc.m_nPkgPinFileCount);
  EXPECT_EQ(2, doc.m_nCustomPkgCount);
  EXPECT_EQ("MYPKG1", doc.m_aPkgPinFile[0].m_strPackageName);
  EXPECT_EQ("SOIC8", doc.m_aPkgPinFile[2].m_strPackageName);
  EXPECT_EQ("SO8", doc.m_aPkgPinFile[2].m_strPinFileBase);
  EXPECT_EQ("BGA256", doc.m_aPkgPinFile[4].m_strPackageName);
  ASSERT_EQ(4, doc.m_nPkgTypeCount);
  EXPECT_EQ("MYPKG1", doc.m_astrPkgTypes[0]);
  ASSERT_EQ(4u, doc.m_astrPkgTypeDims.size());
  EXPECT_EQ("QFP100 (100 pins)", doc.m_astrPkgTypeDims[3]);

  // A tab between code and name reads like a blank.
  ASSERT_EQ(2, doc.m_nJedecMfr);
  EXPECT_EQ("00000000001", doc.m_aJedecMfr[1].m_strCode);
  EXPECT_EQ("AMD", doc.m_aJedecMfr[1].m_strName);
  // A first word shorter than 8 characters has no id and is left out.
  ASSERT_EQ(3, doc.m_nFlashMfr);
  // "10001001" is 128 + 8 + 1 = 137 = 0x89; "10000001" below is 128 + 1 = 129.
  EXPECT_EQ(0x89, doc.m_aFlashMfr[0].m_nId);
  EXPECT_EQ(1, doc.m_aFlashMfr[1].m_nId);
  EXPECT_EQ(129, doc.m_aFlashMfr[2].m_nId);
  EXPECT_EQ("Odd", doc.m_aFlashMfr[2].m_strName);

  // The modeless windows exist and have no window yet.
  ASSERT_TRUE(doc.m_pSvfViewer && doc.m_pLogViewer && doc.m_pFlashStatusDlg && doc.m_pPromDataDlg);
  EXPECT_FALSE(doc.m_pSvfViewer->IsOpen());
  // Right after construction the start-up work is still pending and the configuration read is not
  // skipped.
  EXPECT_EQ(1, doc.m_bStartupPending);
  EXPECT_EQ(0, doc.m_bSkipConfigRead);
  ui.VerifyAllShown();
}

// The custom pin-file list has only its header, so there are no custom packages. The STRAY lines
// in the other two custom files are then ignored and only the two standard types remain.
TEST(ZelvorDoc, CustomTypeListsAreReadOnlyWithCustomPackages) {
  CScriptedUi ui;
  CTempFolder dir;
  Tables t;
  t.customPinFiles = "//Custom Package Types Info\r\n";
  t.customTypes = "STRAY\r\n";
  t.customDims = "STRAY dims\r\n";
  CZelvorDoc doc(MakeWorkDir(dir, t));
  EXPECT_EQ(0, doc.m_nCustomPkgCount);
  ASSERT_EQ(2, doc.m_nPkgTypeCount);
  EXPECT_EQ("SOIC8", doc.m_astrPkgTypes[0]);
  EXPECT_EQ("SOIC8 (8 pins)", doc.m_astrPkgTypeDims[0]);
}

// The items of a chooser's list, in order.
std::vector<std::string> ListItems(CDialog& d, int id) {
  // Reads every row of the list control by index, from 0 to GetCount() - 1.
  CListBox list = d.GetListBox(id);
  std::vector<std::string> items;
  for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetText(i));
  return items;
}

// The chooser offers a custom package only where the three custom index files
// list it alike, so that the display text picked names the package the device
// gets; the package builder refuses to add to index files it cannot read.
TEST(ZelvorDoc, CustomPackagesAreOfferedOnlyFromIndexFilesInStepAndTheBuilderNeedsAllThree) {
  // Each custom file holds a header, MY1, a blank line and MY2, so all three name the same two
  // packages in the same order.
  const char* const kPinFiles = "//Custom Package Types Info\r\nMY1   MY1\r\n\r\nMY2   MY2\r\n";
  const char* const kTypes = "//Custom Package Types Info\r\nMY1\r\n\r\nMY2\r\n";
  const char* const kDims = "//Custom Package Types Info\r\nMY1 (one)\r\n\r\nMY2 (two)\r\n";
  struct Case {
    const char* what;
    const char* file;  // the custom index file at fault
    const char* text;  // its text; nullptr: missing; "": a folder in its place
    std::vector<std::string> customs;  // the custom display texts offered
    // Said at start-up and again after the builder's reload; empty: nothing said.
    std::string startMessage, reloadMessage;
  };
  // Counts given to CustomIndexMismatchMessage are pin files, types, dims. "one short" starts at
  // 2, 2, 1; the builder's NEW8 goes into all three, making 3, 3, 2 at the reload, with MY2 still
  // left out.
  const Case cases[] = {
      {"all three in step", kPkgTypesFile, kTypes, {"MY1 (one)", "MY2 (two)"}, "", ""},
      {"one missing", kPkgTypesFile, nullptr, {}, "", ""},
      // The builder's new package leaves the files as far out of step as before.
      {"one short", kPkgTypeDimsFile, "//Custom Package Types Info\r\nMY1 (one)\r\n", {"MY1 (one)"},
       CustomIndexMismatchMessage(2, 2, 1, {"MY2"}), CustomIndexMismatchMessage(3, 3, 2, {"MY2"})},
      {"one unreadable", kPkgsPinFilesFile, "", {}, "", ""},
  };
  const std::string kPinFilesDir = std::string(TEST_DATA_DIR) + "/PinFiles/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScriptedUi ui;
    CTempFolder dir;
    Tables t;
    t.customPinFiles = kPinFiles;
    t.customTypes = kTypes;
    t.customDims = kDims;
    const std::string work = MakeWorkDir(dir, t);
    const std::string custom = work + "PinFiles/CustomPackages/";
    const std::string fault = custom + c.file;
    // Cleared first so the case can rewrite the file, leave it absent (null text) or put a folder
    // where it was ("").
    fs::remove(fault);
    if (c.text && *c.text) {
      ASSERT_TRUE(WriteWholeFile(fault, c.text));
    } else if (c.text) {
      fs::create_directory(fault);
    }
    // Copies the SO8 test drawing at each of the three zooms, as SO8 in PinFiles and as MY1 and
    // MY2 in the custom folder.
    for (const char* zoom : {"z1.pin", "z2.pin", "z4.pin"}) {
      fs::copy_file(kPinFilesDir + "SO8" + zoom, work + "PinFiles/SO8" + zoom);
      for (const char* name : {"MY1", "MY2"}) fs::copy_file(kPinFilesDir + "SO8" + zoom, custom + name + zoom);
    }
    // Only the "one short" case has a message at start-up.
    if (!c.startMessage.empty()) ui.ExpectMessageBox(c.startMessage);
    CZelvorDoc doc(work);
    ui.VerifyAllShown();

    // The user takes the last custom package offered, else the first standard one.
    ui.ExpectFileDialog(std::string(TEST_DATA_DIR) + "/bsdl/TVBYP5.bsd");
    ui.ExpectDialog(CDlgSelectPackageType::IDD, [&c](CDialog& d) {
      EXPECT_EQ(c.customs, ListItems(d, CDlgSelectPackageType::IDC_CUSTOM_LIST));
      EXPECT_EQ((std::vector<std::string>{"SOIC8 (8 pins)", "QFP100 (100 pins)"}),
                ListItems(d, CDlgSelectPackageType::IDC_STANDARD_LIST));
      if (!c.customs.empty()) {
        // Picks the last custom row: with two rows that is index 1, "MY2 (two)", so the device
        // gets MY2; with one row, MY1.
        d.UserSelect(CDlgSelectPackageType::IDC_CUSTOM_LIST, static_cast<int>(c.customs.size()) - 1);
      } else {
        d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, 0);
      }
      d.UserClick(IDOK);
    });
    doc.OnAddDevice();
    ASSERT_EQ(1u, doc.m_listDevices.size());
    // "MY" + customs.size() gives the name of the last custom package offered: two offered gives
    // MY2, one gives MY1.
    EXPECT_EQ(c.customs.empty() ? "SOIC8" : "MY" + std::to_string(c.customs.size()),
              doc.m_listDevices.front()->m_strPackage);

    // The builder adds a package to all three files, or, naming the first it
    // cannot read, to none.
    std::map<std::string, std::string> before;
    // An absent file or a folder snapshots as "", so the later comparison also covers files that
    // cannot be read.
    for (const char* file : {kPkgTypeDimsFile, kPkgsPinFilesFile, kPkgTypesFile})
      before[file] = fs::is_regular_file(custom + file) ? CTempFolder::Read(custom + file) : "";
    // Only "all three in step" and "one short" have all three custom files as regular files, so
    // only they expect the package to be written.
    const bool bUpdates = c.text && *c.text;
    ui.ExpectDialog(CDlgPackageBuilder::IDD, [](CDialog& d) { d.UserClick(CDlgPackageBuilder::IDC_BUILD_DIP); })
        .ExpectDialog(CDlgBuildDipPackage::IDD, [bUpdates](CDialog& d) {
          d.UserEditText(CDlgBuildDipPackage::IDC_PACKAGE_NAME, "NEW8");
          d.UserEditText(CDlgBuildDipPackage::IDC_TOTAL_PINS, "8");
          d.UserClick(CDlgBuildDipPackage::IDC_CREATE_PACKAGE);
          EXPECT_EQ(bUpdates ? "Package NEW8 was created!!" : "Package NEW8 was NOT created!!",
                    d.GetDlgItemText(CDlgBuildDipPackage::IDC_STATUS));
          d.UserClick(CDlgBuildDipPackage::IDC_EXIT_PACKAGE_BUILDER);
        });
    // Shown by Create Package, before the status is set.
    if (!bUpdates) ui.ExpectMessageBox(PackageAccessMessage(c.file));
    // Only "one short" is out of step at the builder's reload, and says so again with the new
    // counts.
    if (!c.reloadMessage.empty()) ui.ExpectMessageBox(c.reloadMessage);
    doc.OnPackageBuilder();
    ui.VerifyAllShown();
    // Without an update each file must be byte for byte as before. With one, NEW8 must begin the
    // first entry of every file: find returning 0 means the entry starts with that name.
    for (const auto& [file, text] : before) {
      SCOPED_TRACE(file);
      if (!bUpdates) {
        EXPECT_EQ(text, fs::is_regular_file(custom + file) ? CTempFolder::Read(custom + file) : "");
        continue;
      }
      std::vector<std::string> entries;
      ASSERT_TRUE(ReadPackageIndexEntries(custom + file, entries));
      ASSERT_FALSE(entries.empty());
      EXPECT_EQ(0u, entries.front().find("NEW8"));
    }
  }
}

// An index update cut short between its three files leaves one of them ahead of
// the others. The chooser then offers the packages all three name, each with the
// display text naming it, and the read says once which files disagree and what
// is left out; creating the left-out package again puts it first in all three,
// which are then read line for line again.
TEST(ZelvorDoc, CustomIndexFilesOutOfStepOfferWhatAllThreeNameUntilCreateMendsThem) {
  struct Case {
    const char* file;   // the file ahead
    const char* entry;  // the entry it holds first and the others lack
  };
  const Case cases[] = {
      {kPkgTypeDimsFile, "NEW (4 X 4)"},
      {kPkgsPinFilesFile, "NEW   NEW"},
      {kPkgTypesFile, "NEW"},
  };
  const std::string kPinFilesDir = std::string(TEST_DATA_DIR) + "/PinFiles/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CScriptedUi ui;
    CTempFolder dir;
    const std::string work = MakeWorkDir(dir, Tables{});
    const std::string custom = work + kCustomPackagesFolder;
    // Both packages A and B appear in all three files; the case then puts one extra entry in front
    // in a single file.
    std::map<std::string, std::vector<std::string>> files{{kPkgsPinFilesFile, {"A   A", "B   B"}},
                                                          {kPkgTypesFile, {"A", "B"}},
                                                          {kPkgTypeDimsFile, {"A (2 X 2)", "B (3 X 3)"}}};
    files[c.file].insert(files[c.file].begin(), c.entry);
    for (const auto& [file, entries] : files) {
      // Splits the list into its newest entry and the older ones for CustomIndexText.
      const std::vector<std::string> older(entries.begin() + 1, entries.end());
      ASSERT_TRUE(WriteWholeFile(custom + file, CustomIndexText(entries.front(), older)));
    }
    // The new package's drawings were written before the index.
    for (const char* name : {"A", "B", "NEW"})
      for (const char* zoom : {"z1.pin", "z2.pin", "z4.pin"})
        fs::copy_file(kPinFilesDir + "SO8" + zoom, custom + name + zoom);

    // With the dims file ahead, for example, the counts are 2 pin files, 2 types and 3 dims, and
    // NEW is the package left out.
    ui.ExpectMessageBox(CustomIndexMismatchMessage(files[kPkgsPinFilesFile].size(), files[kPkgTypesFile].size(),
                                                   files[kPkgTypeDimsFile].size(), {"NEW"}));
    CZelvorDoc doc(work);
    ui.VerifyAllShown();
    // Commands in the rest of this test go through the router by command id, with the document as
    // the target.
    CCommandRouter router(CommandTargets{nullptr, &doc, nullptr});
    // NEW is named by only one file, so just A and B count as custom, and they come before the
    // standard types.
    ASSERT_EQ(2, doc.m_nCustomPkgTypeCount);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "SOIC8", "QFP100"}), doc.m_astrPkgTypes);
    EXPECT_EQ((std::vector<std::string>{"A (2 X 2)", "B (3 X 3)", "SOIC8 (8 pins)", "QFP100 (100 pins)"}),
              doc.m_astrPkgTypeDims);

    // The display text picked names the package the device gets.
    ui.ExpectFileDialog(std::string(TEST_DATA_DIR) + "/bsdl/TVBYP5.bsd")
        .ExpectDialog(CDlgSelectPackageType::IDD, [](CDialog& d) {
          EXPECT_EQ((std::vector<std::string>{"A (2 X 2)", "B (3 X 3)"}),
                    ListItems(d, CDlgSelectPackageType::IDC_CUSTOM_LIST));
          // Row 1 is "B (3 X 3)". The device must get package B even though one file holds an
          // extra entry ahead of B.
          d.UserSelect(CDlgSelectPackageType::IDC_CUSTOM_LIST, 1);
          d.UserClick(IDOK);
        });
    ASSERT_TRUE(router.Execute(ID_ADD_DEVICE));
    ASSERT_EQ(1u, doc.m_listDevices.size());
    EXPECT_EQ("B", doc.m_listDevices.front()->m_strPackage);

    using Bga = CDlgBuildBgaPackage;
    ui.ExpectDialog(CDlgPackageBuilder::IDD, [](CDialog& d) { d.UserClick(CDlgPackageBuilder::IDC_BUILD_BGA); })
        .ExpectDialog(Bga::IDD, [](CDialog& d) {
          d.UserEditText(Bga::IDC_PACKAGE_NAME, "NEW");
          d.UserEditText(Bga::IDC_ROWS, "4");
          d.UserEditText(Bga::IDC_COLUMNS, "4");
          d.UserClick(Bga::IDC_CREATE_PACKAGE);
          EXPECT_EQ("Package NEW was created!!", d.GetDlgItemText(Bga::IDC_STATUS));
          d.UserClick(Bga::IDC_EXIT_PACKAGE_BUILDER);
        })
        .ExpectMessageBox(CDlgBuildPackage::kOverwriteQuestion, IDYES);
    // The reload after the builder finds the files in step and says nothing.
    ASSERT_TRUE(router.Execute(ID_TOOLS_PACKAGE_BUILDER));
    ui.VerifyAllShown();

    // NEW now comes first in all three files, and the file that already held it still lists it
    // only once, so each file has three entries.
    const std::map<std::string, std::vector<std::string>> mended{
        {kPkgsPinFilesFile, {"NEW   NEW", "A   A", "B   B"}},
        {kPkgTypesFile, {"NEW", "A", "B"}},
        {kPkgTypeDimsFile, {"NEW (4 X 4)", "A (2 X 2)", "B (3 X 3)"}}};
    for (const auto& [file, entries] : mended) {
      std::vector<std::string> listed;
      ASSERT_TRUE(ReadPackageIndexEntries(custom + file, listed));
      EXPECT_EQ(entries, listed) << file;
    }
    // After the reload, all three packages count as custom and come first in both type lists.
    ASSERT_EQ(3, doc.m_nCustomPkgTypeCount);
    EXPECT_EQ((std::vector<std::string>{"NEW", "A", "B", "SOIC8", "QFP100"}), doc.m_astrPkgTypes);
    EXPECT_EQ((std::vector<std::string>{"NEW (4 X 4)", "A (2 X 2)", "B (3 X 3)", "SOIC8 (8 pins)",
                                        "QFP100 (100 pins)"}),
              doc.m_astrPkgTypeDims);
  }
}

// Each case leaves out one optional table. The constructor reports it with one message box and
// goes on loading the rest.
TEST(ZelvorDoc, MissingOptionalTableIsReportedAndStartUpGoesOn) {
  struct Case {
    const char* file;
    Tables tables;
  };
  Tables noTypes, noDims, noJedec, noFlash;
  noTypes.types = nullptr;
  noDims.dims = nullptr;
  noJedec.jedec = nullptr;
  noFlash.flash = nullptr;
  const Case cases[] = {
      {"PkgTypes.pkg", noTypes},
      {"PkgTypesDims.pkg", noDims},
      {"MfrId.codes", noJedec},
      {"Flash_Mfr_ID.codes", noFlash},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CScriptedUi ui;
    CTempFolder dir;
    std::string work = MakeWorkDir(dir, c.tables);
    ui.ExpectMessageBox("Could not open file " + work + "PinFiles/" + c.file + ". Contact vendor for Help");
    CZelvorDoc doc(work);
    ui.VerifyAllShown();
    // No custom files are written, so the three standard entries are all there is.
    EXPECT_EQ(3, doc.m_nPkgPinFileCount);
    // Default Tables give 2 JEDEC entries and 3 flash entries, or none when that table is missing.
    EXPECT_EQ(c.tables.jedec ? 2 : 0, doc.m_nJedecMfr);
    EXPECT_EQ(c.tables.flash ? 3 : 0, doc.m_nFlashMfr);
    EXPECT_EQ(c.tables.types ? 2 : 0, doc.m_nPkgTypeCount);
  }
}

// EXPECT_EXIT runs the block in a child process. The pattern matches CPrintingUi's printed log:
// the open failure message, then the exit call with code 1.
TEST(ZelvorDocDeathTest, MissingPackageListEndsTheProgram) {
  CTempFolder dir;
  Tables t;
  t.pinFiles = nullptr;
  std::string work = MakeWorkDir(dir, t);
  EXPECT_EXIT(
      {
        CPrintingUi ui;
        CZelvorDoc doc(work);
      },
      ::testing::ExitedWithCode(1),
      "message Could not open file .*PinFiles/PkgsPinFiles.pkg. Contact vendor for Help(.|\n)*ExitProgram\\(1\\)");
}

// The package list is read again after the package builder; gone by then, the
// program still ends, but only after offering to save the chain not yet saved.
TEST(ZelvorDocDeathTest, MissingPackageListOffersToSaveUnsavedWorkBeforeEnding) {
  // A device and a set dirty flag make the chain unsaved. The package list is deleted only after
  // construction, so the failure first happens in the explicit reload.
  CTempFolder dir;
  Tables t;
  std::string work = MakeWorkDir(dir, t);
  EXPECT_EXIT(
      {
        CPrintingUi ui;
        CZelvorDoc doc(work);
        doc.m_listDevices.push_back(std::make_unique<CScanObj>());
        doc.m_bDirty = 1;
        std::error_code ec;
        fs::remove(work + "PinFiles/PkgsPinFiles.pkg", ec);
        ui.ExpectMessageBox("Could not open file " + work + "PinFiles/PkgsPinFiles.pkg. Contact vendor for Help");
        ui.ExpectMessageBox("Do you want to save current file?", IDNO);
        doc.LoadPackagePinFiles();
      },
      ::testing::ExitedWithCode(1),
      "message Could not open file .*PkgsPinFiles.pkg(.|\n)*message Do you want to save current file\\?(.|\n)*"
      "ExitProgram\\(1\\)");
}

TEST(ZelvorDoc, FullPackageTableKeepsWhatFitsAndSaysSo) {
  CScriptedUi ui;
  CTempFolder dir;
  std::string big;
  // 601 entries, one more than the table holds.
  for (int i = 0; i < 601; ++i) big += "PKG" + std::to_string(i) + " BASE\r\n";
  Tables t;
  t.pinFiles = big.c_str();
  std::string work = MakeWorkDir(dir, t);
  ui.ExpectMessageBox("The package tables can hold at most 600", IDOK, true);
  CZelvorDoc doc(work);
  ui.VerifyAllShown();
  // The first 600 are kept, so the last one kept is PKG599 (indices 0 to 599).
  EXPECT_EQ(600, doc.m_nPkgPinFileCount);
  EXPECT_EQ("PKG599", doc.m_aPkgPinFile.back().m_strPackageName);
}

// Each of the 8 characters adds its digit value times its place weight, from 128 down to 1.
// "00011100" is 16 + 8 + 4 = 28, a non-digit adds nothing, and a '2' in the last place adds 2.
TEST(ZelvorDoc, ParsesFlashIdsDigitByDigit) {
  const struct {
    const char* word;
    int id;
  } cases[] = {
      {"00000001", 1},
      {"00011100", 28},
      {"10000000", 128},
      {"10000001", 129},
      {"0000000x", 0},   // not a digit: counts 0
      {"00000002", 2},   // every digit weighs its own value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.id, CZelvorDoc::ParseFlashMfrId(c.word));
  }
}

TEST(ZelvorDoc, ShippedMfrTablesLoadWhole) {
  CScriptedUi ui;
  // Loads the tables shipped in the test data folder rather than a temp folder.
  CZelvorDoc doc(TEST_DATA_DIR "/");
  ui.VerifyAllShown();
  EXPECT_GT(doc.m_nPkgPinFileCount, 0);
  // Every line of the shipped JEDEC list fits the table.
  std::string text;
  // Reads the whole file with a 16 MiB limit (16 << 20 bytes).
  ASSERT_TRUE(ReadWholeFile(TEST_DATA_DIR "/PinFiles/MfrId.codes", text, 16u << 20));
  int lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  // Counts CRLF-ended lines; three lines of the shipped file are not entries, and all the rest
  // must be loaded.
  EXPECT_EQ(lines - 3, doc.m_nJedecMfr);
  ASSERT_GT(doc.m_nJedecMfr, 0);
  auto named = [&](const std::string& code) {
    for (const auto& e : doc.m_aJedecMfr)
      if (e.m_strCode == code) return e.m_strName;
    return std::string();
  };
  EXPECT_EQ("Intel", named("00000001001"));
  EXPECT_EQ("AMD", named("00000000001"));
  for (const auto& e : doc.m_aJedecMfr) {
    // Every code is exactly 11 characters, all binary digits.
    ASSERT_EQ(11u, e.m_strCode.size()) << e.m_strName;
    ASSERT_EQ(std::string::npos, e.m_strCode.find_first_not_of("01")) << e.m_strName;
  }
  // Each listed id must be present with a non-empty name.
  const int flashIds[] = {0x01, 0x04, 0x1F, 0x20, 0x2C, 0x89, 0x9D, 0xBF, 0xC2, 0xC8, 0xEF};
  for (int id : flashIds) {
    SCOPED_TRACE(id);
    bool found = false;
    for (const auto& e : doc.m_aFlashMfr) found |= e.m_nId == id && !e.m_strName.empty();
    EXPECT_TRUE(found);
  }
  // Every flash id has an odd number of set bits. __builtin_popcount is a GCC/Clang builtin.
  for (const auto& e : doc.m_aFlashMfr) EXPECT_EQ(1, __builtin_popcount(e.m_nId) % 2) << e.m_strName;
}

TEST(ZelvorDoc, NewDocumentResetsStateAndReadsTheConfigurationOnce) {
  CScriptedUi ui;
  CTempFolder dir;
  CZelvorDoc doc(MakeWorkDir(dir, Tables{}));
  // The first OnNewDocument reads this configuration, setting zoom 4 and pod speed 6.
  ASSERT_TRUE(WriteWholeFile(doc.ConfigFilePath(), "<Zoom> 4\r\n<DefaultPodSpeed> 6\r\n"));
  ASSERT_EQ(1, doc.OnNewDocument());
  EXPECT_EQ(4, doc.m_nZoom);
  EXPECT_EQ(6, doc.m_nPodSpeed);

  doc.m_nDeviceNumber = 7;
  doc.m_bDirty = doc.m_bCanDelete = doc.m_bScanning = doc.m_bPortDefined = 1;
  doc.m_nLedCount = 3;
  doc.m_nNewObjectCascade = 48;
  doc.m_nPodSpeed = 2;
  doc.m_spiSetup.m_bSpiSetupChecked = doc.m_spiSetup.m_bSpiSetupReady = 1;
  // Different values are written so that a second read of the configuration would show up in zoom
  // and pod speed.
  ASSERT_TRUE(WriteWholeFile(doc.ConfigFilePath(), "<Zoom> 1\r\n<DefaultPodSpeed> 3\r\n"));
  doc.m_bSkipConfigRead = 1;  // as File, New does
  ASSERT_EQ(1, doc.OnNewDocument());
  EXPECT_EQ(4, doc.m_nZoom);  // the settings read at start-up stay
  // The configured TCK rate stays too, rather than falling back to 1.
  EXPECT_EQ(6, doc.m_nPodSpeed);
  // Unlike the configured settings, these counters, flags and the SPI setup state are all reset by
  // the second call.
  EXPECT_EQ(0, doc.m_nDeviceNumber);
  EXPECT_EQ(0, doc.m_bDirty + doc.m_bCanDelete + doc.m_bScanning + doc.m_bPortDefined);
  EXPECT_EQ(0, doc.m_nLedCount);
  EXPECT_EQ(0, doc.m_nNewObjectCascade);
  // The left extent is reset to 1000.
  EXPECT_EQ(1000, doc.m_nExtentLeft);
  EXPECT_EQ(0, doc.m_spiSetup.m_bSpiSetupChecked + doc.m_spiSetup.m_bSpiSetupReady);
  EXPECT_EQ(1, doc.m_bViewChanged);
  EXPECT_EQ(1, doc.m_bExtentsChanged);
}

TEST(ZelvorDoc, FreeSetupListsEmptyEveryRowList) {
  CScriptedUi ui;
  CTempFolder dir;
  CZelvorDoc doc(MakeWorkDir(dir, Tables{}));
  // Puts one row in each of the five setup lists and one SPI erase range.
  doc.m_flashSetup.m_listFlashSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  doc.m_flashSetup.m_listFlashBanks.push_back(std::make_unique<CScanFlashSetupInfo>());
  doc.m_flashSetup.m_listFlashStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  doc.m_spiSetup.m_listSpiSignals.push_back(std::make_unique<CScanFlashSetupInfo>());
  doc.m_spiSetup.m_listSpiStatics.push_back(std::make_unique<CScanFlashSetupInfo>());
  doc.m_spiSetup.m_pSpiEraseRanges = {{0, 0xFFFF}};
  doc.m_spiSetup.m_nSpiEraseRanges = 1;

  doc.FreeFlashSetupLists();
  EXPECT_TRUE(doc.m_flashSetup.m_listFlashSignals.empty() && doc.m_flashSetup.m_listFlashBanks.empty() &&
              doc.m_flashSetup.m_listFlashStatics.empty());
  // Freeing the flash lists leaves the SPI lists untouched; each free call clears only its own
  // setup.
  EXPECT_EQ(1u, doc.m_spiSetup.m_listSpiSignals.size());
  doc.FreeSpiSetupLists();
  EXPECT_TRUE(doc.m_spiSetup.m_listSpiSignals.empty() && doc.m_spiSetup.m_listSpiStatics.empty());
  EXPECT_TRUE(doc.m_spiSetup.m_pSpiEraseRanges.empty());
  EXPECT_EQ(0, doc.m_spiSetup.m_nSpiEraseRanges);
}

TEST(ZelvorDoc, HelpTopicsOfTheToolBars) {
  CScriptedUi ui;
  CTempFolder dir;
  CZelvorDoc doc(MakeWorkDir(dir, Tables{}));
  // Drops what construction logged, so the log holds only the three help calls.
  ui.ClearLog();
  doc.ShowScriptRecorderHelp();
  doc.OnFlashProgrammerHelp();
  doc.OnSpiProgrammerHelp();
  // Each call logs its help topic id, in call order.
  EXPECT_EQ((std::vector<std::string>{"help 0x200EF", "help 0x200F1", "help 0x200F6"}), ui.Log());
}

TEST(ZelvorDoc, ModelessWindowsHaveTheirTemplates) {
  CDlgViewSvfFile svf;
  CDlgViewLogFile log;
  // The status dialog is built with a null argument, since only its layout is read here.
  CDlgFlashProgStatus status(nullptr);
  CDlgRetrievingPromData prom;
  // Checks each dialog's layout template id, and its title where one is checked.
  EXPECT_EQ(264, svf.GetLayout().templateId);
  EXPECT_EQ("View SVF File", svf.GetLayout().title);
  EXPECT_EQ(266, log.GetLayout().templateId);
  EXPECT_EQ("View Log File", log.GetLayout().title);
  EXPECT_EQ(7132, status.GetLayout().templateId);
  EXPECT_EQ("Flash Program Status", status.GetLayout().title);
  EXPECT_EQ(7137, prom.GetLayout().templateId);
}

}  // namespace zelvor_doc_test
}  // namespace tavrin
