#pragma once
// The data output channel: the log file "KALVIRO.LOG" (appended), the printer
// port or a serial port of the platform layer. Text is queued and written as
// the device takes it, never waiting: a printer or line that stops taking data
// cannot freeze the display. A device that takes nothing for too long, or a
// queue grown too large, fails the channel with a reason.

#include <memory>
#include <string>
#include <string_view>

#include "common/settings.h"

namespace kalviro::platform {
class OutputFile;
class Platform;
}  // namespace kalviro::platform

namespace kalviro::core {

inline constexpr int kDeviceCom1 = 1;
inline constexpr int kDeviceCom2 = 2;
inline constexpr int kDevicePrinter = 5;
inline constexpr int kDeviceFile = 9;
inline constexpr const char* kLogFileName = "KALVIRO.LOG";

// Any device code but the serial ports and the printer is the file.
int DeviceOf(const common::DataOutputSettings& settings);
// "COM1: ", "COM2: ", "LPT1:" or "KALVIRO.LOG", as the summary shows it.
std::string DeviceName(int device);
// The name the channel is opened under: "COM1: 9600,N,8,1", "LPT1:BIN",
// "KALVIRO.LOG".
std::string OpenName(const common::DataOutputSettings& settings);

class OutputChannel {
 public:
  // Opens the chosen device; nullptr with the reason when it cannot.
  static std::unique_ptr<OutputChannel> Open(platform::Platform& platform, const common::DataOutputSettings& settings,
                                             std::string* reason);
  ~OutputChannel();
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;

  bool IsFile() const { return device_ == kDeviceFile; }
  // Queues the text and writes what the device takes now. false once the
  // channel has failed (Failure says why); nothing more is written then.
  bool Write(std::string_view text);
  // Writes more of the queue if the device takes it; false once failed.
  bool Pump();
  // For screens that may wait: pumps until the queue is empty, the channel
  // fails, or the seconds have passed (false for the last two).
  bool Drain(double seconds);
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  std::size_t Queued() const { return queue_.size(); }

 private:
  OutputChannel(platform::Platform& platform, int device);
  void Fail(const std::string& reason);

  platform::Platform& platform_;
  int device_;
  std::unique_ptr<platform::OutputFile> file_;
  std::string queue_;
  double lastProgress_s_ = 0.0;
  std::string failure_;
};

}  // namespace kalviro::core
