/*
 * Brings element files up to date over HTTP, one after another, and reports an exit status.
 * RunUpdateCommand turns the argument words into a Request, whose targets pair an address with a
 * file name. Targets are complete once ParseArguments returns, and none is downloaded until all
 * have been held against the program's own files. UpdateFile then takes each one through the age
 * test, the download, the body check and the write. A target that fails is reported and the loop
 * goes on to the next.
 */
#include "elements/element_update_command.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "common/option_table.h"
#include "elements/element_body_check.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/http_fetch.h"

namespace kalviro::elements {

namespace {

// GroupTarget joins this, the name and kGroupFormat without adding separators, so the text must
// end exactly where the name goes.
constexpr const char* kGroupUrl = "https://celestrak.org/NORAD/elements/gp.php?GROUP=";
constexpr const char* kGroupFormat = "&FORMAT=tle";
// The source asks its users to fetch a group no more often than this.
constexpr std::int64_t kRefetchAfterS = 2 * 3600;
// The help texts in kOptions spell out 30 and 300 as words of their own, so a new default has to
// be changed there too.
constexpr int kDefaultStallS = 30;
constexpr int kDefaultDeadlineS = 300;
// Inclusive upper limit for both --timeout and --deadline.
constexpr int kLongestWaitS = 3600;

struct Target {
  std::string url;
  // May be empty after a --url whose address yields no usable name; ParseArguments refuses the
  // command if it still is at the end.
  std::string fileName;  // relative to the directory, or absolute
  // Set for targets made from a group name, which --output refuses to rename.
  bool group = false;
};

// Filled by ApplyOption as the words are parsed, then read by UpdateFile. Targets keep the order
// of the command line, which is also the order of fetching.
struct Request {
  std::string directory;
  std::vector<Target> targets;
  bool force = false;
  int stallSeconds = kDefaultStallS;
  int deadlineSeconds = kDefaultDeadlineS;
  UpdateProgress progress;  // none: a line on the terminal
};

// The name goes unescaped into the query and, in lower case, becomes a file name, so characters
// such as "&", "/" and "." must not pass.
bool IsGroupName(const std::string& name) {
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // have.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The group query, or a mirror of it named by the environment.
std::string GroupUrlStart() {
  const char* mirror = std::getenv(kElementSourceVariable);
  // A value with any other beginning is passed over silently in favour of the built-in address. A
  // mirror gets the name and kGroupFormat appended just the same.
  if (mirror != nullptr && (StartsWith(mirror, "http://") || StartsWith(mirror, "https://"))) return mirror;
  return kGroupUrl;
}

Target GroupTarget(const std::string& group) {
  // "Stations" is asked for in the case given but stored as stations.txt.
  return {GroupUrlStart() + group + kGroupFormat, Lower(group) + ".txt", true};
}

// The last path segment of a URL, when it is a plain name of an element file
// (".txt" or ".tle", the names the element-file list shows).
std::string NameFromUrl(const std::string& url) {
  // The query and fragment go first, so a slash or dot inside them cannot be taken for part of the
  // name: a path ending in "/sets.tle?x=1" gives sets.tle.
  std::string path = url.substr(0, url.find_first_of("?#"));
  const auto scheme = path.find("://");
  if (scheme == std::string::npos) return {};
  // Without the scheme, its two slashes cannot pass for the start of a path. An address that is
  // only a host then has no slash and yields no name.
  path = path.substr(scheme + 3);
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string name = path.substr(slash + 1);
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
                     });
  // More than four characters are required, so a bare ".txt" has no suffix here and is refused.
  // The suffix is compared in lower case, but the name is returned in its own.
  const std::string suffix = name.size() > 4 ? Lower(name.substr(name.size() - 4)) : std::string();
  return plain && (suffix == ".txt" || suffix == ".tle") ? name : std::string();
}

std::string BaseName(const std::string& path) {
  const auto separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "" when the target may be written, else why not. Settings, maps and the
// like are found by their names wherever they are: no element file is called
// KALVIRO.INI, and a link must not lead an update onto one either.
std::string ProgramFileRefusal(const platform::Files& files, const Target& target,
                               const std::vector<ProgramFile>& programFiles) {
  // Both the name as given and the name a write would end at are tested, each without its
  // directory.
  const std::string name = BaseName(target.fileName);
  const std::string reached = BaseName(files.WriteTargetPath(target.fileName));
  for (const ProgramFile& file : programFiles) {
    if (platform::Files::PatternMatches(file.pattern, name)) {
      return target.fileName + " is " + file.what + " of the program, not an element file: choose another --output";
    }
    if (platform::Files::PatternMatches(file.pattern, reached)) {
      return target.fileName + " leads to " + reached + ", " + file.what + " of the program: choose another --output";
    }
  }
  return {};
}

// The one table behind parsing, the help text and UpdateOptionTable. The names must match those
// compared in ApplyOption, where an option without a branch is accepted and has no effect.
constexpr common::OptionSpec kOptions[] = {
    {.name = "--dir", .valueName = "DIR", .help = "the directory to fetch into (default: the start-up directory)"},
    {.name = "--group", .valueName = "NAME", .help = "a group of the source's GP query interface (repeatable)"},
    {.name = "--url", .valueName = "URL", .help = "any http:// or https:// address of an element file (repeatable);"},
    {.name = "--output",
     .valueName = "FILE",
     .help = "the file name for the --url before it (default: the URL's name);\nnever one of the program's own "
             "files (KALVIRO.INI, maps, ...)"},
    {.name = "--force", .help = "fetch even files fetched less than two hours ago"},
    {.name = "--timeout", .valueName = "S", .help = "give up when nothing has arrived for S seconds (default 30)"},
    {.name = "--deadline", .valueName = "S", .help = "give up on a file not arrived whole after S seconds (default 300)"},
    {.name = "--help", .help = "this text"},
};

// "" when the option's value is usable (and taken), else what is wrong.
std::string ApplyOption(std::string_view a, const std::string& v, Request& request) {
  if (a == "--force") {
    request.force = true;
  } else if (a == "--dir") {
    request.directory = v;
  } else if (a == "--group") {
    if (!IsGroupName(v)) return "not a group name: " + v + " (letters, digits, - and _)";
    request.targets.push_back(GroupTarget(v));
  } else if (a == "--url") {
    if (!StartsWith(v, "http://") && !StartsWith(v, "https://")) return "--url takes an http:// or https:// address";
    // The name may come out empty here; a following --output can still supply it.
    request.targets.push_back({v, NameFromUrl(v)});
  } else if (a == "--output") {
    // Acts on the latest target, so the order of words counts: after two --url options, --output
    // names the second one's file. The empty test must come first, as back() needs an element.
    if (request.targets.empty() || request.targets.back().group) return "--output names the file of the --url before it";
    if (v.empty()) return "--output needs a file name";
    request.targets.back().fileName = v;
  } else if (a == "--timeout" || a == "--deadline") {
    int seconds = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seconds);
    // The number must fill the whole value: "30s" stops short of the end, "+30" does not parse,
    // and a value too large for an int sets error.
    if (error != std::errc() || end != v.data() + v.size() || seconds < 1 || seconds > kLongestWaitS) {
      return std::string(a) + " takes 1 to " + std::to_string(kLongestWaitS) + " seconds";
    }
    (a == "--timeout" ? request.stallSeconds : request.deadlineSeconds) = seconds;
  }
  return {};
}

// Returns "" when the arguments are usable, else what is wrong.
std::string ParseArguments(const std::vector<std::string>& args, Request& request) {
  std::string problem;
  const auto onOption = [&](const common::OptionSpec& option, const std::string& value) {
    // The message is left in problem and false is returned; the stopped case below hands that
    // message on.
    problem = ApplyOption(option.name, value, request);
    return problem.empty();
  };
  const common::OptionParseResult parsed = common::ParseOptions(kOptions, args, onOption);
  switch (parsed.outcome) {
    case common::OptionParse::done:
      break;
    case common::OptionParse::stopped:
      return problem;
    case common::OptionParse::unknownOption:
      return "unknown argument " + parsed.word;
    case common::OptionParse::missingValue:
      return parsed.word + " needs a value";
    case common::OptionParse::repeated:  // every option may come again
      return parsed.word + " given twice";
  }
  // Checked after all words are read, because --output comes later than the --url it completes.
  for (const Target& target : request.targets) {
    if (target.fileName.empty()) return "give --output FILE after --url " + target.url;
  }
  // The defaults apply when neither --group nor --url was given, since either one adds a target.
  if (request.targets.empty()) {
    for (const ElementGroup& group : DefaultElementGroups()) request.targets.push_back(GroupTarget(group.name));
  }
  return {};
}

std::string Age(std::int64_t seconds) {
  // Minutes are cut to whole ones: 119 stays "119 seconds", 120 becomes "2 minutes", 7199 becomes
  // "119 minutes".
  if (seconds < 120) return std::to_string(seconds) + " seconds";
  return std::to_string(seconds / 60) + " minutes";
}

// Keeps one line of a terminal up to date while a file arrives.
class ProgressLine {
 public:
  // Descriptor 2 is standard error. When it is no terminal, Show draws nothing, which keeps the
  // control sequences out of redirected output.
  ProgressLine(std::ostream& err, std::string name) : err_(err), name_(std::move(name)), shown_(::isatty(2) == 1) {}
  ~ProgressLine() {
    // Returns to the line start and erases to its end, so the message that follows does not land
    // behind the last count.
    if (drawn_) err_ << "\r\033[K" << std::flush;
  }
  void Show(std::uint64_t received, std::uint64_t total) {
    if (!shown_) return;
    // Whole kilobytes, rounded down: 1023 bytes show as 0 kB, 2048 as 2 kB.
    err_ << "\r\033[K" << name_ << ": " << received / 1024 << " kB";
    if (total > 0) err_ << " of " << total / 1024 << " kB";
    err_ << std::flush;
    drawn_ = true;
  }

