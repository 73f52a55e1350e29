#include "platform/FileClaim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devicedialogs/TempFolder.h"
#include "platform/SafeFileWriter.h"

namespace tavrin {
namespace file_claim_test {

namespace fs = std::filesystem;
using test::CTempFolder;
using Result = CFileClaim::Result;

TEST(FileClaim, MakesTheNameEmptyAndNoSecondClaimGetsIt) {
  CTempFolder dir;
  const std::string path = dir.Path() + "run_0000.log";
  CFileClaim first;
  ASSERT_EQ(Result::Claimed, first.Claim(path));
  EXPECT_TRUE(first.Holds(path));
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(0u, fs::file_size(path));

  CFileClaim second;
  EXPECT_EQ(Result::Taken, second.Claim(path));
  EXPECT_FALSE(second.Holds(path));
  // A link at the name is taken too; where it points is not made.
  fs::create_symlink(dir.Path() + "elsewhere.log", dir.Path() + "link.log");
  EXPECT_EQ(Result::Taken, second.Claim(dir.Path() + "link.log"));
  EXPECT_FALSE(fs::exists(dir.Path() + "elsewhere.log"));
  // No folder, nothing made.
  EXPECT_EQ(Result::Failed, second.Claim(dir.Path() + "gone/run_0000.log"));
  EXPECT_FALSE(fs::exists(dir.Path() + "gone"));
}

// Only the empty file the claim made goes when the claim is given up.
TEST(FileClaim, GivingUpRemovesOnlyTheUnwrittenFile) {
  CTempFolder dir;
  const std::string unwritten = dir.Path() + "a.log";
  const std::string written = dir.Path() + "b.log";
  const std::string kept = dir.Path() + "c.log";
  {
    CFileClaim claim;
    ASSERT_EQ(Result::Claimed, claim.Claim(unwritten));
    // A second claim gives up the first.
    ASSERT_EQ(Result::Claimed, claim.Claim(written));
    EXPECT_FALSE(fs::exists(unwritten));
    // Written over, as the safe writer writes: another file by then.
    ASSERT_TRUE(WriteWholeFile(written, "lines\r\n"));
    claim.Release();
    EXPECT_TRUE(fs::exists(written));

    ASSERT_EQ(Result::Claimed, claim.Claim(kept));
    claim.Keep();
    claim.Release();
    EXPECT_TRUE(fs::exists(kept));
  }

  // The claim's end gives up an unwritten claim too.
  {
    CFileClaim claim;
    ASSERT_EQ(Result::Claimed, claim.Claim(unwritten));
  }
  EXPECT_FALSE(fs::exists(unwritten));
}

}  // namespace file_claim_test
}  // namespace tavrin
