#pragma once
// The functions a pod driver library exports, with C linkage, as the pod layer
// calls them. The simulated pod defines its entries against these types, so a
// change of signature breaks its build instead of its calls.
#include <cstdint>

extern "C" {

// Shifts of the USB families take every argument as a full int.
using PodResetTapFn = int (*)(unsigned char nFirst, unsigned char nEndState);
using PodStateFn = int (*)(unsigned char nState);
using PodScanOutFn = int (*)(int nRegister, int nBits, const unsigned char* pOut, int nEndState);
using PodScanInFn = int (*)(int nRegister, int nBits, unsigned char* pIn, int nEndState);
using PodScanIoFn = int (*)(int nRegister, int nBits, const unsigned char* pOut, unsigned char* pIn, int nEndState);
// The same shifts as the other families take them: bytes and a 16-bit count.
using PodScanOutNarrowFn = int (*)(unsigned char nRegister, unsigned short nBits, const unsigned char* pOut,
                                   unsigned char nEndState);
using PodScanInNarrowFn = int (*)(unsigned char nRegister, unsigned short nBits, unsigned char* pIn,
                                  unsigned char nEndState);
using PodScanIoNarrowFn = int (*)(unsigned char nRegister, unsigned short nBits, const unsigned char* pOut,
                                  unsigned char* pIn, unsigned char nEndState);
using PodBdmShiftFn = int (*)(int nBits, const unsigned char* pOut, unsigned char* pIn);
using PodInitFn = int (*)(int nController, int nSpeed);
using PodVoidFn = int (*)();
using PodIntFn = int (*)(int nValue);
using PodWritePinFn = int (*)(unsigned char nValue, unsigned char nPin);
using PodScanOnlyFn = int (*)(int nCount, int nValue1, int nValue2);
using PodGetInfoFn = int (*)(unsigned char nIndex, unsigned char* pRecord);
using PodScanBitmapFn = int (*)(int nBits, unsigned char* pBitmap);
using PodScanInPartialFn = int (*)(int nRegister, int nBits, unsigned char* pIn, int nEndState, int nOffset,
                                   int nCount, int nValue1, int nValue2);

}  // extern "C"

namespace tavrin {

// The pod information record that usb_get_info fills.
constexpr int kPodInfoSize = 24;
constexpr std::uint32_t kPodFlagUsb = 0x1;
constexpr std::uint32_t kPodFlagUsb2 = 0x4;

inline std::uint32_t PodInfoWord(const unsigned char* pRecord, int nOffset) {
  return static_cast<std::uint32_t>(pRecord[nOffset]) | static_cast<std::uint32_t>(pRecord[nOffset + 1]) << 8 |
         static_cast<std::uint32_t>(pRecord[nOffset + 2]) << 16 | static_cast<std::uint32_t>(pRecord[nOffset + 3]) << 24;
}
inline std::uint32_t PodInfoIdLow(const unsigned char* pRecord) { return PodInfoWord(pRecord, 0); }
inline std::uint32_t PodInfoIdHigh(const unsigned char* pRecord) { return PodInfoWord(pRecord, 4); }
inline std::uint32_t PodInfoFlags(const unsigned char* pRecord) { return PodInfoWord(pRecord, 8); }

}  // namespace tavrin
