// Writing and reading a scan file of 10 devices with 2,000 pins and 500 bound
// objects, the size of a large board.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "device/ScanObj.h"
#include "document/ScanFileCommands.h"
#include "document/ZelvorDoc.h"
#include "objects/ScanLED.h"
#include "objects/ScanToggle.h"
#include "platform/QuietUi.h"
#include "platform/Ui.h"

namespace tavrin {
namespace scan_file_bench {

// Builds one in-memory document of ten devices and 500 bound LEDs and toggles. It then times
// turning that document into scan-file text, and parsing that text back. BuildDocument fills the
// document through its public members and binds each object as it is created. The write case times
// WriteScanFileText on that document. The read case writes a separate source document once, then
// times reading its text into a second document.
constexpr int kDevices = 10;
constexpr int kPinsPerDevice = 200;
constexpr int kObjects = 500;


// A function-local static, so the quiet backend is constructed once and stays installed for every
// case; each call installs the same pointer again.
CQuietUi& Ui() {
  static CQuietUi ui;
  SetUiBackend(&ui);
  return ui;
}

void BuildDocument(CZelvorDoc& doc) {
  for (int d = 1; d <= kDevices; ++d) {
    auto device = std::make_unique<CScanObj>();
    device->m_strDutName = "DUT" + std::to_string(d);
    device->m_strDeviceName = "U" + std::to_string(d);
    device->m_nIrLength = 8;
    // Three cells per pin, so 200 pins need 600 cells: pin n uses 3n, 3n+1 and 3n+2, and the last
    // pin, 199, ends at cell 599.
    device->m_nBoundaryLength = 3 * kPinsPerDevice;
    device->AllocateCellBuffers();
    device->AllocateIrBuffers();
    device->AllocatePins(kPinsPerDevice);
    for (int n = 0; n < kPinsPerDevice; ++n) {
      CScanPin& pin = device->m_ppPins[static_cast<size_t>(n)];
      pin.m_strName = "IO" + std::to_string(n);
      pin.m_strNumber = std::to_string(n + 1);
      pin.m_nInputCell = 3 * n;
      pin.m_nOutputCell = 3 * n + 1;
      pin.m_nControlCell = 3 * n + 2;
      pin.m_nViewKind = 3;
    }
    for (int n = 0; n < 300; ++n) device->m_astrBsdlText.push_back(std::string(60, '-'));
    device->m_nBsdlTextLines = 300;
    doc.m_listDevices.push_back(std::move(device));
  }
  doc.m_nDeviceNumber = kDevices;
  for (int i = 0; i < kObjects; ++i) {
    // Because ten devices is an even count, i and i % 10 have the same parity, so DUT1, DUT3 and
    // the other odd devices get only LEDs and the even ones only toggles. Since i / 10 runs from 0
    // to 49, only pins 1 to 50 are bound. Example: i = 137 gives DUT8, pin 14, toggle SW_137.
    const std::string strDevice = "DUT" + std::to_string(i % kDevices + 1);
    const std::string strPin = std::to_string(i / kDevices % kPinsPerDevice + 1);
    if (i % 2 == 0) {
      auto led = std::make_unique<CScanLED>();
      led->m_strName = "LED_" + std::to_string(i);
      led->m_strDevice = strDevice;
      // Pin names run one below pin numbers, as in the pin loop above: number 14 is IO13.
      led->m_strPinName = "IO" + std::to_string(std::stoi(strPin) - 1);
      led->m_strPinNumber = strPin;
      doc.BindLed(*led);
      doc.m_listLeds.push_back(std::move(led));
    } else {
      auto toggle = std::make_unique<CScanToggle>();
      toggle->m_strName = "SW_" + std::to_string(i);
      toggle->m_strDevice = strDevice;
      toggle->m_strPinNumber = strPin;
      doc.BindToggle(*toggle);
      doc.m_listToggles.push_back(std::move(toggle));
    }
  }
}

void BM_ScanFileWrite(benchmark::State& state) {
  Ui();
  CZelvorDoc doc(TAVRIN_BENCH_DATA_DIR "/");
  BuildDocument(doc);
  for (auto _ : state) benchmark::DoNotOptimize(WriteScanFileText(doc));
}
BENCHMARK(BM_ScanFileWrite)->Unit(benchmark::kMillisecond);

void BM_ScanFileRead(benchmark::State& state) {
  Ui();
  CZelvorDoc source(TAVRIN_BENCH_DATA_DIR "/");
  BuildDocument(source);
  const std::string text = WriteScanFileText(source);
  CZelvorDoc doc(TAVRIN_BENCH_DATA_DIR "/");
  for (auto _ : state) {
    // Called inside the timed loop, so emptying the document is counted with each read.
    EmptyDocumentAfterFailedRead(doc);
    benchmark::DoNotOptimize(ReadScanFileText(doc, text));
  }
}
BENCHMARK(BM_ScanFileRead)->Unit(benchmark::kMillisecond);

}  // namespace scan_file_bench
}  // namespace tavrin
