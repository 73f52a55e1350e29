// Feeds mutated flash device files to the builder's reader and to the engine's
// finder and reader, which fills the records of four PROMs side by side.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "FuzzSupport.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "flash/engine/FlashDeviceFileLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static const std::vector<CFlashMfrEntry> table = {{0x01, "AMD"}, {0x04, "Fujitsu"}, {0x89, "Intel"}, {0xBF, "SST"}};
  static const std::string folder = [] {
    std::error_code ec;
    std::filesystem::create_directories(fuzz::ScratchFolder() + "FlashDevices", ec);
    return fuzz::ScratchFolder() + "FlashDevices/";
  }();
  const std::string path = folder + "01_00A4_AMD.flash";
  fuzz::WriteInput(path, fuzz::AsText(data, size));

  CScanFlashDeviceDef def;
  CFlashDeviceFile file(def);
  file.m_aFlashMfr = table;
  file.m_nFlashMfr = static_cast<int>(table.size());
  file.m_strLoadPath = path;
  file.LoadFlashDeviceFile();
  // What was read is written again, as a Save after a Load would.
  (void)file.FileText();

  static PromInfoArray proms{};
  CFlashDeviceFileLookup lookup(proms);
  lookup.m_strWorkDir = fuzz::ScratchFolder();
  lookup.m_pFlashMfr = &table;
  lookup.m_nFlashMfr = static_cast<int>(table.size());
  lookup.m_nPromCount = 4;
  lookup.FindFlashDeviceFile("01_00a4");
  return 0;
}
