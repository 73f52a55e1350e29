#pragma once
// The mismatch lines of one verify, parallel or SPI. A wrong file against a
// large part would otherwise put a line in the status list for every word of
// it: millions of lines, gigabytes and hours. The first kListedMismatches are
// listed; the rest are only counted, and one line after the verify says how
// many were left out. Owned by the verify that reports through it.
#include <cstdint>

namespace tavrin {

class CVerifyMismatchLog {
 public:
  static constexpr std::uint64_t kListedMismatches = 1000;

  // Pushes the mismatch's status line while fewer than kListedMismatches are listed.
  void Log(std::uint32_t nAddress, std::uint32_t nFile, std::uint32_t nProm);
  // After the verify: pushes the line counting the mismatches not listed, if any.
  void Finish();
  std::uint64_t Unlisted() const { return m_nLogged > kListedMismatches ? m_nLogged - kListedMismatches : 0; }

 private:
  std::uint64_t m_nLogged = 0;
};

}  // namespace tavrin
