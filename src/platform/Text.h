#pragma once
// Text helpers the readers and writers share: ASCII-only case and trimming,
// the leading-number parse that `atoi` does, and printf-style formatting.
#include <string>
#include <string_view>

namespace tavrin {

// Upper-cases a-z only; other bytes (UTF-8 or Latin-1 alike) stay as they are.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
char AsciiUpperChar(char c);

// Blanks and tabs.
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

// Reads as atoi does: leading white space, an optional sign, then decimal digits up
// to the first other character; no digits gives 0. Values beyond int saturate
// instead of overflowing.
int ParseLeadingInt(std::string_view text);

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tavrin
