#include "platform/frontends/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>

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

// Every terminal answers the device-attributes question at once; over a slow
// connection the answer may take a while, and one that never comes means a
// terminal that understands none of the questions.
constexpr int kAnswerWaitMs = 1000;
// Where the terminal does not tell its cell size.
constexpr CellPixels kUsualCell{10, 20};
// Far beyond the largest font on the densest screen.
constexpr CellPixels kLargestCell{128, 256};

class TerminalFrontend final : public Frontend {
 public:
  TerminalFrontend(int inFd, int outFd, const termios& saved, GraphicsChoice graphics)
      : in_(inFd), out_(outFd), saved_(saved), choice_(graphics) {}
  ~TerminalFrontend() override { Leave(); }

  bool Enter(std::string* error) {
    termios raw = saved_;
    // Raw: bytes as typed, no echo, no CR/LF translation either way. CTRL-C
    // and CTRL-\ come as keys (the program decides what they mean); the
    // user's suspend key still stops the program, which hands the terminal
    // back first.
    raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON));
    raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | IEXTEN));
    raw.c_lflag |= ISIG;
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cflag &= static_cast<tcflag_t>(~(CSIZE | PARENB));
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ArmTerminalRestore(out_, saved_, kLeaveModes, raw, kEnterModes);
    if (tcsetattr(in_, TCSAFLUSH, &raw) != 0) {
      if (error) *error = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
      RestoreTerminalNow();
      return false;
    }
    WriteAll(out_, kEnterModes);
    entered_ = true;
    if (!asked_) AskTerminal();
    presenter_.Invalidate();
    return true;
  }

  void Pump(Platform& platform, int waitMs) override {
    if (!typedMeanwhile_.empty()) {
      Deliver(platform, decoder_.Feed(typedMeanwhile_));
      typedMeanwhile_.clear();
    }
    if (TakeResizeSignal() || TakeContinueSignal()) presenter_.Invalidate();
    Present(platform.screen);
    // What an earlier read left incomplete gets the escape timeout, not the whole wait.
    ReadKeys(platform, decoder_.Waiting() ? kEscapeTimeoutMs : waitMs);
    // The bytes of an escape sequence come together: when the rest does not
    // follow at once, a lone ESC is the ESC key.
    while (decoder_.Waiting()) {
      if (!ReadKeys(platform, kEscapeTimeoutMs)) Deliver(platform, decoder_.Flush());
    }
    if (TakeResizeSignal() || TakeContinueSignal()) {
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
    if (!entered_) return;
    const TerminalSize size = SizeNow();
    if (!(size == cellsOfSize_)) {
      cellsOfSize_ = size;
      presenter_.UseGraphics(presenter_.Graphics(), CellSize(size));
    }
    presenter_.Present(screen, size);
  }

  TerminalSize SizeNow() const {
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
      return {size.ws_col, size.ws_row};
    }
    return {};
  }

  // The cell size in pixels: from the terminal's window size where it keeps
  // it, else from its answer, else a usual one.
  // A size no screen has (the pictures would take gigabytes) counts as not told.
  CellPixels CellSize(TerminalSize size) const {
    winsize window{};
    if (ioctl(out_, TIOCGWINSZ, &window) == 0 && window.ws_xpixel > 0 && window.ws_ypixel > 0 && window.ws_col > 0 &&
        window.ws_row > 0) {
      const CellPixels cell{window.ws_xpixel / window.ws_col, window.ws_ypixel / window.ws_row};
      if (Plausible(cell)) return cell;
    }
    if (answers_.widthPx > 0 && answers_.heightPx > 0 && size.columns > 0 && size.rows > 0) {
      const CellPixels cell{answers_.widthPx / size.columns, answers_.heightPx / size.rows};
      if (Plausible(cell)) return cell;
    }
    return kUsualCell;
  }
  static bool Plausible(CellPixels cell) {
    return cell.width >= 1 && cell.width <= kLargestCell.width && cell.height >= 1 && cell.height <= kLargestCell.height;
  }

  // Which graphics protocol the terminal has, once, before the first screen.
  void AskTerminal() {
    asked_ = true;
    if (choice_ == GraphicsChoice::Braille) return;
    WriteAll(out_, kGraphicsQueries);
    std::string answer;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd watch{in_, POLLIN, 0};
      const int ready = poll(&watch, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char buffer[512];
      const ssize_t n = read(in_, buffer, sizeof buffer);
      if (n <= 0) break;
      answer.append(buffer, static_cast<std::size_t>(n));
      if (ParseTerminalAnswers(answer).complete) break;
    }
    std::string typed;
    answers_ = ParseTerminalAnswers(answer, &typed);
    typedMeanwhile_ = typed;
    const TerminalGraphics graphics = ResolveGraphics(choice_, answers_);
    cellsOfSize_ = SizeNow();
    presenter_.UseGraphics(graphics, CellSize(cellsOfSize_));
  }

  // Waits up to waitMs for bytes and decodes them; true when bytes came.
  bool ReadKeys(Platform& platform, int waitMs) {
    if (!entered_) {
      // Handed to another program: keys are not ours, but a polling loop must
      // still not spin.
      if (waitMs > 0) poll(nullptr, 0, waitMs);
      return false;
    }
    // The keyboard, and the signals' wake-up: a resize or a continue ends the
    // wait even when it came just before the wait began.
    pollfd watches[2] = {{in_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    const int ready = poll(watches, watches[1].fd >= 0 ? 2 : 1, waitMs < 0 ? 0 : waitMs);
    if (ready <= 0) return false;  // timeout, or a signal cut the wait short
    if (watches[1].revents != 0) DrainSignalWake();
    const pollfd& watch = watches[0];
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
  GraphicsChoice choice_;
  bool asked_ = false;
  TerminalAnswers answers_;
  std::string typedMeanwhile_;
  TerminalSize cellsOfSize_{0, 0};
  TerminalPresenter presenter_{out_};
  KeyDecoder decoder_;
};

}  // namespace

std::unique_ptr<Frontend> MakeTerminalFrontendOn(int inFd, int outFd, std::string* error, GraphicsChoice graphics) {
  if (!isatty(inFd) || !isatty(outFd)) {
    if (error) *error = "standard input and output are not a terminal";
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) {
    if (error) *error = std::string("cannot read the terminal settings: ") + std::strerror(errno);
    return nullptr;
  }
  auto frontend = std::make_unique<TerminalFrontend>(inFd, outFd, saved, graphics);
  if (!frontend->Enter(error)) return nullptr;
  return frontend;
}

std::unique_ptr<Frontend> MakeTerminalFrontend(std::string* error, std::optional<GraphicsChoice> graphics) {
  if (!graphics) {
    const char* named = std::getenv("KALVIRO_GRAPHICS");
    if (named && *named) {
      graphics = ParseGraphicsChoice(named);
      if (!graphics) std::cerr << "kalviro: KALVIRO_GRAPHICS=" << named << " is not auto, sixel, kitty or braille; asking the terminal\n";
    }
  }
  return MakeTerminalFrontendOn(STDIN_FILENO, STDOUT_FILENO, error, graphics.value_or(GraphicsChoice::Auto));
}

}  // namespace kalviro::platform
