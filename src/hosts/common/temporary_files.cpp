#include "hosts/common/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace drelk::pc {
namespace {

// A dump, a tone log, a WAV file and F12's two files are the most that are open at once.
constexpr int kSlots = 8;

struct Slot {
  volatile sig_atomic_t used = 0;  // set after path is written, cleared before it is reused
  char path[PATH_MAX] = {};
};

Slot gSlots[kSlots];

}  // namespace

int RememberTemporaryFile(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = gSlots[i];
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    slot.used = 1;
    return i;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot >= 0 && slot < kSlots) gSlots[slot].used = 0;
}

void RemoveTemporaryFilesFromSignal() {
  for (Slot& slot : gSlots) {
    if (!slot.used) continue;
    slot.used = 0;
    unlink(slot.path);
  }
}

}  // namespace drelk::pc
