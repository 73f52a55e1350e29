/*
 * Small text helpers for hex and decimal field values, built on AsciiUpper and ParseLeadingInt;
 * each works on its argument alone and keeps no state.
 */
#include "flash/devicebuilder/FlashText.h"

#include "platform/Text.h"

namespace tavrin::flashtext {

std::string StripHexPrefix(std::string_view text) {
  std::string s = AsciiUpper(text);
  // "0" alone is kept, while "0x" alone becomes empty.
  if (s.size() > 1 && s.compare(0, 2, "0X") == 0) s.erase(0, 2);
  return s;
}

bool IsHexNumber(std::string_view text, int nMaxDigits) {
  const std::string s = StripHexPrefix(text);
  // The size is compared as a signed number, so a negative nMaxDigits refuses every text; "0x1234"
  // with 4 digits passes as "1234".
  if (static_cast<long long>(s.size()) > nMaxDigits) return false;
  return s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

unsigned HexTextToUInt(std::string_view text) {
  unsigned nValue = 0;
  unsigned nWeight = 1;
  // Right to left, weight times 16 each step: "1A" gives 10*1 + 1*16 = 26.
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = AsciiUpperChar(*it);
    unsigned nDigit = 0;
    if (c >= '0' && c <= '9') nDigit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F') nDigit = static_cast<unsigned>(c - 'A' + 10);
    nValue += nDigit * nWeight;
    nWeight *= 16;
  }
  return nValue;
}

bool IsDigitsOnly(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsValidBlockCount(std::string_view word) {
  const int n = ParseLeadingInt(word);
  return n >= 1 && n <= 65536;
}

bool IsValidBlockSize(std::string_view word) {
  if (!IsHexNumber(word, 6)) return false;
  const unsigned n = HexTextToUInt(word);
  // 0x80 and 0x200 pass; 0x180 fails the remainder test, and 0x0 fails both tests.
  return n == 0x80 || (n >= 0x100 && n <= 0xFFFF00 && n % 0x100 == 0);
}

std::string FormatHex(int nValue, int nWidth) {
  return Format("%0*X", nWidth < 0 ? 0 : nWidth, static_cast<unsigned>(nValue));
}

std::string PadDeviceCode(std::string_view text) {
  std::string s = StripHexPrefix(text);
  // "16" becomes "0016"; longer texts are kept whole.
  if (!s.empty() && s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s;
}

std::string DecimalFieldText(std::string_view text) { return std::to_string(ParseLeadingInt(text)); }

std::string TrimSpace(const std::string& s) {
  const char* const kSpace = " \t\r\n\v\f";
  const size_t first = s.find_first_not_of(kSpace);
  if (first == std::string::npos) return {};
  // "  12\t" gives "12"; text of only white space gives "".
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace tavrin::flashtext
