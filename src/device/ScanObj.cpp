/*
 * Builds one chain device from its BSDL file and pin drawing, and answers the view's hit tests.
 * Construction copies the package tables and resets the fields in InitBsdlConstruction.
 * ConstructFromBsdl then runs the reader and either finishes a bypass device, with a one-bit
 * register and all-ones opcodes, or, for a valid device, loads the drawing, sets colours,
 * classifies pins and allocates the cell and instruction buffers. AddError records each error and
 * marks the record invalid, so later steps check m_bValid before allocating. The geometry methods
 * compare in 64-bit arithmetic so that positions near the int limits do not overflow.
 */
#include "device/ScanObj.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "device/BsdlReader.h"
#include "device/BsdlUserQuestions.h"
#include "devicedialogs/PackageDrawing.h"
#include "devicedialogs/PackageIndex.h"
#include "platform/Text.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Clamp a caller's count to [0, limit].
int UsedCount(int nCount, std::size_t nLimit) {
  // Example: a count of 700 with limit 600 gives 600; -3 gives 0; 12 gives 12.
  if (nCount <= 0) return 0;
  return static_cast<std::size_t>(nCount) < nLimit ? nCount : static_cast<int>(nLimit);
}

}  // namespace

// The same text serves both refusals, the one in FinishScanDevice and the one in
// AllocateIrBuffersFromText.
std::string CScanObj::IrLengthMessage(int nIrLength) {
  return "INSTRUCTION_LENGTH " + std::to_string(nIrLength) + " is not supported: it must be " +
         std::to_string(CScanObj::kMinIrLength) + " to " + std::to_string(CScanObj::kMaxIrLength) + " bits";
}

namespace {

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t'; }

// The next blank-separated word of strRest, which then starts after it.
std::string_view NextWord(std::string_view& strRest) {
  // Leading blanks are skipped, and the view is advanced past the word but not past the blanks
  // after it, which the next call skips; at the end of the text the word is empty.
  std::size_t nStart = 0;
  while (nStart < strRest.size() && IsSeparator(strRest[nStart])) ++nStart;
  std::size_t nEnd = nStart;
  while (nEnd < strRest.size() && !IsSeparator(strRest[nEnd])) ++nEnd;
  const std::string_view strWord = strRest.substr(nStart, nEnd - nStart);
  strRest.remove_prefix(nEnd);
  return strWord;
}

int NextValue(std::string_view& strRest) {
  const int nValue = ParseLeadingInt(NextWord(strRest));
  // Clamped to plus or minus kMaxPinFileValue, whatever the text holds.
  return std::clamp(nValue, -CScanObj::kMaxPinFileValue, CScanObj::kMaxPinFileValue);
}

// Drawings write top, left, bottom, right; a missing value is 0.
CRect NextRect(std::string_view& strRest) {
  CRect rc;
  rc.top = NextValue(strRest);
  rc.left = NextValue(strRest);
  rc.bottom = NextValue(strRest);
  rc.right = NextValue(strRest);
  return rc;
}

// Takes the line by value, so the caller's view is not advanced.
CRect ParseRect(std::string_view strLine) { return NextRect(strLine); }

// The ends may come in either order, and both are included.
bool Between(std::int64_t n, std::int64_t nEnd1, std::int64_t nEnd2) {
  return std::min(nEnd1, nEnd2) <= n && n <= std::max(nEnd1, nEnd2);
}

// Slanted lines are hit within one pixel, measured along the axis in which
// the line changes less, so that steep and shallow lines are as easy to hit.
bool OnChainSegment(CPoint p, CPoint q, int x, int y) {
  // Vertical and horizontal segments are tested exactly, which also keeps the slope below from
  // dividing by zero.
  if (p.x == q.x) return x == p.x && Between(y, p.y, q.y);
  if (p.y == q.y) return y == p.y && Between(x, p.x, q.x);
  // The ends are ordered by x for the range check, and the differences are taken in 64 bits before
  // the float conversion so they cannot overflow int.
  const CPoint a = p.x < q.x ? p : q;
  const CPoint b = p.x < q.x ? q : p;
  const float m = static_cast<float>(std::int64_t{b.y} - a.y) / static_cast<float>(std::int64_t{b.x} - a.x);
  const float c = static_cast<float>(a.y) - m * static_cast<float>(a.x);
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  // Example of a shallow line: from (0,0) to (10,5), m is 0.5, and the point (4,3) gives a line y
  // of 2, within one, so it hits.
  if (m >= -1.0f && m <= 1.0f) {
    const float fLineY = m * fx + c;
    return fLineY - 1.0f <= fy && fy <= fLineY + 1.0f && Between(x, a.x, b.x);
  }
  // A steep line is inverted and x is tested within one pixel of (y - c) / m; m cannot be zero
  // here, since its magnitude exceeds 1.
  const float fLineX = (fy - c) / m;
  return fLineX - 1.0f <= fx && fx <= fLineX + 1.0f && Between(y, a.y, b.y);
}

// Snapped down to the grid (a truncating remainder), never negative. A record
// that was never given a grid moves without snapping rather than divide by 0.
int SnapDownToGrid(std::int64_t n, int nGrid) {
  // Example with grid 10: 47 becomes 40, and -17 becomes -10 and then 0. Values above INT_MAX are
  // cut to it first.
  n = std::min<std::int64_t>(n, INT_MAX);
  if (nGrid > 0) n -= n % nGrid;
  return n < 0 ? 0 : static_cast<int>(n);
}

}  // namespace

