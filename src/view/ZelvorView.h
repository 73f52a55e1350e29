#pragma once
// The one canvas view. It owns the 80 ms heartbeat that blinks the insertion
// marker, watches the board's power, runs the scan cycle of the whole chain and
// redraws the canvas; the scan command; and the drawing of the port, the devices,
// their chain lines, pins, indicators and switches onto the primary surface; and
// the left mouse button (selection, dragging, the rubber band, hover texts and
// switch clicks, each in a file of its own). The canvas widget owns the view,
// forwards its window events and shows the primary surface; the document, the
// port and the devices belong to the document.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/CmdUI.h"
#include "platform/DrawSurface.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Ui.h"

namespace tavrin {

class CZelvorDoc;
class CFlashEngine;
class CSpiFlashEngine;
class CScanObj;
class CScanPin;
class IViewHost;
class CScanLED;
class CScan7SegLED;
class CScanHex7SegLED;
class CScanBarGraphLED;
class CScanToggle;
class CScanMulti;
class CScanThumbWheel;
class CScanDIPswitch;
class CScriptPlayer;
class CScanTextBox;
struct CThumbWheelBit;

// How an outline is drawn: a solid pen centres its width on the rectangle's edge,
// an inside-frame pen keeps it inside.
struct CPen {
  COLORREF color = 0;
  int width = 1;
  bool insideFrame = false;
};

// One entry of the canvas palette of 8-bit displays.
struct CPaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};

class CZelvorView : public ITimerTarget {
 public:
  static constexpr unsigned kTimerId = 1;
  static constexpr unsigned kTickMs = 80;
  // The marker changes on every sixth tick.
  static constexpr int kBlinkTicks = 5;
  static constexpr int kMarkerWidth = 3;
  static constexpr int kMarkerHeight = 20;
  static constexpr int kBitmapCount = 29;
  static constexpr unsigned kScanCommand = 32782;

  // Pixel formats of ColorIndexToPixel. Our surfaces are always 32-bit.
  enum PixelFormat { kFormat8Bit = 0, kFormat16Bit = 1, kFormat24Bit = 2, kFormat32Bit = 3 };
  enum PaletteFlags : std::uint8_t { kPaletteExplicit = 0x02, kPaletteNoCollapse = 0x04 };

  // The canvas bitmaps, in member order.
  enum Bitmap : int {
    kBmpPortLpt1,
    kBmpPortUsb,
    kBmpPortUsbAltera,
    kBmpPortUsbXilinx,
    kBmpPortUsbAmontec,
    kBmpPortUsbAnalogDev,
    kBmpPortUsbSpecDig,
    kBmpOmvyrePortUsb,
    kBmpOmvyrePortUsb2,
    kBmpLed,
    kBmpSelLed,
    kBmpLatchLed,
    kBmpSelLatchLed,
    kBmp7SegLedBox,
    kBmp7SegLedSegs,
    kBmpBarGraphLedBox,
    kBmpSelBarGraphLedBox,
    kBmpBarGraphLedSegs,
    kBmpDipSwitchBox,
    kBmpSelDipSwitchBox,
    kBmpDipSwitches,
    kBmpToggle,
    kBmpSelToggle,
    kBmpMomentary,
    kBmpSelMomentary,
    kBmpMulti,
    kBmpSelMulti,
    kBmpThumbWheel,
    kBmpSelThumbWheel,
  };
  // File names in the Bitmaps folder, in member order.
  static const std::array<const char*, kBitmapCount> kBitmapFiles;

  // Neither is owned; both outlive the view.
  CZelvorView(CZelvorDoc& doc, IViewHost& host);
  ~CZelvorView() override;
  CZelvorView(const CZelvorView&) = delete;
  CZelvorView& operator=(const CZelvorView&) = delete;

  CZelvorDoc* GetDocument() const { return &m_doc; }

  // ---- Window events the widget forwards --------------------------------------

