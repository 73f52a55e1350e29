#pragma once
// The program's one document: the scan chain (port and devices in chain order),
// the per-kind lists of canvas objects, the package and manufacturer tables, the
// settings of the configuration file, the script and flash state and the
// document's modeless windows. It owns all of them; the selection lists only
// point into the owning lists. Everyone else reaches its fields directly.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "device/PackageEntry.h"
#include "document/JedecMfrEntry.h"
#include "document/RecentFileList.h"
#include "flash/devicebuilder/FlashMfrEntry.h"
#include "flash/setup/FlashSetupRecord.h"
#include "flash/spi/SpiFlashSetupRecord.h"
#include "platform/CmdUI.h"
#include "platform/FileClaim.h"
#include "platform/Geometry.h"

namespace tavrin {

class CJtagPort;
class CMainFrame;
class CZelvorView;
class CScanObj;
class CScanPin;
class CScanTextBox;
class CScanLED;
class CScanToggle;
class CScanMulti;
class CScan7SegLED;
class CScanHex7SegLED;
class CScanThumbWheel;
class CScanBarGraphLED;
class CScanDIPswitch;
class CScanPowerLED;
struct CThumbWheelBit;
struct CDipSwitchPosition;
class CDlgViewSvfFile;
class CDlgViewLogFile;
class CLineReader;
class CDlgFlashProgStatus;
class CDlgRetrievingPromData;

template <class T>
using OwnedList = std::list<std::unique_ptr<T>>;
template <class T>
using SelectionList = std::list<T*>;

class CZelvorDoc {
 public:
  // Table capacities. A JEDEC code is 11 bits of an IDCODE (4 bits of bank, 7 of
  // code), so 2048 entries hold every manufacturer an IDCODE can name.
  static constexpr int kMaxPackageEntries = tavrin::kMaxPackageEntries;
  static constexpr int kMaxJedecMfrEntries = 2048;
  static constexpr int kMaxFlashMfrEntries = 1100;
  // Files larger than these are refused as files that cannot be opened. A script
  // is held line by line, a few lines of SVF a step: 32 MB is thousands of steps
  // of a long chain. The header template is a few comment lines; a manufacturer
  // table is one short line per manufacturer.
  static constexpr std::uintmax_t kMaxScriptFileBytes = 32u << 20;
  static constexpr std::uintmax_t kMaxScriptHeaderBytes = 1u << 20;
  static constexpr std::uintmax_t kMaxMfrTableBytes = 1u << 20;
  static constexpr int kRecentFiles = 4;
  static constexpr int kRecentFileDisplayLength = 30;
  static constexpr int kNewObjectCascadeStep = 16;
  static constexpr int kNewObjectCascadeLast = 112;
  // Bitmaps and pin drawings exist for these zooms only.
  static constexpr bool IsKnownZoom(int nZoom) { return nZoom == 1 || nZoom == 2 || nZoom == 4; }
  static constexpr const char* kNoPortForPowerLed = "You must define a port before adding a Power LED";
  static constexpr const char* kNoDeviceForNetNames = "You must add a device before adding Net Names";

  // Help contexts of the tool bars' Help commands.
  static constexpr unsigned kScriptRecorderHelp = 131311;
  static constexpr unsigned kFlashProgrammerHelp = 131313;
  static constexpr unsigned kSpiProgrammerHelp = 131318;

  // The folder current at start-up is the work folder. A missing standard package
  // list ends the program after its message.
  CZelvorDoc();
  explicit CZelvorDoc(const std::string& strWorkDir);
  virtual ~CZelvorDoc();
  CZelvorDoc(const CZelvorDoc&) = delete;
  CZelvorDoc& operator=(const CZelvorDoc&) = delete;

  // Resets the document and, unless m_bSkipConfigRead, reads the configuration.
  // Does not delete devices or objects: File, New does that first. Returns 1.
  virtual int OnNewDocument();
  // The one changed flag: closing asks to save while it is set.
  int IsModified() const { return m_bDirty; }
  void SetModifiedFlag(int bModified = 1) { m_bDirty = bModified; }
  // Where the next new object goes; steps the cascade on.
  CPoint NextNewObjectPosition();
  // The title is the open file's path or "Untitled"; the main window shows it.
  void SetTitle(const std::string& strTitle);
  const std::string& GetTitle() const { return m_strTitle; }

  // Tables.
  void LoadPackagePinFiles();
  void LoadPackageTypes();
  // Runs after LoadPackageTypes, whose custom entries it pairs with.
  void LoadPackageTypeDims();
  void LoadJedecMfrTable();
  void LoadFlashMfrTable();
  // The id of an 8-character binary word, most significant digit first: each
  // character weighs its decimal digit value, any other character 0.
  static int ParseFlashMfrId(const std::string& strWord);
  // Frees what the document holds before the program ends for a missing table.
  void AbortCleanup();
  // Empties every selection list, without touching the objects they point to.
  void EmptySelectionLists();
  // Deletes every canvas object; the devices and the pins' bindings stay.
  void DeleteCanvasObjects();
  // Deletes every object of the list and empties it. The kind names the list for
  // the reader of the code only.
  template <class T>
  static void DeleteObjectList(OwnedList<T>& list, const char* /*kind*/) {
    list.clear();
  }

  // Configuration file.
  void SetConfigDefaults();
  void ReadConfigFile();
  void WriteConfigFile();
  std::string ConfigFilePath() const;
  static std::string NextScriptWord(std::string& strText);

