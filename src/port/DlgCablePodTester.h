#pragma once
// What the seven cable testers share: push-like TCK, TMS and TDI switches under
// "Pod Outputs" and a TDO picture under "Pod Inputs". Each tester gives its
// template, caption and control ids; the switches only change the dialog's own
// state unless a tester drives the pod itself (the USB pod's TDI does).
#include "platform/Dialog.h"
#include "platform/DrawSurface.h"

namespace tavrin {

class CJtagPort;

struct CablePodTesterIds {
  int nTemplate;
  const char* szCaption;
  int nTck;
  int nTms;
  int nTdi;
  int nRefresh;
  int nXptOn;
  int nXptOff;
};

class CDlgCablePodTester : public CDialog {
 public:
  explicit CDlgCablePodTester(const CablePodTesterIds& ids);

  const CablePodTesterIds& Ids() const { return m_ids; }

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnTck();
  void OnTms();
  virtual void OnTdi();

 protected:
  const MessageMap& GetMessageMap() const override;
  // The Help button has no topic here.
  void OnHelp() override {}
  void ShowTdoPicture();

 public:
  int m_bTdoOn = 0;
  int m_nTck = 0;
  int m_nTms = 0;
  int m_nTdi = 0;
  // Not owned; the document's port.
  CJtagPort* m_pPort = nullptr;

 private:
  CablePodTesterIds m_ids;
  DialogLayout m_layout;
  MessageMap m_map;
  CDrawSurface m_bmpXptOn;
  CDrawSurface m_bmpXptOff;
};

}  // namespace tavrin
