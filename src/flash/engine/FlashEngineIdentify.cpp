// Identification of the PROMs on the data bus: their CFI table, or their JEDEC
// ids and a flash device file; then the information block of the status log and
// the erase times the erase routines start from.
#include <algorithm>
#include <cstdio>

#include "document/ZelvorDoc.h"
#include "flash/engine/DlgFlashIdentifyError.h"
#include "flash/engine/FlashEngine.h"
#include "flash/engine/StatusMessageRing.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "platform/UiRequest.h"

namespace tavrin {

namespace {

// Maps a CFI primary command-set code to the bracketed label appended to its status line.
// ReadCfiQuery reads the code as a 16-bit word at 13h/14h. Any code not listed gets the unknown
// label. The two leading spaces set the label apart from the hex value printed before it.
const char* CommandSetName(int nCode) {
  switch (nCode) {
    case 1: return "  [Intel/Sharp Extended Command Set]";
    case 2: return "  [AMD Fujitsu Standard Command Set]";
    case 3: return "  [Intel Standard Command Set]";
    case 4: return "  [AMD Fujitsu Extended Command Set]";
    case 0x100: return "  [Mitsubishi Standard Command Set]";
    case 0x101: return "  [Mitsubishi Extended Command Set]";
    default: return "  [Unknown Vendor]";
  }
}

// Maps the CFI interface byte read at 28h to a bracketed label. Code 4 and every code above 5 fall
// to the unknown label.
const char* InterfaceName(int nCode) {
  switch (nCode) {
    case 0: return "  [x8 async]";
    case 1: return "  [x16 async]";
    case 2: return "  [supports x8 and x16, async]";
    case 3: return "  [x32 only, async]";
    case 5: return "  [supports x16 and x32, async]";
    default: return "  [Unknown Interface]";
  }
}

// A CFI time in whole seconds, 2^N ms; -1 for an exponent no 32-bit time holds.
long long ExpMsToSecs(int nExp) {
  // The guard keeps the 64-bit shift defined and rejects exponents of 32 or more. The division
  // truncates: exponent 10 gives 1024 ms, which is 1 s. Exponent 9 gives 512 ms, which is 0 s, and
  // ComputeEraseTimeouts treats that case separately.
  if (nExp < 0 || nExp >= 32) return -1;
  return (1LL << nExp) / 1000;
}

// The longest single sleep in the AMD id-code delay loop. A 250 ms delay runs as sleeps of 100,
// 100 and 50.
constexpr unsigned kAmdDelaySliceMs = 100;

}  // namespace

// ---- Names and keys -------------------------------------------------------------------------

bool CFlashEngine::FlashVendorName(int nMfrId, std::string& strName) {
  // Sets strName for a JEDEC manufacturer code and returns whether the code is one of the ten
  // listed. An unknown code still sets strName, but it returns false. Both JEDEC probes take false
  // to mean the device is not their style.
  switch (nMfrId) {
    case 0x01: strName = "AMD"; return true;
    case 0x04: strName = "FUJITSU"; return true;
    case 0x1F: strName = "ATMEL"; return true;
    case 0x20: strName = "ST"; return true;
    case 0x2C: strName = "MICRON"; return true;
    case 0x31: strName = "CATALYST"; return true;
    case 0x89: strName = "INTEL"; return true;
    case 0x98: strName = "TOSHIBA"; return true;
    case 0xB0: strName = "SHARP"; return true;
    case 0xCE: strName = "SAMSUNG"; return true;
    default: strName = "UNKNOWN VENDOR ID"; return false;
  }
}

// Builds the device-file key from the ids: at least two lowercase hex digits for the manufacturer,
// an underscore, then at least four for the device. For example, 89h and 22C4h give "89_22c4".
// Wider values print more digits. The 32-byte buffer holds two full 32-bit values, the underscore
// and the terminator.
std::string CFlashEngine::DeviceFileKey(std::uint32_t nMfrId, std::uint32_t nDeviceId) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "%02x_%04x", nMfrId, nDeviceId);
  return sz;
}

