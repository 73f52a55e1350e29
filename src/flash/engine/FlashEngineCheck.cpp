// The pre-run check of the parallel flash setup, and finding the setup's
// devices again before the engine touches them.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "devicedialogs/DlgSelectFlashDataFile.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashProgMissingSignals.h"
#include "flash/engine/FlashEngine.h"
#include "platform/Text.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// A row the engine can drive: a device in the chain and an output cell it has.
bool IsRowUsable(const CScanFlashSetupInfo& row) {
  return row.m_pDevice && row.m_nOutputCell >= 0 &&
         static_cast<std::size_t>(row.m_nOutputCell) < row.m_pDevice->m_pnDriveCells.size();
}

void AppendName(std::string& strList, const std::string& strName) {
  if (!strList.empty()) strList += ',';
  strList += strName;
}

// The lowest address line the bus width needs: a word-wide bus has no A0, a
// 32-bit bus neither A0 nor A1.
int LowestAddressSignal(int nBusWidth) {
  if (nBusWidth == 16) return 1;
  if (nBusWidth == 32) return 2;
  return 0;
}

}  // namespace

int CFlashEngine::RefindFlashDevices() {
  std::vector<CFlashBusSignal*> apPins;
  for (PinTable* pTable : {&m_aFlashAddrPins, &m_aFlashDataPins, &m_aFlashCePins, &m_aFlashOePins, &m_aFlashWePins})
    for (CFlashBusSignal& pin : *pTable) apPins.push_back(&pin);
  apPins.push_back(&m_flashAlePin);
  return RefindSetupDevices(m_doc, {m_pFlashSignalRows, m_pFlashBankRows, m_pFlashStaticRows}, apPins);
}

int CFlashEngine::RefindSetupDevices(const CZelvorDoc& doc,
                                     std::initializer_list<CFlashSetupRecord::RowList*> apRowLists,
                                     const std::vector<CFlashBusSignal*>& apPins) {
  std::vector<std::string> astrLost;
  auto noteLost = [&astrLost](const std::string& strName) {
    if (std::find(astrLost.begin(), astrLost.end(), strName) == astrLost.end()) astrLost.push_back(strName);
  };
  for (auto* pRows : apRowLists) {
    if (!pRows) continue;
    for (auto& pRow : *pRows) {
      CScanFlashSetupInfo& row = *pRow;
      CScanObj* pDevice = FindKeyedDevice(doc, row.m_strDevice, row.m_pDevice);
      // A row never resolved to a device is only absent; one that had a device
      // lost it.
      if (!pDevice && (row.m_pDevice || !row.m_strDevice.empty()))
        noteLost(!row.m_strDut.empty() ? row.m_strDut : row.m_strDevice);
      row.m_pDevice = pDevice;
    }
  }
  // A table pin knows only the key; the rows give the name the user knows.
  auto nameOfKey = [&apRowLists](const std::string& strKey) {
    for (auto* pRows : apRowLists)
      if (pRows)
        for (const auto& pRow : *pRows)
          if (pRow->m_strDevice == strKey && !pRow->m_strDut.empty()) return pRow->m_strDut;
    return strKey;
  };
  for (CFlashBusSignal* pPin : apPins) {
    CFlashBusSignal& pin = *pPin;
    if (!pin.m_pDevice) continue;
    CScanObj* pDevice = FindKeyedDevice(doc, pin.m_strDevice, pin.m_pDevice);
    if (!pDevice) {
      noteLost(nameOfKey(pin.m_strDevice));
      pin = CFlashBusSignal{};
      continue;
    }
    pin.m_pDevice = pDevice;
  }

  if (astrLost.empty()) return 1;
  std::string strMessage = kMsgDeviceGone;
  for (const std::string& strName : astrLost) strMessage += "    " + strName + "\n";
  AfxMessageBox(strMessage, MB_ICONINFORMATION);
  return 0;
}

