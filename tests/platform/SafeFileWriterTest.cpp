#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/DeepFolder.h"
#include "support/FullDisk.h"
#include "support/OrdinaryUser.h"

namespace tavrin {
namespace safe_file_writer_test {

namespace fs = std::filesystem;
using test::CDeepFolder;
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

// The copy being written has a name of its own length, so that every name the
// file system takes can be written; a longer one is refused before anything is
// touched. Each old file is made without the writer, whatever it could do.
TEST(SafeFileWriter, WritesEveryNameTheFileSystemTakes) {
  struct Row {
    size_t nLength;
    FileWriteResult eExpected;
  };
  const Row rows[] = {
      {1, FileWriteResult::Written},
      {235, FileWriteResult::Written},
      {236, FileWriteResult::Written},  // one more than a name and a 20-byte suffix can hold
      {255, FileWriteResult::Written},  // the longest name the file system takes
      {256, FileWriteResult::Failed},   // refused by the file system
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.nLength);
    CTempFolder dir;
    const std::string name(row.nLength, 'b');
    const std::string file = dir.Path() + name;
    // Beside it, a file that a writer of the longest name must leave alone.
    ASSERT_TRUE(WriteWholeFile(dir.Path() + "other.scn", kOld));
    std::vector<std::string> before = {"other.scn"};
    if (row.nLength <= 255) {
      std::ofstream(file, std::ios::binary) << kOld;
      ASSERT_EQ(CTempFolder::Read(file), kOld);
      before.push_back(name);
      std::sort(before.begin(), before.end());
    }

    const FileWriteResult result = WriteRegularFile(file, "new");
    EXPECT_EQ(result, row.eExpected);
    if (row.eExpected == FileWriteResult::Written) {
      EXPECT_EQ(CTempFolder::Read(file), "new");
    } else {
      EXPECT_EQ(FileWriteReasonText(result), "The file could not be written.");
    }
    EXPECT_EQ(CTempFolder::Read(dir.Path() + "other.scn"), kOld);
    EXPECT_EQ(Entries(dir.Path()), before);
  }
}

// The temporary name is longer than most, yet a folder whose path leaves room
// for the target's only is written in as any other: new, replaced with its mode
// kept, and left whole by a failure, with no copy left beside it.
TEST(SafeFileWriter, WritesInAFolderWhosePathLeavesNoRoomForTheTemporaryName) {
  CTempFolder dir;
  // 4,084 bytes: the 29 of "/.tavrin-<16 hex>.tmp" pass the system's 4,095, "/a.scn" does not.
  CDeepFolder deep(dir.Path(), 4084);
  const std::string& folder = deep.Path();
  ASSERT_EQ(folder.size(), 4084u);
  const std::string file = folder + "/a.scn";

  ASSERT_EQ(WriteRegularFile(file, kOld), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(file), kOld);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  {
    CFullDisk full(5);
    EXPECT_EQ(WriteRegularFile(file, std::string(100000, 'x')), FileWriteResult::DiskFull);
  }
  EXPECT_EQ(CTempFolder::Read(file), kOld);
  ASSERT_EQ(WriteRegularFile(file, "new"), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(file), "new");
  EXPECT_EQ(ModeOf(file), 0640u);
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a.scn"}));
}

// The file the old contents stand in when they are made without the writer,
// through the folder: its whole path may be longer than the system opens.
void MakeOldFileAt(const CDeepFolder& deep, const std::string& name) {
  const int fd = ::openat(deep.Fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, kOld.data(), kOld.size()), static_cast<ssize_t>(kOld.size()));
  ASSERT_EQ(::close(fd), 0);
}

