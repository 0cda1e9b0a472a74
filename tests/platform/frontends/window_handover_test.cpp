// The command shell from the window: on a real X server (Xvfb) started by the
// test, with a stand-in terminal emulator and a stand-in shell, keys pressed
// through the XTest extension and the window's picture read back from the server.
#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/command_output.h"
#include "platform/frontends/virtual_display.h"
#include "platform/frontends/window_loader.h"
#include "platform/temp_directory.h"

#if defined(KALVIRO_TEST_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace kalviro::platform {
namespace {

#if defined(KALVIRO_TEST_X11)

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteExecutable(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds atMost) {
  const auto end = std::chrono::steady_clock::now() + atMost;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The X server as the test's own client sees it: the screen's pixels, keys.
class ServerView {
 public:
  // A busy server may turn a first connection away.
  explicit ServerView(const std::string& name) {
    WaitFor([&] { return (display_ = XOpenDisplay(name.c_str())) != nullptr; }, 10s);
    // A window that goes away between two requests is no reason to end the
    // whole test program, as Xlib's own handler would.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~ServerView() {
    if (display_) XCloseDisplay(display_);
  }
  ServerView(const ServerView&) = delete;
  ServerView& operator=(const ServerView&) = delete;
  bool Open() const { return display_ != nullptr; }

  // One row of pixels per entry, to compare row by row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, root, &attributes);
    XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return rows;
    for (int y = 0; y < image->height; ++y) {
      rows.emplace_back(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(image->width) * 4);
    }
    XDestroyImage(image);
    return rows;
  }

  // The program's window once it is shown, else 0.
  Window ProgramWindow() {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        const bool viewable = XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable;
        if (viewable && XFetchName(display_, children[i], &name) && name) {
          if (std::string(name) == "Kalviro") found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    return found;
  }

  // The program's window, given the keyboard.
  bool FocusTheProgram() {
    const Window window = ProgramWindow();
    if (window != 0) XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
    return window != 0;
  }

  // What the window manager sends when the user closes the window.
  void AskToClose() {
    const Window window = ProgramWindow();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

  void Press(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    XSync(display_, False);
  }

  // A window of another program over the whole screen for a moment: what
  // it covered has to be drawn again by its owner.
  void CoverAndUncover() {
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, root, &attributes);
    XSetWindowAttributes over{};
    over.override_redirect = True;
    over.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    const Window cover = XCreateWindow(display_, root, 0, 0, static_cast<unsigned>(attributes.width),
                                       static_cast<unsigned>(attributes.height), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &over);
    XMapRaised(display_, cover);
    XSync(display_, False);
    std::this_thread::sleep_for(300ms);
    XDestroyWindow(display_, cover);
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
};

// The processor time a process has used so far, in seconds.
double ProcessorSeconds(pid_t pid) {
  const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
  // The name in parentheses may hold blanks: the fields are counted after it.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return 0.0;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string field;
  long ticks = 0;
  for (int number = 3; fields >> field && number <= 15; ++number) {
    if (number == 14 || number == 15) ticks += std::stol(field);  // user and system time
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// With KALVIRO_TEST_SHOTS naming a directory, the pictures the test compares
// are kept there (as PPM) to be looked at.
void Keep(const std::vector<std::string>& rows, const std::string& name) {
  const char* directory = getenv("KALVIRO_TEST_SHOTS");
  if (directory == nullptr || rows.empty()) return;
  std::ofstream out(fs::path(directory) / (name + ".ppm"), std::ios::binary);
  out << "P6\n" << rows.front().size() / 4 << " " << rows.size() << "\n255\n";
  for (const std::string& row : rows) {
    for (std::size_t x = 0; x + 3 < row.size(); x += 4) out << row[x + 2] << row[x + 1] << row[x];  // BGRx
  }
}

// At scale 2 one text row of the program is 32 rows of the screen; the main
// menu's clock line changes every second.
constexpr int kClockRows = 2 * 16;

int RowsDiffering(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing;
}

// Waits until the picture stops changing but for the ticking clock.
std::vector<std::string> SettledPicture(const ServerView& view) {
  std::vector<std::string> last = view.Rows();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(250ms);
    std::vector<std::string> now = view.Rows();
    const bool settled = RowsDiffering(last, now) <= kClockRows;
    last = std::move(now);
    if (settled) break;
  }
  return last;
}

struct WindowProgram {
  pid_t pid = -1;
  fs::path stderrPath;
  // Ended by the test if still running.
  ~WindowProgram() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  // Its exit status once it ends within the time, else -1.
  int EndsWithin(std::chrono::milliseconds atMost) {
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, atMost);
    if (!ended) return -1;
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

// The program in a window on the test's own X server, with stand-ins for
// the terminal emulator and the shell, brought to its main menu.
class WindowHandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(WindowModulePath())) GTEST_SKIP() << "built without the window frontend";
    if (!testing::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_FALSE(display_.Name().empty()) << "Xvfb did not start";
    fs::create_directories(work_.path() / "home");
    fs::create_directories(work_.path() / "tools");
    record_ = work_.path() / "record";
    fs::create_directories(record_);
    // The first start's questions (time zone -7, no daylight time; the paths)
    // answered in a headless run, whose ESC saves the settings.
    const fs::path firstStart = work_.path() / "first-start.script";
    std::ofstream(firstStart) << "until \"Display = VGA Color\" 10\nkey ENTER\n"
                                 "until \"Set UTC TIME ZONE OFFSET and DAYLIGHT FLAG\"\n"
                                 "type -7\nkey ENTER\ntype 0\nkey ENTER\n"
                                 "until \"Enter selection or ENTER\"\nkey ENTER\n"
                                 "until \"Select desired function\"\nkey ESC\n";
    const std::string firstRun = testing::CommandOutput(std::string("'") + KALVIRO_BINARY + "' --headless --script '" +
                                                        firstStart.string() + "' --dir '" +
                                                        (work_.path() / "home").string() + "' 2>&1");
    ASSERT_TRUE(fs::exists(work_.path() / "home" / "KALVIRO.INI")) << firstRun;
    // The stand-in terminal notes how it was asked and runs what follows "-e".
    WriteExecutable(work_.path() / "tools" / "x-terminal-emulator",
                    "#!/bin/sh\n"
                    "printf '[%s]' \"$@\" > '" + (record_ / "terminal").string() + "'\n"
                    "[ \"$1\" = -e ] || exit 99\n"
                    "shift\n"
                    "exec \"$@\"\n");
    // The stand-in shell notes where it ran and stays until the test lets it go.
    shell_ = work_.path() / "tools" / "stand-in shell";
    WriteExecutable(shell_,
                    "#!/bin/sh\n"
                    "pwd > '" + (record_ / "shell").string() + "'\n"
                    "n=0\n"
                    "while [ ! -e '" + (record_ / "go").string() + "' ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
                    "exit 0\n");
  }

  // Started as a desktop launcher starts it (nothing on its standard input),
  // or with the terminal given as its controlling terminal.
  void Start(const std::string& terminal = "") {
    program_.stderrPath = work_.path() / "stderr";
    const std::string path = (work_.path() / "tools").string() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    program_.pid = fork();
    if (program_.pid == 0) {
      setenv("DISPLAY", display_.Name().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "x11", 1);
      unsetenv("SDL_RENDER_DRIVER");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SHELL", shell_.c_str(), 1);
      setenv("PATH", path.c_str(), 1);
      unsetenv("TERMINAL");
      setsid();  // a session of its own: the first terminal it opens is its controlling one
      const int input = open(terminal.empty() ? "/dev/null" : terminal.c_str(), O_RDWR);
      dup2(input, STDIN_FILENO);
      if (!terminal.empty()) dup2(input, STDOUT_FILENO);
      const int err = open(program_.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) dup2(err, STDERR_FILENO);
      execl(KALVIRO_BINARY, KALVIRO_BINARY, "--window", "--dir", (work_.path() / "home").c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(program_.pid, 0);
    ASSERT_TRUE(view_.Open());
    const bool windowUp = WaitFor([&] { return view_.FocusTheProgram(); }, 30s);
    const std::string said = FileText(program_.stderrPath);
    if (!windowUp && said.find("x11 not available") != std::string::npos) {
      GTEST_SKIP() << "the program could not reach the test's X server: " << said;
    }
    ASSERT_TRUE(windowUp) << "no window: " << said;
    // From the title screen to the main menu.
    menu_ = PressAndSettle(XK_Return);
    Keep(menu_, "1-menu");
  }

  // The picture once the key has changed it and it has settled again.
  std::vector<std::string> PressAndSettle(KeySym key) {
    const std::vector<std::string> before = SettledPicture(view_);
    view_.Press(key);
    WaitFor([&] { return RowsDiffering(before, view_.Rows()) > kClockRows; }, 20s);
    return SettledPicture(view_);
  }

  // The outside program the key starts runs in the start-up directory.
  void OutsideProgramRuns(KeySym key = XK_F9) {
    view_.Press(key);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(record_ / "shell"); }, 20s)) << FileText(program_.stderrPath);
    const std::string where = FileText(record_ / "shell");
    EXPECT_EQ(fs::canonical(where.substr(0, where.size() - 1)), fs::canonical(work_.path() / "home"));
  }

  // EXIT: the main menu is drawn again and takes keys (ESC saves and ends).
  void OutsideProgramEndsAndTheMenuComesBack() {
    std::ofstream(record_ / "go") << "";
    ASSERT_TRUE(WaitFor([&] { return RowsDiffering(menu_, view_.Rows()) <= kClockRows; }, 20s))
        << "the main menu did not come back";
    Keep(view_.Rows(), "4-back");
    ASSERT_TRUE(view_.FocusTheProgram());
    view_.Press(XK_Escape);
    EXPECT_EQ(program_.EndsWithin(20s), 0) << FileText(program_.stderrPath);
  }

  testing::VirtualDisplay display_;
  testing::TempDirectory work_;
  fs::path record_;
  fs::path shell_;
  WindowProgram program_;
  ServerView view_{display_.Name()};
  std::vector<std::string> menu_;
};

TEST_F(WindowHandOver, FromTheDesktopTheShellGetsATerminalWindowAndTheMenuComesBack) {
  Start();
  OutsideProgramRuns();
  EXPECT_EQ(FileText(record_ / "terminal"), "[-e][" + shell_.string() + "]");
  const std::vector<std::string> duringShell = SettledPicture(view_);
  Keep(duringShell, "2-shell");
  EXPECT_GT(RowsDiffering(menu_, duringShell), 10 * kClockRows) << "the window still shows the menu";

  // While the shell runs the window still draws itself when uncovered.
  view_.CoverAndUncover();
  std::this_thread::sleep_for(500ms);
  const std::vector<std::string> uncovered = view_.Rows();
  Keep(uncovered, "3-uncovered");
  EXPECT_EQ(RowsDiffering(duringShell, uncovered), 0) << "the window was not drawn again";

  // Looking after the window while it waits costs about nothing.
  const double before_s = ProcessorSeconds(program_.pid);
  std::this_thread::sleep_for(2s);
  const double used_s = ProcessorSeconds(program_.pid) - before_s;
  std::cout << "processor time over 2 s of the shell: " << used_s << " s\n";
  EXPECT_LT(used_s, 0.2);
  OutsideProgramEndsAndTheMenuComesBack();
}

TEST_F(WindowHandOver, ClosedWhileTheShellRunsItEndsWhenTheShellHasEnded) {
  Start();
  OutsideProgramRuns();
  view_.AskToClose();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(program_.EndsWithin(0ms), -1) << "it ended with the shell still open";
  std::ofstream(record_ / "go") << "";
  EXPECT_EQ(program_.EndsWithin(20s), 0) << FileText(program_.stderrPath);
}

TEST_F(WindowHandOver, FromTheDesktopTheTabulationProgramGetsATerminalWindowToo) {
  fs::copy_file(shell_, work_.path() / "home" / "TRAKSTAR");  // the same stand-in
  Start();
  OutsideProgramRuns(XK_F4);
  EXPECT_EQ(FileText(record_ / "terminal"), "[-e][" + (work_.path() / "home" / "TRAKSTAR").string() + "]");
  OutsideProgramEndsAndTheMenuComesBack();
}

TEST_F(WindowHandOver, FromATerminalTheShellRunsThereWithTheNotice) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::string shownThere;
  const auto readTerminal = [&] {
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shownThere.append(buffer, static_cast<std::size_t>(n));
  };
  Start(ptsname(master));
  OutsideProgramRuns();
  EXPECT_FALSE(fs::exists(record_ / "terminal")) << "a terminal window was opened";
  EXPECT_TRUE(WaitFor([&] {
    readTerminal();
    return shownThere.find("Enter 'EXIT' to return to MERIDANE PLUS") != std::string::npos;
  }, 5s)) << shownThere;
  OutsideProgramEndsAndTheMenuComesBack();
  close(master);
}

#endif

}  // namespace
}  // namespace kalviro::platform
