#include "platform/SafeFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/FullDisk.h"
#include "support/OrdinaryUser.h"

namespace tavrin {
namespace safe_file_writer_test {

namespace fs = std::filesystem;
using test::CFullDisk;
using test::CTempFolder;

const std::string kOld = "old contents, which must survive every failure\r\n";

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(SafeFileWriter, ReplacesTheTargetKeepingItsModeAndLinks) {
  CTempFolder dir;
  const std::string file = dir.Path() + "board.scn";
  ASSERT_TRUE(WriteWholeFile(file, kOld));
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  // A chain of two links, the first relative, the second absolute.
  ASSERT_EQ(::symlink(file.c_str(), (dir.Path() + "inner").c_str()), 0);
  ASSERT_EQ(::symlink("inner", (dir.Path() + "outer").c_str()), 0);

  ASSERT_EQ(WriteRegularFile(dir.Path() + "outer", "new"), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(file), "new");
  EXPECT_TRUE(fs::is_symlink(dir.Path() + "outer"));
  EXPECT_TRUE(fs::is_symlink(dir.Path() + "inner"));
  EXPECT_EQ(ModeOf(file), 0600u);
  // A mode that is neither the new copy's own nor the default one.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(WriteRegularFile(file, "newer"), FileWriteResult::Written);
  EXPECT_EQ(ModeOf(file), 0640u);

  // A link to nothing yet: the file it names is made, the link stays.
  ASSERT_EQ(::symlink("later.scn", (dir.Path() + "dangling").c_str()), 0);
  ASSERT_EQ(WriteRegularFile(dir.Path() + "dangling", "made"), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(dir.Path() + "later.scn"), "made");
  EXPECT_TRUE(fs::is_symlink(dir.Path() + "dangling"));
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"board.scn", "dangling", "inner", "later.scn", "outer"}));
}

// Every failure, early or half-way, leaves the old file byte for byte and no
// temporary file beside it.
TEST(SafeFileWriter, AFailureLeavesTheOldFileWhole) {
  CTempFolder dir;
  const std::string file = dir.Path() + "setup.fls";
  ASSERT_TRUE(WriteWholeFile(file, kOld));
  ASSERT_EQ(::mkfifo((dir.Path() + "pipe").c_str(), 0600), 0);
  ASSERT_TRUE(fs::create_directory(dir.Path() + "folder"));

  {
    CFullDisk full(5);
    EXPECT_EQ(WriteRegularFile(file, std::string(100000, 'x')), FileWriteResult::DiskFull);
  }
  EXPECT_EQ(CTempFolder::Read(file), kOld);

  EXPECT_EQ(WriteRegularFile(dir.Path() + "gone/setup.fls", "x"), FileWriteResult::FolderMissing);
  EXPECT_EQ(WriteRegularFile(dir.Path() + "pipe", "x"), FileWriteResult::NotRegular);
  EXPECT_EQ(WriteRegularFile(dir.Path() + "folder", "x"), FileWriteResult::NotRegular);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"folder", "pipe", "setup.fls"}));

  // A writer given up before Commit removes its copy and leaves the target alone.
  {
    CSafeFileWriter writer(file);
    ASSERT_EQ(writer.Begin(), FileWriteResult::Written);
    ASSERT_EQ(writer.Append("half"), FileWriteResult::Written);
  }
  EXPECT_EQ(CTempFolder::Read(file), kOld);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"folder", "pipe", "setup.fls"}));
}

// Root may write any file, so the refusal is tried by an ordinary user, in a
// folder of its own where replacing the file by a rename would succeed.
TEST(SafeFileWriter, RefusesAReadOnlyFileOfTheUsersOwn) {
  CTempFolder dir;
  const std::string file = dir.Path() + "board.scn";
  ASSERT_TRUE(WriteWholeFile(file, kOld));
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(test::RunAsOrdinaryUser(dir.Path(), [&] {
    EXPECT_EQ(WriteRegularFile(file, "new"), FileWriteResult::ReadOnly);
    CTextWriter writer(file);
    writer.WriteLine("new");
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(writer.Result(), FileWriteResult::ReadOnly);
  }));
  EXPECT_EQ(CTempFolder::Read(file), kOld);
  EXPECT_EQ(ModeOf(file), 0444u);
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"board.scn"}));
}

}  // namespace safe_file_writer_test
}  // namespace tavrin