  // Once, when the widget is shown: scroll sizes, marker, surfaces and bitmaps,
  // then the heartbeat.
  void OnInitialUpdate();
  // The heartbeat; the platform timer drives it. The id is not examined.
  void OnTimer(unsigned nIDEvent) override;
  // The window was exposed by something other than the view's own Present (shown,
  // uncovered): the marker is placed and shown, the new-object point is taken
  // from the centre of the client area, and the next tick repaints everything.
  void OnDraw();
  // What OnUpdate is told about the change.
  enum : int {
    kHintNone = 0,
    kHintNewContents = 1,  // New or Open replaced the whole board
    kHintZoom = 2,         // every position was scaled from m_nPrevZoom to m_nZoom
    kHintDragStep = 3,     // a drag step grew the canvas to reach what it moved
  };
  // The document changed: the canvas grows to the client area and to what lies
  // past it, and the scroll sizes follow it. After kHintNewContents the view
  // first scrolls back to the canvas's top-left corner; after kHintZoom it keeps
  // the same place of the board in view; after kHintDragStep nothing but what the
  // drag reached lies past the canvas, and the rest is not measured again.
  void OnUpdate(int nHint = kHintNone);
  // After the widget's own scrolling.
  void OnHScroll();
  void OnVScroll();
  void OnMove();
  // The client area has its new size; the primary surface follows it.
  void OnSize(int cx, int cy);
  void OnActivateView(int bActivate);
  // Kills the heartbeat and drops the surfaces.
  void OnDestroy();
  // A double click has no effect of its own.
  void OnLButtonDblClk(unsigned /*nFlags*/, CPoint /*ptClient*/) {}

  // ---- Commands ----------------------------------------------------------------

  void OnScan();
  void OnUpdateScan(CCmdUI* pCmdUI);
  // The script recorder opens only while it is closed, and closes only while no
  // script plays.
  void OnUpdateScriptRecorder(CCmdUI* pCmdUI);
  void OnUpdateCloseScriptRecorder(CCmdUI* pCmdUI);
  // The script authoring commands; they act only while the recorder is open and
  // no script plays.
  void OnScriptAddComment();
  void OnScriptAddPrompt();
  void OnScriptAddQuery();
  void OnScriptAddLoop();
  void OnUpdateScriptAuthoring(CCmdUI* pCmdUI);
  // The recorder: one scan recorded as a step, without (Scan) or with (Record)
  // the captured cells expected back under the indicators' mask.
  void OnScriptScan();
  void OnScriptRecord();
  // The player's commands, run by the player the view owns.
  void OnScriptPlay();
  void OnScriptPlayDelay();
  void OnScriptStep();
  void OnScriptRewind();
  void OnScriptHelp();
  void RunScriptSteps();
  // Carries the script viewer's requests to the document and keeps the viewer
  // in step with it; run by every tick while the viewer's window exists.
  void SyncSvfViewer();
  // Enabled while no script plays with delay; the delayed play's button stays
  // enabled and shows its check mark while it runs.
  void OnUpdateScriptPlayer(CCmdUI* pCmdUI);
  void OnUpdateScriptPlayDelay(CCmdUI* pCmdUI);
  CScriptPlayer& GetScriptPlayer() { return *m_pScriptPlayer; }
  // The recorder's fields, from the devices as the last scan left them: bit
  // strings, the first device's share at the right, encoded in hexadecimal.
  std::string FormatIrLength() const;
  std::string FormatSirTdi() const;
  std::string FormatSirTdo() const;
  std::string FormatSirMask() const;
  std::string FormatDrLength() const;
  std::string FormatSdrTdi() const;
  std::string FormatSdrTdo() const;
  std::string FormatSdrMask() const;
  static std::string BitsToHex(const std::string& strBits);
  static std::string NibbleToHex(const std::string& strNibble);
  // Switches bound to a device in EXTEST or INTEST show its drive cells.
  void UpdateSwitchesFromCells();
  void UpdateThumbWheelBit(CThumbWheelBit& bit, const CScanThumbWheel& wheel);
  void OnRefreshView();
  // Hands the main window's screen rectangle to the document's preferences.
  void OnConfigPreferences();
  // The pod and port diagnostic tools; no menu offers them.
  void OnParallelPortTester();
  void OnTapExerciser();
  void OnJtagPodTester();
  void OnTckRateTester();
  // While scanning the reset waits for the next scan cycle.
  void OnResetScanChain();
  // Counts the chain's devices through the port, as often as the user repeats it.
  void OnDeviceCount();
  // Checks every device against its BSDL file on the chain, in the Validate
  // BSDL sheet.
  void OnValidateBsdl();
  // Tools, Flash Device Builder: edits a flash device definition of its own and
  // saves it as a device file; nothing in the document or the view changes.
  void OnFlashDeviceBuilder();
  // Key B: the document's batch test of the test folder's BSDL files.
  void TestBsdlFolder();

