#pragma once
// The two ways out of the program that cross subsystems.

#include <stdexcept>
#include <string>

namespace kalviro::platform {

// A failure no operation handles (disk full, printer not ready...): caught once at
// the top, which shows the fatal-error screen with the number. The numbers are
// listed in the README's troubleshooting section.
class FatalError : public std::runtime_error {
 public:
  FatalError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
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
struct ExitRequest {
  int status = 0;
};

}  // namespace kalviro::platform
