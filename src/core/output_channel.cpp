/*
 * Carries output text to a log file, a serial port or the printer. File text is written at once;
 * for the other devices Write appends to queue_ and Pump hands over as much as the device takes.
 * Pump gets no call of its own accord, so the owner has to keep calling it, or Drain, while text
 * is queued. The first failure is final: it fills failure_, empties the queue and makes later
 * writes return false.
 */
#include "core/output_channel.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace kalviro::core {

namespace {

// A printer may be busy for a while (paper, a queue starting); a serial line
// drains its buffer in a few seconds even at 300 bits per second.
constexpr double kPrinterPatience_s = 30.0;
constexpr double kSerialPatience_s = 10.0;
// More than this waiting means the device has fallen behind for good.
constexpr std::size_t kMostQueued = 256 * 1024;

}  // namespace

int DeviceOf(const common::DataOutputSettings& settings) {
  const int d = settings.device;
  return d == kDeviceCom1 || d == kDeviceCom2 || d == kDevicePrinter ? d : kDeviceFile;
}

std::string DeviceName(int device) {
  switch (device) {
    case kDeviceCom1: return "COM1: ";
    case kDeviceCom2: return "COM2: ";
    case kDevicePrinter: return "LPT1:";
    default: return kLogFileName;
  }
}

std::string OpenName(const common::DataOutputSettings& settings) {
  const int device = DeviceOf(settings);
  if (device == kDeviceCom1 || device == kDeviceCom2) {
    // A stored speed of 0 counts as 9600, here and in Open, so the name shown agrees with the
    // speed used.
    const int speed = settings.portSpeed == 0 ? 9600 : settings.portSpeed;
    return DeviceName(device) + std::to_string(speed) + ",N,8,1";
  }
  if (device == kDevicePrinter) return "LPT1:BIN";
  return kLogFileName;
}

OutputChannel::OutputChannel(platform::Platform& platform, int device) : platform_(platform), device_(device) {
  lastProgress_s_ = platform_.clock().MonotonicSeconds();
}

// Text still queued is dropped, so call Drain first where it matters. The catch is needed because
// an exception leaving a destructor would end the program.
OutputChannel::~OutputChannel() {
  try {
    if (device_ == kDeviceCom1 || device_ == kDeviceCom2) platform_.serial.Close();
    if (device_ == kDevicePrinter) platform_.printer.Close();
    if (file_) file_->Close();
  } catch (const platform::FatalError&) {
    // Closing is the last thing done with the device; what it says then no
    // longer changes anything.
  }
}

std::unique_ptr<OutputChannel> OutputChannel::Open(platform::Platform& platform,
                                                   const common::DataOutputSettings& settings, std::string* reason) {
  const int device = DeviceOf(settings);
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<OutputChannel> channel(new OutputChannel(platform, device));
  std::string why;
  bool opened = false;
  if (device == kDeviceCom1 || device == kDeviceCom2) {
    opened = platform.serial.Open(device, settings.portSpeed == 0 ? 9600 : settings.portSpeed, &why);
  } else if (device == kDevicePrinter) {
    opened = platform.printer.TryOpen(&why);
  } else {
    try {
      channel->file_ = platform.files.OpenForAppending(kLogFileName);
      opened = channel->file_ != nullptr;
    } catch (const platform::FatalError& e) {
      why = e.what();
    }
  }
  if (opened) return channel;
  // Nothing was opened: no device to close.
  channel->device_ = 0;
  if (reason != nullptr) *reason = why.empty() ? "cannot open" : why;
  return nullptr;
}

void OutputChannel::Fail(const std::string& reason) {
  // Keeps the first reason. Failed() tests for a non-empty text, so an empty reason needs a
  // wording or the failure would go unnoticed.
  if (failure_.empty()) failure_ = reason.empty() ? "write failed" : reason;
  queue_.clear();
}

bool OutputChannel::Write(std::string_view text) {
  if (Failed()) return false;
  if (file_) {
    try {
      file_->Write(text);
    } catch (const platform::FatalError& e) {
      Fail(e.what());
    }
    return !Failed();
  }
  // Patience starts anew with an empty queue. Otherwise a printer left idle for five minutes would
  // fail at the first text it did not take at once, as 300 s exceeds its 30 s.
  if (queue_.empty()) lastProgress_s_ = platform_.clock().MonotonicSeconds();
  queue_.append(text);
  // Checked before anything is handed over, so a single text above 262144 bytes fails the channel
  // even on an idle device.
  if (queue_.size() > kMostQueued) {
    Fail("the device does not take the data");
    return false;
  }
  return Pump();
}

bool OutputChannel::Pump() {
  if (Failed()) return false;
  if (queue_.empty()) return true;
  std::string why;
  // A negative count is an error, 0 means the device is busy, and a positive count is what may
  // leave the front of the queue.
  const long taken = device_ == kDevicePrinter ? platform_.printer.WriteSome(queue_, &why)
                                               : platform_.serial.WriteSome(queue_, &why);
  if (taken < 0) {
    Fail(why);
    return false;
  }
  const double now = platform_.clock().MonotonicSeconds();
  if (taken > 0) {
    queue_.erase(0, static_cast<std::size_t>(taken));
    lastProgress_s_ = now;
  }
  const double patience = device_ == kDevicePrinter ? kPrinterPatience_s : kSerialPatience_s;
  // Measures standstill, not slowness: each byte taken restarts the time, so a slow line lasts as
  // long as it keeps moving.
  if (!queue_.empty() && now - lastProgress_s_ > patience) {
    Fail(device_ == kDevicePrinter ? "printer not ready" : "the serial line does not take data");
    return false;
  }
  return true;
}

bool OutputChannel::Drain(double seconds) {
  platform::Clock& clock = platform_.clock();
  const double until = clock.MonotonicSeconds() + seconds;
  // Pump runs before the time is looked at, so even a wait of 0 seconds makes one attempt.
  while (Pump() && !queue_.empty()) {
    if (clock.MonotonicSeconds() >= until) return false;
    platform_.KeyWaiting();  // a short wait that leaves any key where it is
  }
  return !Failed();
}

}  // namespace kalviro::core
