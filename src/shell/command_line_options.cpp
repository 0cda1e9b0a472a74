/*
 * Turns the words after the program name into CommandLineOptions, and builds the usage text from
 * the same option table. ParseCommandLine first refuses a leading word that reads like a command,
 * then gives the table to common::ParseOptions with two callbacks: one passes a recognised option
 * to Apply, the other gathers the remaining words into the program's own command line. Apply has
 * the values that need checking tested by SetScale, SetDaemon, ParseClockText and
 * ParseGraphicsChoice, and a refused value leads to exit status 2. ApplyDaemonDefaults is a
 * separate step for after the parse, because it fills just the daemon addresses that are still
 * empty.
 */
#include "shell/command_line_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <charconv>
#include <span>
#include <sstream>

#include "common/option_table.h"
#include "common/settings.h"
#include "common/text.h"
#include "platform/daemon_link.h"

namespace kalviro::shell {

namespace {

using common::OptionSpec;

// The table: adding an option is adding an entry here and its effect in Apply.
constexpr OptionSpec kOptions[] = {
    {.name = "--window",
     .help = "show the program in a window (default when a display is available)",
     .manual = "Show the program in an SDL2 window (the default when a display is available)."},
    {.name = "--terminal",
     .help = "run in this terminal",
     .manual = "Run in this terminal, also over SSH (the default without a display)."},
    {.name = "--headless",
     .help = "no display: run a key script on a virtual clock",
     .manual = "No display: run the key script of *--script* on a virtual clock, writing PNG shots and text "
               "dumps (the test harness)."},
    {.name = "--script",
     .valueName = "FILE",
     .help = "the key script of a headless run (see README)",
     .manual = "The key script of a headless run."},
    {.name = "--clock",
     .valueName = "\"YYYY-MM-DD HH:MM:SS\"",
     .help = "the program's local clock at start, in its time zone\n(headless: where the virtual clock starts)",
     .manual = "The program's local clock at start, in the program's time zone; the host clock is never changed. "
               "Without it the program's UTC is the system's UTC. In headless runs, where the virtual clock "
               "starts."},
    {.name = "--dir",
     .valueName = "DIR",
     .help = "start-up directory: settings, element files, maps (default:\n$KALVIRO_HOME, else . or, installed, "
             "~/.local/share/kalviro)",
     .manual = "The start-up directory, where the settings, element files, maps and data files live (default: "
               "KALVIRO_HOME, else the current directory, or for an installed program ~/.local/share/kalviro)."},
    {.name = "--scale",
     .valueName = "N",
     .help = "window scale factor (default 2)",
     .manual = "Window scale factor, 1 to 8 (default 2)."},
    {.name = "--rig",
     .valueName = "HOST:PORT",
     .help = "tune a rig through its control daemon (rigctld) while\ntracking (default: $KALVIRO_RIG)",
     .manual = "While the display tracks, tune a rig through its control daemon (*rigctld*) once a second to the "
               "Doppler-corrected downlink and uplink of the preset in use (default: KALVIRO_RIG)."},
    {.name = "--rotator",
     .valueName = "HOST:PORT",
     .help = "turn a rotator through its control daemon (rotctld) while\ntracking (default: $KALVIRO_ROTATOR)",
     .manual = "While the display tracks, turn a rotator through its control daemon (*rotctld*) to the "
               "satellite's azimuth and elevation while it is up, and park it once it has set (default: "
               "KALVIRO_ROTATOR). A daemon that refuses, goes away or hangs is never waited on more than 0.2 s a "
               "second; each change of its state is one line in *RADIO.LOG*."},
    {.name = "--graphics",
     .valueName = "MODE",
     .help = "terminal graphics: auto (ask the terminal), sixel, kitty or\nbraille (default: $KALVIRO_GRAPHICS, "
             "else auto)",
     .manual = "How the terminal shows the maps: *auto* (ask the terminal), *sixel*, *kitty* or *braille* "
               "(default: KALVIRO_GRAPHICS, else auto)."},
    {.name = "--help", .alias = "-h", .help = "this text", .manual = "List the options."},
    {.name = "--version", .help = "the program version", .manual = "Print the version."},
};

// The range also stands in words in the manual text of --scale above, so the two have to be
// changed together.
constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;

// Checks before it assigns: a refused value leaves the address as it was. The option's name is
// passed in because --rig and --rotator share this complaint.
bool SetDaemon(const std::string& value, std::string_view option, std::string& address, std::ostream& err) {
  if (!IsDaemonAddress(value)) {
    err << "kalviro: " << option << " wants HOST:PORT, not \"" << value << "\"\n";
    return false;
  }
  address = value;
  return true;
}

// Parses into a local first, so o.scale keeps its old value when the text is refused.
bool SetScale(const std::string& value, CommandLineOptions& o, std::ostream& err) {
  int scale = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
  // The end pointer must reach the end of the text, otherwise "2x" would pass as 2. An empty text
  // and a number too large for int both come back through ec.
  if (ec != std::errc() || end != value.data() + value.size() || scale < kMinScale || scale > kMaxScale) {
    err << "kalviro: --scale takes " << kMinScale << " to " << kMaxScale << "\n";
    return false;
  }
  o.scale = scale;
  return true;
}

// What an option does: true to go on; false to finish, with failed telling a
// complaint written from help or version shown.
bool Apply(std::string_view name, const std::string& v, CommandLineOptions& o, std::ostream& out, std::ostream& err,
           bool& failed) {
  // Cleared on every call, because the caller keeps one flag for the whole parse and an earlier
  // option may have left it true.
  failed = false;
  if (name == "--window") o.frontend = FrontendChoice::Window;
  if (name == "--terminal") o.frontend = FrontendChoice::Terminal;
  if (name == "--headless") o.frontend = FrontendChoice::Headless;
  if (name == "--script") o.script = v;
  if (name == "--dir") o.directory = v;
  if (name == "--help") out << CommandLineUsage();
  if (name == "--version") out << "kalviro " << common::kVersion << "\n";
  // Help and version stop the parse while failed is still false, which gives exit status 0.
  if (name == "--help" || name == "--version") return false;
  // Set ahead of the checks so that each early return of false below counts as a complaint. A
  // successful SetScale or SetDaemon returns with it still true, which does no harm: the caller
  // reads failed just when the parse was stopped.
  failed = true;
  if (name == "--scale") return SetScale(v, o, err);
  if (name == "--rig") return SetDaemon(v, name, o.rig, err);
  if (name == "--rotator") return SetDaemon(v, name, o.rotator, err);
  if (name == "--clock") {
    // The parsed value goes straight into the options, so a refused text leaves clock without a
    // value, even if an earlier --clock had set one.
    o.clock = ParseClockText(v);
    if (!o.clock) {
      err << "kalviro: --clock wants a real date and time \"YYYY-MM-DD HH:MM:SS\" of the years 1583 to 9999, not \""
          << v << "\"\n";
      return false;
    }
  }
  if (name == "--graphics") {
    o.graphics = platform::ParseGraphicsChoice(v);
    if (!o.graphics) {
      err << "kalviro: --graphics takes auto, sixel, kitty or braille, not \"" << v << "\"\n";
      return false;
    }
  }
  failed = false;
  return true;
}

// Fixed text, not made from kOptions or kCommandNames: a new command or program option has to be
// added here by hand, with its columns lined up.
constexpr const char* kProgramOptionsAndCommands = R"(
Program options, found anywhere in the command line, in any case:
  /R      resume the saved mission at once      /SS    demonstration mode
  /M      monochrome                            /CLK   more text rows
  /EGA /CGA /HGC  adapter (VGA without them)
  +L -L   map features on/off                   +R -R  lakes and rivers on/off
  +T      tracking stations on                  +V -V  local circles on/off
  /P      precise mode: deep-space terms, WGS-84 observer (kept in the settings)

Commands:
  kalviro ephemeris --tle FILE --sat SELECTOR --start "YYYY-MM-DD HH:MM:SS"
                    --step SECONDS --count N [--observer LAT,LON,ELEV_M] [--precise]
  kalviro passes --tle FILE (--sat SELECTOR ... | --all) --observer LAT,LON,ELEV_M
                 --start "YYYY-MM-DD HH:MM:SS" --hours H [--min-el DEG] [--visible]
                 [--format csv|json] [--jobs N] [--precise]
  kalviro update [--dir DIR] [--group NAME]... [--url URL [--output FILE]]... [--force]
                    fetch current element files (kalviro update --help)
)";

// Reads a run of digits as a whole number; false when there is none.
bool ReadNumber(std::string_view& text, int& value, std::size_t maxDigits) {
  // Stops after maxDigits even if more digits follow: "123" read with a limit of 2 gives 12 and
  // leaves "3", on which the caller's next Take fails. The limit also keeps the value far inside
  // an int. When there is no digit, text and value stay untouched.
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n == 0) return false;
  value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(n);
  return true;
}

