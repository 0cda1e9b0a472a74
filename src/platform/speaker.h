#pragma once
// The PC speaker: tunes in the music-macro language (notes A-G with #/+/-,
// O octave, L length, T tempo, P/N pauses, ML/MN/MS articulation, MF/MB, dots).

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kalviro::platform {

struct Note {
  double frequencyHz = 0.0;  // 0 for a rest
  double durationSeconds = 0.0;
  double soundingSeconds = 0.0;  // the part of the duration the tone sounds
  bool operator==(const Note&) const = default;
};

struct Tune {
  std::vector<Note> notes;
  bool background = false;  // MB given (or asked for by the caller)
  double TotalSeconds() const;
};

// Parses a tune; unknown characters are skipped. Defaults: tempo 120, octave 4,
// length 4, normal articulation (7/8), foreground.
Tune ParseMusic(std::string_view macro);

struct PlayedTune {
  double atLocalSeconds = 0.0;  // clock reading when it started
  std::string macro;
};

class Frontend;

class Speaker {
 public:
  // Plays through the frontend; in the foreground the call returns after the tune.
  void Play(std::string_view macro, double atLocalSeconds, bool background);
  void Beep(double atLocalSeconds) { Play("L16O5C", atLocalSeconds, true); }
  // What was played, in order, kept only without a frontend or for one that
  // records tunes (the headless harness), and only the last kMaxPlayedTunes:
  // a live display that beeps for days must not grow.
  const std::deque<PlayedTune>& Played() const { return played_; }
  static constexpr std::size_t kMaxPlayedTunes = 10000;
  void Attach(Frontend* frontend) { frontend_ = frontend; }

 private:
  Frontend* frontend_ = nullptr;
  std::deque<PlayedTune> played_;
};

}  // namespace kalviro::platform
