#pragma once
// The chain the setup file readers resolve their rows against.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "device/ScanObj.h"
#include "device/ScanPin.h"

namespace tavrin::fuzz {

// U1 with pins "1" to "40"; every seventh pin lacks its output cell and every
// fifth its control cell, so that each row check can fail.
inline const std::vector<CScanObj*>& SetupChain() {
  static const std::unique_ptr<CScanObj> device = [] {
    auto d = std::make_unique<CScanObj>();
    d->m_strDutName = "DUT1";
    d->m_strDeviceName = "U1";
    d->AllocatePins(40);
    for (int n = 0; n < 40; ++n) {
      CScanPin& pin = d->m_ppPins[static_cast<std::size_t>(n)];
      pin.m_strNumber = std::to_string(n + 1);
      pin.m_nInputCell = 3 * n;
      pin.m_nOutputCell = n % 7 == 6 ? -1 : 3 * n + 1;
      pin.m_nControlCell = n % 5 == 4 ? -1 : 3 * n + 2;
    }
    return d;
  }();
  static const std::vector<CScanObj*> devices{device.get()};
  return devices;
}

}  // namespace tavrin::fuzz
