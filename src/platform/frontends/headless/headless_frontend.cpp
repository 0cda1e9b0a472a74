/*
 * Turns a text script into a list of commands and plays them against the program, one stretch per
 * Pump. ParseScript checks names and numbers up front, so Step can run the commands without
 * checking them again. Step keeps its place in next_ and an open wait in waitUntil_ and
 * waitingForText_, so a wait can span many calls. Both the end of the script and a failure leave
 * by throwing ExitRequest with the current status.
 */
#include "platform/frontends/headless/headless_frontend.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/render.h"

namespace kalviro::platform {

namespace {

constexpr double kDefaultUntilSeconds = 60.0;

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "TEXT" [rest] -> TEXT and the rest; false without a quoted text.
bool SplitQuoted(const std::string& argument, std::string& text, std::string& rest) {
  if (argument.size() < 2 || argument[0] != '"') return false;
  // The last quote closes the text, so quotes inside it survive: "say "hi" now" 5 gives the text
  // say "hi" now and the rest 5. A lone opening quote is found again at position 0 and refused.
  const std::size_t close = argument.rfind('"');
  if (close == 0) return false;
  text = argument.substr(1, close - 1);
  rest = Trim(argument.substr(close + 1));
  return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

// Stops at the first bad line; commands then still holds the lines parsed before it.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    ScriptCommand c;
    c.lineNumber = lineNumber;
    const std::size_t space = trimmed.find_first_of(" \t");
    c.verb = trimmed.substr(0, space);
    // "type" keeps its text exactly, blanks included, after one separating blank.
    const std::string lead = line.substr(line.find_first_not_of(" \t"));
    // Both trimmed and lead begin at the verb, so the position of the blank found in one fits the
    // other. Only lead still has the trailing blanks that "type" must keep.
    c.argument = space == std::string::npos ? "" : (c.verb == "type" ? lead.substr(space + 1) : Trim(trimmed.substr(space)));
    auto bad = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (c.verb == "key") {
      if (keys::KeyFromName(c.argument).empty()) return bad("unknown key \"" + c.argument + "\"");
    } else if (c.verb == "wait") {
      char* end = nullptr;
      c.seconds = std::strtod(c.argument.c_str(), &end);
      // strtod leaves end at the start when it read no number at all, which tells a missing number
      // from a real 0.
      if (end == c.argument.c_str() || c.seconds < 0) return bad("wait needs a number of seconds");
    } else if (c.verb == "until" || c.verb == "expect") {
      std::string quoted;
      std::string rest;
      if (!SplitQuoted(c.argument, quoted, rest)) return bad(c.verb + " needs a \"quoted text\"");
      c.argument = quoted;
      c.seconds = kDefaultUntilSeconds;
      if (c.verb == "until" && !rest.empty()) {
        char* end = nullptr;
        c.seconds = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str() || c.seconds < 0) return bad("until: bad number of seconds");
      }
    } else if (c.verb == "shot" || c.verb == "text" || c.verb == "tunes" || c.verb == "state") {
      if (c.argument.empty()) return bad(c.verb + " needs a file name");
    } else if (c.verb != "type") {
      return bad("unknown command \"" + c.verb + "\"");
    }
    commands.push_back(c);
  }
  return true;
}

// The clock is kept by reference and must outlive the frontend.
HeadlessFrontend::HeadlessFrontend(std::vector<ScriptCommand> commands, std::string outputDirectory,
                                   VirtualClock& clock)
    : commands_(std::move(commands)), outputDirectory_(std::move(outputDirectory)), clock_(clock) {}

std::string HeadlessFrontend::OutputPath(const std::string& name) const {
  // An absolute name is used as it stands; with no output directory a relative name is left to the
  // process's working directory.
  if (!name.empty() && name[0] == '/') return name;
  return outputDirectory_.empty() ? name : outputDirectory_ + "/" + name;
}

