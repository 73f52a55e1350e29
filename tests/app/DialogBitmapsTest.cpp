/*
 * Checks the dialog pictures two ways. The first test walks the generated bitmap list: each entry
 * must be unique, found by its file name, not nearly flat, and identical pixel for pixel to the
 * file shipped in the test data folder. The second opens each dialog whose layout holds a picture
 * control, the way its opener would, and inspects every picture control while the dialog is up.
 * Empty pictures are recorded, and a picture whose caption names a generated bitmap must show
 * exactly that drawing. The recorded empties must equal a short justified list, and every source
 * that lays out a picture must appear in the walk.
 */
#include "app/DialogBitmaps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DlgSplash.h"
#include "devicedialogs/DlgAbout.h"
#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"
#include "devicedialogs/DlgChainIntegrityError.h"
#include "devicedialogs/DlgDeviceCount.h"
#include "devicedialogs/DlgExtestEntryWarning.h"
#include "devicedialogs/DlgExtestExitWarning.h"
#include "devicedialogs/DlgPowerOff.h"
#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "devicedialogs/DlgSelectPort.h"
#include "document/ZelvorDoc.h"
#include "devicedialogs/DlgPackageBuilder.h"
#include "devicedialogs/DlgPinOptions.h"
#include "flash/engine/DlgAmdChipEraseTimeout.h"
#include "flash/engine/DlgAmdEraseInternalTimeout.h"
#include "flash/engine/DlgAmdWriteError.h"
#include "flash/engine/DlgEraseNoToggle.h"
#include "flash/engine/DlgEraseNotStarted.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/DlgFlashProgStatus.h"
#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/DlgIntelWriteError.h"
#include "flash/engine/DlgLockBitClearError.h"
#include "flash/engine/DlgProgrammingStatus.h"
#include "flash/engine/DlgUnlockBlock.h"
#include "flash/engine/DlgVerifyMismatch.h"
#include "flash/spi/DlgFlashSpiEraseTimeout.h"
#include "flash/spi/DlgFlashSpiNoDataFile.h"
#include "flash/spi/DlgFlashSpiProtectionBits.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgSwitchModeWarning.h"
#include "objects/dialogs/DlgSwitchScanWarning.h"
#include "platform/Bitmap.h"
#include "port/DlgAlteraPodTester.h"
#include "port/DlgJtagPodTester.h"
#include "port/DlgLatticePodTester.h"
#include "port/DlgParallelPortTester.h"
#include "port/DlgPodTester.h"
#include "port/DlgTavrinPodTester.h"
#include "port/DlgUsbPodTester.h"
#include "port/DlgVorrelPodTester.h"
#include "port/DlgWendrakePodTester.h"
#include "port/DlgXilinxPodTester.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"
#include "script/DlgBreakOnError.h"
#include "script/DlgBreakOnErrorStop.h"
#include "script/DlgSvfContinueQuit.h"
#include "script/DlgSvfPlayFailed.h"
#include "script/DlgSvfPlayPassed.h"
#include "script/DlgSvfPlayPassedRedo.h"
#include "script/DlgSvfPlayerNote.h"
#include "script/DlgSvfPromptError.h"
#include "script/DlgSvfRenumber.h"
#include "script/DlgSvfShowPrompt.h"
#include "script/DlgSvfShowQuery.h"
#include "script/DlgViewSvfFile.h"
#include "support/CoreSources.h"
#include "support/EnvOverride.h"
#include "support/SamePixels.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dialog_bitmaps_test {

namespace fs = std::filesystem;
using test::SamePixels;

// Ends in a slash so bitmap file names can be appended directly and the folder can be handed to
// dialogs as their work folder.
const std::string kDataDir = TEST_DATA_DIR "/";

