/*
 * Tests the BSDL update/replace dialog against BSDL files generated in a temporary folder. Read
 * runs the dialog once over an empty device to parse a file into a CScanObj, which later serves as
 * the old device. Run runs the dialog over that old device, chooses the new file, then plays the
 * test's action. Fill copies package and manufacturer tables from a document loaded from
 * TEST_DATA_DIR, so IDCODE manufacturers resolve from those tables. Cases cover the discrepancy
 * list and its saved file, the rebind option, files with errors, cancelled choices, instructions
 * not taken and settings a replacement resets.
 */
#include "devicedialogs/DlgUpdateBsdl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "devicedialogs/DemoDevice.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/PinBsdl.h"
#include "devicedialogs/TempFolder.h"
#include "document/ZelvorDoc.h"
#include "platform/CommonDialogs.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_update_bsdl_test {

using test::CFixedDateLine;
using test::CScriptedUi;
using test::CTempFolder;
using test::PinSpec;
using D = CDlgUpdateBsdl;

// Version 1, part 1, AMD (in the shipped manufacturer table), marker.
const std::string kIdAmd = "0001" "0000000000000001" "00000000001" "1";
// Version 2, part 7, code 0, which no manufacturer has.
const std::string kIdUnknown = "0010" "0000000000000111" "00000000000" "1";

// After the pin number come cell numbers. The second is the output cell and the third the control
// cell: pin 2 shows 4 and 5 in the moved-output and lost-control cases. C and D leave the later
// cells out.
const std::vector<PinSpec> kFourPins = {
    {"A", "1", 0, 1, 2}, {"B", "2", 3, 4, 5}, {"C", "3", 6}, {"D", "4", 7, 8}};

std::vector<std::string> ListLines(CDialog& d) {
  CListBox list = d.GetListBox(D::IDC_DISCREPANCY_LIST);
  std::vector<std::string> lines;
  for (int n = 0; n < list.GetCount(); ++n) lines.push_back(list.GetText(n));
  return lines;
}

class DlgUpdateBsdl : public ::testing::Test {
 protected:
  // Each test gets a fresh document; its tables are what Fill copies into the dialog.
  void SetUp() override { m_doc = std::make_unique<CZelvorDoc>(std::string(TEST_DATA_DIR) + "/"); }

  std::string Write(const std::string& name, const std::vector<PinSpec>& pins, const std::vector<std::string>& ids,
                    int nExtraCells = 0) {
    // The entity name is the file name up to its first dot, for example OLDPART.
    return test::WritePinBsdl(m_dir.Path() + name, name.substr(0, name.find('.')), pins, ids, nExtraCells);
  }
  // The dialog's inputs as the document gives them.
  void Fill(D& dlg, CScanObj* pOld) {
    dlg.m_pOldDevice = pOld;
    dlg.m_nZoom = 2;
    dlg.m_strProgramDir = m_doc->m_strWorkDir;
    // This folder only applies until a file is chosen. The next Open dialog starts in the chosen
    // file's folder, as the cancelled-choice test checks.
    dlg.m_strBsdlDir = "/start";
    dlg.m_nPkgPinFileCount = m_doc->m_nPkgPinFileCount;
    dlg.m_nPkgTypeCount = m_doc->m_nPkgTypeCount;
    dlg.m_nCustomPkgCount = m_doc->m_nCustomPkgCount;
    dlg.m_aPkgPinFile = m_doc->m_aPkgPinFile;
    dlg.m_astrPkgTypes = m_doc->m_astrPkgTypes;
    dlg.m_astrPkgTypeDims = m_doc->m_astrPkgTypeDims;
    dlg.m_aJedecMfr = m_doc->m_aJedecMfr;
    dlg.m_nJedecMfr = m_doc->m_nJedecMfr;
  }
  // A device read from the file the way the dialog reads it, manufacturers matched.
  std::unique_ptr<CScanObj> Read(const std::string& path) {
    // The dialog needs an old device to run over. An empty one does here because only the parsed
    // m_pNewDevice is kept.
    CScanObj blank;
    D dlg;
    Fill(dlg, &blank);
    m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
      d.UserClick(D::IDC_SELECT_NEW_BSDL);
      d.UserClick(IDOK);
    });
    m_ui.ExpectFileDialog(path);
    EXPECT_EQ(IDOK, dlg.DoModal());
    m_ui.VerifyAllShown();
    // Ownership of the parsed device moves out of the dialog, so it outlives dlg.
    return std::move(dlg.m_pNewDevice);
  }
  // Runs the dialog over old: chooses the new file, then plays action.
  int Run(D& dlg, CScanObj& old, const std::string& path, const std::function<void(CDialog&)>& action) {
    Fill(dlg, &old);
    m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
      // The new file is chosen first, so the action starts with a comparison already listed. Most
      // cases read the list without pressing Compare.
      d.UserClick(D::IDC_SELECT_NEW_BSDL);
      action(d);
    });
    m_ui.ExpectFileDialog(path);
    const int nResult = dlg.DoModal();
    m_ui.VerifyAllShown();
    return nResult;
  }

  CScriptedUi m_ui;
  CTempFolder m_dir;
  std::unique_ptr<CZelvorDoc> m_doc;
};

