/*
 * Ties the help pages in the test data folder to the contexts the program actually asks for.
 * Dialogs with a Help button and property sheets are listed with the source file that lays them
 * out. Each is built fresh and its Help is pressed under a new scripted backend, and the contexts
 * are read back from the backend's help log lines. CalledContexts gathers those contexts plus the
 * Help Topics context 0 and the document's three topics. The tests then require each context to
 * have a page with a heading, each page to be called and linked from the index, F1 to match the
 * Help button, and every source with a Help button or sheet class to be listed. Two further tests
 * check bold labels for doubled colons and the page-name format in both directions.
 */
#include "app/HelpFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ConfigPreferences.h"
#include "device/ValidateBsdlPropSheet.h"
#include "devicedialogs/DevicePropertySheet.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgChainLength.h"
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgDeviceCountResult.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgPackageBuilder.h"
#include "devicedialogs/DlgPinOptions.h"
#include "devicedialogs/DlgPinProperties.h"
#include "devicedialogs/DlgPowerOff.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "devicedialogs/DlgSelectPackageType.h"
#include "devicedialogs/DlgSetPinColors.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "document/ZelvorDoc.h"
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"
#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/DlgFlashProgMissingSignals.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgFlashSpiMissingSignals.h"
#include "flash/engine/DlgFlashSpiUtilities.h"
#include "flash/engine/DlgFlashSpiWriteTimeout.h"
#include "flash/engine/DlgFlashTestNotice.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/setup/DlgFlashProgrammer.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/DlgFlashSpiProgrammer.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgAddBarGraphLED.h"
#include "objects/dialogs/DlgAddDIPSwitch.h"
#include "objects/dialogs/DlgAddHexLED.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddLEDsAndSwitches.h"
#include "objects/dialogs/DlgAddMultiSwitch.h"
#include "objects/dialogs/DlgAddPowerLED.h"
#include "objects/dialogs/DlgAddTextBox.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "objects/dialogs/DlgBulkModify.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "objects/dialogs/DlgStaticPinProperties.h"
#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "port/DlgAlteraPodTester.h"
#include "port/DlgLatticePodTester.h"
#include "port/DlgParallelPortTester.h"
#include "port/DlgPodTester.h"
#include "port/DlgPortInfo.h"
#include "port/DlgPortSetup.h"
#include "port/DlgTapExerciser.h"
#include "port/DlgTavrinPodTester.h"
#include "port/DlgTckRateTester.h"
#include "port/DlgUsbPodTester.h"
#include "port/DlgVorrelPodTester.h"
#include "port/DlgWendrakePodTester.h"
#include "port/DlgXilinxPodTester.h"
#include "script/DlgAddSvfLoop.h"
#include "script/DlgSvfAddComment.h"
#include "script/DlgSvfAddPrompt.h"
#include "script/DlgSvfAddQuery.h"
#include "script/DlgSvfContinueQuit.h"
#include "script/DlgViewLogFile.h"
#include "script/DlgViewSvfFile.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace help_file_test {

namespace fs = std::filesystem;

// The help folder inside the test data folder, under the name CHelpFile::kFolder gives it.
const fs::path kHelpFolder = fs::path(TEST_DATA_DIR) / CHelpFile::kFolder;

// A dialog with a Help button, and the source file whose layout gives it the button.
// A few templates carry a Help button with no topic behind it: pressing it does nothing.
struct HelpDialog {
  const char* source;
  // Builds a new dialog on every call, so each test and each press starts from a fresh object.
  std::function<std::unique_ptr<CDialog>()> make;
  // False for dialogs whose Help button asks for nothing; the tests then expect no context from
  // the button and the index, 0, from F1.
  bool callsHelp = true;
};

template <class D>
HelpDialog Dlg(const char* source, bool callsHelp = true) {
  // The lambda captures nothing, so one factory serves every call and returns the dialog as its
  // CDialog base.
  return {source, [] { return std::unique_ptr<CDialog>(std::make_unique<D>()); }, callsHelp};
}

