#pragma once
// A shared library opened the first time one of its functions is needed, so that a run that never
// needs it (libpng and zlib outside screen dumps, F12 and the window's fonts) neither maps nor
// relocates it at start-up.
#include <string>

namespace drelk::pc {

class LazyLibrary {
 public:
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The address of a function of the library, opening it first; null when the library or the
  // function is missing, and error() then says which.
  void* find(const char* name);
  const std::string& error() const { return error_; }

  // The function as its own type: Function is the function's type, e.g. decltype(png_write_info).
  template <typename Function>
  Function* function(const char* name) {
    return reinterpret_cast<Function*>(find(name));
  }

 private:
  const char* soname_;
  void* handle_ = nullptr;  // kept open for the rest of the run
  std::string error_;
};

}  // namespace drelk::pc
