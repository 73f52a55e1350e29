/*
 * Text helpers shared by the readers and writers. Case changes and trimming touch only ASCII
 * letters, blanks and tabs. ParseLeadingInt reads a number the way atoi does but saturates instead
 * of overflowing. Utf8SequenceAt decides what counts as one character, and ForEachLimitElement
 * walks the text by line breaks and characters so that TextLimitLength and TextLimitCut count it
 * the same way. Format measures its output first, then prints into a string of exactly that size.
 */
#include "platform/Text.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

namespace tavrin {

char AsciiUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpperChar(c);
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string TrimLeft(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string ExpandTabs(const std::string& strLine) {
  std::string strText;
  for (char c : strLine) {
    // Every tab becomes three blanks wherever it stands, with no tab stops, so "a\tb" becomes "a
    // b".
    if (c == '\t') strText += "   ";
    else strText += c;
  }
  return strText;
}

int ParseLeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping at INT_MAX + 1 keeps a long run of digits from overflowing long long, and still
    // lets "-2147483648" negate to exactly INT_MIN. "99999999999" clamps to 2147483648 and returns
    // INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

// The length of the well-formed UTF-8 sequence at i, 0 when none starts there.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  // Past the end, byte gives 0, so a sequence cut short by the end of the text fails cont and
  // yields 0 instead of reading out of range.
  const auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
  const auto cont = [&](size_t k) { return (byte(k) & 0xC0u) == 0x80u; };
  const unsigned b0 = byte(0), b1 = byte(1);
  if (b0 < 0x80) return 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // No overlong forms, no surrogates.
    const bool bSecond = b0 == 0xE0 ? b1 >= 0xA0 : b0 == 0xED ? b1 <= 0x9F : true;
    return cont(1) && bSecond && cont(2) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    // No overlong forms, nothing beyond U+10FFFF.
    const bool bSecond = b0 == 0xF0 ? b1 >= 0x90 : b0 == 0xF4 ? b1 <= 0x8F : true;
    return cont(1) && bSecond && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Calls take(bytes, length) for each line break and each character in turn,
// until it returns false.
template <class Take>
void ForEachLimitElement(std::string_view text, TextLimitUnit unit, Take take) {
  // Validity is decided once for the whole text. A single bad byte anywhere makes every element
  // one byte, even the well-formed sequences.
  const bool bUtf8 = IsValidUtf8(text);
  for (size_t i = 0; i < text.size();) {
    size_t nBytes = 1, nLength = 1;
    // CR LF is one element of two bytes. A lone CR or LF is one byte, and in both cases the length
    // is 1 in either unit.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      nBytes = 2;
    } else if (text[i] != '\r' && text[i] != '\n') {
      if (bUtf8) nBytes = Utf8SequenceAt(text, i);
      if (unit == TextLimitUnit::FileBytes) nLength = nBytes;
    }
    if (!take(nBytes, nLength)) return;
    i += nBytes;
  }
}

}  // namespace

size_t TextLimitLength(std::string_view text, TextLimitUnit unit) {
  size_t nTotal = 0;
  ForEachLimitElement(text, unit, [&](size_t, size_t nLength) {
    nTotal += nLength;
    return true;
  });
  return nTotal;
}

size_t TextLimitCut(std::string_view text, size_t nLimit, TextLimitUnit unit) {
  size_t nUsed = 0, nKept = 0;
  ForEachLimitElement(text, unit, [&](size_t nBytes, size_t nLength) {
    // Elements are kept whole or not at all. For "ab\r\nc" with limit 3 in Characters, a, b and CR
    // LF use 3 and keep 4 bytes; c would make 4, so the walk stops and 4 is returned.
    if (nUsed + nLength > nLimit) return false;
    nUsed += nLength;
    nKept += nBytes;
    return true;
  });
  return nKept;
}

std::string ShortNameForMessage(const std::string& str) {
  constexpr size_t kShown = 40;
  const size_t n = TextLimitCut(str, kShown, TextLimitUnit::Characters);
  // n is a byte count, so "..." is added only when the cut really dropped something.
  return n < str.size() ? str.substr(0, n) + "..." : str;
}

std::string LowerHex(std::uint32_t n) { return Format("0x%x", static_cast<unsigned>(n)); }

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // The first call only measures. It uses a copy because a va_list that has been consumed cannot
  // be used again. A negative or zero result leaves the string empty.
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (needed > 0) {
    out.resize(static_cast<size_t>(needed));
    // size + 1 lets vsnprintf put its terminator in the string's end slot, so the last character
    // is not lost.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

}  // namespace tavrin
