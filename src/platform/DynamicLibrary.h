#pragma once
// A loaded shared library whose functions are looked up by name.
#include <string>

namespace tavrin {

class CDynamicLibrary {
 public:
  CDynamicLibrary() = default;
  ~CDynamicLibrary() { Free(); }
  CDynamicLibrary(const CDynamicLibrary&) = delete;
  CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

  // A name without a folder is searched the loader's way (RUNPATH $ORIGIN of the
  // program first). Returns false and keeps the loader's text in LastError().
  bool Load(const std::string& path);
  void Free();
  bool IsLoaded() const { return m_handle != nullptr; }
  // nullptr when the library has no such entry.
  void* Symbol(const char* name) const;
  const std::string& LastError() const { return m_strError; }

 private:
  void* m_handle = nullptr;
  std::string m_strError;
};

}  // namespace tavrin