TEST(DialogBitmaps, ShippedBitmapsAreWhatTheGeneratorDraws) {
  std::set<std::string> files;
  for (const DialogBitmap& bitmap : DialogBitmaps()) {
    SCOPED_TRACE(bitmap.file);
    // insert's second is false when the file name is already in the set, so a duplicate entry
    // fails here.
    EXPECT_TRUE(files.insert(bitmap.file).second) << "listed twice";
    // Lookup by file name must return this very entry, not another entry with the same name.
    EXPECT_EQ(&bitmap, FindDialogBitmap(bitmap.file));
    const CDrawSurface drawn = DrawDialogBitmap(bitmap);
    ASSERT_FALSE(drawn.IsEmpty());
    // Ink on the face: a picture of one colour shows nothing.
    std::set<COLORREF> colors;
    for (int y = 0; y < drawn.Height(); ++y)
      for (int x = 0; x < drawn.Width(); ++x) colors.insert(drawn.GetPixel(x, y));
    // Requires at least three distinct colours across all pixels.
    EXPECT_GT(colors.size(), 2u);
    CDrawSurface shipped;
    ASSERT_TRUE(LoadBitmapFile(kDataDir + bitmap.file, shipped));
    // A mismatch means the shipped file no longer matches what the generator draws.
    EXPECT_TRUE(SamePixels(drawn, shipped)) << "rerun tools/GenerateBitmaps";
  }
  // An unknown name yields nullptr.
  EXPECT_EQ(nullptr, FindDialogBitmap("Bitmaps/NoSuchPicture.bmp"));
}

// A dialog of the program whose layout holds a picture, and the source file that
// lays it out. open runs it as its opener would and calls check while it is up.
struct PictureDialog {
  // The file stem compared against the sources that lay out pictures; several dialog classes can
  // share one stem.
  const char* source;
  // Opens the dialog and calls check with it while it is open; the walk counts pictures only
  // inside check.
  std::function<void(const std::function<void(CDialog&)>& check)> open;
};