// Every dialog of the program that has a Help button.
std::vector<HelpDialog> HelpDialogs() {
  return {
      Dlg<CDlgChainIntegrityError>("DlgChainIntegrityError"),
      Dlg<CDlgChainLength>("DlgChainLength", false),
      Dlg<CDlgDeviceCount>("DlgDeviceCount"),
      Dlg<CDlgDeviceCountResult>("DlgDeviceCountResult"),
      Dlg<CDlgDeviceOptions>("DlgDeviceOptions"),
      Dlg<CDlgExtestEntryWarning>("DlgExtestEntryWarning"),
      Dlg<CDlgExtestExitWarning>("DlgExtestExitWarning"),
      Dlg<CDlgPackageBuilder>("DlgPackageBuilder"),
      Dlg<CDlgPinOptBypass>("DlgPinOptions"),
      Dlg<CDlgPinOptBypassInv>("DlgPinOptions"),
      Dlg<CDlgPinOptSamplePreload>("DlgPinOptions"),
      Dlg<CDlgPinOptSamplePreloadInv>("DlgPinOptions"),
      Dlg<CDlgPinOptExtest>("DlgPinOptions"),
      Dlg<CDlgPinOptExtestInv>("DlgPinOptions"),
      Dlg<CDlgPinProperties>("DlgPinProperties"),
      Dlg<CDlgPowerOff>("DlgPowerOff"),
      Dlg<CDlgSelectFlashDataFile>("DlgSelectFlashDataFile"),
      Dlg<CDlgSelectPackageType>("DlgSelectPackageType"),
      Dlg<CDlgSetPinColors>("DlgSetPinColors"),
      Dlg<CDlgSyntaxErrors>("DlgSyntaxErrors"),
      Dlg<CDlgUpdateBsdl>("DlgUpdateBsdl"),
      Dlg<CDlgAmdChipEraseTimeout>("DlgAmdChipEraseTimeout"),
      Dlg<CDlgAmdEraseInternalTimeout>("DlgAmdEraseInternalTimeout"),
      Dlg<CDlgAmdWriteError>("DlgAmdWriteError"),
      Dlg<CDlgEraseNoToggle>("DlgEraseNoToggle"),
      Dlg<CDlgEraseNotStarted>("DlgEraseNotStarted"),
      Dlg<CDlgFlashIdentifyError>("DlgFlashIdentifyError"),
      Dlg<CDlgFlashProgMissingSignals>("DlgFlashProgMissingSignals"),
      {"DlgFlashProgStatus", [] { return std::unique_ptr<CDialog>(std::make_unique<CDlgFlashProgStatus>(nullptr)); }},
      Dlg<CDlgFlashSpiMissingSignals>("DlgFlashSpiMissingSignals"),
      Dlg<CDlgFlashSpiUtilities>("DlgFlashSpiUtilities"),
      Dlg<CDlgFlashSpiWriteTimeout>("DlgFlashSpiWriteTimeout"),
      Dlg<CDlgFlashTestNotice>("DlgFlashTestNotice"),
      Dlg<CDlgIntelEraseBlockError>("DlgIntelEraseBlockError"),
      Dlg<CDlgIntelWriteError>("DlgIntelWriteError"),
      Dlg<CDlgLockBitClearError>("DlgLockBitClearError"),
      Dlg<CDlgProgrammingStatus>("DlgProgrammingStatus"),
      Dlg<CDlgSaveProm>("DlgSaveProm"),
      Dlg<CDlgUnlockBlock>("DlgUnlockBlock"),
      Dlg<CDlgVerifyMismatch>("DlgVerifyMismatch"),
      Dlg<CDlgViewProm>("DlgViewProm"),
      Dlg<CDlgFlashSpiAddDevice>("DlgFlashSpiAddDevice"),
      Dlg<CDlgFlashSpiEraseOptions>("DlgFlashSpiEraseOptions"),
      Dlg<CDlgFlashSpiEraseTimeout>("DlgFlashSpiEraseTimeout"),
      Dlg<CDlgFlashSpiNoDataFile>("DlgFlashSpiNoDataFile"),
      Dlg<CDlgFlashSpiProtectionBits>("DlgFlashSpiProtectionBits"),
      Dlg<CDlgAdd7SegLED>("DlgAdd7SegLED"),
      Dlg<CDlgAddBarGraphLED>("DlgAddBarGraphLED"),
      Dlg<CDlgAddDIPSwitch>("DlgAddDIPSwitch"),
      Dlg<CDlgAddHexLED>("DlgAddHexLED"),
      Dlg<CDlgAddLED>("DlgAddLED"),
      Dlg<CDlgAddLEDsAndSwitches>("DlgAddLEDsAndSwitches"),
      Dlg<CDlgAddMultiSwitch>("DlgAddMultiSwitch"),
      Dlg<CDlgAddPowerLED>("DlgAddPowerLED"),
      Dlg<CDlgAddTextBox>("DlgAddTextBox"),
      Dlg<CDlgAddThumbWheel>("DlgAddThumbWheel"),
      Dlg<CDlgAddToggleSwitch>("DlgAddToggleSwitch"),
      Dlg<CDlgBulkModify>("DlgBulkModify"),
      Dlg<CDlgLEDInfo>("DlgLEDInfo"),
      Dlg<CDlgStaticPinProperties>("DlgStaticPinProperties"),
      Dlg<CDlgSwitchModeWarning>("DlgSwitchWarning"),
      Dlg<CDlgSwitchScanWarning>("DlgSwitchWarning"),
      Dlg<CDlgAlteraPodTester>("DlgCablePodTester", false),
      Dlg<CDlgLatticePodTester>("DlgCablePodTester", false),
      Dlg<CDlgTavrinPodTester>("DlgCablePodTester", false),
      Dlg<CDlgUsbPodTester>("DlgCablePodTester", false),
      Dlg<CDlgVorrelPodTester>("DlgCablePodTester", false),
      Dlg<CDlgWendrakePodTester>("DlgCablePodTester", false),
      Dlg<CDlgXilinxPodTester>("DlgCablePodTester", false),
      Dlg<CDlgParallelPortTester>("DlgParallelPortTester"),
      Dlg<CDlgPodTester>("DlgPodTester"),
      Dlg<CDlgPortInfo>("DlgPortInfo"),
      Dlg<CDlgPortSetup>("DlgPortSetup"),
      Dlg<CDlgTapExerciser>("DlgTapExerciser", false),
      Dlg<CDlgTckRateTester>("DlgTckRateTester", false),
      Dlg<CDlgAddSvfLoop>("DlgAddSvfLoop"),
      Dlg<CDlgSvfAddComment>("DlgSvfText"),
      Dlg<CDlgSvfAddPrompt>("DlgSvfText"),
      Dlg<CDlgSvfAddQuery>("DlgSvfText"),
      Dlg<CDlgSvfContinueQuit>("DlgSvfContinueQuit"),
      Dlg<CDlgViewLogFile>("DlgViewLogFile"),
      Dlg<CDlgViewSvfFile>("DlgViewSvfFile"),
  };
}

