/*
 * Lists the first 1000 verify mismatches as status lines and, after the verify, adds one line that
 * counts the rest, singular for exactly one.
 */
#include "flash/engine/VerifyMismatchLog.h"

#include <string>

#include "flash/engine/FlashErrorText.h"
#include "flash/engine/StatusMessageRing.h"

namespace tavrin {

namespace {

std::string UnlistedText(std::uint64_t nUnlisted) {
  return "    " + std::to_string(nUnlisted) + (nUnlisted == 1 ? " more verify error" : " more verify errors") +
         " not listed";
}

}  // namespace

void CVerifyMismatchLog::Log(std::uint32_t nAddress, std::uint32_t nFile, std::uint32_t nProm) {
  // m_nLogged counts every call, listed or not; 1003 calls list 1000 and leave 3 for Finish.
  if (m_nLogged++ < kListedMismatches) PushStatusMessage(FlashVerifyErrorText(nAddress, nFile, nProm));
}

void CVerifyMismatchLog::Finish() {
  if (const std::uint64_t n = Unlisted(); n > 0) PushStatusMessage(UnlistedText(n));
}

}  // namespace tavrin
