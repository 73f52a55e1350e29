#pragma once
// One device of the scan chain: what its BSDL file says, the mode it is
// operated in, the cell buffers a scan reads and writes, its pins, its box on
// the canvas and the errors met while it was built. The document's device list
// owns the devices in chain order; a device owns its pins, buffers and tables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/IdCodeEntry.h"
#include "device/PackageEntry.h"
#include "device/ScanPin.h"
#include "platform/Geometry.h"
#include "platform/TextLines.h"

namespace tavrin {

class IBsdlQuestions;
class CScanLED;

class CScanObj {
public:
  // The opcode rows are 100 entries wide, so a longer instruction register
  // cannot be held; the expected capture always writes its first two entries.
  static constexpr int kMinIrLength = 2;
  static constexpr int kMaxIrLength = 100;
  static constexpr int kOpcodeRows = 32;
  static constexpr int kMaxIdCodes = 15;
  static constexpr int kIdcodeRegisterLength = 32;
  static constexpr int kMaxPackageEntries = tavrin::kMaxPackageEntries;
  static constexpr int kDefaultGrid = 8;

  // Pin drawing folders, under the program folder.
  static constexpr const char* kStandardPinFolder = kPinFilesFolder;
  static constexpr const char* kCustomPinFolder = kCustomPackagesFolder;
  // Drawing values are clamped to this magnitude, so that a canvas position
  // plus a few of them never overflows wherever the geometry is used.
  static constexpr int kMaxPinFileValue = 1000000;

  enum Mode { kModeBypass = 0, kModeSamplePreload = 1, kModeExtest = 2, kModeIntest = 3, kModeIdcode = 4 };
  enum IntegrityTest { kIntegrityOff = 0, kIntegrityMinimal = 1, kIntegrityFull = 2 };

  // The data register a mode puts between TDI and TDO.
  enum class ScanData {
    Bypass,            // one bit, shifted in as 1; the captured bit is dropped
    BoundaryRegister,  // m_nBoundaryLength bits from the drive cells into the captured cells
    IdcodeRegister,    // 32 bits, shifted in as 0, captured into m_anIdcodeRead
  };
  struct ModeScan {
    int nOpcodeRow;   // row of m_anOpcode shifted as the instruction
    int nDataLength;  // bits of the data register
    ScanData eData;
  };

  // Members constructed, no value set; Duplicate copies every field into it.
  CScanObj() = default;
  // For the scan file reader, which fills every other field from the file.
  CScanObj(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
           std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims);

  // Builds the device from its BSDL file and pin drawing. Asks the user
  // through the platform layer when the file leaves the package open; the
  // caller then tests m_bValid and shows m_astrErrors for an invalid device.
  CScanObj(const std::string& strBsdlPath, int nZoom, const std::string& strProgramDir, int bFromScanFile,
           const std::string& strPackage, const std::string& strBsdlPackage, int bPackageSubstituted,
           int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
           std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims);
  // The same with the questions answered by pQuestions (nullptr: none asked).
  CScanObj(IBsdlQuestions* pQuestions, const std::string& strBsdlPath, int nZoom, const std::string& strProgramDir,
           int bFromScanFile, const std::string& strPackage, const std::string& strBsdlPackage,
           int bPackageSubstituted, int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes,
           std::span<const CPackageEntry> aPkgPinFile, std::span<const std::string> astrPkgTypes,
           std::span<const std::string> astrPkgTypeDims);

  // First part of building a device from a BSDL file, before the reader runs:
  // tables, location, package choice and the fields the reader only raises.
  // With bFromScanFile set the path is relative to the program's bsdl folder.
  void InitBsdlConstruction(const std::string& strBsdlPath, int nZoom, const std::string& strProgramDir,
                            int bFromScanFile, const std::string& strPackage, const std::string& strBsdlPackage,
                            int bPackageSubstituted, int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes,
                            std::span<const CPackageEntry> aPkgPinFile, std::span<const std::string> astrPkgTypes,
                            std::span<const std::string> astrPkgTypeDims);

  // Copies at most kMaxPackageEntries used entries of each table; a count
  // beyond the entries given is cut to them. The dimension list is kept as
  // long as the type list.
  void CopyPackageTables(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes,
                         std::span<const CPackageEntry> aPkgPinFile, std::span<const std::string> astrPkgTypes,
                         std::span<const std::string> astrPkgTypeDims);

