/*
 * Wraps a dynamically loaded pod driver library behind fixed jtagio_ functions and keeps the scan
 * chain tables they share. jtagio_open_pod_library picks a file from environment variables or from
 * the code's family and loads it into the port slot, or for the two counting codes into a separate
 * counting slot. It then looks each entry up by role and initializes the controller. Wrappers call
 * the looked-up entry when it exists and return 0 when it does not; several first check register,
 * end state or pin and end the program through SoftwareError on a bad value. Per-device chain and
 * header tables support building and slicing whole-chain IR and DR vectors.
 */
#include "port/jtagio/jtagio.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateLine.h"
#include "platform/DynamicLibrary.h"
#include "platform/Ui.h"

namespace tavrin {

namespace {

// Role indexes both entry-name tables and PodLibrary::apEntry. Its order must match both tables
// row for row, and kRoleCount sizes all three.
enum Role : int {
  kResetTap,
  kStateMove,
  kStateJump,
  kScanOut,
  kScanIn,
  kScanIo,
  kBdmShift,
  kInit,
  kReleaseToOs,
  kOsDelay,
  kWriteOutputs,
  kWritePin,
  kSpeed,
  kReadInputs,
  kDiscreteIo,
  kTrst,
  kDivisor,
  kSetBase,
  kGetBase,
  kChainPosition,
  kScanOnly,
  kDriverVersion,
  kIoError,
  kUsbDeviceCount,
  kUsbLed,
  kUsbGetInfo,
  kUsbScanBitmap,
  kUsbFinder,
  kLoggingOn,
  kLoggingOff,
  kDriverConfiguration,
  kScanInPartial,
  kEnterLoopBack,
  kExitLoopBack,
  kRoleCount
};

// Entry names by role; an empty name is an entry the family does not have.
constexpr std::array<const char*, kRoleCount> kEntryNames = {
    "reset_tap",         "state_move",       "state_jump",         "scan_out",
    "scan_in",           "scan_io",          "bdm_shift",          "init_jtag_controller",
    "release_to_os",     "os_delay",         "write_outputs",      "write_pin",
    "jtag_speed",        "read_inputs",      "jtag_discrete_io",   "jtag_trst",
    "jtag_divisor",      "jtag_set_base_address", "jtag_get_base_address", "scan_chain_position",
    "scan_only",         "jtag_driver_version", "jtag_io_error",    "usb_device_count",
    "usb_led",           "usb_get_info",     "usb_scan_bitmap",    "usb_finder",
    "jtag_logging_on",   "jtag_logging_off", "jtag_driver_configuration", "scan_in_partial",
    "",                  ""};
// PCI names follow the same role order. Empty names are skipped at lookup, so those roles stay
// null and their wrappers return 0.
constexpr std::array<const char*, kRoleCount> kPciEntryNames = {
    "Jtag_ResetTap",     "Jtag_StateMove",   "Jtag_StateJump",     "Jtag_ScanOut",
    "Jtag_ScanIn",       "Jtag_ScanIO",      "Jtag_BdmShift",      "Jtag_InitializeController",
    "Jtag_ReleaseToOS",  "Jtag_OSDelay",     "Jtag_WriteOutputs",  "Jtag_WritePin",
    "Jtag_SetSpeed",     "Jtag_ReadInputs",  "Jtag_DiscreteIO",    "Jtag_SetTRST",
    "",                  "",                 "",                   "",
    "",                  "Jtag_GetVersion",  "Jtag_InError",       "",
    "",                  "",                 "",                   "",
    "",                  "",                 "Jtag_ConfigDriver",  "Jtag_ScanInPartial",
    "Jtag_EnterLoopBackMode", "Jtag_ExitLoopBackMode"};

// A family is the high nibble of a pod code; the low nibble is the pod index within that family.
constexpr int kFamilyUsb = 0x30;
constexpr int kFamilyUsb2 = 0x20;
constexpr int kFamilyIsa = 0x50;
constexpr int kFamilyPci = 0x90;

// One loaded library with its entry table. Free returns it to the unloaded, all-null state, so a
// later open rebuilds everything.
struct PodLibrary {
  CDynamicLibrary lib;
  std::string strPath;
  std::array<void*, kRoleCount> apEntry{};
  std::uint16_t nCode = 0;  // 0 until a controller is initialized
  int nFamily = 0;          // family the entries were looked up for

