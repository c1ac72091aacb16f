/*
 * Ties an opened module's handle to a shared object, whose destructor closes it.
 */
#include "hosts/common/sdl_module_loader.h"

#include "base/modules.h"

namespace drelk::pc {

SdlModule::~SdlModule() { base::CloseModule(handle_); }

std::vector<std::string> SdlModulePlaces() { return base::ModulePlaces("drelk-sdl.so"); }

std::shared_ptr<const SdlModule> LoadSdlModule(const std::vector<std::string>& files) {
  const auto opened = base::OpenModule<DrelkSdlModule>(files, DRELK_SDL_MODULE_ENTRY, DRELK_SDL_MODULE_VERSION);
  // table() dereferences the pointer, so no SdlModule is built around a null one.
  if (opened.table == nullptr) return nullptr;
  return std::make_shared<SdlModule>(opened.handle, opened.table);
}

}  // namespace drelk::pc