// Adds a quarter of the typical time as margin: 8 s gives 8 + 2 = 10 s, and 3 s gives 3 + 0 = 3 s
// because the quarter truncates. The sum is taken in long long so a time near INT_MAX cannot
// overflow. The clamp gives at least one second even for a zero or negative input.
int CFlashEngine::EraseTimeLimitSecs(int nTypSecs) {
  const long long nLimit = static_cast<long long>(nTypSecs) + nTypSecs / 4;
  return static_cast<int>(std::clamp<long long>(nLimit, 1, 0x7FFFFFFF));
}

// ---- The device file --------------------------------------------------------------------------

int CFlashEngine::FindFlashDeviceFile(const std::string& strFile) {
  // The lookup object gets its own copies of the settings it needs before it runs on the UI
  // thread. The manufacturer table is passed by pointer together with its count.
  m_deviceFileLookup.m_strWorkDir = m_doc.m_strWorkDir;
  m_deviceFileLookup.m_bUseNamedDeviceFile = m_bForceSpecifiedTableLookup;
  m_deviceFileLookup.m_nPromCount = m_nPromCount;
  m_deviceFileLookup.m_pFlashMfr = &m_doc.m_aFlashMfr;
  m_deviceFileLookup.m_nFlashMfr = m_doc.m_nFlashMfr;
  // Reading the file may show its errors: the whole lookup runs on the UI
  // thread, and the worker reads the records once it has answered.
  return AskUiThread([this, strFile] { return m_deviceFileLookup.FindFlashDeviceFile(strFile); }, 0);
}

// ---- Identification -------------------------------------------------------------------------

int CFlashEngine::IdentifyFlashDevices() {
  const auto reset = [this] {
    // A chip left in unlock bypass hears only its bypass commands, and one whose
    // program failed there holds its status until F0h: both are brought back
    // first. The Intel read-array FFh still comes last, after the 90h that
    // would leave an Intel part reading its identifier.
    FlashCommandSequence(
        {{0, 0xF0}, {0x555, 0x90}, {0x2AA, 0x00}, {0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0xF0}, {0, 0xF0}, {0, 0xFF}});
  };
  // The reset comes before any probe, so each probe starts from read-array state whatever mode an
  // earlier run left the chips in.
  if (m_bVerboseInfo) PushStatusMessage("   Reset devices to Read mode to get them in a known state");
  reset();

  // Probes run in a fixed order: CFI, but only when embedded CFI info is enabled, then Intel
  // JEDEC, then AMD JEDEC. The first success returns at once, so later probes are never issued.
  // The CFI exit writes both F0h and FFh because either command family may be on the bus.
  if (m_bUseEmbeddedCfiInfo && ReadCfiQuery()) {
    FlashCommandWrite(0, 0xF0);
    FlashCommandWrite(0, 0xFF);
    return 1;
  }
  if (ReadIntelJedecId()) {
    FlashCommandWrite(0, 0xFF);
    return 1;
  }
  // The AMD exit repeats the unlock cycles before F0h; the Intel exit is a single FFh.
  if (ReadAmdJedecId()) {
    FlashCommandSequence({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0xF0}, {0, 0xF0}});
    return 1;
  }
  // An aborted run has nothing to tell the user.
  if (!g_bFlashAbort)
    AskUiThread(
        [] {
          // The dialog runs modally on the UI thread. Its result is not used, so identification
          // still returns 0.
          CDlgFlashIdentifyError dlg;
          return dlg.DoModal();
        },
        IDOK);
  if (m_bVerboseInfo) {
    PushStatusMessage("   ");
    PushStatusMessage("   Issuing RESET command to devices to make sure they are in READ mode ...");
    PushStatusMessage("   ");
  }
  // The full reset runs again because a failed probe may have left the chips in query or
  // autoselect mode.
  reset();
  return 0;
}

