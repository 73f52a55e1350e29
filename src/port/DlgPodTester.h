#pragma once
// Pod Tester: opens a port of its own on the chosen pod, drives TCK, TMS and TDI
// from radios, reads TDO and lists what the pod tells about itself. The port is
// made when the dialog opens and closed when it ends, whichever way it ends.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CJtagPort;

class CDlgPodTester : public CDialog {
 public:
  enum : int {
    IDD = 7535,
    IDC_POD_INFO = 2415,
    IDC_TCK_ON = 2416,
    IDC_TCK_OFF = 2417,
    IDC_TMS_ON = 2418,
    IDC_TMS_OFF = 2419,
    IDC_TDI_ON = 2420,
    IDC_TDI_OFF = 2421,
    IDC_READ_TDO = 2422,
    IDC_POD_ID = 2423,
    IDC_POD_NAME = 2424,
    IDC_INFO_LIST = 2425,
    IDC_TDO_ON = 2428,
    IDC_TDO_OFF = 2429,
    IDC_TDO_BLANK = 2430,
  };

  explicit CDlgPodTester(CDialog* parent = nullptr);
  ~CDlgPodTester() override;

  // The name shown after "Pod: "; empty for a code no cable has.
  static std::string CableTypeName(int nCableType);
  // The pod's information text cut at its line breaks, one list entry each.
  static std::vector<std::string> PodInfoLines(const std::string& strInfo);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnOK() override;
  // Escape and the close box: the pod must not stay held by a port nobody owns.
  void OnCancel() override;
  void OnTckOn();
  void OnTckOff();
  void OnTmsOn();
  void OnTmsOff();
  void OnTdiOn();
  void OnTdiOff();
  void OnReadTdo();
  void OnPodInfo();

  // The port the dialog made; null before it opens and after it ends.
  CJtagPort* GetPort() const { return m_pPort.get(); }

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // Sets one radio of a pair and clears its partner.
  void SetPair(int nOnId, int nOffId, bool bOn);
  void ShowTdo(int nShownId);
  void ReleasePort();

 public:
  int m_nPodId = 0;
  std::string m_strPodName;
  int m_nCableType = 0;
  int m_nPodIndex = 1;
  std::string m_strPodEntry;
  std::string m_strProgramDir;
  int m_nTckIndex = 0;

 private:
  std::unique_ptr<CJtagPort> m_pPort;
  CDrawSurface m_bmpTdoOn;
  CDrawSurface m_bmpTdoOff;
  CDrawSurface m_bmpTdoBlank;
};

}  // namespace tavrin
