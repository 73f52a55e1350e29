#pragma once
// How the programming error dialogs show their values.
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavrin {

inline std::string FlashHexText(std::uint32_t nValue) {
  char sz[16];
  std::snprintf(sz, sizeof sz, "0x%x", nValue);
  return sz;
}

// A PROM column: callers give -1 for the PROMs the bus does not have.
inline std::string FlashPromCellText(int nValue) { return nValue == 1 ? "YES" : nValue == 0 ? "NO" : "---"; }

inline std::string FlashPassFailText(int bFailed) { return bFailed ? "FAIL" : "PASS"; }

// The last line of a phase: "Verify operation complete", or FAILED, and when the
// user let words go, how many ("Verify operation FAILED, 3 words passed over",
// "Program operation complete, 2 words left as read"). An SPI flash counts bytes.
inline std::string FlashPhaseEndText(const std::string& sPhase, bool bFailed, int nLetGo, const std::string& sHow,
                                     const std::string& sUnit = "word") {
  std::string s = sPhase + (bFailed ? " operation FAILED" : " operation complete");
  if (nLetGo > 0) s += ", " + std::to_string(nLetGo) + " " + sUnit + (nLetGo == 1 ? " " : "s ") + sHow;
  return s;
}

// A word the verify did not read back as the file holds it.
inline std::string FlashVerifyErrorText(std::uint32_t nAddress, std::uint32_t nFile, std::uint32_t nProm) {
  char sz[96];
  std::snprintf(sz, sizeof sz, "    Verify error at Address: 0x%x  File Data: 0x%x  Prom Data: 0x%x", nAddress, nFile,
                nProm);
  return sz;
}

}  // namespace tavrin
