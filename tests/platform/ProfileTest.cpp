/*
 * Checks the profile store, which keeps named values in sections of an .ini file at
 * <config>/<company>/<application>.ini, with <config> from XDG_CONFIG_HOME or else HOME/.config.
 * Values written by one call are read back by the next, and entries or sections that are absent
 * give the caller's default. The fixture sets the configuration folder and names before each test,
 * so every path below is built from m_dir. Writes are checked both for what they keep of a file
 * written by hand and for what they refuse: a folder that cannot be made, a file over the size
 * limit, and a folder standing at the file's path.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "platform/TextFile.h"
#include "support/EnvOverride.h"
#include "support/OrdinaryUser.h"

namespace tavrin {
namespace profile_test {

namespace fs = std::filesystem;

using test::CEnvOverride;

// Each test gets a fresh configuration folder and its own company and application
// names; the names in force before are put back afterwards.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs and tests from sharing a folder.
    m_dir = fs::temp_directory_path() /
            ("tavrin_profile_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::error_code ec;
    fs::remove_all(m_dir, ec);
    ASSERT_TRUE(fs::create_directories(m_dir, ec)) << ec.message();
    // Kept in an optional so the override can start once m_dir exists and end in TearDown before
    // the folder is removed.
    m_xdg.emplace("XDG_CONFIG_HOME", m_dir.string());
    // The path is <config>/<company>/<application>.ini: read the names in force back from it.
    const fs::path previous = CProfile::FilePath();
    m_strOldCompany = previous.parent_path().filename().string();
    m_strOldApplication = previous.stem().string();
    CProfile::SetRegistryKey("Test Company", "TestApp");
  }
  void TearDown() override {
    // Names are restored first, then the environment, then the folder is removed.
    CProfile::SetRegistryKey(m_strOldCompany, m_strOldApplication);
    m_xdg.reset();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  fs::path m_dir;
  std::optional<CEnvOverride> m_xdg;
  std::string m_strOldCompany;
  std::string m_strOldApplication;
};

TEST_F(Profile, WritesAndReadsBackUnderTheConfigFolder) {
  const fs::path expected = m_dir / "Test Company" / "TestApp.ini";
  EXPECT_EQ(fs::path(CProfile::FilePath()), expected);
  EXPECT_FALSE(fs::exists(expected));

  ASSERT_TRUE(CProfile::WriteProfileString("Recent File List", "File1", "/boards/a b.zsc"));
  ASSERT_TRUE(CProfile::WriteProfileInt("Settings", "Height", -480));
  ASSERT_TRUE(CProfile::WriteProfileInt("Settings", "Width", 640));
  // A second write to the same key replaces the value; the other keys stay.
  ASSERT_TRUE(CProfile::WriteProfileInt("Settings", "Width", 800));  // overwrites, keeps the rest

  EXPECT_TRUE(fs::is_regular_file(expected));
  EXPECT_EQ(CProfile::GetProfileString("Recent File List", "File1"), "/boards/a b.zsc");
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Height", 0), -480);
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Width", 0), 800);
  // Integers are stored as text, so the string read gives "800".
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Width"), "800");
}

TEST_F(Profile, MissingEntriesGiveTheDefault) {
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Name", "none"), "none");
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Count", 17), 17);

  ASSERT_TRUE(CProfile::WriteProfileString("Settings", "Name", "x"));
  // With the file present, a missing key in an existing section and a missing section both give
  // the default.
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Other", "none"), "none");
  EXPECT_EQ(CProfile::GetProfileString("Elsewhere", "Name", "none"), "none");
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Other", -3), -3);
}

TEST_F(Profile, LineBreaksInAValueCannotForgeEntries) {
  ASSERT_TRUE(CProfile::WriteProfileString("Settings", "Name", "a\r\nInjected=1\nb"));
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Injected", "absent"), "absent");
  // Each CR and each LF becomes a space: "a\r\nInjected=1\nb" reads back as "a", two spaces,
  // "Injected=1", a space and "b", so no separate Injected line exists.
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Name"), "a  Injected=1 b");
}

TEST_F(Profile, ReadsAFileWrittenByHand) {
  const fs::path folder = m_dir / "Test Company";
  ASSERT_TRUE(fs::create_directories(folder));
  ASSERT_TRUE(WriteWholeFile((folder / "TestApp.ini").string(),
                             "; comment\r\n[Settings]\r\n  Count = 12 \r\nName=x=y\r\n"));
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Count", 0), 12);
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Name"), "x=y");
}

// Only the entry written changes: the user's comments, blank lines, odd lines and
// the order of everything stay as they were.
TEST_F(Profile, RewritingKeepsEveryLineItDoesNotOwn) {
  const fs::path folder = m_dir / "Test Company";
  ASSERT_TRUE(fs::create_directories(folder));
  const std::string path = (folder / "TestApp.ini").string();
  ASSERT_TRUE(WriteWholeFile(path,
                             "; my notes\n"
                             "# kept by hand\n"
                             "[Recent File List]\n"
                             "File1=/old/a.scn\n"
                             "; the second one is a spare\n"
                             "File2=/old/b.scn\n"
                             "\n"
                             "[Other]\n"
                             "odd line without an equals sign\n"
                             "Key=value\n"));
  // Replaced in place, between the lines around it.
  ASSERT_TRUE(CProfile::WriteProfileString("Recent File List", "File1", "/new/a.scn"));
  // A new key in an existing section goes after that section's last entry, before the blank line.
  ASSERT_TRUE(CProfile::WriteProfileString("Recent File List", "File3", "/new/c.scn"));
  // A new section is appended after a blank line.
  ASSERT_TRUE(CProfile::WriteProfileString("Settings", "Count", "2"));
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text, 1 << 20));
  EXPECT_EQ(text,
            "; my notes\n"
            "# kept by hand\n"
            "[Recent File List]\n"
            "File1=/new/a.scn\n"
            "; the second one is a spare\n"
            "File2=/old/b.scn\n"
            "File3=/new/c.scn\n"
            "\n"
            "[Other]\n"
            "odd line without an equals sign\n"
            "Key=value\n"
            "\n"
            "[Settings]\n"
            "Count=2\n");
  EXPECT_EQ(CProfile::GetProfileString("Recent File List", "File1"), "/new/a.scn");
  EXPECT_EQ(CProfile::GetProfileString("Other", "Key"), "value");
}

TEST_F(Profile, WriteFailsWhenTheFolderCannotBeMade) {
  // A file where the company folder should be.
  ASSERT_TRUE(WriteWholeFile((m_dir / "Test Company").string(), "not a folder"));
  EXPECT_FALSE(CProfile::WriteProfileString("Settings", "Name", "x"));
  EXPECT_FALSE(CProfile::WriteProfileInt("Settings", "Count", 1));
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Name", "none"), "none");
}

// The reason is why the folder could not be made (a read-only or full file
// system), not that it is missing then; where making it says no more than that,
// the write's own reason stands.
TEST_F(Profile, AFolderThatCannotBeMadeSaysWhy) {
  struct Case {
    const char* name;
    const char* config;  // the configuration folder, under the test's own
    std::function<void(const fs::path& config)> prepare;
    bool bOrdinaryUser;  // root may make a folder in any other
    const char* why;
  };
  const Case cases[] = {
      {"a file where the company folder should be", "file",
       [](const fs::path& config) { ASSERT_TRUE(WriteWholeFile((config / "Test Company").string(), "x")); }, false,
       "The folder does not exist."},
      {"a link to nowhere in the company folder's place", "link",
       [](const fs::path& config) {
         std::error_code ec;
         fs::create_symlink("nowhere", config / "Test Company", ec);
         ASSERT_FALSE(ec) << ec.message();
       },
       false,
       "The folder does not exist."},
      {"a configuration folder its user may not write", "read-only",
       [](const fs::path& config) { ASSERT_EQ(0, ::chmod(config.c_str(), 0555)); }, true,
       "The file or its folder is read-only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path config = m_dir / c.config;
    std::error_code ec;
    ASSERT_TRUE(fs::create_directory(config, ec)) << ec.message();
    c.prepare(config);
    // The configuration folder comes from this override for the case alone.
    CEnvOverride xdg("XDG_CONFIG_HOME", config.string());
    const auto save = [&] {
      EXPECT_FALSE(CProfile::WriteProfileString("Recent File List", "File1", "/boards/a.scn"));
      // LastFailure gives the reason for the folder, not the later missing-folder error from the
      // write.
      EXPECT_EQ(c.why, CProfile::LastFailure());
      std::error_code noFile;
      EXPECT_FALSE(fs::exists(CProfile::FilePath(), noFile));
    };
    // Root may make a folder inside a read-only one, so this case runs as an ordinary user.
    if (c.bOrdinaryUser) EXPECT_TRUE(test::RunAsOrdinaryUser(m_dir.string(), save));
    else save();
  }
}

TEST_F(Profile, AFileItCannotReadIsNeitherReadNorWrittenOver) {
  const fs::path folder = m_dir / "Test Company";
  ASSERT_TRUE(fs::create_directories(folder));
  const fs::path file = folder / "TestApp.ini";
  ASSERT_TRUE(WriteWholeFile(file.string(), "[Settings]\nName=kept\n"));
  std::error_code ec;
  // Sparse, one byte over what a profile may hold.
  fs::resize_file(file, CProfile::kMaxFileBytes + 1, ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(CProfile::GetProfileString("Settings", "Name", "none"), "none");
  EXPECT_FALSE(CProfile::WriteProfileString("Settings", "Other", "x"));
  // An unchanged size shows that the refused write did not rewrite the file.
  EXPECT_EQ(fs::file_size(file), CProfile::kMaxFileBytes + 1);

  fs::remove(file);
  // A folder at the file's path: the write fails and the folder stays.
  ASSERT_TRUE(fs::create_directory(file));
  EXPECT_FALSE(CProfile::WriteProfileInt("Settings", "Count", 1));
  EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(Profile, FallsBackToDotConfigInHome) {
  // With XDG_CONFIG_HOME empty, the path falls back to HOME/.config.
  CEnvOverride noXdg("XDG_CONFIG_HOME", "");
  CEnvOverride home("HOME", m_dir.string());
  EXPECT_EQ(fs::path(CProfile::FilePath()), m_dir / ".config" / "Test Company" / "TestApp.ini");
  ASSERT_TRUE(CProfile::WriteProfileInt("Settings", "Count", 5));
  EXPECT_EQ(CProfile::GetProfileInt("Settings", "Count", 0), 5);
}

}  // namespace profile_test
}  // namespace tavrin