CScanObj::CScanObj(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
                   std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims) {
  // This constructor reads no file: it only copies the package tables and sets these flags.
  CopyPackageTables(nPkgPinFiles, nPkgTypes, nCustomPkgTypes, aPkgPinFile, astrPkgTypes, astrPkgTypeDims);
  m_bSelected = 0;
  m_bValid = 1;
  m_bPinsAllocated = 0;
  m_bHasIdcode = 0;
  // The file stores no integrity test for a BYPASS_DEVICE; it keeps the one a new
  // device gets. Every other device reads its own from the file.
  m_nIntegrityTest = kIntegrityFull;
}

CScanObj::CScanObj(const std::string& strBsdlPath, int nZoom, const std::string& strProgramDir, int bFromScanFile,
                   const std::string& strPackage, const std::string& strBsdlPackage, int bPackageSubstituted,
                   int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
                   std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims) {
  InitBsdlConstruction(strBsdlPath, nZoom, strProgramDir, bFromScanFile, strPackage, strBsdlPackage,
                       bPackageSubstituted, nPkgPinFiles, nPkgTypes, nCustomPkgTypes, aPkgPinFile, astrPkgTypes,
                       astrPkgTypeDims);
  // The default questions use the package dialog and a message box; they live only while
  // ConstructFromBsdl runs.
  CBsdlUserQuestions questions;
  ConstructFromBsdl(&questions);
}

CScanObj::CScanObj(IBsdlQuestions* pQuestions, const std::string& strBsdlPath, int nZoom,
                   const std::string& strProgramDir, int bFromScanFile, const std::string& strPackage,
                   const std::string& strBsdlPackage, int bPackageSubstituted, int nPkgPinFiles, int nPkgTypes,
                   int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
                   std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims) {
  InitBsdlConstruction(strBsdlPath, nZoom, strProgramDir, bFromScanFile, strPackage, strBsdlPackage,
                       bPackageSubstituted, nPkgPinFiles, nPkgTypes, nCustomPkgTypes, aPkgPinFile, astrPkgTypes,
                       astrPkgTypeDims);
  // Same as above, but the caller supplies the questions object, which must stay alive during this
  // call.
  ConstructFromBsdl(pQuestions);
}

