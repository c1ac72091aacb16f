#pragma once
// Finds and loads drelk-sdl.so. The module stays mapped while a handle to it is held and is
// unloaded with the last one, so an open that fails leaves no SDL behind.
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/sdl_module.h"

namespace drelk::pc {

class SdlModule {
 public:
  // handle: what dlopen gave (closed with the last handle), or null for a table of the program.
  SdlModule(void* handle, const DrelkSdlModule* table) : handle_(handle), table_(table) {}
  ~SdlModule();
  SdlModule(const SdlModule&) = delete;
  SdlModule& operator=(const SdlModule&) = delete;

  const DrelkSdlModule& table() const { return *table_; }

 private:
  void* handle_;
  const DrelkSdlModule* table_;
};

// Where the module is looked for, in order: beside the executable (a build folder), the library
// folder of an installation beside it, and the library folder drelk was installed into.
std::vector<std::string> SdlModulePlaces();

// Loads the first of the files that is a module of this version; null when none is (a missing or
// broken module is the same as no device).
std::shared_ptr<const SdlModule> LoadSdlModule(const std::vector<std::string>& files = SdlModulePlaces());

}  // namespace drelk::pc
