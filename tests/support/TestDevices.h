#pragma once
// Chain devices made by hand for the object dialogs' tests: a key, a user name
// and pins given by number and cells, without a BSDL file behind them.
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"

namespace tavrin::test {

struct PinCells {
  const char* szNumber;
  int nInput, nOutput, nControl;
};

// Pin "N" + number for each entry; a pin with cells shows BIDIR, one without is
// static. With a net prefix each pin's net name is the prefix and its number.
inline std::unique_ptr<CScanObj> MakeDevice(const std::string& strKey, const std::string& strName,
                                            const std::vector<PinCells>& pins, bool bBypass = false,
                                            const std::string& strNetPrefix = "") {
  auto dev = std::make_unique<CScanObj>();
  dev->m_strDutName = strKey;
  dev->m_strDeviceName = strName;
  dev->m_bBypassDevice = bBypass ? 1 : 0;
  for (const PinCells& p : pins) {
    CScanPin pin(std::string("N") + p.szNumber, p.szNumber);
    if (!strNetPrefix.empty()) pin.m_strNetName = strNetPrefix + p.szNumber;
    pin.m_nInputCell = p.nInput;
    pin.m_nOutputCell = p.nOutput;
    pin.m_nControlCell = p.nControl;
    pin.m_nViewKind = pin.HasAnyCell() ? CScanPin::kViewBidir : CScanPin::kViewStatic;
    dev->m_ppPins.push_back(pin);
  }
  dev->m_nPins = static_cast<int>(pins.size());
  return dev;
}

}  // namespace tavrin::test