  // Services.
  void FreeFlashSetupLists();
  void FreeSpiSetupLists();
  void RemoveAllCanvasObjects();
  CScanTextBox* AddTextBox(const std::string& strText, int x, int y, int nFontHeight, int nFontWeight,
                           unsigned char bItalic);
  CScanLED* AddLedForPin(CScanObj* pDevice, int nInputCell, int nOutputCell, int nControlCell, int x, int y,
                         const std::string& strLabel, int nColor);
  CScanToggle* AddToggleForPin(CScanObj* pDevice, int nInputCell, int nOutputCell, int nControlCell, int x, int y,
                               const std::string& strLabel, int nCellKind, int nColor);
  void ShowScriptRecorderHelp();
  void OnFlashProgrammerHelp();
  void OnSpiProgrammerHelp();

  // Finding what a binding names: the first device with the key, and in a
  // device the first pin with the number (and the name, when one is given).
  CScanObj* FindDevice(const std::string& strKey) const;
  static CScanPin* FindPin(CScanObj& device, const std::string& strNumber, const std::string* pName = nullptr);

  // Binding keeps every pin's slots in step with the objects bound to it. Each
  // Bind finds the pin the object's binding names, lists the object in the pin's
  // slot of its kind and takes the pin's cell numbers; each Unbind takes the
  // object out of the slots its binding names. Both return the pins touched.
  int BindLed(CScanLED& led);
  int UnbindLed(CScanLED& led);
  int BindToggle(CScanToggle& toggle);
  int UnbindToggle(CScanToggle& toggle);
  int BindSevenSegLed(CScan7SegLED& display);
  int UnbindSevenSegLed(CScan7SegLED& display);
  int BindHexLed(CScanHex7SegLED& display);
  int UnbindHexLed(CScanHex7SegLED& display);
  int BindBarGraphLed(CScanBarGraphLED& display);
  int UnbindBarGraphLed(CScanBarGraphLED& display);
  // Also write the record's value into its device's drive cell.
  int BindThumbWheelBit(CThumbWheelBit& bit, CScanThumbWheel& wheel);
  int UnbindThumbWheelBit(const CThumbWheelBit& bit, CScanThumbWheel& wheel);
  int BindDipSwitchPosition(CDipSwitchPosition& position, CScanDIPswitch& dip);
  int UnbindDipSwitchPosition(const CDipSwitchPosition& position, CScanDIPswitch& dip);
  // Every bit the wheel's type uses; every position of the DIP switch.
  int BindThumbWheel(CScanThumbWheel& wheel);
  int UnbindThumbWheel(CScanThumbWheel& wheel);
  int BindDipSwitch(CScanDIPswitch& dip);
  int UnbindDipSwitch(CScanDIPswitch& dip);
  // Every row, writing the level of the switch's state into its cell.
  int BindMultiSwitch(CScanMulti& multi);
  int UnbindMultiSwitch(CScanMulti& multi);

