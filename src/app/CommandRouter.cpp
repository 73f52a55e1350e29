/*
 * Routes command ids to member handlers of the frame, document or view. Each Route row, built from
 * member pointers, gives an id a runner, a check that its target object exists and an optional
 * update handler. Update disables ids with no row or no target, else enables them and lets the
 * update handler refine the state. Execute runs that same check first and calls the handler only
 * when it is enabled. The class a handler belongs to is deduced from its member-pointer type, so
 * one table mixes frame, document and view handlers.
 */
#include "app/CommandRouter.h"

#include <type_traits>

#include "app/MainFrame.h"
#include "app/Resource.h"
#include "document/ZelvorDoc.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

// Picks the target pointer by type at compile time; any class other than the frame or document is
// taken as the view.
template <class T>
T* TargetOf(const CommandTargets& t) {
  if constexpr (std::is_same_v<T, CMainFrame>) return t.frame;
  else if constexpr (std::is_same_v<T, CZelvorDoc>) return t.doc;
  else return t.view;
}

// Recovers the class from a member-function pointer; only handlers with no arguments and update
// handlers taking CCmdUI* match, and any other signature fails to compile.
template <class C>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> {
  using type = C;
};
template <class C, class R>
struct MemberClass<R (C::*)(CCmdUI*)> {
  using type = C;
};

// False when the target object does not exist, in which case nothing is called.
template <auto Handler>
bool Run(const CommandTargets& t) {
  using C = typename MemberClass<decltype(Handler)>::type;
  C* target = TargetOf<C>(t);
  if (!target) return false;
  (target->*Handler)();
  return true;
}

template <auto Handler>
bool Present(const CommandTargets& t) {
  return TargetOf<typename MemberClass<decltype(Handler)>::type>(t) != nullptr;
}

// Does nothing when the update handler's object is absent, even if the command's own target
// exists, since the two may belong to different classes.
template <auto Handler>
void RunUpdate(const CommandTargets& t, CCmdUI& ui) {
  using C = typename MemberClass<decltype(Handler)>::type;
  if (C* target = TargetOf<C>(t)) (target->*Handler)(&ui);
}

struct Route {
  unsigned id;
  bool (*command)(const CommandTargets&);
  bool (*present)(const CommandTargets&);
  // Null when no update handler was named; the command is then enabled whenever its target exists.
  void (*update)(const CommandTargets&, CCmdUI&);
};

template <auto Handler>
constexpr Route Cmd(unsigned id) {
  return Route{id, &Run<Handler>, &Present<Handler>, nullptr};
}

template <auto Handler, auto UpdateHandler>
constexpr Route Cmd(unsigned id) {
  return Route{id, &Run<Handler>, &Present<Handler>, &RunUpdate<UpdateHandler>};
}

