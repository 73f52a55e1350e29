/*
 * Provides one shared recursive mutex, built on first use.
 */
#include "device/CellLock.h"

namespace tavrin {

std::recursive_mutex& DeviceCellMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace tavrin
