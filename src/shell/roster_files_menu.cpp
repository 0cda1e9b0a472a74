/*
 * Saves the satellite roster and its element texts to a configuration file and reads them back,
 * each from a full-screen dialogue that asks for a file name. An empty name leaves either
 * dialogue. Saving asks again after a declined overwrite or a failed write; reading tries once,
 * then reports the failure or shows the roster list.
 */
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "roster/roster_lines.h"
#include "core/console.h"
#include "core/program.h"
#include "shell/roster_menu.h"

namespace kalviro::shell {

namespace {

constexpr const char* kExtension = ".SCF";
constexpr std::size_t kMaxConfigurationBytes = 1u << 20;
// The last listed file has index 91: column group 91 / 18 = 5 puts it at screen column 1 + 15 * 5
// = 76, and 91 % 18 = 1 on row 8. Files beyond the first 92 are not listed but can still be typed.
constexpr int kListedFiles = 92;
constexpr int kFilesPerColumn = 18;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Strips spaces, not tabs. Text of spaces alone comes back empty, which both menus take as
// quitting.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FileNamePrompt(core::Program& program) {
  core::UseRole(program, common::ColourRole::kLightGrey);
  core::PrintRole(program, common::ColourRole::kLightGrey, "Enter FILENAME (without .SCF filetype), ENTER to quit: ");
  return Trimmed(core::EditLine(program));
}

}  // namespace

void SaveConfigurationMenu(core::Program& program) {
  for (;;) {
    core::ClearScreen(program);
    core::PrintAt(program, 1, 10, common::ColourRole::kLightGreen, "Save SCF Satellite Configuration File");
    program.screen().Locate(3, 1);
    const std::string typed = FileNamePrompt(program);
    if (typed.empty()) return;
    // A name with a dot is not accepted and the prompt comes again, so the added .SCF stays the
    // one extension.
    if (typed.find('.') != std::string::npos) continue;
    const std::string name = Upper(typed) + kExtension;
    platform::Files& files = program.platform.files;
    if (files.Exists(name)) {
      core::PrintAt(program, 5, 1, common::ColourRole::kYellow, "File " + name + " already exists! Overwrite [y/N]: ");
      // Without a yes the old file is kept and the dialogue goes back to the name prompt.
      if (!core::KeyAnswerIsYes(core::WaitKey(program), false)) {
        core::PrintAt(program, 7, 1, common::ColourRole::kLightRed, "File " + name + " NOT written ... press any key to continue: ");
        core::WaitKey(program);
        continue;
      }
    }
    // Written beside and renamed over: an old file is never lost half-way.
    const auto outcome = files.WriteFileAtomic(name, ConfigurationFileText(program.roster, program.elementTexts));
    if (!outcome.written) {
      core::PrintAt(program, 7, 1, common::ColourRole::kLightRed,
                     "File " + name + " NOT written (" + outcome.refusal + ") ... press any key to continue: ");
      core::WaitKey(program);
      continue;
    }
    return;
  }
}

void ReadConfigurationMenu(core::Program& program) {
  core::ClearScreen(program);
  core::PrintAt(program, 1, 10, common::ColourRole::kLightGreen, "Read SCF Satellite Configuration File");
  platform::Files& files = program.platform.files;
  const std::vector<platform::DirectoryEntry> found = files.List(files.CurrentDirectory(), "*.SCF");
  if (!found.empty()) {
    core::PrintAt(program, 5, 1, common::ColourRole::kWhite, "Available .SCF files are:");
    for (int c = 0; c < static_cast<int>(found.size()) && c < kListedFiles; ++c)
      core::PrintAt(program, 7 + c % kFilesPerColumn, 1 + 15 * (c / kFilesPerColumn), common::ColourRole::kMagenta,
                     found[static_cast<std::size_t>(c)].name);
  }
  program.screen().Locate(3, 1);
  const std::string typed = FileNamePrompt(program);
  if (typed.empty()) return;
  // A name with a dot is used exactly as typed, so a file with another extension or in lower case
  // can be named; without one, "relay" becomes RELAY.SCF.
  const std::string name = typed.find('.') == std::string::npos ? Upper(typed) + kExtension : typed;
  const std::optional<std::string> text = files.ReadFile(name, kMaxConfigurationBytes);
  // A file that gives no text and one whose text is refused end in the same message.
  if (!text || !ReadConfigurationFile(*text, program.roster, program.elementTexts)) {
    core::ClearScreen(program);
    core::PrintAt(program, 3, 1, common::ColourRole::kLightRed, "File " + name + " not found!");
    program.screen().Locate(5, 1);
    core::AnyKeyPrompt(program);
    return;
  }
  // More than a display: the list also decodes text slot 0 again, so a current satellite that came
  // with the file is put in force.
  ShowRosterList(program, false);
  program.screen().Locate(23, 1);
  core::AnyKeyPrompt(program);
}

}  // namespace kalviro::shell
