#include "hosts/common/sdl_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace drelk::pc {
namespace {

constexpr const char* kFileName = "drelk-sdl.so";

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

SdlModule::~SdlModule() {
  if (handle_) dlclose(handle_);
}

std::vector<std::string> SdlModulePlaces() {
  std::vector<std::string> places;
  if (const auto folder = ExecutableFolder(); !folder.empty()) {
    places.push_back(folder / kFileName);
    places.push_back(folder.parent_path() / DRELK_INSTALL_LIBDIR / "drelk" / kFileName);
  }
  places.push_back(std::filesystem::path(DRELK_MODULE_DIR) / kFileName);
  return places;
}

std::shared_ptr<const SdlModule> LoadSdlModule(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) continue;
    const auto entry = reinterpret_cast<DrelkSdlModuleEntry>(dlsym(handle, DRELK_SDL_MODULE_ENTRY));
    const DrelkSdlModule* table = entry ? entry(DRELK_SDL_MODULE_VERSION) : nullptr;
    if (table && table->version == DRELK_SDL_MODULE_VERSION) return std::make_shared<SdlModule>(handle, table);
    dlclose(handle);
  }
  return nullptr;
}

}  // namespace drelk::pc
