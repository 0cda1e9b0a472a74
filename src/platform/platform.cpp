#include "platform/platform.h"

namespace kalviro::platform {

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
      std::string key = PollKey();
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
  clock_->Idle();
  return false;
}

void Platform::Present() {
  if (frontend_ != nullptr) frontend_->Pump(*this, 0);
}

}  // namespace kalviro::platform
