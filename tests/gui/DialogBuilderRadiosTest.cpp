// Every dialog's radio buttons, clicked on screen: the one clicked is the only
// one checked among the radios of its group box, whatever labels, pictures or
// edits lie between them in the layout.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

#include "QtDialogTestSupport.h"
#include "app/ConfigPrefOtherP3.h"
#include "app/ConfigPrefViewMenuP1.h"
#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "devicedialogs/DlgUpdateBsdl.h"
#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "flash/setup/DlgFlashProgSetupOptionP5.h"
#include "flash/spi/DlgFlashSpiAddDevice.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "flash/spi/DlgFlashSpiProgSetupOptionsP4.h"
#include "objects/dialogs/DlgAdd7SegLED.h"
#include "objects/dialogs/DlgAddLED.h"
#include "objects/dialogs/DlgAddThumbWheel.h"
#include "objects/dialogs/DlgAddToggleSwitch.h"
#include "objects/dialogs/DlgLEDInfo.h"
#include "port/DlgPodTester.h"
#include "port/DlgPortSetup.h"
#include "port/DlgTapExerciser.h"
#include "script/DlgAddSvfLoop.h"
#include "support/CoreSources.h"

namespace tavrin {
namespace dialog_builder_radios_test {

namespace fs = std::filesystem;
using test::BackendGuard;
using test::Later;
using test::WidgetOf;

// A dialog's layout alone, every control enabled and shown, without its handlers:
// what is checked after a click is the grouping's doing and nothing else's.
class CLayoutOnly : public CDialog {
 public:
  explicit CLayoutOnly(const DialogLayout& layout) : CDialog(layout.templateId), m_layout(layout) {
    for (ControlLayout& c : m_layout.controls) c.style &= ~(CS_DISABLED | CS_HIDDEN);
    m_layout.controls.push_back({IDCANCEL + 9000, ControlKind::PushButton, "Close test", 0, 99, 0});
  }
  const DialogLayout& GetLayout() const override { return m_layout; }

 private:
  DialogLayout m_layout;
};

struct RadioDialog {
  const char* source;  // the file that lays the radios out
  std::function<DialogLayout()> layout;
};

template <class D>
RadioDialog Of(const char* source) {
  return {source, [] { return D().GetLayout(); }};
}

std::vector<RadioDialog> RadioDialogs() {
  return {
      Of<CDlgLEDInfo>("DlgLEDInfo"),
      Of<CDlgAddThumbWheel>("DlgAddThumbWheel"),
      Of<CDlgAdd7SegLED>("DlgAdd7SegLED"),
      Of<CDlgAddToggleSwitch>("DlgAddToggleSwitch"),
      Of<CDlgAddLED>("DlgAddLED"),
      Of<CConfigPrefViewMenuP1>("ConfigPrefViewMenuP1"),
      Of<CConfigPrefOtherP3>("ConfigPrefOtherP3"),
      Of<CDlgPortSetup>("DlgPortSetup"),
      Of<CDlgTapExerciser>("DlgTapExerciser"),
      Of<CDlgPodTester>("DlgPodTester"),
      Of<CDlgAddSvfLoop>("DlgAddSvfLoop"),
      Of<CDlgFlashSpiEraseOptions>("DlgFlashSpiEraseOptions"),
      Of<CDlgFlashSpiProgSetupOptionsP4>("DlgFlashSpiProgSetupOptionsP4"),
      Of<CDlgFlashSpiAddDevice>("DlgFlashSpiAddDevice"),
      Of<CDlgViewProm>("DlgViewProm"),
      Of<CDlgSaveProm>("DlgSaveProm"),
      Of<CDlgFlashProgSetupOptionP5>("DlgFlashProgSetupOptionP5"),
      Of<CDlgBuildDipPackage>("DlgBuildDipPackage"),
      Of<CDlgUpdateBsdl>("DlgUpdateBsdl"),
      Of<CDlgBuildBgaPackage>("DlgBuildBgaPackage"),
      Of<CDlgDeviceOptions>("DlgDeviceOptions"),
      Of<CDlgBuildDualQfnPackage>("DlgBuildDualQfnPackage"),
      Of<CDlgBuildQfpPackage>("DlgBuildQfpPackage"),
  };
}

// Radios that start a set of their own inside their group box, each with why.
bool StartsOwnSet(int templateId, int id) {
  // The TAP states are one group each: the handler, not the grouping, keeps one set.
  if (templateId == CDlgTapExerciser::IDD) return true;
  // "Select Mode" holds the device mode and, beside it, how switches apply in EXTEST.
  if (templateId == CDlgDeviceOptions::IDD) return id == CDlgDeviceOptions::IDC_APPLY_FREEZE;
  // One ON/OFF pair on each line of TCK, TMS and TDI, with no group box around them.
  if (templateId == CDlgPodTester::IDD)
    return id == CDlgPodTester::IDC_TCK_ON || id == CDlgPodTester::IDC_TMS_ON || id == CDlgPodTester::IDC_TDI_ON;
  return false;
}

// The radios of each set: those of one group box (or of the dialog itself), split
// where a radio starts a set of its own.
std::map<int, std::vector<int>> SetsOf(const DialogLayout& layout) {
  std::map<int, std::vector<int>> sets;  // by the set's first radio
  std::map<int, int> openSet;            // group box -> first radio of its current set
  for (const ControlLayout& c : layout.controls) {
    if (c.kind != ControlKind::Radio) continue;
    auto open = openSet.find(c.group);
    if (open == openSet.end() || StartsOwnSet(layout.templateId, c.id))
      open = openSet.insert_or_assign(c.group, c.id).first;
    sets[open->second].push_back(c.id);
  }
  return sets;
}

TEST(DialogBuilder, ClickedRadioIsTheOnlyOneCheckedAmongTheRadiosOfItsGroupBoxInEveryDialog) {
  BackendGuard backend;
  std::set<std::string> walked;
  for (const RadioDialog& entry : RadioDialogs()) {
    walked.insert(entry.source);
    const DialogLayout layout = entry.layout();
    SCOPED_TRACE(std::string(entry.source) + " " + std::to_string(layout.templateId));
    const std::map<int, std::vector<int>> sets = SetsOf(layout);
    ASSERT_FALSE(sets.empty());
    CLayoutOnly dlg(layout);
    int nClicked = 0;
    Later([&] {
      for (const auto& [first, members] : sets) {
        for (int clicked : members) {
          auto* radio = WidgetOf<QAbstractButton>(dlg, clicked);
          ASSERT_NE(radio, nullptr) << clicked;
          radio->click();
          ++nClicked;
          for (int member : members) {
            const bool bOn = member == clicked;
            EXPECT_EQ(WidgetOf<QAbstractButton>(dlg, member)->isChecked(), bOn)
                << "shown: clicked " << clicked << ", radio " << member;
            EXPECT_EQ(dlg.IsDlgButtonChecked(member), bOn ? 1u : 0u)
                << "model: clicked " << clicked << ", radio " << member;
          }
        }
      }
      dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_GT(nClicked, 1);
  }

  // A source that lays out a radio must be walked.
  for (const fs::path& source : test::CoreSourcesHolding("ControlKind::Radio"))
    EXPECT_TRUE(walked.count(source.stem().string())) << source << " lays out a radio";
}

}  // namespace dialog_builder_radios_test
}  // namespace tavrin
