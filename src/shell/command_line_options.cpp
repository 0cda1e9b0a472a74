#include "shell/command_line_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <charconv>
#include <span>
#include <sstream>

#include "common/settings.h"
#include "common/text.h"
#include "platform/daemon_link.h"

namespace kalviro::shell {

namespace {

// What an option does to the parse: go on, finish (help printed), or fail
// (the complaint written).
enum class Step { Next, Finish, Fail };

struct Streams {
  std::ostream& out;
  std::ostream& err;
};

struct OptionEntry {
  const char* name;       // "--clock"
  const char* alias;      // another spelling, or nullptr
  const char* valueName;  // shown in the help; nullptr when the option takes no value
  const char* help;       // lines after the first start with '\n'
  Step (*apply)(const std::string& value, CommandLineOptions& options, Streams streams);
};

Step ShowHelp(const std::string&, CommandLineOptions&, Streams s);

Step SetFrontend(CommandLineOptions& o, FrontendChoice choice) {
  o.frontend = choice;
  return Step::Next;
}

Step SetDaemon(const std::string& value, const char* option, std::string& address, Streams s) {
  if (!IsDaemonAddress(value)) {
    s.err << "kalviro: " << option << " wants HOST:PORT, not \"" << value << "\"\n";
    return Step::Fail;
  }
  address = value;
  return Step::Next;
}

constexpr int kMinScale = 1;
constexpr int kMaxScale = 8;

// The table: adding an option is adding an entry.
constexpr OptionEntry kOptions[] = {
    {"--window", nullptr, nullptr, "show the program in a window (default when a display is available)",
     [](const std::string&, CommandLineOptions& o, Streams) { return SetFrontend(o, FrontendChoice::Window); }},
    {"--terminal", nullptr, nullptr, "run in this terminal",
     [](const std::string&, CommandLineOptions& o, Streams) { return SetFrontend(o, FrontendChoice::Terminal); }},
    {"--headless", nullptr, nullptr, "no display: run a key script on a virtual clock",
     [](const std::string&, CommandLineOptions& o, Streams) { return SetFrontend(o, FrontendChoice::Headless); }},
    {"--script", nullptr, "FILE", "the key script of a headless run (see README)",
     [](const std::string& v, CommandLineOptions& o, Streams) {
       o.script = v;
       return Step::Next;
     }},
    {"--clock", nullptr, "\"YYYY-MM-DD HH:MM:SS\"",
     "the program's local clock at start, in its time zone\n(headless: where the virtual clock starts)",
     [](const std::string& v, CommandLineOptions& o, Streams s) {
       o.clock = ParseClockText(v);
       if (o.clock) return Step::Next;
       s.err << "kalviro: --clock wants a real date and time \"YYYY-MM-DD HH:MM:SS\" of the years 1583 to 9999, not \""
             << v << "\"\n";
       return Step::Fail;
     }},
    {"--dir", nullptr, "DIR", "start-up directory: settings, element files, maps (default:\n$KALVIRO_HOME, else . or, installed, ~/.local/share/kalviro)",
     [](const std::string& v, CommandLineOptions& o, Streams) {
       o.directory = v;
       return Step::Next;
     }},
    {"--scale", nullptr, "N", "window scale factor (default 2)",
     [](const std::string& v, CommandLineOptions& o, Streams s) {
       int scale = 0;
       const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), scale);
       if (ec != std::errc() || end != v.data() + v.size() || scale < kMinScale || scale > kMaxScale) {
         s.err << "kalviro: --scale takes " << kMinScale << " to " << kMaxScale << "\n";
         return Step::Fail;
       }
       o.scale = scale;
       return Step::Next;
     }},
    {"--rig", nullptr, "HOST:PORT", "tune a rig through its control daemon (rigctld) while\ntracking (default: $KALVIRO_RIG)",
     [](const std::string& v, CommandLineOptions& o, Streams s) { return SetDaemon(v, "--rig", o.rig, s); }},
    {"--rotator", nullptr, "HOST:PORT",
     "turn a rotator through its control daemon (rotctld) while\ntracking (default: $KALVIRO_ROTATOR)",
     [](const std::string& v, CommandLineOptions& o, Streams s) { return SetDaemon(v, "--rotator", o.rotator, s); }},
    {"--graphics", nullptr, "MODE",
     "terminal graphics: auto (ask the terminal), sixel, kitty or\nbraille (default: $KALVIRO_GRAPHICS, else auto)",
     [](const std::string& v, CommandLineOptions& o, Streams s) {
       o.graphics = platform::ParseGraphicsChoice(v);
       if (o.graphics) return Step::Next;
       s.err << "kalviro: --graphics takes auto, sixel, kitty or braille, not \"" << v << "\"\n";
       return Step::Fail;
     }},
    {"--help", "-h", nullptr, "this text", ShowHelp},
    {"--version", nullptr, nullptr, "the program version",
     [](const std::string&, CommandLineOptions&, Streams s) {
       s.out << "kalviro " << kVersion << "\n";
       return Step::Finish;
     }},
};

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

