/*
 * Lets the user set the program's directories and file names from one table of entries. Each pass
 * of the loop fills empty settings, draws the table and hands the chosen entry to one edit
 * routine, which normalises the typed text and stores it after testing that the file or directory
 * exists. A refused file keeps the old setting; a refused directory empties it, and the next pass
 * fills it with the current directory.
 */
#include "shell/paths_menu.h"

#include <cctype>

#include "common/text.h"
#include "platform/keys.h"
#include "core/console.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;

enum class EntryKind { Directory, File };

// One menu line with what its edit needs. The setting is a pointer to member, so a single routine
// serves all entries; the key is held by address and its text is read when a pressed key is
// compared.
struct PathEntry {
  const std::string* key;
  const char* keyText;
  const char* label;
  const char* prompt;
  EntryKind kind;
  const char* defaultExtension;
  std::string common::Settings::*setting;
};

// The six lines fill rows 4 to 9 and the selection prompt falls on row 11, provided none of them
// wraps. Editing and refusals use rows 10 to 12, so a further entry would need those rows moved.
const PathEntry kEntries[] = {
    {&keys::kF1, "  F1  ", "Set 2-LINE ELEMENTS path:      [", "Enter 2-LINE ELEMENTS path: ", EntryKind::Directory, "",
     &common::Settings::elementDirectory},
    {&keys::kF2, "  F2  ", "Set TRACKING STATION filename: [", "Enter TRACKING STATION filename: ", EntryKind::File,
     ".TRK", &common::Settings::stationFileName},
    {&keys::kF3, "  F3  ", "Set MAP DATABASE FILES path:   [", "Enter MAP DATABASE FILES path: ", EntryKind::Directory,
     "", &common::Settings::mapDatabaseDirectory},
    {&keys::kF4, "  F4  ", "Set FEATURES LABEL filename:   [", "Enter FEATURES LABEL filename: ", EntryKind::File,
     ".LOC", &common::Settings::featuresLabelFileName},
    {&keys::kF5, "  F5  ", "Set TRAKSTAR path:             [", "Enter TRAKSTAR path: ", EntryKind::Directory, "",
     &common::Settings::outsideProgramDirectory},
    {&keys::kF6, "  F6  ", "Set CITYFILE filename:         [", "Enter CITYFILE filename: ", EntryKind::File, ".CTY",
     &common::Settings::cityFileName},
};

bool EndsInSeparator(const std::string& text) { return !text.empty() && (text.back() == '\\' || text.back() == '/'); }

void FillEmptyEntries(core::Program& program) {
  common::Settings& s = program.settings;
  for (std::string* directory : {&s.elementDirectory, &s.mapDatabaseDirectory, &s.outsideProgramDirectory})
    if (directory->empty()) *directory = CurrentDirectory(program);
  if (s.stationFileName.empty()) s.stationFileName = "KALVIRO.TRK";
  if (s.featuresLabelFileName.empty()) s.featuresLabelFileName = "KALVIRO.LOC";
  if (s.cityFileName.empty()) s.cityFileName = "KALVIRO.CTY";
}

void ShowPathsMenu(core::Program& program) {
  ClearScreen(program);
  PrintAt(program, 2, 1, common::ColourRole::kLightGrey, "Select path or filename to set, press ENTER when done:");
  program.screen().NewLine();
  program.screen().NewLine();
  for (const PathEntry& e : kEntries) {
    PrintRole(program, common::ColourRole::kYellow, e.keyText);
    PrintRole(program, common::ColourRole::kLightGrey, e.label);
    PrintRole(program, common::ColourRole::kGreen, program.settings.*e.setting);
    PrintRole(program, common::ColourRole::kLightGrey, "]");
    program.screen().NewLine();
  }
  program.screen().NewLine();
  PrintRole(program, common::ColourRole::kLightGrey, "Enter selection or ENTER: ");
  program.screen().SetCursorVisible(true);
}

void Refuse(core::Program& program, const std::string& message) {
  for (int row = 10; row <= 12; ++row) ClearRow(program, row);
  PrintAt(program, 11, 1, common::ColourRole::kLightGrey, message);
  // The prompt on a row of its own, not run on from the message.
  program.screen().Locate(12, 1);
  AnyKeyPrompt(program);
}

void EditEntry(core::Program& program, const PathEntry& e) {
  for (int row = 10; row <= 12; ++row) ClearRow(program, row);
  PrintAt(program, 12, 1, common::ColourRole::kGreen, "(Press ENTER to leave unchanged)");
  // Printed after the hint on row 12, so that the cursor stands behind the prompt when the typing
  // starts.
  PrintAt(program, 11, 1, common::ColourRole::kLightGrey, e.prompt);
  const std::string typed = EditLine(program);
  if (typed.empty()) return;
  common::Settings& s = program.settings;
  std::string& setting = s.*e.setting;
  if (e.kind == EntryKind::File) {
    const std::string text = FileEntryText(typed, e.defaultExtension);
    if (program.platform.files.OpenForReading(text) != nullptr) {
      setting = text;
    } else {
      Refuse(program, "File " + text + " not found!");
    }
    return;
  }
  const std::string text = DirectoryEntryText(typed, program.startupDrive);
  const core::PathParts parts = core::SplitPath(text);
  // When the split gives no directory part, the root is tested in its place.
  const std::string tested = parts.drive + (parts.directory.empty() ? "/" : parts.directory);
  if (program.platform.files.IsDirectory(tested)) {
    setting = text;
    // The full element path is joined without adding a separator, so it has to be renewed with the
    // directory and relies on the directory text ending in one.
    if (e.setting == &common::Settings::elementDirectory) s.elementFilePath = s.elementDirectory + s.elementFileName;
  } else {
    Refuse(program, "Path " + text + " not found!");
    setting.clear();
  }
}

}  // namespace

std::string FileEntryText(const std::string& typed, const std::string& defaultExtension) {
  std::string text = common::Upper(typed);
  // With the default .TRK, "north" becomes NORTH.TRK, while "north.dat" becomes NORTH.DAT, as any
  // dot counts as an extension.
  if (text.find('.') == std::string::npos) text += defaultExtension;
  return text;
}

std::string DirectoryEntryText(const std::string& typed, const std::string& startupDrive) {
  std::string text = common::Upper(typed);
  // The separator the text already uses, so an old-style entry stays in its style.
  if (!EndsInSeparator(text)) text += text.find('\\') != std::string::npos && text.find('/') == std::string::npos ? '\\' : '/';
  if (core::SplitPath(text).drive.empty()) text = startupDrive + text;
  return text;
}

void PathsMenu(core::Program& program) {
  for (;;) {
    FillEmptyEntries(program);
    ShowPathsMenu(program);
    const std::string key = WaitKey(program);
    if (key == keys::kEnter) return;
    // A key that matches no entry just has the menu drawn again.
    for (const PathEntry& e : kEntries)
      if (key == *e.key) EditEntry(program, e);
  }
}

}  // namespace kalviro::shell