void CScanObj::ConstructFromBsdl(IBsdlQuestions* pQuestions) {
  // A record without a file stays valid, without pins or buffers.
  if (m_strBsdlPath.empty()) return;
  // Reset before reading, so no earlier value carries over into the reader.
  m_nMaxCellNumber = 0;
  CBsdlReader reader(*this, pQuestions);
  reader.ReadBsdlFile();

  // The bypass path runs even when reading left the record invalid, and LoadPinFile's result is
  // ignored here: a missing drawing only adds an error.
  if (m_bBypassDevice) {
    // Whatever reading met: a bypass device always gets its buffers.
    PrepareBypassDevice();
    reader.ChooseBypassPackage();
    // Taken after the package was chosen, so the DUT name is the chosen package.
    m_strDutName = m_strPackage;
    LoadPinFile();
    SetDefaultPinColors();
    FinishBypassDevice();
    return;
  }
  // Each stage ends the sequence when it fails: an invalid read or a missing drawing leaves the
  // device without colours, classification or buffers.
  if (!m_bValid) return;
  if (!LoadPinFile()) return;
  // SetDefaultPinColors runs before ClassifyPins, which records m_nStaticColor for each new static
  // pin name.
  SetDefaultPinColors();
  ClassifyPins();
  FinishScanDevice();
}

void CScanObj::CopyPackageTables(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes,
                                 std::span<const CPackageEntry> aPkgPinFile, std::span<const std::string> astrPkgTypes,
                                 std::span<const std::string> astrPkgTypeDims) {
  // Each count is clamped to both the table limit and the span actually given, so the assign calls
  // never read past a span. Example: nPkgTypes 650 with 640 strings gives 600.
  const std::size_t nMax = kMaxPackageEntries;
  m_nPkgPinFiles = UsedCount(nPkgPinFiles, std::min(nMax, aPkgPinFile.size()));
  m_nPkgTypes = UsedCount(nPkgTypes, std::min(nMax, astrPkgTypes.size()));
  // The custom count has no span to check against, only the table limit.
  m_nCustomPkgTypes = UsedCount(nCustomPkgTypes, nMax);
  m_aPkgPinFile.assign(aPkgPinFile.begin(), aPkgPinFile.begin() + m_nPkgPinFiles);
  m_astrPkgTypes.assign(astrPkgTypes.begin(), astrPkgTypes.begin() + m_nPkgTypes);
  // The chooser shows the dimension texts and takes the type at the same
  // index, so the two lists must stay the same length.
  const int nDims = UsedCount(m_nPkgTypes, astrPkgTypeDims.size());
  // Example: 10 types with 7 dimension texts copies 7 and pads 3 empty strings; 10 texts for 7
  // types copies only 7.
  m_astrPkgTypeDims.assign(astrPkgTypeDims.begin(), astrPkgTypeDims.begin() + nDims);
  m_astrPkgTypeDims.resize(static_cast<std::size_t>(m_nPkgTypes));
}

void CScanObj::InitBsdlConstruction(const std::string& strBsdlPath, int nZoom, const std::string& strProgramDir,
                                    int bFromScanFile, const std::string& strPackage,
                                    const std::string& strBsdlPackage, int bPackageSubstituted, int nPkgPinFiles,
                                    int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
                                    std::span<const std::string> astrPkgTypes,
                                    std::span<const std::string> astrPkgTypeDims) {
  CopyPackageTables(nPkgPinFiles, nPkgTypes, nCustomPkgTypes, aPkgPinFile, astrPkgTypes, astrPkgTypeDims);
  // The record starts valid; AddError clears this at the first error.
  m_bValid = 1;
  m_nErrors = 0;
  m_nStaticPinNames = 0;
  m_nZoom = nZoom;
  m_strProgramDir = strProgramDir;
  m_strBsdlPath = strBsdlPath;
  m_nGrid = kDefaultGrid;
  m_bMoved = 1;
  m_bPinsAllocated = 0;

  // A scan file names its BSDL files relative to the program's bsdl folder.
  if (bFromScanFile) m_strBsdlPath = m_strProgramDir + "bsdl/" + strBsdlPath;

  m_strInstructionCapture.clear();
  m_strDesignWarning.clear();
  m_astrOpcodeNotes.clear();
  m_nIntegrityTest = kIntegrityFull;
  // Starts at pass; ValidateBsdlChain overwrites it when it runs.
  m_bValidationPass = 1;
  m_nMeasuredBoundaryLength = 0;
  m_bBypassDevice = 0;
  m_bHasIdcode = 0;
  m_bHasExtest = 0;
  m_bHasIntest = 0;
  m_nIdCodeCount = 0;
  m_nPins = 0;
  m_bRedrawPins = 0;
  m_bUseClauseOk = 0;
  m_strPackage = strPackage;
  m_strBsdlPackage = strBsdlPackage;
  m_bPackageSubstituted = bPackageSubstituted;
  m_bFromScanFile = bFromScanFile;
}