int CFlashEngine::ReadCfiQuery() {
  // Cleared first, so a failed probe leaves it 0, and ReportPromInfo then prints JEDEC ids rather
  // than "CFI".
  m_bCfiIdentified = 0;
  FlashCommandWrite(0x55, 0x98);

  // Each entry pairs a query address and its expected letter with the log text for a mismatch. The
  // texts differ only in leading spaces.
  struct QueryLetter {
    std::uint32_t nAddress;
    std::uint32_t nLetter;
    const char* pszTitle;
    const char* pszExpected;
    const char* pszRead;
  };
  static const QueryLetter kQry[] = {
      {0x10, 0x51, "   CFI Query Q did not return expected result", "     Expected: 0x", "     Read:     0x"},
      {0x11, 0x52, "CFI Query R did not return expected result", "    Expected: 0x", "    Read:     0x"},
      {0x12, 0x59, "CFI Query Y did not return expected result", "   Expected: 0x", "   Read:     0x"},
  };
  for (const QueryLetter& letter : kQry) {
    const std::uint32_t nRead = FlashCommandRead(letter.nAddress);
    const std::uint32_t nExpected = ReplicateToProms(letter.nLetter);
    // The whole bus read is compared, so a mismatch in any PROM's lane fails the probe for all of
    // them.
    if (nRead == nExpected) continue;
    if (m_bVerboseInfo) {
      PushStatusMessage(letter.pszTitle);
      PushStatusMessage(letter.pszExpected + StatusHex(nExpected));
      PushStatusMessage(letter.pszRead + StatusHex(nRead));
    }
    // Returns at the first mismatch; the later letters are not read.
    return 0;
  }
  PushStatusMessage(" CFI Device(s) identified, retrieving device information ...");
  m_bCfiIdentified = 1;

  // The PROM count is clamped to 1..kMaxPromCount. This means m_aPromInfo is never indexed past
  // its end, and PROM 0 is always filled.
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  // Shifts right by q lane widths in 64 bits, then masks to one PROM's byte. For example, with
  // 8-bit PROMs and mask FFh, bus 5152h gives 51h for PROM 1. The 64-bit shift keeps q * width =
  // 32 defined.
  const auto lane = [this](std::uint32_t nBus, int q) {
    return static_cast<int>((static_cast<std::uint64_t>(nBus) >> (q * m_nPromDataWidth)) &
                            static_cast<std::uint32_t>(m_nPromByteMask));
  };
  // One bus read, split into every PROM's byte.
  const auto readEach = [&](std::uint32_t nAddress, auto store) {
    const std::uint32_t nBus = FlashCommandRead(nAddress);
    for (int q = 0; q < nProms; ++q) store(m_aPromInfo[static_cast<std::size_t>(q)], lane(nBus, q));
  };
  // Each CFI word is two bytes at consecutive addresses, low byte first. They are combined per
  // PROM: 02h then 01h gives 258.
  const auto readWord = [&](std::uint32_t nLow, auto store) {
    const std::uint32_t nBusLow = FlashCommandRead(nLow);
    const std::uint32_t nBusHigh = FlashCommandRead(nLow + 1);
    for (int q = 0; q < nProms; ++q)
      store(m_aPromInfo[static_cast<std::size_t>(q)], lane(nBusLow, q) + 256 * lane(nBusHigh, q));
  };

  readWord(0x13, [](CFlashPromInfo& p, int n) {
    p.m_nCommandSet = n;
    // CFI carries no JEDEC manufacturer id, so the id is zeroed; ReportPromInfo prints "CFI" in
    // its place.
    p.m_nMfrId = 0;
  });
  readEach(0x27, [](CFlashPromInfo& p, int n) { p.m_nDeviceSizeExp = n; });
  readEach(0x28, [](CFlashPromInfo& p, int n) { p.m_nInterface = n; });
  // No buffer bigger than 2^30 bytes fits the record; such a size counts as none.
  readWord(0x2A, [](CFlashPromInfo& p, int n) { p.m_nWriteBufferBytes = n > 0 && n <= 30 ? 1 << n : 0; });
  readEach(0x2C, [](CFlashPromInfo& p, int n) { p.m_nEraseRegionCount = n; });
  // Only PROM 0's region count decides how many descriptors are read for every PROM. It is capped
  // at kMaxEraseRegions.
  const int nRegions = std::min(m_aPromInfo[0].m_nEraseRegionCount, CFlashPromInfo::kMaxEraseRegions);
  for (int i = 0; i < nRegions; ++i) {
    const auto r = static_cast<std::size_t>(i);
    // Each region descriptor is four bytes from 2Dh, so region 1 starts at 31h. The first word is
    // the block count minus one; the second is the block size in 256-byte units.
    const auto nBase = static_cast<std::uint32_t>(0x2D + 4 * i);
    readWord(nBase, [r](CFlashPromInfo& p, int n) { p.m_aEraseRegions[r].m_nBlockCount = n + 1; });
    // A size word of 0 means 128 bytes; 2 means 512 bytes.
    readWord(nBase + 2, [r](CFlashPromInfo& p, int n) { p.m_aEraseRegions[r].m_nBlockSize = n ? n * 256 : 128; });
  }
  // The order must match the bytes from 1Bh to 26h, since the loop below steps one address per
  // entry. Reordering the entries would store each byte into the wrong field.
  static int CFlashPromInfo::*const kTail[] = {
      &CFlashPromInfo::m_nVccMin,           &CFlashPromInfo::m_nVccMax,
      &CFlashPromInfo::m_nVppMin,           &CFlashPromInfo::m_nVppMax,
      &CFlashPromInfo::m_nTypWordWriteExp,  &CFlashPromInfo::m_nTypBufferWriteExp,
      &CFlashPromInfo::m_nTypBlockEraseExp, &CFlashPromInfo::m_nTypChipEraseExp,
      &CFlashPromInfo::m_nMaxWordWriteFactor, &CFlashPromInfo::m_nMaxBufferWriteFactor,
      &CFlashPromInfo::m_nMaxBlockEraseFactor, &CFlashPromInfo::m_nMaxChipEraseFactor,
  };
  std::uint32_t nAddress = 0x1B;
  for (auto field : kTail) readEach(nAddress++, [field](CFlashPromInfo& p, int n) { p.*field = n; });
  return 1;
}