TEST_F(DlgUpdateBsdl, ComparisonListsWhereTheFilesDiffer) {
  std::vector<PinSpec> seventeen;
  // Seventeen pins, each with one cell, numbered from 0, so the chain is 17 cells long.
  for (int n = 1; n <= 17; ++n) seventeen.push_back({"P" + std::to_string(n), std::to_string(n), n - 1});
  std::vector<PinSpec> outputMoved = kFourPins;
  outputMoved[1].out = 9;  // cell 9 in place of 4; both registers 10 long
  std::vector<PinSpec> renamed = kFourPins;
  renamed[2].name = "CX";
  struct Case {
    const char* what;
    std::vector<PinSpec> oldPins;
    std::vector<std::string> oldIds;
    std::vector<PinSpec> newPins;
    std::vector<std::string> newIds;
    int nMinLength;  // both registers at least this long
    bool byName;
    std::vector<std::string> expected;
  };
  const std::string kOldAmd[] = {"Old IDCODE Manufacturer: AMD", "Old IDCODE Part Number: 0000000000000001",
                                 "Old IDCODE Version: 0001"};
  // Pin counts run four above the specs on both sides (17 and 1 become 21 and 5). Missing pin keys
  // are written fifteen to a line, each followed by three spaces. A renamed pin whose number is
  // unchanged is not a difference when pins are compared by number.
  const Case cases[] = {
      {"the same file", kFourPins, {kIdAmd}, kFourPins, {kIdAmd}, 0, false,
       {"The BSDL files are operationally the same."}},
      {"only the second of two patterns differs", kFourPins, {kIdAmd, kIdAmd}, kFourPins, {kIdAmd, kIdUnknown}, 0,
       false,
       {"*** IDCODE Discrepancies ***", kOldAmd[0], kOldAmd[1], kOldAmd[2],
        "New IDCODE Manufacturer: No matching Mfr Id Code from JEDEC Pub 106-K",
        "New IDCODE Part Number: 0000000000000111", "New IDCODE Version: 0010"}},
      {"one IDCODE against none", kFourPins, {kIdAmd}, kFourPins, {}, 0, false,
       {"*** IDCODE Discrepancies ***", "Old device number of IDCODES: 1;     New device number of IDCODES: 0",
        kOldAmd[0], kOldAmd[1], kOldAmd[2]}},
      {"sixteen pins missing: a line of 15 keys and one of the last", seventeen, {kIdAmd}, {seventeen[0]}, {kIdAmd},
       0, false,
       {"Old device chain length: 17;     New device chain length: 1",
        "Old device number of Pins: 21;     New device number of Pins: 5",
        "*** The Old BSDL has the following Pins that the New BSDL does NOT have ***",
        "2   3   4   5   6   7   8   9   10   11   12   13   14   15   16   ", "17   "}},
      {"only an output cell moved", kFourPins, {kIdAmd}, outputMoved, {kIdAmd}, 10, false,
       {"*** The following cell number discrepancies exist: ***", " Pin 2: Old Output Cell: 4; New Output Cell: 9"}},
      {"a renamed pin compared by number", kFourPins, {kIdAmd}, renamed, {kIdAmd}, 0, false,
       {"The BSDL files are operationally the same."}},
      {"a renamed pin compared by name", kFourPins, {kIdAmd}, renamed, {kIdAmd}, 0, true,
       {"*** The Old BSDL has the following Pins that the New BSDL does NOT have ***", "C   ",
        "*** The New BSDL has the following Pins that the Old BSDL does NOT have ***", "CX   "}},
      {"a control cell lost", kFourPins, {kIdAmd},
       {{"A", "1", 0, 1, 2}, {"B", "2", 3, 4}, {"C", "3", 6}, {"D", "4", 7, 8}}, {kIdAmd}, 0, false,
       {"*** The following cell number discrepancies exist: ***",
        " Pin 2: Old Tristate Cell: 5; New Tristate Cell: -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", c.oldPins, c.oldIds, c.nMinLength));
    ASSERT_TRUE(old);
    const std::string strNew = Write("NEWPART.bsd", c.newPins, c.newIds, c.nMinLength);
    D dlg;
    std::vector<std::string> lines;
    Run(dlg, *old, strNew, [&](CDialog& d) {
      // The by-name option only takes effect at the next Compare, so Compare is pressed after it.
      if (c.byName) {
        d.UserClick(D::IDC_BY_PIN_NAME);
        d.UserClick(D::IDC_COMPARE);
      }
      lines = ListLines(d);
      EXPECT_EQ(old->m_strBsdlPath, d.GetDlgItemText(D::IDC_OLD_BSDL));
      EXPECT_EQ(strNew, d.GetDlgItemText(D::IDC_NEW_BSDL));
      d.UserClick(IDOK);
    });
    EXPECT_EQ(c.expected, lines);
    const bool bSame = c.expected.front() == "The BSDL files are operationally the same.";
    // m_nDiscrepancies counts the listed lines, headings included. The lone "operationally the
    // same" line counts as zero.
    EXPECT_EQ(bSame ? 0 : static_cast<int>(c.expected.size()), dlg.m_nDiscrepancies);
  }
}

