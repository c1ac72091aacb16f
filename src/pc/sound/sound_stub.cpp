// Silent sound output until the device and WAV sinks exist.
#include "pc/sound/sound.h"

namespace drelk::pc {
namespace {
class SilentOutput : public SoundOutput {
 public:
  bool audible() const override { return false; }
};
}  // namespace

std::unique_ptr<SoundOutput> AttachSound(ToneQueue&, Host&, const SoundOptions&) { return std::make_unique<SilentOutput>(); }

}  // namespace drelk::pc
