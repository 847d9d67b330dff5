// A function of a library opened with dlopen, for the libraries w16 loads only when first
// needed so that start-up does not pay for them.
#pragma once

#include <dlfcn.h>

namespace w16 {

template <typename F>
bool FindLibrarySymbol(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace w16
