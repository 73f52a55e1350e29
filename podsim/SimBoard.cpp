/*
 * Simulates a JTAG board for the pod library. Load parses a board file of pods, devices, nets and
 * parts into pin-to-net indices, and the pod entries then drive the TAP through ResetTap,
 * StateMove and Shift. Clock steps one TCK through the state diagram and runs device reset,
 * capture and update on entering those states. Shifts move whole runs of bits through one chain
 * buffer, m_aChain, laid out by m_anOffset. Net levels are resolved on demand from device pins and
 * parts, and are cached until m_nStamp changes, which every reset, capture and update makes it do.
 */
#include "SimBoard.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin::podsim {

namespace {

using TMS = std::array<std::array<std::uint8_t, 2>, 16>;

// IEEE 1149.1 state diagram: next state by TMS.
constexpr TMS kNext = {{{1, 0}, {1, 2}, {3, 9}, {4, 5}, {4, 5}, {6, 8}, {6, 7}, {4, 8},
                        {1, 2}, {10, 0}, {11, 12}, {11, 12}, {13, 15}, {13, 14}, {11, 15}, {1, 2}}};

// First TMS of a shortest path between every two states.
const std::array<std::array<std::uint8_t, 16>, 16>& FirstTms() {
  // Built once, on first use. For each start state it runs a breadth-first search over kNext, in
  // which every state reached inherits the first TMS of the step that left the start. Each state
  // is queued at most once and the start never is, so 16 queue slots suffice.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 16>, 16> t{};
    for (int from = 0; from < 16; ++from) {
      std::array<int, 16> first;
      first.fill(-1);
      std::array<int, 16> queue{};
      int head = 0, tail = 0;
      for (int tms = 0; tms < 2; ++tms) {
        const int s = kNext[from][tms];
        // An edge that loops back to the start is no first step. Where both edges reach the same
        // state, TMS 0 is kept.
        if (first[s] < 0 && s != from) {
          first[s] = tms;
          queue[tail++] = s;
        }
      }
      while (head < tail) {
        const int s = queue[head++];
        for (int tms = 0; tms < 2; ++tms) {
          const int n = kNext[s][tms];
          if (n != from && first[n] < 0) {
            first[n] = first[s];
            queue[tail++] = n;
          }
        }
      }
      // The start's own entry reads 0, but WalkTo stops before it would use that entry.
      for (int to = 0; to < 16; ++to) t[from][to] = static_cast<std::uint8_t>(first[to] < 0 ? 0 : first[to]);
    }
    return t;
  }();
  return table;
}

// Pod end-state codes 0 to 5 name a state. Any other code, negative ones included, means stay
// where the TAP is, so a WalkTo to it moves nothing.
CSimBoard::TapState FromPodState(int nPodState, CSimBoard::TapState eCurrent) {
  switch (nPodState) {
    case 0: return CSimBoard::kTestLogicReset;
    case 1: return CSimBoard::kRunTestIdle;
    case 2: return CSimBoard::kPauseDr;
    case 3: return CSimBoard::kPauseIr;
    case 4: return CSimBoard::kShiftDr;
    case 5: return CSimBoard::kShiftIr;
    default: return eCurrent;
  }
}

constexpr const char* kHex32Expected = " (32-bit hex, 0x optional)";

bool ParseBit(const std::string& s, int& n) {
  if (s != "0" && s != "1") return false;
  n = s[0] - '0';
  return true;
}

}  // namespace

// Accepts decimal, or hex after 0x, and the whole string must be a number that fits in 64 bits. A
// bare "0x" is read as decimal and fails on the x; a leading sign or space fails too.
bool ParseUnsigned(std::string_view s, std::uint64_t& n) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n, base);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Always hex, with 0x optional: "ff" and "0xFF" both give 255. Values of more than 32 bits fail as
// out of range.
bool ParseHex32(std::string_view s, std::uint32_t& n) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n, 16);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// t is nMs or nScans, as bMs picks. Example: blink with period 500 at t = 1200 gives 1200/500 = 2,
// which is even, so 0. Pulse with period 1000 and width 100 is 1 while t%1000 is below 100. Parsed
// periods are at least 1, so the division is defined.
int LevelSpec::Level(std::uint64_t nScans, std::int64_t nMs) const {
  const std::int64_t t = bMs ? nMs : static_cast<std::int64_t>(nScans);
  switch (eKind) {
    case kBlink: return static_cast<int>((t / nPeriod) & 1);
    case kCount: return static_cast<int>(((t / nPeriod) >> nBit) & 1);
    case kPulse: return t % nPeriod < nWidth ? 1 : 0;
    default: return nValue;
  }
}

// m_anOffset starts with one 0, so its last entry, the chain's total length, reads 0 before any
// capture.
CSimBoard::CSimBoard() : m_tStart(std::chrono::steady_clock::now()) { m_anOffset.push_back(0); }
CSimBoard::~CSimBoard() = default;

// ---- Board file -------------------------------------------------------------

