/*
 * Reads, writes, copies and fills runs of bits at any bit offset, at most 64 bits per step.
 * GetBits and PutBits touch the word that holds the offset, and the next word only when the run
 * crosses into it. CopyBits and FillBits split longer runs into 64-bit chunks and pass each chunk
 * through those two.
 */
#pragma once
// Bit vectors of 64-bit words, bit i at word i/64, bit i%64. Byte buffers of
// the pod interface (bit k in byte k/8, bit k%8) map onto them by memcpy on a
// little-endian machine.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavrin::podsim {

// On a big-endian machine a memcpy of bytes into words would scramble the bit order, so the build
// is refused there.
static_assert(std::endian::native == std::endian::little, "byte buffers are mapped onto words");

using BitWords = std::vector<std::uint64_t>;

// Rounds up: 64 bits take 1 word, 65 take 2, and 0 takes none.
inline std::size_t WordsFor(std::size_t nBits) { return (nBits + 63) / 64; }

inline int GetBit(const std::uint64_t* w, std::size_t i) { return static_cast<int>((w[i >> 6] >> (i & 63)) & 1); }
// Only bit i changes, and any nonzero v sets it.
inline void PutBit(std::uint64_t* w, std::size_t i, int v) {
  const std::uint64_t m = std::uint64_t{1} << (i & 63);
  w[i >> 6] = v ? (w[i >> 6] | m) : (w[i >> 6] & ~m);
}

// Up to 64 bits from any offset, right-aligned.
inline std::uint64_t GetBits(const std::uint64_t* w, std::size_t nOff, unsigned k) {
  const std::size_t idx = nOff >> 6;
  const unsigned sh = nOff & 63;
  std::uint64_t v = w[idx] >> sh;
  // The next word is read only when the run spills past bit 63. Example: nOff 60, k 8 takes 4 bits
  // from word 0 (bits 60 to 63) and 4 from the bottom of word 1. The sh test also avoids a shift
  // by 64.
  if (sh && sh + k > 64) v |= w[idx + 1] << (64 - sh);
  return k == 64 ? v : v & ((std::uint64_t{1} << k) - 1);
}

inline void PutBits(std::uint64_t* w, std::size_t nOff, unsigned k, std::uint64_t v) {
  const std::size_t idx = nOff >> 6;
  const unsigned sh = nOff & 63;
  // The k == 64 case is built separately because shifting 1 by 64 is undefined.
  const std::uint64_t mask = k == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << k) - 1;
  v &= mask;
  // Bits outside the run keep their values in both words.
  w[idx] = (w[idx] & ~(mask << sh)) | (v << sh);
  if (sh && sh + k > 64) {
    // For nOff 60 and k 8 this gives mask 0xFF >> 4 = 0xF, the low 4 bits of word 1 that take v's
    // top 4 bits.
    const std::uint64_t hi = mask >> (64 - sh);
    w[idx + 1] = (w[idx + 1] & ~hi) | (v >> (64 - sh));
  }
}

inline void CopyBits(std::uint64_t* pDst, std::size_t nDstOff, const std::uint64_t* pSrc, std::size_t nSrcOff,
                     std::size_t n) {
  // When both offsets start on a word, whole words are copied at once, and PutBits stores only the
  // n%64 low bits of the last source word.
  if (((nDstOff | nSrcOff) & 63) == 0) {
    std::memcpy(pDst + nDstOff / 64, pSrc + nSrcOff / 64, (n / 64) * 8);
    const std::size_t nDone = n & ~std::size_t{63};
    if (n > nDone) PutBits(pDst, nDstOff + nDone, static_cast<unsigned>(n - nDone), pSrc[(nSrcOff + nDone) / 64]);
    return;
  }
  // Otherwise the copy runs in 64-bit chunks, and the last chunk may be shorter.
  for (std::size_t i = 0; i < n; i += 64) {
    const unsigned k = static_cast<unsigned>(std::min<std::size_t>(64, n - i));
    PutBits(pDst, nDstOff + i, k, GetBits(pSrc, nSrcOff + i, k));
  }
}

// Any nonzero v fills with ones.
inline void FillBits(std::uint64_t* w, std::size_t nOff, std::size_t n, int v) {
  const std::uint64_t fill = v ? ~std::uint64_t{0} : 0;
  for (std::size_t i = 0; i < n; i += 64) {
    const unsigned k = static_cast<unsigned>(std::min<std::size_t>(64, n - i));
    PutBits(w, nOff + i, k, fill);
  }
}

}  // namespace tavrin::podsim
