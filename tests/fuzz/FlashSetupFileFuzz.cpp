// Feeds mutated flash setup files to the reader, resolving rows against a small
// chain, then writes what was read as a Save after a Load would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SetupFuzzChain.h"
#include "flash/setup/FlashSetupFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string path = fuzz::ScratchFolder() + "setup.fls";
  fuzz::WriteInput(path, fuzz::AsText(data, size));
  const std::vector<CScanObj*>& devices = fuzz::SetupChain();
  CFlashSetupRecord setup;
  CFlashSetupFile file(setup, devices);
  file.LoadFlashSetupFile(path);
  (void)CFlashSetupFile::SetupFileText(setup);
  return 0;
}