  // ---- Selected switches: set, toggle and shift as groups ---------------------

  // A direction of ShiftSwitchGroups.
  enum class ShiftDirection { Right, Left, Up, Down };
  void OnToggleSelectedSwitches();
  void OnSetSelectedSwitchesHigh();
  void OnSetSelectedSwitchesLow();
  void OnShiftSwitchesRight();
  void OnShiftSwitchesLeft();
  void OnShiftSwitchesUp();
  void OnShiftSwitchesDown();
  void OnShiftInZero();
  void OnShiftWrap();
  void OnShiftInOne();
  // Moves the cell values of the selected switches one switch along each row
  // (right, left) or column (up, down); the freed end takes the fill, or with
  // wrap the value shifted out. Switches without a reachable cell stay out.
  void ShiftSwitchGroups(ShiftDirection direction);

  // ---- Heartbeat and scan cycle ---------------------------------------------

  void StopTimer();
  void StartTimer();
  // 1 when the cycle ran or had nothing to do, 0 when the TAP reset or the chain
  // scan failed.
  int RunScanCycle();
  // Runs the power-off dialog; keep is written back only when it ends with OK.
  void ShowPowerOffDialog(int& nKeepScanning);
  // One scan over the document's devices, with and without capture. Non-zero on
  // success; on failure scanning is off and a flash run's abort flag is set.
  int ScanChainCapture();
  int ScanChainNoCapture();
  // The device's integrity error dialog. On OK, "Ignore these Errors" turns the
  // device's check off and keep follows "Stop Scanning"; otherwise both stay.
  void ShowIntegrityError(CScanObj& device, int& nKeepScanning);

  // ---- Insertion marker ----------------------------------------------------------

  void PlaceInsertMarkerLeftOf(const CScanObj& device);
  void PlaceInsertMarkerRightOf(const CScanObj& device);
  void PlaceInsertMarkerDefault();
  void DrawInsertMarker();
  void EraseInsertMarker();

  // ---- Surfaces and colours ------------------------------------------------------

  // Sizes the primary surface to the client area and loads the 29 bitmaps from
  // the Bitmaps folder under the document's work folder; a bitmap that cannot be
  // loaded leaves its surface empty and is not reported.
  void RecreateDirectDraw();
  void ReleaseDirectDraw();
  // Empty when the file cannot be read.
  static CDrawSurface LoadBitmapSurface(const std::string& strPath);
  // The pixel value of a canvas colour index in the given or the current format.
  static std::uint32_t ColorIndexToPixel(int nIndex, int nPixelFormat);
  std::uint32_t ColorIndexToPixel(int nIndex) const { return ColorIndexToPixel(nIndex, m_nPixelFormat); }
  // The colour of a canvas colour index on our surfaces.
  static COLORREF ColorIndexToColor(int nIndex);
  static std::array<CPaletteEntry, 256> CreateCanvasPalette();
  // The canvas origin on the primary surface: minus the scroll position.
  void ClientToSurface(CPoint& pt) const;
  void DrawObjectLabel(const std::string& strText, int x, int y, int nWidth, int nHeight);
  const LOGFONT& LabelFont() const;

