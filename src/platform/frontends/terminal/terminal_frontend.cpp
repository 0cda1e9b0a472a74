#include "platform/frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/frontends/terminal/key_decoder.h"
#include "platform/frontends/terminal/terminal_output.h"
#include "platform/frontends/terminal/terminal_restore.h"
#include "platform/platform.h"

namespace kalviro::platform {

namespace {

// Alternate screen, no line wrap at the right edge (the last cell of the last
// row must not scroll), a blinking underline cursor as on the PC, hidden until
// a screen shows it.
constexpr std::string_view kEnterModes = "\x1b[?1049h\x1b[?7l\x1b[3 q\x1b[?25l\x1b[0m\x1b[2J";
// The reverse, leaving the user's own screen and cursor as they were.
constexpr std::string_view kLeaveModes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr char kBell = '\a';

class TerminalFrontend final : public Frontend {
 public:
  TerminalFrontend(int inFd, int outFd, const termios& saved) : in_(inFd), out_(outFd), saved_(saved) {}
  ~TerminalFrontend() override { Leave(); }

  bool Enter(std::string* error) {
    termios raw = saved_;
    // Raw: bytes as typed, no echo, no signals from CTRL-C (the program decides
    // what it means), no CR/LF translation either way.
    raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
    raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
    raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ArmTerminalRestore(out_, saved_, kLeaveModes);
    if (tcsetattr(in_, TCSAFLUSH, &raw) != 0) {
      if (error) *error = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
      RestoreTerminalNow();
      return false;
    }
    WriteAll(out_, kEnterModes);
    entered_ = true;
    presenter_.Invalidate();
    return true;
  }

  void Pump(Platform& platform, int waitMs) override {
    if (TakeResizeSignal()) presenter_.Invalidate();
    Present(platform.screen);
    // What an earlier read left incomplete gets the escape timeout, not the whole wait.
    ReadKeys(platform, decoder_.Waiting() ? kEscapeTimeoutMs : waitMs);
    // The bytes of an escape sequence come together: when the rest does not
    // follow at once, a lone ESC is the ESC key.
    while (decoder_.Waiting()) {
      if (!ReadKeys(platform, kEscapeTimeoutMs)) Deliver(platform, decoder_.Flush());
    }
    if (TakeResizeSignal()) {
      presenter_.Invalidate();
      Present(platform.screen);
    }
  }

  void PlayTune(const Tune& tune) override {
    // A tune of rests only makes no sound; anything else is one ring.
    bool sounds = false;
    for (const Note& note : tune.notes) sounds = sounds || note.frequencyHz > 0.0;
    if (!sounds) return;
    const char bell = kBell;
    WriteAll(out_, std::string_view(&bell, 1));
  }

  void Suspend() override {
    Leave();
    decoder_ = {};
  }

  void Resume() override {
    std::string ignored;
    Enter(&ignored);
  }

  bool Has(Feature feature) const override { return feature == Feature::RealKeyboard; }

 private:
  void Leave() {
    if (!entered_) return;
    entered_ = false;
    RestoreTerminalNow();
  }

  void Present(const Screen& screen) {
    if (entered_) presenter_.Present(screen, SizeNow());
  }

  TerminalSize SizeNow() const {
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      return {size.ws_col, size.ws_row};
    }
    return {};
  }

  // Waits up to waitMs for bytes and decodes them; true when bytes came.
  bool ReadKeys(Platform& platform, int waitMs) {
    if (!entered_) {
      // Handed to another program: keys are not ours, but a polling loop must
      // still not spin.
      if (waitMs > 0) poll(nullptr, 0, waitMs);
      return false;
    }
    pollfd watch{in_, POLLIN, 0};
    const int ready = poll(&watch, 1, waitMs < 0 ? 0 : waitMs);
    if (ready <= 0) return false;  // timeout, or a signal (resize) cut the wait short
    if (watch.revents & POLLNVAL) throw ExitRequest{1};  // the keyboard is gone for good
    if ((watch.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    char buffer[4096];
    const ssize_t n = read(in_, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    if (n <= 0) {
      // The terminal went away: nobody can answer a prompt any more.
      throw ExitRequest{1};
    }
    Deliver(platform, decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n))));
    return true;
  }

  static void Deliver(Platform& platform, std::vector<std::string> keys) {
    for (auto& key : keys) platform.PushKey(std::move(key));
  }

  int in_;
  int out_;
  termios saved_;
  bool entered_ = false;
  TerminalPresenter presenter_{out_};
  KeyDecoder decoder_;
};

}  // namespace

std::unique_ptr<Frontend> MakeTerminalFrontendOn(int inFd, int outFd, std::string* error) {
  if (!isatty(inFd) || !isatty(outFd)) {
    if (error) *error = "standard input and output are not a terminal";
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) {
    if (error) *error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return nullptr;
  }
  auto frontend = std::make_unique<TerminalFrontend>(inFd, outFd, saved);
  if (!frontend->Enter(error)) return nullptr;
  return frontend;
}

std::unique_ptr<Frontend> MakeTerminalFrontend(std::string* error) {
  return MakeTerminalFrontendOn(STDIN_FILENO, STDOUT_FILENO, error);
}

}  // namespace kalviro::platform
