// How far the canvas reaches: far enough that every device and every object shown
// on it can be scrolled to.
#include <algorithm>

#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "objects/CanvasSupport.h"
#include "objects/Scan7SegLED.h"
#include "objects/ScanBarGraphLED.h"
#include "objects/ScanDIPswitch.h"
#include "objects/ScanHex7SegLED.h"
#include "objects/ScanLED.h"
#include "objects/ScanMulti.h"
#include "objects/ScanPowerLED.h"
#include "objects/ScanTextBox.h"
#include "objects/ScanThumbWheel.h"
#include "objects/ScanToggle.h"

namespace tavrin {

int CZelvorDoc::GrowCanvasToContents() {
  CPoint devices, objects;
  for (const auto& p : m_listDevices) {
    devices.x = std::max(devices.x, FarEdge(p->m_nX, p->m_nWidth));
    devices.y = std::max(devices.y, FarEdge(p->m_nY, p->m_nHeight));
  }
  auto reach = [&](const auto& obj) {
    const CPoint pt = CanvasReachOf(obj);
    objects.x = std::max(objects.x, pt.x);
    objects.y = std::max(objects.y, pt.y);
  };
  auto reachAll = [&](const auto& list) {
    for (const auto& p : list) reach(*p);
  };
  if (m_bShowTextBoxes) reachAll(m_listTextBoxes);
  if (m_bShowLeds) {
    if (m_bPowerLed && m_pPowerLed) reach(*m_pPowerLed);
    reachAll(m_listLeds);
    reachAll(m_listSevenSegs);
    reachAll(m_listHexSevenSegs);
    reachAll(m_listBarGraphs);
  }
  if (m_bShowSwitches) {
    reachAll(m_listToggles);
    reachAll(m_listMultis);
    reachAll(m_listThumbWheels);
    reachAll(m_listDipSwitches);
  }

  // The canvas's own size is what counts, not what the window shows: a window
  // larger than the canvas shows what lies past it until it is made smaller, and
  // the canvas must then still reach it, as must the file it is saved in.
  const CSize kept{m_nCanvasWidth, m_nCanvasHeight};
  GrowCanvasToReach(devices.x, devices.y);
  m_nCanvasWidth = std::max(m_nCanvasWidth, objects.x);
  m_nCanvasHeight = std::max(m_nCanvasHeight, objects.y);
  return m_nCanvasWidth != kept.cx || m_nCanvasHeight != kept.cy ? 1 : 0;
}

void CZelvorDoc::GrowCanvasToPlacedObjects() {
  if (GrowCanvasToContents()) UpdateAllViews();
}

}  // namespace tavrin