void CScanObj::PrepareBypassDevice() {
  m_nMode = kModeBypass;
  // A bypass device's file gives no capture pattern: the two bits every
  // instruction register must capture, the rest don't care.
  AllocateIrBuffersFromText({});
  // When the length is unsupported, the buffers stay empty and AddError has marked the record
  // invalid, so the opcode rows are left alone.
  if (IsIrLengthSupported()) {
    // Every row from kModeBypass up to kModeExtest is filled with m_nIrLength ones, which relies
    // on the mode constants running in that order.
    for (int nRow = kModeBypass; nRow <= kModeExtest; ++nRow)
      std::fill_n(m_anOpcode[nRow].begin(), m_nIrLength, 1);
  }
  // A bypass device adds one bit, which AllocateCellBuffers turns into one-cell buffers.
  m_nBoundaryLength = 1;
}

void CScanObj::FinishBypassDevice() {
  AllocateCellBuffers();
  m_nExtestApply = 0;
}

bool CScanObj::FinishScanDevice() {
  if (!m_bValid) return false;
  // Refuse before allocating anything: an invalid device never has buffers.
  if (!IsIrLengthSupported()) {
    AddError(IrLengthMessage(m_nIrLength));
    return false;
  }
  // Cells are preset to their safe values only when the buffers are new. A negative boundary
  // length instead records an error, which the next check catches.
  if (AllocateCellBuffers()) PresetCapturedCells();
  if (!m_bValid) return false;
  AllocateIrBuffers();
  m_nMode = kModeSamplePreload;
  m_nExtestApply = 0;
  m_strDutName = m_strPackage;
  return true;
}

bool CScanObj::AllocateCellBuffers() {
  // Buffers already allocated are kept and false is returned, so PresetCapturedCells does not run
  // on them again.
  if (HasCellBuffers()) return false;
  if (m_nBoundaryLength < 0) {
    AddError("BOUNDARY_LENGTH " + std::to_string(m_nBoundaryLength) + " is not supported: it must not be negative");
    return false;
  }
  const auto nCells = static_cast<std::size_t>(m_nBoundaryLength);
  m_pnDriveCells.assign(nCells, 0);
  m_pnSavedDriveCells.assign(nCells, 0);
  m_pnCapturedCells.assign(nCells, 0);
  // The previous capture starts at -1, a value no captured bit takes.
  m_pnPrevCapturedCells.assign(nCells, -1);
  return true;
}

void CScanObj::PresetCapturedCells() {
  const int nCells = static_cast<int>(m_pnCapturedCells.size());
  auto preset = [&](int nCell, char chSafe) {
    // The reader keeps every cell number below the boundary length; a record
    // filled any other way must still not write outside the buffer.
    if (nCell < 0 || nCell >= nCells) return;
    // A safe character other than '1' or '0', such as 'X', leaves the cell at 0.
    if (chSafe == '1')
      m_pnCapturedCells[static_cast<std::size_t>(nCell)] = 1;
    else if (chSafe == '0')
      m_pnCapturedCells[static_cast<std::size_t>(nCell)] = 0;
  };
  for (const CScanPin& pin : m_ppPins) {
    preset(pin.m_nInputCell, pin.m_chInputSafe);
    preset(pin.m_nOutputCell, pin.m_chOutputSafe);
    preset(pin.m_nControlCell, pin.m_chControlSafe);
  }
}

bool CScanObj::AllocateIrBuffers() { return AllocateIrBuffersFromText(m_strInstructionCapture); }

