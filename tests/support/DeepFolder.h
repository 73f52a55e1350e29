#pragma once
// A folder whose path is exactly a given number of bytes long, for files whose
// whole path reaches the system's limit. Each level is made and opened from the
// one above by its descriptor, never by its whole path, and the files in the
// last level are reached the same way, so that the test itself never hands the
// system a path it refuses. Files written here go again with the object.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::test {

class CDeepFolder {
 public:
  // base names an existing folder, without a trailing separator; nLength is the
  // length of the whole path made under it.
  CDeepFolder(const std::string& base, std::size_t nLength) : m_strPath(base) {
    m_fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (m_fd >= 0 && m_strPath.size() < nLength) {
      // The longest name a folder may have, or what is left after the separator.
      std::size_t nName = std::min<std::size_t>(kLongestName, nLength - m_strPath.size() - 1);
      // A level must not leave a single byte, which a separator alone would take.
      if (nLength - m_strPath.size() - 1 - nName == 1) --nName;
      if (nName == 0) break;
      const std::string strName(nName, 'd');
      const int nNext = ::mkdirat(m_fd, strName.c_str(), 0777) == 0
                            ? ::openat(m_fd, strName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                            : -1;
      ::close(m_fd);
      m_fd = nNext;
      m_strPath += "/" + strName;
    }
    if (m_strPath.size() != nLength && m_fd >= 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~CDeepFolder() {
    if (m_fd < 0) return;
    for (const std::string& strName : m_written) ::unlinkat(m_fd, strName.c_str(), 0);
    ::close(m_fd);
  }
  CDeepFolder(const CDeepFolder&) = delete;
  CDeepFolder& operator=(const CDeepFolder&) = delete;

  bool Made() const { return m_fd >= 0; }
  const std::string& Path() const { return m_strPath; }

  bool Write(const std::string& strName, std::string_view text) {
    const int fd = ::openat(m_fd, strName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    m_written.push_back(strName);
    const bool bWritten = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && bWritten;
  }
  // The file's bytes, or nothing when it cannot be read.
  std::optional<std::string> Read(const std::string& strName) const {
    const int fd = ::openat(m_fd, strName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    if (n < 0) return std::nullopt;
    return text;
  }
  // The names in the folder, sorted, without "." and "..".
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
      if (fd >= 0) ::close(fd);
      return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
      const std::string strName = entry->d_name;
      if (strName != "." && strName != "..") names.push_back(strName);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr std::size_t kLongestName = 255;

  std::string m_strPath;
  int m_fd = -1;
  std::vector<std::string> m_written;
};

}  // namespace tavrin::test
