#include "device/ScanObj.h"

#include <algorithm>
#include <cstddef>

namespace tavrin {

namespace {

// Clamp a caller's count to [0, limit].
int UsedCount(int nCount, std::size_t nLimit) {
  if (nCount <= 0) return 0;
  return static_cast<std::size_t>(nCount) < nLimit ? nCount : static_cast<int>(nLimit);
}

std::string IrLengthMessage(int nIrLength) {
  return "INSTRUCTION_LENGTH " + std::to_string(nIrLength) + " is not supported: it must be " +
         std::to_string(CScanObj::kMinIrLength) + " to " + std::to_string(CScanObj::kMaxIrLength) + " bits";
}

}  // namespace

CScanObj::CScanObj(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes, std::span<const CPackageEntry> aPkgPinFile,
                   std::span<const std::string> astrPkgTypes, std::span<const std::string> astrPkgTypeDims) {
  CopyPackageTables(nPkgPinFiles, nPkgTypes, nCustomPkgTypes, aPkgPinFile, astrPkgTypes, astrPkgTypeDims);
  m_bSelected = 0;
  m_bValid = 1;
  m_bPinsAllocated = 0;
  m_bHasIdcode = 0;
}

void CScanObj::CopyPackageTables(int nPkgPinFiles, int nPkgTypes, int nCustomPkgTypes,
                                 std::span<const CPackageEntry> aPkgPinFile, std::span<const std::string> astrPkgTypes,
                                 std::span<const std::string> astrPkgTypeDims) {
  const std::size_t nMax = kMaxPackageEntries;
  m_nPkgPinFiles = UsedCount(nPkgPinFiles, std::min(nMax, aPkgPinFile.size()));
  m_nPkgTypes = UsedCount(nPkgTypes, std::min(nMax, astrPkgTypes.size()));
  m_nCustomPkgTypes = UsedCount(nCustomPkgTypes, nMax);
  m_aPkgPinFile.assign(aPkgPinFile.begin(), aPkgPinFile.begin() + m_nPkgPinFiles);
  m_astrPkgTypes.assign(astrPkgTypes.begin(), astrPkgTypes.begin() + m_nPkgTypes);
  // The chooser shows the dimension texts and takes the type at the same
  // index, so the two lists must stay the same length.
  const int nDims = UsedCount(m_nPkgTypes, astrPkgTypeDims.size());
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
  m_nIntegrityTest = kIntegrityFull;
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
  if (IsIrLengthSupported()) {
    for (int nRow = kModeBypass; nRow <= kModeExtest; ++nRow)
      std::fill_n(m_anOpcode[nRow].begin(), m_nIrLength, 1);
  }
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
  if (AllocateCellBuffers()) PresetCapturedCells();
  if (!m_bValid) return false;
  AllocateIrBuffers();
  m_nMode = kModeSamplePreload;
  m_nExtestApply = 0;
  m_strDutName = m_strPackage;
  return true;
}

bool CScanObj::AllocateCellBuffers() {
  if (HasCellBuffers()) return false;
  if (m_nBoundaryLength < 0) {
    AddError("BOUNDARY_LENGTH " + std::to_string(m_nBoundaryLength) + " is not supported: it must not be negative");
    return false;
  }
  const auto nCells = static_cast<std::size_t>(m_nBoundaryLength);
  m_pnDriveCells.assign(nCells, 0);
  m_pnSavedDriveCells.assign(nCells, 0);
  m_pnCapturedCells.assign(nCells, 0);
  m_pnPrevCapturedCells.assign(nCells, -1);
  return true;
}

void CScanObj::PresetCapturedCells() {
  const int nCells = static_cast<int>(m_pnCapturedCells.size());
  auto preset = [&](int nCell, char chSafe) {
    // The reader keeps every cell number below the boundary length; a record
    // filled any other way must still not write outside the buffer.
    if (nCell < 0 || nCell >= nCells) return;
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
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_ppPins.size()) return nullptr;
  return &m_ppPins[static_cast<std::size_t>(nIndex)];
}

const CScanPin* CScanObj::GetPin(int nIndex) const {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_ppPins.size()) return nullptr;
  return &m_ppPins[static_cast<std::size_t>(nIndex)];
}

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

void CScanObj::AddError(const std::string& strMessage) {
  m_astrErrors.push_back(strMessage);
  m_nErrors = static_cast<int>(m_astrErrors.size());
  m_strLastError = strMessage;
  m_bValid = 0;
}

}  // namespace tavrin
