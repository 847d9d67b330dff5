// Libraries w16 loads with dlopen only when first needed, so that start-up does not pay for
// them (FreeType, libpng, librsvg).
#pragma once

#include <dlfcn.h>

#include <mutex>

namespace w16 {

template <typename F>
bool FindLibrarySymbol(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The library's functions, opened and bound at the first call and kept for the process;
// nullptr when the library is missing or bind(handle, functions) finds it incomplete. Each
// call site's bind is a type of its own, so each library has its own once.
template <typename Functions, typename Bind>
const Functions* LoadLibraryOnce(const char* soname, Bind bind) {
  static std::once_flag once;
  static Functions functions;
  static bool usable = false;
  std::call_once(once, [&] {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    usable = handle != nullptr && bind(handle, functions);
  });
  return usable ? &functions : nullptr;
}

}  // namespace w16
