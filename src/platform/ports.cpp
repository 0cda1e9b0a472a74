/*
 * Sends bytes to a printer, which may be a file, a device or a command fed through a pipe, and to
 * a serial line. The printer's destination is settled in its constructor but opened by the first
 * write, whereas a serial port needs a successful Open first. Both offer Write, which waits within
 * a time limit and throws FatalError, and WriteSome, which returns the count taken or -1 with a
 * reason. A failed printer write ends the connection, so the next one opens afresh; a failed
 * serial write leaves the port open.
 */
#include "platform/ports.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/child_process.h"
#include "platform/errors.h"
#include "platform/timed_write.h"

namespace kalviro::platform {

namespace {

// An absolute name ignores the directory. Otherwise one slash is put between them if needed:
// "/home/a" and "LPT1.PRN" give "/home/a/LPT1.PRN".
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// Runs of blanks count as one separator and quotes have no meaning: "lp  -d x" gives three words,
// but a quoted name with a space in it is split in two.
std::vector<std::string> SplitOnBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    // Blanks at the end of the text leave i and j equal, and no empty word is added.
    if (j > i) words.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

// A printer may be busy for a while (paper, a queue starting); half a minute without
// taking a byte is "not ready".
constexpr double kPrinterPatienceSeconds = 30.0;

}  // namespace

// ----- Printer -------------------------------------------------------------------

struct Printer::Impl {
  bool piped = false;
  std::string path;                  // the spool file or device
  std::vector<std::string> command;  // the print command's words
  std::string destination;
  // -1 means not open; the writing methods test this to decide whether to call Open.
  int fd = -1;
  int pid = -1;  // the print command while it runs

  // The spool file or device, or the print command.
  std::string Subject() const { return piped ? destination : path; }
  [[noreturn]] void NotReady(const std::string& reason) const {
    throw FatalError(kErrorPrinterNotReady, reason, Subject());
  }

  void Open() {
    if (piped) {
      if (command.empty()) NotReady("no print command given");
      int ends[2];
      // Close-on-exec keeps our write end out of the command. With a copy of it there, the pipe
      // would stay open after our close and the command would never see the end of its input.
      if (::pipe2(ends, O_CLOEXEC) != 0) NotReady(std::strerror(errno));
      ChildOptions options;
      options.stdinFd = ends[0];
      options.quietOutput = true;  // its chatter would land on our screen
      StartedChild child = StartChild(command, options);
      ::close(ends[0]);
      if (child.pid < 0) {
        ::close(ends[1]);
        NotReady(child.error);
      }
      // Set only once the command has started, so a failed start leaves the printer closed and a
      // later write can try again.
      fd = ends[1];
      pid = child.pid;
      return;
    }
    // Non-blocking, so a device node of a printer that is off cannot stall the open.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) NotReady(std::strerror(errno));
  }