  // ---- Drawing the chain (canvas coordinates) -----------------------------------

  void ClearCanvas();
  void DrawPort();
  void DrawDevice(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast);
  void DrawDeviceBody(CScanObj& device);
  void DrawDevicePinsAndBody(CScanObj& device);
  void DrawChainLine(CScanObj& device, CScanObj* pPrevDevice, int bFirst, int bLast);
  // The polyline of a chain line; S is the device spacing, R the last device's
  // right edge and B the chain's bottom.
  static std::vector<CPoint> RouteChainLine(CPoint ptStart, CPoint ptEnd, int nStartHeight, int nStartWidth,
                                            int nEndHeight, int bLast, int bFirst, int nSpace, int nLastRight,
                                            int nChainBottom);
  void DrawLineSegment(CPoint pt1, CPoint pt2);
  void DrawDevicePins(CScanObj& device);
  void GetPortClientRect(CRect& rect) const;
  void GetDeviceClientRect(CRect& rect, const CScanObj& device) const;

  // ---- Indicators and switches (canvas coordinates) ----------------------------

  // Every switch, the unbound indicators, the power LED and the text boxes, each
  // group only while its View setting is on.
  void DrawCanvasObjects();
  void DrawLed(const CScanLED& led);
  void DrawPowerLed();
  // A position of -1 updates no segment (bar, bit); a segment (bar, bit) takes
  // the value only when its pin number and device key match the arguments.
  void Draw7SegLed(CScan7SegLED& display, int nPosition, int nValue, const std::string& strPinNumber,
                   const std::string& strDevice);
  void DrawBarGraphLed(CScanBarGraphLED& display, int nPosition, int nValue, const std::string& strPinNumber,
                       const std::string& strDevice);
  void DrawHex7SegLed(CScanHex7SegLED& display, int nPosition, int nValue, const std::string& strPinNumber,
                      const std::string& strDevice);
  void DrawToggleSwitch(const CScanToggle& toggle);
  void DrawMultiSwitch(const CScanMulti& multi);
  void DrawThumbWheel(const CScanThumbWheel& wheel);
  void DrawDipSwitch(const CScanDIPswitch& dip);
  // Measures the text and stores the box's extent, then draws it.
  void DrawTextBox(CScanTextBox& box);
  // The refreshes bring the other switches bound to the same cells in step:
  // they change switch states, never a cell.
  void RefreshToggleSwitch(CScanToggle& toggle);
  void RefreshMultiSwitch(CScanMulti& multi);
  void RefreshThumbWheel(CScanThumbWheel& wheel);
  void RefreshDipSwitch(CScanDIPswitch& dip);

  // Object boxes in client coordinates, for the mouse handlers.
  void GetLedClientRect(CRect& rect, const CScanLED& led) const;
  void GetPowerLedClientRect(CRect& rect) const;
  void Get7SegLedClientRect(CRect& rect, const CScan7SegLED& display) const;
  void GetBarGraphClientRect(CRect& rect, const CScanBarGraphLED& display) const;
  void GetHex7SegClientRect(CRect& rect, const CScanHex7SegLED& display) const;
  void GetToggleClientRect(CRect& rect, const CScanToggle& toggle) const;
  void GetMultiClientRect(CRect& rect, const CScanMulti& multi) const;
  void GetThumbWheelClientRect(CRect& rect, const CScanThumbWheel& wheel) const;
  void GetDipSwitchClientRect(CRect& rect, const CScanDIPswitch& dip) const;
  void GetTextBoxClientRect(CRect& rect, const CScanTextBox& box) const;

  // ---- Mouse: selection, dragging, rubber band ----------------------------------
  // Each handler takes the key-state flags (MK_) and a client point, converts it
  // to canvas coordinates, and does nothing while a script plays.