int CFlashEngine::ReadIntelJedecId() {
  PushStatusMessage("   Checking for INTEL Style JEDEC info ...");
  // A single 90h write puts the chips in identifier mode. The manufacturer code is read at 0 and
  // the device code at 1.
  FlashCommandWrite(0, 0x90);
  const std::uint32_t nMfrBus = FlashCommandRead(0);
  const std::uint32_t nDevBus = FlashCommandRead(1);

  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  const auto byteLane = [this](std::uint32_t nBus, int q) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(nBus) >> (q * m_nPromDataWidth)) &
                                      static_cast<std::uint32_t>(m_nPromByteMask));
  };
  if (nProms > 1 && m_bVerboseInfo) {
    bool bDiffer = false;
    // Comparing neighbours is enough: if any two lanes differ, some adjacent pair differs.
    for (int q = 0; q + 1 < nProms; ++q) bDiffer = bDiffer || byteLane(nMfrBus, q) != byteLane(nMfrBus, q + 1);
    if (bDiffer) {
      PushStatusMessage("   Warning: All devices do not have the same Manufacturer ID:");
      for (int q = 0; q < nProms; ++q)
        PushStatusMessage("      Prom[" + StatusHex(static_cast<unsigned>(q)) + "] Manufacturer ID: 0x" +
                          StatusHex(byteLane(nMfrBus, q)));
      PushStatusMessage("   Note: Omvyre uses the LSB Prom for erase/program");
      PushStatusMessage("   parameters which may not be applicable to the other proms.");
    }
  }
  // Only PROM 0's lane picks the vendor; the other lanes only trigger the warning.
  const std::uint32_t nMfr = byteLane(nMfrBus, 0);
  std::string strVendor;
  if (!FlashVendorName(static_cast<int>(nMfr), strVendor)) {
    if (m_bVerboseInfo) {
      // The unknown case logs the full bus words, not PROM 0's lane.
      PushStatusMessage("      Manufacturer ID....0x" + StatusHex(nMfrBus));
      PushStatusMessage("      Device ID.............0x" + StatusHex(nDevBus));
    }
    return 0;
  }
  PushStatusMessage("     INTEL style device found: Manufacturer ID: 0x" + StatusHex(nMfr));
  PushStatusMessage("        -> Manufacturer: " + strVendor);
  return FinishJedecId(nMfr, nDevBus, false);
}

