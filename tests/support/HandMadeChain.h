#pragma once
// A chain of hand-made devices for the object commands' tests. Device d has the
// key "DUT" + d and the user name "U" + d; pin n (number "n", name "IO" + (n-1))
// has input cell 3(n-1), output cell 3(n-1)+1 and control cell 3(n-1)+2. A
// bypass device has no pins and no cells. With net names, pin n is on net
// "NET" + (n-1).
#include <memory>
#include <set>
#include <string>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"

namespace tavrin::test {

inline void AddHandMadeDevices(CZelvorDoc& doc, int nDevices, const std::set<int>& bypass = {}, int nPins = 4,
                               bool bNetNames = false) {
  for (int d = 1; d <= nDevices; ++d) {
    auto device = std::make_unique<CScanObj>();
    device->m_strDutName = "DUT" + std::to_string(d);
    device->m_strDeviceName = "U" + std::to_string(d);
    if (bypass.count(d) != 0) {
      device->m_bBypassDevice = 1;
      doc.m_listDevices.push_back(std::move(device));
      continue;
    }
    device->AllocatePins(nPins);
    for (int n = 0; n < nPins; ++n) {
      CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
      pin.m_strName = "IO" + std::to_string(n);
      pin.m_strNumber = std::to_string(n + 1);
      if (bNetNames) pin.m_strNetName = "NET" + std::to_string(n);
      pin.m_nInputCell = 3 * n;
      pin.m_nOutputCell = 3 * n + 1;
      pin.m_nControlCell = 3 * n + 2;
      pin.m_nViewKind = CScanPin::kViewBidir;
    }
    device->m_nBoundaryLength = 3 * nPins;
    device->AllocateCellBuffers();
    doc.m_listDevices.push_back(std::move(device));
  }
}

}  // namespace tavrin::test
