/*
 * Exercises the Flash Device Builder sheet end to end. RunFlashDeviceBuilder opens the three-page
 * sheet over a manufacturer table and a work folder, and AttachPages copies that table into every
 * page. A part is built through all three pages, saved from the voltages page, compared with a
 * fixture file and read back by the engine's CFlashDeviceFileLookup. The Tools command is shown
 * reaching the sheet through CCommandRouter with the document's table. CScriptedUi answers each
 * sheet, file dialog and message box in the order they are expected, and VerifyAllShown confirms
 * that every expected one was used.
 */
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/Resource.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/FlashDeviceFileLookup.h"
#include "platform/CmdUI.h"
#include "platform/TextFile.h"
#include "support/QuietViewHost.h"
#include "support/ScriptedUi.h"
#include "view/ViewHost.h"
#include "view/ZelvorView.h"

namespace tavrin {
namespace dlg_flash_device_builder_test {

using test::CScriptedUi;
using test::CTempFolder;
using P1 = CDlgFlashDBDevGeometryP1;
using P2 = CDlgFlashDBDevIntrfaceTimingP2;
using P3 = CDlgFlashDBDevIntrfaceVoltP3;

// Index 2 (SST, 0xBF) is the entry BuildJedecPart selects, which gives the saved name
// BF_00B5_SST.flash.
const std::vector<CFlashMfrEntry> kTable = {{0x01, "AMD"}, {0x04, "Fujitsu"}, {0xBF, "SST"}, {0x89, "Intel"}};

// The text after the dated first line.
std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(DlgFlashDeviceBuilder, OpensThreePagesOverFreshStartValues) {
  CTempFolder dir;
  CScriptedUi ui;
  // Both runs share one CScriptedUi and one folder, so the second run proves that
  // RunFlashDeviceBuilder starts each sheet from fresh values.
  for (int nRun = 0; nRun < 2; ++nRun) {
    SCOPED_TRACE(nRun);
    ui.ExpectSheet("Flash Device Builder", [&](CPropertySheet& s) {
      const char* aszTabs[] = {"Device Geometry", "Device Interface Timing", "Device Interface Voltages (Optional)"};
      ASSERT_EQ(3, s.GetPageCount());
      for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(aszTabs[n], s.GetPage(n)->GetLayout().title);
        // Only the first page is created when the sheet opens; the others are created when first
        // shown.
        EXPECT_EQ(n == 0, s.GetPage(n)->IsPageCreated());
      }
      auto& sheet = static_cast<CDlgFlashDeviceBuilder&>(s);
      P1& p = sheet.m_pageGeometry;
      // What the first run typed is gone in the second.
      EXPECT_EQ("", p.GetDlgItemText(P1::IDC_DEVICE_CODE));
      EXPECT_EQ("0", p.GetDlgItemText(P1::IDC_REGION_COUNT));
      // Fresh values: Intel algorithm, x8 interface, AMD manufacturer, zero regions and an empty
      // device code.
      EXPECT_EQ("Intel", p.GetDlgItemText(P1::IDC_ALGORITHM));
      EXPECT_EQ("x8", p.GetDlgItemText(P1::IDC_INTERFACE));
      EXPECT_EQ("AMD", p.GetDlgItemText(P1::IDC_MANUFACTURER));
      p.UserEditText(P1::IDC_DEVICE_CODE, "16");
      p.UserSelect(P1::IDC_ALGORITHM, 1);
      p.UserSelect(P1::IDC_INTERFACE, 3);
      ASSERT_TRUE(s.SetActivePage(2));
      EXPECT_EQ("0", sheet.m_pageVoltages.GetDlgItemText(P3::IDC_VCC_MAX_UNITS));
      sheet.m_pageVoltages.UserEditText(P3::IDC_VCC_MAX_UNITS, "3");
      // OK writes nothing.
      EXPECT_TRUE(s.PressOK());
    });
    EXPECT_EQ(IDOK, RunFlashDeviceBuilder(kTable, static_cast<int>(kTable.size()), dir.Path()));
    ui.VerifyAllShown();
    // No FlashDevices folder exists after OK, since nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "FlashDevices"));
  }
}

TEST(DlgFlashDeviceBuilder, EveryPageCopiesTheWholeTable) {
  struct Case {
    const char* szComment;
    int nEntries;
    int nCount;
    int nCopied;
  };
  const Case aCases[] = {
      {"an empty table", 0, 0, 0},
      {"a full table", 1100, 1100, 1100},
      {"a count beyond the entries", 3, 7, 3},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szComment);
    std::vector<CFlashMfrEntry> table;
    // Ids wrap at 256, so the 1100-entry table repeats ids, but every name is distinct. The last
    // name therefore identifies the last copied entry.
    for (int n = 0; n < c.nEntries; ++n) table.push_back({n % 256, "Maker " + std::to_string(n)});
    CDlgFlashDeviceBuilder sheet;
    CScanFlashDeviceDef def;
    // A count of 7 over 3 entries copies only 3, and a count of 0 over an empty table copies none.
    sheet.AttachPages(&def, table, c.nCount, "/nowhere/");
    for (int n = 0; n < 3; ++n) {
      const auto& page = static_cast<const CFlashBuilderPage&>(*sheet.GetPage(n));
      EXPECT_EQ(c.nCopied, page.FlashMfrCount());
      ASSERT_EQ(static_cast<size_t>(c.nCopied), page.FlashMfrTable().size());
      if (c.nCopied > 0) {
        EXPECT_EQ("Maker " + std::to_string(c.nCopied - 1), page.FlashMfrTable().back().m_strName);
      }
    }
    CScriptedUi ui;
    sheet.Begin();
    // The manufacturer combo gets one item per copied entry once the sheet begins.
    EXPECT_EQ(c.nCopied, sheet.m_pageGeometry.GetComboBox(P1::IDC_MANUFACTURER).GetCount());
    // With no table the manufacturer keeps the unnamed start value.
    if (c.nCopied == 0) {
      EXPECT_EQ("", def.m_mfr.m_strName);
    }
    // Cancel closes the sheet so the next case starts with a fresh sheet and definition.
    sheet.PressCancel();
  }
}

