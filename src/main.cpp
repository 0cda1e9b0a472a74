// Command line -> platform -> program.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/ephemeris_command.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/frontends/headless/headless_frontend.h"
#include "platform/frontends/terminal/terminal_frontend.h"
#include "platform/platform.h"
#include "shell/fatal_error.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/startup.h"
#ifdef KALVIRO_HAVE_WINDOW
#include "platform/frontends/window_loader.h"
#endif

namespace {

using namespace kalviro;

constexpr const char* kUsage = R"(Usage: kalviro [options] [program options]

Options:
  --window              show the program in a window (default when a display is available)
  --terminal            run in this terminal
  --headless            no display: run a key script on a virtual clock
  --script FILE         the key script of a headless run (see README)
  --clock "YYYY-MM-DD HH:MM:SS"
                        the computer's local clock at start (headless: where
                        the virtual clock starts)
  --dir DIR             start-up directory: settings, element files, maps (default: .)
  --scale N             window scale factor (default 2)
  --help                this text
  --version             the program version

Program options, found anywhere in the command line, in any case:
  /R      resume the saved mission at once      /SS    demonstration mode
  /M      monochrome                            /CLK   more text rows
  /EGA /CGA /HGC  adapter (VGA without them)
  +L -L   map features on/off                   +R -R  lakes and rivers on/off
  +T      tracking stations on                  +V -V  local circles on/off

Commands:
  kalviro ephemeris --tle FILE --sat SELECTOR --start "YYYY-MM-DD HH:MM:SS"
                    --step SECONDS --count N [--observer LAT,LON,ELEV_M]
)";

struct Options {
  enum class Kind { Default, Window, Terminal, Headless } frontend = Kind::Default;
  std::string script;
  std::string clock;
  std::string directory = ".";
  int scale = 2;
  std::string programCommandLine;
};

bool ParseClock(const std::string& text, platform::LocalInstant& instant) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s >= 60) return false;
  instant.date = {y, mo, d};
  instant.seconds = h * 3600.0 + mi * 60.0 + s;
  return true;
}

// Returns 0 to run, or an exit status (+1) when the command line is finished with.
int ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::cerr << "kalviro: " << a << " needs a value\n";
        return false;
      }
      into = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 1;
    }
    if (a == "--version") {
      std::cout << "kalviro " << shell::kVersion << "\n";
      return 1;
    }
    if (a == "--window") {
      options.frontend = Options::Kind::Window;
    } else if (a == "--terminal") {
      options.frontend = Options::Kind::Terminal;
    } else if (a == "--headless") {
      options.frontend = Options::Kind::Headless;
    } else if (a == "--script") {
      if (!value(options.script)) return 3;
    } else if (a == "--clock") {
      if (!value(options.clock)) return 3;
    } else if (a == "--dir") {
      if (!value(options.directory)) return 3;
    } else if (a == "--scale") {
      std::string s;
      if (!value(s)) return 3;
      options.scale = std::atoi(s.c_str());
      if (options.scale < 1 || options.scale > 8) {
        std::cerr << "kalviro: --scale takes 1 to 8\n";
        return 3;
      }
    } else if (a.rfind("--", 0) == 0) {
      std::cerr << "kalviro: unknown option " << a << " (see --help)\n";
      return 3;
    } else {
      rest.push_back(a);
    }
  }
  for (const auto& r : rest) options.programCommandLine += (options.programCommandLine.empty() ? "" : " ") + r;
  for (char& c : options.programCommandLine) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return 0;
}

int Run(const Options& options) {
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::absolute(options.directory, ec);
  if (ec || !std::filesystem::is_directory(directory)) {
    std::cerr << "kalviro: no such directory: " << options.directory << "\n";
    return 3;
  }
  platform::LocalInstant start;
  const bool clockGiven = !options.clock.empty();
  if (clockGiven && !ParseClock(options.clock, start)) {
    std::cerr << "kalviro: --clock wants \"YYYY-MM-DD HH:MM:SS\"\n";
    return 3;
  }

  std::unique_ptr<platform::Clock> clock;
  platform::VirtualClock* virtualClock = nullptr;
  Options::Kind kind = options.frontend;
  if (kind == Options::Kind::Headless) {
    if (!clockGiven) start = platform::RealClock().Now();
    auto v = std::make_unique<platform::VirtualClock>(start);
    virtualClock = v.get();
    clock = std::move(v);
  } else {
    clock = std::make_unique<platform::RealClock>();
    if (clockGiven) {
      clock->SetDate(start.date);
      clock->SetTimeOfDay(start.seconds);
    }
  }
  platform::Platform machine(std::move(clock), directory.string());

  std::unique_ptr<platform::Frontend> frontend;
  platform::HeadlessFrontend* headless = nullptr;
  std::string error;
  if (kind == Options::Kind::Headless) {
    std::vector<platform::ScriptCommand> commands;
    std::string scriptDirectory = ".";
    if (!options.script.empty()) {
      std::ifstream in(options.script, std::ios::binary);
      if (!in) {
        std::cerr << "kalviro: cannot read script " << options.script << "\n";
        return 3;
      }
      std::stringstream text;
      text << in.rdbuf();
      if (!platform::ParseScript(text.str(), commands, error)) {
        std::cerr << "kalviro: " << options.script << ": " << error << "\n";
        return 3;
      }
      scriptDirectory = std::filesystem::absolute(options.script).parent_path().string();
    }
    auto h = std::make_unique<platform::HeadlessFrontend>(std::move(commands), scriptDirectory, *virtualClock);
    headless = h.get();
    frontend = std::move(h);
  } else {
#ifdef KALVIRO_HAVE_WINDOW
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (kind == Options::Kind::Window || (kind == Options::Kind::Default && display)) {
      frontend = platform::MakeWindowFrontend(&error, options.scale);
      if (!frontend && kind == Options::Kind::Window) {
        std::cerr << "kalviro: no window: " << error << "\n";
        return 3;
      }
    }
#else
    if (kind == Options::Kind::Window) {
      std::cerr << "kalviro: built without the window frontend (SDL2 was not found)\n";
      return 3;
    }
#endif
    if (!frontend) {
      frontend = platform::MakeTerminalFrontend(&error);
      if (!frontend) {
        std::cerr << "kalviro: " << error << " (use --headless --script FILE without a terminal)\n";
        return 3;
      }
    }
  }
  machine.AttachFrontend(frontend.get());

  shell::Program program(machine);
  program.commandLine = options.programCommandLine;
  int status = 0;
  try {
    try {
      shell::RunProgram(program);
    } catch (const platform::FatalError& e) {
      shell::ShowFatalError(program, e.Number());
    } catch (const std::exception& e) {
      shell::ShowFatalError(program, platform::kErrorInternal);
    }
  } catch (const platform::ExitRequest& exit) {
    status = exit.status;
  } catch (const platform::FatalError& e) {
    std::cerr << "kalviro: " << e.what() << "\n";
    status = 2;
  }
  if (headless && headless->Status() != 0) status = headless->Status();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "ephemeris") {
    return kalviro::orbit::RunEphemerisCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  Options options;
  const int parsed = ParseOptions(argc, argv, options);
  if (parsed != 0) return parsed - 1;
  return Run(options);
}
