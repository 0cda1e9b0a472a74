/*
 * Tests the printer and the serial ports against real files, commands and pseudo-terminals, each
 * chosen through an environment variable set for the length of a scope. Printer tests write,
 * close, and read back what reached the file or the command. Serial tests open the terminal side
 * of a pseudo-terminal through SerialPort while the test holds the other side, to read the bytes,
 * leave them unread or hang up. Failures are compared by the number of the FatalError thrown,
 * which FatalNumberOf extracts.
 */
#include "platform/ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "platform/errors.h"
#include "platform/scoped_env.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using kalviro::testing::ScopedEnv;
using kalviro::testing::TempDirectory;

// Gives 0 when the action throws nothing, so a missing error shows up as a wrong number.
// Exceptions of other types pass through and fail the calling test.
int FatalNumberOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.Number();
  }
  return 0;
}

// ----- printer ---------------------------------------------------------------------

TEST(Printer, AppendsToTheSpoolFileInTheStartDirectory) {
  TempDirectory dir;
  // With the variable unset the printer falls back to LPT1.PRN, whatever the caller's environment
  // holds.
  ScopedEnv noSetting("KALVIRO_PRINTER", std::nullopt);
  {
    Printer printer(dir.path().string() + "/");
    EXPECT_EQ(printer.Destination(), "LPT1.PRN");
    printer.Write("line one\r\n");
    printer.Write("line two\r\n\f");
    printer.Close();
    printer.Write("after close\r\n");  // opens again, appending
  }
  // The first printer is gone by now, as its block has ended, so this one must find the existing
  // file and append to it rather than truncate it.
  Printer again(dir.path().string());  // no trailing slash
  again.Write("next run\r\n");
  again.Close();
  EXPECT_EQ(dir.Get("LPT1.PRN"), "line one\r\nline two\r\n\fafter close\r\nnext run\r\n");
}

TEST(Printer, NamedFileRelativeToTheStartDirectoryOrAbsolute) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.path() / "spool");
  {
    ScopedEnv setting("KALVIRO_PRINTER", "spool/printer.txt");
    Printer printer(dir.path().string());
    EXPECT_EQ(printer.Destination(), "spool/printer.txt");
    printer.Write("relative");
  }
  {
    ScopedEnv setting("KALVIRO_PRINTER", dir / "absolute.txt");
    // The start directory does not exist, so the write succeeds only if an absolute setting is
    // used without it.
    Printer printer("/nonexistent/start/");
    printer.Write("absolute");
  }
  // Neither block calls Close, so these reads count on the Printer destructor to finish the
  // output.
  EXPECT_EQ(dir.Get("spool/printer.txt"), "relative");
  EXPECT_EQ(dir.Get("absolute.txt"), "absolute");
}

TEST(Printer, PipesToACommandRunWithoutAShell) {
  TempDirectory dir;
  // The words are the command's arguments as they stand: the ";" and "$HOME"
  // reach tee as parts of a file name, nothing is interpreted.
  const std::string odd = dir / "odd;$HOME.txt";
  ScopedEnv setting("KALVIRO_PRINTER", "|  tee  " + odd);
  Printer printer(dir.path().string());
  // The setting is split at runs of blanks and shown with single ones: two blanks on either side
  // of tee come back as one.
  EXPECT_EQ(printer.Destination(), "| tee " + odd);
  printer.Write("first\r\n");
  printer.Write("second\r\n");
  // tee is a process of its own, so the file is complete only once it has ended. Reading right
  // after Close relies on Close waiting for that.
  printer.Close();
  EXPECT_EQ(dir.Get("odd;$HOME.txt"), "first\r\nsecond\r\n");
}