// A property sheet of the program. Its own Help button asks the active page, so
// every page is a context of its own; a few pages give Help no topic.
struct HelpSheet {
  const char* source;
  // Builds a new sheet on every call, like HelpDialog::make.
  std::function<std::unique_ptr<CPropertySheet>()> make;
  std::set<int> silentPages;  // templates of the pages whose Help does nothing
};

template <class S>
HelpSheet Sheet(const char* source, std::set<int> silentPages = {}) {
  // By default no page is silent, so every page of the sheet must call its own topic.
  return {source, [] { return std::unique_ptr<CPropertySheet>(std::make_unique<S>()); }, std::move(silentPages)};
}

// Every property sheet the program builds.
std::vector<HelpSheet> HelpSheets() {
  return {
      Sheet<CConfigPreferences>("ConfigPreferences"),
      Sheet<CValidateBsdlPropSheet>("ValidateBsdlPropSheet"),
      Sheet<CDevicePropertySheet>("DevicePropertySheet", {CDeviceLoadNetNamesP8::IDD}),
      Sheet<CDlgFlashProgrammer>("DlgFlashProgrammer"),
      Sheet<CDlgFlashSpiProgrammer>("DlgFlashSpiProgrammer"),
      Sheet<CDlgFlashDeviceBuilder>("DlgFlashDeviceBuilder"),
  };
}