// Builds the simulated JEDEC-only part (128 KB x8, thirty-two 4-KB sectors, AMD
// commands) through the three pages, saves it from the Voltages page and closes
// with Cancel.
void BuildJedecPart(CPropertySheet& s, CScriptedUi& ui, const std::string& strFolder) {
  auto& sheet = static_cast<CDlgFlashDeviceBuilder&>(s);
  P1& g = sheet.m_pageGeometry;
  // Index 2 of kTable is SST (0xBF).
  g.UserSelect(P1::IDC_MANUFACTURER, 2);
  g.UserEditText(P1::IDC_DEVICE_CODE, "b5");
  g.UserEditText(P1::IDC_DEVICE_SIZE, "17");
  g.UserSelect(P1::IDC_INTERFACE, 0);
  g.UserEditText(P1::IDC_WRITE_BUFFER_SIZE, "0");
  g.UserSelect(P1::IDC_ALGORITHM, 1);
  g.UserSelect(P1::IDC_REGION_COUNT, 1);
  g.UserSelect(P1::IDC_REGION, 0);
  g.UserEditText(P1::IDC_NUM_BLOCKS, "32");
  // 32 blocks of 0x1000 (4096) bytes make 131072 = 2^17 bytes, which matches the size exponent 17
  // typed above.
  g.UserEditText(P1::IDC_BLOCK_SIZE, "0x1000");
  g.UserClick(P1::IDC_ADD_REGION);

  ASSERT_TRUE(s.SetActivePage(1));
  P2& t = sheet.m_pageTiming;
  const std::pair<int, const char*> aTimeouts[] = {
      {P2::IDC_TIMEOUT_SINGLE_BYTE, "4"},    {P2::IDC_TIMEOUT_MAX_BUFFER, "0"},
      {P2::IDC_TIMEOUT_BLOCK_ERASE, "9"},    {P2::IDC_TIMEOUT_CHIP_ERASE, "11"},
      {P2::IDC_MAX_SINGLE_BYTE_FACTOR, "3"}, {P2::IDC_MAX_BUFFER_WRITE_FACTOR, "0"},
      {P2::IDC_MAX_BLOCK_ERASE_FACTOR, "3"}, {P2::IDC_MAX_CHIP_ERASE_FACTOR, "3"},
  };
  for (const auto& [id, text] : aTimeouts) t.UserEditText(id, text);

  ASSERT_TRUE(s.SetActivePage(2));
  P3& v = sheet.m_pageVoltages;
  const std::pair<int, const char*> aDigits[] = {
      {P3::IDC_VCC_MIN_UNITS, "4"}, {P3::IDC_VCC_MIN_TENTHS, "5"}, {P3::IDC_VCC_MAX_UNITS, "5"},
      {P3::IDC_VCC_MAX_TENTHS, "5"}, {P3::IDC_VPP_MIN_UNITS, "0"}, {P3::IDC_VPP_MIN_TENTHS, "0"},
      {P3::IDC_VPP_MAX_UNITS, "0"}, {P3::IDC_VPP_MAX_TENTHS, "0"},
  };
  for (const auto& [id, text] : aDigits) v.UserEditText(id, text);

  const std::string strPath = strFolder + "BF_00B5_SST.flash";
  // The offered name is the two-digit id, the four-digit upper-case code and the manufacturer
  // name, in the work folder's FlashDevices subfolder.
  ui.ExpectFileDialog(strPath, [&](CFileDialog& dlg) {
    EXPECT_EQ(strPath, dlg.m_strFileName);
    EXPECT_EQ(strFolder, dlg.m_strInitialDir);
  });
  v.UserClick(P3::IDC_SAVE);
  // Cancel after the save leaves the written file in place; only the return code changes.
  s.PressCancel();
}

