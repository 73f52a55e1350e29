// Feeds mutated configuration files to both of their readers: the main frame's
// window placement, read before the document exists, and the document's
// settings, which are then written and read once more.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/MainFrame.h"
#include "document/ConfigFile.h"
#include "document/ZelvorDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static CZelvorDoc* doc = new CZelvorDoc(fuzz::WorkFolder());
  fuzz::WriteInput(fuzz::WorkFolder() + kConfigFilePath, fuzz::AsText(data, size));
  CMainFrame frame(nullptr);
  CREATESTRUCT cs{};
  frame.PreCreateWindow(cs, fuzz::WorkFolder());
  doc->ReadConfigFile();
  doc->WriteConfigFile();
  doc->ReadConfigFile();
  return 0;
}
