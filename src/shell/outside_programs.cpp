/*
 * Runs the tabulation program or a command shell and then returns to the directory it started
 * from. For the tabulation program the order matters: enter its directory, find an executable
 * there, write its three input files, run it, go back. Lookup and writing use bare names, so both
 * depend on the directory change having succeeded. Failures go through one report routine that
 * waits for a key.
 */
#include "shell/outside_programs.h"

#include <sys/stat.h>

#include <array>
#include <optional>
#include <utility>
#include <string>

#include "platform/errors.h"
#include "core/console.h"
#include "core/program.h"
#include "shell/tabulation_files.h"

namespace kalviro::shell {

namespace {

constexpr const char* kElementFile = "KALVIRO.TLE";
constexpr const char* kObserverFile = "KALVIRO.OBS";
constexpr const char* kConfigFile = "TRAKSTAR.CFG";

// The names the program may have in its directory, found case-insensitively;
// it has to be a file that may be executed.
std::optional<std::string> FindTabulationProgram(const platform::Files& files) {
  // The order is the preference: the first name that passes the tests below is the one run.
  constexpr std::array<const char*, 4> kNames{"TRAKSTAR", "trakstar", "TRAKSTAR.EXE", "TRAKSTAR.BAT"};
  for (const char* name : kNames) {
    if (!files.Exists(name) || files.IsDirectory(name)) continue;
    const std::string path = files.Resolve(name);
    struct stat info {};
    // Tests the owner's execute bit, whoever the user is; a name without it is passed over and the
    // next one tried.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0) return path;
  }
  return std::nullopt;
}

void Report(core::Program& program, const std::string& message) {
  core::PrintRole(program, common::ColourRole::kLightRed, message);
  program.screen().NewLine();
  program.screen().NewLine();
  core::UseRole(program, common::ColourRole::kYellow);
  core::AnyKeyPrompt(program);
}

// Writes the three files (each whole or not at all) and runs the program in
// its directory, without a shell between.
void WriteFilesAndRun(core::Program& program, const ProgramDirectory& where, const std::string& executable) {
  platform::Files& files = program.platform.files;
  // All three texts are made before the first write. If a write is refused, the files already
  // written stay and the program is not run, so it does not start on a mix of new and old input.
  const std::pair<const char*, std::string> written[] = {
      {kElementFile, TabulationElementText(program.elementTexts[0])},
      {kObserverFile, TabulationObserverText(program.settings.homeLocation)},
      {kConfigFile, TabulationConfigText(where, program.clock.zoneOffsetSeconds)},
  };
  for (const auto& [name, text] : written) {
    const auto outcome = files.WriteFileAtomic(name, text);
    if (!outcome.written) {
      Report(program, std::string("File ") + name + " not written: " + outcome.refusal);
      return;
    }
  }
  const platform::RunResult result = program.platform.processes.Run({executable}, files.CurrentDirectory());
  if (!result.started) {
    // The exit status has a meaning once the program has started, so the start is asked about
    // first.
    Report(program, std::string("Program ") + kTabulationProgram + " could not be started (" + result.error + ")");
  } else if (result.exitStatus != 0) {
    Report(program, std::string("Program ") + kTabulationProgram + " ended with status " +
                        std::to_string(result.exitStatus));
  }
}

}  // namespace

void RunTabulationProgram(core::Program& program) {
  core::ClearScreen(program);
  platform::Files& files = program.platform.files;
  const std::string startDirectory = files.CurrentDirectory();
  ProgramDirectory where = SplitProgramDirectory(program.settings.outsideProgramDirectory);
  if (where.directory.empty()) where.directory = startDirectory;  // none given: where we are
  try {
    // A directory that cannot be entered gives the same report as a missing program, but then no
    // element file is written, as it would land in whatever directory is current.
    const bool inProgramDirectory = files.ChangeDirectory(where.directory);
    const std::optional<std::string> executable =
        inProgramDirectory ? FindTabulationProgram(files) : std::nullopt;
    if (executable) {
      WriteFilesAndRun(program, where, *executable);
    } else {
      // As the program would find it: an element file without a set.
      // A refusal (the name is no regular file) changes nothing the report would add to.
      if (inProgramDirectory) (void)files.WriteFileAtomic(kElementFile, "");
      Report(program, std::string("Program ") + kTabulationProgram +
                          " not found! Check the path with F7 from the Main Menu.");
    }
  } catch (...) {
    // An exception must not leave the program in the other directory, where bare file names would
    // mean other files; it is passed on once the directory is restored.
    files.ChangeDirectory(startDirectory);
    throw;
  }
  files.ChangeDirectory(startDirectory);
}

void RunCommandShell(core::Program& program) {
  program.screen().SetTextMode(25);
  platform::Files& files = program.platform.files;
  const std::string startDirectory = files.CurrentDirectory();
  core::ClearScreen(program);
  // On a CGA the colour state goes back to on, except where it is set to never.
  if (program.machine.adapter == common::Adapter::kCga && program.colours.colourState != common::kColourNever)
    program.colours.colourState = common::kColourOn;
  core::PrintRole(program, common::ColourRole::kLightRed, "Enter 'EXIT' to return to MERIDANE PLUS");
  program.screen().NewLine();
  core::UseRole(program, common::ColourRole::kLightGrey);
  const platform::RunResult result = program.platform.processes.RunShell(startDirectory);
  // Put back even when the shell did not start. The exit status of the shell itself is not
  // reported.
  files.ChangeDirectory(startDirectory);
  if (!result.started) Report(program, "The command shell could not be started (" + result.error + ")");
}

}  // namespace kalviro::shell
