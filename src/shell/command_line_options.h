#pragma once
// The long options of the host command line ("--headless", "--clock ...").
// They are taken out first; the other words form the program's own command
// line ("/R", "+L", ...), upper-cased. Each option is one entry of a table in
// the .cpp: its name, its value, its help line, its manual text; the manual
// page's OPTIONS and the README's option table are made from it.

#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/option_table.h"
#include "platform/clock.h"
#include "platform/frontends/terminal/terminal_graphics.h"

namespace kalviro::shell {

enum class FrontendChoice { Default, Window, Terminal, Headless };

struct CommandLineOptions {
  FrontendChoice frontend = FrontendChoice::Default;
  std::string script;                        // headless key script
  std::optional<platform::LocalInstant> clock;  // the computer's clock at start
  std::string directory;                     // start-up directory ("": not given)
  int scale = 2;                             // window scale factor
  std::string rig;                           // "HOST:PORT" of a rig daemon ("": none)
  std::string rotator;                       // "HOST:PORT" of a rotator daemon ("": none)
  std::optional<platform::GraphicsChoice> graphics;  // terminal graphics, when asked for
  std::string programCommandLine;            // the rest, upper-cased, blank-separated
};

// The commands for scripts, taken before any option ("kalviro passes ...").
inline constexpr const char* kCommandNames[] = {"ephemeris", "passes", "update"};

struct CommandLineOutcome {
  bool run = false;    // false: the command line is finished with (help, error)
  int exitStatus = 0;  // when not run: 0 after --help/--version, 2 for a bad option
};

// args: the words after the program name. Help and version go to out,
// complaints to err. A first word that reads as a command name (letters and
// digits) is one: here, where the known commands are already taken, it is an
// unknown one, named with the nearest known command.
[[nodiscard]] CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, CommandLineOptions& options,
                                                  std::ostream& out, std::ostream& err);

// The known command nearest to a word (fewest letters to add, drop or change),
// or "" when even that one needs more than half the word changed.
std::string NearestCommand(std::string_view word);

// "HOST:PORT" with a port of 1 to 65535.
bool IsDaemonAddress(const std::string& text);
// The rig and rotator from the environment (KALVIRO_RIG, KALVIRO_ROTATOR) where
// the command line named none; false, with the complaint written, for a value
// that is not an address.
bool ApplyDaemonDefaults(CommandLineOptions& options, std::ostream& err);

// The "--help" text, options listed from the table.
std::string CommandLineUsage();
// The table itself, for the manual page's and the README's option lists.
std::span<const common::OptionSpec> CommandLineOptionTable();

// "YYYY-MM-DD HH:MM:SS" with optional fraction of a second: a real date of
// the years the calendar arithmetic is exact for (1583 to 9999) and a real
// time of day. Anything else gives no value.
[[nodiscard]] std::optional<platform::LocalInstant> ParseClockText(const std::string& text);

}  // namespace kalviro::shell
