/*
 * Tests the document's file and device commands: New, close and Exit with their EXTEST warning and
 * save questions, adding devices from BSDL files, automatic layout, a save-and-reopen round trip,
 * selection and marker clearing, and menu routing. The fixture builds a CTestDoc over the test
 * data folder, and a scripted UI queues each file dialog, dialog and message box the code should
 * show, together with the answer to give. VerifyAllShown then checks that the queued expectations
 * were used. CTestDoc overrides both Save As methods so that a save succeeds or fails on request
 * and is counted. Several tests loop over tables and build a new document for each row so that
 * flags and counters start fresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "device/ScanObj.h"
#include "devicedialogs/DeviceInfoP1.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgAbout.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/TempFolder.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "support/BindingChecker.h"
#include "support/PackageChoiceFiles.h"
#include "support/ScriptedFrame.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace zelvor_doc_file_commands_test {

using test::CScriptedUi;
using test::CTempFolder;

// Root of the test data, ending in a slash so that folder and file names can be appended directly.
const std::string kDataDir = TEST_DATA_DIR "/";
// The exact texts expected of the two save message boxes that closing and New may raise.
constexpr const char* kSaveQuestion = "Do you want to save current file?";
constexpr const char* kScriptQuestion = "Do you want to save current script file?";

// Save As stands in for the scan-file writer: it succeeds or fails as told.
class CTestDoc : public CZelvorDoc {
 public:
  using CZelvorDoc::CZelvorDoc;
  // Writes nothing: it counts the call and returns the configured result, so the "Yes" branch of a
  // save question can be driven to success or failure without a file dialog.
  int DoFileSaveAs() override {
    ++m_nSaves;
    return m_bSaveWorks;
  }
  int DoScriptSaveAs() override {
    ++m_nScriptSaves;
    return m_bSaveWorks;
  }
  // 1 makes both Save As overrides report success, 0 makes them report a cancelled or failed save.
  int m_bSaveWorks = 1;
  int m_nSaves = 0;
  int m_nScriptSaves = 0;
};

using CRecordingHost = test::CScriptedFrame;

class ZelvorDocFileCommands : public ::testing::Test {
 protected:
  // Every test starts from a document rooted at the data folder; tests that need a different root
  // or fresh counters per row replace it.
  void SetUp() override { m_doc = std::make_unique<CTestDoc>(kDataDir); }

  // A device of the chain as a scan file or Add Device leaves it, without a file.
  CScanObj& PutDevice(const std::string& strName, int nMode, int nWidth = 200, int nHeight = 150) {
    // Builds a device by hand with only name, mode and size, skipping BSDL parsing, and also
    // raises the document's has-devices flag so that it agrees with the non-empty list.
    auto device = std::make_unique<CScanObj>();
    device->m_strDeviceName = strName;
    device->m_nMode = nMode;
    device->m_nWidth = nWidth;
    device->m_nHeight = nHeight;
    m_doc->m_listDevices.push_back(std::move(device));
    m_doc->m_bHasDevices = 1;
    return *m_doc->m_listDevices.back();
  }
  // Queues the file dialog's answer and, when a package is named, the package dialog's choice,
  // then runs Add Device; the device returned is the one m_posInsertAfter points at once the add
  // is done.
  CScanObj& AddFile(const std::string& strFile, const char* pszPackage = nullptr) {
    m_ui.ExpectFileDialog(kDataDir + "bsdl/" + strFile);
    if (pszPackage)
      m_ui.ExpectDialog(CDlgSelectPackageType::IDD, [pszPackage](CDialog& d) { ChoosePackage(d, pszPackage); });
    m_doc->OnAddDevice();
    return **std::find_if(m_doc->m_listDevices.begin(), m_doc->m_listDevices.end(),
                          [&](const auto& p) { return p.get() == m_doc->m_posInsertAfter; });
  }
  // DUT names in list order, which is chain order.
  std::vector<std::string> ChainNames() const {
    std::vector<std::string> names;
    for (const auto& d : m_doc->m_listDevices) names.push_back(d->m_strDutName);
    return names;
  }
  // Selects each entry whose text starts with the prefix, so when several match, the last one is
  // left selected before OK is clicked.
  static void ChoosePackage(CDialog& d, const std::string& strPrefix) {
    CListBox list = d.GetListBox(CDlgSelectPackageType::IDC_STANDARD_LIST);
    for (int n = 0; n < list.GetCount(); ++n)
      if (list.GetText(n).starts_with(strPrefix)) d.UserSelect(CDlgSelectPackageType::IDC_STANDARD_LIST, n);
    d.UserClick(IDOK);
  }

  CScriptedUi m_ui;
  std::unique_ptr<CTestDoc> m_doc;
};

// One answer at each question of New and of closing, and what must follow.
struct QuestionCase {
  const char* name;
  int nWarningAnswer;  // 0: no device in EXTEST, so no warning
  int nSaveAnswer;     // 0: document unchanged, so no question
  // Passed to CTestDoc::m_bSaveWorks, so it only matters when the save question is answered Yes.
  int bSaveWorks;
  // True when New clears the document or the frame closes.
  bool bGoesOn;
};

// For example, in "save Yes, Save As cancelled or failed" the answer Yes leads to Save As
// returning 0, so the command stops and the document stays dirty.
const QuestionCase kQuestionCases[] = {
    {"clean, nothing asked", 0, 0, 1, true},
    {"warning OK, clean", IDOK, 0, 1, true},
    {"warning cancelled", IDCANCEL, 0, 1, false},
    {"save No", 0, IDNO, 1, true},
    {"save Cancel", 0, IDCANCEL, 1, false},
    {"save Yes, saved", 0, IDYES, 1, true},
    {"save Yes, Save As cancelled or failed", 0, IDYES, 0, false},
    {"warning OK then save No", IDOK, IDNO, 1, true},
    {"warning cancelled asks no more", IDCANCEL, IDNO, 1, false},
};

// Queues the questions in the order they appear: the EXTEST warning first, then the save question.
void ExpectQuestions(CScriptedUi& ui, const QuestionCase& c, const std::string& strNames) {
  if (c.nWarningAnswer) {
    // The warning is expected to list both names and report INTEST mode, since in warning cases
    // the FPGA is put in INTEST.
    ui.ExpectDialog(CDlgExtestExitWarning::IDD, [=](CDialog& d) {
      auto& dlg = static_cast<CDlgExtestExitWarning&>(d);
      EXPECT_EQ(strNames, dlg.m_strDutNames);
      EXPECT_EQ(CScanObj::kModeIntest, dlg.m_nMode);
      d.UserClick(c.nWarningAnswer);
    });
  }
  // A cancelled warning ends the command before the save question, so no message box is queued in
  // that case.
  if (c.nSaveAnswer && c.nWarningAnswer != IDCANCEL) ui.ExpectMessageBox(kSaveQuestion, c.nSaveAnswer);
}

TEST_F(ZelvorDocFileCommands, NewAsksItsQuestionsAndClearsOnlyWhenAllowed) {
  for (const QuestionCase& c : kQuestionCases) {
    SCOPED_TRACE(c.name);
    // A new document per case resets the save counter and every flag.
    m_doc = std::make_unique<CTestDoc>(kDataDir);
    m_doc->m_bSaveWorks = c.bSaveWorks;
    // Devices are put in EXTEST and INTEST only for warning cases; otherwise SAMPLE/PRELOAD and
    // BYPASS are used, which raise no warning.
    PutDevice("CPU", c.nWarningAnswer ? CScanObj::kModeExtest : CScanObj::kModeSamplePreload);
    PutDevice("FPGA", c.nWarningAnswer ? CScanObj::kModeIntest : CScanObj::kModeBypass);
    // The document is dirty only in cases that expect the save question.
    m_doc->m_bDirty = c.nSaveAnswer ? 1 : 0;
    m_doc->m_nDeviceNumber = 2;
    m_doc->m_bNewCancelled = 0;
    ExpectQuestions(m_ui, c, "CPU,FPGA,");
    // The last device the mouse pointed at, which goes with the document.
    const std::string strHover = "Device: CPU;    Mode: EXTEST";
    // Status pane 0 holds hover text that should be cleared together with the document, and only
    // when New goes on.
    SetStatusPaneText(0, strHover);
    m_doc->OnFileNew();
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.bGoesOn ? std::string() : strHover, m_ui.StatusText(0));
    EXPECT_EQ(c.bGoesOn ? 0u : 2u, m_doc->m_listDevices.size());
    EXPECT_EQ(c.bGoesOn ? 0 : 1, m_doc->m_bNewCancelled);
    EXPECT_EQ(c.bGoesOn ? 0 : 2, m_doc->m_nDeviceNumber);
    // A stopped New keeps whatever dirty flag the case set; a completed one leaves it 0.
    EXPECT_EQ(c.bGoesOn ? 0 : (c.nSaveAnswer ? 1 : 0), m_doc->m_bDirty);
    EXPECT_EQ(c.nSaveAnswer == IDYES ? 1 : 0, m_doc->m_nSaves);
  }
}

TEST_F(ZelvorDocFileCommands, CloseAndExitAskTheSameQuestionsBeforeTheFrameCloses) {
  for (const QuestionCase& c : kQuestionCases) {
    // Each case runs twice, once as a direct close and once as Exit sent through the router, and
    // both must raise the same questions.
    for (bool bByExit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bByExit ? " (Exit)" : " (close)"));
      m_doc = std::make_unique<CTestDoc>(kDataDir);
      // The host records how many times the frame actually closes.
      CRecordingHost host;
      CMainFrame frame(&host);
      m_doc->m_pMainFrame = &frame;
      m_doc->m_bSaveWorks = c.bSaveWorks;
      PutDevice("CPU", c.nWarningAnswer ? CScanObj::kModeExtest : CScanObj::kModeSamplePreload);
      PutDevice("FPGA", c.nWarningAnswer ? CScanObj::kModeIntest : CScanObj::kModeBypass);
      m_doc->m_bDirty = c.nSaveAnswer ? 1 : 0;
      ExpectQuestions(m_ui, c, "CPU,FPGA");  // no comma after the last name here
      if (bByExit) {
        // Exit goes through the router with the frame and the document as targets, and the router
        // must report the command as handled.
        CCommandRouter router(CommandTargets{&frame, m_doc.get(), nullptr});
        EXPECT_TRUE(router.Execute(ID_APP_EXIT));
      } else {
        // OnCloseDocument returns 1 when closing is allowed and 0 when a question stopped it.
        EXPECT_EQ(c.bGoesOn ? 1 : 0, m_doc->OnCloseDocument());
      }
      m_ui.VerifyAllShown();
      EXPECT_EQ(c.bGoesOn ? 1 : 0, host.m_nCloses);
      EXPECT_EQ(c.bGoesOn ? 0 : (c.nSaveAnswer ? 1 : 0), m_doc->m_bDirty);
    }
  }
}

TEST_F(ZelvorDocFileCommands, ScriptQuestionKeepsTheProgramWhenTheScriptIsNotSaved) {
  // Each row gives the answer to the script question, whether Save As works, and how many frame
  // closes are expected.
  const struct {
    int nAnswer;
    int bSaveWorks;
    int nCloses;
  } cases[] = {{IDNO, 1, 1}, {IDYES, 1, 1}, {IDYES, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "answer " << c.nAnswer << " save works " << c.bSaveWorks);
    CRecordingHost host;
    CMainFrame frame(&host);
    // This loop reuses one document and gives it a new frame for each row.
    m_doc->m_pMainFrame = &frame;
    m_doc->m_bSaveWorks = c.bSaveWorks;
    m_doc->m_bScriptModified = 1;
    m_ui.ExpectMessageBox(kScriptQuestion, c.nAnswer);
    m_doc->OnAppExit();
    m_ui.VerifyAllShown();
    EXPECT_EQ(c.nCloses, host.m_nCloses);
    // The script stays marked modified only when the program stays open, that is, after Yes
    // followed by a failed save.
    EXPECT_EQ(c.nCloses ? 0 : 1, m_doc->m_bScriptModified);
  }
  // The warning's check box turns the warning off for good.
  PutDevice("CPU", CScanObj::kModeExtest);
  m_ui.ExpectDialog(CDlgExtestExitWarning::IDD, [](CDialog& d) {
    d.UserClick(CDlgExtestExitWarning::IDC_DO_NOT_SHOW);
    d.UserClick(IDOK);
  });
  // The script flag is cleared so that only the EXTEST warning is raised here.
  m_doc->m_bScriptModified = 0;
  EXPECT_EQ(1, m_doc->CanCloseDocument());
  EXPECT_EQ(0, m_doc->m_bShowExtestExitWarning);
  // Nothing is queued, so this second call must not show the warning again.
  EXPECT_EQ(1, m_doc->CanCloseDocument());  // asks nothing now
}

TEST_F(ZelvorDocFileCommands, AddsEachDemoDeviceNamedInChainOrder) {
  struct Row {
    const char* file;
    const char* package;  // chosen in the package dialog; nullptr when none is asked
  };
  const Row rows[] = {{"TVX44.bsd", nullptr}, {"TVM144.bsd", nullptr}, {"TVF256.bsd", nullptr}, {"TVBYP5.bsd", "SO8"}};
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    CScanObj& dev = AddFile(r.file, r.package);
    m_ui.VerifyAllShown();
    ++n;
    // ASSERT stops this row early, because the checks that follow mean nothing for a device that
    // failed to parse.
    ASSERT_EQ(1, dev.m_bValid);
    EXPECT_EQ("DUT" + std::to_string(n), dev.m_strDutName);
    EXPECT_EQ(dev.m_strDutName, dev.m_strDeviceName);
    EXPECT_EQ(n, dev.m_nDeviceNumber);
    EXPECT_EQ(m_doc->m_nGridSize, dev.m_nGrid);
    if (r.package) {
      EXPECT_EQ(r.package, dev.m_strPackage);
    }
    // Each position is snapped to the grid, and the whole device lies within the document's
    // extents.
    EXPECT_EQ(0, dev.m_nX % m_doc->m_nGridSize);
    EXPECT_EQ(0, dev.m_nY % m_doc->m_nGridSize);
    EXPECT_LE(dev.m_nX + dev.m_nWidth, m_doc->m_nExtentRight);
    EXPECT_LE(dev.m_nY + dev.m_nHeight, m_doc->m_nExtentBottom);
  }
  EXPECT_EQ((std::vector<std::string>{"DUT1", "DUT2", "DUT3", "DUT4"}), ChainNames());
  // The folder of the last file added is remembered as the default BSDL folder.
  EXPECT_EQ(kDataDir + "bsdl", m_doc->m_strDefaultBsdlDir);
  EXPECT_EQ(1, m_doc->m_bDirty);
  EXPECT_EQ(1, m_doc->m_bHasDevices);
  // The head sits at the margin of zoom 2 and each next device to the right of
  // its predecessor or at the margin of a new row below.
  const CScanObj* prev = nullptr;
  // The same-row bound subtracts one grid step, because snapping down may pull a device back by
  // less than one grid.
  for (const auto& d : m_doc->m_listDevices) {
    if (!prev) {
      EXPECT_EQ(136, d->m_nX);
      EXPECT_EQ(40, d->m_nY);
    } else if (d->m_nY == prev->m_nY) {
      EXPECT_GE(d->m_nX, prev->m_nX + prev->m_nWidth + m_doc->m_nSpace - m_doc->m_nGridSize);
    } else {
      EXPECT_EQ(136, d->m_nX);
      EXPECT_GT(d->m_nY, prev->m_nY + prev->m_nHeight);
    }
    // The pin origin is the device x plus the package's offset inside the body.
    EXPECT_EQ(d->m_nX + d->m_rcPackage.left - d->m_rcBody.left, d->m_ptPinOrigin.x);
    prev = d.get();
  }
  // An empty result means CheckBindings reported nothing for the document.
  EXPECT_TRUE(test::CheckBindings(*m_doc).empty());
}

// Every box of the device's Device Information page as Device Options opens
// it, each IDCODE alternative's boxes included, as "control id: text", and the
// integrity test Device Options shows.
std::vector<std::string> DeviceInformationPage(CScriptedUi& ui, CScanObj& device) {
  using P1 = CDeviceInfoP1;
  // Collects every box as "id: text" so that two devices can be compared as plain string vectors.
  std::vector<std::string> shown;
  // This handler runs when ShowDeviceOptions at the end opens the dialog; the sheet is queued
  // inside it because the sheet opens only after Properties is clicked.
  ui.ExpectDialog(CDlgDeviceOptions::IDD, [&](CDialog& d) {
    for (int id : {CDlgDeviceOptions::IDC_MINIMAL, CDlgDeviceOptions::IDC_FULL})
      shown.push_back(std::to_string(id) + ": " + std::to_string(d.IsDlgButtonChecked(id)));
    // The title is matched exactly, including the space at its end.
    ui.ExpectSheet(device.m_strDeviceName + " Device Properties ", [&](CPropertySheet& s) {
      CDialog& page = *s.GetPage(CDevicePropertySheet::kTabInfo);
      auto show = [&](int id) { shown.push_back(std::to_string(id) + ": " + page.GetDlgItemText(id)); };
      for (int id : {P1::IDC_BSDL_FILE, P1::IDC_ENTITY, P1::IDC_PIN_COUNT, P1::IDC_PACKAGE,
                     P1::IDC_INSTRUCTION_CAPTURE, P1::IDC_COMPLIANCE_PATTERNS, P1::IDC_DEVICE_NAME, P1::IDC_IR_LENGTH,
                     P1::IDC_BOUNDARY_LENGTH, P1::IDC_BYPASS, P1::IDC_SAMPLE, P1::IDC_EXTEST, P1::IDC_INTEST})
        show(id);
      CComboBox list = page.GetComboBox(P1::IDC_IDCODE);
      for (int n = 0; n < list.GetCount(); ++n) {
        // Each IDCODE alternative is selected before the version, part, manufacturer code and name
        // boxes are read, so those boxes show that alternative.
        page.UserSelect(P1::IDC_IDCODE, n);
        shown.push_back(std::to_string(P1::IDC_IDCODE) + ": " + list.GetLBText(n));
        for (int id : {P1::IDC_VERSION, P1::IDC_PART_NUMBER, P1::IDC_MFR_ID, P1::IDC_MFR}) show(id);
      }
      s.PressCancel();
    });
    d.UserClick(CDlgDeviceOptions::IDC_PROPERTIES);
    d.UserClick(IDCANCEL);
  });
  // Output flags required by ShowDeviceOptions; their values are not checked here.
  int bShowWarning = 0;
  int bReplace = 0;
  device.ShowDeviceOptions(bShowWarning, bReplace, 0);
  ui.VerifyAllShown();
  return shown;
}

// Same "id: text" form as DeviceInformationPage, so expected boxes can be searched for in a page.
std::string Box(int id, const std::string& strText) { return std::to_string(id) + ": " + strText; }

TEST_F(ZelvorDocFileCommands, DeviceInformationIsTheSameAfterSaveAndOpen) {
  struct Row {
    const char* file;
    const char* package;  // chosen in the package dialog; nullptr when none is asked
  };
  const Row rows[] = {{"TVX44.bsd", nullptr},  {"TVM144.bsd", nullptr}, {"TVF256.bsd", nullptr},
                      {"TVB100.bsd", nullptr}, {"TVBYP5.bsd", "SO8"}};
  // Every shipped BSDL file is in the table.
  std::vector<std::string> shipped;
  // The table must name every .bsd file in the folder, so a BSDL file added later cannot skip the
  // round trip.
  for (const auto& entry : std::filesystem::directory_iterator(kDataDir + "bsdl"))
    if (entry.path().extension() == ".bsd") shipped.push_back(entry.path().filename().string());
  std::vector<std::string> listed;
  for (const Row& r : rows) listed.push_back(r.file);
  std::sort(shipped.begin(), shipped.end());
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(shipped, listed);

  std::vector<std::vector<std::string>> added;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    AddFile(r.file, r.package);
    m_ui.VerifyAllShown();
    // Reads the page of the newest device right after adding it; this is the baseline compared
    // after reopening.
    added.push_back(DeviceInformationPage(m_ui, *m_doc->m_listDevices.back()));
  }
  using P1 = CDeviceInfoP1;
  auto has = [](const std::vector<std::string>& page, const std::string& strBox) {
    return std::find(page.begin(), page.end(), strBox) != page.end();
  };
  // added[1] is the TVM144 row in table order.
  EXPECT_TRUE(has(added[1], Box(P1::IDC_COMPLIANCE_PATTERNS, "(BOOT0, RESET_N) (01)")));
  // The part kept in BYPASS shows its entity and its all-ones opcodes.
  for (const std::string& strBox :
       {Box(P1::IDC_ENTITY, "TVBYP5"), Box(P1::IDC_BYPASS, "11111"), Box(P1::IDC_SAMPLE, "11111"),
        Box(P1::IDC_EXTEST, "11111"), Box(P1::IDC_INTEST, ""), Box(P1::IDC_IR_LENGTH, "5"),
        Box(P1::IDC_BOUNDARY_LENGTH, "1"), Box(P1::IDC_PACKAGE, "SO8"),
        Box(P1::IDC_IDCODE, "There are no IdCodes available in this bsdl"),
        Box(CDlgDeviceOptions::IDC_MINIMAL, "0"), Box(CDlgDeviceOptions::IDC_FULL, "1")})
    EXPECT_TRUE(has(added[4], strBox)) << strBox;

  CTempFolder dir;
  const std::string strPath = dir.Path() + "chain.scn";
  // A save path is set beforehand so that DoFileSave writes to the temporary folder; the ASSERT
  // stops the test if that save failed.
  m_doc->m_strSavePath = strPath;
  ASSERT_EQ(1, DoFileSave(*m_doc));
  DoFileOpen(*m_doc, strPath);
  m_ui.VerifyAllShown();
  ASSERT_EQ(std::size(rows), m_doc->m_listDevices.size());
  auto it = m_doc->m_listDevices.begin();
  for (size_t n = 0; n < std::size(rows); ++n, ++it) {
    SCOPED_TRACE(rows[n].file);
    // Devices must reopen in the same order and show the same boxes, IDCODE alternatives included.
    EXPECT_EQ(added[n], DeviceInformationPage(m_ui, **it));
  }
}

TEST_F(ZelvorDocFileCommands, LayoutFollowsTheWorkedExample) {
  m_doc->m_nZoom = 2;
  m_doc->m_nGridSize = 8;
  for (const char* name : {"A", "B", "C", "D"}) PutDevice(name, CScanObj::kModeBypass);
  // Row tracking is reset so that layout starts again from the head.
  m_doc->m_nRowBottom = 0;
  m_doc->AutoPlaceDevice(m_doc->m_listDevices.begin());
  // The points step by 240 (a 200 width and a 40 gap) from margin x 136; D starting at 856 would
  // end at 1056, past the 896 canvas width, so it wraps to a new row at y 224.
  const CPoint expected[] = {{136, 40}, {376, 40}, {616, 40}, {136, 224}};
  int i = 0;
  for (const auto& d : m_doc->m_listDevices) {
    SCOPED_TRACE(d->m_strDeviceName);
    EXPECT_EQ(expected[i].x, d->m_nX);
    EXPECT_EQ(expected[i].y, d->m_nY);
    ++i;
  }
  EXPECT_EQ(896, m_doc->m_nCanvasWidth);
  EXPECT_EQ(1, m_doc->m_bExtentsChanged);

  // A device wider than the row gets a row of its own at the margin.
  PutDevice("WIDE", CScanObj::kModeBypass, 2000, 100);
  // Only the new tail is placed here; the earlier four keep their places.
  m_doc->AutoPlaceDevice(std::prev(m_doc->m_listDevices.end()));
  EXPECT_EQ(136, m_doc->m_listDevices.back()->m_nX);
  EXPECT_EQ(416, m_doc->m_listDevices.back()->m_nY);  // below the fourth: 230 + 150 + 40, snapped
}

TEST_F(ZelvorDocFileCommands, MarkerAndPlacementWithoutAutoLayout) {
  AddFile("TVX44.bsd");
  AddFile("TVX44.bsd");
  // The marker in front of the head: the next device becomes the head, the one after follows it.
  m_doc->m_posInsertAfter = nullptr;
  m_doc->m_posInsertBefore = m_doc->m_listDevices.front().get();
  AddFile("TVX44.bsd");
  AddFile("TVX44.bsd");
  EXPECT_EQ((std::vector<std::string>{"DUT3", "DUT4", "DUT1", "DUT2"}), ChainNames());

  // Without automatic placement a new tail still goes right after its predecessor.
  m_doc->m_posInsertAfter = m_doc->m_listDevices.back().get();
  m_doc->m_posInsertBefore = nullptr;
  m_doc->m_bAutoPlaceParts = 0;
  // A wide canvas makes sure the new tail fits in the same row, so only the placement rule is
  // tested.
  m_doc->m_nCanvasWidth = 100000;
  CScanObj& before = *m_doc->m_listDevices.back();
  CScanObj& added = AddFile("TVX44.bsd");
  EXPECT_EQ(before.m_nY, added.m_nY);
  const int nX = before.m_nX + before.m_nWidth + m_doc->m_nSpace;
  // The expected x is the predecessor's right edge plus the gap, snapped down to the grid.
  EXPECT_EQ(nX - nX % m_doc->m_nGridSize, added.m_nX);
}

TEST_F(ZelvorDocFileCommands, AutoPlacementHoldsAnySpacingWithinTheCanvasLimit) {
  // The spacing comes from the configuration file or a scan file as any int; the
  // sums it enters are held at the limit, never wrapped.
  const struct {
    int nSpace;
    int nX, nY;  // where both devices land
  } rows[] = {
      {INT_MAX, 136, kMaxCanvasCoord},  // each a row of its own at the margin, held at the bottom
      {INT_MIN, -kMaxCanvasCoord, 40},  // side by side, held at the left
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.nSpace);
    m_doc = std::make_unique<CTestDoc>(kDataDir);
    m_doc->m_nSpace = row.nSpace;
    AddFile("TVX44.bsd");
    AddFile("TVX44.bsd");
    m_ui.VerifyAllShown();
    ASSERT_EQ(2u, m_doc->m_listDevices.size());
    for (const auto& device : m_doc->m_listDevices) {
      EXPECT_EQ(row.nX, device->m_nX);
      EXPECT_EQ(row.nY, device->m_nY);
    }
    const CScanObj& last = *m_doc->m_listDevices.back();
    // The extents follow the last device even when it sits at the limit.
    EXPECT_EQ(last.m_nX + last.m_nWidth, m_doc->m_nLastDeviceRight);
    EXPECT_EQ(last.m_nY + last.m_nHeight, m_doc->m_nExtentBottom);
    // Held at the limit, the device still lies on the canvas, to be scrolled to.
    EXPECT_LE(m_doc->m_nCanvasWidth, kMaxCanvasCoord);
    EXPECT_GE(m_doc->m_nCanvasHeight, m_doc->m_nExtentBottom);
    EXPECT_LE(m_doc->m_nCanvasHeight, std::max(m_doc->m_nExtentBottom, kMaxCanvasCoord));
  }
}

TEST_F(ZelvorDocFileCommands, ManufacturerNamesComeFromTheJedecTable) {
  // The table and its count are emptied together, because the count is kept separately from the
  // vector.
  m_doc->m_aJedecMfr.clear();
  m_doc->m_nJedecMfr = 0;
  CScanObj& first = AddFile("TVX44.bsd");
  ASSERT_GE(first.m_nIdCodeCount, 1);
  // An empty table gives the no-match name rather than an empty string.
  EXPECT_EQ(kNoMatchingMfrName, first.m_aIdCode[0].m_strMfrName);
  const std::string strCode = first.m_aIdCode[0].m_strMfrCode;
  // The first equal entry wins; a code differing only in case is another code.
  m_doc->m_aJedecMfr = {{"X" + strCode, "Other"}, {strCode, "Maker A"}, {strCode, "Maker B"}};
  m_doc->m_nJedecMfr = 3;
  CScanObj& second = AddFile("TVX44.bsd");
  EXPECT_EQ("Maker A", second.m_aIdCode[0].m_strMfrName);
}

TEST_F(ZelvorDocFileCommands, RefusedOrFailedAddsLeaveTheChainAlone) {
  CTempFolder dir;
  const std::string strBad = dir.Path() + "broken.bsd";
  // The instruction length attribute has no value, which must make parsing fail.
  ASSERT_TRUE(WriteWholeFile(strBad, "entity BROKEN is\n  attribute INSTRUCTION_LENGTH of BROKEN : entity is ;\n"));
  m_ui.ExpectFileDialog(strBad);
  m_ui.ExpectDialog(CDlgSyntaxErrors::IDD, [&](CDialog& d) {
    // The error dialog title names the file, and its list must hold at least one line.
    EXPECT_EQ("BSDL file " + strBad + " Syntax Errors", d.Title());
    EXPECT_GT(d.GetListBox(CDlgSyntaxErrors::IDC_ERROR_LIST).GetCount(), 0);
    d.UserClick(IDOK);
  });
  m_doc->OnAddDevice();
  m_ui.VerifyAllShown();
  // A failed parse leaves the list, the device counter and the dirty flag unchanged.
  EXPECT_TRUE(m_doc->m_listDevices.empty());
  EXPECT_EQ(0, m_doc->m_nDeviceNumber);
  EXPECT_EQ(0, m_doc->m_bDirty);

  // An empty path from the file dialog stands for Cancel, and nothing is added.
  m_ui.ExpectFileDialog("");  // cancelled
  m_doc->OnAddDevice();
  EXPECT_EQ(0, m_doc->m_bHasDevices);

  m_doc->m_bScanning = 1;
  m_ui.ExpectMessageBox("You can not add a device while scanning");
  // Adding by key while scanning is refused with a message, and the key flag is reset either way.
  m_doc->AddDeviceFromKey();
  EXPECT_EQ(0, m_doc->m_bAddDeviceByKey);
  m_doc->m_bScanning = 0;
  m_ui.VerifyAllShown();
  EXPECT_TRUE(m_doc->m_listDevices.empty());
}

// Leaving Select Package Type without a choice adds nothing, and the list says
// why: no package, so no drawing.
TEST_F(ZelvorDocFileCommands, NoPackageChosenListsWhyAndAddsNoDevice) {
  CTempFolder dir;
  // Three BSDL files are each left without a package choice in every way listed in
  // kNoPackageChoices.
  const std::vector<test::PackageChoiceFile> files = test::WritePackageChoiceFiles(kDataDir, dir.Path());
  ASSERT_EQ(3u, files.size());
  const CScanObj* pOld = &AddFile("TVX44.bsd");
  m_ui.VerifyAllShown();
  m_doc->m_bDirty = 0;
  // No frame target is needed, since Add Device is handled by the document.
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  for (const test::PackageChoiceFile& file : files) {
    for (const test::NoPackageChoice& way : test::kNoPackageChoices) {
      SCOPED_TRACE(std::string(file.szName) + ", " + way.szName);
      std::string strTitle;
      std::vector<std::string> astrLines;
      m_ui.ExpectFileDialog(file.strPath);
      m_ui.ExpectDialog(CDlgSelectPackageType::IDD, way.fnLeave);
      m_ui.ExpectDialog(CDlgSyntaxErrors::IDD, [&](CDialog& d) {
        strTitle = d.Title();
        CListBox list = d.GetListBox(CDlgSyntaxErrors::IDC_ERROR_LIST);
        for (int n = 0; n < list.GetCount(); ++n) astrLines.push_back(list.GetText(n));
        d.UserClick(IDOK);
      });
      EXPECT_TRUE(router.Execute(ID_ADD_DEVICE));
      m_ui.VerifyAllShown();
      EXPECT_EQ("BSDL file " + file.strPath + " Syntax Errors", strTitle);
      // The error list holds exactly one line, which gives the missing drawing as the reason.
      EXPECT_EQ(std::vector<std::string>{test::kNoPackageDrawingLine}, astrLines);
      ASSERT_EQ(1u, m_doc->m_listDevices.size());
      // The earlier device is still the same object, the counter stays at 1 and the document stays
      // clean.
      EXPECT_EQ(pOld, m_doc->m_listDevices.front().get());
      EXPECT_EQ(1, m_doc->m_nDeviceNumber);
      EXPECT_EQ(0, m_doc->m_bDirty);
    }
  }
}

// The user chooses EXTEST and the device must not sample instead: an EXTEST
// written one bit long is not taken, the device is added all the same, and the
// user is told which instruction was passed over and why.
TEST_F(ZelvorDocFileCommands, AddDeviceSaysWhichInstructionWasNotTaken) {
  CTempFolder dir;
  std::string strText;
  // Reads the file with a 1 MiB cap, then swaps the 8-bit EXTEST opcode for one only 1 bit long.
  ASSERT_TRUE(ReadWholeFile(kDataDir + "bsdl/TVX44.bsd", strText, 1u << 20));
  const std::string strOld = "EXTEST (00000000)";
  strText.replace(strText.find(strOld), strOld.size(), "EXTEST (1)");
  const std::string strPath = dir.Path() + "extest_one_bit.bsd";
  ASSERT_TRUE(WriteWholeFile(strPath, strText));
  m_ui.ExpectFileDialog(strPath);
  // The message names the file, the rule on fallbacks, and the rejected instruction with its
  // reason.
  m_ui.ExpectMessageBox(strPath +
                        "\nThese instructions of the file are not used (EXTEST falls back to all 0's, INTEST and "
                        "IDCODE to BYPASS):\nEXTEST (1): INSTRUCTION_OPCODE: Number strings must be Instruction_Length "
                        "long");
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  EXPECT_TRUE(router.Execute(ID_ADD_DEVICE));
  m_ui.VerifyAllShown();
  ASSERT_EQ(1u, m_doc->m_listDevices.size());
  const CScanObj& device = *m_doc->m_listDevices.front();
  EXPECT_EQ(1, device.m_bValid);
  // EXTEST shifts all zeros, not SAMPLE's 00000001.
  const auto& anExtest = device.m_anOpcode[device.GetModeScan(CScanObj::kModeExtest).nOpcodeRow];
  // The EXTEST opcode row is all zeros across the whole instruction register length.
  EXPECT_TRUE(std::all_of(anExtest.begin(), anExtest.begin() + device.m_nIrLength, [](int n) { return n == 0; }));

  // A well-formed file says nothing more.
  AddFile("TVX44.bsd");
  m_ui.VerifyAllShown();
  EXPECT_EQ(2u, m_doc->m_listDevices.size());
}

TEST_F(ZelvorDocFileCommands, KeyAddsTheWorkFoldersFixedFile) {
  CTempFolder dir;
  std::error_code ec;
  // Errors are collected in ec and not checked; the fixed file name is copied from TVX44 into the
  // work folder.
  std::filesystem::create_directory_symlink(kDataDir + "PinFiles", dir.Path() + "PinFiles", ec);
  std::filesystem::copy_file(kDataDir + "bsdl/TVX44.bsd", dir.Path() + "xc4003e_pc84.bsd", ec);
  CTestDoc doc(dir.Path());
  // No file dialog is queued: adding by key takes the fixed file from the document's folder.
  doc.AddDeviceFromKey();  // no file dialog
  ASSERT_EQ(1u, doc.m_listDevices.size());
  EXPECT_EQ("DUT1", doc.m_listDevices.front()->m_strDutName);
  EXPECT_EQ(0, doc.m_bAddDeviceByKey);
}

TEST_F(ZelvorDocFileCommands, RestoresADeviceFromTheBsdlFolder) {
  int bError = 0;
  // A bare file name is looked up in the BSDL folder; the package and device text come as a scan
  // file would give them.
  m_doc->m_strBsdlFilePath = "TVX44.bsd";
  m_doc->m_strScanPackage = "PLCC44";
  m_doc->m_strScanDeviceText = "PLCC44";
  m_doc->AddDeviceFromScanFile(&bError);
  EXPECT_EQ(0, bError);
  ASSERT_EQ(1u, m_doc->m_listDevices.size());
  EXPECT_EQ(136, m_doc->m_listDevices.front()->m_nX);
  m_doc->m_strBsdlFilePath = "missing.bsd";
  m_ui.ExpectDialog(CDlgSyntaxErrors::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  // A missing file raises the error dialog, sets bError and leaves the single device in place.
  m_doc->AddDeviceFromScanFile(&bError);
  EXPECT_EQ(1, bError);
  EXPECT_EQ(1u, m_doc->m_listDevices.size());
}

TEST_F(ZelvorDocFileCommands, RefreshSelectionMarksAndLatches) {
  CScanObj& dev = AddFile("TVX44.bsd");
  // The device is moved out of place on purpose, and Refresh must put it back at the margin and
  // reset the right extent.
  dev.m_nX = dev.m_nY = 800;
  ASSERT_GT(dev.m_nPins, 0);
  dev.m_ppPins[0].m_bMarked = dev.m_ppPins[0].m_bHighlighted = 1;
  m_doc->OnRefreshParts();
  EXPECT_EQ(136, dev.m_nX);
  EXPECT_EQ(40, dev.m_nY);
  EXPECT_EQ(dev.m_nX + dev.m_nWidth, m_doc->m_nExtentRight);

  // Select All then clearing disables Delete and Duplicate; a mouse selection keeps them.
  for (int bAll : {1, 0}) {
    dev.m_bSelected = 1;
    m_doc->m_listSelDevices = {&dev};
    m_doc->m_bAllSelected = bAll;
    m_doc->m_bCanDelete = m_doc->m_bCanDuplicate = 1;
    m_doc->ClearSelection();
    EXPECT_EQ(0, dev.m_bSelected);
    EXPECT_TRUE(m_doc->m_listSelDevices.empty());
    EXPECT_EQ(bAll ? 0 : 1, m_doc->m_bCanDelete);
    EXPECT_EQ(bAll ? 0 : 1, m_doc->m_bCanDuplicate);
  }

  // Clearing marked pins still runs while a script is playing.
  m_doc->m_bScriptPlaying = 1;  // clearing marks runs even then
  m_doc->OnClearMarkedPins();
  EXPECT_EQ(0, dev.m_ppPins[0].m_bMarked);
  EXPECT_EQ(0, dev.m_ppPins[0].m_bHighlighted);
  m_doc->m_bScriptPlaying = 0;

  auto plain = std::make_unique<CScanLED>();
  plain->m_nLatching = 0;
  plain->m_nState = 1;
  auto latching = std::make_unique<CScanLED>();
  latching->m_nLatching = 1;
  latching->m_nState = 1;
  CScanLED* pPlain = plain.get();
  CScanLED* pLatching = latching.get();
  m_doc->m_listLeds.push_back(std::move(plain));
  m_doc->m_listLeds.push_back(std::move(latching));
  m_doc->m_bDirty = 0;
  // Only LEDs with latching set are cleared, and clearing them does not make the document dirty.
  m_doc->OnClearAllLatchingLeds();
  EXPECT_EQ(1, pPlain->m_nState);
  EXPECT_EQ(0, pLatching->m_nState);
  EXPECT_EQ(0, m_doc->m_bDirty);
}

TEST_F(ZelvorDocFileCommands, MenuCommandsAreRoutedAndAboutShowsItsBox) {
  CCommandRouter router(CommandTargets{nullptr, m_doc.get(), nullptr});
  // Each of these commands must be enabled with an empty document and no frame.
  for (unsigned id : {ID_FILE_NEW, ID_APP_EXIT, ID_ADD_PORT, ID_ADD_DEVICE, ID_EDIT_REFRESH_PARTS,
                      ID_VIEW_CLEAR_MARKED_PINS, ID_TOOLS_PACKAGE_BUILDER, ID_APP_ABOUT, ID_BULK_NET_NAMES,
                      ID_ADD_NET_NAMES}) {
    CCmdUI ui(id);
    router.Update(ui);
    EXPECT_TRUE(ui.m_bEnabled) << id;
  }
  // Delete and Duplicate follow the document's selection.
  m_doc->m_bCanDelete = m_doc->m_bCanDuplicate = 1;
  for (unsigned id : {ID_EDIT_DELETE, ID_EDIT_DUPLICATE}) {
    CCmdUI ui(id);
    router.Update(ui);
    EXPECT_TRUE(ui.m_bEnabled) << id;
  }
  // About shows its dialog, and the router reports the command as handled.
  m_ui.ExpectDialog(CDlgAbout::IDD, [](CDialog& d) { d.UserClick(IDOK); });
  EXPECT_TRUE(router.Execute(ID_APP_ABOUT));
  m_ui.VerifyAllShown();
}

}  // namespace zelvor_doc_file_commands_test
}  // namespace tavrin
