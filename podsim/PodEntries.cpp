// The entries of a pod driver library, served by the simulated board. Built
// twice: PODSIM_LIBRARY 1 is the USB pod library, 2 the USB 2.0 one. Only
// these entries are visible outside the library.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <string>

#include "SimBoard.h"
#include "port/jtagio/jtagio_driver.h"

#ifndef PODSIM_LIBRARY
#error "PODSIM_LIBRARY must be 1 or 2"
#endif

#define POD_ENTRY extern "C" __attribute__((visibility("default"))) int

namespace {

using tavrin::podsim::CSimBoard;

struct BoardState {
  std::unique_ptr<CSimBoard> pBoard = std::make_unique<CSimBoard>();
  std::string strPath;
  std::filesystem::file_time_type tWritten{};
  bool bLoaded = false;
  int bIoError = 0;
  int nSpeed = 1;  // TCK rate index, 1 the fastest
};

BoardState& State() {
  static BoardState state;  // destroyed when the library is unloaded
  return state;
}

constexpr int kLibrary = PODSIM_LIBRARY;

// The TCK rates of the pod family by 1-based index, in Hz.
void ApplySpeed(CSimBoard& board, int nSpeed) {
  static constexpr double kUsb[] = {6e6, 3e6, 2e6, 1.5e6, 1.2e6, 990e3, 850e3, 1e3};
  static constexpr double kUsb2[] = {24e6, 12e6, 8e6, 6e6, 4.75e6, 4e6, 3.5e6, 7e3};
  const double* pRates = kLibrary == 1 ? kUsb : kUsb2;
  board.SetTckHz(pRates[nSpeed >= 1 && nSpeed <= 8 ? nSpeed - 1 : 0]);
}

std::string BoardPath() {
  const char* p = std::getenv("BROLVANE_BOARD");
  return p && *p ? std::string(p) : std::string("boards/default.board");
}

// Reads the board when it was never read, and (with bCheck, on a pod search
// or a controller start) when its file changed; a board that stays the same
// keeps its state. Scans never look at the file, so they stay cheap.
CSimBoard& Board(bool bCheck = false) {
  BoardState& s = State();
  if (s.bLoaded && !bCheck) return *s.pBoard;
  const std::string strPath = BoardPath();
  std::error_code ec;
  const auto tWritten = std::filesystem::last_write_time(strPath, ec);
  if (!s.bLoaded || s.strPath != strPath || (!ec && tWritten != s.tWritten)) {
    s.pBoard = std::make_unique<CSimBoard>();
    if (!s.pBoard->Load(strPath) && s.pBoard->ClaimErrorReport())
      for (const std::string& strError : s.pBoard->Errors()) std::fprintf(stderr, "podsim: %s\n", strError.c_str());
    s.strPath = strPath;
    s.tWritten = tWritten;
    s.bLoaded = true;
    ApplySpeed(*s.pBoard, s.nSpeed);
  }
  return *s.pBoard;
}

}  // namespace