bool CSimBoard::Load(const std::string& strPath) {
  m_astrErrors.clear();
  // Taken before the read: a change made while it reads gives the next load a
  // new state, whose errors are then shown.
  m_strFileState = strPath;
  // The file state combines the path with the device, inode, modification time and size. An edit
  // or a replaced file therefore changes it. A file that cannot be stat-ed is keyed on its path
  // alone.
  if (struct stat st{}; ::stat(strPath.c_str(), &st) == 0)
    m_strFileState += "\n" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
                      std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                      std::to_string(st.st_size);
  // Through the core's check: a pipe named as the board would block the open for
  // good, and the program with it.
  std::string strText;
  if (const FileReadResult result = ReadRegularFile(strPath, kMaxBoardFileBytes, strText);
      result != FileReadResult::Read) {
    m_astrErrors.push_back(WithReadReason("cannot open board file " + strPath, result));
    return false;
  }
  std::istringstream in(strText);
  const std::string strFolder = std::filesystem::path(strPath).parent_path().string();
  std::string strLine;
  int nLine = 0;
  // Errors do not stop the read. Each bad line is recorded as path:line: message and the rest
  // still load, so one report lists them all.
  while (std::getline(in, strLine)) {
    ++nLine;
    // A # starts a comment that runs to the end of the line; lines left with no words are skipped.
    if (const auto n = strLine.find('#'); n != std::string::npos) strLine.erase(n);
    std::istringstream words(strLine);
    std::vector<std::string> astrWords;
    for (std::string w; words >> w;) astrWords.push_back(w);
    if (astrWords.empty()) continue;
    std::string strError;
    if (!ParseLine(astrWords, strFolder, strError))
      m_astrErrors.push_back(strPath + ":" + std::to_string(nLine) + ": " + strError);
  }
  // Pins are joined and parts resolved only after every line is read. Lone nets are found after
  // that: a net with one pin and no parts, whose level NetLevel reads from that pin alone.
  for (auto& pDevice : m_apDevices) pDevice->JoinNets();
  ResolveParts();
  std::vector<char> abLone(m_aNets.size(), 0);
  for (std::size_t n = 0; n < m_aNets.size(); ++n)
    abLone[n] = m_aNets[n].anParts.empty() && m_aNets[n].aMembers.size() == 1 ? 1 : 0;
  for (auto& pDevice : m_apDevices) pDevice->MarkLonePins(abLone);
  // Starts afresh: the net caches are sized to the nets, the chain offsets are 0 until the first
  // capture, virtual time and the millisecond clock restart, the devices reset, and the TAP stands
  // in Test-Logic-Reset.
  m_anNetLevel.assign(m_aNets.size(), 0);
  m_anNetStamp.assign(m_aNets.size(), 0);
  m_anOffset.assign(m_apDevices.size() + 1, 0);
  m_tStart = std::chrono::steady_clock::now();
  m_nTimePs = 0;
  ResetDevices();
  m_eState = kTestLogicReset;
  // True only when m_astrErrors is still empty after every step above.
  return m_astrErrors.empty();
}

