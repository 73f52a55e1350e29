#include "platform/FileClaim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/SafeFileWriter.h"
#include "support/DeepFolder.h"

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

// A claim that fails says why as a failed write would; one that succeeds, or
// finds the name taken, has no failure to tell.
TEST(FileClaim, FailedClaimGivesItsReason) {
  CTempFolder dir;
  ASSERT_TRUE(WriteWholeFile(dir.Path() + "file", "x"));
  ASSERT_TRUE(WriteWholeFile(dir.Path() + "taken.log", "x"));
  // 4,084 bytes: a name of eleven makes the whole path 4,096, past the system's limit.
  test::CDeepFolder deep(dir.Path() + ".", 4084);
  ASSERT_TRUE(deep.Made());
  const struct {
    const char* what;
    std::string path;
    Result eResult;
    FileWriteResult eReason;
  } cases[] = {
      {"no such folder", dir.Path() + "gone/run_0000.log", Result::Failed, FileWriteResult::FolderMissing},
      {"a file where the folder should be", dir.Path() + "file/run_0000.log", Result::Failed,
       FileWriteResult::FolderMissing},
      {"a whole path past the limit", "", Result::Failed, FileWriteResult::PathTooLong},
      {"taken", dir.Path() + "taken.log", Result::Taken, FileWriteResult::Written},
      {"claimed", dir.Path() + "run_0000.log", Result::Claimed, FileWriteResult::Written},
  };
  CFileClaim claim;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case follows a failure, so that a reason left over would show.
    ASSERT_EQ(Result::Failed, claim.Claim(dir.Path() + "gone/first.log"));
    ASSERT_EQ(FileWriteResult::FolderMissing, claim.FailureReason());
    EXPECT_EQ(c.eResult, claim.Claim(c.path.empty() ? deep.Path() + "/run_0000.log" : c.path));
    EXPECT_EQ(c.eReason, claim.FailureReason());
  }
  EXPECT_EQ((std::vector<std::string>{}), deep.Entries());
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