TEST_F(DlgUpdateBsdl, RebindOptionTakesEffectAtTheNextComparison) {
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  std::vector<PinSpec> renamed = kFourPins;
  renamed[0].name = "AX";
  D dlg;
  Run(dlg, *old, Write("NEWPART.bsd", renamed, {kIdAmd}), [&](CDialog& d) {
    EXPECT_EQ("Update/Replace BSDL", d.Title());
    EXPECT_EQ(1u, d.IsDlgButtonChecked(D::IDC_BY_PIN_NUMBER));
    d.UserClick(D::IDC_BY_PIN_NAME);
    EXPECT_EQ(D::kRebindByName, dlg.m_nRebindOption);
    EXPECT_EQ(0u, d.IsDlgButtonChecked(D::IDC_BY_PIN_NUMBER));
    EXPECT_EQ(1u, d.IsDlgButtonChecked(D::IDC_BY_PIN_NAME));
    // The click sets m_nRebindOption at once, but the list keeps its by-number result until
    // Compare. Compare then gives four lines: two headings, A missing and AX new.
    EXPECT_EQ(ListLines(d), std::vector<std::string>{"The BSDL files are operationally the same."});
    d.UserClick(D::IDC_COMPARE);
    EXPECT_EQ(4u, ListLines(d).size());
    d.UserClick(D::IDC_BY_PIN_NUMBER);
    EXPECT_EQ(D::kRebindByNumber, dlg.m_nRebindOption);
    d.UserClick(IDHELP);
    d.UserClick(IDCANCEL);
  });
  EXPECT_EQ(IDCANCEL, dlg.Result());
  EXPECT_NE(std::find(m_ui.Log().begin(), m_ui.Log().end(), "help 0x21BC2"), m_ui.Log().end());
}

