// Feeds mutated pin drawings to both of their readers: the device's, which
// places its pins from the drawing, and the package builder's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/PackageDrawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  const std::string& work = fuzz::WorkFolder();
  const std::string path = work + "PinFiles/Fuzzz1.pin";
  fuzz::WriteInput(path, fuzz::AsText(data, size));

  const std::vector<CPackageEntry> table = {{"FUZZ", "Fuzz"}};
  CScanObj device(1, 0, 0, table, {}, {});
  device.m_strProgramDir = work;
  device.m_strPackage = "FUZZ";
  device.m_nZoom = 1;
  device.m_nGrid = 8;
  // Pin numbers of the forms the shipped drawings use.
  static const char* const kNumbers[] = {"1", "2", "17", "A1", "B12", "AA3"};
  // One pin per number in kNumbers, so pin i gets kNumbers[i] below.
  device.AllocatePins(static_cast<int>(std::size(kNumbers)));
  for (int i = 0; i < device.m_nPins; ++i) device.GetPin(i)->m_strNumber = kNumbers[i];
  // The hit tests run only on a drawing the device accepted, since they use the pin rectangles it
  // placed.
  if (device.LoadPinFile()) {
    device.MoveTo(37, 21, 3, 4);
    // The device's right and bottom edges; every sum of values read from the drawing goes through
    // fuzz::ClampedSum.
    const int nRight = fuzz::ClampedSum(device.m_nX, device.m_nWidth);
    const int nBottom = fuzz::ClampedSum(device.m_nY, device.m_nHeight);
    device.HitTest(nRight, nBottom);
    for (int i = 0; i < device.m_nPins; ++i) {
      const CRect rc = device.GetPin(i)->m_rcPin;
      // Each pin is tested at the bottom-left corner of its rectangle, moved by the pin origin.
      device.HitTestPin(i, fuzz::ClampedSum(device.m_ptPinOrigin.x, rc.left),
                        fuzz::ClampedSum(device.m_ptPinOrigin.y, rc.bottom));
    }
    device.HitTestLeftEdge(device.m_nX, device.m_nY, 6);
    device.HitTestRightEdge(nRight, device.m_nY, 6);
    // A rectangle one unit wider on each side than the device.
    device.IsInsideRect(device.m_nX - 1, device.m_nY - 1, fuzz::ClampedSum(nRight, 1), fuzz::ClampedSum(nBottom, 1));
  }

  CPackageDrawing drawing;
  // The package builder's reader gets the same file whether or not the device accepted it.
  if (CPackageDrawing::Read(path, drawing)) {
    drawing.Text();
    drawing.PinCount();
    drawing.FindPin("A1");
  }
  return 0;
}
