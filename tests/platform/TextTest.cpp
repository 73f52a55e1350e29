#include "platform/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

namespace tavrin {
namespace text_test {

TEST(Text, ParseLeadingIntReadsAsAtoiDoes) {
  struct Case {
    std::string_view text;
    int expected;
  };
  const Case cases[] = {
      {"42", 42},
      {"007", 7},
      {" \t\n-17", -17},   // any leading white space, then the sign
      {"+8", 8},
      {"12abc", 12},       // stops at the first non-digit
      {"1 2", 1},
      {"0x1F", 0},         // decimal only
      {"3.9", 3},
      {"", 0},
      {"abc", 0},          // no digits
      {"-", 0},
      {"+-3", 0},          // one sign at most
      {"- 3", 0},          // no blank between sign and digits
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},  // saturates instead of wrapping
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
      {std::string_view("123", 2), 12},  // the view's length, not a terminator, ends it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseLeadingInt(c.text), c.expected);
  }
}

TEST(Text, CaseChangesOnlyTouchAsciiLetters) {
  // UTF-8 "é" and Latin-1 "é" must come through as the same bytes.
  const std::string mixed = "abz AZ 09_\xC3\xA9\xE9\xFF";
  EXPECT_EQ(AsciiUpper(mixed), "ABZ AZ 09_\xC3\xA9\xE9\xFF");
  EXPECT_EQ(AsciiLower(mixed), "abz az 09_\xC3\xA9\xE9\xFF");
  EXPECT_EQ(AsciiUpperChar('q'), 'Q');
  EXPECT_EQ(AsciiUpperChar('\xE9'), '\xE9');
  EXPECT_EQ(AsciiUpperChar('{'), '{');  // the byte after z
  EXPECT_EQ(AsciiUpperChar('`'), '`');  // the byte before a
}

TEST(Text, TrimRemovesBlanksAndTabsAtTheEnds) {
  struct Case {
    std::string_view text;
    const char* left;
    const char* right;
    const char* both;
  };
  const Case cases[] = {
      {" \ta b\t ", "a b\t ", " \ta b", "a b"},
      {"", "", "", ""},
      {" \t ", "", "", ""},
      {"x\r\n", "x\r\n", "x\r\n", "x\r\n"},  // line ends are not blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(TrimRight(c.text), c.right);
    EXPECT_EQ(Trim(c.text), c.both);
  }
}

// An edit's limit counts whole characters or the bytes of a scan-file line; a
// line break is one either way, and a cut never splits a character or a CR LF.
TEST(Text, LimitCountsWholeCharactersOrFileBytes) {
  const std::string e = "\xC3\xA9";          // e acute, two bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // a four-byte character
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  constexpr TextLimitUnit kChars = TextLimitUnit::Characters;
  constexpr TextLimitUnit kBytes = TextLimitUnit::FileBytes;
  const struct Case {
    const char* what;
    std::string text;
    TextLimitUnit unit;
    size_t limit;
    size_t length;  // the text's length in the unit
    size_t kept;    // bytes kept by a cut at the limit
  } cases[] = {
      {"ASCII", "abcdef", kChars, 4, 6, 4},
      {"81 accented letters keep 80 whole", times(e, 81), kChars, 80, 81, 160},
      {"after one ASCII letter", "a" + times(e, 80), kChars, 80, 81, 159},
      {"a four-byte character is one", "a" + clef + "b", kChars, 2, 3, 5},
      {"bytes: an accented letter does not fit in one byte", "a" + times(e, 3), kBytes, 4, 7, 3},
      {"bytes: nor a four-byte character in three", clef + clef, kBytes, 7, 8, 4},
      {"CR LF is one", "a\r\nb\nc\rd", kChars, 3, 7, 4},
      {"CR LF is one byte", "ab\r\n" + times(e, 2), kBytes, 5, 7, 6},
      {"CR LF is kept whole", "ab\r\nc", kBytes, 3, 4, 4},
      {"text that is no UTF-8 counts its bytes", "\xE9\xE9\xE9", kChars, 2, 3, 2},
      {"within the limit nothing goes", times(e, 5), kBytes, 10, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.length, TextLimitLength(c.text, c.unit));
    EXPECT_EQ(c.kept, TextLimitCut(c.text, c.limit, c.unit));
  }
}

TEST(Text, FormatWritesTheWholeResult) {
  EXPECT_EQ(Format("%s=%d", "count", -5), "count=-5");
  EXPECT_EQ(Format("%08X|%-4s|%.2f", 0xBEEFu, "ab", 2.5), "0000BEEF|ab  |2.50");
  EXPECT_EQ(Format("%s", ""), "");
  const std::string longText(10000, 'x');
  EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
}

}  // namespace text_test
}  // namespace tavrin