// A file with missing fields, and a good file but for one line longer than a
// BSDL line may be: the errors are listed, the held device is dropped, and OK
// ends as Cancel.
TEST_F(DlgUpdateBsdl, FileWithErrorsDropsTheHeldDeviceAndOkEndsAsCancel) {
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  std::string strGood;
  // The valid text is kept to build the long-line file below; 1u << 20 caps how much is read.
  ASSERT_TRUE(ReadWholeFile(Write("NEWPART.bsd", kFourPins, {kIdAmd}), strGood, 1u << 20));
  const std::string strBroken = m_dir.Path() + "broken.bsd";
  const std::string strLong = m_dir.Path() + "long.bsd";
  struct Case {
    const char* what;
    std::string strPath;
    std::string strText;
    std::vector<std::string> astrErrors;  // empty: any
  };
  // "-- " plus 4997 x's is a 5000-character comment line placed before a valid file. The error
  // names the 4999-character limit.
  const Case aCases[] = {
      {"missing fields", strBroken, "entity BROKEN is\nend BROKEN;\n", {}},
      {"a line of 5000 characters", strLong, "-- " + std::string(4997, 'x') + "\r\n" + strGood,
       {"Line 1 of BSDL file " + strLong + " is longer than the 4999 characters a line can hold"}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteWholeFile(c.strPath, c.strText));
    D dlg;
    // Run first picks the old device's own file, so a new device is held before the broken file is
    // chosen.
    const int nResult = Run(dlg, *old, old->m_strBsdlPath, [&](CDialog& d) {
      EXPECT_EQ(1, dlg.m_bNewDeviceHeld);
      // These are queued inside the action because the second click opens them: the file dialog,
      // then the error list, then the message box.
      m_ui.ExpectFileDialog(c.strPath);
      m_ui.ExpectDialog<CDlgSyntaxErrors>(CDlgSyntaxErrors::IDD, [&](CDlgSyntaxErrors& e) {
        EXPECT_EQ("BSDL file " + c.strPath + " Syntax Errors", e.Title());
        EXPECT_GT(e.GetListBox(CDlgSyntaxErrors::IDC_ERROR_LIST).GetCount(), 0);
        if (!c.astrErrors.empty()) {
          EXPECT_EQ(c.astrErrors,
                    std::vector<std::string>(e.m_astrErrors.begin(), e.m_astrErrors.begin() + e.m_nErrors));
        }
        e.UserClick(IDOK);
      });
      m_ui.ExpectMessageBox("There were errors in new BSDL file. Please select another file.");
      d.UserClick(D::IDC_SELECT_NEW_BSDL);
      // A failed read drops the held device and clears the list and the file name. Compare then
      // refuses, and OK ends as Cancel.
      EXPECT_EQ(0, dlg.m_bNewDeviceHeld);
      EXPECT_EQ(nullptr, dlg.m_pNewDevice);
      EXPECT_TRUE(ListLines(d).empty());
      EXPECT_EQ("", d.GetDlgItemText(D::IDC_NEW_BSDL));
      m_ui.ExpectMessageBox("You must select a BSDL before you can compare.");
      d.UserClick(D::IDC_COMPARE);
      d.UserClick(IDOK);
    });
    EXPECT_EQ(IDCANCEL, nResult);
  }
}

