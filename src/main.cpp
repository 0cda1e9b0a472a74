// Command line -> platform -> program.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings.h"
#include "elements/element_update_command.h"
#include "orbit/ephemeris_command.h"
#include "output/passes_command.h"
#include "platform/clock.h"
#include "platform/data_home.h"
#include "platform/errors.h"
#include "platform/frontends/headless/headless_frontend.h"
#include "platform/frontends/terminal/terminal_frontend.h"
#include "platform/platform.h"
#include "shell/command_line_options.h"
#include "shell/fatal_error.h"
#include "core/program.h"
#include "shell/program_files.h"
#include "shell/startup.h"
#ifdef KALVIRO_HAVE_WINDOW
#include "platform/frontends/window_loader.h"
#endif

namespace {

using namespace kalviro;

// Sets up directory, clock, platform and frontend in that order, runs the program, and gives the
// process exit status. Each setup failure returns 3 before the program object exists; later
// statuses come from the exceptions caught below or from the headless frontend.
int Run(const shell::CommandLineOptions& options) {
  const platform::DataHome home = platform::ChooseDataHome(options.directory);
  // An error here is only reported; whether the run goes on depends on the directory test that
  // follows.
  if (!home.error.empty()) std::cerr << "kalviro: " << home.error << "\n";
  std::error_code ec;
  const std::filesystem::path directory = std::filesystem::absolute(home.directory, ec);
  if (ec || !std::filesystem::is_directory(directory)) {
    std::cerr << "kalviro: no such directory: " << home.directory << "\n";
    return 3;
  }
  platform::LocalInstant start;
  const bool clockGiven = options.clock.has_value();
  if (clockGiven) start = *options.clock;

  std::unique_ptr<platform::Clock> clock;
  platform::VirtualClock* virtualClock = nullptr;
  const shell::FrontendChoice kind = options.frontend;
  // --clock gives the program's local clock at start; without it the clock
  // is the system's UTC.
  if (kind == shell::FrontendChoice::Headless) {
    // Without a given time the virtual clock starts at the present moment, read once from a real
    // clock.
    if (!clockGiven) start = platform::RealClock().Now();
    auto v = std::make_unique<platform::VirtualClock>(start);
    v->SetReadsLocalTime(clockGiven);
    // The plain pointer stays good after ownership moves into the platform below, since moving a
    // unique_ptr leaves the object where it is. The headless frontend needs it to refer to the
    // very clock the program reads.
    virtualClock = v.get();
    clock = std::move(v);
  } else {
    clock = std::make_unique<platform::RealClock>();
    if (clockGiven) {
      clock->SetTo(start);
      clock->SetReadsLocalTime(true);
    }
  }
  // Declared before the frontend, so on an early return the frontend is destroyed first, while the
  // platform and its clock still exist.
  platform::Platform machine(std::move(clock), directory.string());

  std::unique_ptr<platform::Frontend> frontend;
  platform::HeadlessFrontend* headless = nullptr;
  std::string error;
  if (kind == shell::FrontendChoice::Headless) {
    std::vector<platform::ScriptCommand> commands;
    std::string scriptDirectory = ".";
    // With no script named, the headless frontend gets an empty command list and "." as its script
    // directory.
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
      // The script's own folder, made absolute, is handed over in place of the current directory.
      scriptDirectory = std::filesystem::absolute(options.script).parent_path().string();
    }
    auto h = std::make_unique<platform::HeadlessFrontend>(std::move(commands), scriptDirectory, *virtualClock);
    headless = h.get();
    frontend = std::move(h);
  } else {
#ifdef KALVIRO_HAVE_WINDOW
    // A display counts as present when either the X11 or the Wayland variable is set, even to an
    // empty value; it matters only when no frontend was asked for.
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (kind == shell::FrontendChoice::Window || (kind == shell::FrontendChoice::Default && display)) {
      frontend = platform::MakeWindowFrontend(&error, options.scale);
      // Only an explicit request for the window fails here. In the default case the null frontend
      // falls through to the terminal attempt below.
      if (!frontend && kind == shell::FrontendChoice::Window) {
        std::cerr << "kalviro: no window: " << error << "\n";
        return 3;
      }
    }
#else
    if (kind == shell::FrontendChoice::Window) {
      std::cerr << "kalviro: built without the window frontend (SDL2 was not found)\n";
      return 3;
    }
#endif
    if (!frontend) {
      frontend = platform::MakeTerminalFrontend(&error, options.graphics);
      if (!frontend) {
        std::cerr << "kalviro: " << error << " (use --headless --script FILE without a terminal)\n";
        return 3;
      }
    }
  }
  // The platform gets a plain pointer and ownership stays in this function, which is why it is
  // detached before the frontend is destroyed at the end.
  machine.AttachFrontend(frontend.get());

