/*
 * Resolves functions by name with dlsym, loading the library on demand; after a failed load the
 * next call tries again.
 */
#include "hosts/common/lazy_library.h"

#include <dlfcn.h>

namespace drelk::pc {

void* LazyLibrary::find(const char* name) {
  if (handle_ == nullptr) {
    handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      // Reading dlerror() clears it, so it is read once.
      const char* reason = dlerror();
      error_ = std::string("cannot load ") + soname_ + (reason != nullptr ? std::string(": ") + reason : "");
      return nullptr;
    }
  }
  void* address = dlsym(handle_, name);
  if (address == nullptr) error_ = std::string(soname_) + " has no " + name;
  return address;
}

}  // namespace drelk::pc