TEST(Printer, FailuresAreNotReady) {
  TempDirectory dir;
  struct Case {
    const char* what;
    std::string setting;
    std::function<void(Printer&)> action;
  };
  // One MiB is far more than a pipe holds by default on Linux (64 KiB), so the writes cannot
  // simply vanish into the buffer of a command that never reads.
  const std::string big(1 << 20, 'x');
  // The rows fail at different moments: on opening, on writing, or only at Close, when the
  // command's exit status is known. Callers get the same error number for all of them.
  const Case cases[] = {
      {"missing command", "|/nonexistent/lpr -P x", [](Printer& p) { p.Write("x"); }},
      {"empty command", "|   ", [](Printer& p) { p.Write("x"); }},
      {"command failing", "|false", [](Printer& p) { p.Write("x"); p.Close(); }},
      // The reader is gone: an error, not the signal that would end the program.
      {"command not reading", "|true", [&](Printer& p) { p.Write(big); p.Write(big); }},
      {"missing folder", dir / "nodir/printer.txt", [](Printer& p) { p.Write("x"); }},
      {"device full", "/dev/full", [](Printer& p) { p.Write("x"); }},
  };
  for (const auto& c : cases) {
    ScopedEnv setting("KALVIRO_PRINTER", c.setting);
    Printer printer(dir.path().string());
    EXPECT_EQ(FatalNumberOf([&] { c.action(printer); }), kErrorPrinterNotReady) << c.what;
  }
}

// ----- serial ports ------------------------------------------------------------------

