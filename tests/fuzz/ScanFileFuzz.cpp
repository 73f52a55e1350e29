// Feeds mutated scan files to the scan-file reader on a document of the
// shipped data folder. Every dialog and message box is answered at once, so
// that the reader's refusals run to the end without a window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static CZelvorDoc* doc = new CZelvorDoc(TAVRIN_DATA_DIR "/");
  EmptyDocumentAfterFailedRead(*doc);
  ReadScanFileText(*doc, std::string(reinterpret_cast<const char*>(data), size));
  doc->m_bDirty = 0;
  WriteScanFileText(*doc);
  return 0;
}
