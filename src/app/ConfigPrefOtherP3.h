#pragma once
// "Other" page of the Configuration Preferences sheet: the default pod and its TCK
// rate, the bulk placement of LEDs and switches, and the zoom.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CConfigPrefOtherP3 : public CPropertyPage {
 public:
  enum : int {
    IDD = 7122,
    IDC_ZOOM_1X = 1920,
    IDC_ZOOM_2X = 1921,
    IDC_ZOOM_4X = 1922,
    IDC_DEVICES_PER_COLUMN = 1923,
    IDC_VERT_SPACE = 1924,
    IDC_HORIZ_SPACE = 1925,
    IDC_POD_USB = 1933,
    IDC_POD_USB2 = 1935,
    IDC_TCK_RATE = 2213,
    IDC_TCK_LABEL = 2214,
    IDC_POD_GROUP = 1960,
    IDC_BULK_GROUP = 1961,
    IDC_ZOOM_GROUP = 1962,
  };
  static constexpr int kDefaultTckIndex = 4;

  CConfigPrefOtherP3() : CPropertyPage(IDD) {}

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Takes the chosen TCK rate, then the page's OK.
  void OnOK() override;
  void OnPodUsb() { OnPodButton(IDC_POD_USB); }
  void OnPodUsb2() { OnPodButton(IDC_POD_USB2); }
  void OnZoom1x() { OnZoomButton(IDC_ZOOM_1X); }
  void OnZoom2x() { OnZoomButton(IDC_ZOOM_2X); }
  void OnZoom4x() { OnZoomButton(IDC_ZOOM_4X); }
  // Empties the TCK list and fills it with the pod type's rates; a type without
  // rates disables the list and its label.
  void FillTckRateList();

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  void OnPodButton(int nId);
  void OnZoomButton(int nId);
  bool HasTckRates() const;

 public:
  int m_nBulkAddHorizSpace = 0;
  int m_nBulkAddVertSpace = 0;
  int m_nBulkAddDevicesPerColumn = 0;
  // Cable type 48 or 32.
  int m_nDefaultPortPod = 0;
  int m_nZoom = 0;
  // Not edited here; handed back as they came.
  int m_nDefaultPortAddr = -1;
  std::string m_strDefaultPortName;
  // TCK rate index, 1-based.
  int m_nDefaultPodSpeed = 0;
  std::string m_strWorkDir;
  // What the opener learned of the pods: whether the pod type is a USB type, the
  // parallel ports (none in this build) and the 1-based place of the default pod
  // among the attached pods of its type (0 for none).
  int m_bUsbPod = 0;
  std::vector<int> m_anParallelPorts;
  int m_nPodPosition = 0;
};

}  // namespace tavrin