 private:
  std::ostream& err_;
  std::string name_;
  bool shown_;
  bool drawn_ = false;
};

// One file: true when it is current afterwards.
bool UpdateFile(platform::Files& files, const Target& target, const Request& request, std::ostream& out,
                std::ostream& err) {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const std::optional<std::int64_t> held = files.ModifiedTime(target.fileName);
  // A time in the future gives a negative age and does not count as recent, so a wrong clock
  // cannot block fetching. At 7199 seconds the file is left alone, at 7200 it is fetched. This
  // holds for --url files too.
  if (held && !request.force && now - *held >= 0 && now - *held < kRefetchAfterS) {
    out << target.fileName << ": current (fetched " << Age(now - *held) << " ago; --force fetches anyway)\n";
    return true;
  }
  // Returns false so that each failing step can report and leave in one statement.
  const auto failed = [&](const std::string& why) {
    err << "kalviro update: " << target.fileName << ": " << why
        << (held ? "; the old file is unchanged\n" : "; nothing written\n");
    return false;
  };

  platform::HttpRequest http;
  http.url = target.url;
  http.stallTimeoutSeconds = request.stallSeconds;
  http.totalTimeoutSeconds = request.deadlineSeconds;
  // Sent only when there is an old copy to fall back on; --force leaves it out to ask for the
  // whole file.
  if (held && !request.force) http.ifModifiedSince = *held;
  platform::HttpResponse response;
  if (request.progress) {
    http.progress = [&](std::uint64_t received, std::uint64_t total) { request.progress(target.fileName, received, total); };
    response = platform::HttpGet(http);
  } else {
    // The inner block ends the line's life, and so clears it, before any result is printed.
    // http.progress refers to it, so http must not be used for another request after the block.
    ProgressLine progress(err, target.fileName);
    http.progress = [&progress](std::uint64_t received, std::uint64_t total) { progress.Show(received, total); };
    response = platform::HttpGet(http);
  }
  if (response.outcome == platform::HttpResponse::Outcome::Failed) return failed(response.error);
  if (response.outcome == platform::HttpResponse::Outcome::NotModified) {
    // Restarts the two-hour wait from this check; with the old time kept, the next run would ask
    // the server again at once.
    files.SetModifiedTime(target.fileName, now);
    out << target.fileName << ": current (not changed on the server)\n";
    return true;
  }
  // Catches a page delivered as a successful answer, with a clearer message than the body check
  // could give.
  if (response.contentType.find("text/html") != std::string::npos) {
    return failed("the server sent a web page, not element sets");
  }
  // Must precede the write, as a fault found here leaves the old file in place.
  const ElementBodyCheck check = CheckElementBody(response.body);
  if (!check.fault.empty()) return failed(check.fault);
  try {
    // A write can fail by a returned refusal or by an exception. Both become a failed target, so
    // the remaining targets still get their turn.
    const auto written = files.WriteFileAtomic(target.fileName, response.body);
    if (!written.written) return failed("cannot write it: " + written.refusal);
  } catch (const platform::FatalError& e) {
    return failed(std::string("cannot write it: ") + e.what());
  }
  out << target.fileName << ": " << check.sets << (check.sets == 1 ? " set" : " sets") << " written\n";
  return true;
}

}  // namespace

