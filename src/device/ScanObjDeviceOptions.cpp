// Device Options for one device: what the dialog is handed, and what the
// device takes back when the user confirms it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "device/ScanObj.h"
#include "devicedialogs/DlgDeviceOptions.h"
#include "platform/Text.h"

namespace tavrin {

namespace {

// The opcode rows keep the bit nearest TDO first; people read them as the
// BSDL file writes them.
std::string FileOrder(const std::string& strOpcode) { return std::string(strOpcode.rbegin(), strOpcode.rend()); }

}  // namespace

std::string CScanObj::GetOpcodeText(int nRow) const {
  const std::string& strText = m_astrOpcode[static_cast<std::size_t>(nRow)];
  // A bypass device's file gives no opcodes: its rows are set to ones
  // without a text.
  if (!m_bBypassDevice || !strText.empty() || !IsIrLengthSupported()) return FileOrder(strText);
  std::string strBits;
  for (int i = 0; i < m_nIrLength; ++i)
    strBits += m_anOpcode[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(i)] != 0 ? '1' : '0';
  return FileOrder(strBits);
}

int CScanObj::ShowDeviceOptions(int& bShowEntryWarning, int& bReplaceRequest, int bFlashProgOpen) {
  CDlgDeviceOptions dlg;
  dlg.m_strBsdlPath = m_strBsdlPath;
  dlg.m_strProgramDir = m_strProgramDir;
  dlg.m_strEntity = m_strEntity;
  dlg.m_strPackage = m_strPackage;
  // The dialog calls the user's name its DUT name and the key its device name.
  dlg.m_strDutName = m_strDeviceName;
  dlg.m_strDeviceName = m_strDutName;
  dlg.m_nPins = m_nPins;
  dlg.m_nIrLength = m_nIrLength;
  dlg.m_nBoundaryLength = m_nBoundaryLength;
  dlg.m_strBypassOpcode = GetOpcodeText(kModeBypass);
  dlg.m_strSampleOpcode = GetOpcodeText(kModeSamplePreload);
  dlg.m_strExtestOpcode = GetOpcodeText(kModeExtest);
  // Without INTEST the row holds BYPASS ones, which would read as an opcode.
  if (m_bHasIntest) dlg.m_strIntestOpcode = GetOpcodeText(kModeIntest);
  dlg.m_strCompliancePatterns = m_strCompliancePatterns;
  dlg.m_strInstructionCapture = m_strInstructionCapture;
  dlg.m_bHasIdcode = m_bHasIdcode;
  dlg.m_bHasIntest = m_bHasIntest;
  dlg.m_bBypassDevice = m_bBypassDevice;
  dlg.m_strNetNameFolder = m_strNetNameDir;
  if (m_bHasIdcode) {
    dlg.m_nIdCodes = std::clamp(m_nIdCodeCount, 0, CDlgDeviceOptions::kMaxIdCodes);
    std::copy_n(m_aIdCode.begin(), dlg.m_nIdCodes, dlg.m_aIdCodes.begin());
  } else {
    dlg.m_aIdCodes[0].m_strIdcode = "IDCODE not available in BSDL file";
  }
  dlg.m_nViewAllPinsAs = m_nViewAllPinsAs;
  dlg.m_strDesignWarning = m_strDesignWarning;
  dlg.m_bShowEntryWarning = bShowEntryWarning;
  dlg.m_bFlashProgOpen = bFlashProgOpen;
  dlg.m_nExtestApply = m_nExtestApply;
  dlg.m_nMode = m_nMode;
  dlg.m_nIntegrityTest = m_nIntegrityTest;
  if (!m_bBypassDevice)
    for (CScanPin& pin : m_ppPins) dlg.m_apPins.push_back(&pin);
  dlg.m_nInputHighColor = m_nInputHighColor;
  dlg.m_nInputLowColor = m_nInputLowColor;
  dlg.m_nOutputHighColor = m_nOutputHighColor;
  dlg.m_nOutputLowColor = m_nOutputLowColor;
  dlg.m_nTristateHighColor = m_nTristateHighColor;
  dlg.m_nTristateLowColor = m_nTristateLowColor;
  dlg.m_nStaticColor = m_nStaticColor;
  dlg.m_astrStaticPinNames = m_astrStaticPinNames;
  dlg.m_anStaticPinColors.assign(m_adwStaticPinColors.begin(), m_adwStaticPinColors.end());
  dlg.m_nStaticPinNames = m_nStaticPinNames;
  dlg.m_astrBsdlText = m_astrBsdlText;
  dlg.m_nBsdlTextLines = m_nBsdlTextLines;
  dlg.m_listOtherNames = m_listOtherDeviceNames;

  const int nResult = dlg.DoModal();
  bReplaceRequest = dlg.m_bReplaceBsdl;
  if (nResult != IDOK) return dlg.m_bNetNamesChanged;

  m_strNetNameDir = dlg.m_strNetNameFolder;
  m_strDutName = AsciiUpper(dlg.m_strDeviceName);
  if (dlg.m_strDutName != m_strDeviceName) {
    m_strDeviceName = dlg.m_strDutName;
    RenameDeviceInBindings(m_strDeviceName);
  }
  bShowEntryWarning = dlg.m_bShowEntryWarning;
  m_nMode = dlg.m_nMode;
  if (m_nMode == kModeExtest || m_nMode == kModeIntest) {
    m_nExtestApply = dlg.m_nExtestApply;
    ApplyExtestPolicy(m_nExtestApply);
  }
  m_nIntegrityTest = dlg.m_nIntegrityTest;
  if (dlg.m_bInputColorsChanged) {
    m_nInputHighColor = dlg.m_nInputHighColor;
    m_nInputLowColor = dlg.m_nInputLowColor;
    ApplyInputColors();
  }
  if (dlg.m_bOutputColorsChanged) {
    m_nOutputHighColor = dlg.m_nOutputHighColor;
    m_nOutputLowColor = dlg.m_nOutputLowColor;
    ApplyOutputColors();
  }
  if (dlg.m_bTristateColorsChanged) {
    m_nTristateHighColor = dlg.m_nTristateHighColor;
    m_nTristateLowColor = dlg.m_nTristateLowColor;
    ApplyTristateColors();
  }
  if (dlg.m_bStaticColorsChanged) {
    m_adwStaticPinColors.assign(dlg.m_anStaticPinColors.begin(), dlg.m_anStaticPinColors.end());
    ApplyStaticPinColors();
  }
  if (dlg.m_bViewAllPinsChanged) ApplyViewAllPinsAs(dlg.m_nViewAllPinsAs);
  return 1;
}

}  // namespace tavrin