bool CScanObj::AllocateIrBuffersFromText(std::string_view strCapture) {
  // Also refuses when only the captured buffer exists, so a half-built pair is never overwritten.
  if (HasIrBuffers() || !m_pnCapturedIr.empty()) return false;
  if (!IsIrLengthSupported()) {
    AddError(IrLengthMessage(m_nIrLength));
    return false;
  }
  const auto nBits = static_cast<std::size_t>(m_nIrLength);
  m_pnCapturedIr.assign(nBits, 0);
  m_pnExpectedIrCapture.assign(nBits, 0);
  if (strCapture.empty()) {
    m_pnExpectedIrCapture[0] = 1;
    m_pnExpectedIrCapture[1] = 0;
    std::fill(m_pnExpectedIrCapture.begin() + 2, m_pnExpectedIrCapture.end(), -1);
    return true;
  }
  // The text is written most significant bit first; entry 0 is the bit
  // nearest TDO, the rightmost character. Missing characters expect 0.
  const std::size_t nChars = std::min(nBits, strCapture.size());
  for (std::size_t k = 0; k < nChars; ++k) {
    const char ch = strCapture[strCapture.size() - 1 - k];
    m_pnExpectedIrCapture[k] = ch == 'X' ? -1 : (ch == '1' ? 1 : 0);
  }
  return true;
}

void CScanObj::AllocatePins(int nPins) {
  // Every pin is replaced by a default CScanPin; a negative count gives no pins but still marks
  // pins as allocated.
  m_ppPins.assign(static_cast<std::size_t>(nPins > 0 ? nPins : 0), CScanPin{});
  m_nPins = static_cast<int>(m_ppPins.size());
  m_bPinsAllocated = 1;
}

void CScanObj::FreePins() {
  m_ppPins.clear();
  m_nPins = 0;
  m_bPinsAllocated = 0;
}

CScanPin* CScanObj::GetPin(int nIndex) {
  // An index that is negative or past the end returns null.
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_ppPins.size()) return nullptr;
  return &m_ppPins[static_cast<std::size_t>(nIndex)];
}

const CScanPin* CScanObj::GetPin(int nIndex) const {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_ppPins.size()) return nullptr;
  return &m_ppPins[static_cast<std::size_t>(nIndex)];
}

// Each mode maps to the register it scans and that register's length: BYPASS one bit, IDCODE
// kIdcodeRegisterLength bits, and EXTEST and INTEST the boundary register in their own mode. Any
// other mode scans the boundary register as SAMPLE/PRELOAD.
CScanObj::ModeScan CScanObj::GetModeScan(int nMode) const {
  switch (nMode) {
    case kModeBypass:
      return {kModeBypass, 1, ScanData::Bypass};
    case kModeIdcode:
      return {kModeIdcode, kIdcodeRegisterLength, ScanData::IdcodeRegister};
    case kModeExtest:
    case kModeIntest:
      return {nMode, m_nBoundaryLength, ScanData::BoundaryRegister};
    default:
      return {kModeSamplePreload, m_nBoundaryLength, ScanData::BoundaryRegister};
  }
}

void CScanObj::ShowOpcodeNotes() const {
  // Nothing is shown when the reader left no notes.
  if (m_astrOpcodeNotes.empty()) return;
  std::string strText = m_strBsdlPath +
                        "\nThese instructions of the file are not used (EXTEST falls back to all 0's, INTEST and "
                        "IDCODE to BYPASS):";
  for (const std::string& strNote : m_astrOpcodeNotes) strText += "\n" + strNote;
  AfxMessageBox(strText, MB_ICONEXCLAMATION);
}

void CScanObj::AddError(const std::string& strMessage) {
  // Every error is kept in order, the count follows the list, the last message is kept apart, and
  // the record becomes invalid so that later stages stop.
  m_astrErrors.push_back(strMessage);
  m_nErrors = static_cast<int>(m_astrErrors.size());
  m_strLastError = strMessage;
  m_bValid = 0;
}

void CScanObj::ReportMissingPinFile() {
  AddError("Scan does not have a pin file for Package Type: " + m_strPackage + ".   Contact vendor for Help.\n");
}

