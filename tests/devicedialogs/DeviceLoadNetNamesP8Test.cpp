/*
 * Exercises the page that loads, saves and clears the net names of a device's pins. Each test
 * hands the page pointers to pins it owns, shows the page alone in a sheet, scripts the user's
 * clicks and the dialogs they open, and checks the pins' names and the page's flags after OK. A
 * load goes through an open-file dialog and may ask the Duplicate Net Name question for a pin that
 * already has a name. It fills a discrepancy list. A save writes either a plain list or a .ucf
 * file according to the extension, and lines are limited to 4999 bytes.
 */
#include "devicedialogs/DeviceLoadNetNamesP8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/NetNamesFile.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DlgPinProperties.h"
#include "devicedialogs/TempFolder.h"
#include "objects/dialogs/DlgBulkModify.h"
#include "objects/dialogs/DlgDuplicateNetName.h"
#include "objects/dialogs/DlgStaticPinProperties.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"
#include "support/ScriptedUi.h"
#include "support/TestDevices.h"

namespace tavrin {
namespace device_load_net_names_p8_test {

using test::CScriptedUi;
using test::CTempFolder;
using P8 = CDeviceLoadNetNamesP8;
using Nets = std::vector<std::string>;

// The folder of the golden files that saved output is compared against.
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/devicedialogs/";

// Pins 1, 12, P12 and A10000000 on the page, with the given net names.
struct PinsOnPage {
  // astrNets needs at least four entries, one per pin in the order 1, 12, P12, A10000000. Pointers
  // are taken only after every pin is in place, because emplace_back may move the pins. The struct
  // must outlive the page's use of them.
  explicit PinsOnPage(P8& page, Nets astrNets = {"", "", "", ""}) {
    const char* aszNumbers[] = {"1", "12", "P12", "A10000000"};
    for (size_t n = 0; n < 4; ++n) {
      m_aPins.emplace_back("IO" + std::to_string(n), aszNumbers[n]);
      m_aPins.back().m_strNetName = astrNets[n];
    }
    for (CScanPin& pin : m_aPins) page.m_apPins.push_back(&pin);
    page.m_nPins = 4;
  }
  Nets Names() const {
    std::vector<std::string> astr;
    for (const CScanPin& pin : m_aPins) astr.push_back(pin.m_strNetName);
    return astr;
  }
  std::vector<CScanPin> m_aPins;
};

// Shows the page alone in a sheet, lets play act the user on it, then closes
// the sheet with OK.
void RunPage(CScriptedUi& ui, P8& page, const std::function<void()>& play) {
  CPropertySheet sheet("nets");
  sheet.AddPage(&page);
  // The sheet is queued before DoModal. play runs while the sheet is up, so play must queue each
  // dialog it causes before the click that opens it.
  ui.ExpectSheet("nets", [&](CPropertySheet& s) {
    play();
    s.PressOK();
  });
  sheet.DoModal();
  ui.VerifyAllShown();
}

// Reads the discrepancy list box from top to bottom, one error or warning line per row.
std::vector<std::string> ListRows(P8& page) {
  CListBox list = page.GetListBox(P8::IDC_DISCREPANCY_LIST);
  std::vector<std::string> astr;
  for (int n = 0; n < list.GetCount(); ++n) astr.push_back(list.GetText(n));
  return astr;
}

// The Duplicate Net Name question answered by a button; IDCANCEL closes it the
// way Escape does.
void Answer(CScriptedUi& ui, int nButton, const std::string& strLine1 = "") {
  // Queued dialogs are taken in order, so successive Answer calls must follow the order in which
  // the loaded file raises its questions. An empty strLine1 skips the text check.
  ui.ExpectDialog(CDlgDuplicateNetName::IDD, [nButton, strLine1](CDialog& d) {
    if (!strLine1.empty()) {
      EXPECT_EQ(d.GetDlgItemText(CDlgDuplicateNetName::IDC_LINE1), strLine1);
    }
    if (nButton == IDCANCEL)
      d.OnCancel();
    else
      d.UserClick(nButton);
  });
}

// Searches the whole log, so the position of the entry and any other entries do not matter.
bool Logged(const CScriptedUi& ui, const std::string& strEntry) {
  return std::find(ui.Log().begin(), ui.Log().end(), strEntry) != ui.Log().end();
}

TEST(DeviceLoadNetNamesP8, LoadAsksBeforeReplacingAndListsWhatTheFileDisagreedWith) {
  CTempFolder folder;
  const std::string strFile = folder.Path() + "board.txt";
  // Pin 1 holds OLD1, so the question comes and Escape keeps the name. p12 matches no pin because
  // matching is exact in case. Pin 12 holds OLD12, and Yes replaces it with a warning row. P12 is
  // empty, so D0 goes in without a question. The closed question leaves no row.
  ASSERT_TRUE(WriteWholeFile(strFile, "1 NEW1\np12 X\n12 NEW12\nP12 D0\n"));
  P8 page;
  PinsOnPage pins(page, {"OLD1", "OLD12", "", ""});
  page.m_strNetNameFolder = "/start";
  CScriptedUi ui;
  RunPage(ui, page, [&] {
    ui.ExpectFileDialog(strFile, [](CFileDialog& d) {
      EXPECT_EQ(d.m_bOpenFileDialog, 1);
      EXPECT_EQ(d.m_strInitialDir, "/start");
      EXPECT_EQ(d.m_nFilterIndex, 1);
      ASSERT_EQ(d.Filters().size(), 3u);
      EXPECT_EQ(d.Filters()[0].description, "AllFiles (*.*)");
      EXPECT_EQ(d.Filters()[2].patterns, "*.ucf");
    });
    // Closed without a choice: the name stays.
    Answer(ui, IDCANCEL, "Pin Number '1' already has Net Name 'OLD1'");
    Answer(ui, CDlgDuplicateNetName::IDC_YES);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_EQ(ListRows(page),
              (Nets{"Error: 'p12' - No corresponding pin found in BSDL file, please check for exact spelling.",
                    "Warning: Replaced net name 'OLD12' with 'NEW12'"}));
  });
  EXPECT_EQ(pins.Names(), (Nets{"OLD1", "NEW12", "D0", ""}));
  EXPECT_EQ(page.m_bNetNamesLoaded, 1);
  EXPECT_EQ(page.m_bFileLoaded, 1);
  EXPECT_EQ(page.m_strLoadFile, strFile);
  // The folder of the loaded file is kept without its closing slash, for the next open dialog.
  EXPECT_EQ(page.m_strNetNameFolder + "/", folder.Path());
  // The load opens a modeless window and destroys it before it ends, as these two log entries
  // record.
  EXPECT_TRUE(Logged(ui, "modeless 232"));
  EXPECT_TRUE(Logged(ui, "destroy 232"));
}

TEST(DeviceLoadNetNamesP8, YesToAllLastsForOneLoad) {
  CTempFolder folder;
  const std::string strFile = folder.Path() + "board.txt";
  ASSERT_TRUE(WriteWholeFile(strFile, "1 A\n12 B\n"));
  const std::string strSecond = folder.Path() + "second.txt";
  ASSERT_TRUE(WriteWholeFile(strSecond, "1 C\n"));
  P8 page;
  PinsOnPage pins(page, {"OLD1", "OLD12", "", ""});
  CScriptedUi ui;
  RunPage(ui, page, [&] {
    ui.ExpectFileDialog(strFile);
    // One answer covers two conflicts: Yes to All also replaces OLD12 without a second question,
    // and each replacement adds a row.
    Answer(ui, CDlgDuplicateNetName::IDC_YES_TO_ALL);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_EQ(pins.Names(), (Nets{"A", "B", "", ""}));
    EXPECT_EQ(ListRows(page).size(), 2u);
    // The next load asks again, and shows only its own lines.
    ui.ExpectFileDialog(strSecond);
    // Yes to All ended with the first load, so pin 1's A raises the question again. No keeps A and
    // adds no row, and the first load's rows are gone.
    Answer(ui, CDlgDuplicateNetName::IDC_NO, "Pin Number '1' already has Net Name 'A'");
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_TRUE(ListRows(page).empty());
  });
  EXPECT_EQ(pins.Names(), (Nets{"A", "B", "", ""}));
}

TEST(DeviceLoadNetNamesP8, SavedFilesMatchTheGoldenFilesAndLoadBack) {
  std::tm fixed{};
  fixed.tm_year = 126;
  fixed.tm_mon = 0;
  fixed.tm_mday = 5;
  fixed.tm_wday = 1;
  fixed.tm_hour = 9;
  fixed.tm_min = 7;
  fixed.tm_sec = 3;
  // Fixes the date written into saved files so they match the golden files. The clock is released
  // at the end of the test.
  FixDateLineClock(&fixed);
  CTempFolder folder;
  const struct {
    const char* szSaveAs;
    const char* szGolden;
  } aCases[] = {{"nets.txt", "net_names_golden.txt"}, {"NETS.UCF", "net_names_golden.ucf"}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szSaveAs);
    P8 page;
    PinsOnPage pins(page, {"CLK", "", "DATA_0", "RESET_N"});
    const std::string strPath = folder.Path() + c.szSaveAs;
    CScriptedUi ui;
    RunPage(ui, page, [&] {
      ui.ExpectFileDialog(strPath, [](CFileDialog& d) {
        EXPECT_EQ(d.m_strTitle, "Save Net Names File");
        EXPECT_EQ(d.m_bOpenFileDialog, 0);
        EXPECT_EQ(d.m_strDefExt, "TXT");
        ASSERT_EQ(d.Filters().size(), 3u);
        EXPECT_EQ(d.Filters()[0].description, "Text Files (*.txt)");
      });
      page.UserClick(P8::IDC_SAVE_NET_NAMES);
      // Clearing before the load shows that the names come back from the file, including pin 12's
      // empty name.
      page.UserClick(P8::IDC_CLEAR_NET_NAMES);
      EXPECT_EQ(pins.Names(), (Nets{"", "", "", ""}));
      ui.ExpectFileDialog(strPath);
      page.UserClick(P8::IDC_LOAD_NET_NAMES);
    });
    EXPECT_EQ(CTempFolder::Read(strPath), CTempFolder::Read(kFixtures + c.szGolden));
    EXPECT_EQ(pins.Names(), (Nets{"CLK", "", "DATA_0", "RESET_N"}));
  }
  FixDateLineClock(nullptr);
}

TEST(DeviceLoadNetNamesP8, SaveDiscrepanciesNeedsALoadAndWritesTheHeadThenTheLines) {
  CTempFolder folder;
  const std::string strClean = folder.Path() + "clean.txt";
  ASSERT_TRUE(WriteWholeFile(strClean, "1 A\n"));
  const std::string strBad = folder.Path() + "bad.txt";
  ASSERT_TRUE(WriteWholeFile(strBad, "9 A\n"));
  const std::string strOut = folder.Path() + "out.txt";
  P8 page;
  PinsOnPage pins(page);
  CScriptedUi ui;
  std::string strAfterClean;
  RunPage(ui, page, [&] {
    // Saving discrepancies before any load shows only this message and opens no file dialog.
    ui.ExpectMessageBox(" There is no Net Names File loaded.");
    page.UserClick(P8::IDC_SAVE_DISCREPANCIES);
    ui.ExpectFileDialog(strClean);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    ui.ExpectFileDialog(strOut, [](CFileDialog& d) { EXPECT_EQ(d.m_strTitle, "Save File Discrepancies"); });
    page.UserClick(P8::IDC_SAVE_DISCREPANCIES);
    // Read inside play, before the next save overwrites out.txt.
    strAfterClean = CTempFolder::Read(strOut);
    ui.ExpectFileDialog(strBad);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    ui.ExpectFileDialog(strOut);
    page.UserClick(P8::IDC_SAVE_DISCREPANCIES);
  });
  const std::string strHead = "Discrepancies in Net Names File: " + strClean + "\r\n";
  // After the clean load the file holds the head, 24 bytes the test leaves unchecked, and three CR
  // LF pairs.
  ASSERT_EQ(strAfterClean.size(), strHead.size() + 24 + 6);
  EXPECT_EQ(strAfterClean.substr(0, strHead.size()), strHead);
  EXPECT_EQ(strAfterClean.substr(strAfterClean.size() - 6), "\r\n\r\n\r\n");
  const std::string strWritten = CTempFolder::Read(strOut);
  // The head text is 33 characters, so 34 plus the path length covers the head, the path and the
  // CR.
  EXPECT_EQ(strWritten.substr(0, 34 + strBad.size()), "Discrepancies in Net Names File: " + strBad + "\r");
  const std::string strLine =
      "Error: '9' - No corresponding pin found in BSDL file, please check for exact spelling.\r\n";
  ASSERT_GT(strWritten.size(), strLine.size());
  // The bad load's one error row is the last line of the file.
  EXPECT_EQ(strWritten.substr(strWritten.size() - strLine.size()), strLine);
}

TEST(DeviceLoadNetNamesP8, FailedLoadsLeaveTheNetNamesAlone) {
  CTempFolder folder;
  const std::string strCut = folder.Path() + "cut.ucf";
  ASSERT_TRUE(WriteWholeFile(strCut, "NET A LOC = 1;\nNET B LOC = 12\n"));
  const std::string strMissing = folder.Path() + "missing.txt";
  P8 page;
  PinsOnPage pins(page, {"KEEP", "", "", ""});
  CScriptedUi ui;
  RunPage(ui, page, [&] {
    // A file dialog answered with an empty path loads nothing and sets no flag.
    ui.ExpectFileDialog("");
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_EQ(page.m_bNetNamesLoaded, 0);

    ui.ExpectFileDialog(strMissing);
    // A file that cannot be opened shows this message, leaves m_strLoadFile empty and both flags
    // at 0.
    ui.ExpectMessageBox("Could not open file " + strMissing);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_EQ(page.m_strLoadFile, "");
    EXPECT_EQ(page.m_bNetNamesLoaded, 0);
    EXPECT_EQ(page.m_bFileLoaded, 0);

    // A refused .ucf file still counts as a load.
    ui.ExpectFileDialog(strCut);
    // The second statement lacks its semicolon. The whole file is refused, so even pin 1's
    // well-formed line is not applied, as the KEEP check below shows.
    ui.ExpectMessageBox(CNetNamesFile::kUcfStatementMessage);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    EXPECT_EQ(page.m_bNetNamesLoaded, 1);
    EXPECT_EQ(page.m_bFileLoaded, 1);
  });
  EXPECT_EQ(pins.Names(), (Nets{"KEEP", "", "", ""}));
}

TEST(DeviceLoadNetNamesP8, ClearEmptiesEveryNameAndTheListAndSaysSo) {
  CTempFolder folder;
  const std::string strFile = folder.Path() + "bad.txt";
  ASSERT_TRUE(WriteWholeFile(strFile, "9 A\n"));
  P8 page;
  PinsOnPage pins(page, {"A", "B", "", "D"});
  CScriptedUi ui;
  RunPage(ui, page, [&] {
    ui.ExpectFileDialog(strFile);
    page.UserClick(P8::IDC_LOAD_NET_NAMES);
    // The one row is the error for pin 9, which the page lacks. Clear then empties the list along
    // with every name.
    EXPECT_EQ(ListRows(page).size(), 1u);
    page.UserClick(P8::IDC_CLEAR_NET_NAMES);
    EXPECT_TRUE(ListRows(page).empty());
  });
  EXPECT_EQ(pins.Names(), (Nets{"", "", "", ""}));
  EXPECT_EQ(page.m_strDiscrepancies, "");
  EXPECT_EQ(page.m_bNetNamesCleared, 1);
}

// A net name whose line would be longer than the readers take is never cut:
// Save refuses the file naming the pin and leaves the one on disk alone, a name
// just short of it saves and loads back whole, and a file with such a line is
// listed as a discrepancy (plain list) or refused (.ucf) without a name cut.
TEST(DeviceLoadNetNamesP8, NetNamesPastTheLineLimitAreRefusedOnSaveAndNeverCutOnLoad) {
  CTempFolder folder;
  const struct {
    const char* szSaveAs;
    size_t nName;
    size_t nLine;  // 0: the line fits and the save goes ahead
  } aSaves[] = {
      // The plain line is the number right-aligned in 7, three blanks, the name.
      {"nets.txt", 4989, 0},
      {"nets.txt", 4990, 5000},
      {"nets.txt", 5100, 5110},
      // NET "name"   LOC = 1; is the name and 17 more.
      {"nets.ucf", 4982, 0},
      {"nets.ucf", 4983, 5000},
  };
  // For the plain form, 7 + 3 + 4989 gives 4999 bytes and fits; 4990 gives 5000 and 5100 gives
  // 5110, and both are refused. For the .ucf form, 4982 + 17 gives 4999 and fits; 4983 gives 5000
  // and is refused.
  for (const auto& c : aSaves) {
    SCOPED_TRACE(std::string(c.szSaveAs) + " " + std::to_string(c.nName));
    const std::string strPath = folder.Path() + c.szSaveAs;
    const std::string strBefore = "1 BEFORE\r\n";
    // A file already on disk lets the refused cases show that Save leaves it untouched.
    ASSERT_TRUE(WriteWholeFile(strPath, strBefore));
    const std::string strName(c.nName, 'N');
    P8 page;
    PinsOnPage pins(page, {strName, "", "", ""});
    CScriptedUi ui;
    RunPage(ui, page, [&] {
      ui.ExpectFileDialog(strPath);
      if (c.nLine)
        ui.ExpectMessageBox("Could not save " + strPath + "\nThe line of pin 1 would be " + std::to_string(c.nLine) +
                            " bytes long; a line of a Net Names file holds at most 4999.\n"
                            "Shorten its net name and save again.");
      page.UserClick(P8::IDC_SAVE_NET_NAMES);
      // A refused save ends the scripted play here, and the sheet still closes with OK.
      if (c.nLine) return;
      page.UserClick(P8::IDC_CLEAR_NET_NAMES);
      ui.ExpectFileDialog(strPath);
      page.UserClick(P8::IDC_LOAD_NET_NAMES);
      EXPECT_TRUE(ListRows(page).empty());
    });
    EXPECT_EQ(pins.Names(), (Nets{strName, "", "", ""}));
    if (c.nLine) {
      EXPECT_EQ(CTempFolder::Read(strPath), strBefore);
    }
  }

  // Longer than a line may be, so each load below meets one over-long line.
  const std::string strLong(5100, 'N');
  const struct {
    const char* szFile;
    std::string strText;
    Nets astrRows;
    const char* szMessage;
    Nets astrNets;
  } aLoads[] = {
      {"long.txt", "1 " + strLong + "\n12 B\n",
       {"Error: line 1 - longer than the 4999 bytes a line can hold; line skipped."}, nullptr, {"OLD", "B", "", ""}},
      {"long.ucf", "NET B LOC = 12;\nNET \"" + strLong + "\" LOC = 1;\n", {},
       "Line 2 of the UCF file is longer than the 4999 bytes a line can hold.\nNet Names were not loaded.",
       {"OLD", "", "", ""}},
  };
  // The plain list skips only the long line, lists an error row and still applies 12 B. The .ucf
  // load refuses the whole file with a message, so B is not applied and no row is listed.
  for (const auto& c : aLoads) {
    SCOPED_TRACE(c.szFile);
    const std::string strPath = folder.Path() + c.szFile;
    ASSERT_TRUE(WriteWholeFile(strPath, c.strText));
    P8 page;
    PinsOnPage pins(page, {"OLD", "", "", ""});
    CScriptedUi ui;
    RunPage(ui, page, [&] {
      ui.ExpectFileDialog(strPath);
      if (c.szMessage) ui.ExpectMessageBox(c.szMessage);
      page.UserClick(P8::IDC_LOAD_NET_NAMES);
      EXPECT_EQ(ListRows(page), c.astrRows);
    });
    EXPECT_EQ(pins.Names(), c.astrNets);
  }
}

// A net name typed in each dialog that edits one, then saved by this page in both
// file forms and loaded back. What a dialog keeps reads back whole from either
// form; a name with a blank inside, which the plain form would cut at the blank,
// is refused where it is typed and the pin keeps its name.
TEST(DeviceLoadNetNamesP8, TypedNetNamesReadBackWholeFromBothFormsOrAreRefused) {
  enum Dialog { kPinProperties, kStaticPinProperties, kBulkModify };
  const char* const aszDialogs[] = {"Pin Properties", "Static Pin Properties", "Bulk Modify"};
  struct Case {
    const char* szComment;
    const char* szTyped;
    const char* szKept;  // nullptr: refused
  };
  const Case aCases[] = {
      {"one word", "CLK_IN", "CLK_IN"},
      {"blanks around dropped", "  CLK_IN\t", "CLK_IN"},
      {"punctuation", "A[3]/B.C-D", "A[3]/B.C-D"},
      {"a blank inside", "CLK IN", nullptr},
      {"a tab inside", "CLK\tIN", nullptr},
      {"blanks inside and around", " DATA  0 ", nullptr},
  };
  CTempFolder folder;
  for (Dialog dialog : {kPinProperties, kStaticPinProperties, kBulkModify}) {
    for (const Case& c : aCases) {
      SCOPED_TRACE(std::string(aszDialogs[dialog]) + ": " + c.szComment);
      // B1 has cells, GND has none; their names are OLDB1 and OLDGND.
      std::unique_ptr<CScanObj> pDevice =
          test::MakeDevice("DUT1", "U1", {{"B1", 0, 1, 2}, {"GND", -1, -1, -1}}, false, "OLD");
      // The static dialog edits GND, the pin without cells, and the other two dialogs edit B1. The
      // other pin's name is kept so the test can check it stays untouched.
      const int nPin = dialog == kStaticPinProperties ? 1 : 0;
      CScanPin& pin = pDevice->m_ppPins[static_cast<size_t>(nPin)];
      CScanPin& other = pDevice->m_ppPins[static_cast<size_t>(1 - nPin)];
      const std::string strOld = pin.m_strNetName;
      const std::string strOther = other.m_strNetName;
      CScriptedUi ui;
      // Types the name and presses OK; a refused name leaves the dialog open for Cancel.
      auto typeAndOk = [&](CDialog& d, int nEditId) {
        d.UserEditText(nEditId, c.szTyped);
        // The message box is queued before OK, so the scripted UI expects it when OK rejects the
        // name.
        if (!c.szKept) ui.ExpectMessageBox(CNetNamesFile::kNetNameBlankMessage);
        d.UserClick(IDOK);
        if (!c.szKept) d.UserClick(IDCANCEL);
      };
      if (dialog == kPinProperties) {
        ui.ExpectDialog(CDlgPinProperties::IDD, [&](CDialog& d) { typeAndOk(d, CDlgPinProperties::IDC_NET_NAME); });
        CDlgPinProperties dlg;
        dlg.m_strNetName = pin.m_strNetName;
        // As the pin option dialogs take it back.
        const int nResult = dlg.DoModal();
        EXPECT_EQ(c.szKept ? IDOK : IDCANCEL, nResult);
        // The name is copied back only when the result is IDOK and m_bAccepted is set.
        if (nResult == IDOK && dlg.m_bAccepted) pin.m_strNetName = dlg.m_strNetName;
      } else if (dialog == kStaticPinProperties) {
        ui.ExpectDialog(CDlgStaticPinProperties::IDD,
                        [&](CDialog& d) { typeAndOk(d, CDlgStaticPinProperties::IDC_NET_NAME); });
        // Returns 1 when the name is kept, and 0 after Cancel closes the dialog on a refused name.
        EXPECT_EQ(c.szKept ? 1 : 0, pDevice->ShowStaticPinProperties(nPin));
      } else {
        CDlgBulkModify dlg;
        dlg.m_listDevices.push_back(pDevice.get());
        ui.ExpectDialog(CDlgBulkModify::IDD, [&](CDialog& d) {
          d.UserSetSelected(CDlgBulkModify::IDC_ROWS, 0, true);
          d.UserEditText(CDlgBulkModify::IDC_NET_NAME, c.szTyped);
          if (!c.szKept) ui.ExpectMessageBox(CNetNamesFile::kNetNameBlankMessage);
          d.UserClick(CDlgBulkModify::IDC_APPLY_NET_NAME);
          // After Apply, column 3 of the row shows the new name, or the old one when the name is
          // refused. OK then closes with IDOK in both cases.
          EXPECT_EQ(c.szKept ? c.szKept : strOld, d.GetListCtrl(CDlgBulkModify::IDC_ROWS).GetItemText(0, 3));
          d.UserClick(IDOK);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
      }
      ui.VerifyAllShown();
      if (!c.szKept) {
        EXPECT_EQ(strOld, pin.m_strNetName);
        continue;
      }
      ASSERT_EQ(c.szKept, pin.m_strNetName);

      // Each kept name goes through both file forms in turn and must come back whole, with no
      // discrepancy row.
      for (const char* szSaveAs : {"nets.txt", "nets.ucf"}) {
        SCOPED_TRACE(szSaveAs);
        const std::string strPath = folder.Path() + szSaveAs;
        P8 page;
        // The page gets pointers to the device's own pins, so clear and load act on the device
        // itself.
        for (CScanPin& p : pDevice->m_ppPins) page.m_apPins.push_back(&p);
        page.m_nPins = static_cast<int>(page.m_apPins.size());
        RunPage(ui, page, [&] {
          ui.ExpectFileDialog(strPath);
          page.UserClick(P8::IDC_SAVE_NET_NAMES);
          page.UserClick(P8::IDC_CLEAR_NET_NAMES);
          ui.ExpectFileDialog(strPath);
          page.UserClick(P8::IDC_LOAD_NET_NAMES);
          EXPECT_TRUE(ListRows(page).empty());
        });
        EXPECT_EQ(c.szKept, pin.m_strNetName);
        EXPECT_EQ(strOther, other.m_strNetName);
      }
    }
  }
}

}  // namespace device_load_net_names_p8_test
}  // namespace tavrin
