// Feeds mutated manufacturer tables (the JEDEC codes and the flash makers'
// ids) to the document's loaders.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "document/ZelvorDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static CZelvorDoc* doc = new CZelvorDoc(fuzz::WorkFolder());
  fuzz::WriteInput(fuzz::WorkFolder() + "PinFiles/MfrId.codes", fuzz::AsText(data, size));
  fuzz::WriteInput(fuzz::WorkFolder() + "PinFiles/Flash_Mfr_ID.codes", fuzz::AsText(data, size));
  doc->LoadJedecMfrTable();
  doc->LoadFlashMfrTable();
  return 0;
}