  // A BYPASS_DEVICE after reading, valid or not, in two halves around the
  // package choice and the pin file: first BYPASS mode, the instruction
  // buffers (expected capture 1, 0, X...), opcode rows 0 to 2 all ones and a
  // boundary length of 1; then the four cell buffers and m_nExtestApply 0.
  void PrepareBypassDevice();
  void FinishBypassDevice();

  // Any other device, after its pin file was loaded and its pins classified:
  // cell buffers, captured cells preset from the safe values, instruction
  // buffers, SAMPLE/PRELOAD, m_strDutName = package. Does nothing and returns
  // false for an invalid device; returns false with an error line when the
  // instruction length is outside kMinIrLength..kMaxIrLength.
  bool FinishScanDevice();

  // The four cell buffers with m_nBoundaryLength entries: drive, saved drive
  // and captured 0, previous capture -1. Buffers are sized once; false when
  // they already exist or the length is negative (the latter adds an error).
  bool AllocateCellBuffers();
  // Captured cells take the '0' and '1' safe values of every pin's cells.
  void PresetCapturedCells();
  // The captured and expected instruction buffers with m_nIrLength entries,
  // the expected capture built from m_strInstructionCapture. False when they
  // already exist, or (with an error line) for an unsupported length.
  bool AllocateIrBuffers();

  // Tells the user, in one message box, which instructions the reader did not
  // take (m_astrOpcodeNotes); nothing when it took them all.
  void ShowOpcodeNotes() const;

  // The error line for an instruction length the opcode rows cannot hold.
  static std::string IrLengthMessage(int nIrLength);
  bool IsIrLengthSupported() const { return m_nIrLength >= kMinIrLength && m_nIrLength <= kMaxIrLength; }
  bool HasCellBuffers() const { return !m_pnDriveCells.empty(); }
  bool HasIrBuffers() const { return !m_pnExpectedIrCapture.empty(); }

  // Replaces the pins by nPins new ones (a negative count gives none).
  void AllocatePins(int nPins);
  void FreePins();
  // The pin at index, or nullptr outside 0..m_nPins-1.
  CScanPin* GetPin(int nIndex);
  const CScanPin* GetPin(int nIndex) const;

  // What a scan shifts for a mode; any mode but BYPASS and IDCODE that is not
  // one of the boundary-register modes scans like SAMPLE/PRELOAD.
  ModeScan GetModeScan(int nMode) const;
  ModeScan GetModeScan() const { return GetModeScan(m_nMode); }

  CScanObj& Select() {
    m_bSelected = 1;
    return *this;
  }
  CScanObj& Deselect() {
    m_bSelected = 0;
    return *this;
  }

  // Records an error of building the device; the device is invalid from then on.
  void AddError(const std::string& strMessage);

  // Reads the pin drawing of m_strPackage at m_nZoom: the three rectangles,
  // the box size and every pin's rectangle (pins the drawing does not name
  // get an empty one). Returns 1; 0 when no drawing could be read, with the
  // error line added, the device invalid and nothing else changed.
  int LoadPinFile();
  // The error line of a package without a drawing; also what a cancelled
  // package choice leaves, since an empty package has none.
  void ReportMissingPinFile();
  // The drawing's path in strFolder (kStandardPinFolder or kCustomPinFolder);
  // empty when the package is not in the table.
  std::string GetPinFileName(std::string_view strFolder) const;
  // Index of the first package-table entry named m_strPackage, -1 none. An
  // empty package names no entry.
  int FindPackageEntry() const;
  // Entries of the custom index stand first in the table.
  bool IsCustomPackageEntry(int nEntry) const { return nEntry >= 0 && nEntry < m_nCustomPkgTypes; }
  // The data lines of a drawing (comments, empty lines and leading blanks
  // dropped) and their number. Returns 1, or 0 when the file cannot be read,
  // leaving both untouched.
  static int ReadPinFileLines(const std::string& strPath, std::vector<std::string>& astrLines, int& nCount);
  // One pin line: pin number, then top, left, bottom, right. A number that no
  // pin has is ignored.
  void ParsePinLine(std::string_view strLine);
  void SetDefaultPinColors();
  // Gives every pin the view kind of its cells and collects the distinct
  // names of the pins without cells.
  void ClassifyPins();

