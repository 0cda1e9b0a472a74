#pragma once
// The two ways out of the program that cross subsystems.

#include <stdexcept>
#include <string>
#include <utility>

namespace kalviro::platform {

// A failure no operation handles (disk full, printer not ready...): caught once at
// the top, which shows the fatal-error screen with the number and the cause. The
// numbers are listed in the README's troubleshooting section. what() is the
// reason alone ("No space left on device"); the subject is the file or device
// it concerns, where there is one.
class FatalError : public std::runtime_error {
 public:
  FatalError(int number, const std::string& what, std::string subject = {})
      : std::runtime_error(what), number_(number), subject_(std::move(subject)) {}
  int Number() const { return number_; }
  const std::string& Subject() const { return subject_; }
  // "subject: reason", or the reason alone.
  std::string Cause() const { return subject_.empty() ? std::string(what()) : subject_ + ": " + what(); }

 private:
  int number_;
  std::string subject_;
};

// Fatal-error numbers.
inline constexpr int kErrorDiskFull = 61;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorFileAccess = 75;
inline constexpr int kErrorPathNotFound = 76;
inline constexpr int kErrorPrinterNotReady = 27;
inline constexpr int kErrorDeviceIo = 57;
inline constexpr int kErrorDeviceUnavailable = 68;
inline constexpr int kErrorInternal = 51;

// The program ends now (script finished, window closed, CTRL-C at a prompt).
// An end the user did not ask for says why in the error output: the screen
// that told them is gone by then.
struct ExitRequest {
  ExitRequest(int exitStatus = 0, std::string why = {}) : status(exitStatus), reason(std::move(why)) {}
  int status;
  std::string reason;
};

}  // namespace kalviro::platform
