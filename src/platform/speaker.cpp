#include "platform/speaker.h"

#include <cctype>
#include <cmath>

#include "platform/frontend.h"

namespace kalviro::platform {

namespace {

// Ranges of the music-macro language; a value outside its range is ignored.
constexpr int kMinOctave = 0;
constexpr int kMaxOctave = 6;
constexpr int kMinLength = 1;
constexpr int kMaxLength = 64;
constexpr int kMinTempo = 32;  // quarter notes per minute
constexpr int kMaxTempo = 255;
constexpr int kMaxNoteNumber = 84;  // N1 is C of octave 0; N0 a rest
constexpr double kNormalArticulation = 7.0 / 8.0;
constexpr double kStaccatoArticulation = 3.0 / 4.0;
constexpr double kLegatoArticulation = 1.0;
constexpr double kConcertAHz = 440.0;  // A of octave 4, equal temperament
constexpr int kConcertAOctave = 4;
constexpr int kSemitoneOfA = 9;  // semitones above C

// Semitones above C of the note letters A..G.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

struct MusicState {
  int tempo = 120;
  int octave = 4;
  int length = 4;
  double articulation = kNormalArticulation;
};

class MacroReader {
 public:
  explicit MacroReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  char Peek() const {
    return AtEnd() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }
  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // A decimal number if one follows (blanks before it allowed); -1 when none.
  // Digits past a few are read but not accumulated, so no value overflows.
  int Number() {
    SkipBlanks();
    if (AtEnd() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return -1;
    constexpr int kBeyondEveryRange = 100000;
    int value = 0;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (value < kBeyondEveryRange) value = value * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return value;
  }
  int Dots() {
    int dots = 0;
    while (Peek() == '.') {
      ++pos_;
      ++dots;
    }
    return dots;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Seconds of a note of the given length (4 = a quarter) at the tempo; each dot
// makes it half as long again.
double LengthSeconds(const MusicState& state, int length, int dots) {
  double seconds = (4.0 * 60.0 / state.tempo) / length;
  for (int i = 0; i < dots; ++i) seconds *= 1.5;
  return seconds;
}

double FrequencyHz(int octave, int semitoneAboveC) {
  const double semitonesFromA = (octave - kConcertAOctave) * 12.0 + (semitoneAboveC - kSemitoneOfA);
  return kConcertAHz * std::pow(2.0, semitonesFromA / 12.0);
}

void AddTone(Tune& tune, const MusicState& state, double frequencyHz, double seconds) {
  tune.notes.push_back(Note{frequencyHz, seconds, seconds * state.articulation});
}

void AddRest(Tune& tune, double seconds) { tune.notes.push_back(Note{0.0, seconds, 0.0}); }

}  // namespace

Tune ParseMusic(std::string_view macro) {
  Tune tune;
  MusicState state;
  MacroReader in(macro);
  while (!in.AtEnd()) {
    const char c = in.Next();
    if (c >= 'A' && c <= 'G') {
      int semitone = kLetterSemitones[c - 'A'];
      const char accidental = in.Peek();
      if (accidental == '#' || accidental == '+') {
        in.Next();
        ++semitone;
      } else if (accidental == '-') {
        in.Next();
        --semitone;
      }
      int length = in.Number();
      if (!InRange(length, kMinLength, kMaxLength)) length = state.length;
      const int dots = in.Dots();
      AddTone(tune, state, FrequencyHz(state.octave, semitone), LengthSeconds(state, length, dots));
    } else if (c == 'N') {
      const int number = in.Number();
      const int dots = in.Dots();
      if (!InRange(number, 0, kMaxNoteNumber)) continue;
      const double seconds = LengthSeconds(state, state.length, dots);
      if (number == 0) {
        AddRest(tune, seconds);
      } else {
        AddTone(tune, state, FrequencyHz((number - 1) / 12, (number - 1) % 12), seconds);
      }
    } else if (c == 'P' || c == 'R') {
      int length = in.Number();
      if (!InRange(length, kMinLength, kMaxLength)) length = state.length;
      AddRest(tune, LengthSeconds(state, length, in.Dots()));
    } else if (c == 'O') {
      const int octave = in.Number();
      if (InRange(octave, kMinOctave, kMaxOctave)) state.octave = octave;
    } else if (c == '<') {
      if (state.octave > kMinOctave) --state.octave;
    } else if (c == '>') {
      if (state.octave < kMaxOctave) ++state.octave;
    } else if (c == 'L') {
      const int length = in.Number();
      if (InRange(length, kMinLength, kMaxLength)) state.length = length;
    } else if (c == 'T') {
      const int tempo = in.Number();
      if (InRange(tempo, kMinTempo, kMaxTempo)) state.tempo = tempo;
    } else if (c == 'M') {
      switch (in.Peek()) {
        case 'L': state.articulation = kLegatoArticulation; break;
        case 'N': state.articulation = kNormalArticulation; break;
        case 'S': state.articulation = kStaccatoArticulation; break;
        case 'F': tune.background = false; break;
        case 'B': tune.background = true; break;
        default: continue;  // not a mode letter: it is read as a command of its own
      }
      in.Next();
    }
    // Anything else (blanks, ";", unknown letters) is skipped.
  }
  return tune;
}

double Tune::TotalSeconds() const {
  double total = 0.0;
  for (const Note& note : notes) total += note.durationSeconds;
  return total;
}

void Speaker::Play(std::string_view macro, double atLocalSeconds, bool background) {
  Tune tune = ParseMusic(macro);
  if (background) tune.background = true;
  if (frontend_ == nullptr || frontend_->Has(Feature::RecordsTunes)) {
    if (played_.size() == kMaxPlayedTunes) played_.pop_front();
    played_.push_back(PlayedTune{atLocalSeconds, std::string(macro)});
  }
  if (frontend_ != nullptr) frontend_->PlayTune(tune);
}

}  // namespace kalviro::platform