// Commands whose update handler is not named here are always enabled while their
// object exists. Commands without a route (the bulk commands among them) are
// disabled.
const Route kRoutes[] = {
    Cmd<&CZelvorDoc::OnFileNew, &CZelvorDoc::OnUpdateFileNew>(ID_FILE_NEW),
    Cmd<&CZelvorDoc::OnFileOpen, &CZelvorDoc::OnUpdateFileOpen>(ID_FILE_OPEN),
    Cmd<&CZelvorDoc::OnFileSave, &CZelvorDoc::OnUpdateFileSave>(ID_FILE_SAVE),
    Cmd<&CZelvorDoc::OnFileSaveAs, &CZelvorDoc::OnUpdateFileSaveAs>(ID_FILE_SAVE_AS),
    Cmd<&CZelvorDoc::OnFileMruFile1, &CZelvorDoc::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE1),
    Cmd<&CZelvorDoc::OnFileMruFile2, &CZelvorDoc::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE2),
    Cmd<&CZelvorDoc::OnFileMruFile3, &CZelvorDoc::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE3),
    Cmd<&CZelvorDoc::OnFileMruFile4, &CZelvorDoc::OnUpdateRecentFileMenu>(ID_FILE_MRU_FILE4),
    Cmd<&CZelvorDoc::OnAppExit>(ID_APP_EXIT),
    Cmd<&CZelvorDoc::OnAddPort, &CZelvorDoc::OnUpdateAddPort>(ID_ADD_PORT),
    Cmd<&CZelvorDoc::OnAddDevice, &CZelvorDoc::OnUpdateAddDevice>(ID_ADD_DEVICE),
    Cmd<&CZelvorDoc::OnAddPowerLed, &CZelvorDoc::OnUpdateAddPowerLed>(ID_ADD_POWER_LED),
    Cmd<&CZelvorDoc::OnAddLed, &CZelvorDoc::OnUpdateAddLed>(ID_ADD_LED),
    Cmd<&CZelvorDoc::OnAddLatchingLed, &CZelvorDoc::OnUpdateAddLatchingLed>(ID_ADD_LATCHING_LED),
    Cmd<&CZelvorDoc::OnAddSevenSegLed, &CZelvorDoc::OnUpdateAddSevenSegLed>(ID_ADD_7SEG_LED),
    Cmd<&CZelvorDoc::OnAddHexLed, &CZelvorDoc::OnUpdateAddHexLed>(ID_ADD_HEX_LED),
    Cmd<&CZelvorDoc::OnAddToggleSwitch, &CZelvorDoc::OnUpdateAddToggleSwitch>(ID_ADD_TOGGLE_SWITCH),
    Cmd<&CZelvorDoc::OnAddMomentarySwitch, &CZelvorDoc::OnUpdateAddMomentarySwitch>(ID_ADD_MOMENTARY_SWITCH),
    Cmd<&CZelvorDoc::OnAddHexThumbWheel, &CZelvorDoc::OnUpdateAddHexThumbWheel>(ID_ADD_HEX_THUMBWHEEL),
    Cmd<&CZelvorDoc::OnAddDecThumbWheel, &CZelvorDoc::OnUpdateAddDecThumbWheel>(ID_ADD_DEC_THUMBWHEEL),
    Cmd<&CZelvorDoc::OnAddSevenSegThumbWheel, &CZelvorDoc::OnUpdateAddSevenSegThumbWheel>(ID_ADD_7SEG_THUMBWHEEL),
    Cmd<&CZelvorDoc::OnAddDipSwitch, &CZelvorDoc::OnUpdateAddDipSwitch>(ID_ADD_DIP_SWITCH),
    Cmd<&CZelvorDoc::OnAddMultiSwitch, &CZelvorDoc::OnUpdateAddMultiSwitch>(ID_ADD_MULTI_SWITCH),
    Cmd<&CZelvorDoc::OnAddBarGraphLed, &CZelvorDoc::OnUpdateAddBarGraphLed>(ID_ADD_BAR_GRAPH_LED),
    Cmd<&CZelvorDoc::OnAddTextBox, &CZelvorDoc::OnUpdateAddTextBox>(ID_ADD_TEXT_BOX),
    Cmd<&CZelvorDoc::OnAddLedsAndSwitches, &CZelvorDoc::OnUpdateAddLedsAndSwitches>(ID_ADD_LEDS_AND_SWITCHES),
    Cmd<&CZelvorDoc::OnBulkLedsAndSwitches, &CZelvorDoc::OnUpdateBulkLedsAndSwitches>(ID_BULK_LEDS_AND_SWITCHES),
    Cmd<&CZelvorDoc::OnBulkAutoToggle, &CZelvorDoc::OnUpdateBulkAutoToggle>(ID_BULK_AUTO_TOGGLE),
    Cmd<&CZelvorDoc::OnAddNetNames, &CZelvorDoc::OnUpdateAddNetNames>(ID_ADD_NET_NAMES),
    Cmd<&CZelvorDoc::OnBulkNetNames, &CZelvorDoc::OnUpdateBulkNetNames>(ID_BULK_NET_NAMES),
    Cmd<&CZelvorDoc::OnBulkMarkPins, &CZelvorDoc::OnUpdateBulkMarkPins>(ID_BULK_MARK_PINS),
    Cmd<&CZelvorDoc::OnRefreshParts, &CZelvorDoc::OnUpdateEditRefreshParts>(ID_EDIT_REFRESH_PARTS),
    Cmd<&CZelvorDoc::OnEditSelectAll, &CZelvorDoc::OnUpdateEditSelectAll>(ID_EDIT_SELECT_ALL),
    Cmd<&CZelvorDoc::OnEditDelete, &CZelvorDoc::OnUpdateEditDelete>(ID_EDIT_DELETE),
    Cmd<&CZelvorDoc::OnEditDuplicate, &CZelvorDoc::OnUpdateEditDuplicate>(ID_EDIT_DUPLICATE),
    Cmd<&CZelvorDoc::OnClearMarkedPins>(ID_VIEW_CLEAR_MARKED_PINS),
    Cmd<&CZelvorDoc::OnClearAllLatchingLeds, &CZelvorDoc::OnUpdateClearLatchingLeds>(ID_CLEAR_LATCHING_LEDS),
    Cmd<&CZelvorDoc::OnPackageBuilder, &CZelvorDoc::OnUpdatePackageBuilder>(ID_TOOLS_PACKAGE_BUILDER),
    Cmd<&CZelvorDoc::OnAppAbout>(ID_APP_ABOUT),
    Cmd<&CZelvorDoc::OnFlashProgrammerHelp>(ID_FLASH_PROGRAMMER_HELP),
    Cmd<&CZelvorDoc::OnSpiProgrammerHelp>(ID_SPI_PROGRAMMER_HELP),
    Cmd<&CZelvorDoc::OnZoom1x, &CZelvorDoc::OnUpdateZoom1x>(ID_ZOOM_1X),
    Cmd<&CZelvorDoc::OnZoom2x, &CZelvorDoc::OnUpdateZoom2x>(ID_ZOOM_2X),
    Cmd<&CZelvorDoc::OnZoom4x, &CZelvorDoc::OnUpdateZoom4x>(ID_ZOOM_4X),
    Cmd<&CZelvorDoc::OnZoomSmaller>(ID_ZOOM_SMALLER),
    Cmd<&CZelvorDoc::OnZoomBigger>(ID_ZOOM_BIGGER),
    Cmd<&CZelvorDoc::OnGrid1Pixel, &CZelvorDoc::OnUpdateGrid1Pixel>(ID_VIEW_GRID_1),
    Cmd<&CZelvorDoc::OnGrid4Pixels, &CZelvorDoc::OnUpdateGrid4Pixels>(ID_VIEW_GRID_4),
    Cmd<&CZelvorDoc::OnGrid8Pixels, &CZelvorDoc::OnUpdateGrid8Pixels>(ID_VIEW_GRID_8),
    Cmd<&CZelvorDoc::OnGrid16Pixels, &CZelvorDoc::OnUpdateGrid16Pixels>(ID_VIEW_GRID_16),
    Cmd<&CZelvorDoc::OnViewScanChain, &CZelvorDoc::OnUpdateViewScanChain>(ID_VIEW_SCAN_CHAIN),
    Cmd<&CZelvorDoc::OnViewLeds, &CZelvorDoc::OnUpdateViewLeds>(ID_VIEW_LEDS),
    Cmd<&CZelvorDoc::OnViewSwitches, &CZelvorDoc::OnUpdateViewSwitches>(ID_VIEW_SWITCHES),
    Cmd<&CZelvorDoc::OnViewShowLines, &CZelvorDoc::OnUpdateViewShowLines>(ID_VIEW_SHOW_LINES),
    Cmd<&CZelvorDoc::OnViewShowTextBoxes, &CZelvorDoc::OnUpdateViewShowTextBoxes>(ID_VIEW_SHOW_TEXT_BOXES),
    Cmd<&CZelvorDoc::OnAutoPlaceParts, &CZelvorDoc::OnUpdateAutoPlaceParts>(ID_OPTIONS_AUTO_PLACE_PARTS),
    Cmd<&CZelvorDoc::OnHighlightDevicesInExtest, &CZelvorDoc::OnUpdateHighlightDevicesInExtest>(
        ID_OPTIONS_HIGHLIGHT_EXTEST),
    Cmd<&CZelvorDoc::OnShowExtestEntryWarning, &CZelvorDoc::OnUpdateShowExtestEntryWarning>(
        ID_OPTIONS_EXTEST_ENTRY_WARNING),
    Cmd<&CZelvorDoc::OnShowExtestExitWarning, &CZelvorDoc::OnUpdateShowExtestExitWarning>(
        ID_OPTIONS_EXTEST_EXIT_WARNING),
    Cmd<&CZelvorDoc::OnShowSwitchExtestWarning, &CZelvorDoc::OnUpdateShowSwitchExtestWarning>(
        ID_OPTIONS_SWITCH_EXTEST_WARNING),
    Cmd<&CZelvorDoc::OnShowSwitchScanWarning, &CZelvorDoc::OnUpdateShowSwitchScanWarning>(
        ID_OPTIONS_SWITCH_SCAN_WARNING),
    Cmd<&CMainFrame::OnViewToolbar, &CMainFrame::OnUpdateViewToolbar>(ID_VIEW_TOOLBAR),
    Cmd<&CMainFrame::OnViewStatusBar, &CMainFrame::OnUpdateViewStatusBar>(ID_VIEW_STATUS_BAR),
    Cmd<&CMainFrame::OnScriptRecorder, &CZelvorView::OnUpdateScriptRecorder>(ID_TOOLS_SCRIPT_RECORDER),
    Cmd<&CMainFrame::OnCloseScriptRecorder, &CZelvorView::OnUpdateCloseScriptRecorder>(ID_SCRIPT_CLOSE),
    Cmd<&CZelvorDoc::OnScriptNew, &CMainFrame::OnUpdateScriptNew>(ID_SCRIPT_NEW),
    Cmd<&CZelvorDoc::OnScriptOpen, &CMainFrame::OnUpdateScriptOpen>(ID_SCRIPT_OPEN),
    Cmd<&CZelvorDoc::OnScriptSave, &CMainFrame::OnUpdateScriptSave>(ID_SCRIPT_SAVE),
    Cmd<&CZelvorDoc::OnScriptSaveAs, &CMainFrame::OnUpdateScriptSaveAs>(ID_SCRIPT_SAVE_AS),
    Cmd<&CZelvorView::OnScriptAddComment, &CZelvorView::OnUpdateScriptAuthoring>(ID_SCRIPT_COMMENT),
    Cmd<&CZelvorView::OnScriptAddPrompt, &CZelvorView::OnUpdateScriptAuthoring>(ID_SCRIPT_PROMPT),
    Cmd<&CZelvorView::OnScriptAddQuery, &CZelvorView::OnUpdateScriptAuthoring>(ID_SCRIPT_QUERY),
    Cmd<&CZelvorView::OnScriptAddLoop, &CZelvorView::OnUpdateScriptAuthoring>(ID_SCRIPT_ADD_LOOP),
    Cmd<&CZelvorView::OnScriptScan, &CZelvorView::OnUpdateScriptPlayer>(ID_SCRIPT_SCAN),
    Cmd<&CZelvorView::OnScriptRecord, &CZelvorView::OnUpdateScriptPlayer>(ID_SCRIPT_RECORD),
    Cmd<&CZelvorView::OnScriptPlay, &CZelvorView::OnUpdateScriptPlayer>(ID_SCRIPT_PLAY),
    Cmd<&CZelvorView::OnScriptPlayDelay, &CZelvorView::OnUpdateScriptPlayDelay>(ID_SCRIPT_PLAY_DELAY),
    Cmd<&CZelvorView::OnScriptStep, &CZelvorView::OnUpdateScriptPlayer>(ID_SCRIPT_STEP),
    Cmd<&CZelvorView::OnScriptRewind, &CZelvorView::OnUpdateScriptPlayer>(ID_SCRIPT_REWIND),
    Cmd<&CZelvorView::OnScriptHelp, &CZelvorView::OnUpdateScriptAuthoring>(ID_SCRIPT_HELP),
    Cmd<&CZelvorDoc::OnViewSvfFile>(ID_SCRIPT_VIEW),
    Cmd<&CZelvorDoc::OnViewLogFile>(ID_SCRIPT_VIEW_LOG),
    Cmd<&CMainFrame::OnShiftDataTwice, &CMainFrame::OnUpdateShiftDataTwice>(ID_SHIFT_DATA_TWICE),
    Cmd<&CMainFrame::OnFlashProgrammerParallel, &CMainFrame::OnUpdateFlashProgrammerParallel>(ID_TOOLS_FLASH_PARALLEL),
    Cmd<&CMainFrame::OnCloseFlashProgrammer>(ID_FLASH_CLOSE),
    Cmd<&CZelvorView::OnFlashCreateSetupFile, &CMainFrame::OnUpdateFlashCreateSetup>(ID_FLASH_CREATE_SETUP),
    Cmd<&CZelvorView::OnFlashProgram, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_PROGRAM),
    Cmd<&CZelvorView::OnFlashErase, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_ERASE),
    Cmd<&CZelvorView::OnFlashVerify, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_VERIFY),
    Cmd<&CZelvorView::OnFlashPromInfo, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_PROM_INFO),
    Cmd<&CZelvorView::OnFlashViewProm, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_VIEW_PROM),
    Cmd<&CZelvorView::OnFlashTest, &CZelvorView::OnUpdateFlashRun>(ID_FLASH_TEST),
    Cmd<&CZelvorView::OnFlashDeviceBuilder>(ID_TOOLS_FLASH_DEVICE_BUILDER),
    Cmd<&CMainFrame::OnFlashProgrammerSpi, &CMainFrame::OnUpdateFlashProgrammerSpi>(ID_TOOLS_FLASH_SPI),
    Cmd<&CMainFrame::OnCloseSpiFlashProgrammer>(ID_SPI_CLOSE),
    Cmd<&CZelvorView::OnSpiFlashSetup, &CMainFrame::OnUpdateSpiCreateSetup>(ID_SPI_CREATE_SETUP),
    Cmd<&CZelvorView::OnSpiFlashErase, &CMainFrame::OnUpdateSpiRun>(ID_SPI_ERASE),
    Cmd<&CZelvorView::OnSpiFlashProgram, &CMainFrame::OnUpdateSpiRun>(ID_SPI_PROGRAM),
    Cmd<&CZelvorView::OnSpiFlashVerify, &CMainFrame::OnUpdateSpiRun>(ID_SPI_VERIFY),
    Cmd<&CZelvorView::OnSpiFlashViewProm, &CMainFrame::OnUpdateSpiRun>(ID_SPI_VIEW_PROM),
    Cmd<&CZelvorView::OnSpiFlashUtilities, &CMainFrame::OnUpdateSpiRun>(ID_SPI_UTILITIES),
    Cmd<&CZelvorView::OnSpiFlashTest, &CMainFrame::OnUpdateSpiRun>(ID_SPI_TEST),
    Cmd<&CMainFrame::OnHelpFinder>(ID_HELP_FINDER),
    // F1, the platform's own help key, where no window in front has a page of its own.
    Cmd<&CMainFrame::OnHelpFinder>(ID_HELP),
    Cmd<&CZelvorView::OnScan, &CZelvorView::OnUpdateScan>(ID_SCAN),
    Cmd<&CZelvorView::OnRefreshView>(ID_VIEW_REFRESH),
    Cmd<&CZelvorView::OnConfigPreferences>(ID_FILE_CONFIG_PREFERENCES),
    // The diagnostic tools: no menu, toolbar or key sends these.
    Cmd<&CZelvorView::OnParallelPortTester, &CZelvorDoc::OnUpdateParallelPortTester>(ID_PARALLEL_PORT_TESTER),
    Cmd<&CZelvorView::OnTapExerciser>(ID_TAP_EXERCISER),
    Cmd<&CZelvorView::OnJtagPodTester>(ID_JTAG_POD_TESTER),
    Cmd<&CZelvorView::OnTckRateTester>(ID_TCK_RATE_TESTER),
    Cmd<&CZelvorView::OnResetScanChain, &CZelvorDoc::OnUpdateResetScanChain>(ID_RESET_SCAN_CHAIN),
    Cmd<&CZelvorView::OnDeviceCount, &CZelvorDoc::OnUpdateDeviceCount>(ID_TOOLS_DEVICE_COUNT),
    Cmd<&CZelvorView::OnValidateBsdl, &CZelvorDoc::OnUpdateValidateBsdl>(ID_TOOLS_VALIDATE_BSDL),
    Cmd<&CZelvorView::OnToggleSelectedSwitches>(ID_TOGGLE_SELECTED_SWITCHES),
    Cmd<&CZelvorView::OnSetSelectedSwitchesHigh>(ID_SET_SELECTED_SWITCHES_HIGH),
    Cmd<&CZelvorView::OnSetSelectedSwitchesLow>(ID_SET_SELECTED_SWITCHES_LOW),
    Cmd<&CZelvorView::OnShiftSwitchesRight>(ID_SHIFT_SWITCHES_RIGHT),
    Cmd<&CZelvorView::OnShiftSwitchesLeft>(ID_SHIFT_SWITCHES_LEFT),
    Cmd<&CZelvorView::OnShiftSwitchesUp>(ID_SHIFT_SWITCHES_UP),
    Cmd<&CZelvorView::OnShiftSwitchesDown>(ID_SHIFT_SWITCHES_DOWN),
    Cmd<&CZelvorView::OnShiftInZero>(ID_SHIFT_IN_ZERO),
    Cmd<&CZelvorView::OnShiftWrap>(ID_SHIFT_WRAP),
    Cmd<&CZelvorView::OnShiftInOne>(ID_SHIFT_IN_ONE),
};

// Linear search that returns the first row with the id, so a repeated id would hide every later
// row.
const Route* Find(unsigned id) {
  for (const Route& r : kRoutes)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace

bool CCommandRouter::HasRoute(unsigned id) { return Find(id) != nullptr; }

void CCommandRouter::Update(CCmdUI& cmdUI) {
  const Route* route = Find(cmdUI.m_nID);
  // Presence is tested on the command handler's target, not the update handler's.
  if (!route || !route->present(m_targets)) {
    cmdUI.Enable(0);
    return;
  }
  // Enabled before the update handler runs, so a handler that only sets a check mark leaves the
  // command enabled.
  cmdUI.Enable(1);
  if (route->update) route->update(m_targets, cmdUI);
}

bool CCommandRouter::Execute(unsigned id) {
  // A fresh CCmdUI goes through the same update path the menus use, so a command disabled there is
  // refused here.
  CCmdUI state(id);
  Update(state);
  if (!state.m_bEnabled) return false;
  // Find cannot fail here, since an id without a route was just disabled.
  return Find(id)->command(m_targets);
}

}  // namespace tavrin