// Searched for in .cpp files to find layouts that carry a Help button.
constexpr const char* kHelpButtonLayout = "PushButton, \"Help\"";
// Searched for in headers to find classes derived from CPropertySheet.
constexpr const char* kSheetClass = ": public CPropertySheet";

// The id of the button captioned Help; some templates give it an id of their own.
int HelpButton(const CDialog& dlg) {
  // The first PushButton captioned exactly "Help" wins; IDC_STATIC means the dialog has none,
  // which EveryDialogWithAHelpButtonIsWalked rejects.
  for (const ControlLayout& c : dlg.GetLayout().controls)
    if (c.kind == ControlKind::PushButton && c.caption == "Help") return c.id;
  return IDC_STATIC;
}

// The help contexts asked of the backend, in order.
std::vector<unsigned> Contexts(const test::CScriptedUi& ui) {
  std::vector<unsigned> contexts;
  for (const std::string& line : ui.Log()) {
    unsigned context = 0;
    // sscanf returns 1 only when a line starts with "help 0x" followed by hex digits, so other log
    // lines are skipped; "help 0x21BD0" yields 0x21BD0.
    if (std::sscanf(line.c_str(), "help 0x%X", &context) == 1) contexts.push_back(context);
  }
  return contexts;
}

// The contexts the Help button calls, as the user presses it. A sheet's Help
// button sends IDHELP to its active page.
std::vector<unsigned> PressHelp(CDialog& dlg, int button) {
  // A backend made for this press alone, so its log holds only the contexts this one click asked
  // for.
  test::CScriptedUi ui;
  // Notify must report the click as handled, even for buttons that ask no topic.
  EXPECT_TRUE(dlg.Notify(button, BN_CLICKED));
  return Contexts(ui);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as an empty string, which EveryCalledContextHasItsPage
  // counts as a missing page.
  text << in.rdbuf();
  return text.str();
}

// Every context the program calls: each Help button of a dialog, the Help button
// of each sheet on each of its pages, the Help Topics command and the three
// topics of the document.
std::set<unsigned> CalledContexts() {
  // 0 stands for the Help Topics command, whose page is index.html, and the three document
  // constants are topics the document calls itself; all four are called whatever the dialogs do.
  std::set<unsigned> contexts{0, CZelvorDoc::kScriptRecorderHelp, CZelvorDoc::kFlashProgrammerHelp,
                              CZelvorDoc::kSpiProgrammerHelp};
  for (const HelpDialog& entry : HelpDialogs()) {
    std::unique_ptr<CDialog> dlg = entry.make();
    const std::vector<unsigned> called = PressHelp(*dlg, HelpButton(*dlg));
    // Each dialog calls exactly one context, or none when callsHelp is false.
    EXPECT_EQ(entry.callsHelp ? 1u : 0u, called.size()) << entry.source << " " << dlg->TemplateId();
    contexts.insert(called.begin(), called.end());
  }
  for (const HelpSheet& entry : HelpSheets()) {
    std::unique_ptr<CPropertySheet> sheet = entry.make();
    // A sheet with no pages would check nothing, so it must have at least one.
    EXPECT_GT(sheet->GetPageCount(), 0) << entry.source;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      CPropertyPage& page = *sheet->GetPage(i);
      SCOPED_TRACE(std::string(entry.source) + " page " + std::to_string(page.TemplateId()));
      const std::vector<unsigned> called = PressHelp(page, IDHELP);
      if (entry.silentPages.count(page.TemplateId())) {
        EXPECT_TRUE(called.empty());
      } else {
        // A page's context is 0x20000 plus its template id, so template 7120 gives 0x21BD0.
        EXPECT_EQ(std::vector<unsigned>{0x20000u + static_cast<unsigned>(page.TemplateId())}, called);
      }
      // A silent page adds nothing because called is empty.
      contexts.insert(called.begin(), called.end());
    }
  }
  return contexts;
}

