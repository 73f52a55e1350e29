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

TEST(Text, FormatWritesTheWholeResult) {
  EXPECT_EQ(Format("%s=%d", "count", -5), "count=-5");
  EXPECT_EQ(Format("%08X|%-4s|%.2f", 0xBEEFu, "ab", 2.5), "0000BEEF|ab  |2.50");
  EXPECT_EQ(Format("%s", ""), "");
  const std::string longText(10000, 'x');
  EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
}

}  // namespace text_test
}  // namespace tavrin
