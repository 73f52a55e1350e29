#pragma once
// Runs part of a test as a user without privileges, since the superuser may write
// any file and a test of a read-only file would prove nothing as root (CI runs as
// root). As root, the child takes the nobody account and the test's folder is
// handed to it first, so that the folder is the user's own.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace tavrin::test {

inline constexpr uid_t kNobodyUid = 65534;
inline constexpr gid_t kNobodyGid = 65534;

// True when fn ran in the child and reported no failure; the child's gtest
// failures are printed by the child and turned into false here.
inline bool RunAsOrdinaryUser(const std::string& folder, const std::function<void()>& fn) {
  const bool bRoot = ::geteuid() == 0;
  if (bRoot) {
    std::error_code ec;
    if (::chown(folder.c_str(), kNobodyUid, kNobodyGid) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
      if (::lchown(entry.path().c_str(), kNobodyUid, kNobodyGid) != 0) return false;
  }
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (bRoot && (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGid) != 0 || ::setuid(kNobodyUid) != 0))
      ::_exit(2);
    fn();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tavrin::test
