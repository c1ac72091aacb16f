/*
 * Converts each tone's start and length to milliseconds for the page.
 */
#include "hosts/web/web_tone_sink.h"

extern "C" void drelk_web_tone(double startMillis, int frequency, double lengthMillis);

namespace drelk::pc {

void WebToneSink::play(const Tone& tone) {
  // Dividing as double keeps the fraction: 1500 becomes 1.5.
  drelk_web_tone(host_.pageMillis(tone.start), tone.frequency, static_cast<double>(tone.duration) / 1000.0);
}

}  // namespace drelk::pc
