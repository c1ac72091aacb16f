#include "pc/headless/png_dump.h"

namespace drelk::pc {

std::string WritePng(const VideoMemory&, const std::string&) { return "PNG dumps are not built in yet"; }

}  // namespace drelk::pc