// Looks at each screen line by itself, so a text that wraps onto the next line is not found.
bool HeadlessFrontend::OnScreen(const Platform& platform, const std::string& text) const {
  for (const std::string& line : platform.screen.TextLines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void HeadlessFrontend::Fail(Platform& platform, const ScriptCommand& command, const std::string& what) {
  // Set before Status() is read below, so that the exit request carries 1. As the throw leaves
  // Step too, callers need no return after Fail.
  failed_ = true;
  std::cerr << "script line " << command.lineNumber << ": " << what << "\n--- screen ---\n";
  for (const std::string& line : platform.screen.TextLines()) std::cerr << line << "\n";
  std::cerr << "--------------" << std::endl;
  throw ExitRequest{Status()};
}

void HeadlessFrontend::Pump(Platform& platform, int /*waitMs*/) { Step(platform); }

void HeadlessFrontend::Step(Platform& platform) {
  for (;;) {
    // A deadline of 0 or more marks an open wait. The command that began it is at next_ - 1,
    // because next_ moved on when the command was fetched.
    if (waitUntil_ >= 0.0) {
      const ScriptCommand& current = commands_[next_ - 1];
      // The text is looked for before the deadline is checked, so one that appears just as time
      // runs out still counts. Once found, the script goes on in the same call.
      if (waitingForText_ && OnScreen(platform, current.argument)) {
        waitUntil_ = -1.0;
        waitingForText_ = false;
        continue;
      }
      // Nothing here moves the clock: Step returns and looks again at the next Pump. A "wait 2"
      // begun at 10.0 holds until the clock reads 12.0.
      if (clock_.MonotonicSeconds() < waitUntil_) return;
      if (waitingForText_) Fail(platform, current, "until \"" + current.argument + "\": not on the screen in time");
      waitUntil_ = -1.0;
    }
    if (next_ >= commands_.size()) throw ExitRequest{Status()};
    const ScriptCommand& c = commands_[next_++];
    if (c.verb == "key") {
      platform.PushKey(keys::KeyFromName(c.argument));
      // Control goes back after a key so that the program can act on it before the next command
      // looks at the screen.
      return;
    }
    if (c.verb == "type") {
      // The script is UTF-8; the program reads what a keyboard types.
      const std::string typed = TypedTextToCp437(c.argument);
      for (char ch : typed) platform.PushKey(std::string(1, ch));
      // All characters are queued together before returning; an empty text queues nothing, so the
      // script simply goes on.
      if (!typed.empty()) return;
    } else if (c.verb == "wait") {
      waitUntil_ = clock_.MonotonicSeconds() + c.seconds;
    } else if (c.verb == "until") {
      waitUntil_ = clock_.MonotonicSeconds() + c.seconds;
      waitingForText_ = true;
    } else if (c.verb == "expect") {
      // Looks once, at the screen as it is now; a script that has to give the program time uses
      // until instead.
      if (!OnScreen(platform, c.argument)) Fail(platform, c, "expect \"" + c.argument + "\": not on the screen");
    } else if (c.verb == "shot") {
      if (!WriteFile(OutputPath(c.argument), EncodePng(RenderScreen(platform.screen))))
        Fail(platform, c, "cannot write " + OutputPath(c.argument));
    } else if (c.verb == "text") {
      std::string dump;
      for (const std::string& line : platform.screen.TextLines()) dump += line + "\n";
      if (!WriteFile(OutputPath(c.argument), dump)) Fail(platform, c, "cannot write " + OutputPath(c.argument));
    } else if (c.verb == "state") {
      // describeView may still be unset at this point, so it is tested before the call and its
      // absence fails the script.
      if (!platform.describeView) Fail(platform, c, "state: the program is not running yet");
      if (!WriteFile(OutputPath(c.argument), platform.describeView()))
        Fail(platform, c, "cannot write " + OutputPath(c.argument));
    } else if (c.verb == "tunes") {
      std::string dump;
      char time[32];
      for (const PlayedTune& t : platform.speaker.Played()) {
        std::snprintf(time, sizeof time, "%.3f", t.atLocalSeconds);
        dump += std::string(time) + " " + t.macro + "\n";
      }
      if (!WriteFile(OutputPath(c.argument), dump)) Fail(platform, c, "cannot write " + OutputPath(c.argument));
    }
  }
}

// The advance also counts against an open wait or until: a foreground tune of 3 seconds uses up 3
// of the 5 seconds in "wait 5". Background tunes leave the clock alone.
void HeadlessFrontend::PlayTune(const Tune& tune) {
  // A foreground tune takes its time on the virtual clock as it would for real.
  if (!tune.background) clock_.Advance(tune.TotalSeconds());
}

}  // namespace kalviro::platform
