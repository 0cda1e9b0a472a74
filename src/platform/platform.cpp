/*
 * Carries keys and waiting time between the program and the attached frontend. Pump lets the
 * frontend fill keyQueue_, and the polls then take the oldest key or return an empty string. They
 * differ in how long Pump may wait and in whether the clock takes an idle step.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cmath>

namespace kalviro::platform {

// printer reads its directory from files, which works because files is declared, and so built,
// first.
Platform::Platform(std::unique_ptr<Clock> clock, std::string startDirectory)
    : files(std::move(startDirectory)), printer(files.StartDirectory()), clock_(std::move(clock)) {}

void Platform::AttachFrontend(Frontend* frontend) {
  frontend_ = frontend;
  speaker.Attach(frontend);
  processes.Attach(frontend);
}

std::string Platform::PollKey() {
  if (KeyWaiting()) {
    std::string key = std::move(keyQueue_.front());
    keyQueue_.pop_front();
    return key;
  }
  return "";
}

std::string Platform::PollKeyUntil(const WakeUp& wake) {
  if (clock_->IsVirtual()) return PollKey();
  if (keyQueue_.empty() && frontend_ != nullptr) frontend_->Pump(*this, MillisecondsUntil(wake));
  if (keyQueue_.empty()) return "";
  std::string key = std::move(keyQueue_.front());
  keyQueue_.pop_front();
  return key;
}

void Platform::IdleUntil(const WakeUp& wake) {
  if (clock_->IsVirtual() || frontend_ == nullptr) {
    clock_->Idle();
    return;
  }
  frontend_->Pump(*this, MillisecondsUntil(wake));
}

// The earliest of the requested moments wins. At monotonic time 12.25 with atNextTimerSecond set,
// the wait is 13 - 12.25 = 0.75 s, so 750 ms.
int Platform::MillisecondsUntil(const WakeUp& wake) {
  double wait_s = kLongestWait_s;
  if (wake.monotonic_s < std::numeric_limits<double>::infinity() || wake.atNextTimerSecond) {
    const double now_s = clock_->MonotonicSeconds();
    wait_s = std::min(wait_s, wake.monotonic_s - now_s);
    if (wake.atNextTimerSecond) wait_s = std::min(wait_s, std::floor(now_s) + 1.0 - now_s);
  }
  if (wake.atNextSecond) {
    const double local_s = clock_->Now().seconds + wake.secondOffset_s;
    wait_s = std::min(wait_s, std::floor(local_s) + 1.0 - local_s);
  }
  // Covers moments already past, including the minus infinity of WakeUp::Now(); written as a
  // negation so that NaN gives 0 as well.
  if (!(wait_s > 0.0)) return 0;
  return static_cast<int>(std::ceil(wait_s * 1000.0));
}

std::string Platform::PollKeyNoWait() {
  if (keyQueue_.empty() && frontend_ != nullptr) frontend_->Pump(*this, 0);
  if (keyQueue_.empty()) return "";
  std::string key = std::move(keyQueue_.front());
  keyQueue_.pop_front();
  return key;
}

std::string Platform::WaitKey() {
  for (;;) {
    if (!keyQueue_.empty() || frontend_ != nullptr) {
      // An empty result only means that this round's wait ran out, so the loop polls again.
      std::string key = PollKeyUntil({});
      if (!key.empty()) return key;
      continue;
    }
    // Nothing could ever deliver a key: waiting would never end.
    throw FatalError(kErrorInternal, "waiting for a key with no keyboard attached");
  }
}

bool Platform::KeyWaiting() {
  if (!keyQueue_.empty()) return true;
  if (frontend_ != nullptr) {
    frontend_->Pump(*this, kPollWaitMs);
    if (!keyQueue_.empty()) return true;
  }
  // Only an empty poll idles the clock; a key found leaves virtual time where it was.
  clock_->Idle();
  return false;
}

void Platform::Present() {
  if (frontend_ != nullptr) frontend_->Pump(*this, 0);
}

}  // namespace kalviro::platform