// F1 asks nothing of its own: it opens what the Help button opens, and the index
// where that Help has no topic.
TEST(HelpFile, HelpKeyOpensWhatTheHelpButtonOpensOrTheIndex) {
  for (const HelpDialog& entry : HelpDialogs()) {
    std::unique_ptr<CDialog> dlg = entry.make();
    SCOPED_TRACE(std::string(entry.source) + " " + std::to_string(dlg->TemplateId()));
    // The button's contexts are taken first on the same object. F1 is then sent under a fresh
    // backend and must ask for the same contexts, or for only 0, the index, where callsHelp is
    // false.
    const std::vector<unsigned> pressed = PressHelp(*dlg, HelpButton(*dlg));
    test::CScriptedUi ui;
    dlg->OnHelpInfo();
    EXPECT_EQ(entry.callsHelp ? pressed : std::vector<unsigned>{0}, Contexts(ui));
  }
  for (const HelpSheet& entry : HelpSheets()) {
    std::unique_ptr<CPropertySheet> sheet = entry.make();
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      CPropertyPage& page = *sheet->GetPage(i);
      SCOPED_TRACE(std::string(entry.source) + " page " + std::to_string(page.TemplateId()));
      const std::vector<unsigned> pressed = PressHelp(page, IDHELP);
      test::CScriptedUi ui;
      page.OnHelpInfo();
      // On a silent sheet page F1 falls back to the index, 0, while the page's Help button asks
      // for nothing.
      EXPECT_EQ(entry.silentPages.count(page.TemplateId()) ? std::vector<unsigned>{0} : pressed, Contexts(ui));
    }
  }
}

TEST(HelpFile, EveryDialogWithAHelpButtonIsWalked) {
  // A source that lays out a Help button names the class here; a new dialog with
  // one fails until it is walked and has a page.
  std::set<std::string> walked;
  for (const HelpDialog& entry : HelpDialogs()) {
    walked.insert(entry.source);
    std::unique_ptr<CDialog> dlg = entry.make();
    // Every listed dialog must really have a Help button, so an entry for a dialog without one
    // fails.
    EXPECT_NE(IDC_STATIC, HelpButton(*dlg)) << entry.source << " " << dlg->TemplateId();
  }
  // Every property sheet has a Help button; a new one fails until it is walked.
  std::set<std::string> walkedSheets;
  for (const HelpSheet& entry : HelpSheets()) walkedSheets.insert(entry.source);
  // src sits next to the test data folder, under the same parent.
  const fs::path src = fs::path(TEST_DATA_DIR).parent_path() / "src";
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(src)) {
    // Skips files whose immediate folder is named platform; files in deeper folders under it are
    // still scanned.
    if (file.path().parent_path().filename() == "platform") continue;
    const std::string stem = file.path().stem().string();
    // A header that contains the CPropertySheet base text must have its stem among the listed
    // sheets.
    if (file.path().extension() == ".h" && ReadFile(file.path()).find(kSheetClass) != std::string::npos) {
      EXPECT_TRUE(walkedSheets.count(stem)) << file.path() << " is a property sheet";
    }
    if (file.path().extension() != ".cpp") continue;
    // A .cpp file that contains the Help button layout text must have its stem among the walked
    // dialog sources.
    if (ReadFile(file.path()).find(kHelpButtonLayout) == std::string::npos) continue;
    EXPECT_TRUE(walked.count(stem)) << file.path() << " has a Help button";
  }
}

TEST(HelpFile, EveryCalledContextHasItsPage) {
  for (unsigned context : CalledContexts()) {
    SCOPED_TRACE(CHelpFile::PageName(context));
    // PageName turns the context into a file name inside the help folder.
    const std::string page = ReadFile(kHelpFolder / CHelpFile::PageName(context));
    // An empty read means the page is missing or unreadable, and ASSERT stops at the first such
    // context.
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("<h1>"), std::string::npos) << "a page names its topic";
  }
}

