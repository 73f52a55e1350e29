// Feeds mutated scan files to the scan-file reader on a document of the
// shipped data folder. Every dialog and message box is answered at once, so
// that the reader's refusals run to the end without a window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "platform/Ui.h"

namespace tavrin {
namespace {

class CPermissiveUi : public CUiBackend {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
  int RunModal(CDialog&) override { return IDCANCEL; }
  void ShowModeless(CDialog&) override {}
  void DestroyModeless(CDialog&) override {}
  int RunPropertySheet(CPropertySheet&) override { return IDCANCEL; }
  bool RunFileDialog(CFileDialog&) override { return false; }
  bool BrowseForFolder(const std::string&, const std::string&, std::string&) override { return false; }
  bool RunFontDialog(CFontDialog&) override { return false; }
  bool RunColorDialog(CColorDialog&) override { return false; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void MessageBeep(unsigned) override {}
  void SetStatusText(int, const std::string&) override {}
  void ShowHelp(unsigned) override {}
  void StartTimer(int, unsigned) override {}
  void StopTimer(int) override {}
  [[noreturn]] void ExitProgram(int) override { __builtin_trap(); }
};

}  // namespace
}  // namespace tavrin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  static CPermissiveUi* ui = [] {
    auto* p = new CPermissiveUi;
    SetUiBackend(p);
    return p;
  }();
  (void)ui;
  static CZelvorDoc* doc = new CZelvorDoc(TAVRIN_DATA_DIR "/");
  EmptyDocumentAfterFailedRead(*doc);
  ReadScanFileText(*doc, std::string(reinterpret_cast<const char*>(data), size));
  doc->m_bDirty = 0;
  WriteScanFileText(*doc);
  return 0;
}
