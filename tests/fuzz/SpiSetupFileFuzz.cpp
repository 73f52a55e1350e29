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
#include "SetupFuzzChain.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiSetupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string path = fuzz::ScratchFolder() + "setup.spi";
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  const std::vector<CScanObj*>& devices = fuzz::SetupChain();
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