bool CSimBoard::ClaimErrorReport() const {
  if (m_astrErrors.empty()) return false;
  // The errors join the file's state in the key: those of a BSDL file that the
  // board names may change while the board file stays as it was.
  std::string strKey = m_strFileState;
  // Each error follows a NUL character, so the lists ["ab","c"] and ["a","bc"] give different
  // keys.
  for (const std::string& strError : m_astrErrors) strKey += '\0' + strError;
  std::uint64_t nHash = 0xCBF29CE484222325u;  // FNV-1a
  for (const char c : strKey) nHash = (nHash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  char szHash[17];
  // The 16 hex digits and the terminator fill the 17 bytes.
  std::snprintf(szHash, sizeof szHash, "%016llx", static_cast<unsigned long long>(nHash));
  // Each pod library has its own copy of this code and is loaded afresh for
  // every pod search, so no variable of it outlives the load or reaches the
  // other library; the process's environment does both.
  const char* pShown = std::getenv(kReportedVariable);
  // The same file state with the same errors is printed once per process, however often the board
  // is reloaded.
  if (pShown && std::string_view(pShown) == szHash) return false;
  ::setenv(kReportedVariable, szHash, 1);
  return true;
}

bool CSimBoard::ParseLevel(const std::vector<std::string>& w, std::size_t i, LevelSpec& spec,
                           std::string& strError) const {
  // The message is set first so that every early false carries it; it is cleared only on success.
  strError = "level must be 0, 1, blink T, count BIT T or pulse T WIDTH";
  if (i >= w.size()) return false;
  auto number = [&](std::size_t k, std::int64_t& n, bool& bMs) {
    if (k >= w.size()) return false;
    std::string s = w[k];
    // A trailing ms switches the unit to milliseconds, and "ms" alone is no number. Values run
    // from 1 to 2^40.
    bMs = s.size() > 2 && s.ends_with("ms");
    if (bMs) s.resize(s.size() - 2);
    std::uint64_t v = 0;
    if (!ParseUnsigned(s, v) || v == 0 || v > (std::uint64_t{1} << 40)) return false;
    n = static_cast<std::int64_t>(v);
    return true;
  };
  std::size_t nUsed = 1;
  // Examples: "1" is constant 1; "blink 500ms"; "count 3 100" is bit 3 of t/100; "pulse 10 2" is 1
  // for the first 2 of every 10.
  if (ParseBit(w[i], spec.nValue)) {
    spec.eKind = LevelSpec::kConst;
  } else if (w[i] == "blink") {
    spec.eKind = LevelSpec::kBlink;
    if (!number(i + 1, spec.nPeriod, spec.bMs)) return false;
    nUsed = 2;
  } else if (w[i] == "count") {
    spec.eKind = LevelSpec::kCount;
    std::uint64_t nBit = 0;
    // The bit is at most 62, so the shift in Level stays inside the 64-bit value.
    if (i + 1 >= w.size() || !ParseUnsigned(w[i + 1], nBit) || nBit > 62) return false;
    spec.nBit = static_cast<int>(nBit);
    if (!number(i + 2, spec.nPeriod, spec.bMs)) return false;
    nUsed = 3;
  } else if (w[i] == "pulse") {
    spec.eKind = LevelSpec::kPulse;
    bool bWidthMs = false;
    if (!number(i + 1, spec.nPeriod, spec.bMs) || !number(i + 2, spec.nWidth, bWidthMs)) return false;
    // Level compares width with period directly, so both must use the same unit.
    if (bWidthMs != spec.bMs) return false;
    nUsed = 3;
  } else {
    return false;
  }
  // The level must end the line.
  if (i + nUsed != w.size()) {
    strError = "unexpected words after the level";
    return false;
  }
  strError.clear();
  return true;
}

// Names match ignoring ASCII case, and the first match wins.
int CSimBoard::FindDevice(const std::string& strName) const {
  for (std::size_t i = 0; i < m_apDevices.size(); ++i)
    if (AsciiUpper(m_apDevices[i]->m_strName) == AsciiUpper(strName)) return static_cast<int>(i);
  return -1;
}

int CSimBoard::FindNet(const std::string& strName) const {
  // Nets made for device pins have empty names, so they are never found by name, only through
  // DEV.PIN.
  if (strName.empty()) return -1;
  for (std::size_t i = 0; i < m_aNets.size(); ++i)
    if (m_aNets[i].strName == strName) return static_cast<int>(i);
  return -1;
}

// A target with a dot splits at its first dot into device and pin, and gives that pin's current
// net. A target with no dot is a named net. Returns -1 when any part is unknown; pDevice and pPin
// are written only on success.
int CSimBoard::ResolveTarget(const std::string& strTarget, int* pDevice, int* pPin) const {
  const auto nDot = strTarget.find('.');
  if (nDot == std::string::npos) return FindNet(strTarget);
  const int nDevice = FindDevice(strTarget.substr(0, nDot));
  if (nDevice < 0) return -1;
  const CSimDevice& dev = *m_apDevices[static_cast<std::size_t>(nDevice)];
  const int nPin = dev.FindPin(strTarget.substr(nDot + 1));
  if (nPin < 0) return -1;
  if (pDevice) *pDevice = nDevice;
  if (pPin) *pPin = nPin;
  return dev.m_aPins[static_cast<std::size_t>(nPin)].nNet;
}

// Moves every pin and part of nFrom onto nInto and rewrites their net indices. nFrom stays in
// m_aNets as an empty entry, so the index of no other net shifts.
void CSimBoard::MergeNet(int nFrom, int nInto) {
  if (nFrom == nInto) return;
  Net& from = m_aNets[static_cast<std::size_t>(nFrom)];
  Net& into = m_aNets[static_cast<std::size_t>(nInto)];
  for (const auto& [d, p] : from.aMembers) {
    m_apDevices[static_cast<std::size_t>(d)]->m_aPins[static_cast<std::size_t>(p)].nNet = nInto;
    into.aMembers.emplace_back(d, p);
  }
  for (int nPart : from.anParts) {
    m_aParts[static_cast<std::size_t>(nPart)].nNet = nInto;
    into.anParts.push_back(nPart);
  }
  from.aMembers.clear();
  from.anParts.clear();
}

// The part is registered on its net before it is stored, so part.nNet must already be valid. The
// index returned is its place in m_aParts.
int CSimBoard::AddPart(Part part) {
  const int nIndex = static_cast<int>(m_aParts.size());
  m_aNets[static_cast<std::size_t>(part.nNet)].anParts.push_back(nIndex);
  m_aParts.push_back(std::move(part));
  return nIndex;
}

// Targets resolve when the line is read, so a device line must come before any line that names its
// pins or the device. A line that fails may keep the effects of its earlier words, such as merges
// already made.
bool CSimBoard::ParseLine(const std::vector<std::string>& w, const std::string& strFolder, std::string& strError) {
  const std::string& strKey = w[0];
  auto need = [&](std::size_t n) {
    if (w.size() >= n) return true;
    strError = strKey + ": too few words";
    return false;
  };
  auto target = [&](const std::string& s, int& nNet) {
    nNet = ResolveTarget(s);
    if (nNet < 0) strError = "unknown net or pin " + s;
    return nNet >= 0;
  };

  // pod u1|u2 ID [flags F]. u1 pods default to flags 0x1 and u2 pods to 0x4, and the line must
  // have exactly three or five words.
  if (strKey == "pod") {
    if (!need(3)) return false;
    Pod pod{};
    if (w[1] == "u1") {
      pod.nLibrary = 1;
      pod.nFlags = 0x1;
    } else if (w[1] == "u2") {
      pod.nLibrary = 2;
      pod.nFlags = 0x4;
    } else {
      strError = "pod library must be u1 or u2";
      return false;
    }
    if (!ParseUnsigned(w[2], pod.nId)) {
      strError = "bad pod id " + w[2];
      return false;
    }
    if (w.size() == 5 && w[3] == "flags") {
      std::uint64_t nFlags = 0;
      if (!ParseUnsigned(w[4], nFlags) || nFlags > 0xFFFFFFFFu) {
        strError = "bad pod flags " + w[4];
        return false;
      }
      pod.nFlags = static_cast<std::uint32_t>(nFlags);
    } else if (w.size() != 3) {
      strError = "pod: expected flags F";
      return false;
    }
    m_aPods.push_back(pod);
    return true;
  }
  // float 0|1 sets the level of a net that nothing drives.
  if (strKey == "float") {
    if (!need(2) || !ParseBit(w[1], m_nFloatLevel)) {
      strError = "float must be 0 or 1";
      return false;
    }
    return true;
  }
  // device NAME BSDL [package P] [idcode H]. The options come in pairs, and the last of each kind
  // wins.
  if (strKey == "device") {
    if (!need(3)) return false;
    // A dot is refused because it separates device from pin in targets, and names clash regardless
    // of case.
    if (FindDevice(w[1]) >= 0 || w[1].find('.') != std::string::npos) {
      strError = "device name " + w[1] + " used twice or holds a dot";
      return false;
    }
    std::string strPackage;
    std::uint32_t nIdcode = 0;
    bool bIdcode = false;
    for (std::size_t i = 3; i < w.size(); i += 2) {
      if (i + 1 >= w.size()) {
        strError = "device: option " + w[i] + " without value";
        return false;
      }
      if (w[i] == "package") {
        strPackage = AsciiUpper(w[i + 1]);
      } else if (w[i] == "idcode") {
        if (!ParseHex32(w[i + 1], nIdcode)) {
          strError = "device " + w[1] + ": bad idcode " + w[i + 1] + kHex32Expected;
          return false;
        }
        bIdcode = true;
      } else {
        strError = "device: bad option " + w[i];
        return false;
      }
    }
    std::filesystem::path bsdl = w[2];
    // A relative BSDL path is taken beside the board file when a file exists there; otherwise it
    // is used as given, relative to the working folder.
    if (bsdl.is_relative()) {
      std::error_code ec;
      const auto beside = std::filesystem::path(strFolder) / bsdl;
      if (std::filesystem::exists(beside, ec)) bsdl = beside;
    }
    auto pDevice = std::make_unique<CSimDevice>();
    pDevice->m_strName = w[1];
    std::vector<std::string> astrErrors;
    if (!pDevice->LoadBsdl(bsdl.string(), strPackage, astrErrors)) {
      strError = "device " + w[1] + ": cannot read " + bsdl.string() + (astrErrors.empty() ? "" : ": " + astrErrors[0]);
      return false;
    }
    if (bIdcode) pDevice->SetIdcode(nIdcode);
    const int nDevice = static_cast<int>(m_apDevices.size());
    // Each pin starts on a net of its own, unnamed, with itself as the only member.
    for (std::size_t p = 0; p < pDevice->m_aPins.size(); ++p) {
      pDevice->m_aPins[p].nNet = static_cast<int>(m_aNets.size());
      m_aNets.push_back(Net{"", {{nDevice, static_cast<int>(p)}}, {}});
    }
    m_apDevices.push_back(std::move(pDevice));
    return true;
  }
  // net NAME DEV.PIN... reuses the net of that name or makes one. Each pin's whole current net is
  // merged in, so joins chain: after net A X.1 and then net B X.1, A is empty and all its pins are
  // on B.
  if (strKey == "net") {
    if (!need(3)) return false;
    if (w[1].find('.') != std::string::npos) {
      strError = "net name " + w[1] + " holds a dot";
      return false;
    }
    int nNet = FindNet(w[1]);
    if (nNet < 0) {
      nNet = static_cast<int>(m_aNets.size());
      m_aNets.push_back(Net{w[1], {}, {}});
    }
    for (std::size_t i = 2; i < w.size(); ++i) {
      int nMember = -1;
      // Only DEV.PIN members are accepted here; a bare net name is refused.
      if (w[i].find('.') == std::string::npos || !target(w[i], nMember)) {
        strError = "net " + w[1] + ": unknown pin " + w[i];
        return false;
      }
      MergeNet(nMember, nNet);
    }
    return true;
  }
  // pullup|pulldown TARGET gives a weak level, used only while no pin on the net drives it at all.
  if (strKey == "pullup" || strKey == "pulldown") {
    if (!need(2)) return false;
    Part part{strKey == "pullup" ? Part::kPullUp : Part::kPullDown, "", -1, {}, 0, -1};
    if (!target(w[1], part.nNet)) return false;
    AddPart(part);
    return true;
  }
  // fixed TARGET 0|1 drives its level strongly, and the line must have exactly three words.
  if (strKey == "fixed") {
    if (!need(3)) return false;
    Part part{Part::kFixed, "", -1, {}, 0, -1};
    if (!target(w[1], part.nNet)) return false;
    if (!ParseBit(w[2], part.level.nValue) || w.size() != 3) {
      strError = "fixed level must be 0 or 1";
      return false;
    }
    AddPart(part);
    return true;
  }
  // switch|button|led NAME TARGET [low|high] LEVEL. An led takes no level. A switch drives its
  // pattern's level itself, so its active word plays no part in ResolveNet.
  if (strKey == "switch" || strKey == "button" || strKey == "led") {
    if (!need(3)) return false;
    Part part{strKey == "switch" ? Part::kSwitch : strKey == "button" ? Part::kButton : Part::kLed, w[1], -1, {}, 0, -1};
    if (!target(w[2], part.nNet)) return false;
    std::size_t i = 3;
    // A button pulls to 0 when pressed and an LED lights at 1, unless told otherwise.
    part.nActive = part.eKind == Part::kLed ? 1 : 0;
    if (i < w.size() && (w[i] == "low" || w[i] == "high")) part.nActive = w[i++] == "high" ? 1 : 0;
    if (part.eKind == Part::kLed) {
      if (i != w.size()) {
        strError = "led: unexpected words";
        return false;
      }
    } else if (!ParseLevel(w, i, part.level, strError)) {
      return false;
    }
    AddPart(part);
    return true;
  }
  // core DEV.PIN LEVEL. For a net name part.nDevice stays -1, and the line is refused. The pin
  // records the part's index, which is m_aParts.size() before AddPart appends the part.
  if (strKey == "core") {
    if (!need(3)) return false;
    Part part{Part::kCore, w[1], -1, {}, 0, -1};
    int nPin = -1;
    part.nNet = ResolveTarget(w[1], &part.nDevice, &nPin);
    if (part.nNet < 0 || part.nDevice < 0) {
      strError = "core: unknown pin " + w[1];
      return false;
    }
    if (!ParseLevel(w, 2, part.level, strError)) return false;
    m_apDevices[static_cast<std::size_t>(part.nDevice)]->m_aPins[static_cast<std::size_t>(nPin)].nCorePart =
        static_cast<int>(m_aParts.size());
    AddPart(part);
    return true;
  }
  // The forms are fault flash ..., fault tdo 0|1, fault break DEV, fault idcode DEV HEX and fault
  // ircapture DEV VALUE. A tdo line with a bad bit falls through to the device forms and ends as a
  // bad fault line.
  if (strKey == "fault") {
    if (!need(3)) return false;
    if (w[1] == "flash") return ParseFlashFault(w, strError);
    if (w[1] == "tdo" && ParseBit(w[2], m_nTdoStuck)) return true;
    const int nDevice = FindDevice(w[2]);
    if (w[1] == "break" && nDevice >= 0) {
      m_nBreakDevice = nDevice;
      return true;
    }
    if (w[1] == "idcode" && nDevice >= 0 && w.size() == 4) {
      std::uint32_t nIdcode = 0;
      if (!ParseHex32(w[3], nIdcode)) {
        strError = "fault idcode " + w[2] + ": bad idcode " + w[3] + kHex32Expected;
        return false;
      }
      m_apDevices[static_cast<std::size_t>(nDevice)]->SetIdcode(nIdcode);
      return true;
    }
    if (w[1] == "ircapture" && nDevice >= 0 && w.size() == 4 &&
        m_apDevices[static_cast<std::size_t>(nDevice)]->SetIrCapture(w[3]))
      return true;
    strError = "bad fault line";
    return false;
  }
  if (strKey == "flash") return ParseFlash(w, strError);
  if (strKey == "spiflash") return ParseSpiFlash(w, strError);
  if (strKey == "latch") return ParseLatch(w, strError);
  if (strKey == "clock") {
    if (w.size() == 2 && w[1] == "scans") {
      m_bClockScans = true;
      return true;
    }
    strError = "expected clock scans";
    return false;
  }
  if (strKey == "slow" && w.size() == 1) {
    m_bSlow = true;
    return true;
  }
  strError = "unknown keyword " + strKey;
  return false;
}

// ---- Pods ---------------------------------------------------------------------

int CSimBoard::PodCount(int nLibrary) const {
  int n = 0;
  for (const Pod& pod : m_aPods) n += pod.nLibrary == nLibrary ? 1 : 0;
  return n;
}

// Fills a 24-byte record for the nIndex-th pod (counted from 0) of nLibrary, in board-file order.
// The id goes in bytes 0 to 7 and the flags in 8 to 11, least significant byte first, and the rest
// stay 0. Example: for pods u1 5, u2 7 and u1 9, PodInfo(1, 1) gives id 9. With no such pod the
// record stays all zero and the result is false.
bool CSimBoard::PodInfo(int nLibrary, int nIndex, unsigned char* pRecord) const {
  std::fill_n(pRecord, 24, 0);
  for (const Pod& pod : m_aPods) {
    if (pod.nLibrary != nLibrary || nIndex-- != 0) continue;
    for (int b = 0; b < 8; ++b) pRecord[b] = static_cast<unsigned char>(pod.nId >> (8 * b));
    for (int b = 0; b < 4; ++b) pRecord[8 + b] = static_cast<unsigned char>(pod.nFlags >> (8 * b));
    return true;
  }
  return false;
}

// Uses the first LED of that name and returns 1 when its net is at its active level, 0 when not,
// and -1 when there is no such LED.
int CSimBoard::LedState(const std::string& strName) {
  for (const Part& part : m_aParts)
    if (part.eKind == Part::kLed && part.strName == strName) return NetLevel(part.nNet) == part.nActive ? 1 : 0;
  return -1;
}

// ---- Nets ---------------------------------------------------------------------

int CSimBoard::NetLevel(int nNet) {
  // Each level is cached with the stamp it was computed under. A reset, capture or update bumps
  // m_nStamp and so voids every cached level at once.
  const std::size_t n = static_cast<std::size_t>(nNet);
  if (m_anNetStamp[n] == m_nStamp) return m_anNetLevel[n];
  const Net& net = m_aNets[n];
  // Most pins are alone on their net: their own driver or the float level.
  if (net.anParts.empty() && net.aMembers.size() == 1) {
    const CSimDevice& dev = *m_apDevices[static_cast<std::size_t>(net.aMembers[0].first)];
    const int v = dev.PinDrive(dev.m_aPins[static_cast<std::size_t>(net.aMembers[0].second)]);
    m_anNetStamp[n] = m_nStamp;
    // Any drive, weak or strong, gives its bit; an undriven lone pin takes the float level.
    return m_anNetLevel[n] = v < 0 ? m_nFloatLevel : (v & 1);
  }
  int nCount = 0;
  const int nLevel = ResolveNet(nNet, nCount);
  m_anNetStamp[n] = m_nStamp;
  m_anNetLevel[n] = nLevel;
  return nLevel;
}

int CSimBoard::ResolveNet(int nNet, int& nCount) {
  const Net& net = m_aNets[static_cast<std::size_t>(nNet)];
  // PinDrive is negative for no drive; otherwise bit 0 is the level and bit 1 marks a strong
  // driver. Any strong driver decides first, then the first weak pin or pull, then the float
  // level.
  int nStrong = -1;
  int nWeak = -1;
  nCount = 0;
  // Contending drivers resolve to 0, as the stronger low side of real drivers does.
  auto drive = [&nStrong, &nCount](int v) {
    // Strong drivers combine to 0 if any of them drives 0: drivers at 1 and at 0 on one net give
    // 0, with nCount 2.
    nStrong = nStrong == 0 || v == 0 ? 0 : 1;
    ++nCount;
  };
  for (const auto& [d, p] : net.aMembers) {
    const CSimDevice& dev = *m_apDevices[static_cast<std::size_t>(d)];
    const int v = dev.PinDrive(dev.m_aPins[static_cast<std::size_t>(p)]);
    if (v < 0) continue;
    if (v & 2)
      drive(v & 1);
    else if (nWeak < 0)
      nWeak = v;
  }
  for (int nPart : net.anParts) {
    const Part& part = m_aParts[static_cast<std::size_t>(nPart)];
    switch (part.eKind) {
      case Part::kPullUp:
      case Part::kPullDown:
        // A pull applies only when no weak pin drive was seen. The first pull listed wins over a
        // later opposite one.
        if (nWeak < 0) nWeak = part.eKind == Part::kPullUp ? 1 : 0;
        break;
      case Part::kFixed:
      case Part::kSwitch: drive(part.level.Level(m_nScans, m_nNowMs)); break;
      case Part::kButton:
        // A button drives its active level only while its pattern reads 1; at 0 it leaves the net
        // alone.
        if (part.level.Level(m_nScans, m_nNowMs)) drive(part.nActive);
        break;
      case Part::kCore:
        // A core pattern drives only while its device's DrivesFromBoundary() is false.
        if (!m_apDevices[static_cast<std::size_t>(part.nDevice)]->DrivesFromBoundary())
          drive(part.level.Level(m_nScans, m_nNowMs));
        break;
      case Part::kFlashPin: {
        // For flash, SPI and latch pins, nDevice picks the chip or latch, and nActive picks its
        // pin or Q output.
        const int v = m_apFlashes[static_cast<std::size_t>(part.nDevice)]->PinDrive(part.nActive);
        if (v >= 0) drive(v & 1);
        break;
      }
      case Part::kSpiPin: {
        const int v = m_apSpiFlashes[static_cast<std::size_t>(part.nDevice)]->PinDrive(part.nActive);
        if (v >= 0) drive(v & 1);
        break;
      }
      case Part::kLatchOut:
        drive(m_aLatches[static_cast<std::size_t>(part.nDevice)].anQ[static_cast<std::size_t>(part.nActive)]);
        break;
      // LEDs and latch inputs only read the net and never drive it.
      case Part::kLed:
      case Part::kLatchIn: break;
    }
  }
  return nStrong >= 0 ? nStrong : nWeak >= 0 ? nWeak : m_nFloatLevel;
}

// ---- TAP ----------------------------------------------------------------------

void CSimBoard::ResetDevices() {
  // Marking no register as captured makes an Update before the next Capture do nothing.
  for (auto& pDevice : m_apDevices) pDevice->Reset();
  m_nChainRegister = -1;
  ++m_nStamp;
  SettleParts();
}

// One TCK edge. Devices reset on entering Test-Logic-Reset from another state, not while the TAP
// stays there. Capture and update run on entering their states. Shift states do nothing here,
// because Shift moves the bits itself.
void CSimBoard::Clock(int nTms) {
  const TapState ePrev = m_eState;
  m_eState = static_cast<TapState>(kNext[m_eState][nTms & 1]);
  switch (m_eState) {
    case kTestLogicReset:
      if (ePrev != kTestLogicReset) ResetDevices();
      break;
    case kCaptureDr: Capture(1); break;
    case kCaptureIr: Capture(0); break;
    case kUpdateDr: Update(1); break;
    case kUpdateIr: Update(0); break;
    default: break;
  }
}

// Each step takes the first TMS of a shortest path to the target.
void CSimBoard::WalkTo(TapState eTarget) {
  const auto& first = FirstTms();
  // No path of the diagram is longer than 7 clocks.
  for (int i = 0; i < 16 && m_eState != eTarget; ++i) Clock(first[m_eState][eTarget]);
}

// Five clocks with TMS high reach Test-Logic-Reset from any state. The devices are then reset
// again, so a TAP that was already there resets too.
void CSimBoard::ResetTap(int nEndState) {
  for (int i = 0; i < 5; ++i) Clock(1);
  ResetDevices();
  WalkTo(FromPodState(nEndState, m_eState));
}

void CSimBoard::StateMove(int nPodState) { WalkTo(FromPodState(nPodState, m_eState)); }

// Lays out the chain for this capture: device i's segment starts at m_anOffset[i] and has its DR
// or IR length, and the last entry holds the total. Device 0 sits at offset 0, the TDO end. One
// spare word follows the bits.
void CSimBoard::Capture(int nRegister) {
  const std::size_t nDevices = m_apDevices.size();
  m_anOffset.resize(nDevices + 1);
  std::size_t nTotal = 0;
  for (std::size_t i = 0; i < nDevices; ++i) {
    m_anOffset[i] = nTotal;
    nTotal += static_cast<std::size_t>(nRegister ? m_apDevices[i]->DataLength() : m_apDevices[i]->IrLength());
  }
  m_anOffset[nDevices] = nTotal;
  m_aChain.assign(WordsFor(nTotal) + 1, 0);
  m_nChainRegister = nRegister;
  // Flash chips catch up with virtual time before the devices read their pins.
  if (!m_apFlashes.empty() || !m_apSpiFlashes.empty()) {
    const std::uint64_t nNow = Now();
    for (auto& pFlash : m_apFlashes) pFlash->Tick(nNow);
    for (auto& pFlash : m_apSpiFlashes) pFlash->Tick(nNow);
  }
  // A new stamp makes the capture read fresh net levels.
  ++m_nStamp;
  // Only a DR capture advances the millisecond clock and the scan count that timed levels run on;
  // CaptureIr is not given the board.
  if (nRegister) {
    m_nNowMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_tStart)
                   .count();
    for (std::size_t i = 0; i < nDevices; ++i) m_apDevices[i]->CaptureDr(m_aChain.data(), m_anOffset[i], *this);
    ++m_nScans;
  } else {
    for (std::size_t i = 0; i < nDevices; ++i) m_apDevices[i]->CaptureIr(m_aChain.data(), m_anOffset[i]);
  }
}