// A pseudo-terminal pair: the port opens the terminal side, the test reads the
// other side as the remote device would.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal side can be opened only after grantpt and unlockpt have succeeded, so a failure
    // here stops the test before the port is involved.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    // ptsname returns a pointer to static storage that a later call may overwrite; the string
    // keeps a copy.
    devicePath_ = ptsname(master_);
  }
  ~PseudoTerminal() { CloseMaster(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& devicePath() const { return devicePath_; }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    // Marks the descriptor as closed, so the destructor does nothing after a test has closed it,
    // instead of closing a number that may since belong to another file.
    master_ = -1;
  }
  // Everything that arrives within the time.
  std::string Read(std::size_t expected, int timeoutMs = 2000) const {
    std::string got;
    char buffer[4096];
    while (got.size() < expected) {
      pollfd p{master_, POLLIN, 0};
      // The time limit starts anew for each piece. On a timeout, an error or end of file the bytes
      // so far are returned, and the caller's comparison shows what is absent.
      if (poll(&p, 1, timeoutMs) <= 0) break;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  termios Settings() const {
    // The settings belong to the terminal, not to a descriptor, so a second open sees what the
    // port has set. O_NOCTTY keeps it from becoming our controlling terminal.
    const int fd = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    tcgetattr(fd, &t);
    close(fd);
    return t;
  }

 private:
  int master_ = -1;
  std::string devicePath_;
};

TEST(SerialPort, DevicesComeFromTheEnvironmentWithDefaults) {
  {
    ScopedEnv com1("KALVIRO_COM1", std::nullopt);
    ScopedEnv com2("KALVIRO_COM2", std::nullopt);
    EXPECT_EQ(SerialPort::DevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialPort::DevicePath(2), "/dev/ttyS1");
  }
  ScopedEnv com1("KALVIRO_COM1", "/dev/ttyUSB0");
  ScopedEnv com2("KALVIRO_COM2", "/dev/ttyACM3");
  EXPECT_EQ(SerialPort::DevicePath(1), "/dev/ttyUSB0");
  EXPECT_EQ(SerialPort::DevicePath(2), "/dev/ttyACM3");
}

TEST(SerialPort, OpensRawEightNOneAtEachSpeedAndBytesArriveUnchanged) {
  struct Case {
    int speed;
    speed_t code;
  };
  // termios names speeds by codes, so each number passed to Open is paired with the code expected
  // back.
  const Case cases[] = {{300, B300}, {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}};
  for (const auto& c : cases) {
    PseudoTerminal pty;
    ScopedEnv com2("KALVIRO_COM2", pty.devicePath());
    SerialPort port;
    std::string reason;
    ASSERT_TRUE(port.Open(2, c.speed, &reason)) << reason;
    EXPECT_TRUE(port.IsOpen());
    const termios t = pty.Settings();
    EXPECT_EQ(cfgetospeed(&t), c.code) << c.speed;
    EXPECT_EQ(cfgetispeed(&t), c.code) << c.speed;
    // CSIZE covers several bits that together give the character size, so the masked value is
    // compared with CS8 and not just tested for being nonzero.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | ICRNL), 0u);
    // No line-ending translation: a record reaches the device byte for byte.
    static constexpr char kRecord[] = "12/25/2024  10:00:00  25544\r\nLF only\n\0\xff\x1a";
    // The length comes from the array, less its closing NUL. The record has a NUL inside, where a
    // string built from the pointer alone would end.
    const std::string record(kRecord, sizeof kRecord - 1);
    port.Write(record);
    EXPECT_EQ(pty.Read(record.size()), record) << c.speed;
    port.Close();
    EXPECT_FALSE(port.IsOpen());
  }
}

TEST(SerialPort, RefusesWhatItCannotOpenWithAReason) {
  TempDirectory dir;
  // An ordinary file can be opened like a device, so refusing it takes a check that it is a
  // terminal.
  dir.Put("plain.txt", "");
  PseudoTerminal pty;
  struct Case {
    const char* what;
    int port;
    int speed;
    std::string device;
    std::string reasonHas;
  };
  // The first three rows name a working terminal, which leaves the port number or the speed as the
  // only cause for refusal.
  const Case cases[] = {
      {"no such port", 3, 9600, pty.devicePath(), "COM3"},
      {"speed not offered", 1, 19200, pty.devicePath(), "19200"},
      {"speed zero", 1, 0, pty.devicePath(), "speed"},
      {"missing device", 1, 9600, dir / "ttyNone", "ttyNone"},
      {"not a terminal", 1, 9600, dir / "plain.txt", "not a serial device"},
  };
  for (const auto& c : cases) {
    ScopedEnv com1("KALVIRO_COM1", c.device);
    SerialPort port;
    std::string reason;
    EXPECT_FALSE(port.Open(c.port, c.speed, &reason)) << c.what;
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << c.what << ": " << reason;
    EXPECT_FALSE(port.IsOpen()) << c.what;
    // After a failed Open the port counts as unavailable, a different number from the I/O error
    // that an open port gives in the tests below.
    EXPECT_EQ(FatalNumberOf([&] { port.Write("x"); }), kErrorDeviceUnavailable) << c.what;
  }
}

TEST(SerialPort, ADeviceThatStopsTakingDataIsAnErrorNotAHang) {
  PseudoTerminal pty;
  ScopedEnv com1("KALVIRO_COM1", pty.devicePath());
  SerialPort port;
  ASSERT_TRUE(port.Open(1, 9600));
  // Nobody reads the other side: the line's buffers fill and stay full.
  const auto start = std::chrono::steady_clock::now();
  // 4 MiB is far beyond what the terminal buffers, so Write must block and then give up. The
  // bounds below require it to be patient for over 2 s, yet done before 10 s.
  EXPECT_EQ(FatalNumberOf([&] { port.Write(std::string(4 << 20, 'x')); }), kErrorDeviceIo);
  const double waited_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(waited_s, 2.0);
  EXPECT_LT(waited_s, 10.0);
}

TEST(SerialPort, AVanishedDeviceIsAnIoError) {
  PseudoTerminal pty;
  ScopedEnv com1("KALVIRO_COM1", pty.devicePath());
  SerialPort port;
  ASSERT_TRUE(port.Open(1, 1200));
  // Closing the master side hangs up the terminal while the port still has it open, much as when
  // an adapter is unplugged.
  pty.CloseMaster();
  EXPECT_EQ(FatalNumberOf([&] { port.Write("hello"); }), kErrorDeviceIo);
}

}  // namespace
}  // namespace kalviro::platform