int CScanObj::LoadPinFile() {
  std::vector<std::string> astrLines;
  // No candidate drawing could be read, so the missing file becomes an error and makes the record
  // invalid.
  if (!ReadPinFile(astrLines)) {
    ReportMissingPinFile();
    return 0;
  }
  // A line past the end reads as empty, so a drawing of fewer than four lines still loads, with
  // its absent parts parsed as missing values.
  auto line = [&](std::size_t n) -> std::string_view {
    if (n >= astrLines.size()) return {};
    return astrLines[n];
  };
  m_strPinDrawingFile = m_strProgramDir + std::string(line(0));
  m_rcPackage = ParseRect(line(1));
  m_rcBody = ParseRect(line(2));
  m_nWidth = m_rcBody.Width();
  m_nHeight = m_rcBody.Height();
  m_rcAux = ParseRect(line(3));
  // A pin the drawing leaves out must not keep a rectangle of another zoom.
  for (CScanPin& pin : m_ppPins) pin.m_rcPin = CRect{};
  // Each later line places one pin by its number; ParsePinLine drops lines for unknown pins.
  for (std::size_t n = 4; n < astrLines.size(); ++n) ParsePinLine(astrLines[n]);
  return 1;
}

std::span<const CPackageEntry> CScanObj::UsedPackageEntries() const {
  // Bounded by the count, by the stored table and by zero, so the span is always valid.
  const int nEntries = std::min(m_nPkgPinFiles, static_cast<int>(m_aPkgPinFile.size()));
  return std::span<const CPackageEntry>(m_aPkgPinFile).first(static_cast<std::size_t>(std::max(nEntries, 0)));
}

bool CScanObj::HasPinPrefixDrawing() const {
  // Packages whose pins are named P1, P2, ... have drawings of their own.
  return !m_bBypassDevice && std::all_of(m_ppPins.begin(), m_ppPins.end(), [](const CScanPin& pin) {
    // A pin counts when its number contains a 'P' anywhere. With no pins, all_of is true, and a
    // bypass device never uses these drawings.
    return pin.m_strNumber.find('P') != std::string::npos;
  });
}

int CScanObj::ReadPinFile(std::vector<std::string>& astrLines) const {
  // A custom package may bear a standard package's name; its own drawing is
  // then the one in the custom folder.
  int nCount = 0;
  const bool bPinPrefix = HasPinPrefixDrawing();
  // The first candidate path that reads wins; the candidates are built from this package, zoom and
  // pin naming.
  for (const std::string& strPath : PinDrawingCandidates(m_strProgramDir, UsedPackageEntries(), m_nCustomPkgTypes,
                                                         m_strPackage, bPinPrefix, m_nZoom))
    if (ReadPinFileLines(strPath, astrLines, nCount)) return 1;
  // A device without pins (its file has no pin map) counts as all P-named,
  // but most packages have no such drawing; any outline of the package does.
  if (bPinPrefix && m_ppPins.empty()) {
    // This second pass asks for the ordinary drawings instead.
    for (const std::string& strPath :
         PinDrawingCandidates(m_strProgramDir, UsedPackageEntries(), m_nCustomPkgTypes, m_strPackage, false, m_nZoom))
      if (ReadPinFileLines(strPath, astrLines, nCount)) return 1;
  }
  return 0;
}

int CScanObj::FindPackageEntry() const { return tavrin::FindPackageEntry(UsedPackageEntries(), m_strPackage); }

std::string CScanObj::GetPinFileName(std::string_view strFolder) const {
  const int nEntry = FindPackageEntry();
  // Empty when the package is not in the used table; otherwise the name is built in the given
  // folder from the entry's base name, the pin naming and the zoom.
  if (nEntry < 0) return {};
  return m_strProgramDir + std::string(strFolder) +
         PinDrawingFileName(m_aPkgPinFile[static_cast<std::size_t>(nEntry)].m_strPinFileBase, HasPinPrefixDrawing(),
                            m_nZoom);
}

int CScanObj::ReadPinFileLines(const std::string& strPath, std::vector<std::string>& astrLines, int& nCount) {
  std::vector<std::string> astrRead;
  if (strPath.empty() || !ReadPinDrawingLines(strPath, astrRead)) return 0;
  // astrLines is replaced only on success, so a failed candidate leaves earlier contents
  // untouched.
  astrLines = std::move(astrRead);
  nCount = static_cast<int>(astrLines.size());
  return 1;
}

