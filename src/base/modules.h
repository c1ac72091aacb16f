#pragma once
// drelk's own modules (drelk-sdl.so, drelk-plot.so): shared libraries with a plain C table of
// functions, looked for beside the program and in the library folder it was installed into, and
// opened with dlopen only when a run needs them.
#include <cstdint>
#include <string>
#include <vector>

namespace drelk::base {

// The folder that holds the running program ("" when the system does not say).
std::string ExecutableFolder();

// Where a module of that file name is looked for, in order: beside the executable (a build
// folder), the library folder of an installation beside it, and the library folder drelk was
// installed into.
std::vector<std::string> ModulePlaces(const std::string& fileName);

// A module opened and the table its entry function gave; table is null when none was opened.
template <typename Table>
struct OpenedModule {
  void* handle = nullptr;  // for CloseModule()
  const Table* table = nullptr;
};

// dlopen's and dlsym's parts of OpenModule (null when the file or the name is not there).
void* OpenSharedObject(const std::string& file);
void* FindFunction(void* handle, const char* name);
void CloseModule(void* handle);

// Opens the first of the files whose entry function (C, named entryName) gives a table of this
// version, the table's `version` saying so too; a file that is missing, is no module or is of
// another version is passed over and closed again.
template <typename Table>
OpenedModule<Table> OpenModule(const std::vector<std::string>& files, const char* entryName, std::uint32_t version) {
  using Entry = const Table* (*)(std::uint32_t);
  for (const std::string& file : files) {
    void* handle = OpenSharedObject(file);
    if (handle == nullptr) continue;
    const auto entry = reinterpret_cast<Entry>(FindFunction(handle, entryName));
    const Table* table = entry != nullptr ? entry(version) : nullptr;
    if (table != nullptr && table->version == version) return {handle, table};
    CloseModule(handle);
  }
  return {};
}

}  // namespace drelk::base
