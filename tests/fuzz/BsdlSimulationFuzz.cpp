// Feeds mutated BSDL files to the board simulator's reader, which asks nothing
// and takes the generic's package.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "device/BsdlReader.h"
#include "device/ScanObj.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string path = fuzz::ScratchFolder() + "fuzz.bsd";
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  CScanObj device;
  std::vector<std::string> astrErrors;
  ReadBsdlForSimulation(path, "", device, astrErrors);
  return 0;
}
