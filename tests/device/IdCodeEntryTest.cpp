/*
 * Checks how SetIdcode splits a 32-character IDCODE pattern into version, part number, maker code
 * and marker, with the maker name left empty. It also checks that a pattern of any other length is
 * refused: the pattern is still stored as given, and all four parts are left empty.
 */
#include "device/IdCodeEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace id_code_entry_test {

TEST(IdCodeEntry, SplitsIdcodeIntoVersionPartMfrAndMarker) {
  // bits 31..28, 27..12, 11..1, 0
  const std::string strIdcode = std::string("X011") + "0110100100110110" + "00001101110" + "1";
  ASSERT_EQ(strIdcode.size(), 32u);

  IdCodeEntry entry;
  EXPECT_TRUE(entry.SetIdcode(strIdcode));

  EXPECT_EQ(entry.m_strVersion, "X011");
  EXPECT_EQ(entry.m_strPartNumber, "0110100100110110");
  EXPECT_EQ(entry.m_strMfrCode, "00001101110");
  EXPECT_EQ(entry.m_strMarker, "1");
  EXPECT_EQ(entry.m_strIdcode, strIdcode);
  EXPECT_TRUE(entry.m_strMfrName.empty());  // the document looks the name up
}

TEST(IdCodeEntry, RefusesPatternOfAnotherLength) {
  for (const std::string& strIdcode : {std::string(31, '1'), std::string(33, '0'), std::string()}) {
    SCOPED_TRACE(strIdcode.size());
    IdCodeEntry entry;
    // The parts are filled from a valid pattern first, so the test shows that a refused call
    // clears them rather than leaving them as they were.
    entry.SetIdcode(std::string(32, '1'));

    EXPECT_FALSE(entry.SetIdcode(strIdcode));
    EXPECT_EQ(entry.m_strIdcode, strIdcode);
    EXPECT_TRUE(entry.m_strVersion.empty());
    EXPECT_TRUE(entry.m_strPartNumber.empty());
    EXPECT_TRUE(entry.m_strMfrCode.empty());
    EXPECT_TRUE(entry.m_strMarker.empty());
  }
}

}  // namespace id_code_entry_test
}  // namespace tavrin