Step ShowHelp(const std::string&, CommandLineOptions&, Streams s) {
  s.out << CommandLineUsage();
  return Step::Finish;
}

const OptionEntry* FindOption(const std::string& word) {
  for (const auto& entry : kOptions) {
    if (word == entry.name || (entry.alias && word == entry.alias)) return &entry;
  }
  return nullptr;
}

// Reads a run of digits as a whole number; false when there is none.
bool ReadNumber(std::string_view& text, int& value, std::size_t maxDigits) {
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n == 0) return false;
  value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(n);
  return true;
}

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
  return !word.empty() && std::isalpha(static_cast<unsigned char>(word.front())) &&
         std::all_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Letters to add, drop or change to turn one word into the other, ignoring case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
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
    if (word.size() >= 2 && word.size() <= name.size() && EditDistance(word, name.substr(0, word.size())) == 0)
      return std::string(name);
  }
  std::string_view nearest = kCommandNames[0];
  for (std::string_view name : kCommandNames) {
    if (EditDistance(word, name) < EditDistance(word, nearest)) nearest = name;
  }
  // More than half the word wrong: no command was meant more than another.
  const std::size_t nearEnough = std::max<std::size_t>(2, word.size() / 2);
  return EditDistance(word, nearest) <= nearEnough ? std::string(nearest) : std::string();
}

std::optional<platform::LocalInstant> ParseClockText(const std::string& text) {
  std::string_view t = text;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(t, year, 4) || !Take(t, '-') || !ReadNumber(t, month, 2) || !Take(t, '-') ||
      !ReadNumber(t, day, 2) || !Take(t, ' ') || !ReadNumber(t, hour, 2) || !Take(t, ':') ||
      !ReadNumber(t, minute, 2) || !Take(t, ':') || !ReadNumber(t, second, 2)) {
    return std::nullopt;
  }
  double fraction = 0.0;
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
  if (year < kFirstYear || year > kLastYear || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const platform::CalendarDay date{year, month, day};
  // A date is real when it survives the trip to a day number and back.
  if (month < 1 || month > 12 || day < 1 || platform::CivilFromDays(platform::DaysFromCivil(date)) != date) {
    return std::nullopt;
  }
  platform::LocalInstant instant;
  instant.date = date;
  instant.seconds = hour * 3600.0 + minute * 60.0 + second + fraction;
  return instant;
}

std::string CommandLineUsage() {
  std::ostringstream text;
  text << "Usage: kalviro [options] [program options]\n\nOptions:\n";
  constexpr std::size_t kHelpColumn = 24;
  for (const auto& entry : kOptions) {
    std::string head = std::string("  ") + entry.name;
    if (entry.alias) head += std::string(", ") + entry.alias;
    if (entry.valueName) head += std::string(" ") + entry.valueName;
    std::string_view help = entry.help;
    const std::string indent(kHelpColumn, ' ');
    if (head.size() + 2 > kHelpColumn) {
      text << head << "\n" << indent;
    } else {
      text << head << std::string(kHelpColumn - head.size(), ' ');
    }
    for (char c : help) {
      text << c;
      if (c == '\n') text << indent;
    }
    text << "\n";
  }
  text << kProgramOptionsAndCommands;
  return text.str();
}

CommandLineOutcome ParseCommandLine(const std::vector<std::string>& args, CommandLineOptions& options,
                                    std::ostream& out, std::ostream& err) {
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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const OptionEntry* entry = FindOption(word);
    if (!entry) {
      if (word.rfind("--", 0) == 0) {
        err << "kalviro: unknown option " << word << " (see --help)\n";
        return {false, 2};
      }
      if (!rest.empty()) rest += ' ';
      rest += word;
      continue;
    }
    std::string value;
    if (entry->valueName) {
      if (i + 1 >= args.size()) {
        err << "kalviro: " << word << " needs a value\n";
        return {false, 2};
      }
      value = args[++i];
    }
    switch (entry->apply(value, options, Streams{out, err})) {
      case Step::Next:
        break;
      case Step::Finish:
        return {false, 0};
      case Step::Fail:
        return {false, 2};
    }
  }
  options.programCommandLine = Upper(rest);
  return {true, 0};
}

bool IsDaemonAddress(const std::string& text) {
  std::string host;
  int port = 0;
  return platform::SplitHostPort(text, host, port);
}

bool ApplyDaemonDefaults(CommandLineOptions& options, std::ostream& err) {
  struct Default {
    std::string& address;
    const char* variable;
  };
  for (const Default& d : {Default{options.rig, "KALVIRO_RIG"}, Default{options.rotator, "KALVIRO_ROTATOR"}}) {
    const char* value = std::getenv(d.variable);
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
