/*
 * Checks that CTextLines keeps empty lines and reads them by index and by iteration, and that a
 * copy compares by contents. It also checks that Truncate keeps at most the given count of leading
 * lines.
 */
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {
namespace text_lines_test {

// Each string_view is copied into a std::string so the result can be compared with a plain vector.
std::vector<std::string> All(const CTextLines& lines) {
  std::vector<std::string> all;
  for (std::string_view line : lines) all.emplace_back(line);
  return all;
}

TEST(TextLines, KeepsEveryLineEmptyOnesIncludedAndCutsToACount) {
  CTextLines lines{"entity X is", "", "", "\tport (A : in bit);", ""};
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "entity X is");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], "\tport (A : in bit);");
  EXPECT_EQ(lines[4], "");

  CTextLines copy = lines;
  copy.Truncate(4);
  EXPECT_EQ(All(copy), (std::vector<std::string>{"entity X is", "", "", "\tport (A : in bit);"}));
  // The copy changes independently of the original, so after truncating the copy the two differ;
  // pushing the empty line back makes them equal again.
  EXPECT_NE(copy, lines);
  copy.push_back("");
  EXPECT_EQ(copy, lines);
  // More than it holds keeps them all; none leaves it empty.
  copy.Truncate(9);
  EXPECT_EQ(copy.size(), 5u);
  copy.Truncate(0);
  EXPECT_TRUE(copy.empty());
  copy.push_back("again");
  EXPECT_EQ(All(copy), (std::vector<std::string>{"again"}));
}

}  // namespace text_lines_test
}  // namespace tavrin