  void OnLButtonDown(unsigned nFlags, CPoint ptClient);
  void OnMouseMove(unsigned nFlags, CPoint ptClient);
  void OnLButtonUp(unsigned nFlags, CPoint ptClient);
  // 1 when the canvas point hits something already selected.
  int IsOnSelectedObject(int x, int y) const;
  // The normalised band, in canvas coordinates.
  void SetBandRect(int x1, int y1, int x2, int y2);
  // The same, moved into client coordinates.
  void SetBandRectClient(int x1, int y1, int x2, int y2);

  // ---- Keys --------------------------------------------------------------------------

  // A key pressed on the canvas (a VK_ code, its repeat count and flags).
  void OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags);

  // ---- Right click -------------------------------------------------------------------

  // Opens the editor of what lies under the point and brings the canvas and the
  // bindings in step with what it changed. Nothing while a script plays.
  void OnRButtonDown(unsigned nFlags, CPoint ptClient);
  // The pin's toggle (DIP, multi) switches show what its drive cells now hold.
  void SyncPinToggles(CScanPin& pin, CScanObj& device);
  void SyncPinDipSwitches(CScanPin& pin, CScanObj& device);
  void SyncPinMultiSwitches(CScanPin& pin, CScanObj& device);
  // The pin's new net name goes into the copies its bound objects keep.
  void UpdatePinNetInBindings(CScanObj& device, int nPin, const std::string& strOldNetName);
  // The device's new user name goes into every object bound to the device.
  void UpdateDeviceNameInBindings(CScanObj& device, const std::string& strOldName);

  // ---- Hover texts ------------------------------------------------------------------

  // What a hover test found under the cursor.
  enum class HoverKind { None, TextBox, PowerLed, Led, SevenSeg, HexLed, BarGraph, Toggle, Multi, ThumbWheel, DipSwitch, Port };
  // The status text of what lies under the canvas point (empty for nothing);
  // records the kind found in m_hoverKind. An unbound LED or toggle gives way
  // to what lies beneath it, and gives its kind only when nothing else is found.
  std::string HoverText(int x, int y);
  std::string Describe7SegLed(const CScan7SegLED& display) const;
  std::string DescribeBarGraphLed(const CScanBarGraphLED& display) const;
  std::string DescribeDipSwitch(const CScanDIPswitch& dip) const;
  std::string DescribeThumbWheel(const CScanThumbWheel& wheel) const;

  // ---- Switch clicks ------------------------------------------------------------------

  // Button down: momentary switches go on, thumbwheel buttons show pressed.
  void PressSwitchButtons(unsigned nFlags, CPoint ptClient);
  // Button up (no band) at a canvas point: toggles, thumbwheels, DIP positions
  // and multi switches, the first kind that acts ending the step.
  void ClickSwitches(int x, int y);
  // Every button up, after ClickSwitches when it runs: a momentary switch the
  // press turned on and that was not released on its lever goes back, with
  // its cell; thumbwheel buttons stop showing pressed.
  void ReleaseSwitchButtons();
  void WarnSwitchScanOff();
  void WarnSwitchDeviceMode(const CScanObj& device);
  void DriveThumbWheelBit(const CThumbWheelBit& bit, int bInvert);

  // ---- Parallel flash (the engine does the work) ---------------------------------

  void BuildFlashPinTables();
  int CheckFlashSetup(int bFromSetup);
  // The four run commands; each returns once its run is over. Enabled while
  // the setup has passed its check and no run lives.
  void OnFlashProgram();
  void OnFlashErase();
  void OnFlashPromInfo();
  void OnFlashVerify();
  void OnUpdateFlashRun(CCmdUI* pCmdUI);
  // View Prom: the PROM's pages in the dump window, read on this thread.
  void OnFlashViewProm();
  // Flash Test: the canvas objects give way to a panel of LEDs and switches on
  // every pin of the flash setup, built by the builders below in their order.
  void OnFlashTest();
  void BuildFlashTestLabels();
  void BuildFlashTestAddressPanel();
  void BuildFlashTestDataPanel();
  void BuildFlashTestOePanel();
  void BuildFlashTestCePanel();
  void BuildFlashTestWePanel();
  void BuildFlashTestAlePanel();
  void BuildFlashTestStaticBankPanel();
  // The notice, then the canvas cleared and set to zoom 2 for a test panel;
  // false when the user cancelled or chose to save the scan file instead.
  bool ClearCanvasForFlashTest();
  // Up to the next line of the document's grid; a negative value becomes 0.
  void SnapToGrid(int* pnValue) const;
  CFlashEngine& GetFlashEngine() { return *m_pFlashEngine; }
  CSpiFlashEngine& GetSpiFlashEngine() { return *m_pSpiFlashEngine; }
  // Create a Setup File: the Flash Programmer sheet over the document's setup,
  // opened again for as long as its OK leaves a setup the check sends back.
  void OnFlashCreateSetupFile();
  // The setup file last loaded or saved on a setup page.
  std::string m_strFlashSetupFile;

  // ---- SPI flash setup (the SPI engine holds the pin rows and run settings) -------

  // Create a Setup File of the SPI programmer: its sheet over the document's
  // SPI setup, opened again while a check after OK sends the user back, then
  // the check a run makes.
  void OnSpiFlashSetup();
  void BuildSpiSignalTable();
  int CheckSpiSetup(int bFromSetup);
  // Program the PROM, Erase Prom and Verify of the SPI tool bar: each runs the
  // SPI engine's worker under the Programming Status window.
  void OnSpiFlashProgram();
  void OnSpiFlashErase();
  void OnSpiFlashVerify();
  // View Prom and SPI Flash Utilities: the flash read and its registers
  // worked from this thread, the chain given back when the dialog closes.
  void OnSpiFlashViewProm();
  void OnSpiFlashUtilities();
  // The range start..end (both included) read over the SPI pins and written
  // as records of 16 bytes; a CPromFileWriter::Result.
  int SaveSpiPromSrecordFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath);
  int SaveSpiPromIntelHexFile(std::uint32_t nStart, std::uint32_t nEnd, const std::string& strPath);
  // Flash Test: the canvas objects give way to a panel on the four SPI pins
  // and the static pins, built by the three builders in their order.
  void OnSpiFlashTest();
  void AddSpiTestLabels();
  // nSignal: 0 SI, 1 SO, 2 SCK, 3 CE.
  void AddSpiTestSignalColumn(int nSignal);
  void AddSpiTestStaticColumns();
  // The SPI setup file last loaded or saved on an SPI setup page.
  std::string m_strSpiSetupFile;

  // ---- Accessors -----------------------------------------------------------------

  // What the widget shows.
  const CDrawSurface& GetPrimarySurface() const { return m_primary; }
  const CDrawSurface& GetBitmapSurface(int nBitmap) const { return m_aBitmaps[static_cast<std::size_t>(nBitmap)]; }
  int IsScanActive() const { return m_bScanActive; }

 private:
  bool CanAuthorScript() const;
  // Scans once for the recorder; 0, after saying so, when the scan failed.
  int RecorderScan();
  // The step of Scan or Record, inserted before the current line.
  void InsertRecordedStep(const std::vector<std::string>& astrLines);
  // A drawn rectangle in canvas coordinates: the client rectangle it covers is
  // collected for the host.
  void MarkDrawn(const CRect& rcCanvas);
  void FillCanvasRect(const CRect& rcCanvas, COLORREF color);
  void DrawRectangle(const CRect& rcCanvas, const CPen& pen, const COLORREF* pFill = nullptr);
  // Keeps the primary surface at the client size and scroll position; a change
  // redraws everything.
  void SyncSurfaceSize();
  // A new, white primary surface; a marker shown on the old one is gone with it.
  // A surface that cannot be had ends the program after the close's questions.
  void ResizePrimary(int cx, int cy);
  // The document's close with its questions; the caller then ends the program.
  void CloseDocumentAndExit();
  // The lit marker on the surface (surface coordinates): what lies under it is
  // kept first, so that taking it off draws that back.
  void ShowMarkerAt(const CRect& rcSurface);
  void TakeMarkerOff();
  // Drawing that reaches the lit marker lifts it off for the time of the drawing
  // and puts it back on top after, so that the pixels kept under it stay those
  // of the canvas. rcSurface bounds what the drawing may touch.
  class CMarkerLift {
   public:
    CMarkerLift(CZelvorView& view, const CRect& rcSurface);
    ~CMarkerLift();
    CMarkerLift(const CMarkerLift&) = delete;
    CMarkerLift& operator=(const CMarkerLift&) = delete;

   private:
    CZelvorView& m_view;
    CRect m_rcLifted;
  };
  void PresentDrawn();
  // The captured value of a cell, or -1 when the device's buffers do not hold it.
  static int CapturedValue(const CScanObj& device, int nCell);
  static int PreviousValue(const CScanObj& device, int nCell);
  void UpdateBoundLeds(const CScanObj& device, const CScanPin& pin);
  void UpdateBoundDisplays(const CScanObj& device, const CScanPin& pin);
  // 1 when a display without an enable pin, or whose enable cell holds its
  // active level in the last capture.
  int IsDisplayEnabled(int bEnablePin, int nActiveLevel, const std::string& strEnableDevice, int nEnableCell) const;
  // Copies a sprite to its place on the canvas; a bitmap that did not load or an
  // empty sprite leaves the place undrawn.
  void BlitSprite(const CRect& rcCanvas, int nBitmap, const CRect& rcSource);
  // Takes a toggle's state back from its drive cell; redraws it when it changed.
  void ReReadToggle(CScanToggle& toggle);
  // Takes a DIP switch's positions back from their drive cells; 1 when any changed.
  int ReReadDipPositions(CScanDIPswitch& dip);
  // The drive cells of a device by its key: empty when there is no such device.
  std::span<int> DriveCellsOf(const std::string& strDevice) const;
  void AutoToggleSwitches();
  void ResetTap();

  // The mouse handlers' steps, per kind where the kinds differ only in type.
  template <class T>
  void RedrawObject(T& obj);
  template <class T>
  CRect ClientRectOf(const T& obj) const;
  void DeselectAll();
  // Delete and Duplicate follow what is selected after a click or a band.
  void UpdateSelectionFlags();
  // The click's hit test in its order; 1 when something was hit (a device gap
  // that moves the marker does not count).
  int SelectAt(int x, int y);
  // A click in the gap left or right of the device moves the insertion marker there.
  int MoveMarkerByGap(std::list<std::unique_ptr<CScanObj>>::iterator it, int x, int y);
  void StartDrag(int x, int y);
  void DragSelection(int x, int y);
  void GrowCanvasForChain();
  // Grows the canvas to reach the far corner of what a drag step moved; the
  // scroll sizes follow after the step.
  void GrowCanvasToCorner(CPoint reach);
  // The right click's target search and its pin and device paths; 1 when
  // something was hit.
  int EditObjectAt(int x, int y);
  void EditPin(CScanObj& device, int nPin);
  void EditDevice(CScanObj& device);
  void SelectInsideBand();
  void DrawBand(int x, int y);

 public:
  // Copies of document state, refreshed at the points the tick and the cycle take them.
  int m_bScanActive = 0;
  int m_bPortPresent = 0;
  int m_bDevicePresent = 0;
  int m_nZoom = 2;
  int m_nSpace = 40;
  int m_bLayoutChanged = 0;

  // Redraw, timer and cycle state.
  int m_bRedrawAll = 0;
  int m_bTimerArmed = 0;
  int m_bInScanCycle = 0;
  int m_bResetPending = 0;
  // Only the tick's power check writes it; a recorder cycle before any check
  // finds the board powered.
  int m_bTargetPowered = 1;
  // The canvas surface could not be had: the program is ending.
  bool m_bSurfaceLost = false;

  CPoint m_ptInsertMarker;
  int m_bInsertMarkerLit = 0;

  int m_bShiftInZero = 0;
  int m_bShiftInOne = 0;
  int m_bShiftWrap = 0;
  int m_nShiftFill = 0;

  // Script player state read by the tick and the cycle.
  int m_bPlayRunning = 0;
  int m_bPlayLoop = 0;

  // 1 while the pins of a device in BYPASS are drawn; indicators show dark then.
  int m_bPinsInBypass = 0;

  // 1 while the Parallel Port Tester runs.
  int m_bPortTesterOpen = 0;

  CPen m_penBlack1{RGB(0, 0, 0), 1, false};
  CPen m_penFrameBlack1{RGB(0, 0, 0), 1, true};
  CPen m_penFrameBlack2{RGB(0, 0, 0), 2, true};
  CPen m_penFrameRed1{RGB(255, 0, 0), 1, true};
  CPen m_penFrameRed2{RGB(255, 0, 0), 2, true};
  CPen m_penFrameBlue2{RGB(0, 0, 255), 2, true};
  CPen m_penFrameWhite2{RGB(255, 255, 255), 2, true};
  CPen m_penBlue2{RGB(0, 0, 255), 2, false};
  CPen m_penWhite2{RGB(255, 255, 255), 2, false};
  CPen m_penWhite1{RGB(255, 255, 255), 1, false};
  LOGFONT m_fontLarge;
  LOGFONT m_fontMedium;
  LOGFONT m_fontSmall;

  int m_nPixelFormat = kFormat32Bit;

  // Mouse state.
  int m_bDragging = 0;
  // The drag has put something in another place: its button up is no click.
  int m_bDragMoved = 0;
  // A move of this drag has grown the canvas's width or height for the chain.
  int m_bDragGrewWidth = 0;
  int m_bDragGrewHeight = 0;
  int m_bRubberBand = 0;
  int m_bBandFirstFrame = 1;
  CPoint m_ptBandStart;
  CPoint m_ptBandEnd;
  CRect m_rectBand;
  CPoint m_ptPortDragOffset;
  CPoint m_ptPowerLedDragOffset;
  // Cursor minus position at drag start, per kind, indexed like the selection
  // list; signed, so that a cursor left of or above an object keeps its offset.
  enum DragKind { kDragTextBox, kDragLed, kDrag7Seg, kDragHex, kDragBarGraph, kDragToggle, kDragMulti,
                  kDragThumbWheel, kDragDip, kDragDevice, kDragKinds };
  std::array<std::vector<CPoint>, kDragKinds> m_aDragOffsets;
  int m_bUpdateScrollSizes = 0;
  HoverKind m_hoverKind = HoverKind::None;
  // Per click: the mode warning may still be shown, and the devices already
  // considered for it.
  int m_bModeWarningArmed = 0;
  std::vector<std::string> m_strWarnedDevices;
  // The momentary switch a button down turned on, until the button goes up.
  CScanToggle* m_pPressedMomentary = nullptr;

 private:
  CZelvorDoc& m_doc;
  IViewHost& m_host;
  std::unique_ptr<CFlashEngine> m_pFlashEngine;
  // Scans through the parallel engine, so it comes after it.
  std::unique_ptr<CSpiFlashEngine> m_pSpiFlashEngine;
  std::unique_ptr<CScriptPlayer> m_pScriptPlayer;
  CDrawSurface m_primary;
  std::array<CDrawSurface, kBitmapCount> m_aBitmaps;
  int m_nBlinkCount = 0;
  // Client rectangle drawn since the last present; empty when nothing was drawn.
  CRect m_rcDrawn;
  // The scroll position the surface's content was drawn at.
  CPoint m_ptSurfaceScroll;
  // Where the lit marker's pixels are on the surface (empty when none are), and
  // the surface's pixels under them.
  CRect m_rcMarkerShown;
  CDrawSurface m_markerUnder;
};

}  // namespace tavrin
