#pragma once
// A folder nested under another until its whole path is a given length, made
// and removed one level at a time through the folders above it held open: a
// file left in it may have a path longer than the system opens, and must still
// be seen and removed.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::test {

class CDeepFolder {
 public:
  // base: an existing folder, with or without a trailing slash.
  CDeepFolder(std::string base, size_t nLength) : m_strPath(std::move(base)), m_nLength(nLength) {
    while (m_strPath.size() > 1 && m_strPath.back() == '/') m_strPath.pop_back();
    m_fds.push_back(::open(m_strPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (m_fds.back() < 0 || m_strPath.size() + 2 > nLength) {
      ADD_FAILURE() << "no folder of " << nLength << " bytes can be made under " << m_strPath;
      return;
    }
    while (m_strPath.size() < nLength) {
      // Up to the longest name the file system takes, never leaving room for a
      // slash alone at the end.
      const size_t nRoom = nLength - m_strPath.size() - 1;
      size_t nName = std::min<size_t>(255, nRoom);
      if (nRoom - nName == 1) --nName;
      const std::string name(nName, 'd');
      const int fd = ::mkdirat(m_fds.back(), name.c_str(), 0700) == 0
                         ? ::openat(m_fds.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                         : -1;
      if (fd < 0) {
        ADD_FAILURE() << "cannot make a folder " << m_strPath.size() + 1 + nName << " bytes deep";
        return;
      }
      m_fds.push_back(fd);
      m_names.push_back(name);
      m_strPath += "/" + name;
    }
  }
  ~CDeepFolder() {
    // The deepest first, each emptied of whatever a test left in it.
    for (size_t i = m_fds.size(); i-- > 0;) {
      if (m_fds[i] < 0) continue;
      if (i + 1 < m_fds.size()) ::unlinkat(m_fds[i], m_names[i].c_str(), AT_REMOVEDIR);
      if (i + 1 == m_fds.size())
        for (const std::string& name : Entries())
          if (::unlinkat(m_fds[i], name.c_str(), 0) != 0) ::unlinkat(m_fds[i], name.c_str(), AT_REMOVEDIR);
      ::close(m_fds[i]);
    }
  }
  CDeepFolder(const CDeepFolder&) = delete;
  CDeepFolder& operator=(const CDeepFolder&) = delete;

  // False when the folder could not be made as long as asked.
  bool Made() const { return !m_fds.empty() && m_fds.back() >= 0 && m_strPath.size() == m_nLength; }
  // Without a trailing slash.
  const std::string& Path() const { return m_strPath; }
  // The deepest folder, open for the *at calls that reach past the system's limit.
  int Fd() const { return m_fds.back(); }

  // A file of the deepest folder, reached through it.
  bool Write(const std::string& name, std::string_view text) const {
    const int fd = ::openat(Fd(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool bWritten = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && bWritten;
  }
  // The file's bytes, or nothing when it cannot be read.
  std::optional<std::string> Read(const std::string& name) const {
    const int fd = ::openat(Fd(), name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) return std::nullopt;
    return text;
  }

  // The names in the deepest folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    DIR* dir = ::fdopendir(::dup(Fd()));
    if (!dir) return names;
    // The copy shares its place in the listing with the folder held open.
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string m_strPath;
  size_t m_nLength;
  std::vector<int> m_fds;           // the base, then each folder made under it
  std::vector<std::string> m_names;  // m_names[i] is made in m_fds[i]
};

}  // namespace tavrin::test