  // Update/Replace BSDL: the dialog, then the new device takes the old one's
  // names, place and settings and its place in the chain, and the old one is
  // deleted. pos is the device's place in m_listDevices. nMode matches pins by
  // number (0) or by name (1). Objects of an old pin move to its counterpart;
  // without one (or without the cell an object uses) they are unbound.
  void ReplaceDevice(CScanObj& device, OwnedList<CScanObj>::iterator pos);
  void TransferDeviceBindings(CScanObj& oldDevice, CScanObj& newDevice, int nMode);
  void RebindPinObjects(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice);
  void RebindPinSevenSegLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinHexLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinToggles(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice);
  void RebindPinThumbWheels(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinBarGraphLeds(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinDipSwitches(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void RebindPinMultiSwitches(CScanPin& oldPin, CScanPin& newPin, CScanObj& newDevice, int nMode);
  void UndefinePinObjects(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinLeds(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinSevenSegLeds(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinHexLeds(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinToggles(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinThumbWheels(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinBarGraphLeds(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinDipSwitches(CScanPin& oldPin, CScanObj& oldDevice);
  void UndefinePinMultiSwitches(CScanPin& oldPin, CScanObj& oldDevice);

  // Document commands: New, Add Device and its layout, closing and Exit,
  // Refresh Parts, Package Builder and About.
  void OnFileNew();
  void OnAddDevice();
  void AddDeviceFromKey();
  void BrowseBsdlFile();
  // Sets *pbError to 1 when the device of the scan file being read cannot be built.
  void AddDeviceFromScanFile(int* pbError);
  void AutoPlaceDevice(OwnedList<CScanObj>::iterator pos);
  void PlaceDevice(CScanObj& device, int nAnchorY, int nAnchorX);
  // Makes the canvas reach two spacings past a right or bottom edge that lies
  // beyond it; 1 when it grew.
  int GrowCanvasToReach(int nRight, int nBottom);
  // How far the canvas reaches for an edge: two spacings past it.
  int CanvasReachPast(int nEdge) const;
  // The questions of closing; 1 when the document may close.
  int CanCloseDocument();
  // The questions, then the frame closes. Returns 1 when it closed.
  virtual int OnCloseDocument();
  void OnAppExit();
  void OnRefreshParts();
  void OnPackageBuilder();
  void OnAppAbout();
  // Reads every file of bsdl/aTestBsdls under the work folder as a BSDL file
  // and lists the bad ones in BadBsdlFiles.log in the current folder; anything
  // that is not a regular file is left out.
  void TestBsdlDirectory();
  // Save As for the save questions; 1 when the file was written. Anything else
  // keeps the document open.
  virtual int DoFileSaveAs();
  // File, Open, Save, Save As and the four recent files (the scan file commands).
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileMruFile1();
  void OnFileMruFile2();
  void OnFileMruFile3();
  void OnFileMruFile4();
  // The script's Save As: 1 when the file was written.
  virtual int DoScriptSaveAs();

  // The script recorder's script: its file commands (they return at once while a
  // script plays), reading and closing. PromptScriptFileName leaves the chosen
  // path in m_strScriptSavePath (mode "SAVE") or m_strScriptPath ("NEW", "OPEN"),
  // emptied on Cancel. ReadScriptFile returns 0, after its message, when the
  // file cannot be opened; the previous script stays. CloseScriptFile returns 0
  // when the user cancelled or the changed script could not be saved.
  void OnScriptNew();
  void OnScriptOpen();
  void OnScriptSave();
  void OnScriptSaveAs() { DoScriptSaveAs(); }
  void PromptScriptFileName(const std::string& strCaption, const std::string& strMode,
                            const std::string& strInitialName);
  int ReadScriptFile(const std::string& strMode);
  // The lines of file (not read in mode "NEW") become the script.
  void ParseScriptFile(const std::string& strMode, CLineReader& file);
  void AddScriptHeader();
  int CloseScriptFile();
  // The number of lines that really exist, however the count and arrays disagree.
  int ScriptLineCount() const;
  void AppendScriptLine(std::string strLine, unsigned nMark);
  // Offers to save a changed script before another replaces it; strPath and
  // strName are the script's and follow a Save As. 0 when a wanted save failed.
  int SaveScriptBeforeReplacing(std::string& strPath, std::string& strName);
  // Chooses a script (mode "NEW" or "OPEN"), asks to save the current one and reads
  // the new one; 0, with the previous script and path kept, when any step fails.
  int ReplaceScript(const std::string& strTitle, const std::string& strMode);
  // Hands the whole script to the script viewer and refills it, if it is shown.
  void FillSvfViewer();
  // Gives the viewer (which must exist) the lines, marks, file and current line,
  // each row showing its own line; the caller fills the list.
  void CopyScriptToViewer();
  // Gives the viewer the marks, redraws the row and keeps the rows below it in sight.
  void ShowMarkInViewer(int nIndex);
  // Gives the viewer the marks and the current line; rows whose mark changed
  // show the new one.
  void ShowMarksInViewer();
  // Empties the script and its marks; the files and the log stay as they are.
  void EmptyScript();
  // The viewer's deletion, undo and undo copies belong to a script that is
  // gone: they are dropped, never taken.
  void DropSvfViewerEdits();
  // Writes every line to strPath and clears m_bScriptModified; 0, after the
  // message, when the file cannot be written.
  int WriteScriptFile(const std::string& strPath);
  // The script's lines: the next step marker, inserting at the current line,
  // the current-line search and the marks, which the viewer follows.
  std::string MakeStepLine();
  void InsertScriptLine(const std::string& strLine);
  void MarkFirstStepCurrent();
  int FindFirstStepLine() const;
  void ClearLineMark(unsigned nMark);
  // No line shows the current mark any more; a breakpoint under it stays.
  void ClearCurrentMarks();
  void ClearLineMarkIf(int nIndex, unsigned nMark);
  void SetLineMark(int nIndex, unsigned nMark);
  void RefreshSvfViewer();
  // The script and log viewers: showing them (nothing when shown already), a
  // breakpoint action of the script viewer on the marks, and taking over the
  // deletions and the undo made in the viewer. The take acts only on a pending
  // request of a shown viewer and returns 1 when it took one. Everything that
  // reads or changes the script takes them first, so that no line index and
  // no copy of the viewer's is older than the other.
  void OnViewSvfFile();
  void OnViewLogFile();
  void ApplySvfViewerAction(int nAction, int nLine);
  int TakeSvfViewerEdits();
  // The script's lines were deleted, brought back or inserted: anNewIndex gives
  // each of the nOldLines lines its index now, or -1 when it is gone. The
  // current line, the open loops' lines and the redo line follow their lines.
  void MoveScriptLineIndices(const std::vector<int>& anNewIndex, int nOldLines);
  // Make Current Line: the open loops become the loops that enclose the line,
  // outermost first. One that was open keeps its remaining count; one whose
  // "!LOOP" was not played opens on its last pass.
  void OpenLoopsEnclosing(int nLine);
  // The count of a "!LOOP" line, given the rest after its keyword: -1 until Esc.
  static int LoopCountOf(std::string strRest);
  // Why the viewer may not delete these lines now, or empty: a run that goes
  // on needs its current line and its open loops' "!LOOP" and "!END_LOOP".
  std::string SvfDeletionRefusal(const std::vector<int>& anLines) const;
  // The log of play runs: written out and forgotten, or dropped. SaveLogFile
  // writes only to a name the session holds, claimed when it began or now, and
  // returns 0, after its message, when the file could not be written; the log
  // is then kept.
  int SaveLogFile();
  // Closing the program writes the pending log as closing the recorder does:
  // false when it could not be written. Given pstrFailure, a program ending
  // without windows, the message goes there instead of a message box.
  bool SaveLogOnClose(std::string* pstrFailure = nullptr);
  void ClearLog();
  // A new log session under the next free log file name, and its lines.
  void StartLogSession();
  void AppendLogLine(const std::string& strLine);
  // Sets m_strLogPath to the next free name beside the script and claims it;
  // empty, after a message, when every number is taken.
  void MakeLogFileName();
  // Claims a log file name for this session; a test can fill the folder.
  virtual CFileClaim::Result ClaimLogFileName(const std::string& strPath);
  // The check before play: 1 when the script may be played, else 0 after its
  // problems were listed. CheckStepOrder returns 0 when the user gave up
  // playing; CheckLoopPairs 0 when a loop line has no partner.
  int CheckSvfScript();
  int CheckStepOrder();
  int CheckLoopPairs() const;
  // Numbers the step markers 0, 1, 2, ... in line order and sets m_nNextStep;
  // the callers refresh the viewer.
  void RenumberScriptSteps();
  // The authoring commands: each runs its dialog and changes the script only
  // after OK.
  void AddUserComment();
  void AddUserPrompt();
  void AddUserQuery();
  void AddLoop();
  // The player's Break On Error dialogs; the first returns "OK", "CONTINUE" or "".
  std::string ShowBreakOnError();
  void ShowBreakOnErrorStop();

  // The Add menu's objects. Each opens its dialog; only OK changes the document.
  void OnAddLed() { if (!m_bScriptPlaying) AddLed(0); }
  void OnAddLatchingLed() { if (!m_bScriptPlaying) AddLed(1); }
  void AddLed(int nLatching);
  void OnAddPowerLed();
  void OnAddToggleSwitch() { if (!m_bScriptPlaying) AddToggleSwitch(0); }
  void OnAddMomentarySwitch() { if (!m_bScriptPlaying) AddToggleSwitch(1); }
  void AddToggleSwitch(int nMomentary);
  void OnAddHexThumbWheel() { if (!m_bScriptPlaying) AddThumbWheel(0); }
  void OnAddDecThumbWheel() { if (!m_bScriptPlaying) AddThumbWheel(1); }
  void OnAddSevenSegThumbWheel() { if (!m_bScriptPlaying) AddThumbWheel(2); }
  // nType: 0 hexadecimal, 1 decimal, 2 seven-segment.
  void AddThumbWheel(int nType);
  void OnAddHexLed();
  void OnAddDipSwitch();
  void OnAddMultiSwitch();
  void OnAddBarGraphLed();
  void OnAddSevenSegLed();
  void OnAddTextBox();
  // Every LED and switch at once: the bulk dialog's rows replace them all.
  void OnAddLedsAndSwitches();
  void OnBulkLedsAndSwitches() { OnAddLedsAndSwitches(); }
  void OnBulkAutoToggle() { OnAddLedsAndSwitches(); }
  // Net names, marks and colours of every pin with a cell, edited in place.
  void OnAddNetNames();
  void OnBulkNetNames() { OnAddNetNames(); }
  void OnBulkMarkPins() { OnAddNetNames(); }

  // Modify: the object's dialog on its current settings; OK moves its binding
  // to the pin chosen, Cancel changes nothing. The object stays owned by its list.
  void ModifyLed(CScanLED& led);
  void ModifyToggleSwitch(CScanToggle& toggle);
  void ModifySevenSegLed(CScan7SegLED& display);
  void ModifyThumbWheel(CScanThumbWheel& wheel);
  void ModifyBarGraphLed(CScanBarGraphLED& display);
  void ModifyHexLed(CScanHex7SegLED& display);
  void ModifyDipSwitch(CScanDIPswitch& dip);
  void ModifyMultiSwitch(CScanMulti& multi);

  // Selection and marks.
  void ClearSelection();
  void OnClearMarkedPins();
  void OnClearAllLatchingLeds();

  // Edit: Select All, Delete and Duplicate. A copy gets the next name of its
  // kind, stands 16 units right and below its source, binds where the source
  // binds and takes over its selection; copies of objects selected with a
  // device move onto the device's copy.
  void OnEditSelectAll();
  void OnEditDelete() { DeleteSelection(); }
  void OnEditDuplicate();
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(1); }
  // Refused while scanning. Objects bound to a deleted device stay on the
  // canvas, losing the bindings to it.
  void DeleteSelection();
  void DuplicateSelection();
  void DeleteSelectedDevices();
  void DeleteSelectedTextBoxes();
  void DeleteSelectedLeds();
  void DeleteSelectedSevenSegLeds();
  void DeleteSelectedHexLeds();
  void DeleteSelectedBarGraphLeds();
  void DeleteSelectedToggles();
  void DeleteSelectedThumbWheels();
  void DeleteSelectedDipSwitches();
  void DeleteSelectedMultiSwitches();
  void DuplicateSelectedTextBoxes();
  void DuplicateSelectedLeds();
  void DuplicateSelectedSevenSegLeds();
  void DuplicateSelectedHexLeds();
  void DuplicateSelectedBarGraphLeds();
  void DuplicateSelectedToggles();
  void DuplicateSelectedMultiSwitches();
  void DuplicateSelectedThumbWheels();
  void DuplicateSelectedDipSwitches();
  void DuplicateSelectedDevices();
  // Copies every field of the source bit into the wheel's bit and binds the
  // wheel by it when the wheel's type uses that bit.
  void CopyThumbWheelBit(const CThumbWheelBit& source, CThumbWheelBit& target, CScanThumbWheel& wheel);

  // Port: the Port command, reopening a scan file's pod, completing a new port
  // and the change through the port icon.
  void OnAddPort();
  int AutoSelectUsbPod();
  void ApplyPortSettings();
  void ChangePort();

  // Zoom and grid. Every position is held in canvas pixels of the current zoom,
  // so a zoom change multiplies them all by m_nZoom / m_nPrevZoom.
  void OnZoom1x() { SetZoom(1); }
  void OnZoom2x() { SetZoom(2); }
  void OnZoom4x() { SetZoom(4); }
  void OnZoomSmaller();
  void OnZoomBigger();
  void RescaleForZoom();
  // A point of the previous zoom's canvas on the current one, as RescaleForZoom
  // moves every position.
  CPoint ScaledForZoom(CPoint pt) const;
  void RescalePort();
  void RescaleDevices();
  void RescalePowerLed();
  void RescaleTextBoxes();
  void RescaleLeds();
  void RescaleSevenSegLeds();
  void RescaleHexLeds();
  void RescaleToggles();
  void RescaleMultiSwitches();
  void RescaleThumbWheels();
  void RescaleBarGraphs();
  void RescaleDipSwitches();
  void SnapAllToGrid();
  void OnGrid1Pixel();
  void OnGrid4Pixels() { SetGridForZoom(2); }
  void OnGrid8Pixels() { SetGridForZoom(4); }
  void OnGrid16Pixels() { SetGridForZoom(8); }
  // The views take over the canvas size; none when no view is attached. The hint
  // is the view's (CZelvorView::kHintNone, kHintNewContents, kHintZoom).
  void UpdateAllViews(int nHint = 0);
  // Grows the canvas where a device box or an object the View settings show lies
  // past it, whatever the window shows: to a device's edge plus two spacings,
  // which holds the chain's line too, and to an object's place plus its kind's
  // margin, which holds its label. A side nothing lies past keeps its value; 1
  // when the canvas grew.
  int GrowCanvasToContents();
  // For a command that places or edits objects, or shows a kind of them, without
  // updating the views: the same growth, and the views updated only when the
  // canvas grew, so that an object placed inside the canvas leaves it as it was.
  void GrowCanvasToPlacedObjects();

  // The View and Options switches.
  void OnViewScanChain() { FlipAndRedraw(m_bShowScanChain); }
  void OnViewLeds() { FlipShownKind(m_bShowLeds); }
  void OnViewSwitches() { FlipShownKind(m_bShowSwitches); }
  void OnViewShowLines() { FlipAndRedraw(m_bShowLines); }
  void OnViewShowTextBoxes() { FlipShownKind(m_bShowTextBoxes); }
  void OnAutoPlaceParts();
  void OnHighlightDevicesInExtest();
  void OnShowExtestEntryWarning() { m_bShowExtestEntryWarning = !m_bShowExtestEntryWarning; }
  void OnShowExtestExitWarning() { m_bShowExtestExitWarning = !m_bShowExtestExitWarning; }
  void OnShowSwitchExtestWarning() { m_bShowSwitchExtestWarning = !m_bShowSwitchExtestWarning; }
  void OnShowSwitchScanWarning() { m_bShowSwitchScanWarning = !m_bShowSwitchScanWarning; }

  // Configuration Preferences, given the main window's screen rectangle: the
  // sheet, its values applied on OK and the configuration file written.
  void OnConfigPreferences(int nLeft, int nTop, int nRight, int nBottom);

  // Command states.
  void OnUpdateAddDevice(CCmdUI* pCmdUI);
  void OnUpdateAddPort(CCmdUI* pCmdUI);
  void OnUpdateAddLed(CCmdUI* pCmdUI);
  void OnUpdateAddPowerLed(CCmdUI* pCmdUI);
  void OnUpdateAddLatchingLed(CCmdUI* pCmdUI);
  void OnUpdateAddSevenSegLed(CCmdUI* pCmdUI);
  void OnUpdateAddHexLed(CCmdUI* pCmdUI);
  void OnUpdateAddBarGraphLed(CCmdUI* pCmdUI);
  void OnUpdateAddLedsAndSwitches(CCmdUI* pCmdUI);
  void OnUpdateAddNetNames(CCmdUI* pCmdUI);
  void OnUpdateAddToggleSwitch(CCmdUI* pCmdUI);
  void OnUpdateAddMomentarySwitch(CCmdUI* pCmdUI);
  void OnUpdateAddDipSwitch(CCmdUI* pCmdUI);
  void OnUpdateAddMultiSwitch(CCmdUI* pCmdUI);
  void OnUpdateAddHexThumbWheel(CCmdUI* pCmdUI);
  void OnUpdateAddDecThumbWheel(CCmdUI* pCmdUI);
  void OnUpdateAddSevenSegThumbWheel(CCmdUI* pCmdUI);
  void OnUpdateAddTextBox(CCmdUI* pCmdUI);
  void OnUpdateBulkLedsAndSwitches(CCmdUI* pCmdUI);
  void OnUpdateBulkNetNames(CCmdUI* pCmdUI);
  void OnUpdateBulkMarkPins(CCmdUI* pCmdUI);
  void OnUpdateBulkAutoToggle(CCmdUI* pCmdUI);
  void OnUpdateClearLatchingLeds(CCmdUI* pCmdUI);
  void OnUpdateEditRefreshParts(CCmdUI* pCmdUI);
  void OnUpdateResetScanChain(CCmdUI* pCmdUI);
  void OnUpdateDeviceCount(CCmdUI* pCmdUI);
  void OnUpdateValidateBsdl(CCmdUI* pCmdUI);
  void OnUpdatePackageBuilder(CCmdUI* pCmdUI);
  void OnUpdateEditDelete(CCmdUI* pCmdUI);
  void OnUpdateEditDuplicate(CCmdUI* pCmdUI);
  void OnUpdateFileNew(CCmdUI* pCmdUI);
  void OnUpdateFileOpen(CCmdUI* pCmdUI);
  void OnUpdateFileSave(CCmdUI* pCmdUI);
  void OnUpdateFileSaveAs(CCmdUI* pCmdUI);
  void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
  void OnUpdateViewScanChain(CCmdUI* pCmdUI);
  void OnUpdateViewLeds(CCmdUI* pCmdUI);
  void OnUpdateViewSwitches(CCmdUI* pCmdUI);
  void OnUpdateViewShowLines(CCmdUI* pCmdUI);
  void OnUpdateViewShowTextBoxes(CCmdUI* pCmdUI);
  void OnUpdateAutoPlaceParts(CCmdUI* pCmdUI);
  void OnUpdateHighlightDevicesInExtest(CCmdUI* pCmdUI);
  void OnUpdateShowExtestEntryWarning(CCmdUI* pCmdUI);
  void OnUpdateShowExtestExitWarning(CCmdUI* pCmdUI);
  void OnUpdateShowSwitchExtestWarning(CCmdUI* pCmdUI);
  void OnUpdateShowSwitchScanWarning(CCmdUI* pCmdUI);
  void OnUpdateZoom1x(CCmdUI* pCmdUI);
  void OnUpdateZoom2x(CCmdUI* pCmdUI);
  void OnUpdateZoom4x(CCmdUI* pCmdUI);
  void OnUpdateGrid1Pixel(CCmdUI* pCmdUI);
  void OnUpdateGrid4Pixels(CCmdUI* pCmdUI);
  void OnUpdateGrid8Pixels(CCmdUI* pCmdUI);
  void OnUpdateGrid16Pixels(CCmdUI* pCmdUI);
  void OnUpdateFilePrint(CCmdUI* pCmdUI);
  void OnUpdateFilePrintPreview(CCmdUI* pCmdUI);
  void OnUpdateParallelPortTester(CCmdUI* pCmdUI);

 private:
  void EnableUnlessScriptPlays(CCmdUI* pCmdUI) const { pCmdUI->Enable(!m_bScriptPlaying); }
  // The 1X, 2X and 4X commands.
  void SetZoom(int nZoom);
  // A grid entry named by its size at zoom 2, given here at zoom 1.
  void SetGridForZoom(int nPixelsAtZoom1);
  void FlipAndRedraw(int& bFlag) {
    bFlag = !bFlag;
    m_bDirty = m_bViewChanged = 1;
  }
  // The canvas reaches only the objects of kinds shown, so a kind turned on may
  // lie past it; one turned off leaves it as it was.
  void FlipShownKind(int& bFlag) {
    FlipAndRedraw(bFlag);
    GrowCanvasToPlacedObjects();
  }
  int FileCommandsAllowed() const { return !m_bScriptPlaying && !m_bFlashProgOpen && !m_spiSetup.m_bSpiProgOpen; }
  // Ticked when the grid is nPixels at zoom 1, scaled by the zoom.
  void TickGrid(CCmdUI* pCmdUI, int nPixelsAtZoom1) const;
  void ReportMissingTable(const std::string& strPath) const;
  // SaveLogFile without its message box: 0 with the message in strFailure.
  int WriteLogFile(std::string& strFailure);
  void ReportFullTable(const std::string& strPath, int nCapacity) const;
  // The custom package types and their display texts, paired entry for entry;
  // custom index files out of step are reported and give the packages all
  // three name.
  void ReadCustomTypeLists(std::vector<std::string>& astrTypes, std::vector<std::string>& astrDims);
  void ApplyConfigSetting(const std::string& strTag, const std::string& strValue);
  void ShowFrameBars();
  // The devices in EXTEST or INTEST, each name followed by the separator or, with
  // bTrailing clear, separated by it; pnLastMode gets the last one's mode.
  std::string ExtestDeviceList(const char* pszSeparator, bool bTrailing, int* pnLastMode) const;
  // The exit warning when devices are left in EXTEST or INTEST; 1 to go on.
  int ConfirmExtestExit(bool bTrailingComma);
  // "Do you want to save current file?"; 1 to go on, 0 when the user cancelled or
  // the save did not happen.
  int AskSaveDocument();
  void ShowBsdlErrors(const CScanObj& device) const;
  void MatchManufacturers(CScanObj& device) const;
  // Numbers, names and inserts a valid new device at the marker; its position.
  OwnedList<CScanObj>::iterator InsertNewDevice(std::unique_ptr<CScanObj> device);
  void GrowExtentsToDevice(const CScanObj& device);
  int LeftMargin() const;
  // Makes a port into m_pPort; 1 when it is usable. A failed port is closed.
  int CreateDocumentPort(int nCableType, int nPodId, int nPodIndex, int nTckIndex);
  // Unloads the library the pod search left loaded while no port uses it.
  void ReleasePodSearch();
  static void ShowPodUnavailable();
  // Puts a new object at the next new-object position on the document's grid.
  template <class T>
  void PlaceNewObject(T& obj) {
    const CPoint pt = NextNewObjectPosition();
    obj.m_nX = pt.x;
    obj.m_nY = pt.y;
    obj.m_nGrid = m_nGridSize;
    // A text box reaches as far as its text: measured in its place, so that the
    // canvas reaches it before it is drawn.
    if constexpr (requires { obj.SetExtentFromText(); }) obj.SetExtentFromText();
  }
  // Places a new object, appends it to its list and makes it the only
  // selected object, on a canvas that reaches it.
  template <class T>
  T* AddNewObject(std::unique_ptr<T> obj, OwnedList<T>& list, SelectionList<T>& selection) {
    PlaceNewObject(*obj);
    T* p = obj.get();
    list.push_back(std::move(obj));
    ClearSelection();
    p->m_bSelected = 1;
    selection.push_back(p);
    GrowCanvasToPlacedObjects();
    return p;
  }
  // Delete and Duplicate follow a selection list that is not empty.
  template <class T>
  void EnableEditsFor(const SelectionList<T>& selection) {
    if (!selection.empty()) m_bCanDelete = m_bCanDuplicate = 1;
  }
  // The pin of the device whose three cell numbers are these, or nullptr.
  static CScanPin* FindPinByCells(CScanObj& device, int nInputCell, int nOutputCell, int nControlCell);

 public:
  // Owned objects.
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  std::unique_ptr<CJtagPort> m_pPort;

  // 1. Layout and canvas.
  CPoint m_ptNewObject;
  int m_nNewObjectCascade = 0;
  int m_nCanvasWidth = 1000;
  int m_nCanvasHeight = 1000;
  int m_nCanvasMaxWidth = 1000;
  int m_nCanvasMaxHeight = 1000;
  int m_nDeviceNumber = 0;
  int m_nSpace = 40;
  int m_nExtentRight = 0;
  int m_nExtentBottom = 0;
  int m_nExtentLeft = 1000;
  int m_nExtentTop = 1000;
  int m_nLastDeviceRight = 0;
  int m_nRowBottom = 0;
  int m_nDuplicateCount = 0;
  int m_nBulkAddDevicesPerColumn = 8;
  int m_nBulkAddVertSpace = 16;
  int m_nBulkAddHorizSpace = 10;
  // 2. Chain state.
  int m_bPortDefined = 0;
  int m_bHasDevices = 0;
  int m_bScanning = 0;
  int m_bSkipConfigRead = 0;
  int m_bAutoSelectPod = 0;
  int m_bPortChosen = 0;
  std::string m_strPodName;
  // 3. Folders and files; m_strWorkDir ends with a separator.
  std::string m_strWorkDir;
  std::string m_strDefaultBsdlDir;
  std::string m_strDefaultScanDir;
  std::string m_strLastScanDir;
  std::string m_strDefaultSvfDir;
  std::string m_strDefaultNetDir;
  std::string m_strDefaultFlashDir;
  std::string m_strStartupScnFile;
  int m_bUseStartupScnFile = 0;
  int m_bStartupPending = 1;
  // 4. View and warning switches.
  int m_bShowStatusBar = 1;
  int m_bShowMainToolbar = 1;
  int m_bShowScanChain = 1;
  int m_bShowLeds = 1;
  int m_bShowSwitches = 1;
  int m_bShowLines = 1;
  int m_bShowTextBoxes = 1;
  int m_bAutoPlaceParts = 1;
  int m_bHighlightDevicesInExtest = 1;
  int m_bShowExtestEntryWarning = 1;
  int m_bShowExtestExitWarning = 1;
  int m_bShowSwitchExtestWarning = 1;
  int m_bShowSwitchScanWarning = 1;
  // 5. Edit state.
  int m_bNewCancelled = 0;
  int m_bDirty = 0;
  int m_bAllSelected = 0;
  int m_bCanDelete = 0;
  int m_bCanDuplicate = 0;
  // 6. Main window.
  int m_nDefaultWindowWidth = 768;
  int m_nDefaultWindowHeight = 537;
  int m_nDefaultWindowX = 88;
  int m_nDefaultWindowY = 88;
  // 7. Port choice; pod types are cable types 48 and 32, m_nPodSpeed a TCK rate index.
  int m_nPodId = 0;
  int m_bPodById = 0;
  int m_nPortType = 0;
  int m_nDefaultPortPod = 48;
  int m_nDefaultPortAddr = -1;
  int m_nDefaultPodSpeed = 4;
  std::string m_strDefaultPortName;
  int m_nPortPod = 48;
  int m_nPortAddr = -1;
  std::string m_strPortName;
  int m_nPodSpeed = 1;
  int m_nPodIndex = 0;
  int m_nEmu0State = 0;
  int m_nEmu1State = 0;
  // 8. Chain lists, the head of m_listDevices nearest TDO.
  OwnedList<CScanObj> m_listDevices;
  SelectionList<CScanObj> m_listSelDevices;
  SelectionList<CScanTextBox> m_listSelTextBoxes;
  SelectionList<CScanLED> m_listSelLeds;
  SelectionList<CScan7SegLED> m_listSelSevenSegs;
  SelectionList<CScanHex7SegLED> m_listSelHexSevenSegs;
  SelectionList<CScanToggle> m_listSelToggles;
  SelectionList<CScanMulti> m_listSelMultis;
  SelectionList<CScanThumbWheel> m_listSelThumbWheels;
  SelectionList<CScanBarGraphLED> m_listSelBarGraphs;
  SelectionList<CScanDIPswitch> m_listSelDipSwitches;
  // 9. Chain insertion marker: the devices it stands between, nullptr for none
  // (m_posInsertAfter none: insert at the head; m_posInsertBefore none: the end).
  CScanObj* m_posInsertAfter = nullptr;
  CScanObj* m_posInsertBefore = nullptr;
  // 10. View refresh.
  int m_bExtentsChanged = 0;
  int m_bAddDeviceByKey = 0;
  int m_bViewChanged = 0;
  int m_nZoom = 2;
  int m_nPrevZoom = 2;
  // 11. Name counters.
  int m_nThumbWheelCount = 0;
  int m_nSevenSegCount = 0;
  int m_nLedCount = 0;
  int m_nToggleCount = 0;
  int m_nMultiCount = 0;
  int m_nHexLedCount = 0;
  int m_nBarGraphCount = 0;
  int m_nDipSwitchCount = 0;
  // 12. Power LED.
  std::unique_ptr<CScanPowerLED> m_pPowerLed;
  int m_bPowerLed = 0;
  // 13. Object lists.
  OwnedList<CScanTextBox> m_listTextBoxes;
  OwnedList<CScanLED> m_listLeds;
  OwnedList<CScanToggle> m_listToggles;
  OwnedList<CScanMulti> m_listMultis;
  OwnedList<CScan7SegLED> m_listSevenSegs;
  OwnedList<CScanHex7SegLED> m_listHexSevenSegs;
  OwnedList<CScanThumbWheel> m_listThumbWheels;
  OwnedList<CScanBarGraphLED> m_listBarGraphs;
  OwnedList<CScanDIPswitch> m_listDipSwitches;
  // 14. Paths of the file dialogs.
  std::string m_strBsdlFilePath;
  std::string m_strSavePath;
  std::string m_strOpenPath;
  // 15. Scan-file reading.
  std::vector<std::string> m_astrScanLines;
  int m_nScanLines = 0;
  std::string m_strScanDeviceText;
  int m_nScanDeviceValue = 0;
  std::string m_strScanPackage;
  // 16. Package tables; the first m_nCustomPkgCount entries of m_aPkgPinFile are custom.
  std::vector<CPackageEntry> m_aPkgPinFile;
  std::vector<std::string> m_astrPkgTypes;
  std::vector<std::string> m_astrPkgTypeDims;
  int m_nPkgPinFileCount = 0;
  int m_nPkgTypeCount = 0;
  int m_nCustomPkgCount = 0;
  // The custom entries at the head of m_astrPkgTypes and m_astrPkgTypeDims:
  // m_nCustomPkgCount when the custom index files are in step, else the
  // packages all three name. New devices get it as their custom count.
  int m_nCustomPkgTypeCount = 0;
  // 17. Scan-file revision state.
  std::string m_strScanFileRev;
  int m_bScanFileRev20 = 0;
  int m_bScanFileRev21 = 0;
  // 18. Manufacturer tables.
  std::vector<CJedecMfrEntry> m_aJedecMfr;
  std::vector<CFlashMfrEntry> m_aFlashMfr;
  int m_nJedecMfr = 0;
  int m_nFlashMfr = 0;
  // 19. Snapping grid, in canvas pixels of the current zoom.
  int m_nGridSize = 8;
  // 20. Script state. Only the first m_nScriptLines entries of m_astrScript and
  // m_anLineMark are lines: take the count from it, never from an array.
  int m_bScriptRecorderOpen = 0;
  std::string m_strScriptSavePath;
  std::string m_strScriptPath;
  std::string m_strScriptName;
  std::string m_strLogPath;
  int m_nScriptLines = 0;
  std::vector<std::string> m_astrScript;
  std::vector<unsigned> m_anLineMark;
  int m_bScriptModified = 0;
  std::unique_ptr<CDlgViewSvfFile> m_pSvfViewer;
  std::unique_ptr<CDlgViewLogFile> m_pLogViewer;
  int m_nNextStep = 0;
  int m_nCurrentLine = 0;
  // The line a deletion made current in place of the deleted current line,
  // while no other command has moved the current line: Undo Delete then makes
  // the line current before the deletion current again. -1 otherwise.
  int m_nDeletionCurrentLine = -1;
  std::vector<std::string> m_astrLog;
  int m_nLogLines = 0;
  int m_nLogFileNumber = 0;
  // The session's log file, made empty when the session began, so that
  // another program on the same folder numbers its own log past it.
  CFileClaim m_logClaim;
  // The player's open loops: iterations (-1 until Esc), "!LOOP" line, iterations left.
  std::vector<int> m_adwLoopCount;
  std::vector<int> m_anLoopLine;
  std::vector<int> m_anLoopRemaining;
  int m_nActiveLoop = -1;
  int m_nRedoLine = -1;
  int m_bRedoArmed = 0;
  int m_bAnyCheckFailed = 0;
  int m_bRunFailed = 0;
  int m_nRedoCount = 0;
  // The last user prompt's text as written after its keyword, for the redo offer.
  std::string m_strPromptText;
  // The MASK that an SDR without one takes: the last one given while the SDR
  // length stayed the same, empty for all ones. The length is -1 before the
  // first SDR of a run.
  int m_nSdrMaskLength = -1;
  std::string m_strSdrMask;
  // A check failed since the current play call or step began.
  int m_bErrorFound = 0;
  int m_bShowPlayerNote = 1;
  int m_bLogCompleteDue = 0;
  int m_bLogSessionPending = 0;
  int m_bBreakOnError = 0;
  int m_bShiftDataOnce = 0;
  int m_bScriptPlaying = 0;
  // 21. Flash state.
  int m_bFlashProgOpen = 0;
  int m_bFlashSetupValid = 0;
  CFlashSetupRecord m_flashSetup;
  std::unique_ptr<CDlgFlashProgStatus> m_pFlashStatusDlg;
  std::unique_ptr<CDlgRetrievingPromData> m_pPromDataDlg;
  CSpiFlashSetupRecord m_spiSetup;

  // The frame whose bars the configuration shows or hides; not owned, may be null.
  CMainFrame* m_pMainFrame = nullptr;
  // The canvas view, which sets and clears it; not owned, may be null.
  CZelvorView* m_pView = nullptr;

 private:
  std::string m_strTitle = "Untitled";
};

}  // namespace tavrin
