// The SVF statements the player carries out: STATE RESET, SIR into the
// devices' modes, and SDR into the drive cells, a scan, and the check of the
// captured cells under the mask.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"
#include "script/DlgSvfContinueQuit.h"
#include "script/DlgSvfPromptError.h"
#include "script/ScriptPlayer.h"
#include "view/ZelvorView.h"

namespace tavrin {

namespace {

bool IsKeywordChar(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }

// Four bits per character, most significant first; a character that is no hex
// digit gives four zeros.
struct HexBitTable {
  char bits[256][4];
  constexpr HexBitTable() : bits() {
    for (int c = 0; c < 256; ++c) {
      int nValue = 0;
      if (c >= '0' && c <= '9') nValue = c - '0';
      else if (c >= 'A' && c <= 'F') nValue = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f') nValue = c - 'a' + 10;
      for (int b = 0; b < 4; ++b) bits[c][b] = (nValue >> (3 - b)) & 1 ? '1' : '0';
    }
  }
};
constexpr HexBitTable kHexBits;

void AppendHexDigitBits(std::string& strBits, char ch) {
  strBits.append(kHexBits.bits[static_cast<unsigned char>(ch)], 4);
}

// Long data fields are the hot path of a play: the bits are written in place.
std::string HexTextToBits(std::string_view text) {
  std::string strBits(text.size() * 4, '0');
  char* pOut = strBits.data();
  for (const char ch : text) {
    if (IsBlankOrLineEnd(ch)) continue;
    std::memcpy(pOut, kHexBits.bits[static_cast<unsigned char>(ch)], 4);
    pOut += 4;
  }
  strBits.resize(static_cast<size_t>(pOut - strBits.data()));
  return strBits;
}

// A device's share of a field, taken from the right: the bits at positions
// [end - width, end). Cell i of the device is the bit at end - 1 - i; the
// share may be cut short on the left when the field runs out.
struct Share {
  const std::string* pBits = nullptr;
  size_t nEnd = 0;
  size_t nHeld = 0;  // bits of the share the field holds
  char At(size_t i) const { return (*pBits)[nEnd - 1 - i]; }
};

Share TakeShare(const std::string& strBits, size_t& nLeft, size_t nWidth) {
  Share share{&strBits, nLeft, std::min(nWidth, nLeft)};
  nLeft -= share.nHeld;
  return share;
}

// The bits the device puts between TDI and TDO in its mode.
size_t ModeDataLength(const CScanObj& device) {
  if (device.m_nMode == CScanObj::kModeBypass) return 1;
  if (device.m_nMode == CScanObj::kModeIdcode) return CScanObj::kIdcodeRegisterLength;
  return static_cast<size_t>(std::max(device.m_nBoundaryLength, 0));
}

}  // namespace

std::string CScriptPlayer::HexDigitToBits(char ch) {
  std::string strBits;
  AppendHexDigitBits(strBits, ch);
  return strBits;
}

std::string CScriptPlayer::HexFieldToBits(const std::string& strWord) {
  const size_t open = strWord.find('(');
  const size_t close = strWord.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  std::string strBits;
  for (size_t i = open + 1; i < close; ++i) AppendHexDigitBits(strBits, strWord[i]);
  return strBits;
}

CScriptPlayer::SvfFields CScriptPlayer::ParseSvfFields(const std::string& strRest) {
  SvfFields fields;
  // The rest's first word is the length; the fields follow it.
  const std::string_view strText = strRest;
  size_t pos = 0;
  while (pos < strText.size() && IsBlankOrLineEnd(strText[pos])) ++pos;
  const size_t nLengthAt = pos;
  while (pos < strText.size() && strText[pos] != ' ' && strText[pos] != '\t') ++pos;
  fields.nLength = ParseLeadingInt(strText.substr(nLengthAt, pos - nLengthAt));
  while (pos < strText.size()) {
    if (!IsKeywordChar(strText[pos])) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    while (pos < strText.size() && IsKeywordChar(strText[pos])) ++pos;
    const std::string strKeyword = AsciiUpper(strText.substr(start, pos - start));
    size_t open = pos;
    while (open < strText.size() && IsBlankOrLineEnd(strText[open])) ++open;
    if (open >= strText.size() || strText[open] != '(') continue;
    const size_t close = strText.find(')', open);
    if (close == std::string::npos) break;
    pos = close + 1;
    const std::string_view digits = strText.substr(open + 1, close - open - 1);
    if (strKeyword == "TDI") fields.strTdi = HexTextToBits(digits);
    else if (strKeyword == "TDO") fields.strTdo = HexTextToBits(digits);
    else if (strKeyword == "MASK") fields.strMask = HexTextToBits(digits);
  }
  return fields;
}

void CScriptPlayer::PlayStateCommand(std::string strRest) {
  const std::string strState = NextScriptWord(strRest);
  if (strState.find("RESET") != std::string::npos && m_doc.m_pPort) m_doc.m_pPort->ResetTap();
}

void CScriptPlayer::PlaySirCommand(const std::string& strRest, int& bContinue, int nLine) {
  // TDO and MASK are read but not compared: an instruction capture that
  // differs shows in the scan cycle's integrity check.
  const SvfFields fields = ParseSvfFields(strRest);
  size_t nLeft = fields.strTdi.size();
  for (const auto& pDevice : m_doc.m_listDevices) {
    CScanObj& device = *pDevice;
    const size_t nIr = static_cast<size_t>(std::max(device.m_nIrLength, 0));
    if (nLeft < nIr) {
      CDlgSvfContinueQuit dlg;
      dlg.m_strMessage = "Line " + std::to_string(nLine) + ": TDI bit string is too short.";
      dlg.DoModal();
      if (dlg.m_strAnswer == "QUIT") {
        bContinue = 0;
        m_doc.m_bScriptPlaying = 0;
        m_strStopReason = "Quit Play at line " + std::to_string(nLine) + ", TDI bit string is too short.";
      }
      return;
    }
    const Share share = TakeShare(fields.strTdi, nLeft, nIr);
    // An X in an opcode matches either bit, so that an instruction recorded
    // with its X bits as 0 selects the same mode again.
    for (int nMode = CScanObj::kModeBypass; nMode <= CScanObj::kModeIdcode; ++nMode) {
      const std::string& strOpcode = device.m_astrOpcode[static_cast<size_t>(nMode)];
      if (strOpcode.size() != nIr) continue;
      bool bEqual = true;
      for (size_t i = 0; i < nIr && bEqual; ++i) bEqual = strOpcode[i] == 'X' || strOpcode[i] == share.At(i);
      if (bEqual) {
        device.m_nMode = nMode;
        break;
      }
    }
  }
}

void CScriptPlayer::CompareSdrResult(const std::string& strRest, int& bContinue, int /*nLine*/) {
  SvfFields fields = ParseSvfFields(strRest);
  const size_t n = static_cast<size_t>(std::max(fields.nLength, 0));
  // A statement without MASK takes the last one given while the length stayed
  // the same, else all ones: expected values are never passed over unchecked.
  if (!fields.strMask.empty()) {
    m_doc.m_strSdrMask = std::move(fields.strMask);
    m_doc.m_nSdrMaskLength = fields.nLength;
  } else if (fields.nLength != m_doc.m_nSdrMaskLength) {
    m_doc.m_strSdrMask.clear();
    m_doc.m_nSdrMaskLength = fields.nLength;
  }
  size_t nChain = 0;
  for (const auto& pDevice : m_doc.m_listDevices) nChain += ModeDataLength(*pDevice);
  // A statement recorded under other modes is read as if every device had its
  // whole boundary register.
  const bool bFallback = n != nChain;
  auto shareWidth = [bFallback](const CScanObj& device) {
    return bFallback ? static_cast<size_t>(std::max(device.m_nBoundaryLength, 0)) : ModeDataLength(device);
  };

  size_t nLeft = fields.strTdi.size();
  for (const auto& pDevice : m_doc.m_listDevices) {
    CScanObj& device = *pDevice;
    const Share share = TakeShare(fields.strTdi, nLeft, shareWidth(device));
    std::vector<int>& anDrive = device.m_pnDriveCells;
    if (device.m_nMode == CScanObj::kModeBypass) {
      if (!anDrive.empty()) anDrive[0] = 1;
    } else if (device.m_nMode != CScanObj::kModeIdcode) {
      // The IDCODE register shifts zeros in; its drive cells wait for a later mode.
      const size_t nCells = std::min(share.nHeld, anDrive.size());
      if (nCells == 0) continue;
      const char* pBit = fields.strTdi.data() + share.nEnd - 1;
      int* pDrive = anDrive.data();
      for (size_t i = 0; i < nCells; ++i) pDrive[i] = *(pBit - i) == '1';
    }
  }

  if (!m_view.RunScanCycle()) {
    bContinue = 0;
    m_doc.m_bScriptPlaying = 0;
    m_strStopReason = "the scan of the chain failed.";
    return;
  }
  if (fields.strTdo.empty()) return;

  // All ones need reach no further than the TDO bits: nothing past them is compared.
  std::string strAllOnes;
  if (m_doc.m_strSdrMask.empty()) strAllOnes.assign(std::min(n, fields.strTdo.size()), '1');
  const std::string& strMask = m_doc.m_strSdrMask.empty() ? strAllOnes : m_doc.m_strSdrMask;
  bool bMismatch = false;
  size_t nTdoLeft = fields.strTdo.size();
  size_t nMaskLeft = strMask.size();
  for (const auto& pDevice : m_doc.m_listDevices) {
    const CScanObj& device = *pDevice;
    const size_t nWidth = shareWidth(device);
    const Share expected = TakeShare(fields.strTdo, nTdoLeft, nWidth);
    const Share mask = TakeShare(strMask, nMaskLeft, nWidth);
    if (device.m_nMode == CScanObj::kModeBypass) continue;
    const size_t nCompared = std::min({nWidth, n, expected.nHeld, mask.nHeld});
    if (nCompared == 0) continue;
    // Cell i sits at end - 1 - i of both fields.
    const char* pExpected = fields.strTdo.data() + expected.nEnd - 1;
    const char* pMask = strMask.data() + mask.nEnd - 1;
    const bool bIdcode = device.m_nMode == CScanObj::kModeIdcode;
    const size_t nCaptured = bIdcode ? device.m_anIdcodeRead.size() : device.m_pnCapturedCells.size();
    const int* pCaptured = bIdcode ? device.m_anIdcodeRead.data() : device.m_pnCapturedCells.data();
    for (size_t i = 0; i < nCompared; ++i) {
      if (*(pMask - i) != '1') continue;
      const char chGot = i < nCaptured && pCaptured[i] ? '1' : '0';
      const char chExpected = *(pExpected - i);
      if (chGot == chExpected) continue;
      ReportCellMismatch(device, static_cast<int>(i), chGot, chExpected);
      bMismatch = true;
    }
  }
  if (!bMismatch) return;

  if (m_doc.m_bRedoArmed) {
    CDlgSvfPromptError dlg;
    dlg.m_strText = m_doc.m_strPromptText;
    dlg.DoModal();
    if (dlg.m_bRedo) {
      m_doc.m_nCurrentLine = m_nPlayLine = m_doc.m_nRedoLine;
      m_doc.AppendLogLine("*** REDO Step " + m_strStepNumber + " ***");
      ++m_doc.m_nRedoCount;
      return;
    }
  }
  m_doc.m_bRunFailed = 1;
  m_doc.m_bErrorFound = 1;
}

void CScriptPlayer::ReportCellMismatch(const CScanObj& device, int nCell, char chGot, char chExpected) {
  std::string strDescription;
  // The IDCODE register's bits are no boundary cells: no pin to name.
  if (device.m_nMode != CScanObj::kModeIdcode) {
    for (const CScanPin& pin : device.m_ppPins) {
      const char* pszKind = pin.m_nInputCell == nCell     ? ", INPUT"
                            : pin.m_nOutputCell == nCell  ? ", OUTPUT"
                            : pin.m_nControlCell == nCell ? ", TRISTATE"
                                                          : nullptr;
      if (!pszKind) continue;
      strDescription = "Device: " + device.m_strDeviceName + ", PinNum: " + pin.m_strNumber + pszKind;
      break;
    }
  }
  m_doc.AppendLogLine("Step " + m_strStepNumber + ": (" + strDescription + ") Expected: '" + chExpected +
                      "',  Got: '" + chGot + ".");
  m_doc.m_bAnyCheckFailed = 1;
  m_doc.m_bErrorFound = 1;
}

}  // namespace tavrin