int CFlashEngine::CheckFlashSetup(int bFromSetup) {
  CFlashSetupRecord& setup = Setup();
  setup.m_bFlashSetupChecked = 0;
  if (!setup.m_bFlashSetupAccepted) {
    AfxMessageBox(kMsgNoSetup, MB_ICONINFORMATION);
    return 0;
  }
  if (!RefindFlashDevices()) return 0;

  // A setup loaded on another page reaches OK without the Program page's
  // width check, and a run must never start on such widths.
  if (const char* pszWidths =
          CFlashSetupRecord::WidthRelationMessage(m_nPromDataWidth, m_nPromDataBusWidth, m_nPromMaxDataWidth)) {
    AfxMessageBox(pszWidths, MB_OK);
    return 0;
  }
  // A bus narrower than one PROM leaves no PROM on it, and a maximum width
  // below the PROM width a negative command address shift.
  const int nPromCount = m_nPromDataWidth > 0 ? m_nPromDataBusWidth / m_nPromDataWidth : 0;
  if (nPromCount <= 0) {
    AfxMessageBox(kMsgBusNarrower, MB_OK);
    return 0;
  }
  if (WidthToShift(m_nPromMaxDataWidth) + WidthToShift(m_nPromDataBusWidth) - WidthToShift(m_nPromDataWidth) < 0) {
    AfxMessageBox(kMsgMaxNarrower, MB_OK);
    return 0;
  }

  if (setup.m_strFlashDataFile.empty()) {
    if (!bFromSetup) {
      AfxMessageBox(kMsgNoDataFile, MB_ICONINFORMATION);
      return 0;
    }
    CDlgSelectFlashDataFile dlg;
    dlg.DoModal();
    if (dlg.m_bSelectDataFile) return 0;
  }

  std::array<bool, kMaxSignals> abAddress{}, abData{};
  bool bAnyAddress = false, bAnyData = false, bCe = false, bOe = false, bWe = false, bAle = false;
  if (m_pFlashSignalRows) {
    for (const auto& pRow : *m_pFlashSignalRows) {
      // An unusable row counts as absent, so its signal is named below.
      if (!IsRowUsable(*pRow)) continue;
      const std::string& strName = pRow->m_strSignal;
      if (Contains(strName, "CE")) {
        bCe = true;
      } else if (Contains(strName, "OE")) {
        bOe = true;
      } else if (Contains(strName, "WE")) {
        bWe = true;
      } else if (Contains(strName, "ALE")) {
        bAle = true;
      } else if (!strName.empty()) {
        const int n = strName.size() > 1 ? ParseLeadingInt(std::string_view(strName).substr(1)) : 0;
        if (n < 0 || n >= kMaxSignals) continue;
        if (strName[0] == 'A') {
          abAddress[static_cast<std::size_t>(n)] = true;
          bAnyAddress = true;
        } else {
          abData[static_cast<std::size_t>(n)] = true;
          bAnyData = true;
        }
      }
    }
  }

  std::vector<int> anMissingAddress, anMissingData;
  const int nLowestAddress = LowestAddressSignal(m_nPromDataBusWidth);
  bool bMet = false;
  for (int i = kMaxSignals - 1; i >= 0; --i) {
    if (abAddress[static_cast<std::size_t>(i)])
      bMet = true;
    else if (bMet && i >= nLowestAddress)
      anMissingAddress.insert(anMissingAddress.begin(), i);
  }
  int nHighestData = -1;
  for (int i = kMaxSignals - 1; i >= 0; --i) {
    if (abData[static_cast<std::size_t>(i)]) {
      if (nHighestData < 0) nHighestData = i;
    } else if (nHighestData >= 0) {
      anMissingData.insert(anMissingData.begin(), i);
    }
  }
  int bShowNote = 0;
  if (nHighestData >= 0 && (nHighestData + 1) % 8 != 0) {
    // A data bus ends on a byte: the lines up to the next byte's end are missing too.
    bShowNote = 1;
    for (int i = nHighestData + 1; i % 8 != 0; ++i) anMissingData.push_back(i);
  }

  std::string strAddress, strData, strEnable;
  for (int n : anMissingAddress) AppendName(strAddress, "A" + std::to_string(n));
  for (int n : anMissingData) AppendName(strData, "D" + std::to_string(n));
  if (!bAnyAddress) strAddress = kNoAddressSignals;
  if (!bAnyData) strData = kNoDataSignals;
  // Each name goes in front, so that all four read ALE,WE,OE,CE.
  auto prepend = [&strEnable](const char* pszName) {
    strEnable = strEnable.empty() ? std::string(pszName) : std::string(pszName) + "," + strEnable;
  };
  if (setup.m_bCeRequired && !bCe) prepend("CE");
  if (setup.m_bOeRequired && !bOe) prepend("OE");
  if (setup.m_bWeRequired && !bWe) prepend("WE");
  if (setup.m_bAleRequired && !bAle) prepend("ALE");

  if (!strAddress.empty() || !strData.empty() || !strEnable.empty()) {
    CDlgFlashProgMissingSignals dlg;
    dlg.m_strMissingAddress = strAddress;
    dlg.m_strMissingData = strData;
    dlg.m_strMissingEnable = strEnable;
    dlg.m_bShowNote = bShowNote;
    dlg.m_bShowAddMore = bFromSetup ? 1 : 0;
    dlg.DoModal();
    if (!bFromSetup || dlg.m_bAddMore) return 0;
    return 1;
  }
  setup.m_bFlashSetupChecked = 1;
  return 1;
}

}  // namespace tavrin
