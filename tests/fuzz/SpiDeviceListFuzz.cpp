// Feeds mutated SPI device lists to the reader, writes what it read and reads
// that again, as a page that loads the list and then adds a device would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "flash/spi/SpiDeviceList.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static const std::string folder = fuzz::ScratchFolder();
  fuzz::WriteInput(folder + CSpiDeviceList::kFileName, fuzz::AsText(data, size));

  CSpiDeviceList list;
  list.m_pstrDeviceFolder = &folder;
  list.LoadSpiDeviceFile();
  // Names past the format's width may not read back into the same rows, so
  // only the reading itself is checked here. Thousands of tiny rows would
  // spend the run writing the same 325 columns over and over.
  if (list.Count() > 256) return 0;
  CLineReader reader;
  reader.OpenText(list.FileText());
  CSpiDeviceList again;
  again.ReadDevices(reader);
  return 0;
}