int CFlashEngine::ReadAmdJedecId() {
  PushStatusMessage("   Checking for AMD Style JEDEC info ...");
  // Unlock, then F0h to reset, then unlock again and 90h to enter autoselect.
  FlashCommandSequence({{0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0xF0}, {0x555, 0xAA}, {0x2AA, 0x55}, {0x555, 0x90}});
  if (m_bAmdIdcodeDelay) {
    // In slices, so that ABORT or a closing window is not kept waiting for a
    // delay that may be set to days.
    std::uint32_t nLeft = m_nAmdIdcodeDelayMs;
    // Abort is checked between slices, so an abort ends the wait within 100 ms. nLeft cannot wrap
    // because each slice is at most nLeft.
    while (nLeft > 0 && !g_bFlashAbort) {
      const unsigned nSlice = std::min<std::uint32_t>(nLeft, kAmdDelaySliceMs);
      ClockSleep(nSlice);
      nLeft -= nSlice;
    }
  }
  const std::uint32_t nMfrBus = FlashCommandRead(0);
  // Unlike the Intel path, only PROM 0's manufacturer is read and there is no mismatch warning.
  const auto nMfr = static_cast<std::uint32_t>(nMfrBus & static_cast<std::uint32_t>(m_nPromByteMask));
  std::string strVendor;
  if (!FlashVendorName(static_cast<int>(nMfr), strVendor)) {
    if (m_bVerboseInfo) PushStatusMessage("      Manufacturer Could not identify manufacturer ID....0x" + StatusHex(nMfr));
    return 0;
  }
  PushStatusMessage("     AMD style device found: Manufacturer ID: 0x" + StatusHex(nMfr));
  PushStatusMessage("        -> Manufacturer: " + strVendor);
  // The device code is read only after a known manufacturer is found.
  const std::uint32_t nDevBus = FlashCommandRead(1);
  return FinishJedecId(nMfr, nDevBus, true);
}

int CFlashEngine::FinishJedecId(std::uint32_t nMfr, std::uint32_t nDevBus, bool bAmd) {
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  // Device codes are as wide as the PROM's lane: a x16 part's 22C4h must not
  // lose its high byte, or it would be looked up under another part's key.
  const std::uint64_t nLaneMask = m_nPromDataWidth >= 32 ? 0xFFFFFFFFull : (1ull << m_nPromDataWidth) - 1;
  const auto deviceLane = [&](int q) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(nDevBus) >> (q * m_nPromDataWidth)) & nLaneMask);
  };
  if (nProms > 1 && m_bVerboseInfo) {
    bool bDiffer = false;
    for (int q = 0; q + 1 < nProms; ++q) bDiffer = bDiffer || deviceLane(q) != deviceLane(q + 1);
    if (bDiffer) {
      PushStatusMessage("   Warning: All devices do not have the same ID:");
      for (int q = 0; q < nProms; ++q)
        PushStatusMessage("      Prom[" + StatusHex(static_cast<unsigned>(q)) + "] Device ID: 0x" + StatusHex(deviceLane(q)));
    }
  }
  std::uint32_t nDevice = deviceLane(0);
  // AMD's extended device code: 7Eh, then the two codes at 0Eh and 0Fh.
  if (bAmd && (nDevice & 0xFF) == 0x7E) {
    const std::uint32_t nLow = FlashCommandRead(0x0E) & 0xFF;
    const std::uint32_t nHigh = FlashCommandRead(0x0F) & 0xFF;
    nDevice = nHigh * 256 + nLow;
  }
  const std::string strKey = DeviceFileKey(nMfr, nDevice);
  PushStatusMessage("        -> Device ID: " + StatusHex(nDevice));
  PushStatusMessage((bAmd ? " Looking for Device File: " : "   Looking for Device File: ") + strKey + "...");
  // On the Intel path, a missing device file returns 0, so IdentifyFlashDevices goes on to try the
  // AMD probe.
  if (FindFlashDeviceFile(strKey)) return 1;
  PushStatusMessage(" ERROR: Device File not found - Filename: " + strKey);
  PushStatusMessage(" Use the FLASH DEVICE BUILDER to create your own custom device (Tools Menu)");
  return 0;
}

