#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "hosts/web/compiled_glyphs.h"
#include "pc/blink.h"

extern "C" {
// The page's side, in library.js.
void drelk_web_sleep(double untilMillis, int forKey);
void drelk_web_ended();
void drelk_web_present(const void* rgba, int width, int height, int cursorLit, int blinkHidden);
double drelk_web_time_of_day_millis();
double drelk_web_library(int index, void* destination, double offset, double capacity);
}

namespace drelk::pc {
namespace {

WebHost* gHost = nullptr;  // the one host that the page's key events reach

bool CursorDrawn(const CursorState& cursor) {
  const CursorRows rows = CursorRowsOf(cursor);
  return rows.from < rows.to;
}

bool AnyBlinkingCell(const VideoMemory& video) {
  return std::any_of(video.cells().begin(), video.cells().end(),
                     [](std::uint16_t cell) { return (cell & 0x8000) != 0; });
}

}  // namespace

std::int64_t CopyPageLibrary(int index, std::int64_t offset, std::span<std::byte> into) {
  return static_cast<std::int64_t>(
      drelk_web_library(index, into.data(), static_cast<double>(offset), static_cast<double>(into.size())));
}

WebHost::WebHost(bool mono) : originMillis_(emscripten_get_now()), renderer_(kCompiledGlyphs), mono_(mono) {
  timeOfDayAtZero_ = static_cast<Micros>(std::llround(drelk_web_time_of_day_millis() * 1000.0));
  gHost = this;
}

WebHost::~WebHost() {
  if (gHost == this) gHost = nullptr;
}

Micros WebHost::now() {
  const double elapsed = emscripten_get_now() - originMillis_;
  return static_cast<Micros>(std::floor(std::max(elapsed, 0.0) * 1000.0));
}

void WebHost::present(const Frame& frame) {
  const BlinkPhase phase = BlinkPhaseAt(now());
  FrameLook look;
  look.mono = mono_;
  look.cursorOn = phase.cursorOn;
  look.blinkOn = phase.blinkOn;
  if (!renderer_.render(frame.video, frame.cursor, look) && presented_) return;
  const bool cursorLit = look.cursorOn && CursorDrawn(frame.cursor);
  const bool blinkHidden = !look.blinkOn && AnyBlinkingCell(frame.video);
  drelk_web_present(renderer_.pixels().data(), kFrameWidth, kFrameHeight, cursorLit, blinkHidden);
  presented_ = true;
}

void WebHost::sleepOnce(const Frame& frame, Micros deadline, bool forKey) {
  const Micros wake =
      std::min(deadline, NextBlinkChange(now(), CursorDrawn(frame.cursor), AnyBlinkingCell(frame.video)));
  drelk_web_sleep(wake == kForever ? INFINITY : pageMillis(wake), forKey && deadline == kForever);
}

std::optional<Input> WebHost::waitInput(const Frame& frame, Micros deadline) {
  for (;;) {
    present(frame);
    if (!keys_.empty()) {
      const Input key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (now() >= deadline) return std::nullopt;
    sleepOnce(frame, deadline, true);
  }
}

void WebHost::sleepUntil(const Frame& frame, Micros deadline) {
  for (;;) {
    present(frame);
    if (now() >= deadline) return;
    sleepOnce(frame, deadline, false);
  }
}

std::optional<Key> WebHost::keyDown(const BrowserKeyEvent& event) {
  const auto key = PcKeyFromBrowser(event);
  if (key) keys_.push_back(*key);
  return key;
}

bool WebHost::clickAt(Click cell) {
  if (cell.row < 1 || cell.row > kRows || cell.column < 1 || cell.column > kColumns) return false;
  keys_.push_back(cell);
  return true;
}

void WebHost::waitForRestart() {
  keys_.clear();
  drelk_web_ended();
  keys_.clear();
}

}  // namespace drelk::pc

// Called by the page for every keydown while the program runs: 0 when the key is not the
// program's, otherwise 0x10000 + the PC key (the character code, the scan code in the second byte).
extern "C" EMSCRIPTEN_KEEPALIVE int drelk_web_key(const char* key, const char* code, int modifiers) {
  if (drelk::pc::gHost == nullptr) return 0;
  const drelk::pc::BrowserKeyEvent event{
      key, code, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0};
  const auto pcKey = drelk::pc::gHost->keyDown(event);
  if (!pcKey) return 0;
  return 0x10000 | pcKey->code | pcKey->scan << 8;
}

// Called by the page for a left-button press on the canvas, with the cell under it: 1 when the
// press is the program's (a cell of the running screen), else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int drelk_web_click(int row, int column) {
  if (drelk::pc::gHost == nullptr) return 0;
  return drelk::pc::gHost->clickAt(drelk::pc::Click{row, column}) ? 1 : 0;
}

// Called by the page for a notch of the wheel over the canvas (down when positive): 1 when the
// notch is the program's (a screen that pages with the wheel), else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int drelk_web_wheel(int row, int column, int down) {
  if (drelk::pc::gHost == nullptr) return 0;
  const auto button = down != 0 ? drelk::pc::Button::WheelDown : drelk::pc::Button::WheelUp;
  return drelk::pc::gHost->clickAt(drelk::pc::Click{row, column, button}) ? 1 : 0;
}
