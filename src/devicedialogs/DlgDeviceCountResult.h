#pragma once
// Device Count's answer with the number of devices the chain measured. The
// statistical form and View Stats are complete, but the command always reports
// an exact count and the button stays hidden.
#include <string>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgDeviceCountResult : public CDialog {
 public:
  enum : int {
    IDD = 7200,
    IDC_RESULT = 1616,
    IDC_REPEAT = 1860,
    IDC_VIEW_STATS = 2,
  };
  enum ResultKind : int { kExactCount = 0, kStatisticalCount = 1 };
  static constexpr unsigned kHelpContext = 0x21C20;

  explicit CDlgDeviceCountResult(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnRepeat();
  void OnViewStats();

  // The text static 1616 shows for the kind, count and percentage.
  static std::string ResultText(int nResultKind, int nDevices, int nPercent);

 protected:
  const MessageMap& GetMessageMap() const override;
  void OnHelp() override;

 public:
  int m_nResultKind = kExactCount;
  int m_nDevices = 0;
  int m_nPercent = 100;
  float m_fAverage = 0.0f;
  float m_fStdDev = 0.0f;
  int m_bRepeat = 0;
  std::string m_strResult;
};

}  // namespace tavrin
