#pragma once
// The stand-in for the PC the program was written for: one in-memory machine,
// presented by whichever frontend was chosen. The program core talks to this and
// to nothing else of the host.

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "platform/ports.h"
#include "platform/processes.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace kalviro::platform {

// What a waiting poll must not sleep past, besides a key: a moment of the
// computer's monotonic clock, that clock's next whole second, and the start of
// the next whole second of the local time moved by an offset (the program
// clock's next tick). With none of them the poll waits its longest,
// Platform::kLongestWait_s.
struct WakeUp {
  double monotonic_s = std::numeric_limits<double>::infinity();
  bool atNextTimerSecond = false;
  bool atNextSecond = false;
  double secondOffset_s = 0.0;

  static WakeUp At(double monotonic_s) { return {monotonic_s, false, false, 0.0}; }
  static WakeUp AtNextSecond(double offset_s) {
    return {std::numeric_limits<double>::infinity(), false, true, offset_s};
  }
  // A poll that only looks: nothing is due later than now.
  static WakeUp Now() { return At(-std::numeric_limits<double>::infinity()); }
};

class Platform {
 public:
  Platform(std::unique_ptr<Clock> clock, std::string startDirectory);

  // The frontend is owned elsewhere and outlives the platform's use of it.
  void AttachFrontend(Frontend* frontend);

  Screen screen;
  Files files;
  Speaker speaker;
  Printer printer;
  SerialPort serial;
  Processes processes;
  Clock& clock() { return *clock_; }

  // A key if one is waiting, else "" (after giving the frontend a few
  // milliseconds to present the screen and collect input).
  std::string PollKey();
  // The same, but on a real clock the frontend may sleep until a key comes or
  // the wake-up is due (whichever is first), instead of the few milliseconds:
  // a display that waits for its next second costs no processor time. On a
  // virtual clock this is PollKey() exactly, so scripted runs keep their timing.
  std::string PollKeyUntil(const WakeUp& wake);
  // Lets host time pass until the wake-up without taking a key: keys typed
  // meanwhile stay queued. A virtual clock takes one idle step.
  void IdleUntil(const WakeUp& wake);
  // A key if one is waiting, else "" at once: for polls inside a long drawing,
  // which must neither wait for input nor let a virtual clock run.
  std::string PollKeyNoWait();
  // The next key, waiting as long as it takes (asleep on a real clock).
  std::string WaitKey();
  bool KeyWaiting();
  // Frontends put keys here.
  void PushKey(std::string key) { keyQueue_.push_back(std::move(key)); }
  // Presents the screen now (before a long computation, say).
  void Present();

  // What the program's view is, as JSON, for frontends that report it (the
  // headless "state" command). The program sets it once it runs; empty before.
  std::function<std::string()> describeView;

  static constexpr int kPollWaitMs = 10;
  // The longest a waiting poll sleeps: bounds what a missed wake-up (the host
  // clock set back, say) can cost.
  static constexpr double kLongestWait_s = 1.0;

 private:
  // Milliseconds from now until the wake-up, rounded up so the poll wakes on
  // or just after it, within [0, kLongestWait_s]. Real clocks only.
  int MillisecondsUntil(const WakeUp& wake);

  std::unique_ptr<Clock> clock_;
  Frontend* frontend_ = nullptr;
  std::deque<std::string> keyQueue_;
};

}  // namespace kalviro::platform
