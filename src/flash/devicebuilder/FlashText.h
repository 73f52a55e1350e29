#pragma once
// The checks of hexadecimal and decimal texts that the flash device file's two
// readers, the builder's save check and its Device Geometry page share, so that
// the builder never writes a value the engine refuses.
#include <string>
#include <string_view>

namespace tavrin::flashtext {

// Upper-cased; a leading "0X" dropped when the text is longer than one character.
std::string StripHexPrefix(std::string_view text);
// After StripHexPrefix: at most nMaxDigits characters, all hexadecimal digits. Empty passes.
bool IsHexNumber(std::string_view text, int nMaxDigits);
// Every character from the right is worth 16^k times its digit: A-F 10-15, 0-9 their
// value, anything else 0 (so a "0X" prefix adds nothing). Wraps past 32 bits.
unsigned HexTextToUInt(std::string_view text);
// Non-empty and every character one of 0-9.
bool IsDigitsOnly(std::string_view text);
// The leading decimal number (as atoi reads it) from 1 to 65536.
bool IsValidBlockCount(std::string_view word);
// At most 6 hexadecimal digits after an optional "0x", worth 0x80 or a multiple of
// 0x100 from 0x100 to 0xFFFF00.
bool IsValidBlockSize(std::string_view word);
// Upper-case hexadecimal, zero-padded on the left to at least nWidth digits.
std::string FormatHex(int nValue, int nWidth);
// A device code as files and file names carry it: upper-cased, without "0x",
// zero-padded on the left to four characters; an empty text stays empty.
std::string PadDeviceCode(std::string_view text);
// A decimal field as the file carries it: the number its check read (the leading
// number, as atoi reads it), without the blanks, zeros or trailing text that were
// typed around it, which the readers would refuse or split at.
std::string DecimalFieldText(std::string_view text);
// Without leading and trailing white space (blank, tab, CR, LF, VT, FF).
std::string TrimSpace(const std::string& s);

}  // namespace tavrin::flashtext
