#pragma once
// Text helpers the readers and writers share: ASCII-only case and trimming,
// the leading-number parse that `atoi` does, and printf-style formatting.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// Upper-cases a-z only; other bytes (UTF-8 or Latin-1 alike) stay as they are.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
char AsciiUpperChar(char c);

// A blank or a tab; IsBlankOrLineEnd also takes CR and LF. Inline, as the readers
// call them for every character.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsBlankOrLineEnd(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }

inline bool Contains(const std::string& strText, const char* pszPart) {
  return strText.find(pszPart) != std::string::npos;
}

// Blanks and tabs.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

// Each tab as three blanks, the way the text viewers show a line.
std::string ExpandTabs(const std::string& strLine);

// Reads as atoi does: leading white space, an optional sign, then decimal digits up
// to the first other character; no digits gives 0. Values beyond int saturate
// instead of overflowing.
int ParseLeadingInt(std::string_view text);

// "0x" and lower-case hexadecimal digits, as the setup files write numbers.
std::string LowerHex(std::uint32_t n);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavrin
