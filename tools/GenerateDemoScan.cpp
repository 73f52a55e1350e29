// Writes the demo scan file of the demo board: the USB pod, the board's four
// devices in chain order, laid out as Add Device places them, and the
// microcontroller in SAMPLE/PRELOAD so that its blinking and counting pins show.
// The document builds it and the scan-file writer writes it, so the file is what
// Save would write. It works in a copy of data/ (the file names the BSDL files
// relative to the program's working folder), with BROLVANE_PATH naming the
// folder of the pod libraries and BROLVANE_BOARD the copy's demo board:
//
//   GenerateDemoScan <copy of data/> <output file>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "device/ScanObj.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "port/JtagPort.h"
#include "platform/Ui.h"

namespace {

// Nothing is asked of a user here: every box and dialog is answered OK and shown
// on stderr, so that a question the demo did not expect is seen.
class CPermissiveUi : public tavrin::CUiBackend {
 public:
  int MessageBox(const std::string& text, const std::string&, unsigned type) override {
    std::fprintf(stderr, "GenerateDemoScan: message: %s\n", text.c_str());
    m_bAsked = true;
    return (type & tavrin::MB_TYPEMASK) == tavrin::MB_YESNO || (type & tavrin::MB_TYPEMASK) == tavrin::MB_YESNOCANCEL
               ? tavrin::IDYES
               : tavrin::IDOK;
  }
  int RunModal(tavrin::CDialog& dialog) override {
    m_bAsked = true;
    std::fprintf(stderr, "GenerateDemoScan: a dialog was opened\n");
    if (auto* pErrors = dynamic_cast<tavrin::CDlgSyntaxErrors*>(&dialog))
      for (const std::string& strError : pErrors->m_astrErrors) std::fprintf(stderr, "  %s\n", strError.c_str());
    return tavrin::IDOK;
  }
  void ShowModeless(tavrin::CDialog&) override {}
  void DestroyModeless(tavrin::CDialog&) override {}
  int RunPropertySheet(tavrin::CPropertySheet&) override { return tavrin::IDOK; }
  bool RunFileDialog(tavrin::CFileDialog&) override { return false; }
  bool BrowseForFolder(const std::string&, const std::string&, std::string&) override { return false; }
  bool RunFontDialog(tavrin::CFontDialog&) override { return false; }
  bool RunColorDialog(tavrin::CColorDialog&) override { return false; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void MessageBeep(unsigned) override {}
  void SetStatusText(int, const std::string&) override {}
  void ShowHelp(unsigned) override {}
  void StartTimer(int, unsigned) override {}
  void StopTimer(int) override {}
  [[noreturn]] void ExitProgram(int code) override { std::exit(code); }

  bool m_bAsked = false;
};

struct DemoDevice {
  const char* bsdl;
  const char* package;
  const char* name;
  int mode;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrin;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <copy of data/> <output scan file>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[2]);
  std::error_code ec;
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "GenerateDemoScan: cannot work in %s\n", argv[1]);
    return 1;
  }
  CPermissiveUi ui;
  SetUiBackend(&ui);
  SetAppTitle("Tavrin");
  int code = 0;
  {
    CZelvorDoc doc;
    // The board's first pod, found by its id as Open finds it.
    doc.m_nPortType = 48;
    doc.m_nPodId = static_cast<int>(0x4D59A001u);
    doc.m_bPodById = 1;
    doc.m_strPodName.clear();
    doc.m_bAutoSelectPod = 1;
    doc.OnAddPort();
    if (!doc.m_bPortChosen || !doc.m_pPort) {
      std::fprintf(stderr, "GenerateDemoScan: the pod 0x4D59A001 did not open\n");
      SetUiBackend(nullptr);
      return 1;
    }
    // In the board's chain order, TDO end first, each with its BSDL's pin map;
    // the bypass part's BSDL describes no pins, so it gets a package to be drawn.
    const DemoDevice aDevices[] = {
        {"TVM144.bsd", "TQFP144", "MCU", CScanObj::kModeSamplePreload},
        {"TVX44.bsd", "PLCC44", "CPLD", CScanObj::kModeBypass},
        {"TVF256.bsd", "FBGA256", "FPGA", CScanObj::kModeBypass},
        {"TVBYP5.bsd", "SO8", "BYP", CScanObj::kModeBypass},
    };
    for (const DemoDevice& d : aDevices) {
      doc.m_strBsdlFilePath = d.bsdl;
      doc.m_strScanPackage = d.package;
      doc.m_strScanDeviceText.clear();
      doc.m_nScanDeviceValue = 0;
      int bError = 0;
      doc.AddDeviceFromScanFile(&bError);
      if (bError) {
        std::fprintf(stderr, "GenerateDemoScan: %s could not be added\n", d.bsdl);
        code = 1;
        break;
      }
    }
    if (code == 0 && ui.m_bAsked) {
      std::fprintf(stderr, "GenerateDemoScan: the demo must be built without questions\n");
      code = 1;
    }
    if (code == 0) {
      int n = 0;
      for (const auto& pDevice : doc.m_listDevices) {
        pDevice->m_strDeviceName = aDevices[n].name;
        pDevice->m_nMode = aDevices[n].mode;
        // Relative to the program's working folder, so that the file names no
        // folder of the machine that made it; the program runs in its data folder.
        pDevice->m_strBsdlPath = std::string("bsdl/") + aDevices[n].bsdl;
        ++n;
      }
      std::ofstream out(output, std::ios::binary);
      out << WriteScanFileText(doc);
      if (!out) {
        std::fprintf(stderr, "GenerateDemoScan: cannot write %s\n", output.c_str());
        code = 1;
      }
    }
    if (doc.m_pPort) doc.m_pPort->ClosePort();
  }
  SetUiBackend(nullptr);
  return code;
}