template <class D>
void RunModal(D& dlg, const std::function<void(CDialog&)>& check) {
  test::CScriptedUi ui;
  // The script is keyed by the template id; after check it ends the dialog with IDCANCEL so
  // DoModal returns. A backend local to each run keeps one entry's expectations apart from the
  // next.
  ui.ExpectDialog(dlg.TemplateId(), [&check](CDialog& d) {
    check(d);
    d.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
}

template <class D>
PictureDialog Modal(const char* source) {
  // D is default-constructed inside the lambda, so each call opens a fresh dialog.
  return {source, [](const std::function<void(CDialog&)>& check) {
            D dlg;
            RunModal(dlg, check);
          }};
}

template <class D>
PictureDialog PackageBuilder(const char* source) {
  return {source, [](const std::function<void(CDialog&)>& check) {
            D dlg;
            // Same as Modal, but m_strWorkDir points at the test data folder before the dialog
            // runs.
            dlg.m_strWorkDir = kDataDir;
            RunModal(dlg, check);
          }};
}

// The pod tester opens its own port: on the simulated pod of a one-pod board.
void OpenPodTester(const std::function<void(CDialog&)>& check) {
  // The folder name carries the process id so that concurrent test processes write separate board
  // files.
  const fs::path folder = fs::temp_directory_path() / ("tavrin_dialog_bitmaps_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string strBoard = (folder / "pod.board").string();
  // A one-line board naming pod u1 with the same id that is set on the dialog below.
  std::ofstream(strBoard) << "pod u1 0x4D59A001\n";
  {
    // BROLVANE_PATH is the folder of the running test binary, read through /proc/self/exe, and
    // BROLVANE_BOARD points at the board file just written.
    test::CEnvOverride path("BROLVANE_PATH", fs::read_symlink("/proc/self/exe").parent_path().string());
    test::CEnvOverride board("BROLVANE_BOARD", strBoard);
    CDlgPodTester dlg;
    dlg.m_nPodId = 0x4D59A001;
    // USB cable, pod index 1, and the test data folder as program folder, matching the pod
    // described in the board file.
    dlg.m_nCableType = kCableUsbPod;
    dlg.m_nPodIndex = 1;
    dlg.m_strProgramDir = kDataDir;
    RunModal(dlg, check);
  }
  // By this point the inner block has destroyed the dialog and both overrides, and only then is
  // the pod library closed.
  jtagio_close_pod_library();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the test.
  fs::remove_all(folder, ec);
}

std::vector<PictureDialog> PictureDialogs() {
  // Some sources appear several times because several classes share one layout source, such as the
  // seven cable pod testers.
  return {
      Modal<CDlgSplash>("DlgSplash"),
      Modal<CDlgAbout>("DlgAbout"),
      Modal<CDlgAdd7SegLED>("DlgAdd7SegLED"),
      Modal<CDlgSwitchModeWarning>("DlgSwitchWarning"),
      Modal<CDlgSwitchScanWarning>("DlgSwitchWarning"),
      Modal<CDlgJtagPodTester>("DlgJtagPodTester"),
      {"DlgPodTester", OpenPodTester},
      Modal<CDlgAlteraPodTester>("DlgCablePodTester"),
      Modal<CDlgLatticePodTester>("DlgCablePodTester"),
      Modal<CDlgTavrinPodTester>("DlgCablePodTester"),
      Modal<CDlgUsbPodTester>("DlgCablePodTester"),
      Modal<CDlgVorrelPodTester>("DlgCablePodTester"),
      Modal<CDlgWendrakePodTester>("DlgCablePodTester"),
      Modal<CDlgXilinxPodTester>("DlgCablePodTester"),
      Modal<CDlgParallelPortTester>("DlgParallelPortTester"),
      Modal<CDlgSvfShowQuery>("DlgSvfShowQuery"),
      Modal<CDlgSvfPlayPassed>("DlgSvfPlayPassed"),
      Modal<CDlgSvfPlayFailed>("DlgSvfPlayFailed"),
      Modal<CDlgSvfRenumber>("DlgSvfRenumber"),
      Modal<CDlgSvfShowPrompt>("DlgSvfShowPrompt"),
      Modal<CDlgSvfPlayerNote>("DlgSvfPlayerNote"),
      Modal<CDlgSvfContinueQuit>("DlgSvfContinueQuit"),
      Modal<CDlgSvfPromptError>("DlgSvfPromptError"),
      Modal<CDlgSvfPlayPassedRedo>("DlgSvfPlayPassedRedo"),
      Modal<CDlgBreakOnError>("DlgBreakOnError"),
      Modal<CDlgBreakOnErrorStop>("DlgBreakOnErrorStop"),
      {"DlgViewSvfFile",
       [](const std::function<void(CDialog&)>& check) {
         test::CScriptedUi ui;
         CDlgViewSvfFile viewer;
         // Modeless: check runs right after Create while the window exists, DestroyWindow follows,
         // and the local backend stays alive around both.
         viewer.Create();
         check(viewer);
         viewer.DestroyWindow();
       }},
      Modal<CDlgIntelWriteError>("DlgIntelWriteError"),
      Modal<CDlgLockBitClearError>("DlgLockBitClearError"),
      Modal<CDlgIntelEraseBlockError>("DlgIntelEraseBlockError"),
      Modal<CDlgFlashIdentifyError>("DlgFlashIdentifyError"),
      Modal<CDlgAmdWriteError>("DlgAmdWriteError"),
      Modal<CDlgEraseNoToggle>("DlgEraseNoToggle"),
      Modal<CDlgAmdEraseInternalTimeout>("DlgAmdEraseInternalTimeout"),
      Modal<CDlgEraseNotStarted>("DlgEraseNotStarted"),
      Modal<CDlgVerifyMismatch>("DlgVerifyMismatch"),
      Modal<CDlgAmdChipEraseTimeout>("DlgAmdChipEraseTimeout"),
      Modal<CDlgUnlockBlock>("DlgUnlockBlock"),
      Modal<CDlgProgrammingStatus>("DlgProgrammingStatus"),
      Modal<CDlgFlashSpiProtectionBits>("DlgFlashSpiProtectionBits"),
      Modal<CDlgFlashSpiEraseTimeout>("DlgFlashSpiEraseTimeout"),
      Modal<CDlgFlashSpiNoDataFile>("DlgFlashSpiNoDataFile"),
      {"DlgFlashProgStatus",
       [](const std::function<void(CDialog&)>& check) {
         test::CScriptedUi ui;
         // The status window is built with a null argument and opened modeless like the SVF
         // viewer.
         CDlgFlashProgStatus status(nullptr);
         status.Create();
         check(status);
         status.DestroyWindow();
       }},
      Modal<CDlgDeviceCount>("DlgDeviceCount"),
      Modal<CDlgSelectPort>("DlgSelectPort"),
      Modal<CDlgChainIntegrityError>("DlgChainIntegrityError"),
      Modal<CDlgPowerOff>("DlgPowerOff"),
      Modal<CDlgExtestEntryWarning>("DlgExtestEntryWarning"),
      Modal<CDlgExtestExitWarning>("DlgExtestExitWarning"),
      Modal<CDlgSelectFlashDataFile>("DlgSelectFlashDataFile"),
      PackageBuilder<CDlgPackageBuilder>("DlgPackageBuilder"),
      PackageBuilder<CDlgBuildBgaPackage>("DlgBuildBgaPackage"),
      PackageBuilder<CDlgBuildDipPackage>("DlgBuildDipPackage"),
      PackageBuilder<CDlgBuildDualQfnPackage>("DlgBuildDualQfnPackage"),
      PackageBuilder<CDlgBuildQfpPackage>("DlgBuildQfpPackage"),
      Modal<CDlgPinOptBypass>("DlgPinOptions"),
      Modal<CDlgPinOptBypassInv>("DlgPinOptions"),
      Modal<CDlgPinOptSamplePreload>("DlgPinOptions"),
      Modal<CDlgPinOptSamplePreloadInv>("DlgPinOptions"),
      Modal<CDlgPinOptExtest>("DlgPinOptions"),
      Modal<CDlgPinOptExtestInv>("DlgPinOptions"),
  };
}

// A picture control left without a picture: its template and its layout caption.
std::string EmptyPicture(int templateId, const std::string& caption) {
  // Template 100 with caption TDO gives 100 "TDO", quotes included; equal pairs give equal
  // strings, which is why both lists are multisets.
  return std::to_string(templateId) + " \"" + caption + "\"";
}

TEST(DialogBitmaps, EveryPictureControlOfEveryDialogShowsAPicture) {
  // The program's document names the folder every dialog reads its pictures from.
  CZelvorDoc doc(kDataDir);
  // The pictures deliberately left empty, each with why.
  const std::multiset<std::string> kLeftEmpty{
      // The JTAG Pod Tester has no members and no handlers and nothing opens it:
      // there is no pod input level for its two TDO pictures to show.
      EmptyPicture(CDlgJtagPodTester::IDD, "TDO"),
      EmptyPicture(CDlgJtagPodTester::IDD, "TDO"),
  };

  // A source that lays out a picture must be walked: a new one fails here until
  // its pictures are shown or listed above.
  std::set<std::string> walked;
  // A multiset, so two empty pictures with the same template and caption count twice and must both
  // be listed.
  std::multiset<std::string> empty;
  for (const PictureDialog& entry : PictureDialogs()) {
    walked.insert(entry.source);
    // Counted per entry, and it stays 0 when check never runs.
    int nPictures = 0;
    entry.open([&](CDialog& d) {
      SCOPED_TRACE(std::string(entry.source) + " " + std::to_string(d.TemplateId()));
      for (const ControlLayout& c : d.GetLayout().controls) {
        if (c.kind != ControlKind::Picture) continue;
        ++nPictures;
        // A picture without an id has no state: nothing can give it a picture.
        const ControlState* state = c.id == IDC_STATIC ? nullptr : d.FindControl(c.id);
        // Empty covers three cases: no state, no picture object, or a picture with no pixels.
        if (!state || !state->picture || state->picture->IsEmpty())
          empty.insert(EmptyPicture(d.TemplateId(), c.caption));
        // A layout that names a bitmap shows the generated one.
        if (const DialogBitmap* bitmap = FindDialogBitmap(c.caption); bitmap && state && state->picture) {
          EXPECT_TRUE(SamePixels(DrawDialogBitmap(*bitmap), *state->picture)) << c.caption;
        }
      }
    });
    // Fails for an entry whose dialog never reached check or whose layout has no picture control.
    EXPECT_GT(nPictures, 0) << entry.source << " was not shown or holds no picture";
  }
  // Exact multiset equality: a newly empty picture fails, and so does a listed one that now shows
  // a picture.
  EXPECT_EQ(kLeftEmpty, empty);

  // For each source CoreSourcesHolding returns for the text ControlKind::Picture, its file stem
  // must be among the walked sources.
  for (const fs::path& source : test::CoreSourcesHolding("ControlKind::Picture"))
    EXPECT_TRUE(walked.count(source.stem().string())) << source << " lays out a picture";
}

}  // namespace dialog_bitmaps_test
}  // namespace tavrin