void CSimBoard::Update(int nRegister) {
  // An update applies only to the register last captured. An Update-DR after a Capture-IR is
  // ignored, and so is any update after a reset.
  if (m_nChainRegister != nRegister) return;
  for (std::size_t i = 0; i < m_apDevices.size(); ++i) {
    if (nRegister)
      m_apDevices[i]->UpdateDr(m_aChain.data(), m_anOffset[i]);
    else
      m_apDevices[i]->UpdateIr(m_aChain.data(), m_anOffset[i]);
  }
  ++m_nStamp;
  SettleParts();
}

void CSimBoard::Shift(int nRegister, std::size_t nBits, const unsigned char* pOut, unsigned char* pIn,
                      int nEndState) {
  // Example: an 8-bit DR shift from Run-Test/Idle that ends in Run-Test/Idle walks to Capture-DR,
  // which captures. It then clocks into Shift-DR, moves the bits, stands in Exit1-DR, and walks on
  // through Update-DR, which updates.
  const TapState eShift = nRegister ? kShiftDr : kShiftIr;
  const TapState ePause = nRegister ? kPauseDr : kPauseIr;
  const TapState eEnd = FromPodState(nEndState, m_eState);
  const bool bStayShifting = eEnd == eShift;
  // From the matching Pause state the shift resumes through Exit2 with no new capture. With no
  // bits to shift and no need to stay shifting, it waits in Exit2 for the walk to the end state.
  if (m_eState == ePause && m_nChainRegister == nRegister) {
    Clock(1);  // Exit2: the shift goes on without a new capture
    if (nBits > 0 || bStayShifting) Clock(0);
  } else if (m_eState != eShift || m_nChainRegister != nRegister) {
    WalkTo(nRegister ? kCaptureDr : kCaptureIr);
    Clock(nBits > 0 || bStayShifting ? 0 : 1);
  }
  if (nBits > 0) {
    ShiftBits(nBits, pOut, pIn);
    // Virtual time advances by the number of bits shifted times the time per bit.
    m_nTimePs += nBits * m_nPsPerBit;
    // The last bit goes out with TMS high unless the shift is to go on.
    if (!bStayShifting) m_eState = nRegister ? kExit1Dr : kExit1Ir;
  }
  // End codes above 5 leave the TAP where the shift left it.
  if (nEndState <= 5) WalkTo(eEnd);
}

