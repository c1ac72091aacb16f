#pragma once
// The single tone queue of the PC speaker. In foreground mode (the mode at start) a request first
// waits until the tones queued before it have played; in background mode it is queued and returns
// at once. Times are host microseconds; durations are counted in steps of 1/22 tick.
#include <cstdint>
#include <vector>

#include "pc/clock.h"

namespace drelk::pc {

struct Tone {
  Micros start = 0;     // host time at which the tone begins
  int frequency = 0;    // hertz; 0 is a rest
  int steps = 0;        // length in 1/22-tick steps
  Micros duration = 0;  // the same length in microseconds
  friend bool operator==(const Tone&, const Tone&) = default;
};

// Where the tones go: a sound device, a WAV file, a test recorder, or nowhere.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // Called when a tone is queued; its start may lie in the future.
  virtual void play(const Tone& tone) = 0;
  // True when the tones are heard (a sound device that is open).
  virtual bool audible() const { return false; }
};

class ToneRecorder : public ToneSink {
 public:
  void play(const Tone& tone) override { tones_.push_back(tone); }
  const std::vector<Tone>& tones() const { return tones_; }
  void clear() { tones_.clear(); }

 private:
  std::vector<Tone> tones_;
};

// Tempo, note length, octave and articulation of the music strings; they persist for the run.
struct MusicSettings {
  int tempo = 120;  // quarter notes per minute
  int length = 4;   // 1/length of a whole note
  int octave = 4;   // 0..6
  enum class Articulation { Normal, Legato, Staccato } articulation = Articulation::Normal;
};

class ToneQueue {
 public:
  enum class Mode { Foreground, Background };

  Mode mode() const { return mode_; }
  void setMode(Mode mode) { mode_ = mode; }
  // The time at which every queued tone has played.
  Micros busyUntil() const { return busyUntil_; }
  // Queues a tone (frequency 0 is a rest) at or after now; returns it as queued.
  Tone enqueue(Micros now, int frequency, int steps);

  void addSink(ToneSink* sink) { sinks_.push_back(sink); }
  void removeSink(ToneSink* sink);
  // True when a sink makes the tones heard.
  bool audible() const;

  MusicSettings& music() { return music_; }

 private:
  Mode mode_ = Mode::Foreground;
  Micros busyUntil_ = 0;
  std::vector<ToneSink*> sinks_;
  MusicSettings music_;
};

}  // namespace drelk::pc
