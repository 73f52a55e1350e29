// The devices of the chain: Add Device, restoring a device from a scan file, the
// automatic layout, Refresh Parts and the package builder.
#include "document/ZelvorDoc.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>

#include "device/ScanObj.h"
#include "devicedialogs/DlgPackageBuilder.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "platform/CommonDialogs.h"
#include "platform/Ui.h"
#include "port/JtagPort.h"

namespace tavrin {

namespace {

// The file the T key adds, found in the work folder.
constexpr const char* kKeyBsdlFile = "xc4003e_pc84.bsd";
// The longest path the open-file dialog hands back; a longer one is not taken.
constexpr size_t kMaxBsdlPath = 255;
// Refresh Parts moves the port to this point. The head device's anchor then follows from the
// port's far edge.
constexpr int kRefreshPortX = 32;
constexpr int kRefreshPortY = 48;
// With no port, the head device's top sits at this y, and every device that joins the first row
// shares it.
constexpr int kTopMarginNoPort = 40;

}  // namespace

// OnAddDevice reads this flag to take the fixed file from the work folder instead of asking for
// one. OnAddDevice clears it on every path, so a later Add Device opens the dialog again.
void CZelvorDoc::AddDeviceFromKey() {
  m_bAddDeviceByKey = 1;
  OnAddDevice();
}

// The path is cleared first, so a cancelled dialog or a rejected path leaves it empty. OnAddDevice
// takes an empty path as "add nothing".
void CZelvorDoc::BrowseBsdlFile() {
  CFileDialog dlg(1, "BSD", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "All Files (*.*)|*.*|BSDL Files (*.bsd)|*.bsd|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = "Open BSDL file";
  dlg.m_strInitialDir = m_strDefaultBsdlDir;
  dlg.m_nFilterIndex = 1;
  m_strBsdlFilePath.clear();
  if (dlg.DoModal() != IDOK) return;
  const std::string strPath = dlg.GetPathName();
  // An empty path, or one longer than 255 characters, leaves m_strBsdlFilePath empty, as a cancel
  // does.
  if (strPath.empty() || strPath.size() > kMaxBsdlPath) return;
  m_strBsdlFilePath = strPath;
  // The next dialog opens in the folder of the file just chosen, taken up to the last '/'. A path
  // with no '/' keeps the old folder.
  const size_t slash = strPath.find_last_of('/');
  if (slash != std::string::npos) m_strDefaultBsdlDir = strPath.substr(0, slash);
}

void CZelvorDoc::ShowBsdlErrors(const CScanObj& device) const {
  // A device with no counted errors shows nothing, even when it is invalid.
  if (device.m_nErrors <= 0) return;
  CDlgSyntaxErrors dlg;
  dlg.m_strFileKind = "BSDL";
  dlg.m_strFileName = device.m_strBsdlPath;
  dlg.m_astrErrors = device.m_astrErrors;
  dlg.m_nErrors = device.m_nErrors;
  dlg.DoModal();
}

// Each ID code alternative gets the name of the first JEDEC entry whose code equals its
// manufacturer code, or kNoMatchingMfrName if none does. Both counts are clamped to their arrays.
// With m_nIdCodeCount 3 and two alternatives stored, only two are visited.
void CZelvorDoc::MatchManufacturers(CScanObj& device) const {
  const int nAlternatives = std::clamp(device.m_nIdCodeCount, 0, static_cast<int>(device.m_aIdCode.size()));
  const int nEntries = std::clamp(m_nJedecMfr, 0, static_cast<int>(m_aJedecMfr.size()));
  for (int i = 0; i < nAlternatives; ++i) {
    IdCodeEntry& entry = device.m_aIdCode[static_cast<size_t>(i)];
    entry.m_strMfrName = kNoMatchingMfrName;
    for (int k = 0; k < nEntries; ++k) {
      if (m_aJedecMfr[static_cast<size_t>(k)].m_strCode == entry.m_strMfrCode) {
        entry.m_strMfrName = m_aJedecMfr[static_cast<size_t>(k)].m_strName;
        break;
      }
    }
  }
}

// Each call takes the next device number, so the third call gives "DUT3". The shown name starts
// equal to that DUT name. A null insert-after marker puts the device at the head.
OwnedList<CScanObj>::iterator CZelvorDoc::InsertNewDevice(std::unique_ptr<CScanObj> device) {
  ++m_nDeviceNumber;
  device->m_nDeviceNumber = m_nDeviceNumber;
  device->m_nGrid = m_nGridSize;
  device->m_strDutName = "DUT" + std::to_string(m_nDeviceNumber);
  device->m_strDeviceName = device->m_strDutName;
  MatchManufacturers(*device);
  CScanObj* pDevice = device.get();
  OwnedList<CScanObj>::iterator pos;
  if (!m_posInsertAfter) {
    m_listDevices.push_front(std::move(device));
    pos = m_listDevices.begin();
  } else {
    auto after = std::find_if(m_listDevices.begin(), m_listDevices.end(),
                              [this](const auto& p) { return p.get() == m_posInsertAfter; });
    // A marker that names no device of the chain any more appends at the tail.
    if (m_posInsertBefore && after != m_listDevices.end())
      pos = m_listDevices.insert(std::next(after), std::move(device));
    else
      pos = m_listDevices.insert(m_listDevices.end(), std::move(device));
  }
  // The marker moves to the new device, so the next insert goes right after this one.
  m_posInsertAfter = pDevice;
  m_bHasDevices = 1;
  return pos;
}

// This only widens the four extents and never shrinks them. To rebuild them, a caller resets them
// first, as DeleteSelection does.
void CZelvorDoc::GrowExtentsToDevice(const CScanObj& device) {
  m_nExtentRight = std::max(m_nExtentRight, FarEdge(device.m_nX, device.m_nWidth));
  m_nExtentBottom = std::max(m_nExtentBottom, FarEdge(device.m_nY, device.m_nHeight));
  m_nExtentLeft = std::min(m_nExtentLeft, device.m_nX);
  m_nExtentTop = std::min(m_nExtentTop, device.m_nY);
}

void CZelvorDoc::OnAddDevice() {
  // During script playback the command does nothing and shows no message.
  if (m_bScriptPlaying) {
    m_bAddDeviceByKey = 0;
    return;
  }
  if (m_bScanning) {
    m_bAddDeviceByKey = 0;
    AfxMessageBox("You can not add a device while scanning", MB_ICONINFORMATION);
    return;
  }
  if (m_bAddDeviceByKey) m_strBsdlFilePath = m_strWorkDir + kKeyBsdlFile;
  else BrowseBsdlFile();
  if (m_strBsdlFilePath.empty()) {
    m_bAddDeviceByKey = 0;
    return;
  }
  // The 0, "", "" and 0 arguments are the form that does not come from a scan file.
  // AddDeviceFromScanFile passes 1 and the scan file's package and device values instead.
  auto device = std::make_unique<CScanObj>(m_strBsdlFilePath, m_nZoom, m_strWorkDir, 0, "", "", 0, m_nPkgPinFileCount,
                                           m_nPkgTypeCount, m_nCustomPkgTypeCount, m_aPkgPinFile, m_astrPkgTypes,
                                           m_astrPkgTypeDims);
  m_bAddDeviceByKey = 0;
  // An invalid device is freed here once its errors are shown. It is never inserted, so the device
  // counter and the insert marker stay as they were.
  if (!device->m_bValid) {
    ShowBsdlErrors(*device);
    return;
  }
  device->ShowOpcodeNotes();
  auto pos = InsertNewDevice(std::move(device));
  // The row bottom restarts at zero, so the layout builds its rows again from the top.
  m_nRowBottom = 0;
  AutoPlaceDevice(m_listDevices.begin());
  // Without automatic placement only the head is laid out; a device added
  // further down goes after its predecessor rather than nowhere.
  if (!m_bAutoPlaceParts && pos != m_listDevices.begin()) AutoPlaceDevice(pos);
  ClearSelection();
  GrowExtentsToDevice(**pos);
  m_bViewChanged = 1;
  m_bDirty = 1;
  // A new row may have grown the canvas; the scroll bars must reach it.
  UpdateAllViews();
}

// *pbError is written only on failure, so the caller must set it beforehand. m_nRowBottom is not
// reset here, so each device loaded in turn carries on the rows already built.
void CZelvorDoc::AddDeviceFromScanFile(int* pbError) {
  auto device = std::make_unique<CScanObj>(m_strBsdlFilePath, m_nZoom, m_strWorkDir, 1, m_strScanPackage,
                                           m_strScanDeviceText, m_nScanDeviceValue, m_nPkgPinFileCount,
                                           m_nPkgTypeCount, m_nCustomPkgTypeCount, m_aPkgPinFile, m_astrPkgTypes,
                                           m_astrPkgTypeDims);
  if (!device->m_bValid) {
    ShowBsdlErrors(*device);
    if (pbError) *pbError = 1;
    return;
  }
  auto pos = InsertNewDevice(std::move(device));
  // With automatic placement on, the new device and every device after it are placed. Otherwise
  // only the new one is placed, after its predecessor.
  AutoPlaceDevice(pos);
  GrowExtentsToDevice(**pos);
  m_bViewChanged = 1;
  m_bDirty = 1;
}

int CZelvorDoc::LeftMargin() const {
  // With a port, the margin is two spaces past the port's far edge.
  if (m_pPort) return HeldCanvasCoord(FarEdge(m_pPort->m_nX, m_pPort->m_nWidth) + 2 * std::int64_t{m_nSpace});
  // The zoom commands give 1, 2 or 4; any other zoom takes the middle margin.
  return m_nZoom == 1 ? 85 : m_nZoom == 4 ? 240 : 136;
}

// The anchor comes from the predecessor, or for the head from the port. With neither, the head
// gets margin minus one space. PlaceDevice adds one space back, so at zoom 1 with no port, the
// anchor 85−s lands the head at x 85.
void CZelvorDoc::AutoPlaceDevice(OwnedList<CScanObj>::iterator pos) {
  if (pos == m_listDevices.end()) return;
  int nY;
  int nX;
  if (pos != m_listDevices.begin()) {
    const CScanObj& prev = **std::prev(pos);
    nY = prev.m_nY;
    nX = HeldCanvasCoord(FarEdge(prev.m_nX, prev.m_nWidth));
  } else if (m_pPort) {
    nY = m_pPort->m_nY;
    nX = HeldCanvasCoord(FarEdge(m_pPort->m_nX, m_pPort->m_nWidth));
  } else {
    nY = kTopMarginNoPort;
    nX = HeldCanvasCoord(std::int64_t{LeftMargin()} - m_nSpace);
  }
  PlaceDevice(**pos, nY, nX);
  if (m_bAutoPlaceParts) {
    // Each device is anchored on the one just placed. A device that wraps onto a new row therefore
    // carries every later device onto that row.
    for (auto prev = pos++; pos != m_listDevices.end(); prev = pos++)
      PlaceDevice(**pos, (*prev)->m_nY, HeldCanvasCoord(FarEdge((*prev)->m_nX, (*prev)->m_nWidth)));
  }
  m_bExtentsChanged = 1;
}

void CZelvorDoc::PlaceDevice(CScanObj& device, int nAnchorY, int nAnchorX) {
  const std::int64_t s = m_nSpace;
  device.m_bSelected = 0;
  // A device wraps when it would pass the canvas width. With width 800, space 8 and anchor x 700,
  // a 120-wide device gives 836 and wraps. An 80-wide device gives 796, stays in the row and lands
  // at x 708.
  if (nAnchorX + 2 * s + device.m_nWidth > m_nCanvasWidth) {
    m_nCanvasWidth = HeldCanvasCoord(nAnchorX + 2 * s);
    device.m_nX = LeftMargin();
    // A wrapped device starts at the left margin, one space below the lowest bottom of the row it
    // leaves.
    device.m_nY = HeldCanvasCoord(m_nRowBottom + s);
    const int nBottom = FarEdge(device.m_nY, device.m_nHeight);
    if (nBottom > m_nExtentBottom) {
      m_nExtentBottom = nBottom;
      if (GrowCanvasToReach(0, nBottom)) m_nCanvasMaxHeight = std::max(m_nCanvasMaxHeight, m_nCanvasHeight);
    }
    m_nLastDeviceRight = FarEdge(device.m_nX, device.m_nWidth);
    m_nRowBottom = nBottom;
  } else {
    device.m_nY = HeldCanvasCoord(nAnchorY);
    device.m_nX = HeldCanvasCoord(nAnchorX + s);
    m_nLastDeviceRight = FarEdge(device.m_nX, device.m_nWidth);
    m_nRowBottom = std::max(m_nRowBottom, FarEdge(device.m_nY, device.m_nHeight));
    m_nExtentRight = std::max(m_nExtentRight, m_nLastDeviceRight);
    m_nExtentBottom = std::max(m_nExtentBottom, m_nRowBottom);
  }
  if (m_nGridSize > 0) {
    // Snapping rounds a non-negative coordinate down to the grid: with grid 10, x 708 becomes 700.
    device.m_nX -= device.m_nX % m_nGridSize;
    device.m_nY -= device.m_nY % m_nGridSize;
  }
  // The pin origin is set after snapping, so it keeps the package-to-body offset at the device's
  // final position.
  device.m_ptPinOrigin.x = device.m_nX + device.m_rcPackage.left - device.m_rcBody.left;
  device.m_ptPinOrigin.y = device.m_nY + device.m_rcPackage.top - device.m_rcBody.top;
  device.m_bMoved = 1;
  // A device wider than a row starts one of its own past the row's width, and one
  // taller than the row it joins hangs below it; either way the canvas must
  // reach it, or it could not be scrolled to.
  const int nHeight = m_nCanvasHeight;
  GrowCanvasToReach(FarEdge(device.m_nX, device.m_nWidth), FarEdge(device.m_nY, device.m_nHeight));
  if (m_nCanvasHeight != nHeight) m_nCanvasMaxHeight = std::max(m_nCanvasMaxHeight, m_nCanvasHeight);
}

int CZelvorDoc::CanvasReachPast(int nEdge) const { return CanvasReach(nEdge, 2 * std::int64_t{m_nSpace}); }

// Each dimension grows on its own and never shrinks. The result is 1 if either grew. PlaceDevice's
// wrap branch passes 0 as the right edge, so only the height can change there.
int CZelvorDoc::GrowCanvasToReach(int nRight, int nBottom) {
  int bGrew = 0;
  if (nRight > m_nCanvasWidth) {
    m_nCanvasWidth = CanvasReachPast(nRight);
    bGrew = 1;
  }
  if (nBottom > m_nCanvasHeight) {
    m_nCanvasHeight = CanvasReachPast(nBottom);
    bGrew = 1;
  }
  return bGrew;
}

void CZelvorDoc::OnRefreshParts() {
  if (m_bScriptPlaying) return;
  m_bDirty = 1;
  // Refresh lays out the whole chain whatever the user's setting, then restores the setting at the
  // end.
  const int bSavedAutoPlace = m_bAutoPlaceParts;
  m_bAutoPlaceParts = 1;
  m_nRowBottom = 0;
  if (m_pPort) {
    m_pPort->m_nX = kRefreshPortX;
    m_pPort->m_nY = kRefreshPortY;
    m_pPort->m_bMoved = 1;
    // The last right edge starts at the port's right side at its fixed place.
    m_nLastDeviceRight = m_pPort->m_nWidth + kRefreshPortX;
  }
  if (!m_listDevices.empty()) {
    // Left and top start at 1000 so the loop below can lower them to the nearest device. Devices
    // lying entirely past 1000 leave them at 1000.
    m_nExtentLeft = m_nExtentTop = 1000;
    if (m_pPort) {
      m_nExtentBottom = m_pPort->m_nHeight + kRefreshPortY;
      m_nExtentRight = m_pPort->m_nWidth + kRefreshPortX;
    }
    AutoPlaceDevice(m_listDevices.begin());
    for (const auto& device : m_listDevices) {
      m_nExtentBottom = std::max(m_nExtentBottom, FarEdge(device->m_nY, device->m_nHeight));
      m_nExtentLeft = std::min(m_nExtentLeft, device->m_nX);
      m_nExtentTop = std::min(m_nExtentTop, device->m_nY);
    }
    m_nExtentRight = FarEdge(m_listDevices.back()->m_nX, m_listDevices.back()->m_nWidth);
  }
  m_bExtentsChanged = 1;
  m_bViewChanged = 1;
  m_bAutoPlaceParts = bSavedAutoPlace;
  UpdateAllViews();
}

void CZelvorDoc::OnPackageBuilder() {
  if (m_bScriptPlaying) return;
  CDlgPackageBuilder dlg;
  dlg.m_strWorkDir = m_strWorkDir;
  dlg.DoModal();
  // The package tables are reloaded only when the builder reports a new package. The counts are
  // zeroed first so each loader starts from an empty table.
  if (!dlg.m_bPackageCreated) return;
  // Devices already built keep the tables they copied.
  m_nPkgPinFileCount = m_nPkgTypeCount = 0;
  LoadPackagePinFiles();
  LoadPackageTypes();
  LoadPackageTypeDims();
}

}  // namespace tavrin
