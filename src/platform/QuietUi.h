#pragma once
// A backend that shows nothing, for programs without a window (generators,
// benchmarks, fuzzing): message boxes answer OK, dialogs and choosers Cancel,
// timers never tick, and ending the program ends it.
#include <cstdlib>
#include <string>

#include "platform/Ui.h"

namespace tavrin {

class CQuietUi : public CUiBackend {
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
  [[noreturn]] void ExitProgram(int code) override { std::exit(code); }
};

}  // namespace tavrin
