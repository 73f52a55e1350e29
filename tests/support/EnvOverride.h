#pragma once
// An environment variable set for the life of a test's object.
#include <cstdlib>
#include <optional>
#include <string>

namespace tavrin::test {

// Sets an environment variable for the life of the object and puts back what was there.
class CEnvOverride {
 public:
  CEnvOverride(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~CEnvOverride() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }
  CEnvOverride(const CEnvOverride&) = delete;
  CEnvOverride& operator=(const CEnvOverride&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

}  // namespace tavrin::test