  // Puts the box corner at (x - dx, y - dy), snapped down to the grid, never
  // negative; the pin origin follows.
  void MoveTo(int x, int y, int dx, int dy);
  // Hit tests return 1 or 0.
  int HitTest(int x, int y) const;                 // the box, edges included
  int HitTestPin(int nIndex, int x, int y) const;  // a pin's rectangle, edges included
  // The status-bar text of pin nIndex; empty for an index that names no pin.
  void GetPinStatusText(int nPin, std::string& strText) const;

  // The opcode of a mode row (kModeBypass..kModeIdcode) as the BSDL file
  // writes it, most significant bit first; a bypass device's rows of ones
  // read from their bits.
  std::string GetOpcodeText(int nRow) const;

  // ---- The user's work on the device and its pins -----------------------------
  // Each dialog runs modally through the platform layer and returns 1 when it
  // changed the device or a pin (so that the document is marked changed).

  // Device Options. The entry-warning setting goes in and comes back; the
  // replace request comes back whatever the dialog's result. Net names loaded
  // or cleared in its property sheet return 1 even from a cancelled dialog.
  int ShowDeviceOptions(int& bShowEntryWarning, int& bReplaceRequest, int bFlashProgOpen);
  // The pin options dialog of the device's mode. pNewLed receives the LED the
  // user added (bLedAdded 1), already listed in the pin's LED slot; the caller
  // owns it from then on. bDriveChanged asks for the pin's switches to be
  // brought in line with the drive cells. nLedNumber is the LED name counter.
  int ShowPinOptions(int nPin, int& bLedAdded, int nLedNumber, int& bDriveChanged, int x, int y,
                     std::unique_ptr<CScanLED>& pNewLed);
  int ShowStaticPinProperties(int nPin);

  // Writes the states of every switch bound to the device's pins into the
  // drive cells. Also called by the flash engines from their worker thread.
  void ApplySwitchStates();
  // Sets one drive cell from a safe-value character ('0' or '1'; anything else
  // leaves it) and makes the pin's switches of that cell kind show it.
  void SetDriveCell(int nCellKind, CScanPin& pin, char chValue, int nCell);
  // Entering or staying in EXTEST/INTEST: the drive cells take the captured
  // values, then the drive policy (0 freeze, 1 force others safe, 2 all safe).
  void ApplyExtestPolicy(int nExtestApply);
  // Every pin that has the cells the view kind needs shows it; -1 changes none.
  void ApplyViewAllPinsAs(int nViewKind);
  // The multi-switch rows bound to the device's pins take the new user name.
  void RenameDeviceInBindings(const std::string& strNewName);
  void ApplyInputColors();
  void ApplyOutputColors();
  void ApplyTristateColors();
  // Static pins take the colour listed for their name in the static table.
  void ApplyStaticPinColors();

  // nSegment is the index of the hit segment's end point.
  int HitTestChainSegment(int x, int y, int& nSegment) const;
  int HitTestChainVertex(int x, int y, int& nVertex) const;  // within 2 pixels
  // The strip nWidth pixels wide beside the box (the insertion marker's gap).
  int HitTestLeftEdge(int x, int y, int nWidth) const;
  int HitTestRightEdge(int x, int y, int nWidth) const;
  // The box lies strictly inside the rubber band.
  int IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const;

private:
  // The rest of building from a BSDL file, once the tables are copied.
  void ConstructFromBsdl(IBsdlQuestions* pQuestions);
  bool AllocateIrBuffersFromText(std::string_view strCapture);
  int ReadPinFile(std::vector<std::string>& astrLines) const;
  std::span<const CPackageEntry> UsedPackageEntries() const;
  bool HasPinPrefixDrawing() const;

public:
  // Working state of the BSDL reader.
  std::string m_strKeyword;
  std::string m_strStatement;
  int m_nVectorOffsetBase = 0;
  int m_nNextStatement = 0;

