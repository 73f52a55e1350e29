// Feeds mutated SPI setup files to the reader, binding rows to a small chain
// and matching part lines against a small device list, then writes what was
// read as a Save after a Load would. The quiet backend answers every question
// No, so the list is never rewritten.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiSetupFile.h"

namespace {

// U1 with pins "1" to "40"; every seventh pin lacks its output cell and every
// fifth its control cell, so that each row check can fail.
tavrin::CScanObj& Device() {
  static const std::unique_ptr<tavrin::CScanObj> device = [] {
    auto d = std::make_unique<tavrin::CScanObj>();
    d->m_strDutName = "DUT1";
    d->m_strDeviceName = "U1";
    d->AllocatePins(40);
    for (int n = 0; n < 40; ++n) {
      tavrin::CScanPin& pin = d->m_ppPins[static_cast<std::size_t>(n)];
      pin.m_strNumber = std::to_string(n + 1);
      pin.m_nInputCell = 3 * n;
      pin.m_nOutputCell = n % 7 == 6 ? -1 : 3 * n + 1;
      pin.m_nControlCell = n % 5 == 4 ? -1 : 3 * n + 2;
    }
    return d;
  }();
  return *device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string path = fuzz::ScratchFolder() + "setup.spi";
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  static const std::vector<CScanObj*> devices{&Device()};
  static const std::string folder = fuzz::ScratchFolder();
  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &folder;
  auto part = std::make_unique<CScanFlashSpiInfo>();
  part->m_strMfr = "WINBOND";
  part->m_strDevice = "W25Q32";
  part->m_nDeviceSizeBits = 33554432;
  part->m_nPageSize = 256;
  list.InsertSpiDevice(std::move(part));

  CSpiFlashSetupRecord setup;
  CSpiSetupFile file(setup, devices, list);
  const CScanFlashSpiInfo* pChosen = nullptr;
  file.m_chooseDevice = [&](std::size_t nEntry, bool) { pChosen = &list.At(nEntry); };
  file.LoadSpiSetupFile(path);
  (void)CSpiSetupFile::SetupFileText(setup, pChosen);
  return 0;
}
