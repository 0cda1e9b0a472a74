#pragma once
// What a frontend does: present the screen, deliver keys, make sound. It owns no
// program state; everything it shows comes from the Screen.

#include <string>
#include <vector>

#include "platform/speaker.h"

namespace kalviro::platform {

class Platform;

// RecordsTunes: the frontend wants the speaker to keep what it played (the
// headless harness dumps it); other frontends only sound the tunes.
// OwnWindow: the screen is a window of its own, not the terminal we were
// started from (if any), so outside programs may need a terminal window.
enum class Feature { Sound, PixelExact, RealKeyboard, RecordsTunes, OwnWindow };

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Presents the screen if it changed since the last call and moves waiting input
  // into the keyboard queue. When no key is waiting it may block up to waitMs
  // milliseconds for input, which keeps polling loops from burning a CPU core;
  // waits run up to a second, so a key, a resize or a continue after a stop
  // must end the wait at once.
  virtual void Pump(Platform& platform, int waitMs) = 0;
  // Plays a parsed tune; in the foreground the call returns when it has sounded.
  virtual void PlayTune(const Tune& tune) { (void)tune; }
  // Hands the terminal to an outside program and takes it back.
  virtual void Suspend() {}
  virtual void Resume() {}
  // While an outside program runs: waits up to waitMs for the window system
  // and answers it (redraws, a request to close), taking no keys.
  virtual void WhileProgramRuns(int waitMs) { (void)waitMs; }
  virtual bool Has(Feature feature) const { (void)feature; return false; }
};

}  // namespace kalviro::platform