  // The buffers are sized once and never resized: canvas objects and the
  // flash engines hold pointers into the drive cells. Empty = not allocated.
  std::vector<int> m_pnCapturedIr;  // entry 0 is the bit nearest TDO
  int m_nIrLength = 0;
  std::vector<int> m_pnDriveCells;         // indexed by cell number
  std::vector<int> m_pnSavedDriveCells;    // flash runs park the drive cells here
  std::vector<int> m_pnCapturedCells;      // the last scan's capture
  std::vector<int> m_pnPrevCapturedCells;  // the capture before it; -1 before the first scan
  std::vector<int> m_pnExpectedIrCapture;  // 1, 0 or -1 (don't care)
  std::string m_strInstructionCapture;
  std::string m_strCompliancePatterns;
  int m_nMode = kModeBypass;
  int m_nSavedMode = 0;
  // Bit i of each opcode row is the bit nearest TDO first; rows 0 to 4 are
  // the modes, the others stay unused.
  std::array<std::array<int, kMaxIrLength>, kOpcodeRows> m_anOpcode{};
  std::array<std::string, kOpcodeRows> m_astrOpcode;
  // The EXTEST, INTEST and IDCODE opcodes the reader passed over, each as
  // "NAME (opcode): fault"; their modes fall back as for a file without them
  // and the device stays valid. Only the reading that built the device has them.
  std::vector<std::string> m_astrOpcodeNotes;
  int m_bBypassDevice = 0;
  int m_nExtestApply = 0;  // 0 freeze other pins, 1 force them safe, 2 force all safe
  int m_bHasIdcode = 0;
  int m_bHasExtest = 0;
  int m_bHasIntest = 0;
  std::array<IdCodeEntry, kMaxIdCodes> m_aIdCode;
  int m_nIdCodeCount = 0;
  std::array<int, kIdcodeRegisterLength> m_anIdcodeRead{};  // entry 0 is the marker bit
  IdCodeEntry m_idCodeRead;
  int m_nMaxCellNumber = 0;
  int m_nIntegrityTest = kIntegrityOff;
  int m_bValidationPass = 0;
  int m_nValidationRow = 0;

  // The pins in PIN_MAP order; one owning block stands for both the pointer
  // table and the pin block.
  std::vector<CScanPin> m_ppPins;
  std::vector<std::string> m_astrPinNames;
  std::vector<std::string> m_astrPinNumbers;
  int m_bPinsAllocated = 0;
  int m_bRedrawPins = 0;
  std::vector<std::string> m_astrStatements;
  int m_nStatements = 0;
  std::vector<std::string> m_astrBoundaryCells;
  int m_nBoundaryCellLines = 0;
  CTextLines m_astrBsdlText;
  int m_nBsdlTextLines = 0;
  std::list<std::string> m_listOtherDeviceNames;
  std::vector<std::string> m_astrStaticPinNames;
  std::vector<std::uint32_t> m_adwStaticPinColors;
  int m_nStaticPinNames = 0;
  std::string m_strEntity;
  int m_nBoundaryLength = 0;
  int m_nMeasuredBoundaryLength = 0;
  int m_nPins = 0;
  std::string m_strDesignWarning;
  int m_bUseClauseOk = 0;
  std::string m_strNetNameDir;
  int m_nStaticColor = 0;
  int m_nInputHighColor = 0;
  int m_nInputLowColor = 0;
  int m_nOutputHighColor = 0;
  int m_nOutputLowColor = 0;
  int m_nTristateHighColor = 0;
  int m_nTristateLowColor = 0;
  int m_nViewAllPinsAs = -1;  // cell kind last imposed on every pin, -1 none
  int m_nZoom = 0;
  std::string m_strProgramDir;  // ends with a separator
  std::string m_strPackage;
  int m_bPackageSubstituted = 0;
  std::string m_strBsdlPackage;
  int m_bFromScanFile = 0;
  std::string m_strReserved;  // never set; the scan file keeps its place
  int m_bPortClauseSeen = 0;  // the reader took the first PORT statement
  std::string m_strDutName;     // fixed key "DUT" + device number
  std::string m_strDeviceName;  // the name the user sees and edits
  std::string m_strPinDrawingFile;
  CRect m_rcPackage;  // package outline, placed at m_ptPinOrigin
  CRect m_rcBody;     // the device box
  CRect m_rcAux;
  CPoint m_ptPinOrigin;
  int m_nX = 0;
  int m_nY = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<CPoint> m_aChainLine;
  int m_bMoved = 0;
  int m_nGrid = 0;
  int m_nDeviceNumber = 0;
  int m_bValid = 0;
  int m_bSelected = 0;
  std::string m_strBsdlPath;
  std::string m_strLastError;
  std::vector<std::string> m_astrErrors;
  int m_nErrors = 0;
  std::vector<CPackageEntry> m_aPkgPinFile;
  std::vector<std::string> m_astrPkgTypes;
  std::vector<std::string> m_astrPkgTypeDims;
  int m_nPkgPinFiles = 0;
  int m_nPkgTypes = 0;
  int m_nCustomPkgTypes = 0;
};

}  // namespace tavrin
