/*
 * Builds the candidate paths for a module from the running program's location, and wraps the
 * dlopen family that loads it.
 */
#include "base/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace drelk::base {

std::string ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  // readlink adds no terminating NUL, so the length bounds the copy.
  std::string folder(path, static_cast<std::size_t>(length));
  const auto slash = folder.rfind('/');
  // A program at /drelk keeps the slash and gives "/", while /opt/bin/drelk gives /opt/bin.
  return slash == std::string::npos ? std::string() : folder.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> ModulePlaces(const std::string& fileName) {
  std::vector<std::string> places;
  if (const std::filesystem::path folder = ExecutableFolder(); !folder.empty()) {
    places.push_back(folder / fileName);
    places.push_back(folder.parent_path() / DRELK_INSTALL_LIBDIR / "drelk" / fileName);
  }
  places.push_back(std::filesystem::path(DRELK_MODULE_DIR) / fileName);
  return places;
}

// RTLD_NOW makes an unresolved symbol fail here, not at a later call.
void* OpenSharedObject(const std::string& file) { return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindFunction(void* handle, const char* name) { return dlsym(handle, name); }

void CloseModule(void* handle) {
  if (handle != nullptr) dlclose(handle);
}

}  // namespace drelk::base
