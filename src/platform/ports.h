#pragma once
// The printer port and the serial ports.
//
// Printer: appended to the spool file "LPT1.PRN" in the start-up directory,
// unless KALVIRO_PRINTER names a file, or, starting with "|", a command line to
// pipe to (split on blanks and run without a shell).
// Serial: COM1/COM2 are the devices named by KALVIRO_COM1 / KALVIRO_COM2
// (defaults /dev/ttyS0, /dev/ttyS1), opened raw at the chosen speed, 8N1.
// Write failures throw FatalError (printer not ready, device I/O error).

#include <memory>
#include <string>
#include <string_view>

namespace kalviro::platform {

class Printer {
 public:
  explicit Printer(std::string startDirectory);
  ~Printer();
  void Write(std::string_view text);
  // Opens the spool file or starts the print command now (Write does it when
  // needed); false with a reason when it cannot.
  bool TryOpen(std::string* reason);
  // Writes what the printer takes at once, without waiting: the bytes taken
  // (0 while it is busy), or -1 with a reason when it failed.
  long WriteSome(std::string_view text, std::string* reason);
  void Close();
  // Where output goes, for messages ("LPT1.PRN", "| lpr").
  std::string Destination() const;

 private:
  struct Impl;
  std::string startDirectory_;
  std::unique_ptr<Impl> impl_;
};

class SerialPort {
 public:
  SerialPort();
  ~SerialPort();
  // port 1 or 2; speed 300..9600. Returns false with a reason when it cannot open.
  bool Open(int port, int speed, std::string* reason = nullptr);
  bool IsOpen() const;
  void Write(std::string_view data);
  // Writes what the line takes at once, without waiting: the bytes taken (0
  // while its buffer is full), or -1 with a reason when it failed.
  long WriteSome(std::string_view data, std::string* reason);
  void Close();
  static std::string DevicePath(int port);

 private:
  int fd_ = -1;
};

}  // namespace kalviro::platform