void CScanObj::ParsePinLine(std::string_view strLine) {
  // The first word is the pin number, matched exactly. The four numbers after it become the pin's
  // rectangle, and only the first pin with that number gets it.
  const std::string_view strNumber = NextWord(strLine);
  auto it = std::find_if(m_ppPins.begin(), m_ppPins.end(),
                         [&](const CScanPin& pin) { return pin.m_strNumber == strNumber; });
  if (it == m_ppPins.end()) return;
  it->m_rcPin = NextRect(strLine);
}

void CScanObj::SetDefaultPinColors() {
  // The device defaults are set first, so that each pin copies the same values.
  m_nStaticColor = CScanPin::kColorBlue;
  m_nInputHighColor = CScanPin::kColorRed;
  m_nInputLowColor = CScanPin::kColorBlack;
  m_nOutputHighColor = CScanPin::kColorRed;
  m_nOutputLowColor = CScanPin::kColorBlack;
  m_nTristateHighColor = CScanPin::kColorPurple;
  m_nTristateLowColor = CScanPin::kColorCyan;
  for (CScanPin& pin : m_ppPins) {
    pin.m_nStaticColor = m_nStaticColor;
    pin.m_nInputHighColor = m_nInputHighColor;
    pin.m_nInputLowColor = m_nInputLowColor;
    pin.m_nOutputHighColor = m_nOutputHighColor;
    pin.m_nOutputLowColor = m_nOutputLowColor;
    pin.m_nTristateHighColor = m_nTristateHighColor;
    pin.m_nTristateLowColor = m_nTristateLowColor;
  }
}

void CScanObj::ClassifyPins() {
  m_nViewAllPinsAs = -1;
  // A pin's view follows the first cell it has, checked as input, then output, then control, and a
  // pin with no cell is static. Example: a pin with an output and a control cell but no input
  // views as output.
  for (CScanPin& pin : m_ppPins) {
    if (pin.m_nInputCell != -1) {
      pin.m_nViewKind = CScanPin::kViewInput;
    } else if (pin.m_nOutputCell != -1) {
      pin.m_nViewKind = CScanPin::kViewOutput;
    } else if (pin.m_nControlCell != -1) {
      pin.m_nViewKind = CScanPin::kViewTristate;
    } else {
      pin.m_nViewKind = CScanPin::kViewStatic;
      // Power and ground come as many pins of one name; each name gets one colour.
      if (std::find(m_astrStaticPinNames.begin(), m_astrStaticPinNames.end(), pin.m_strName) ==
          m_astrStaticPinNames.end()) {
        m_astrStaticPinNames.push_back(pin.m_strName);
        m_adwStaticPinColors.push_back(static_cast<std::uint32_t>(m_nStaticColor));
      }
    }
  }
  // The count follows the name list, and the colour list grows in step with it.
  m_nStaticPinNames = static_cast<int>(m_astrStaticPinNames.size());
  m_astrStaticPinNames.shrink_to_fit();
  m_adwStaticPinColors.shrink_to_fit();
}

void CScanObj::MoveTo(int x, int y, int dx, int dy) {
  // The grab offset is subtracted before snapping. Example with grid 10: a drop at 125 with offset
  // 8 gives 117, snapped to 110. The pin origin is then shifted from the body by the package's
  // offset from the body.
  m_nX = SnapDownToGrid(std::int64_t{x} - dx, m_nGrid);
  m_nY = SnapDownToGrid(std::int64_t{y} - dy, m_nGrid);
  m_ptPinOrigin.x = SaturatedInt(std::int64_t{m_nX} + m_rcPackage.left - m_rcBody.left);
  m_ptPinOrigin.y = SaturatedInt(std::int64_t{m_nY} + m_rcPackage.top - m_rcBody.top);
  m_bMoved = 1;
}

int CScanObj::HitTest(int x, int y) const {
  // Edges are included, and the right and bottom sums are taken in 64 bits.
  return m_nX <= x && x <= std::int64_t{m_nX} + m_nWidth && m_nY <= y && y <= std::int64_t{m_nY} + m_nHeight;
}

