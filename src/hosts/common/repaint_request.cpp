/*
 * Holds one process-wide listener, which a request calls directly on the requesting thread.
 */
#include "hosts/common/repaint_request.h"

#include <atomic>

namespace drelk::pc {
namespace {

std::atomic<void (*)()> gListener = nullptr;

}  // namespace

void RequestRepaint() {
  // Loaded once, so the pointer tested is the one called.
  if (auto listener = gListener.load()) listener();
}

void SetRepaintListener(void (*listener)()) { gListener = listener; }

}  // namespace drelk::pc
