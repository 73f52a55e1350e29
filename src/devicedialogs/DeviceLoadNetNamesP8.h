#pragma once
// "Net Names", the page of the device property sheet that loads and clears the
// pins' net names. Until its controls exist the sheet keeps its tab disabled, so
// it is never shown and hands back what it was handed, with nothing loaded.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CScanPin;

class CDeviceLoadNetNamesP8 : public CPropertyPage {
 public:
  enum : int { IDD = 253 };

  CDeviceLoadNetNamesP8();

  const DialogLayout& GetLayout() const override;

 protected:
  // No command reaches this page's help.
  void OnHelp() override {}

 public:
  std::vector<CScanPin*> m_apPins;  // the device's own records
  int m_nPins = 0;
  std::string m_strNetNameFolder;
  int m_bNetNamesLoaded = 0;
};

}  // namespace tavrin