int CScanObj::HitTestPin(int nIndex, int x, int y) const {
  const CScanPin* pPin = GetPin(nIndex);
  if (pPin == nullptr) return 0;
  const CRect& rc = pPin->m_rcPin;
  // Pin rectangles are relative to the pin origin set by MoveTo. A rectangle cleared in
  // LoadPinFile hits only the origin point itself.
  const std::int64_t nLeft = std::int64_t{m_ptPinOrigin.x} + rc.left;
  const std::int64_t nTop = std::int64_t{m_ptPinOrigin.y} + rc.top;
  const std::int64_t nRight = std::int64_t{m_ptPinOrigin.x} + rc.right;
  const std::int64_t nBottom = std::int64_t{m_ptPinOrigin.y} + rc.bottom;
  return nLeft <= x && x <= nRight && nTop <= y && y <= nBottom;
}

void CScanObj::GetPinStatusText(int nPin, std::string& strText) const {
  strText.clear();
  const CScanPin* pPin = GetPin(nPin);
  if (pPin == nullptr) return;
  strText = "Pin: " + pPin->m_strNumber + ";    PinName: " + pPin->m_strName + ";    NetName: " +
            pPin->m_strNetName + ";    Viewing ";
  switch (pPin->m_nViewKind) {
    case CScanPin::kViewStatic: strText += "STATIC Cell"; break;
    case CScanPin::kViewInput: strText += "INPUT Cell"; break;
    case CScanPin::kViewOutput: strText += "OUTPUT Cell"; break;
    case CScanPin::kViewBidir: {
      // A control cell the capture does not hold never reads as disabling, so
      // the pin counts as driving, as it is drawn.
      const int nCell = pPin->m_nControlCell;
      // Example: control cell 5 captured as 0 with a disable value of 0 reads as input; a cell 5
      // past the captured buffer reads as output.
      const bool bDisabled = nCell >= 0 && static_cast<std::size_t>(nCell) < m_pnCapturedCells.size() &&
                             m_pnCapturedCells[static_cast<std::size_t>(nCell)] == pPin->m_nDisval;
      strText += bDisabled ? "BIDIR:Input Cell" : "BIDIR:Output Cell";
      break;
    }
    case CScanPin::kViewTristate: strText += "TRI-STATE Cell"; break;
    // Any other view kind leaves the text ending in "Viewing ".
    default: break;
  }
}

int CScanObj::HitTestChainSegment(int x, int y, int& nSegment) const {
  // Segments are numbered by their end vertex, starting at 1. The first hit wins, and a line of
  // fewer than two points has no segments.
  for (std::size_t n = 1; n < m_aChainLine.size(); ++n) {
    if (OnChainSegment(m_aChainLine[n - 1], m_aChainLine[n], x, y)) {
      nSegment = static_cast<int>(n);
      return 1;
    }
  }
  return 0;
}

int CScanObj::HitTestChainVertex(int x, int y, int& nVertex) const {
  for (std::size_t n = 0; n < m_aChainLine.size(); ++n) {
    const CPoint& pt = m_aChainLine[n];
    // A vertex is hit within two pixels each way, a 5 by 5 square.
    if (Between(x, std::int64_t{pt.x} - 2, std::int64_t{pt.x} + 2) &&
        Between(y, std::int64_t{pt.y} - 2, std::int64_t{pt.y} + 2)) {
      nVertex = static_cast<int>(n);
      return 1;
    }
  }
  return 0;
}

int CScanObj::HitTestLeftEdge(int x, int y, int nWidth) const {
  // A band nWidth wide just outside the left edge, excluding the edge itself and the top and
  // bottom rows.
  return std::int64_t{m_nX} - nWidth <= x && x < m_nX && m_nY < y && y < std::int64_t{m_nY} + m_nHeight;
}

int CScanObj::HitTestRightEdge(int x, int y, int nWidth) const {
  // The mirror band on the right, starting just past the right edge.
  const std::int64_t nRight = std::int64_t{m_nX} + m_nWidth;
  return nRight < x && x <= nRight + nWidth && m_nY < y && y < std::int64_t{m_nY} + m_nHeight;
}

int CScanObj::IsInsideRect(int nLeft, int nTop, int nRight, int nBottom) const {
  // True only when the body lies strictly inside the given rectangle on all four sides.
  return nLeft < m_nX && std::int64_t{m_nX} + m_nWidth < nRight && nTop < m_nY &&
         std::int64_t{m_nY} + m_nHeight < nBottom;
}

}  // namespace tavrin