const std::vector<ElementGroup>& DefaultElementGroups() {
  // Built on the first call and shared by all callers. These names reach GroupTarget without
  // passing IsGroupName, so they must keep to its characters.
  static const std::vector<ElementGroup> groups = {
      {"stations", "space stations"},
      {"visual", "the hundred or so brightest satellites"},
      {"amateur", "amateur radio satellites"},
      {"weather", "weather satellites"},
      {"noaa", "NOAA satellites"},
      {"goes", "GOES satellites"},
      {"resource", "earth resources satellites"},
      {"science", "space and earth science satellites"},
  };
  return groups;
}

// The span views a table of static lifetime, so it stays valid for as long as the program runs.
std::span<const common::OptionSpec> UpdateOptionTable() { return kOptions; }

std::string UpdateUsage() {
  constexpr std::size_t kHelpColumn = 18;
  std::string text =
      "Usage: kalviro update [--dir DIR] [--group NAME]... [--url URL [--output FILE]]... [--force]\n"
      "                      [--timeout SECONDS] [--deadline SECONDS]\n"
      "\n"
      "Fetches current two-line element files into the start-up directory (or DIR), one file\n"
      "per group named after it (stations.txt, ...), where the element-file list (F2) shows\n"
      "them. A file is replaced, atomically, only by a download that holds whole element sets\n"
      "with correct checksums; on any failure the old file stays as it was.\n"
      "\n";
  text += common::OptionHelpLines(kOptions, kHelpColumn);
  text +=
      "\n"
      "A group is fetched at most once per two hours (the source asks for no more), and then\n"
      "with If-Modified-Since. Proxy variables (https_proxy, ...) are honoured; CURL_CA_BUNDLE\n"
      "or SSL_CERT_FILE name a certificate bundle other than the system's; KALVIRO_ELEMENT_SOURCE\n"
      "an address in place of the group query's (a mirror), which ends where the name goes.\n"
      "\n"
      "Groups fetched without --group or --url:\n";
  for (const ElementGroup& group : DefaultElementGroups()) {
    std::string name = group.name;
    // Pads the name to a 12-character column but would also cut a longer one, so group names
    // should stay below 12.
    name.resize(12, ' ');
    text += std::string("  ") + name + group.description + "\n";
  }
  text += "\nExit status: 0 every file is current, 1 a file could not be updated, 2 bad arguments.\n";
  return text;
}

