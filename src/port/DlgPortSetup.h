#pragma once
// Port Setup: the user picks the pod's cable type and TCK rate. After the dialog
// closes, the opener runs FindPods on it to learn which pods of that type are
// attached and which one the stored pod id names.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgPortSetup : public CDialog {
 public:
  enum : int {
    IDD = 190,
    IDC_OK_BUTTON = 1894,
    IDC_TEST = 4,
    IDC_FIND_POD = 3,
    IDC_PORT_LIST = 1612,
    IDC_PORT_GROUP = 2429,
    IDC_TCK_LABEL = 2212,
    IDC_TCK_RATE = 2211,
    IDC_USB = 1867,
    IDC_USB2 = 1871,
    IDC_EMU0_LABEL = 2213,
    IDC_EMU0 = 2214,
    IDC_EMU1_LABEL = 2215,
    IDC_EMU1 = 2216,
    // Radios of cable kinds this system does not drive; hidden and disabled for good.
    IDC_CABLE_FIRST = 1863,
    IDC_CABLE_LAST = 1878,
  };
  static constexpr int kTckRateCount = 8;
  static constexpr int kDefaultTckIndex = 4;
  static constexpr const char* kHitOkEntry = "Hit OK to select Pod";

  explicit CDlgPortSetup(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnSelectUsb() { OnSelectCableType(IDC_USB); }
  void OnSelectUsb2() { OnSelectCableType(IDC_USB2); }
  void OnSelectCableType(int nRadioId);
  void OnOkButton();
  // The hidden Test button: finds the pods of the chosen type, lets the user pick
  // one when there are several, and opens the Pod Tester on it.
  void OnTest();

  // Fills the pod count, the pod id list and the pod index; works on the closed
  // dialog. The counting library stays loaded for the port that is made next.
  void FindPods();
  void SetPodName(int nPodId);
  std::string FormatPodEntry(int nPosition) const;
  void FillTckRateList();

  // "usbMyrtak: " and the id's upper-case hexadecimal digits.
  static std::string PodDisplayName(int nPodId);
  static std::string PodEntryText(int nPodId);
  // The name of a 1-based TCK rate index of the cable type; empty outside 1 to 8.
  static std::string TckRateText(int nCableType, int nIndex);
  static bool IsTckIndexValid(int nIndex) { return nIndex >= 1 && nIndex <= kTckRateCount; }
  static bool IsPodCableType(int nCableType);
  // No pod of the chosen type answers: what the user should check.
  static void ShowPodUnavailable();

 protected:
  const MessageMap& GetMessageMap() const override;

 public:
  int m_nPortAddress = 0;
  std::string m_strPodName;
  int m_nCableType = 32;
  int m_nPodIndex = -1;
  std::vector<int> m_anParallelPorts;
  std::vector<int> m_anParallelInUse;
  std::vector<int> m_anPodIds;
  int m_nParallelPortCount = 0;
  int m_nPodCount = 0;
  int m_bUsb = 0;
  int m_nTckIndex = kDefaultTckIndex;
  std::string m_strProgramDir;
  int m_nStoredPodId = -1;
  int m_nEmu0State = 0;
  int m_nEmu1State = 0;
};

}  // namespace tavrin