POD_ENTRY reset_tap(unsigned char, unsigned char nEndState) {
  Board().ResetTap(nEndState);
  return 0;
}
POD_ENTRY state_move(unsigned char nState) {
  Board().StateMove(nState);
  return 0;
}
POD_ENTRY state_jump(unsigned char nState) {
  Board().StateMove(nState);
  return 0;
}
POD_ENTRY scan_out(int nRegister, int nBits, const unsigned char* pOut, int nEndState) {
  if (nBits > 0) Board().Shift(nRegister, static_cast<std::size_t>(nBits), pOut, nullptr, nEndState);
  else Board().Shift(nRegister, 0, nullptr, nullptr, nEndState);
  return 0;
}
POD_ENTRY scan_in(int nRegister, int nBits, unsigned char* pIn, int nEndState) {
  Board().Shift(nRegister, nBits > 0 ? static_cast<std::size_t>(nBits) : 0, nullptr, pIn, nEndState);
  return 0;
}
POD_ENTRY scan_io(int nRegister, int nBits, const unsigned char* pOut, unsigned char* pIn, int nEndState) {
  Board().Shift(nRegister, nBits > 0 ? static_cast<std::size_t>(nBits) : 0, pOut, pIn, nEndState);
  return 0;
}
POD_ENTRY bdm_shift(int, const unsigned char*, unsigned char*) { return 0; }
POD_ENTRY init_jtag_controller(int nController, int nSpeed) {
  BoardState& s = State();
  s.nSpeed = nSpeed;
  ApplySpeed(Board(), nSpeed);
  s.bIoError = nController < Board(true).PodCount(kLibrary) ? 0 : 1;
  return s.bIoError;
}
POD_ENTRY release_to_os() { return 0; }
POD_ENTRY os_delay(int) { return 0; }
POD_ENTRY write_outputs(int) { return 0; }
POD_ENTRY write_pin(unsigned char, unsigned char) { return 0; }
POD_ENTRY jtag_speed(int nSpeed) {
  State().nSpeed = nSpeed;
  ApplySpeed(Board(), nSpeed);
  return 0;
}
POD_ENTRY read_inputs() { return 0; }
POD_ENTRY jtag_discrete_io(int) { return 0; }
POD_ENTRY jtag_trst(int nLevel) {
  // TRST is active low: it resets every TAP controller of the chain.
  if (nLevel == 0) Board().ResetTap(0);
  return 0;
}
POD_ENTRY jtag_divisor(int) { return 0; }
POD_ENTRY jtag_set_base_address(int) { return 0; }
POD_ENTRY jtag_get_base_address() { return 0; }
POD_ENTRY scan_chain_position(int) { return 0; }
POD_ENTRY scan_only(int, int, int) { return 0; }
POD_ENTRY jtag_driver_version() { return 0x0100; }
POD_ENTRY jtag_io_error() { return State().bIoError; }
POD_ENTRY usb_device_count() { return Board().PodCount(kLibrary); }
POD_ENTRY usb_led(int) { return 0; }
POD_ENTRY usb_get_info(unsigned char nIndex, unsigned char* pRecord) {
  if (!pRecord) return 1;
  return Board().PodInfo(kLibrary, nIndex, pRecord) ? 0 : 1;
}
POD_ENTRY usb_scan_bitmap(int, unsigned char*) { return 0; }
POD_ENTRY usb_finder() {
  Board(true);
  return 0;
}
POD_ENTRY jtag_logging_on() { return 0; }
// Nothing in the program asks for logging, so ending it is the request for the
// board's counters: written to the file BROLVANE_COUNTERS names, if any.
POD_ENTRY jtag_logging_off() {
  const char* p = std::getenv("BROLVANE_COUNTERS");
  if (!p || !*p) return 0;
  return Board().WriteCounters(p) ? 0 : 1;
}
POD_ENTRY jtag_driver_configuration(int) { return 0; }
POD_ENTRY scan_in_partial(int nRegister, int nBits, unsigned char* pIn, int nEndState, int, int, int, int) {
  return scan_in(nRegister, nBits, pIn, nEndState);
}

// The entries keep the types the pod layer calls them through.
static_assert(std::is_same_v<decltype(&scan_io), PodScanIoFn>);
static_assert(std::is_same_v<decltype(&scan_out), PodScanOutFn>);
static_assert(std::is_same_v<decltype(&scan_in), PodScanInFn>);
static_assert(std::is_same_v<decltype(&reset_tap), PodResetTapFn>);
static_assert(std::is_same_v<decltype(&init_jtag_controller), PodInitFn>);
static_assert(std::is_same_v<decltype(&usb_get_info), PodGetInfoFn>);
static_assert(std::is_same_v<decltype(&write_pin), PodWritePinFn>);
static_assert(std::is_same_v<decltype(&scan_in_partial), PodScanInPartialFn>);
static_assert(std::is_same_v<decltype(&usb_device_count), PodVoidFn>);
static_assert(std::is_same_v<decltype(&jtag_driver_configuration), PodIntFn>);