TEST(DlgFlashDeviceBuilder, PartBuiltThroughThePagesIsTheGoldenFileAndTheEngineFindsIt) {
  CTempFolder dir;
  const std::string strFolder = dir.Path() + "FlashDevices/";
  CScriptedUi ui;
  ui.ExpectSheet("Flash Device Builder", [&](CPropertySheet& s) { BuildJedecPart(s, ui, strFolder); });
  // The sheet closed with Cancel, yet the file saved from the voltages page remains to be read
  // below.
  EXPECT_EQ(IDCANCEL, RunFlashDeviceBuilder(kTable, static_cast<int>(kTable.size()), dir.Path()));
  ui.VerifyAllShown();

  std::string strSaved;
  std::string strGolden;
  // Both reads are limited to 16 MiB (16 << 20 bytes).
  ASSERT_TRUE(ReadWholeFile(strFolder + "BF_00B5_SST.flash", strSaved, 16u << 20));
  ASSERT_TRUE(ReadWholeFile(TEST_FIXTURES_DIR "/flash/built_jedec_part.flash", strGolden, 16u << 20));
  // The saved text must begin with the header; the dated rest of that first line is skipped by
  // Body when the two files are compared.
  EXPECT_EQ(0u, strSaved.find("//Omvyre Flash Programming Device File    "));
  EXPECT_EQ(Body(strGolden), Body(strSaved));

  // The engine's finder, by the ids the simulated part answers, reads the same part back.
  PromInfoArray aProms{};
  CFlashDeviceFileLookup lookup(aProms);
  lookup.m_strWorkDir = dir.Path();
  lookup.m_pFlashMfr = &kTable;
  lookup.m_nFlashMfr = static_cast<int>(kTable.size());
  // The lower-case id text still finds exactly one device file in the work folder.
  ASSERT_EQ(1, lookup.FindFlashDeviceFile("bf_00b5"));
  EXPECT_EQ(0, lookup.m_nDeviceFileErrors);
  const CFlashPromInfo& p = aProms[0];
  EXPECT_EQ(0xBF, p.m_nMfrId);
  EXPECT_EQ(2, p.m_nCommandSet);  // AMD standard
  EXPECT_EQ(17, p.m_nDeviceSizeExp);
  EXPECT_EQ(0, p.m_nInterface);
  ASSERT_EQ(1, p.m_nEraseRegionCount);
  EXPECT_EQ(32, p.m_aEraseRegions[0].m_nBlockCount);
  EXPECT_EQ(0x1000, p.m_aEraseRegions[0].m_nBlockSize);
  // The units digit goes in the high nibble and tenths in the low, so the typed 4 and 5 give 0x45,
  // and Vcc max 5.5 gives 0x55.
  EXPECT_EQ(0x45, p.m_nVccMin);
  EXPECT_EQ(0x55, p.m_nVccMax);
  EXPECT_EQ(11, p.m_nTypChipEraseExp);
}

using test::CQuietViewHost;

TEST(DlgFlashDeviceBuilder, ToolsCommandOpensItWithTheDocumentsTable) {
  CScriptedUi ui;
  CTempFolder dir;
  CZelvorDoc doc(TEST_DATA_DIR "/");
  // The document must load a non-empty manufacturer table from the test data folder for the count
  // comparison to mean anything.
  ASSERT_GT(doc.m_nFlashMfr, 0);
  doc.m_strWorkDir = dir.Path();
  CQuietViewHost host;
  CZelvorView view(doc, host);
  CCommandRouter router(CommandTargets{nullptr, &doc, &view});

  // Whatever the scanning, port or chain, the command runs.
  CCmdUI state(ID_TOOLS_FLASH_DEVICE_BUILDER);
  // Update must enable the Tools command before Execute is tried.
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  ui.ExpectSheet("Flash Device Builder", [&](CPropertySheet& s) {
    auto& sheet = static_cast<CDlgFlashDeviceBuilder&>(s);
    EXPECT_EQ(doc.m_nFlashMfr, sheet.m_pageGeometry.FlashMfrCount());
    // The geometry page starts on the document's first manufacturer.
    EXPECT_EQ(doc.m_aFlashMfr[0].m_strName, sheet.m_pageGeometry.GetDlgItemText(P1::IDC_MANUFACTURER));
    // Saving from the page goes to the document's work folder.
    ui.ExpectFileDialog("", [&](CFileDialog& dlg) { EXPECT_EQ(dir.Path() + "FlashDevices/", dlg.m_strInitialDir); });
    sheet.m_pageGeometry.UserClick(P1::IDC_SAVE);
    s.PressCancel();
  });
  EXPECT_TRUE(router.Execute(ID_TOOLS_FLASH_DEVICE_BUILDER));
  ui.VerifyAllShown();
}

}  // namespace dlg_flash_device_builder_test
}  // namespace tavrin