TEST_F(DlgUpdateBsdl, CancelledFileChoiceKeepsTheDeviceHeldBefore) {
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  const std::string strNew = Write("NEWPART.bsd", kFourPins, {kIdUnknown});
  D dlg;
  const int nResult = Run(dlg, *old, strNew, [&](CDialog& d) {
    m_ui.ExpectFileDialog("", [&](CFileDialog& f) {
      EXPECT_EQ("Open BSDL file", f.m_strTitle);
      // The Open dialog starts in the folder of the file chosen earlier, given without its
      // trailing separator.
      EXPECT_EQ(m_dir.Path().substr(0, m_dir.Path().size() - 1), f.m_strInitialDir);
    });
    d.UserClick(D::IDC_SELECT_NEW_BSDL);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(IDOK, nResult);
  EXPECT_EQ(1, dlg.m_bNewDeviceHeld);
  ASSERT_TRUE(dlg.m_pNewDevice);
  EXPECT_EQ(strNew, dlg.m_pNewDevice->m_strBsdlPath);
  // The unknown code resolves to kNoMatchingMfrName, while the old device keeps the name it
  // matched. The two devices hold separate IDCODE data.
  EXPECT_EQ(kNoMatchingMfrName, dlg.m_pNewDevice->m_aIdCode[0].m_strMfrName);
  EXPECT_EQ("AMD", old->m_aIdCode[0].m_strMfrName);
}

// A new file whose IDCODE opcode is a bit short still replaces the device,
// but the user hears that IDCODE falls back before the comparison shows.
TEST_F(DlgUpdateBsdl, NewFileSaysWhichInstructionWasNotTaken) {
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  const std::string strNew = Write("NEWPART.bsd", kFourPins, {kIdAmd});
  std::string strText;
  ASSERT_TRUE(ReadWholeFile(strNew, strText, 1u << 20));
  // The 13 characters "IDCODE (0010)" become "IDCODE (010)", an opcode one bit shorter than the
  // four-bit instruction.
  strText.replace(strText.find("IDCODE (0010)"), 13, "IDCODE (010)");
  ASSERT_TRUE(WriteWholeFile(strNew, strText));
  D dlg;
  Fill(dlg, old.get());
  m_ui.ExpectDialog(D::IDD, [&](CDialog& d) {
    d.UserClick(D::IDC_SELECT_NEW_BSDL);
    EXPECT_EQ(std::vector<std::string>{"The BSDL files are operationally the same."}, ListLines(d));
    d.UserClick(IDOK);
  });
  m_ui.ExpectFileDialog(strNew);
  // The message is shown after the file is chosen. The file is still used, and the list still says
  // the files are the same.
  m_ui.ExpectMessageBox(strNew +
                        "\nThese instructions of the file are not used (EXTEST falls back to all 0's, INTEST and "
                        "IDCODE to BYPASS):\nIDCODE (010): INSTRUCTION_OPCODE: Number strings must be Instruction_Length "
                        "long");
  EXPECT_EQ(IDOK, dlg.DoModal());
  m_ui.VerifyAllShown();
  ASSERT_TRUE(dlg.m_pNewDevice);
  // IDCODE falls back to BYPASS, whose opcode here is four ones.
  EXPECT_EQ(dlg.m_pNewDevice->m_astrOpcode[CScanObj::kModeIdcode], "1111");
}

TEST_F(DlgUpdateBsdl, SavedDiscrepanciesMatchTheGoldenFile) {
  // The fixed date line lets the saved file match the golden file and the expected text byte for
  // byte.
  CFixedDateLine date;
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  // Pin 2's output moves to 9, C is gone, E is new on cell 6, and the IDCODE is unknown. Several
  // kinds of discrepancy land in one file.
  std::vector<PinSpec> changed = {{"A", "1", 0, 1, 2}, {"B", "2", 3, 9, 5}, {"D", "4", 7, 8}, {"E", "5", 6}};
  const std::string strSaved = m_dir.Path() + "found.txt";
  const std::string strEmpty = m_dir.Path() + "empty.txt";
  D dlg;
  Run(dlg, *old, Write("NEWPART.bsd", changed, {kIdUnknown}), [&](CDialog& d) {
    m_ui.ExpectFileDialog(strSaved, [](CFileDialog& f) {
      EXPECT_EQ("Save BSDL Discrepancies file", f.m_strTitle);
      EXPECT_EQ("ERR", f.m_strDefExt);
      EXPECT_EQ(0, f.m_bOpenFileDialog);
      EXPECT_NE(0u, f.m_nFlags & OFN_OVERWRITEPROMPT);
    });
    d.UserClick(D::IDC_SAVE_DISCREPANCIES);
    d.UserClick(IDCANCEL);
  });
  // The saved path is kept even though the dialog ends with Cancel.
  EXPECT_EQ(strSaved, dlg.m_strDiscrepancyFile);
  std::string strGolden;
  ASSERT_TRUE(ReadWholeFile(TEST_FIXTURES_DIR "/devicedialogs/update_bsdl_discrepancies.txt", strGolden, 16u << 20));
  EXPECT_EQ(strGolden, CTempFolder::Read(strSaved));

  // Before any comparison only the heading, the date and two empty lines.
  D before;
  // No new file is chosen for this dialog, so saving writes only the heading, the date and two
  // empty lines.
  Fill(before, old.get());
  m_ui.ExpectDialog(D::IDD, [](CDialog& d) {
    d.UserClick(D::IDC_SAVE_DISCREPANCIES);
    d.UserClick(IDCANCEL);
  });
  m_ui.ExpectFileDialog(strEmpty);
  before.DoModal();
  EXPECT_EQ("Update/Replace BSDL File Discrepancies \r\nMon Mar  2 09:05:07 2026\r\n\r\n\r\n",
            CTempFolder::Read(strEmpty));
}

TEST_F(DlgUpdateBsdl, ListAndFileSayWhichOperatingSettingsTheReplacementResets) {
  CFixedDateLine date;
  const std::string kSame = "The BSDL files are operationally the same.";
  const std::string kHeader = "*** The replacement resets these device settings: ***";
  std::vector<PinSpec> outputMoved = kFourPins;
  outputMoved[1].out = 9;
  struct Case {
    const char* what;
    int nMode;
    int nExtestApply;
    int nIntegrityTest;
    bool bOtherFile;  // the new file also moves an output cell
    std::vector<std::string> expected;
  };
  // A new device starts in Sample/Preload, freezing other pins, with the full test.
  const Case cases[] = {
      {"settings as a new device has them: nothing reset", CScanObj::kModeSamplePreload, 0,
       CScanObj::kIntegrityFull, false, {}},
      {"bypass", CScanObj::kModeBypass, 0, CScanObj::kIntegrityFull, false,
       {kHeader, "Old device Mode: Bypass;     New device Mode: Sample/Preload"}},
      {"driving in EXTEST, all pins forced safe", CScanObj::kModeExtest, 2, CScanObj::kIntegrityFull, false,
       {kHeader, "Old device Mode: Extest;     New device Mode: Sample/Preload",
        "Old device EXTEST Drive: Force all pins and switches safe;     "
        "New device EXTEST Drive: Apply switch values, freeze all other pins"}},
      {"a drive policy kept from an earlier EXTEST", CScanObj::kModeSamplePreload, 1, CScanObj::kIntegrityFull,
       false,
       {kHeader,
        "Old device EXTEST Drive: Apply switch values, force all other pins safe;     "
        "New device EXTEST Drive: Apply switch values, freeze all other pins"}},
      {"integrity test turned off", CScanObj::kModeSamplePreload, 0, CScanObj::kIntegrityOff, false,
       {kHeader, "Old device Integrity Test: Off;     New device Integrity Test: Full"}},
      {"all three, after the files' own differences", CScanObj::kModeIntest, 1, CScanObj::kIntegrityMinimal, true,
       {"*** The following cell number discrepancies exist: ***", " Pin 2: Old Output Cell: 4; New Output Cell: 9",
        kHeader, "Old device Mode: Intest;     New device Mode: Sample/Preload",
        "Old device EXTEST Drive: Apply switch values, force all other pins safe;     "
        "New device EXTEST Drive: Apply switch values, freeze all other pins",
        "Old device Integrity Test: Minimal;     New device Integrity Test: Full"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}, 10));
    ASSERT_TRUE(old);
    // Settings are changed after reading. The new device is built fresh in Sample/Preload with
    // EXTEST drive 0 and the full integrity test, and each old setting that differs gets a line
    // after kHeader.
    old->m_nMode = c.nMode;
    old->m_nExtestApply = c.nExtestApply;
    old->m_nIntegrityTest = c.nIntegrityTest;
    // Without bOtherFile the old file is chosen again, so the list has no file differences and
    // opens with kSame.
    const std::string strNew = c.bOtherFile ? Write("NEWPART.bsd", outputMoved, {kIdAmd}, 10) : old->m_strBsdlPath;
    const std::string strSaved = m_dir.Path() + "reset.txt";
    D dlg;
    std::vector<std::string> lines;
    Run(dlg, *old, strNew, [&](CDialog& d) {
      lines = ListLines(d);
      m_ui.ExpectFileDialog(strSaved);
      d.UserClick(D::IDC_SAVE_DISCREPANCIES);
      d.UserClick(IDOK);
    });
    std::vector<std::string> shown = c.expected;
    // The list starts with kSame, but the saved file holds only the heading lines and c.expected.
    if (!c.bOtherFile) shown.insert(shown.begin(), kSame);
    EXPECT_EQ(shown, lines);
    std::string strFile = "Update/Replace BSDL File Discrepancies \r\nMon Mar  2 09:05:07 2026\r\n\r\n\r\n";
    for (const std::string& line : c.expected) strFile += line + "\r\n";
    EXPECT_EQ(strFile, CTempFolder::Read(strSaved));
    // The list only reports: the new device keeps the settings it was built with.
    ASSERT_TRUE(dlg.m_pNewDevice);
    EXPECT_EQ(CScanObj::kModeSamplePreload, dlg.m_pNewDevice->m_nMode);
    EXPECT_EQ(c.nMode, old->m_nMode);
  }
}

TEST_F(DlgUpdateBsdl, DiscrepancyFileThatCannotBeCreatedIsReported) {
  std::unique_ptr<CScanObj> old = Read(Write("OLDPART.bsd", kFourPins, {kIdAmd}));
  // The folder does not exist, so the file cannot be created.
  const std::string strPath = m_dir.Path() + "no/such/folder/found.txt";
  D dlg;
  Run(dlg, *old, old->m_strBsdlPath, [&](CDialog& d) {
    // Queued inside the action because the save click opens the file dialog and then the message
    // box.
    m_ui.ExpectFileDialog(strPath);
    m_ui.ExpectMessageBox("Could not open file " + strPath + "\nThe folder does not exist.");
    d.UserClick(D::IDC_SAVE_DISCREPANCIES);
    // A cancelled save dialog writes nothing and says nothing.
    m_ui.ExpectFileDialog("");
    d.UserClick(D::IDC_SAVE_DISCREPANCIES);
    d.UserClick(IDCANCEL);
  });
}

}  // namespace dlg_update_bsdl_test
}  // namespace tavrin
