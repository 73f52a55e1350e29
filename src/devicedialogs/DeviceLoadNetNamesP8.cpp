#include "devicedialogs/DeviceLoadNetNamesP8.h"

namespace tavrin {

CDeviceLoadNetNamesP8::CDeviceLoadNetNamesP8() : CPropertyPage(IDD) {}

const DialogLayout& CDeviceLoadNetNamesP8::GetLayout() const {
  static const DialogLayout layout{IDD, "Net Names", {}};
  return layout;
}

}  // namespace tavrin
