#pragma once
// The tone queue's tones handed to the page, which plays them through WebAudio at their times.
#include "hosts/web/web_host.h"
#include "pc/tone_queue.h"

namespace drelk::pc {

class WebToneSink : public ToneSink {
 public:
  explicit WebToneSink(const WebHost& host) : host_(host) {}
  void play(const Tone& tone) override;

 private:
  const WebHost& host_;
};

}  // namespace drelk::pc