// ---- The information block ------------------------------------------------------------------

void CFlashEngine::ReportPromInfo() {
  // The size is derived before the verbose check, so it is set on every call. Exponent 21 gives
  // 200000h bytes; an exponent outside 1..31 gives 0.
  const int nProms = std::clamp(m_nPromCount, 1, kMaxPromCount);
  for (int q = 0; q < nProms; ++q) {
    CFlashPromInfo& p = m_aPromInfo[static_cast<std::size_t>(q)];
    p.m_nDeviceSizeBytes = p.m_nDeviceSizeExp >= 1 && p.m_nDeviceSizeExp <= 31 ? 1u << p.m_nDeviceSizeExp : 0u;
  }
  if (!m_bVerboseInfo) return;

  const auto prom = [this](int q) -> const CFlashPromInfo& { return m_aPromInfo[static_cast<std::size_t>(q)]; };
  // Returns true when any two neighbouring PROMs disagree on the chosen value.
  const auto differ = [&](auto value) {
    for (int q = 0; q + 1 < nProms; ++q)
      if (value(prom(q)) != value(prom(q + 1))) return true;
    return false;
  };
  // Title, then per PROM "  0x" and PROM 0's value.
  const auto sameLine = [&](const std::string& strTitle, std::uint64_t nValue) {
    std::string str = strTitle;
    for (int q = 0; q < nProms; ++q) str += "  0x" + StatusHex(nValue);
    return str;
  };
  const auto notes = [] {
    PushStatusMessage("Note: Omvyre uses the LSB Prom for erase/program");
    PushStatusMessage("parameters which may not be applicable to the other proms.");
  };
  const CFlashPromInfo& p0 = prom(0);

  if (differ([](const CFlashPromInfo& p) { return p.m_nMfrId; })) {
    PushStatusMessage("Warning: All devices do not have the same Manufacturer ID:");
    for (int q = 0; q < nProms; ++q) PushStatusMessage("    ID: 0x" + StatusHex(static_cast<unsigned>(prom(q).m_nMfrId)));
    notes();
  } else {
    std::string str = "    PROM JEDEC ID...................................";
    for (int q = 0; q < nProms; ++q)
      str += m_bCfiIdentified ? std::string("  CFI") : "  0x" + StatusHex(static_cast<unsigned>(p0.m_nMfrId));
    PushStatusMessage(str);
  }

  if (differ([](const CFlashPromInfo& p) { return p.m_nCommandSet; })) {
    PushStatusMessage("Warning: All devices do not support the same command set:");
    for (int q = 0; q < nProms; ++q)
      PushStatusMessage("    Algorithm: 0x" + StatusHex(static_cast<unsigned>(prom(q).m_nCommandSet)) +
                        CommandSetName(prom(q).m_nCommandSet));
    notes();
  } else {
    PushStatusMessage(sameLine("    PROM Command Set ............................",
                               static_cast<unsigned>(p0.m_nCommandSet)) +
                      CommandSetName(p0.m_nCommandSet));
  }

  // A size mismatch prints no notes, unlike the command-set and interface mismatches.
  if (differ([](const CFlashPromInfo& p) { return p.m_nDeviceSizeBytes; })) {
    PushStatusMessage("Warning: All devices are not the same size. Sizes read are:");
    for (int q = 0; q < nProms; ++q) PushStatusMessage("   Device Size: 0x" + StatusHex(prom(q).m_nDeviceSizeBytes));
  } else {
    PushStatusMessage(sameLine("    Device Size (Bytes) ...............................", p0.m_nDeviceSizeBytes));
  }

  if (differ([](const CFlashPromInfo& p) { return p.m_nInterface; })) {
    PushStatusMessage("Warning: All devices do not have the same interface:");
    for (int q = 0; q < nProms; ++q)
      PushStatusMessage("    Interface: 0x" + StatusHex(static_cast<unsigned>(prom(q).m_nInterface)) +
                        InterfaceName(prom(q).m_nInterface));
    notes();
  } else {
    PushStatusMessage(sameLine("    Bus Interface Type.................................",
                               static_cast<unsigned>(p0.m_nInterface)) +
                      InterfaceName(p0.m_nInterface));
  }

  if (differ([](const CFlashPromInfo& p) { return p.m_nWriteBufferBytes; })) {
    PushStatusMessage("Warning: All devices do not support same buffered write");
    for (int q = 0; q < nProms; ++q)
      PushStatusMessage("    Write Buffer Size (Bytes): 0x" + StatusHex(static_cast<unsigned>(prom(q).m_nWriteBufferBytes)));
  } else {
    PushStatusMessage(sameLine("    Write Buffer Size (Bytes).........................",
                               static_cast<unsigned>(p0.m_nWriteBufferBytes)));
  }

  if (differ([](const CFlashPromInfo& p) { return p.m_nEraseRegionCount; })) {
    PushStatusMessage("Warning: Devices have different numbers of erase block regions");
    std::string str = "     Erase Block Regions per device ......... ";
    for (int q = 0; q < nProms; ++q) str += "  0x" + StatusHex(static_cast<unsigned>(prom(q).m_nEraseRegionCount));
    PushStatusMessage(str);
  } else {
    PushStatusMessage(sameLine("    Number of Erase Block Regions.............",
                               static_cast<unsigned>(p0.m_nEraseRegionCount)));
    // The printed count is the raw value, but the loop is clamped to 0..kMaxEraseRegions, matching
    // the descriptors actually read.
    const int nRegions = std::clamp(p0.m_nEraseRegionCount, 0, CFlashPromInfo::kMaxEraseRegions);
    for (int i = 0; i < nRegions; ++i) {
      const auto r = static_cast<std::size_t>(i);
      std::string strCount = "          Blocks (per device) in region " + StatusHex(r) + "...........";
      std::string strSize = "          Block size (per device) in region " + StatusHex(r) + ".......";
      for (int q = 0; q < nProms; ++q) {
        strCount += " 0x" + StatusHex(static_cast<unsigned>(prom(q).m_aEraseRegions[r].m_nBlockCount));
        strSize += " 0x" + StatusHex(static_cast<unsigned>(prom(q).m_aEraseRegions[r].m_nBlockSize));
      }
      PushStatusMessage(strCount);
      PushStatusMessage(strSize);
    }
  }

  struct Titled {
    const char* pszTitle;
    int CFlashPromInfo::*field;
  };
  static const Titled kExponents[] = {
      {"     Typ Timeout byte/word (2^N uS)........N:", &CFlashPromInfo::m_nTypWordWriteExp},
      {"     Typ Timeout buffer write (2^N uS).......N:", &CFlashPromInfo::m_nTypBufferWriteExp},
      {"     Typ Block Erase Time (2^N mS)..........N:", &CFlashPromInfo::m_nTypBlockEraseExp},
      {"     Typ Full Chip Erase Time (2^N mS)......N:", &CFlashPromInfo::m_nTypChipEraseExp},
      {"     Max Word Write Factor (2^N * Typ).....N:", &CFlashPromInfo::m_nMaxWordWriteFactor},
      {"     Max Buffer Write Factor (2^N * Typ).....N:", &CFlashPromInfo::m_nMaxBufferWriteFactor},
      {"     Max Block Erase Factor (2^N * Typ).....N:", &CFlashPromInfo::m_nMaxBlockEraseFactor},
      {"     Max Full Erase Factor (2^N * Typ).........N:", &CFlashPromInfo::m_nMaxChipEraseFactor},
  };
  for (const Titled& t : kExponents) {
    std::string str = t.pszTitle;
    // Exponents and factors are printed as raw hex values of N, not as times.
    for (int q = 0; q < nProms; ++q) str += "  0x" + StatusHex(static_cast<unsigned>(prom(q).*t.field));
    PushStatusMessage(str);
  }
  static const Titled kVoltages[] = {
      {"     Vcc Min Write Voltage (per Device) ..........", &CFlashPromInfo::m_nVccMin},
      {"     Vcc Max Write Voltage (per Device) .........", &CFlashPromInfo::m_nVccMax},
      {"     Vpp Min Write Voltage (per Device) ..........", &CFlashPromInfo::m_nVppMin},
      {"     Vpp Max Write Voltage (per Device) .........", &CFlashPromInfo::m_nVppMax},
  };
  for (const Titled& t : kVoltages) {
    std::string str = t.pszTitle;
    for (int q = 0; q < nProms; ++q) {
      const unsigned n = static_cast<unsigned>(prom(q).*t.field);
      // The high nibble is printed as the whole volts and the low nibble as tenths. For example,
      // 27h prints "2.7V  " and B5h prints "11.5V  ".
      str += std::to_string((n >> 4) & 0xF) + "." + std::to_string(n & 0xF) + "V  ";
    }
    PushStatusMessage(str);
  }
}