  // Ends the connection; the error that came with it, if any.
  std::string Finish() {
    // The order matters: closing the pipe tells the command that its input has ended, and only
    // then can waiting for it succeed. The first error found is the one returned. Both fields are
    // reset, so a second call does nothing and returns an empty string.
    std::string error;
    // On Linux the descriptor is released even when close reports EINTR, so that is not counted as
    // an error and close is not repeated.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) error = std::strerror(errno);
    fd = -1;
    if (pid >= 0) {
      // The command has all its input now; one that does not end is stuck.
      const std::optional<int> status = WaitForChildWithin(pid, kPrinterPatienceSeconds);
      pid = -1;
      if (!status && error.empty()) error = "print command did not finish";
      if (status && *status != 0 && error.empty()) error = "print command ended with status " + std::to_string(*status);
    }
    return error;
  }
};

// Only chooses the destination; nothing is opened or started here. "|lp -d x" becomes the words
// lp, -d and x and is shown as "| lp -d x". A lone "|" leaves no words, which Open reports later.
Printer::Printer(std::string startDirectory) : startDirectory_(std::move(startDirectory)), impl_(std::make_unique<Impl>()) {
  constexpr const char* kSpoolFile = "LPT1.PRN";
  const char* setting = std::getenv("KALVIRO_PRINTER");
  const std::string_view chosen = setting != nullptr ? setting : "";
  if (!chosen.empty() && chosen.front() == '|') {
    impl_->piped = true;
    impl_->command = SplitOnBlanks(chosen.substr(1));
    std::string words;
    for (const auto& w : impl_->command) words += " " + w;
    impl_->destination = "|" + words;
  } else if (!chosen.empty()) {
    impl_->path = JoinPath(startDirectory_, std::string(chosen));
    impl_->destination = std::string(chosen);
  } else {
    impl_->path = JoinPath(startDirectory_, kSpoolFile);
    impl_->destination = kSpoolFile;
  }
}

Printer::~Printer() {
  // The error is dropped because a destructor must not throw; call Close() first to learn whether
  // the output went through.
  if (impl_) impl_->Finish();
}

void Printer::Write(std::string_view text) {
  if (impl_->fd < 0) impl_->Open();
  const int error = WriteWithTimeout(impl_->fd, text, kPrinterPatienceSeconds);
  if (error == 0) return;
  // Done before NotReady, which throws. An error from Finish itself is ignored in favour of the
  // write's own.
  impl_->Finish();
  impl_->NotReady(error == ETIMEDOUT ? "printer not ready" : std::strerror(error));
}

// Turns Open's exception into a false result. reason is written only on failure.
bool Printer::TryOpen(std::string* reason) {
  if (impl_->fd >= 0) return true;
  try {
    impl_->Open();
    return true;
  } catch (const FatalError& e) {
    if (reason != nullptr) *reason = e.Cause();
    return false;
  }
}

long Printer::WriteSome(std::string_view text, std::string* reason) {
  if (impl_->fd < 0 && !TryOpen(reason)) return -1;
  // A result below zero is a negated errno value. A count smaller than the text means the caller
  // still has the rest to send.
  const long taken = WriteAvailable(impl_->fd, text);
  if (taken >= 0) return taken;
  // Copied before Finish, whose own strerror calls may reuse the message buffer.
  const std::string error = std::strerror(static_cast<int>(-taken));
  impl_->Finish();
  if (reason != nullptr) *reason = error;
  return -1;
}

void Printer::Close() {
  const std::string error = impl_->Finish();
  // Finish has already reset the connection, so the printer can be opened again even after this
  // throws.
  if (!error.empty()) impl_->NotReady(error);
}

std::string Printer::Destination() const { return impl_->destination; }

// ----- SerialPort ----------------------------------------------------------------

namespace {

struct LineSpeed {
  int bitsPerSecond;
  speed_t code;
};
// Used in both directions: Open looks up the code for a speed, and SerialPatienceSeconds the speed
// for a code. termios codes need not equal the speeds they stand for.
constexpr std::array<LineSpeed, 5> kLineSpeeds{{{300, B300}, {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}}};

// How long a write may make no progress: the line's output buffer wakes a writer
// only after draining a few hundred bytes, which takes long at slow speeds.
double SerialPatienceSeconds(int fd) {
  constexpr double kBaseSeconds = 2.0;
  constexpr double kDrainBytes = 512.0;
  constexpr double kBitsPerByte = 10.0;  // start, 8 data, stop
  termios settings{};
  // Kept when the settings cannot be read or the speed is not in the table.
  int bitsPerSecond = 9600;
  if (::tcgetattr(fd, &settings) == 0) {
    for (const LineSpeed& s : kLineSpeeds) {
      if (cfgetospeed(&settings) == s.code) bitsPerSecond = s.bitsPerSecond;
    }
  }
  // At 300 bits per second this is 2 + 5120 / 300, about 19 s; at 9600 it is about 2.5 s.
  return kBaseSeconds + kDrainBytes * kBitsPerByte / bitsPerSecond;
}

}  // namespace

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() { Close(); }

// Any number other than 2 is treated as the first port; Open turns away numbers besides 1 and 2
// before it asks. A variable set to nothing counts as unset.
std::string SerialPort::DevicePath(int port) {
  const char* variable = port == 2 ? "KALVIRO_COM2" : "KALVIRO_COM1";
  const char* device = std::getenv(variable);
  if (device != nullptr && *device != '\0') return device;
  return port == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

bool SerialPort::Open(int port, int speed, std::string* reason) {
  // The old connection ends even if the new one is then refused.
  Close();
  // Callers build the whole message, errno text included, before this runs, so the close here
  // cannot change the reason.
  const auto refuse = [&](const std::string& why) {
    if (reason != nullptr) *reason = why;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return false;
  };
  if (port != 1 && port != 2) return refuse("no serial port COM" + std::to_string(port));
  speed_t code = 0;
  bool known = false;
  for (const LineSpeed& s : kLineSpeeds) {
    if (s.bitsPerSecond == speed) {
      code = s.code;
      known = true;
    }
  }
  if (!known) return refuse("unsupported speed " + std::to_string(speed));

  const std::string device = DevicePath(port);
  // Non-blocking: without CLOCAL yet, an open could wait for a modem's carrier.
  fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return refuse(device + ": " + std::strerror(errno));
  if (!::isatty(fd_)) return refuse(device + ": not a serial device");
  termios settings{};
  if (::tcgetattr(fd_, &settings) != 0) return refuse(device + ": " + std::strerror(errno));
  cfmakeraw(&settings);
  // Eight data bits, no parity, one stop bit and no hardware handshake; CLOCAL then ignores the
  // modem lines.
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  // With software flow control on, an incoming XOFF byte could hold up our output and would not
  // reach a reader as data.
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (cfsetispeed(&settings, code) != 0 || cfsetospeed(&settings, code) != 0 ||
      ::tcsetattr(fd_, TCSANOW, &settings) != 0) {
    return refuse(device + ": " + std::strerror(errno));
  }
  // tcsetattr succeeds when any part was applied; the speed must have been.
  termios applied{};
  if (::tcgetattr(fd_, &applied) != 0 || cfgetospeed(&applied) != code) {
    return refuse(device + ": speed " + std::to_string(speed) + " not accepted");
  }
  return true;
}

bool SerialPort::IsOpen() const { return fd_ >= 0; }

void SerialPort::Write(std::string_view data) {
  if (fd_ < 0) throw FatalError(kErrorDeviceUnavailable, "serial port not open");
  // The limit is worked out for each write from the speed the device reports at that moment.
  const int error = WriteWithTimeout(fd_, data, SerialPatienceSeconds(fd_));
  if (error == 0) return;
  throw FatalError(kErrorDeviceIo, error == ETIMEDOUT ? "serial device does not take data" : std::strerror(error));
}

long SerialPort::WriteSome(std::string_view data, std::string* reason) {
  if (fd_ < 0) {
    if (reason != nullptr) *reason = "serial port not open";
    return -1;
  }
  const long taken = WriteAvailable(fd_, data);
  if (taken >= 0) return taken;
  if (reason != nullptr) *reason = std::strerror(static_cast<int>(-taken));
  return -1;
}

void SerialPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a repeated Close harmless, which Open and the destructor rely on.
  fd_ = -1;
}

}  // namespace kalviro::platform
