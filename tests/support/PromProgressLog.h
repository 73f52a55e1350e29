#pragma once
// The "Retrieving Prom Data..." windows in a scripted backend's log: how many
// paints each asked for while it was up, and whether the wait cursor was up
// for the whole of its life.
#include <string>
#include <vector>

#include "flash/engine/DlgRetrievingPromData.h"

namespace tavrin::test {

struct PromProgressShown {
  int nPaints = 0;
  bool bUnderWaitCursor = true;
};

inline std::vector<PromProgressShown> PromProgressInLog(const std::vector<std::string>& astrLog) {
  const std::string strShow = "modeless " + std::to_string(CDlgRetrievingPromData::IDD);
  const std::string strDestroy = "destroy " + std::to_string(CDlgRetrievingPromData::IDD);
  std::vector<PromProgressShown> windows;
  int nWait = 0;
  bool bUp = false;
  for (const std::string& str : astrLog) {
    if (str == "wait on") ++nWait;
    if (str == "wait off") --nWait;
    if (str == strShow) {
      windows.emplace_back();
      bUp = true;
    }
    if (!bUp) continue;
    if (nWait <= 0) windows.back().bUnderWaitCursor = false;
    if (str == "paint") ++windows.back().nPaints;
    if (str == strDestroy) bUp = false;
  }
  return windows;
}

}  // namespace tavrin::test
