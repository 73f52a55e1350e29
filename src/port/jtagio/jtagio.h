#pragma once
// The pod driver layer: loads one pod driver library by pod-type code, looks up
// its entries, and wraps them with argument checks; keeps a description of the
// scan chain with helpers that build and split chain-wide bit vectors. Module
// state shared by every caller, without a lock: one thread at a time.
//
// Bit buffers: bit k of a shift is bit (k mod 8) of byte (k div 8); bit 0 is the
// first bit sent to TDI, and the k-th bit read from TDO is stored at bit k.
// Pod state codes: 0 Test-Logic-Reset, 1 Run-Test/Idle, 2 Pause-DR, 3 Pause-IR,
// 4 Shift-DR, 5 Shift-IR, 6 any other. Registers: 0 instruction, 1 data.
//
// Pod counting (codes 254 and 255) loads its library apart from the one a port
// opened: counting never frees the port's library, and closing after a count
// closes the counting library only.
#include <cstdint>

#include "port/jtagio/jtagio_driver.h"

namespace tavrin {

constexpr int kJtagioMaxChain = 100;
constexpr int kJtagioMaxPath = 300;
// A device's data-register part of a chain vector is capped at this many bits.
constexpr int kJtagioMaxDrBits = 800;
constexpr std::uint16_t kJtagioCountUsb = 255;
constexpr std::uint16_t kJtagioCountUsb2 = 254;

enum : int {
  kPodStateReset = 0,
  kPodStateIdle = 1,
  kPodStatePauseDr = 2,
  kPodStatePauseIr = 3,
  kPodStateShiftDr = 4,
  kPodStateShiftIr = 5,
  kPodStateOther = 6,
};

// One device of the chain table.
struct JtagioChainEntry {
  std::uint32_t nIrLength;
  std::uint32_t nIdleIr;  // idle instruction bits when the length is at most 32
  std::uint32_t nDrLength;
};

// One item of jtagio_scan_batch: kind 0 shifts out, 1 shifts in.
struct JtagioBatchItem {
  int nKind;
  int nRegister;
  int nBits;
  unsigned char* pBuffer;
  int nEndState;
};

// Library loading.
void jtagio_open_pod_library(std::uint16_t nCode, int nSpeed);
void jtagio_close_pod_library();
int jtagio_is_open();
int jtagio_io_error();
int jtagio_get_pod_family();
// The path the port's library (or, with none, the counting library) came from.
const char* jtagio_library_path();

// What the port calls.
int jtagio_reset_tap(int nFirst, int nEndState);
int jtagio_scan_out(int nRegister, int nBits, const unsigned char* pOut, int nEndState);
int jtagio_scan_io(int nRegister, int nBits, const unsigned char* pOut, unsigned char* pIn, int nEndState);
int jtagio_state_move(int nState);
int jtagio_write_pin(int nValue, int nPin);
int jtagio_driver_configuration(int nValue);
std::uint16_t jtagio_usb_device_count();
// Fills kPodInfoSize bytes; all zero without an answering library or pod.
void jtagio_usb_get_info(int nIndex, unsigned char* pRecord);

// Complete, though nothing in the system calls them.
int jtagio_state_jump(int nState);
int jtagio_scan_in(int nRegister, int nBits, unsigned char* pIn, int nEndState);
int jtagio_scan_in_partial(int nRegister, int nBits, unsigned char* pIn, int nEndState, int nOffset, int nCount,
                           int nValue1, int nValue2);
// nStride: bytes the in buffer advances for each repetition.
int jtagio_scan_batch(int nItems, const JtagioBatchItem* pItems, int nRepeat, unsigned char* pIn, int nStride);
int jtagio_scan_only(int nCount, int nValue1, int nValue2);
int jtagio_release_to_os();
int jtagio_os_delay(int nMs);
int jtagio_write_outputs(int nValue);
int jtagio_read_inputs();
int jtagio_discrete_io(int nValue);
int jtagio_bdm_shift(int nBits, const unsigned char* pOut, unsigned char* pIn);
int jtagio_set_trst(int nLevel);
int jtagio_set_speed(int nSpeed);
int jtagio_get_speed();
int jtagio_driver_version();
int jtagio_usb_led(int nValue);
int jtagio_logging_on();
int jtagio_logging_off();
int jtagio_enter_loopback();
int jtagio_exit_loopback();
int jtagio_pci_optional_call(int nValue);
int jtagio_call_optional_export(int nValue);
int jtagio_query();

// Chain table.
void jtagio_set_chain(int nCount, const JtagioChainEntry* pEntries);
void jtagio_select_device(int nIndex);
int jtagio_get_selected_device();
int jtagio_get_chain_count();
void jtagio_set_device_dr_length(int nIndex, int nValue);
int jtagio_get_device_dr_length(int nIndex);
// Bits of the devices before (nearer TDO) and after the selected one.
void jtagio_get_chain_lengths(JtagioChainEntry* pEntry, int* pDrBefore, int* pDrAfter, int* pIrBefore,
                              int* pIrAfter);
int jtagio_get_total_ir_length();
int jtagio_get_other_dr_length(int nIndex);
void jtagio_build_ir_vector(int nDevice, const unsigned char* pOpcode, unsigned char* pVector, int* pLength);
void jtagio_build_dr_vector(int nDevice, const unsigned char* pBits, int nBits, unsigned char* pVector,
                            int* pLength);
void jtagio_extract_ir_bits(int nDevice, const unsigned char* pVector, int nOffset, int nCount, unsigned char* pOut);
void jtagio_extract_dr_bits(int nDevice, const unsigned char* pVector, int nOffset, int nCount, unsigned char* pOut);
void jtagio_set_ir_header_trailer(int nHeaderBits, const unsigned char* pHeader, int nTrailerBits,
                                  const unsigned char* pTrailer);
void jtagio_set_dr_header_trailer(int nHeaderBits, const unsigned char* pHeader, int nTrailerBits,
                                  const unsigned char* pTrailer);
// The pointers stay valid until the record is set again or a library is initialized.
void jtagio_get_ir_header_trailer(int nIndex, int* pHeaderBits, const unsigned char** ppHeader, int* pTrailerBits,
                                  const unsigned char** ppTrailer);
void jtagio_get_dr_header_trailer(int nIndex, int* pHeaderBits, const unsigned char** ppHeader, int* pTrailerBits,
                                  const unsigned char** ppTrailer);

// Bit helpers: out is right-aligned with its last byte masked to the count;
// insert keeps the other bits of the bytes it touches.
void jtagio_extract_bits(const unsigned char* pSource, int nOffset, int nCount, unsigned char* pOut);
void jtagio_insert_bits(unsigned char* pDest, const unsigned char* pSource, int nCount, int nOffset);

// Appends "SoftwareError( file:line [ value ]) : date" to brlvERR.log in the
// current folder and ends the program.
// The file and line are the caller's (the builtins take them where the call is).
[[noreturn]] void SoftwareError(unsigned nValue, const char* pFile = __builtin_FILE(), int nLine = __builtin_LINE());

}  // namespace tavrin
