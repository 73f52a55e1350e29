// The board's flash chips, parallel and SPI, and address latches: their
// board-file lines, the settling of their levels after an update, virtual time
// and the counters.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "SimBoard.h"

namespace tavrin::podsim {

namespace {

// A size: bytes, or with a K or M suffix.
bool ParseSize(std::string s, std::uint64_t& n) {
  // Splits off a K or M suffix as the unit; without one the number is bytes, so "64K" gives 65536
  // and "4096" gives 4096.
  std::uint64_t nUnit = 1;
  if (!s.empty() && (s.back() == 'K' || s.back() == 'M')) {
    nUnit = s.back() == 'K' ? 1024 : 1024 * 1024;
    s.pop_back();
  }
  // The bound is divided before the multiply below, so the product cannot wrap; the largest
  // accepted value is 2^31 bytes, so "2048M" passes and "2049M" fails.
  if (!ParseUnsigned(s, n) || n > (std::uint64_t{1} << 31) / nUnit) return false;
  n *= nUnit;
  return true;
}

bool ParseByte(const std::string& s, std::uint8_t& n) {
  std::uint64_t v = 0;
  // Anything above 255 is refused and leaves n as it was.
  if (!ParseUnsigned(s, v) || v > 0xFF) return false;
  n = static_cast<std::uint8_t>(v);
  return true;
}

// NAME(a..b) stands for NAME(a) to NAME(b), either way round.
std::vector<std::string> Expand(const std::string& s) {
  // The last opening parenthesis is used. Without a '(', a later '..' and a later ')', or with a
  // bound above 1023, the word comes back alone and unchanged. Example: "D(7..0)" yields D(7),
  // D(6) and so on down to D(0).
  const auto nOpen = s.rfind('(');
  const auto nDots = s.find("..", nOpen == std::string::npos ? 0 : nOpen);
  const auto nClose = s.find(')', nDots == std::string::npos ? 0 : nDots);
  if (nOpen == std::string::npos || nDots == std::string::npos || nClose == std::string::npos) return {s};
  std::uint64_t a = 0, b = 0;
  if (!ParseUnsigned(std::string_view(s).substr(nOpen + 1, nDots - nOpen - 1), a) ||
      !ParseUnsigned(std::string_view(s).substr(nDots + 2, nClose - nDots - 2), b) || a > 1023 || b > 1023)
    return {s};
  std::vector<std::string> out;
  // The head keeps the '(' and the tail starts at ')', so only the range text between them is
  // replaced.
  const std::string strHead = s.substr(0, nOpen + 1), strTail = s.substr(nClose);
  // Steps down when a > b. Because the test comes after the push, a == b yields one name. The 1023
  // cap keeps a list to at most 1024 names.
  for (std::uint64_t i = a;; i = a <= b ? i + 1 : i - 1) {
    out.push_back(strHead + std::to_string(i) + strTail);
    if (i == b) break;
  }
  return out;
}

}  // namespace

// Linear search by name over the parallel flashes; the first match wins and -1 means none.
int CSimBoard::FindFlash(const std::string& strName) const {
  for (std::size_t i = 0; i < m_apFlashes.size(); ++i)
    if (m_apFlashes[i]->Name() == strName) return static_cast<int>(i);
  return -1;
}

// The same search over the SPI flashes; -1 when no SPI flash has the name.
int CSimBoard::FindSpiFlash(const std::string& strName) const {
  for (std::size_t i = 0; i < m_apSpiFlashes.size(); ++i)
    if (m_apSpiFlashes[i]->Name() == strName) return static_cast<int>(i);
  return -1;
}

// Turns the words from nFirst on into net indices, expanding each range word first. A dotted word
// must resolve through ResolveTarget. A bare word names a net and cannot fail, since a missing net
// is created on the spot.
bool CSimBoard::FlashTargets(const std::vector<std::string>& w, std::size_t nFirst, std::vector<int>& anNets,
                             std::string& strError) {
  anNets.clear();
  for (std::size_t i = nFirst; i < w.size(); ++i) {
    for (const std::string& strTarget : Expand(w[i])) {
      int nNet = -1;
      if (strTarget.find('.') != std::string::npos) {
        nNet = ResolveTarget(strTarget);
      } else {
        nNet = FindNet(strTarget);
        if (nNet < 0) {
          // A line that only board parts share gets a net of its own.
          nNet = static_cast<int>(m_aNets.size());
          m_aNets.push_back(Net{strTarget, {}, {}});
        }
      }
      if (nNet < 0) {
        strError = "unknown net or pin " + strTarget;
        return false;
      }
      anNets.push_back(nNet);
    }
  }
  // Empty only when w has no words from nFirst on, since Expand always returns at least one name.
  if (anNets.empty()) {
    strError = w[0] + ": no pins";
    return false;
  }
  return true;
}

// Handles two line shapes. If w[1] already names a parallel flash, the line connects pins to it.
// Otherwise it declares a new chip, so a chip's declaration must come before its pin lines.
bool CSimBoard::ParseFlash(const std::vector<std::string>& w, std::string& strError) {
  if (w.size() < 3) {
    strError = "flash: too few words";
    return false;
  }
  const int nFlash = FindFlash(w[1]);
  if (nFlash >= 0) {
    // flash NAME SIGNAL T...: consecutive address or data bits from the one named.
    CSimFlash& flash = *m_apFlashes[static_cast<std::size_t>(nFlash)];
    std::string strSignal = w[2];
    // Signal names are upper-cased before lookup, so their case in the board file does not matter.
    for (char& c : strSignal)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int nSlot = CSimFlash::PinSlot(strSignal);
    if (nSlot < 0) {
      strError = "flash " + w[1] + ": unknown signal " + w[2];
      return false;
    }
    std::vector<int> anNets;
    if (!FlashTargets(w, 3, anNets, strError)) return false;
    // Pins fill consecutive slots from nSlot, but not past the end of the group. An address signal
    // may run up to the first data slot and a data signal up to kPinCe. A slot from kPinCe on
    // takes exactly one pin.
    const int nEnd = nSlot < CSimFlash::kPinD0   ? CSimFlash::kPinD0
                     : nSlot < CSimFlash::kPinCe ? CSimFlash::kPinCe
                                                 : nSlot + 1;
    if (nSlot + static_cast<int>(anNets.size()) > nEnd) {
      strError = "flash " + w[1] + ": too many pins for " + w[2];
      return false;
    }
    for (std::size_t k = 0; k < anNets.size(); ++k) {
      int& nPart = flash.m_anPinPart[nSlot + static_cast<int>(k)];
      // Each slot accepts one connection across all lines; a repeat is refused.
      if (nPart >= 0) {
        strError = "flash " + w[1] + ": a signal connected twice";
        return false;
      }
      nPart = AddPart(Part{Part::kFlashPin, "", anNets[k], {}, nSlot + static_cast<int>(k), nFlash});
    }
    return true;
  }

  // flash NAME KIND WIDTH SIZE [options]
  if (FindSpiFlash(w[1]) >= 0) {
    // Parallel and SPI flashes share one name space. No parallel flash has this name, so only an
    // SPI one can clash here.
    strError = "flash " + w[1] + ": name used twice";
    return false;
  }
  // A declaration needs at least the name, kind, width and size words; options follow from w[5].
  if (w[1].find('.') != std::string::npos || w.size() < 5) {
    strError = "flash: expected NAME amd|intel|jedec x8|x16|x8x16 SIZE";
    return false;
  }
  FlashConfig config;
  if (w[2] == "amd") {
    config.eKind = FlashConfig::kAmd;
  } else if (w[2] == "intel") {
    config.eKind = FlashConfig::kIntel;
  } else if (w[2] == "jedec") {
    config.eKind = FlashConfig::kJedec;
  } else {
    strError = "flash kind must be amd, intel or jedec";
    return false;
  }
  if (w[3] == "x8" || w[3] == "x16" || w[3] == "x8x16") {
    // x8x16 is a 16-bit part that can also be driven byte-wide.
    config.nWidth = w[3] == "x8" ? 8 : 16;
    config.bByteCapable = w[3] == "x8x16";
  } else {
    strError = "flash width must be x8, x16 or x8x16";
    return false;
  }
  std::uint64_t nSize = 0;
  // The array is one flat buffer, so the size has a ceiling well above any
  // demo part's.
  if (!ParseSize(w[4], nSize) || nSize < 256 || nSize > 64 * 1024 * 1024 || (nSize & (nSize - 1)) != 0) {
    strError = "flash size must be a power of two from 256 bytes to 64M";
    return false;
  }
  config.nSize = static_cast<std::uint32_t>(nSize);
  if (config.eKind == FlashConfig::kIntel)
    config.anTypExp[3] = 0;  // no chip erase
  else
    config.anTypExp[3] = 11;
  for (std::size_t i = 5; i < w.size();) {
    const std::string& k = w[i];
    // Reads n byte values after the keyword and moves i past them on success. Too few words, or a
    // value above 255, returns false and ends the parse.
    auto bytes = [&](std::size_t n, std::uint8_t* p) {
      if (i + n >= w.size()) return false;
      for (std::size_t j = 0; j < n; ++j)
        if (!ParseByte(w[i + 1 + j], p[j])) return false;
      i += n + 1;
      return true;
    };
    bool bOk = true;
    if (k == "id") {
      std::uint64_t v = 0;
      std::size_t n = 0;
      std::uint16_t an[4] = {0, 0, 0, 0};
      // Reads up to four 16-bit values and stops at the first word that is not one, which may be
      // the next option's keyword. "id 1 34 locked" takes 1 as the manufacturer and 34 as the
      // first device code, leaves the other two at 0, then continues at "locked". Only two or four
      // values are accepted.
      while (n < 4 && i + 1 + n < w.size() && ParseUnsigned(w[i + 1 + n], v) && v <= 0xFFFF)
        an[n++] = static_cast<std::uint16_t>(v);
      bOk = n == 2 || n == 4;
      config.nMfr = an[0];
      std::copy(an + 1, an + 4, config.anDevice);
      i += n + 1;
    } else if (k == "blocks" && i + 1 < w.size()) {
      // COUNTxSIZE[,COUNTxSIZE...], from the lowest address up
      config.aRegions.clear();
      // The trailing comma lets the loop find the last item. Each block size must be at least 128
      // and a multiple of 128, and above 128 a multiple of 256. For example, 8x8K,63x64K gives
      // 65536 + 4128768 bytes, which is 4M.
      std::string s = w[i + 1] + ",";
      for (std::size_t nStart = 0, nComma; bOk && (nComma = s.find(',', nStart)) != std::string::npos;
           nStart = nComma + 1) {
        const std::string strItem = s.substr(nStart, nComma - nStart);
        const auto nX = strItem.find('x');
        std::uint64_t nCount = 0, nBlock = 0;
        bOk = nX != std::string::npos && ParseUnsigned(strItem.substr(0, nX), nCount) &&
              ParseSize(strItem.substr(nX + 1), nBlock) && nCount >= 1 && nCount <= 65536 && nBlock >= 128 &&
              nBlock % 128 == 0 && (nBlock == 128 || nBlock % 256 == 0);
        if (bOk)
          config.aRegions.push_back(
              FlashRegion{static_cast<std::uint32_t>(nCount), static_cast<std::uint32_t>(nBlock)});
      }
      i += 2;
    } else if (k == "buffer" && i + 1 < w.size()) {
      std::uint64_t n = 0;
      // The write buffer must be a power of two from 2 to 4096 bytes.
      bOk = ParseSize(w[i + 1], n) && n >= 2 && n <= 4096 && (n & (n - 1)) == 0;
      config.nBufferBytes = static_cast<std::uint32_t>(n);
      i += 2;
    } else if (k == "times") {
      // Four exponent bytes. Their bounds (24 for times, 8 for maximum factors) are checked only
      // after all options are read.
      bOk = bytes(4, config.anTypExp);
    } else if (k == "max") {
      bOk = bytes(4, config.anMaxExp);
    } else if (k == "vcc" || k == "vpp") {
      std::uint8_t& nMin = k == "vcc" ? config.nVccMin : config.nVppMin;
      std::uint8_t& nMax = k == "vcc" ? config.nVccMax : config.nVppMax;
      // A pair that does not parse whole refuses the line and stores nothing.
      std::uint8_t an[2] = {0, 0};
      bOk = bytes(2, an);
      if (bOk) nMin = an[0], nMax = an[1];
    } else if (k == "locked") {
      // A flag without a value, so it consumes only its own word.
      config.bLockedAtPowerUp = true;
      ++i;
    } else {
      // An unknown keyword refuses the line, and so does blocks or buffer without a value word.
      bOk = false;
    }
    if (!bOk) {
      strError = "flash: bad option " + k;
      return false;
    }
  }
  if (config.aRegions.empty()) {
    // Without a blocks option, the array is split into equal blocks of 64K, or into one block when
    // it is smaller. So 4M gives 64 blocks of 64K, and 256 bytes gives one block of 256.
    const std::uint32_t nBlock = std::min<std::uint32_t>(config.nSize, 64 * 1024);
    config.aRegions.push_back(FlashRegion{config.nSize / nBlock, nBlock});
  }
  std::uint64_t nTotal = 0;
  for (const FlashRegion& r : config.aRegions) nTotal += std::uint64_t{r.nCount} * r.nSize;
  // Applies to given and default regions alike; 8x8K,63x64K on a 4M part passes.
  if (nTotal != config.nSize || config.aRegions.size() > 4) {
    strError = "flash " + w[1] + ": at most 4 block regions, adding up to the size";
    return false;
  }
  for (int k = 0; k < 4; ++k) {
    if (config.anTypExp[k] > 24 || config.anMaxExp[k] > 8) {
      strError = "flash " + w[1] + ": times above 2^24, or maximum factors above 2^8";
      return false;
    }
  }
  // The buffer is compared only with the first region, which holds the blocks at the lowest
  // addresses.
  if (config.nBufferBytes > config.aRegions[0].nSize) {
    strError = "flash " + w[1] + ": write buffer larger than a block";
    return false;
  }
  m_apFlashes.push_back(std::make_unique<CSimFlash>(w[1], config));
  return true;
}

bool CSimBoard::ParseSpiFlash(const std::vector<std::string>& w, std::string& strError) {
  if (w.size() < 3) {
    strError = "spiflash: expected NAME KIND [size SIZE] [id BYTES] [devid BYTE] or NAME SIGNAL PIN";
    return false;
  }
  // As with parallel flashes, an existing name makes this a pin line. Here each signal takes
  // exactly one pin, so a range word that expands to several names fails.
  if (const int nFlash = FindSpiFlash(w[1]); nFlash >= 0) {
    // spiflash NAME SIGNAL T: one pin a line.
    CSimSpiFlash& flash = *m_apSpiFlashes[static_cast<std::size_t>(nFlash)];
    std::string strSignal = w[2];
    for (char& c : strSignal)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int nSlot = CSimSpiFlash::PinSlot(strSignal);
    if (nSlot < 0) {
      strError = "spiflash " + w[1] + ": unknown signal " + w[2] + " (SI, SO, SCK, CE, WP or HOLD)";
      return false;
    }
    std::vector<int> anNets;
    if (!FlashTargets(w, 3, anNets, strError)) return false;
    if (anNets.size() != 1) {
      strError = "spiflash " + w[1] + ": one pin for " + w[2];
      return false;
    }
    if (flash.m_anPinPart[nSlot] >= 0) {
      strError = "spiflash " + w[1] + ": " + w[2] + " connected twice";
      return false;
    }
    flash.m_anPinPart[nSlot] = AddPart(Part{Part::kSpiPin, "", anNets[0], {}, nSlot, nFlash});
    return true;
  }
  // The name must not belong to a parallel flash, and a dotted name is refused.
  if (w[1].find('.') != std::string::npos || FindFlash(w[1]) >= 0) {
    strError = "spiflash " + w[1] + ": name used twice or holds a dot";
    return false;
  }
  SpiFlashConfig config;
  // ForName fills in the defaults for the kind; the options below then change them.
  if (!SpiFlashConfig::ForName(w[2], config)) {
    strError = "spiflash kind must be default, config-register, signature, byte-program or page-addressed";
    return false;
  }
  // Options act in their order: a size after an id sets the capacity bytes again.
  for (std::size_t i = 3; i < w.size();) {
    const std::string& k = w[i];
    // Every option needs at least one word after its keyword.
    bool bOk = i + 1 < w.size();
    if (bOk && k == "size") {
      std::uint64_t nSize = 0;
      // SetSize can refuse a size the kind does not allow, and that fails the line.
      bOk = ParseSize(w[i + 1], nSize) && config.SetSize(static_cast<std::uint32_t>(nSize));
      i += 2;
    } else if (bOk && k == "id") {
      std::uint8_t anId[5] = {};
      int n = 0;
      // Takes one to five bytes and stops at the first word that is not a byte. Unused entries of
      // anId are stored as 0, and nIdBytes records how many bytes were given.
      while (n < 5 && i + 1 + static_cast<std::size_t>(n) < w.size() &&
             ParseByte(w[i + 1 + static_cast<std::size_t>(n)], anId[n]))
        ++n;
      bOk = n > 0;
      std::copy(anId, anId + 5, config.anId);
      config.nIdBytes = n;
      i += static_cast<std::size_t>(n) + 1;
    } else if (bOk && k == "devid") {
      bOk = ParseByte(w[i + 1], config.nDeviceId);
      i += 2;
    } else {
      bOk = false;
    }
    if (!bOk) {
      strError = "spiflash " + w[1] + ": bad option " + k +
                 " (size: a power of two from 64K to 16M, for default, config-register and signature parts;"
                 " id: one to five bytes; devid: one byte)";
      return false;
    }
  }
  m_apSpiFlashes.push_back(std::make_unique<CSimSpiFlash>(w[1], config));
  return true;
}

// A latch is built up over several lines that share its name: one le line for the enable, plus d
// and q lines that each append bits.
bool CSimBoard::ParseLatch(const std::vector<std::string>& w, std::string& strError) {
  if (w.size() < 4 || w[1].find('.') != std::string::npos) {
    strError = "latch: expected NAME le|d|q PINS";
    return false;
  }
  std::size_t nLatch = 0;
  while (nLatch < m_aLatches.size() && m_aLatches[nLatch].strName != w[1]) ++nLatch;
  const bool bNew = nLatch == m_aLatches.size();
  // A new latch starts with no enable part and an active-high enable.
  if (bNew) m_aLatches.push_back(Latch{w[1], -1, 1, {}, {}, {}, -1, {}});
  Latch& latch = m_aLatches[nLatch];
  const int nIndex = static_cast<int>(nLatch);
  // A line that fails leaves no half-made latch behind.
  auto fail = [&](const std::string& strWhy) {
    // An empty reason keeps the message that FlashTargets already wrote.
    if (!strWhy.empty()) strError = strWhy;
    if (bNew) m_aLatches.pop_back();
    return false;
  };
  std::vector<std::string> words = w;
  if (w[2] == "le") {
    int nActive = 1;
    // An optional last word, high or low, sets the enable's active level. It is only looked for
    // when the line has exactly one pin word, and it is dropped from the copy before the pins are
    // parsed.
    if (w.size() == 5 && (w[4] == "high" || w[4] == "low")) {
      nActive = w[4] == "high" ? 1 : 0;
      words.pop_back();
    }
    std::vector<int> anNets;
    if (!FlashTargets(words, 3, anNets, strError)) return fail("");
    // Exactly one enable pin, and a latch accepts only one le line.
    if (anNets.size() != 1 || latch.nLePart >= 0) return fail("latch " + w[1] + ": one enable");
    latch.nLeActive = nActive;
    latch.nLePart = AddPart(Part{Part::kLatchIn, "", anNets[0], {}, -1, nIndex});
    return true;
  }
  if (w[2] != "d" && w[2] != "q") return fail("latch: expected le, d or q");
  std::vector<int> anNets;
  if (!FlashTargets(words, 3, anNets, strError)) return fail("");
  std::vector<int>& anParts = w[2] == "d" ? latch.anInPart : latch.anOutPart;
  for (int nNet : anNets) {
    // Bit numbers continue from earlier lines, so "d A(0..3)" followed by "d A(4..7)" gives bits 0
    // to 7 in that order.
    const int nBit = static_cast<int>(anParts.size());
    anParts.push_back(AddPart(Part{w[2] == "d" ? Part::kLatchIn : Part::kLatchOut, "", nNet, {}, nBit, nIndex}));
  }
  // Keeps one held output level per q pin; bits added now start at 0.
  latch.anQ.resize(latch.anOutPart.size(), 0);
  return true;
}

bool CSimBoard::ParseFlashFault(const std::vector<std::string>& w, std::string& strError) {
  // The usage text is set up front so that every bare return false below reports it; it is cleared
  // on success.
  strError =
      "fault flash: expected NAME stuck OFFSET MASK 0|1, erasetimeout, neverready, lockstuck, "
      "programerror or eraseerror";
  if (w.size() < 4) return false;
  const int nFlash = FindFlash(w[2]);
  // SPI names are checked first. Declarations refuse a name already used by the other kind, so at
  // most one of the two lookups succeeds.
  if (const int nSpi = FindSpiFlash(w[2]); nSpi >= 0) {
    SpiFlashFaults& f = m_apSpiFlashes[static_cast<std::size_t>(nSpi)]->m_faults;
    // SPI faults take no arguments, so the line must have exactly four words.
    bool* p = w.size() != 4                 ? nullptr
              : w[3] == "stuckbusy"         ? &f.bStuckBusy
              : w[3] == "nochip"            ? &f.bNoChip
              : w[3] == "protected"         ? &f.bProtected
                                            : nullptr;
    if (!p) {
      strError = "fault flash: expected NAME stuckbusy, nochip or protected for an SPI flash";
      return false;
    }
    *p = true;
    strError.clear();
    return true;
  }
  if (nFlash < 0) {
    strError = "fault flash: unknown flash " + w[2];
    return false;
  }
  FlashFaults& f = m_apFlashes[static_cast<std::size_t>(nFlash)]->m_faults;
  const std::string& k = w[3];
  if (k == "stuck") {
    std::uint64_t nOffset = 0, nMask = 0;
    // stuck needs an offset within 32 bits, a nonzero 8-bit mask and a level of 0 or 1. Each such
    // line adds another entry.
    if (w.size() != 7 || !ParseUnsigned(w[4], nOffset) || nOffset > 0xFFFFFFFFu || !ParseUnsigned(w[5], nMask) ||
        nMask == 0 || nMask > 0xFF || (w[6] != "0" && w[6] != "1"))
      return false;
    f.aStuck.push_back(FlashFaults::Stuck{static_cast<std::uint32_t>(nOffset), static_cast<std::uint8_t>(nMask),
                                          static_cast<std::uint8_t>(w[6] == "1")});
    strError.clear();
    return true;
  }
  if (w.size() != 4) return false;
  // These faults take no argument; this code only ever sets the chosen flag.
  bool* p = k == "erasetimeout"   ? &f.bEraseTimeout
            : k == "neverready"   ? &f.bNeverReady
            : k == "lockstuck"    ? &f.bLockStuck
            : k == "programerror" ? &f.bProgramError
            : k == "eraseerror"   ? &f.bEraseError
                                  : nullptr;
  if (!p) return false;
  *p = true;
  strError.clear();
  return true;
}

// Copies each pin part's net into the chips' and latches' net tables, with -1 for a pin never
// connected. CheckPins problems are recorded as errors but the chip is kept.
void CSimBoard::ResolveParts() {
  for (auto& pFlash : m_apFlashes) {
    pFlash->SetSlow(m_bSlow);
    for (int i = 0; i < CSimFlash::kPinCount; ++i)
      pFlash->m_anPinNet[i] =
          pFlash->m_anPinPart[i] < 0 ? -1 : m_aParts[static_cast<std::size_t>(pFlash->m_anPinPart[i])].nNet;
    if (std::string strError = pFlash->CheckPins(); !strError.empty()) m_astrErrors.push_back(strError);
  }
  for (auto& pFlash : m_apSpiFlashes) {
    pFlash->SetSlow(m_bSlow);
    for (int i = 0; i < CSimSpiFlash::kPinCount; ++i)
      pFlash->m_anPinNet[i] =
          pFlash->m_anPinPart[i] < 0 ? -1 : m_aParts[static_cast<std::size_t>(pFlash->m_anPinPart[i])].nNet;
    if (std::string strError = pFlash->CheckPins(); !strError.empty()) m_astrErrors.push_back(strError);
    // Each SPI chip is powered up only after its nets are filled in.
    pFlash->PowerUp();
  }
  for (Latch& latch : m_aLatches) {
    latch.nLeNet = latch.nLePart < 0 ? -1 : m_aParts[static_cast<std::size_t>(latch.nLePart)].nNet;
    // The input list is rebuilt from scratch, so calling this again does not append duplicates.
    latch.anInNet.clear();
    for (int nPart : latch.anInPart) latch.anInNet.push_back(m_aParts[static_cast<std::size_t>(nPart)].nNet);
    if (latch.nLeNet < 0 || latch.anInPart.size() != latch.anOutPart.size()) {
      m_astrErrors.push_back("latch " + latch.strName + ": needs an enable and as many d as q pins");
      latch.nLeNet = -1;  // never transparent: its outputs stay low
    }
  }
}

// Settles the parts in a fixed order. Parallel flashes read their controls, then transparent
// latches copy their inputs. Every chip then updates at one shared time, and chips driving outputs
// are checked for contention. m_nStamp advances after each stage that may change what parts put on
// the nets.
void CSimBoard::SettleParts() {
  if (m_aLatches.empty() && m_apFlashes.empty() && m_apSpiFlashes.empty()) return;
  for (auto& pFlash : m_apFlashes) pFlash->SeeControls(*this);
  ++m_nStamp;
  for (Latch& latch : m_aLatches) {
    // A latch copies its inputs only while its enable net is at the active level. Otherwise anQ
    // keeps the last values, and a latch without an enable never copies.
    if (latch.nLeNet < 0 || NetLevel(latch.nLeNet) != latch.nLeActive) continue;
    bool bChanged = false;
    for (std::size_t i = 0; i < latch.anInNet.size(); ++i) {
      const int v = NetLevel(latch.anInNet[i]);
      bChanged |= v != latch.anQ[i];
      latch.anQ[i] = v;
    }
    if (bChanged) ++m_nStamp;
  }
  // With only latches on the board, there is nothing timed and nothing driving to check.
  if (m_apFlashes.empty() && m_apSpiFlashes.empty()) return;
  const std::uint64_t nNow = Now();
  // Now() is read once and passed to every chip.
  for (auto& pFlash : m_apSpiFlashes) pFlash->Update(*this, nNow);
  for (auto& pFlash : m_apFlashes) pFlash->Update(*this, nNow);
  ++m_nStamp;
  for (auto& pFlash : m_apSpiFlashes) {
    const int nNet = pFlash->m_anPinNet[CSimSpiFlash::kPinSo];
    int nDrivers = 0;
    // Only a chip that currently drives SO onto a connected net is checked.
    if (!pFlash->DrivesSo() || nNet < 0) continue;
    ResolveNet(nNet, nDrivers);
    // More than one driver counts one contention and ends the settle. A call therefore adds at
    // most one to the counter, and the remaining chips go unchecked.
    if (nDrivers > 1) {
      ++m_nContentions;
      return;
    }
  }
  for (auto& pFlash : m_apFlashes) {
    if (!pFlash->DrivesData()) continue;
    // Only the data bits the chip is currently putting out are checked.
    for (int i = 0; i < pFlash->OutputBits(); ++i) {
      const int nNet = pFlash->m_anPinNet[CSimFlash::kPinD0 + i];
      int nDrivers = 0;
      if (nNet >= 0) ResolveNet(nNet, nDrivers);
      if (nDrivers > 1) {
        ++m_nContentions;
        return;
      }
    }
  }
}

void CSimBoard::SetTckHz(double fHz) {
  // Stores the bit period in picoseconds, rounded: 10 MHz gives 1e12 / 1e7 = 100000 ps. Rates
  // below 1 Hz are ignored and the old period stays.
  if (fHz >= 1.0) m_nPsPerBit = static_cast<std::uint64_t>(1e12 / fHz + 0.5);
}

std::uint64_t CSimBoard::Now() {
  // Unless scans drive the clock, virtual time catches up with the wall time since start but never
  // moves back. The picosecond count is returned in whole nanoseconds.
  if (!m_bClockScans) {
    const auto nWall =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_tStart).count();
    const std::uint64_t nWallPs = static_cast<std::uint64_t>(nWall) * 1000;
    if (nWallPs > m_nTimePs) m_nTimePs = nWallPs;
  }
  return m_nTimePs / 1000;
}

CSimBoard::Counters CSimBoard::GetCounters() {
  Counters c;
  c.nScans = m_nScans;
  // The write count adds latched parallel writes to SPI commands.
  for (const auto& pFlash : m_apFlashes) c.nWrites += pFlash->LatchedWrites();
  for (const auto& pFlash : m_apSpiFlashes) c.nWrites += pFlash->Commands();
  c.nContentions = m_nContentions;
  // Reading the time through Now() can itself advance the virtual clock.
  c.nTimeNs = Now();
  return c;
}

bool CSimBoard::WriteCounters(const std::string& strPath) {
  const Counters c = GetCounters();
  std::FILE* f = std::fopen(strPath.c_str(), "w");
  if (!f) return false;
  // One "name value" line per counter. Returns false when the file cannot be opened or closing it
  // fails.
  std::fprintf(f, "scans %llu\nwrites %llu\ncontentions %llu\ntime_ns %llu\n",
               static_cast<unsigned long long>(c.nScans), static_cast<unsigned long long>(c.nWrites),
               static_cast<unsigned long long>(c.nContentions), static_cast<unsigned long long>(c.nTimeNs));
  return std::fclose(f) == 0;
}

}  // namespace tavrin::podsim
