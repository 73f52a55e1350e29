#pragma once
// Text helpers the readers and writers share: ASCII-only case and trimming,
// the leading-number parse that `atoi` does, and printf-style formatting.
#include <cstddef>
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

// How an edit's text limit counts. Either way a line break is one, whether it is
// CR LF or a lone CR or LF, and a character is never cut in two: a whole UTF-8
// sequence when the text is valid UTF-8, else a byte, as the windows show it.
enum class TextLimitUnit {
  Characters,
  // Bytes of a one-line scan-file record, which holds a line break as one CR.
  FileBytes,
};
// The text's length in the unit.
size_t TextLimitLength(std::string_view text, TextLimitUnit unit);
// The bytes of the longest start of the text that is at most nLimit long in the unit.
size_t TextLimitCut(std::string_view text, size_t nLimit, TextLimitUnit unit);
// A name for a message: whole when it is short, else its first 40 characters
// and "...", so that a name which is itself an over-long text cannot swamp it.
std::string ShortNameForMessage(const std::string& str);

// "0x" and lower-case hexadecimal digits, as the setup files write numbers.
std::string LowerHex(std::uint32_t n);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavrin
