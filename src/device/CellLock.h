#pragma once
// The devices' cell buffers and modes are shared by a flash worker, which
// changes them and scans, and the view's tick, which draws them. Both hold this
// lock while they touch them: the worker per cell change and per scan, the view
// per redraw; never across a dialog request or a wait. Recursive, so that a
// locked step may call another.
#include <mutex>

namespace tavrin {

std::recursive_mutex& DeviceCellMutex();

using CCellLock = std::lock_guard<std::recursive_mutex>;

}  // namespace tavrin