  core::Program program(machine);
  program.commandLine = options.programCommandLine;
  program.radio.rig.SetAddress(options.rig);  // both checked by the option parse
  program.radio.rotator.SetAddress(options.rotator);
  int status = 0;
  std::string fatalLog;
  // Two levels are needed because an exception thrown inside a catch handler is not seen by its
  // sibling handlers. Whatever ShowFatalError throws therefore leaves the inner try and reaches
  // the outer handlers, where an exit request sets the status and a further fatal error gives 2.
  try {
    try {
      shell::RunProgram(program);
    } catch (const platform::FatalError& e) {
      // Built before the error is shown, so the line is kept even if showing it ends in an
      // exception.
      fatalLog = shell::FatalErrorLogLine(e.Number(), e.Cause());
      shell::ShowFatalError(program, e.Number(), e.Cause());
    } catch (const std::exception& e) {
      fatalLog = shell::FatalErrorLogLine(platform::kErrorInternal, e.what());
      shell::ShowFatalError(program, platform::kErrorInternal, e.what());
    }
  } catch (const platform::ExitRequest& exit) {
    status = exit.status;
    // Appended, so an error line already recorded by the inner handlers is printed ahead of the
    // reason.
    if (!exit.reason.empty()) fatalLog += "kalviro: " + exit.reason + "\n";
  } catch (const platform::FatalError& e) {
    fatalLog += "kalviro: " + e.Cause() + "\n";
    status = 2;
  }
  // A nonzero status from the headless frontend replaces the one set by the handlers; a zero
  // leaves that one standing.
  if (headless && headless->Status() != 0) status = headless->Status();
  // Once the frontend has given the terminal back, where the line can be read.
  machine.AttachFrontend(nullptr);
  // Must follow the detaching above, or the platform would hold a pointer to a destroyed frontend.
  frontend.reset();
  std::cerr << fatalLog;
  return status;
}

}  // namespace

// The words "ephemeris", "passes" and "update" are recognised only as the first argument, and each
// such command returns without building a platform or frontend. Everything else goes through the
// option parse and then to Run.
int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "ephemeris") {
    return kalviro::orbit::RunEphemerisCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  if (argc >= 2 && std::string(argv[1]) == "passes") {
    return kalviro::output::RunPassesCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  }
  if (argc >= 2 && std::string(argv[1]) == "update") {
    const std::vector<std::string> args(argv + 2, argv + argc);
    // When --dir stands anywhere among the arguments, the data home is not looked up and "." is
    // passed as the directory instead.
    const bool dirGiven = std::find(args.begin(), args.end(), "--dir") != args.end();
    const std::string directory = dirGiven ? "." : kalviro::platform::ChooseDataHome("").directory;
    return kalviro::elements::RunUpdateCommand(args, directory, kalviro::shell::ProgramOwnFiles(), std::cout,
                                               std::cerr);
  }
  kalviro::shell::CommandLineOptions options;
  const auto outcome =
      kalviro::shell::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, std::cout, std::cerr);
  // The parse can end the process by itself, with its own exit status, before any daemon defaults
  // are applied.
  if (!outcome.run) return outcome.exitStatus;
  if (!kalviro::shell::ApplyDaemonDefaults(options, std::cerr)) return 2;
  return Run(options);
}