int RunUpdateCommand(const std::vector<std::string>& args, const std::string& defaultDirectory,
                     const std::vector<ProgramFile>& programFiles, std::ostream& out, std::ostream& err,
                     const UpdateProgress& progress) {
  // Looked for before parsing, so the help appears even among arguments that would be refused.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << UpdateUsage();
    return 0;
  }
  Request request;
  request.directory = defaultDirectory;
  request.progress = progress;
  if (const std::string problem = ParseArguments(args, request); !problem.empty()) {
    err << "kalviro update: " << problem << "\n" << "(see kalviro update --help)\n";
    return 2;
  }
  platform::Files files(request.directory);
  // "." is the request's directory itself. Testing it here makes a missing one a single
  // bad-argument error instead of a failure for each file.
  if (!files.IsDirectory(".")) {
    err << "kalviro update: no such directory: " << request.directory << "\n";
    return 2;
  }
  // A loop of its own ahead of the fetching, so a refusal of the last target still leaves the
  // earlier files untouched.
  for (const Target& target : request.targets) {
    if (const std::string refusal = ProgramFileRefusal(files, target, programFiles); !refusal.empty()) {
      err << "kalviro update: " << refusal << "\n";
      return 2;
    }
  }
  bool allCurrent = true;
  // UpdateFile stands on the left of && so that it runs for every target; the other way round, the
  // first failure would skip all the rest.
  for (const Target& target : request.targets) allCurrent = UpdateFile(files, target, request, out, err) && allCurrent;
  return allCurrent ? 0 : 1;
}

}  // namespace kalviro::elements