TEST(HelpFile, EveryPageIsCalledAndTheIndexLinksToIt) {
  // A page nothing calls is stale; one the index does not list cannot be browsed to.
  const std::set<unsigned> called = CalledContexts();
  const std::string index = ReadFile(kHelpFolder / CHelpFile::PageName(0));
  // Every file in the folder must parse as a page name, and ASSERT stops at the first file that
  // does not.
  for (const fs::directory_entry& file : fs::directory_iterator(kHelpFolder)) {
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    unsigned context = 0;
    ASSERT_TRUE(CHelpFile::ContextOfPage(name, context));
    // A page whose context nothing calls fails here.
    EXPECT_TRUE(called.count(context));
    // The index is not required to link to itself; every other page must appear in it as an exact
    // href="name".
    if (context != 0) {
      EXPECT_NE(index.find("href=\"" + name + "\""), std::string::npos);
    }
  }
}

TEST(HelpFile, NoBoldLabelReadsWithADoubledColon) {
  // A label quoted with its own colon and then followed by the list's colon
  // reads "Package Type::"; tags inside the label (<sup>) count as nothing.
  for (const fs::directory_entry& file : fs::directory_iterator(kHelpFolder)) {
    const std::string page = ReadFile(file.path());
    // Each <b> is paired with the next </b> after it, and the search resumes one character past
    // the opening tag.
    for (size_t open = page.find("<b>"); open != std::string::npos; open = page.find("<b>", open + 1)) {
      const size_t close = page.find("</b>", open);
      ASSERT_NE(close, std::string::npos) << file.path();
      std::string read;
      bool inTag = false;
      // The slice starts after "<b>" and stops before "</b>"; characters from '<' through '>' are
      // dropped, so Type<sup>2</sup> reads Type2.
      for (char c : page.substr(open + 3, close - open - 3)) {
        if (c == '<' || c == '>') inTag = c == '<';
        else if (!inTag) read += c;
      }
      // close + 4 passes over "</b>"; a colon that follows, after any blanks, is added to the
      // label as the list's colon.
      const size_t after = page.find_first_not_of(" \t", close + 4);
      if (after != std::string::npos && page[after] == ':') read += ':';
      // Trims trailing blanks; when read is all blanks, npos + 1 wraps to 0 and read is emptied.
      read.erase(read.find_last_not_of(" \t") + 1);
      // The tail is the trailing run of blanks and colons. A label "Package Type:" followed by ":"
      // reads "Package Type::", whose tail holds two colons and fails, while "Package Type"
      // followed by ":" leaves one colon.
      const size_t last = read.find_last_not_of(" \t:");
      // When read is only blanks and colons, last is npos and the whole of read is the tail.
      const std::string tail = last == std::string::npos ? read : read.substr(last + 1);
      EXPECT_LT(std::count(tail.begin(), tail.end(), ':'), 2) << file.path().filename() << ": <b>" << read;
    }
  }
}

TEST(HelpFile, PageNamesAndContextsGoBothWays) {
  struct Case {
    const char* name;
    bool valid;
    unsigned context;
  } const cases[] = {
      {"index.html", true, 0},
      {"0x21C04.html", true, 0x21C04},
      {"0x2011B.html", true, 0x2011B},
      {"0x00000.html", false, 0},  // the index has one name only
      {"0x21c04.html", false, 0},  // pages are named in upper case
      {"0x21C04.htm", false, 0},
      {"0x.html", false, 0},
      {"0x2G000.html", false, 0},
      {"0x1234567890.html", false, 0},  // more digits than a context holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Preset to 12345 so that a valid case must overwrite it; the value left after an invalid case
    // is not checked.
    unsigned context = 12345;
    EXPECT_EQ(c.valid, CHelpFile::ContextOfPage(c.name, context));
    if (c.valid) {
      EXPECT_EQ(c.context, context);
      // Valid names round-trip: PageName of the parsed context gives back the same name.
      EXPECT_EQ(c.name, CHelpFile::PageName(context));
    }
  }
  // PagePath is expected to be the page name under "help/".
  EXPECT_EQ("help/0x20093.html", CHelpFile::PagePath(0x20093));
  // NoPageText must mention the context in the same hex form that page names use.
  EXPECT_NE(CHelpFile::NoPageText(0x20093).find("0x20093"), std::string::npos);
}

}  // namespace help_file_test
}  // namespace tavrin
