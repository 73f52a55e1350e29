/*
 * Wraps dlopen, dlsym and dlclose around one handle: Load frees any library held, then opens with
 * all symbols resolved at once and kept local.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace tavrin {

bool CDynamicLibrary::Load(const std::string& path) {
  Free();
  // Clears any earlier loader error, so the text read after a failed dlopen is this call's.
  dlerror();
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* err = dlerror();
    m_strError = err ? err : "unknown error";
    return false;
  }
  m_strError.clear();
  return true;
}

void CDynamicLibrary::Free() {
  if (m_handle) dlclose(m_handle);
  m_handle = nullptr;
}

void* CDynamicLibrary::Symbol(const char* name) const {
  if (!m_handle) return nullptr;
  return dlsym(m_handle, name);
}

}  // namespace tavrin