// Consumes the character just when it matches, so a failed Take can also serve as a test for an
// optional part, as with the "." of the fraction.
bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// CalendarDate holds to the Gregorian calendar from 1583 on, and the date
// texts have four year digits.
constexpr int kFirstYear = 1583;
constexpr int kLastYear = 9999;

// A word in the place of a command: the program options all begin with "/",
// "+" or "-", so a word of letters and digits can only have meant a command.
bool LooksLikeCommand(const std::string& word) {
  // The cast to unsigned char is needed because the cctype functions are undefined for negative
  // char values, which bytes beyond ASCII can have.
  return !word.empty() && std::isalpha(static_cast<unsigned char>(word.front())) &&
         std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Letters to add, drop or change to turn one word into the other, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // A single row of the usual distance table is kept. Before the pass for letter i of a, row[j]
  // holds the cost of turning the first i - 1 letters of a into the first j letters of b; the
  // starting row is the cost of adding j letters to nothing.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous row's value at j - 1, which the write to row[j - 1] has already replaced.
    // It must therefore be saved before each overwrite.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The three choices are dropping a letter of a, adding a letter of b, and changing one
      // letter or keeping it at no cost. "pases" against "passes" comes to 1, for the added "s".
      const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestCommand(std::string_view word) {
  // A command's beginning ("upd") was meant for it.
  for (std::string_view name : kCommandNames) {
    // Compared with a piece of its own length, a distance of 0 means the word is a beginning of
    // the name, whatever its case. At least two letters are asked for, so a lone "p" goes on to
    // the distance test and, at 5 from its nearest name, finds nothing.
    if (word.size() >= 2 && word.size() <= name.size() && EditDistance(word, name.substr(0, word.size())) == 0)
      return std::string(name);
  }
  std::string_view nearest = kCommandNames[0];
  for (std::string_view name : kCommandNames) {
    // The strict comparison keeps the earlier entry of kCommandNames when two are equally near.
    if (EditDistance(word, name) < EditDistance(word, nearest)) nearest = name;
  }
  // More than half the word wrong: no command was meant more than another.
  const std::size_t nearEnough = std::max<std::size_t>(2, word.size() / 2);
  // Short words are allowed two wrong letters. "pases" has a limit of 2 and is 1 away from
  // "passes", so it is matched; "xy" also has a limit of 2 but is at least 5 away from every
  // command, so the result is empty.
  return EditDistance(word, nearest) <= nearEnough ? std::string(nearest) : std::string();
}

// Works from left to right on a view that shrinks as parts are consumed, so whatever is still
// there at the end makes the text invalid.
std::optional<platform::LocalInstant> ParseClockText(const std::string& text) {
  std::string_view t = text;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The digit counts are upper limits, so "2024-1-5 7:30:00" is accepted as well. The separators
  // are exact: a second blank between date and time fails.
  if (!ReadNumber(t, year, 4) || !Take(t, '-') || !ReadNumber(t, month, 2) || !Take(t, '-') ||
      !ReadNumber(t, day, 2) || !Take(t, ' ') || !ReadNumber(t, hour, 2) || !Take(t, ':') ||
      !ReadNumber(t, minute, 2) || !Take(t, ':') || !ReadNumber(t, second, 2)) {
    return std::nullopt;
  }
  double fraction = 0.0;
  // Each digit adds a tenth of the weight of the one before: ".25" gives 2 * 0.1 + 5 * 0.01 =
  // 0.25. A point with nothing after it is refused.
  if (Take(t, '.')) {
    double scale = 0.1;
    if (t.empty()) return std::nullopt;
    while (!t.empty() && std::isdigit(static_cast<unsigned char>(t.front()))) {
      fraction += (t.front() - '0') * scale;
      scale /= 10.0;
      t.remove_prefix(1);
    }
  }
  if (!t.empty()) return std::nullopt;
  // No lower limits are needed for the time, since ReadNumber takes no sign. A leap second written
  // as 60 is refused.
  if (year < kFirstYear || year > kLastYear || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // The month and day limits are tested ahead of the conversion, so DaysFromCivil is never given a
  // month outside 1 to 12. A day such as 30 February passes those limits and is caught by the
  // round trip, which returns a different date.
  const platform::CalendarDay date{year, month, day};
  // A date is real when it survives the trip to a day number and back.
  if (month < 1 || month > 12 || day < 1 || platform::CivilFromDays(platform::DaysFromCivil(date)) != date) {
    return std::nullopt;
  }
  platform::LocalInstant instant;
  instant.date = date;
  // Seconds since midnight: 21:33:14.5 gives 75600 + 1980 + 14.5 = 77594.5.
  instant.seconds = hour * 3600.0 + minute * 60.0 + second + fraction;
  return instant;
}

std::string CommandLineUsage() {
  constexpr std::size_t kHelpColumn = 24;
  return "Usage: kalviro [options] [program options]\n\nOptions:\n" + common::OptionHelpLines(kOptions, kHelpColumn) +
         kProgramOptionsAndCommands;
}

// The span refers to a constant array with static storage, so it stays valid for the whole run.
std::span<const common::OptionSpec> CommandLineOptionTable() { return kOptions; }

CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, CommandLineOptions& options,
                                    std::ostream& out, std::ostream& err) {
  // Just the first word is tested. A plain word further on, such as one after "/R", joins the
  // program's own command line instead.
  if (!args.empty() && LooksLikeCommand(args.front())) {
    err << "kalviro: unknown command \"" << args.front() << "\"";
    if (const std::string nearest = NearestCommand(args.front()); !nearest.empty()) {
      err << "; did you mean \"kalviro " << nearest << "\"?";
    } else {
      err << "; the commands are";
      for (const char* name : kCommandNames) err << " " << name;
    }
    err << " (see --help)\n";
    return {false, 2};
  }
  std::string rest;
  bool failed = false;
  // Apply writes directly into the caller's options, so those set before a failure remain set when
  // the outcome says not to run.
  const auto onOption = [&](const common::OptionSpec& option, const std::string& value) {
    return Apply(option.name, value, options, out, err, failed);
  };
  // The program's own options ("/R", "+L", "-V") go on to the program.
  const auto onWord = [&](const std::string& word) {
    // A word with two dashes that reaches this point is refused, so a mistyped long option cannot
    // slip into the program's command line. Single-dash words such as "-V" are kept.
    if (word.rfind("--", 0) == 0) return false;
    if (!rest.empty()) rest += ' ';
    rest += word;
    return true;
  };
  const common::OptionParseResult parsed = common::ParseOptions(kOptions, args, onOption, onWord);
  switch (parsed.outcome) {
    case common::OptionParse::done:
      break;
    case common::OptionParse::stopped:
      // Status 0 is for help and version, 2 for a value whose complaint Apply has already written.
      return {false, failed ? 2 : 0};
    case common::OptionParse::unknownOption:
      err << "kalviro: unknown option " << parsed.word << " (see --help)\n";
      return {false, 2};
    case common::OptionParse::missingValue:
      err << "kalviro: " << parsed.word << " needs a value\n";
      return {false, 2};
    case common::OptionParse::repeated:  // not so far: the last one counts
      err << "kalviro: " << parsed.word << " given twice\n";
      return {false, 2};
  }
  // Done once on the joined words, so "/r" and "+l" become "/R +L". The text is stored just when
  // the whole parse succeeds.
  options.programCommandLine = common::Upper(rest);
  return {true, 0};
}

// The host and port that SplitHostPort fills in are thrown away; what counts is whether the text
// could be split.
bool IsDaemonAddress(const std::string& text) {
  std::string host;
  int port = 0;
  return platform::SplitHostPort(text, host, port);
}

bool ApplyDaemonDefaults(CommandLineOptions& options, std::ostream& err) {
  // Holds a reference, so the assignment at the end of the loop writes into options although d is
  // const.
  struct Default {
    std::string& address;
    const char* variable;
  };
  for (const Default& d : {Default{options.rig, "KALVIRO_RIG"}, Default{options.rotator, "KALVIRO_ROTATOR"}}) {
    const char* value = std::getenv(d.variable);
    // An address from the command line wins, and the variable is then not even checked, so a
    // malformed one does not stop the program. A variable set to nothing counts as not set.
    if (!d.address.empty() || value == nullptr || *value == '\0') continue;
    if (!IsDaemonAddress(value)) {
      err << "kalviro: " << d.variable << " wants HOST:PORT, not \"" << value << "\"\n";
      return false;
    }
    d.address = value;
  }
  return true;
}

}  // namespace kalviro::shell