// ---- Erase times ----------------------------------------------------------------------------

void CFlashEngine::ComputeEraseTimeouts() {
  // Only PROM 0's exponents and regions set the erase times, so m_aPromInfo must already be
  // filled.
  const CFlashPromInfo& p0 = m_aPromInfo[0];
  const long long nBlock = ExpMsToSecs(p0.m_nTypBlockEraseExp);
  const long long nChip = ExpMsToSecs(p0.m_nTypChipEraseExp);
  if (nBlock < 0 || nChip < 0) {
    // 2^32 ms and more is no erase time: the table was misread or is corrupt,
    // and an erase timed by it would wait wrongly.
    PushStatusMessage("   ERROR: Erase time exponent out of range (must be below 32): block 0x" +
                      StatusHex(static_cast<unsigned>(p0.m_nTypBlockEraseExp)) + ", chip 0x" +
                      StatusHex(static_cast<unsigned>(p0.m_nTypChipEraseExp)));
    // Abort is raised only when erasing is not skipped. Either way the times below are still
    // computed, from clamped values.
    if (!m_bSkipErase) g_bFlashAbort = 1;
  }
  // Exponent 10 gives 1 s. Exponent 9 gives 0 s and an out-of-range exponent gives -1; both clamp
  // to 1 s.
  m_nTypBlockEraseSecs = static_cast<int>(std::clamp<long long>(nBlock, 1, 0x7FFFFFFF));
  long long nChipSecs = nChip;
  // A chip time of 0 or -1 is replaced by the sum of block counts times the block time. For
  // example, regions of 8 and 127 blocks with 1 s blocks give 135 s. With no regions the sum is 0,
  // which the clamp raises to 1 s.
  if (nChipSecs <= 0) {
    long long nBlocks = 0;
    const int nRegions = std::clamp(p0.m_nEraseRegionCount, 0, CFlashPromInfo::kMaxEraseRegions);
    for (int i = 0; i < nRegions; ++i) nBlocks += p0.m_aEraseRegions[static_cast<std::size_t>(i)].m_nBlockCount;
    nChipSecs = nBlocks * m_nTypBlockEraseSecs;
  }
  // Never 0: a limit of no time fails every erase at once.
  m_nTypChipEraseSecs = static_cast<int>(std::clamp<long long>(nChipSecs, 1, 0x7FFFFFFF));
}

}  // namespace tavrin