  bool IsLoaded() const { return lib.IsLoaded(); }
  void Free() {
    lib.Free();
    strPath.clear();
    apEntry.fill(nullptr);
    nCode = 0;
    nFamily = 0;
  }
  // Casts the stored pointer to the caller's signature; a missing entry comes back null, which is
  // what the wrappers test.
  template <class Fn>
  Fn Entry(Role role) const {
    return reinterpret_cast<Fn>(apEntry[role]);
  }
};

// Per-device header and trailer bits, each stored in bytes rounded up from its bit count.
struct HeaderTrailer {
  std::vector<unsigned char> aHeader;
  std::vector<unsigned char> aTrailer;
  int nHeaderBits = 0;
  int nTrailerBits = 0;
};

PodLibrary g_port;   // the library a port opened with a real code
PodLibrary g_query;  // the library pod counting opened with 254 or 255
// The last open was a pod count: its close must never free the port's library,
// even when the counting library failed to load.
bool g_bLastOpenCounted = false;
// Set on load, initialization or ISA-base failure, or when the USB probe lacks an entry;
// jtagio_io_error returns it.
int g_bError = 0;
int g_nSpeed = 0;
// Only the first g_nChainCount entries are valid, and g_nSelected indexes into them.
std::array<JtagioChainEntry, kJtagioMaxChain> g_aChain{};
int g_nChainCount = 0;
int g_nSelected = 0;
std::array<int, kJtagioMaxChain> g_anDeviceDr{};
std::array<HeaderTrailer, kJtagioMaxChain> g_aIrHeaders;
std::array<HeaderTrailer, kJtagioMaxChain> g_aDrHeaders;
// Idle instruction of a device whose instruction register is longer than 32 bits.
constexpr std::array<unsigned char, 32> kAllOnes = [] {
  std::array<unsigned char, 32> a{};
  a.fill(0xFF);
  return a;
}();

// Example: code 0x22 gives family 0x20, the USB 2.0 family.
int FamilyOfCode(int nCode) { return nCode & 0xF0; }

// Usb queries go to the counting library while one is loaded.
const PodLibrary& QueryLibrary() { return g_query.IsLoaded() ? g_query : g_port; }

void ShowLoadError(const char* pFormat, const std::string& strPath) {
  // Without a UI backend nothing is shown.
  if (!HasUiBackend()) return;
  std::string strText = pFormat;
  strText.replace(strText.find("%s"), 2, strPath);
  Ui().MessageBox(strText, "LoadLibrary ERROR", MB_OK | MB_ICONERROR);
}

std::string ReadVariable(const char* pName, bool& bSet) {
  const char* pValue = std::getenv(pName);
  // An empty value counts as unset, so an empty variable falls back exactly like a missing one.
  bSet = pValue != nullptr && *pValue != '\0';
  if (!bSet) return {};
  // The value is read into a buffer of kJtagioMaxPath characters.
  return std::string(pValue).substr(0, kJtagioMaxPath - 1);
}

const char* FamilyFile(int nCode) {
  if (nCode == kJtagioCountUsb) return "xpod_u1.so";
  if (nCode == kJtagioCountUsb2) return "xpod_u2.so";
  switch (FamilyOfCode(nCode)) {
    case kFamilyUsb: return "xpod_u1.so";
    case kFamilyUsb2: return "xpod_u2.so";
    case 0x60: return "xpod_p1.so";
    case 0x80: return "xpod_p2.so";
    case 0x70: return "xpod_p3.so";
    case kFamilyIsa: return "xpod_l1.so";
    case kFamilyPci: return "xpod_c1.so";
    // Any family not listed, 0x00 included, falls to xpod_p4.so.
    default: return "xpod_p4.so";
  }
}

// The USB library serves the first pods, the USB 2.0 library those after them.
std::uint16_t ChooseUsbLibrary(std::uint16_t nCode, std::string& strFile) {
  // The USB library is loaded only to count its pods and is freed again. If it cannot load, the
  // count is 0 and every index moves to the USB 2.0 library.
  CDynamicLibrary probe;
  int nPods = 0;
  if (probe.Load("xpod_u1.so")) {
    auto pFinder = reinterpret_cast<PodVoidFn>(probe.Symbol("usb_finder"));
    auto pCount = reinterpret_cast<PodVoidFn>(probe.Symbol("usb_device_count"));
    if (!pFinder || !pCount) g_bError = 1;
    if (pFinder) pFinder();
    if (pCount) nPods = pCount();
    probe.Free();
  }
  const int nIndex = nCode & 0xF;
  // Example: two USB pods and code 0x33 (index 3). Since 3 is not below 2, the code becomes 0x20 |
  // 1 = 0x21, the USB 2.0 library's pod at index 1.
  if (nIndex < nPods) {
    strFile = "xpod_u1.so";
    return nCode;
  }
  strFile = "xpod_u2.so";
  return static_cast<std::uint16_t>(kFamilyUsb2 | ((nIndex - nPods) & 0xF));
}

// nCode is passed by reference because the USB probe may rewrite it; the open then initializes and
// records the rewritten code.
std::string BuildPath(std::uint16_t& nCode) {
  bool bPathSet = false;
  bool bDllSet = false;
  const std::string strFolder = ReadVariable("BROLVANE_PATH", bPathSet);
  const std::string strDll = ReadVariable("BROLVANE_DLL", bDllSet);
  std::string strPath;
  // Precedence is folder plus file name, then folder plus family file, then file name alone, then
  // the USB probe, then the family file. Example: BROLVANE_PATH "/opt/pods" alone with code 0x60
  // gives "/opt/pods/xpod_p1.so".
  if (bPathSet && bDllSet) {
    strPath = strFolder + "/" + strDll;
  } else if (bPathSet) {
    strPath = strFolder + "/" + FamilyFile(nCode);
  } else if (bDllSet) {
    strPath = strDll;
  } else if (nCode != kJtagioCountUsb && nCode != kJtagioCountUsb2 && FamilyOfCode(nCode) == kFamilyUsb) {
    nCode = ChooseUsbLibrary(nCode, strPath);
  } else {
    strPath = FamilyFile(nCode);
  }
  // Truncated to the same kJtagioMaxPath - 1 limit as the variables.
  return strPath.substr(0, kJtagioMaxPath - 1);
}

bool IsLookedUp(Role role, int nCode) {
  const int nFamily = FamilyOfCode(nCode);
  const bool bQuery = nCode == kJtagioCountUsb || nCode == kJtagioCountUsb2;
  g_bLastOpenCounted = bQuery;
  const bool bUsb = nFamily == kFamilyUsb || nFamily == kFamilyUsb2;
  // Roles from reset_tap through scan_chain_position are looked up in every family.
  if (role <= kChainPosition) return true;
  if (role == kScanOnly || role == kDriverVersion)
    return nFamily == 0x60 || nFamily == 0x00 || (bUsb && !bQuery);
  // USB diagnostic roles come from USB libraries and from the counting libraries.
  if (role >= kIoError && role <= kUsbFinder) return bUsb || bQuery;
  if (role >= kLoggingOn && role <= kScanInPartial) return nCode != kFamilyIsa;
  return false;
}

// Looks every entry of the family up; all of them are required.
void ResolveEntries(PodLibrary& pod, int nCode) {
  bool bMissing = false;
  // Counting codes never take the PCI table, whatever their high nibble.
  const bool bPci = FamilyOfCode(nCode) == kFamilyPci && nCode != kJtagioCountUsb && nCode != kJtagioCountUsb2;
  pod.nFamily = bPci ? kFamilyPci : FamilyOfCode(nCode);
  for (int r = 0; r < kRoleCount; ++r) {
    const Role role = static_cast<Role>(r);
    const char* pName = bPci ? kPciEntryNames[r] : kEntryNames[r];
    // Skipped roles keep the null left by Free or by zero initialization, so they read as absent.
    if (*pName == '\0' || (!bPci && !IsLookedUp(role, nCode))) continue;
    pod.apEntry[r] = pod.lib.Symbol(pName);
    if (!pod.apEntry[r]) bMissing = true;
  }
  // A missing entry only warns. The library stays loaded and each missing role's wrapper returns
  // 0.
  if (bMissing) ShowLoadError("Invalid DLL (missing entries): %s", pod.strPath);
}

// The ISA card is found through a registry this platform does not have.
int FindIsaCardBase() { return 0; }

void ClearChain() {
  g_nChainCount = 0;
  g_nSelected = 0;
}

void ClearHeaders() {
  for (auto& r : g_aIrHeaders) r = HeaderTrailer{};
  for (auto& r : g_aDrHeaders) r = HeaderTrailer{};
}

// Wide families take full ints in their scan entries. The others take a byte register, a 16-bit
// bit count and a byte end state.
bool IsWideFamily() {
  const int f = g_port.nFamily;
  return f == kFamilyPci || f == kFamilyUsb || f == kFamilyUsb2;
}

// The default arguments capture the caller's file and line, so the log names where the bad index
// was passed in.
void CheckIndex(int nIndex, const char* pFile = __builtin_FILE(), int nLine = __builtin_LINE()) {
  if (nIndex < 0 || nIndex >= g_nChainCount) SoftwareError(static_cast<unsigned>(nIndex), pFile, nLine);
}

// Bits count from the least significant bit of byte 0: bit k is bit k % 8 of byte k / 8, so k = 11
// is bit 3 of byte 1.
int Bit(const unsigned char* p, int k) { return (p[k >> 3] >> (k & 7)) & 1; }
void SetBit(unsigned char* p, int k, int v) {
  const unsigned char m = static_cast<unsigned char>(1u << (k & 7));
  p[k >> 3] = static_cast<unsigned char>(v ? (p[k >> 3] | m) : (p[k >> 3] & ~m));
}

void StoreHeaderTrailer(HeaderTrailer& rec, int nHeaderBits, const unsigned char* pHeader, int nTrailerBits,
                        const unsigned char* pTrailer, const char* pFile, int nLine) {
  // A trailer without a header ends the program.
  if (nTrailerBits > 0 && nHeaderBits <= 0) SoftwareError(static_cast<unsigned>(nHeaderBits), pFile, nLine);
  auto copy = [](std::vector<unsigned char>& dst, int nBits, const unsigned char* pSrc) {
    dst.clear();
    if (nBits > 0 && pSrc) dst.assign(pSrc, pSrc + (nBits + 7) / 8);
  };
  copy(rec.aHeader, nHeaderBits, pHeader);
  copy(rec.aTrailer, nTrailerBits, pTrailer);
  // Negative counts are stored as 0. A null source leaves the bytes empty while its count is still
  // stored.
  rec.nHeaderBits = std::max(nHeaderBits, 0);
  rec.nTrailerBits = std::max(nTrailerBits, 0);
}

void ReadHeaderTrailer(const HeaderTrailer& rec, int* pHeaderBits, const unsigned char** ppHeader, int* pTrailerBits,
                       const unsigned char** ppTrailer) {
  if (pHeaderBits) *pHeaderBits = rec.nHeaderBits;
  // Empty byte stores read back as null pointers.
  if (ppHeader) *ppHeader = rec.aHeader.empty() ? nullptr : rec.aHeader.data();
  if (pTrailerBits) *pTrailerBits = rec.nTrailerBits;
  if (ppTrailer) *ppTrailer = rec.aTrailer.empty() ? nullptr : rec.aTrailer.data();
}

}  // namespace

// Appends the file name without its directory, the line, the value in hex and the time to
// brlvERR.log in the working directory, then ends the program with status 1; it does not return.
void SoftwareError(unsigned nValue, const char* pFile, int nLine) {
  std::string_view strFile = pFile ? pFile : "";
  if (const auto n = strFile.find_last_of("/\\"); n != std::string_view::npos) strFile.remove_prefix(n + 1);
  if (std::FILE* f = std::fopen("brlvERR.log", "a")) {
    // asctime's form, "Wed Jun 30 21:49:08 1993\n", whatever the locale.
    const std::string strTime = FormatAsctimeLine(std::time(nullptr)) + "\n";
    std::fprintf(f, "SoftwareError( %.*s:%d [ %x ]) : %s", static_cast<int>(strFile.size()), strFile.data(),
                 nLine, nValue, strTime.c_str());
    std::fclose(f);
  }
  if (HasUiBackend()) ExitProgram(1);
  std::exit(1);
}

// ---- Loading ----------------------------------------------------------------

void jtagio_open_pod_library(std::uint16_t nCode, int nSpeed) {
  // Code 160 is opened as 144, the PCI family (0x90) with pod index 0.
  if (nCode == 160) nCode = 144;
  g_bError = 0;
  const bool bQuery = nCode == kJtagioCountUsb || nCode == kJtagioCountUsb2;
  g_bLastOpenCounted = bQuery;
  // A counting library never outlives the next open.
  if (g_query.IsLoaded()) g_query.Free();
  PodLibrary& pod = bQuery ? g_query : g_port;
  // The port library is reused only when a controller was initialized on it (nCode non-zero) and
  // the new code is identical or of the same USB family; otherwise it is freed and reloaded.
  // Example: 0x21 after 0x23 keeps the USB 2.0 library and only reinitializes it.
  if (!bQuery && pod.IsLoaded()) {
    const int nLoaded = FamilyOfCode(pod.nCode);
    const bool bServes = pod.nCode != 0 && ((nLoaded == kFamilyUsb && FamilyOfCode(nCode) == kFamilyUsb) ||
                                            (nLoaded == kFamilyUsb2 && FamilyOfCode(nCode) == kFamilyUsb2) ||
                                            pod.nCode == nCode);
    if (!bServes) pod.Free();
  }
  if (!pod.IsLoaded()) {
    const std::string strPath = BuildPath(nCode);
    if (!pod.lib.Load(strPath)) {
      ShowLoadError("Unable to load %s", strPath);
      g_bError = 1;
      pod.Free();
      return;
    }
    pod.strPath = strPath;
    ResolveEntries(pod, nCode);
  }
  // A counting open stops after loading, with no controller init, so the port's chain, speed and
  // headers are untouched.
  if (bQuery) return;

  // The ISA path initializes with the card's base address instead of the pod index and does not
  // record pod.nCode, so the next open of any code reloads the library.
  if (FamilyOfCode(nCode) == kFamilyIsa) {
    const int nBase = FindIsaCardBase();
    if (nBase == 0) {
      g_bError = 1;
      return;
    }
    if (auto pInit = pod.Entry<PodInitFn>(kInit)) pInit(nBase, nSpeed);
    g_bError = 0;
    ClearChain();
    g_nSpeed = nSpeed;
    return;
  }
  // The low nibble is the pod index passed to initialization. Chain selection and header tables
  // are cleared so nothing from an earlier open carries over.
  if (auto pInit = pod.Entry<PodInitFn>(kInit)) pInit(nCode & 0xF, nSpeed);
  g_nSpeed = nSpeed;
  g_bError = 0;
  ClearChain();
  pod.nCode = nCode;
  ClearHeaders();
}

void jtagio_close_pod_library() {
  // Only the counting library is freed when one is loaded or the last open was a count. A count
  // taken mid-session therefore leaves the port's library in place.
  if (g_bLastOpenCounted || g_query.IsLoaded()) {
    g_query.Free();
    g_bLastOpenCounted = false;
    return;
  }
  g_port.Free();
}

int jtagio_is_open() { return g_port.IsLoaded() || g_query.IsLoaded() ? 1 : 0; }

// The library's own io_error result is discarded; the return value is this file's flag.
int jtagio_io_error() {
  if (auto p = g_port.Entry<PodVoidFn>(kIoError)) p();
  return g_bError;
}

// This is 0 until a non-ISA open initializes a controller.
int jtagio_get_pod_family() { return FamilyOfCode(g_port.nCode); }

const char* jtagio_library_path() { return QueryLibrary().strPath.c_str(); }

// ---- Wrappers ---------------------------------------------------------------

int jtagio_reset_tap(int nFirst, int nEndState) {
  // End states above 6 end the program through SoftwareError, as do registers above 1 in the scan
  // wrappers below.
  if (nEndState > 6) SoftwareError(static_cast<unsigned>(nEndState));
  auto p = g_port.Entry<PodResetTapFn>(kResetTap);
  return p ? p(static_cast<unsigned char>(nFirst), static_cast<unsigned char>(nEndState)) : 0;
}

int jtagio_state_move(int nState) {
  if (nState > 6) SoftwareError(static_cast<unsigned>(nState));
  auto p = g_port.Entry<PodStateFn>(kStateMove);
  return p ? p(static_cast<unsigned char>(nState)) : 0;
}

int jtagio_state_jump(int nState) {
  if (nState > 6) SoftwareError(static_cast<unsigned>(nState));
  auto p = g_port.Entry<PodStateFn>(kStateJump);
  return p ? p(static_cast<unsigned char>(nState)) : 0;
}

int jtagio_scan_out(int nRegister, int nBits, const unsigned char* pOut, int nEndState) {
  if (nEndState > 6) SoftwareError(static_cast<unsigned>(nEndState));
  if (nRegister > 1) SoftwareError(static_cast<unsigned>(nRegister));
  if (!pOut) SoftwareError(0);
  void* pEntry = g_port.apEntry[kScanOut];
  if (!pEntry) return 0;
  // Example: a narrow family given 70000 bits receives 70000 mod 65536 = 4464, since the count is
  // cast to 16 bits.
  if (IsWideFamily()) return reinterpret_cast<PodScanOutFn>(pEntry)(nRegister, nBits, pOut, nEndState);
  return reinterpret_cast<PodScanOutNarrowFn>(pEntry)(static_cast<unsigned char>(nRegister),
                                                      static_cast<unsigned short>(nBits), pOut,
                                                      static_cast<unsigned char>(nEndState));
}

int jtagio_scan_in(int nRegister, int nBits, unsigned char* pIn, int nEndState) {
  if (nEndState > 6) SoftwareError(static_cast<unsigned>(nEndState));
  if (nRegister > 1) SoftwareError(static_cast<unsigned>(nRegister));
  if (!pIn) SoftwareError(0);
  void* pEntry = g_port.apEntry[kScanIn];
  if (!pEntry) return 0;
  if (IsWideFamily()) return reinterpret_cast<PodScanInFn>(pEntry)(nRegister, nBits, pIn, nEndState);
  return reinterpret_cast<PodScanInNarrowFn>(pEntry)(static_cast<unsigned char>(nRegister),
                                                     static_cast<unsigned short>(nBits), pIn,
                                                     static_cast<unsigned char>(nEndState));
}

int jtagio_scan_io(int nRegister, int nBits, const unsigned char* pOut, unsigned char* pIn, int nEndState) {
  if (nEndState > 6) SoftwareError(static_cast<unsigned>(nEndState));
  if (nRegister > 1) SoftwareError(static_cast<unsigned>(nRegister));
  void* pEntry = g_port.apEntry[kScanIo];
  if (!pEntry) return 0;
  if (IsWideFamily()) return reinterpret_cast<PodScanIoFn>(pEntry)(nRegister, nBits, pOut, pIn, nEndState);
  return reinterpret_cast<PodScanIoNarrowFn>(pEntry)(static_cast<unsigned char>(nRegister),
                                                     static_cast<unsigned short>(nBits), pOut, pIn,
                                                     static_cast<unsigned char>(nEndState));
}

int jtagio_scan_in_partial(int nRegister, int nBits, unsigned char* pIn, int nEndState, int nOffset, int nCount,
                           int nValue1, int nValue2) {
  if (nEndState > 6) SoftwareError(static_cast<unsigned>(nEndState));
  if (nRegister > 1) SoftwareError(static_cast<unsigned>(nRegister));
  auto p = g_port.Entry<PodScanInPartialFn>(kScanInPartial);
  return p ? p(nRegister, nBits, pIn, nEndState, nOffset, nCount, nValue1, nValue2) : 0;
}

int jtagio_scan_batch(int nItems, const JtagioBatchItem* pItems, int nRepeat, unsigned char* pIn, int nStride) {
  // The USB 2.0 pods have no batch mode.
  if (g_port.nFamily == kFamilyUsb2) return kFamilyUsb2;
  for (int r = 0; r < nRepeat; ++r) {
    for (int i = 0; i < nItems; ++i) {
      const JtagioBatchItem& item = pItems[i];
      if (item.nKind == 0) {
        jtagio_scan_out(item.nRegister, item.nBits, item.pBuffer, item.nEndState);
      } else if (item.nKind == 1) {
        // Each repeat's scan-in results land nStride bytes after the previous repeat's results in
        // pIn.
        jtagio_scan_in(item.nRegister, item.nBits, pIn + static_cast<std::ptrdiff_t>(r) * nStride, item.nEndState);
      } else {
        SoftwareError(static_cast<unsigned>(item.nKind));
      }
      // The first reported error stops the batch; the remaining items and repeats are not run.
      if (jtagio_io_error()) return 0;
    }
  }
  return 0;
}

int jtagio_scan_only(int nCount, int nValue1, int nValue2) {
  // Scan-only is refused for PCI pods and ends the program.
  if (g_port.nFamily == kFamilyPci) SoftwareError(g_port.nCode);
  auto p = g_port.Entry<PodScanOnlyFn>(kScanOnly);
  return p ? p(nCount, nValue1, nValue2) : 0;
}

int jtagio_write_pin(int nValue, int nPin) {
  if (nPin > 5) SoftwareError(static_cast<unsigned>(nPin));
  auto p = g_port.Entry<PodWritePinFn>(kWritePin);
  return p ? p(static_cast<unsigned char>(nValue), static_cast<unsigned char>(nPin)) : 0;
}

int jtagio_driver_configuration(int nValue) {
  auto p = g_port.Entry<PodIntFn>(kDriverConfiguration);
  return p ? p(nValue) : 0;
}

std::uint16_t jtagio_usb_device_count() {
  // Both entries come from the counting library while it is loaded, otherwise from the port
  // library.
  const PodLibrary& pod = QueryLibrary();
  if (auto pFinder = pod.Entry<PodVoidFn>(kUsbFinder)) pFinder();
  auto pCount = pod.Entry<PodVoidFn>(kUsbDeviceCount);
  return pCount ? static_cast<std::uint16_t>(pCount()) : 0;
}

void jtagio_usb_get_info(int nIndex, unsigned char* pRecord) {
  if (!pRecord) return;
  std::memset(pRecord, 0, kPodInfoSize);
  auto pInfo = QueryLibrary().Entry<PodGetInfoFn>(kUsbGetInfo);
  // Only the low byte of nIndex is compared with the device count; an index out of range leaves
  // the record all zeros.
  if (pInfo && (nIndex & 0xFF) < jtagio_usb_device_count())
    pInfo(static_cast<unsigned char>(nIndex), pRecord);
}

namespace {
int CallVoid(Role role) {
  auto p = g_port.Entry<PodVoidFn>(role);
  return p ? p() : 0;
}
int CallInt(Role role, int nValue) {
  auto p = g_port.Entry<PodIntFn>(role);
  return p ? p(nValue) : 0;
}
}  // namespace

int jtagio_release_to_os() { return CallVoid(kReleaseToOs); }
int jtagio_os_delay(int nMs) { return CallInt(kOsDelay, nMs); }
int jtagio_write_outputs(int nValue) { return CallInt(kWriteOutputs, nValue); }
int jtagio_read_inputs() { return CallVoid(kReadInputs); }
int jtagio_discrete_io(int nValue) { return CallInt(kDiscreteIo, nValue); }
int jtagio_set_trst(int nLevel) { return CallInt(kTrst, nLevel); }
int jtagio_usb_led(int nValue) { return CallInt(kUsbLed, nValue); }
int jtagio_logging_on() { return CallVoid(kLoggingOn); }
int jtagio_logging_off() { return CallVoid(kLoggingOff); }
int jtagio_enter_loopback() { return CallVoid(kEnterLoopBack); }
int jtagio_exit_loopback() { return CallVoid(kExitLoopBack); }
int jtagio_driver_version() { return CallVoid(kDriverVersion); }
int jtagio_query() { return 0; }

int jtagio_bdm_shift(int nBits, const unsigned char* pOut, unsigned char* pIn) {
  auto p = g_port.Entry<PodBdmShiftFn>(kBdmShift);
  return p ? p(nBits, pOut, pIn) : 0;
}

int jtagio_set_speed(int nSpeed) {
  // Without a port library the speed is neither recorded nor sent, and the call returns 0.
  if (!g_port.IsLoaded()) return 0;
  g_nSpeed = nSpeed;
  return CallInt(kSpeed, nSpeed);
}

int jtagio_get_speed() { return g_nSpeed; }

// Entries the loader never looks up: nothing to call.
int jtagio_pci_optional_call(int) { return 0; }
// This always ends the program through SoftwareError, logging the value's low byte.
int jtagio_call_optional_export(int nValue) { SoftwareError(static_cast<unsigned>(nValue & 0xFF)); }

// ---- Chain table ------------------------------------------------------------

void jtagio_set_chain(int nCount, const JtagioChainEntry* pEntries) {
  // Counts are clamped to 0..kJtagioMaxChain, and a null table empties the chain; the selection is
  // left as it was.
  nCount = std::clamp(nCount, 0, kJtagioMaxChain);
  if (!pEntries) nCount = 0;
  std::copy_n(pEntries, nCount, g_aChain.begin());
  g_nChainCount = nCount;
}

void jtagio_select_device(int nIndex) {
  CheckIndex(nIndex);
  g_nSelected = nIndex;
}

int jtagio_get_selected_device() { return g_nSelected; }
int jtagio_get_chain_count() { return g_nChainCount; }

void jtagio_set_device_dr_length(int nIndex, int nValue) {
  // Out-of-range indexes are dropped silently; the getter checks against the current chain count
  // instead.
  if (nIndex >= 0 && nIndex < kJtagioMaxChain) g_anDeviceDr[nIndex] = nValue;
}

int jtagio_get_device_dr_length(int nIndex) {
  if (g_nChainCount == 0) SoftwareError(0);
  CheckIndex(nIndex);
  return g_anDeviceDr[nIndex];
}

void jtagio_get_chain_lengths(JtagioChainEntry* pEntry, int* pDrBefore, int* pDrAfter, int* pIrBefore,
                              int* pIrAfter) {
  if (g_nChainCount == 0) SoftwareError(0);
  int nDrBefore = 0, nDrAfter = 0, nIrBefore = 0, nIrAfter = 0;
  for (int i = 0; i < g_nChainCount; ++i) {
    // Example: IR lengths 4, 5 and 8 with device 1 selected give IR before 4 and IR after 8; the
    // selected device adds to neither.
    if (i < g_nSelected) {
      nDrBefore += static_cast<int>(g_aChain[i].nDrLength);
      nIrBefore += static_cast<int>(g_aChain[i].nIrLength);
    } else if (i > g_nSelected) {
      nDrAfter += static_cast<int>(g_aChain[i].nDrLength);
      nIrAfter += static_cast<int>(g_aChain[i].nIrLength);
    }
  }
  if (pEntry) *pEntry = g_aChain[g_nSelected];
  if (pDrBefore) *pDrBefore = nDrBefore;
  if (pDrAfter) *pDrAfter = nDrAfter;
  if (pIrBefore) *pIrBefore = nIrBefore;
  if (pIrAfter) *pIrAfter = nIrAfter;
}

int jtagio_get_total_ir_length() {
  int n = 0;
  for (int i = 0; i < g_nChainCount; ++i) n += static_cast<int>(g_aChain[i].nIrLength);
  return n;
}

// nIndex is not checked here; an index outside the chain sums every device.
int jtagio_get_other_dr_length(int nIndex) {
  int n = 0;
  for (int i = 0; i < g_nChainCount; ++i)
    if (i != nIndex) n += static_cast<int>(g_aChain[i].nDrLength);
  return n;
}

void jtagio_build_ir_vector(int nDevice, const unsigned char* pOpcode, unsigned char* pVector, int* pLength) {
  CheckIndex(nDevice);
  int nPos = 0;
  // Devices are laid out from bit 0 in table order. Example: IR lengths 4, 5 and 8 with device 1
  // put device 0's idle in bits 0-3, the opcode in 4-8 and device 2's idle in 9-16, for a length
  // of 17.
  for (int i = 0; i < g_nChainCount; ++i) {
    const int nLen = static_cast<int>(g_aChain[i].nIrLength);
    if (i == nDevice) {
      jtagio_insert_bits(pVector, pOpcode, nLen, nPos);
    } else if (nLen <= 32) {
      unsigned char idle[4];
      // The idle value is split low byte first, so its lowest bit enters the vector first.
      for (int b = 0; b < 4; ++b) idle[b] = static_cast<unsigned char>(g_aChain[i].nIdleIr >> (8 * b));
      jtagio_insert_bits(pVector, idle, nLen, nPos);
    } else {
      // Registers longer than 32 bits get all ones, 256 bits at a time from kAllOnes.
      for (int done = 0; done < nLen; done += 256)
        jtagio_insert_bits(pVector, kAllOnes.data(), std::min(256, nLen - done), nPos + done);
    }
    nPos += nLen;
  }
  if (pLength) *pLength = nPos;
}

void jtagio_build_dr_vector(int nDevice, const unsigned char* pBits, int nBits, unsigned char* pVector,
                            int* pLength) {
  CheckIndex(nDevice);
  static constexpr std::array<unsigned char, kJtagioMaxDrBits / 8> kZeros{};
  int nPos = 0;
  for (int i = 0; i < g_nChainCount; ++i) {
    if (i == nDevice) {
      jtagio_insert_bits(pVector, pBits, nBits, nPos);
      nPos += nBits;
    } else {
      // Other devices get zeros for their DR length, capped at kJtagioMaxDrBits so the zero source
      // is never read past its end.
      const int nLen = std::min(static_cast<int>(g_aChain[i].nDrLength), kJtagioMaxDrBits);
      jtagio_insert_bits(pVector, kZeros.data(), nLen, nPos);
      nPos += nLen;
    }
  }
  if (pLength) *pLength = nPos;
}

void jtagio_extract_ir_bits(int nDevice, const unsigned char* pVector, int nOffset, int nCount, unsigned char* pOut) {
  CheckIndex(nDevice);
  int nBefore = 0;
  // The device's bits start after all earlier devices' IR bits, plus nOffset.
  for (int i = 0; i < nDevice; ++i) nBefore += static_cast<int>(g_aChain[i].nIrLength);
  jtagio_extract_bits(pVector, nOffset + nBefore, nCount, pOut);
}

void jtagio_extract_dr_bits(int nDevice, const unsigned char* pVector, int nOffset, int nCount, unsigned char* pOut) {
  CheckIndex(nDevice);
  int nBefore = 0;
  for (int i = 0; i < nDevice; ++i) nBefore += static_cast<int>(g_aChain[i].nDrLength);
  jtagio_extract_bits(pVector, nOffset + nBefore, nCount, pOut);
}

void jtagio_set_ir_header_trailer(int nHeaderBits, const unsigned char* pHeader, int nTrailerBits,
                                  const unsigned char* pTrailer) {
  StoreHeaderTrailer(g_aIrHeaders[g_nSelected], nHeaderBits, pHeader, nTrailerBits, pTrailer, __FILE__,
                     __LINE__);
}

void jtagio_set_dr_header_trailer(int nHeaderBits, const unsigned char* pHeader, int nTrailerBits,
                                  const unsigned char* pTrailer) {
  StoreHeaderTrailer(g_aDrHeaders[g_nSelected], nHeaderBits, pHeader, nTrailerBits, pTrailer, __FILE__,
                     __LINE__);
}

void jtagio_get_ir_header_trailer(int nIndex, int* pHeaderBits, const unsigned char** ppHeader, int* pTrailerBits,
                                  const unsigned char** ppTrailer) {
  CheckIndex(nIndex);
  ReadHeaderTrailer(g_aIrHeaders[nIndex], pHeaderBits, ppHeader, pTrailerBits, ppTrailer);
}

void jtagio_get_dr_header_trailer(int nIndex, int* pHeaderBits, const unsigned char** ppHeader, int* pTrailerBits,
                                  const unsigned char** ppTrailer) {
  CheckIndex(nIndex);
  ReadHeaderTrailer(g_aDrHeaders[nIndex], pHeaderBits, ppHeader, pTrailerBits, ppTrailer);
}

void jtagio_extract_bits(const unsigned char* pSource, int nOffset, int nCount, unsigned char* pOut) {
  if (nCount <= 0) return;
  const int nBytes = (nCount + 7) / 8;
  // An aligned offset copies whole bytes. An unaligned one joins each source byte with the next,
  // shifted into place.
  if ((nOffset & 7) == 0) {
    std::memcpy(pOut, pSource + nOffset / 8, static_cast<std::size_t>(nBytes));
  } else {
    const int nShift = nOffset & 7;
    const unsigned char* p = pSource + nOffset / 8;
    // Example: offset 11 and count 6 give shift 3, a start at byte 1, two source bytes and one
    // output byte, (byte1 >> 3) | (byte2 << 5), masked to its low 6 bits.
    const int nSourceBytes = (nShift + nCount + 7) / 8;
    for (int i = 0; i < nBytes; ++i) {
      unsigned v = p[i] >> nShift;
      if (i + 1 < nSourceBytes) v |= static_cast<unsigned>(p[i + 1]) << (8 - nShift);
      pOut[i] = static_cast<unsigned char>(v);
    }
  }
  // The unused high bits of the last byte are cleared, so the output holds exactly nCount bits.
  if (nCount & 7) pOut[nBytes - 1] &= static_cast<unsigned char>((1u << (nCount & 7)) - 1);
}

void jtagio_insert_bits(unsigned char* pDest, const unsigned char* pSource, int nCount, int nOffset) {
  if (nCount <= 0) return;
  // The byte copy needs both offset and count aligned. Otherwise bits go one at a time and the
  // neighbouring bits in pDest keep their values.
  if ((nOffset & 7) == 0 && (nCount & 7) == 0) {
    std::memcpy(pDest + nOffset / 8, pSource, static_cast<std::size_t>(nCount / 8));
    return;
  }
  for (int k = 0; k < nCount; ++k) SetBit(pDest, nOffset + k, Bit(pSource, k));
}

}  // namespace tavrin
