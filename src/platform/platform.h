#pragma once
// The stand-in for the PC the program was written for: one in-memory machine,
// presented by whichever frontend was chosen. The program core talks to this and
// to nothing else of the host.

#include <deque>
#include <functional>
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
  // A key if one is waiting, else "" at once: for polls inside a long drawing,
  // which must neither wait for input nor let a virtual clock run.
  std::string PollKeyNoWait();
  // The next key, waiting as long as it takes.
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

 private:
  std::unique_ptr<Clock> clock_;
  Frontend* frontend_ = nullptr;
  std::deque<std::string> keyQueue_;
};

}  // namespace kalviro::platform
