#pragma once
// How long a board flash chip stays busy with a program or erase, counted in
// the board's virtual nanoseconds. A chip stuck busy starts an operation that
// never ends.
#include <cstdint>
#include <limits>

namespace tavrin::podsim {

class CBusyTimer {
 public:
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  void Start(std::uint64_t nNow, std::uint64_t nDuration, bool bNeverEnds) {
    m_bBusy = true;
    m_nDone = bNeverEnds || nDuration > kNever - nNow ? kNever : nNow + nDuration;
  }
  // True once, when the operation under way has ended by nNow.
  bool Ends(std::uint64_t nNow) {
    if (!m_bBusy || nNow < m_nDone) return false;
    m_bBusy = false;
    return true;
  }
  void Stop() { m_bBusy = false; }
  bool Busy() const { return m_bBusy; }

 private:
  bool m_bBusy = false;
  std::uint64_t m_nDone = 0;
};

}  // namespace tavrin::podsim