std::string ReadAt(const CDeepFolder& deep, const std::string& name) {
  std::string text;
  const int fd = ::openat(deep.Fd(), name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// What is written opens again by its whole path; a path the system would not
// open is refused before anything is made or replaced, though the writer could
// reach the file through its folder.
TEST(SafeFileWriter, RefusesAPathLongerThanTheSystemOpens) {
  struct Row {
    const char* name;
    size_t nFolder;  // the whole path is this and the 6 bytes of "/a.scn"
    bool bOld;       // an old file stands at the path
    FileWriteResult eExpected;
  };
  const Row rows[] = {
      {"the longest path, new", 4089, false, FileWriteResult::Written},
      {"the longest path, replaced", 4089, true, FileWriteResult::Written},
      {"one byte more, new", 4090, false, FileWriteResult::PathTooLong},
      {"one byte more, old file kept", 4090, true, FileWriteResult::PathTooLong},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CTempFolder dir;
    CDeepFolder deep(dir.Path(), row.nFolder);
    const std::string file = deep.Path() + "/a.scn";
    ASSERT_EQ(file.size(), row.nFolder + 6);
    if (row.bOld) MakeOldFileAt(deep, "a.scn");
    const std::vector<std::string> before = deep.Entries();

    const FileWriteResult result = WriteRegularFile(file, "new");
    EXPECT_EQ(result, row.eExpected);
    if (row.eExpected == FileWriteResult::Written) {
      EXPECT_EQ(CTempFolder::Read(file), "new");
      EXPECT_EQ(deep.Entries(), (std::vector<std::string>{"a.scn"}));
    } else {
      EXPECT_EQ(FileWriteReasonText(result), "The path is too long.");
      EXPECT_EQ(ReadAt(deep, "a.scn"), row.bOld ? kOld : "<missing>");
      EXPECT_EQ(deep.Entries(), before);
    }
  }

  // Every writer gets the refusal: the text writer says it on Close.
  CTempFolder dir;
  CDeepFolder deep(dir.Path(), 4090);
  CTextWriter writer(deep.Path() + "/a.scn");
  writer.WriteLine("new");
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.Result(), FileWriteResult::PathTooLong);
  EXPECT_TRUE(deep.Entries().empty());
}

// A short link to a file past the limit opens, as the system follows it a
// step at a time: the path as given counts, not the file it leads to.
TEST(SafeFileWriter, WritesThroughAShortLinkToAFileDeeperThanTheLimit) {
  CTempFolder dir;
  CDeepFolder deep(dir.Path(), 4090);
  const std::string target = deep.Path().substr(dir.Path().size()) + "/a.scn";
  ASSERT_EQ(::symlink(target.c_str(), (dir.Path() + "link.scn").c_str()), 0);
  ASSERT_GE(dir.Path().size() + target.size(), 4096u);

  ASSERT_EQ(WriteRegularFile(dir.Path() + "link.scn", "new"), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(dir.Path() + "link.scn"), "new");
  EXPECT_EQ(ReadAt(deep, "a.scn"), "new");
  EXPECT_EQ(deep.Entries(), (std::vector<std::string>{"a.scn"}));
}

// Writers of two files of one folder at once each keep their own copy.
TEST(SafeFileWriter, TwoWritersInOneFolderKeepTheirOwnCopies) {
  CTempFolder dir;
  const std::string first = dir.Path() + std::string(251, 'a') + ".scn";
  const std::string second = dir.Path() + "b.fls";
  CSafeFileWriter one(first);
  CSafeFileWriter two(second);
  ASSERT_EQ(one.Begin(), FileWriteResult::Written);
  ASSERT_EQ(two.Begin(), FileWriteResult::Written);
  ASSERT_EQ(one.Append("first"), FileWriteResult::Written);
  ASSERT_EQ(two.Append("second"), FileWriteResult::Written);
  EXPECT_EQ(Entries(dir.Path()).size(), 2u);  // the two copies, nothing else yet
  ASSERT_EQ(two.Commit(), FileWriteResult::Written);
  ASSERT_EQ(one.Commit(), FileWriteResult::Written);
  EXPECT_EQ(CTempFolder::Read(first), "first");
  EXPECT_EQ(CTempFolder::Read(second), "second");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{std::string(251, 'a') + ".scn", "b.fls"}));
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