// Example: a segment s0 s1 s2, with s0 at the TDO end, and the bits a b shifted in. The work
// buffer is s0 s1 s2 a b, s0 and s1 go out, and the segment becomes s2 a b. With more bits than
// the segment holds, the extra input passes through to the output; an empty segment passes all of
// it.
void CSimBoard::ShiftSegment(std::size_t nOffset, std::size_t nLength, const std::uint64_t* pIn, std::size_t nBits,
                             std::uint64_t* pOut) {
  // The segment followed by the bits shifted in: the first nBits leave at its
  // TDO end, the last nLength stay in it.
  m_aTemp.resize(WordsFor(nLength + nBits) + 1);
  CopyBits(m_aTemp.data(), 0, m_aChain.data(), nOffset, nLength);
  CopyBits(m_aTemp.data(), nLength, pIn, 0, nBits);
  if (pOut) CopyBits(pOut, 0, m_aTemp.data(), 0, nBits);
  CopyBits(m_aChain.data(), nOffset, m_aTemp.data(), nBits, nLength);
}

void CSimBoard::ShiftBits(std::size_t nBits, const unsigned char* pOut, unsigned char* pIn) {
  const std::size_t nWords = WordsFor(nBits) + 1;
  const std::size_t nBytes = (nBits + 7) / 8;
  m_aIn.resize(nWords);
  m_aOut.resize(nWords);
  // m_aIn is reused between calls, so its last data word is cleared and the bytes copied below
  // leave no stale bits after them. With no output buffer, TDI sends all zeros.
  m_aIn[nWords - 2] = 0;
  if (pOut)
    std::memcpy(m_aIn.data(), pOut, nBytes);
  else
    std::fill(m_aIn.begin(), m_aIn.end(), 0);
  const std::size_t nTotal = m_anOffset.back();
  if (m_nBreakDevice >= 0 && static_cast<std::size_t>(m_nBreakDevice) < m_apDevices.size()) {
    // The open line into the broken device floats high: it and the devices
    // nearer TDO see ones, and what TDI sends stops at the break.
    const std::size_t nSplit = m_anOffset[static_cast<std::size_t>(m_nBreakDevice) + 1];
    ShiftSegment(nSplit, nTotal - nSplit, m_aIn.data(), nBits, nullptr);
    m_aOnes.assign(nWords, ~std::uint64_t{0});
    ShiftSegment(0, nSplit, m_aOnes.data(), nBits, m_aOut.data());
  } else {
    ShiftSegment(0, nTotal, m_aIn.data(), nBits, m_aOut.data());
  }
  // A stuck TDO overrides every bit read.
  if (m_nTdoStuck >= 0) FillBits(m_aOut.data(), 0, nBits, m_nTdoStuck);
  if (!pIn) return;
  const std::size_t nWhole = nBits / 8;
  // Whole bytes map straight onto the words. Example: for 10 bits one byte is copied, then the low
  // 2 bits of the second byte under mask 0b11.
  std::memcpy(pIn, m_aOut.data(), nWhole);
  if (nBits & 7) {
    // Exactly nBits are stored: the other bits of the last byte stay.
    const unsigned char mask = static_cast<unsigned char>((1u << (nBits & 7)) - 1);
    const unsigned char v = reinterpret_cast<const unsigned char*>(m_aOut.data())[nWhole];
    pIn[nWhole] = static_cast<unsigned char>((pIn[nWhole] & ~mask) | (v & mask));
  }
}

}  // namespace tavrin::podsim
