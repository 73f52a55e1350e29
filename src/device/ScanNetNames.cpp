/*
 * Builds the flat rows that Bulk Modify edits. BuildRows walks the devices in order, and
 * AppendRows copies each non-static pin's names, colours and mark, together with its device's
 * names, into value rows.
 */
#include "device/ScanNetNames.h"

#include "device/ScanObj.h"
#include "device/ScanPin.h"

namespace tavrin {

CScanNetNames::CScanNetNames(const CScanObj& device, const CScanPin& pin)
    : m_strDutName(device.m_strDutName),
      m_strDeviceName(device.m_strDeviceName),
      m_strPinNumber(pin.m_strNumber),
      m_strPinName(pin.m_strName),
      m_strNetName(pin.m_strNetName),
      m_nInputHighColor(pin.m_nInputHighColor),
      m_nInputLowColor(pin.m_nInputLowColor),
      m_nOutputHighColor(pin.m_nOutputHighColor),
      m_nOutputLowColor(pin.m_nOutputLowColor),
      m_nTristateHighColor(pin.m_nTristateHighColor),
      m_nTristateLowColor(pin.m_nTristateLowColor),
      m_bMarked(pin.m_bMarked) {}

void CScanNetNames::AppendRows(const CScanObj& device, std::vector<CScanNetNames>& aRows) {
  for (const CScanPin& pin : device.m_ppPins) {
    // Static pins have no cell to colour or net to edit in bulk.
    if (pin.m_nViewKind == CScanPin::kViewStatic) continue;
    // The row is built by the copying constructor, so later edits of a row do not reach the pin.
    aRows.emplace_back(device, pin);
  }
}

std::vector<CScanNetNames> CScanNetNames::BuildRows(std::span<const CScanObj* const> apDevices) {
  std::vector<CScanNetNames> aRows;
  for (const CScanObj* pDevice : apDevices) {
    if (pDevice != nullptr) AppendRows(*pDevice, aRows);
  }
  return aRows;
}

}  // namespace tavrin
