/*
 * Runs the text-screen dialogue that picks an element file and then a satellite in it, ending with
 * that set in the current ElementSet and in text slot 0. SelectElementSet builds a Dialogue and
 * calls Run, which moves to the element directory and loops over ChooseFile, AskSatellite and
 * Search until one of them ends the dialogue. The steps share state through the settings and the
 * mission's selector, which they change in place. Files are opened by bare name, so the current
 * directory must stay the one being listed; End puts the earlier one back.
 */
#include "shell/element_file_selection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include "common/number_text.h"
#include "common/text.h"
#include "elements/automatic_update.h"
#include "elements/element_file_list.h"
#include "elements/satellite_search.h"
#include "elements/two_line_parser.h"
#include "elements/two_line_reader.h"
#include "platform/keys.h"
#include "core/console.h"
#include "shell/element_accept_screen.h"
#include "shell/element_fetch.h"
#include "shell/mission_file.h"

namespace kalviro::shell {

namespace {

namespace keys = platform::keys;
using core::Program;

constexpr const char* kHeading = "Select NASA/NORAD 2-Line Elements File";
constexpr int kPromptRow = 3;
constexpr int kHelpRow = 4;
constexpr int kCountRow = 7;
constexpr int kMinInputColumn = 43;
constexpr int kScreenColumns = 80;
constexpr std::size_t kNameBarWidth = 12;
constexpr int kMenuRows = 25;

// Pads with blanks or cuts, so the result is exactly width bytes long.
std::string Fixed(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Passes one-byte keys from lowest up to '~' (126); longer key names and bytes outside ASCII fail.
// With '!' as lowest the space bar is refused too.
bool Printable(const std::string& key, int lowest) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= lowest && static_cast<unsigned char>(key[0]) <= 126;
}

// cancelled and noFiles both end the dialogue as a failed selection; driveError does so after
// showing its own message.
enum class FileChoice { chosen, cancelled, noFiles, driveError };
// backToList is the one end that keeps the dialogue going; Run turns each of the other three into
// an outcome code.
enum class SearchEnd { accepted, updated, backToList, failed };

// Holds the state of one run. The references point into program, which must outlive the object.
// The saved directories and file name are filled at the start of Run, and End and AutomaticUpdate
// depend on them.
class Dialogue {
 public:
  explicit Dialogue(Program& program)
      : program_(program),
        screen_(program.screen()),
        files_(program.platform.files),
        settings_(program.settings),
        mission_(program.mission),
        rows_(elements::ElementDialogueRows(program.machine.adapter)) {}

  int Run();

 private:
  // ----- the screen ------------------------------------------------------
  void Heading() {
    core::UseRole(program_, common::ColourRole::kWhite);
    core::ClearScreen(program_);
    screen_.Print(kHeading);
    screen_.NewLine();
    screen_.NewLine();
  }
  void Beep() { program_.platform.speaker.Beep(program_.platform.clock().Now().seconds); }
  void AnyKey(common::ColourRole role) {
    core::UseRole(program_, role);
    core::AnyKeyPrompt(program_);
  }
  // Moves the cursor right to the common input column, but not back from beyond it. The file
  // prompt with "HST.TXT" is 34 characters long, so the cursor moves from column 35 to 43; a name
  // of 16 characters already leaves it at 44, where it stays.
  void InputColumn() {
    if (screen_.CursorColumn() < kMinInputColumn) screen_.Locate(screen_.CursorRow(), kMinInputColumn);
    core::UseRole(program_, common::ColourRole::kWhite);
  }
  // A line typed at the cursor, upper-cased; nullopt when ESC abandons it (only
  // with escapable). first is a key already typed.
  std::optional<std::string> TypedLine(std::string first, bool escapable);

  // ----- the file list ---------------------------------------------------
  FileChoice ChooseFile();
  void DrawList();
  void DrawEntry(int entry, bool highlighted);
  void DrawFilePrompt();
  void Highlight(int entry);
  void UseListedName(int entry);

  // ----- the satellite ---------------------------------------------------
  std::string AskSatellite();
  SearchEnd Search(const std::string& selector);
  SearchEnd AutomaticUpdate(platform::InputFile& file);
  void StoreCandidate();

  // ----- the end ---------------------------------------------------------
  bool ChangeDirectory(const std::string& directory) {
    // An empty directory means "stay here" and counts as success.
    return directory.empty() || files_.ChangeDirectory(directory);
  }
  // The common way out for every outcome Run returns: the earlier directory and the menu's text
  // mode come back whatever happened, while the mission's catalogue text and launch data follow
  // the new set only when one was selected.
  int End(int outcome) {
    files_.ChangeDirectory(previousDirectory_);
    if (outcome == kSatelliteSelected) {
      mission_.catalogueText = program_.satellite.elementSet.noradText;
      shell::LookUpLaunch(program_);
    }
    screen_.SetTextMode(kMenuRows);
    return outcome;
  }
  int DriveError() {
    Heading();
    Beep();
    core::PrintRole(program_, common::ColourRole::kLightRed, "Drive or path error! Use F7 on Main Menu to reset TLE path.");
    screen_.NewLine();
    AnyKey(common::ColourRole::kYellow);
    return End(kSelectionFailed);
  }

  Program& program_;
  platform::Screen& screen_;
  platform::Files& files_;
  common::Settings& settings_;
  common::MissionRecord& mission_;
  const int rows_;
  std::string previousDirectory_;
  std::string savedElementDirectory_;
  std::string savedElementFileName_;
  // False while the stored file and selector are being searched without questions; the first
  // return to the list makes it true for the rest of the run.
  bool interactive_ = true;

  // The list on the screen.
  std::vector<std::string> names_;
  // Counts from 1 like the entry numbers; 0 means that no name is highlighted.
  int highlighted_ = 0;
  std::string shownDefault_;  // the selector offered at the satellite prompt
};

// The key that started the typing is handed to the editor as its first key, so it isn't lost from
// the line.
std::optional<std::string> Dialogue::TypedLine(std::string first, bool escapable) {
  core::LineEntry entry;
  entry.firstKey = std::move(first);
  entry.escapable = escapable;
  entry.ctrlCEnds = true;
  entry.upperCase = true;
  entry.printableAscii = true;
  entry.withinRow = true;
  return core::EditLine(program_, entry);
}

// Draws one name at the place EntryPosition gives it. entry counts from 1 and must lie within
// names_, since it is used as an index without a check.
void Dialogue::DrawEntry(int entry, bool highlighted) {
  const elements::ListPosition at = elements::EntryPosition(entry, rows_);
  // Columns beyond the screen's width (many names on a 25-row screen) are kept
  // in the list but not drawn.
  if (at.column > kScreenColumns) return;
  // Names of up to 12 characters in a bar of 12; longer host names are cut
  // where the next column begins.
  const std::string& listed = names_[static_cast<std::size_t>(entry - 1)];
  // std::clamp needs its lower bound not to exceed the upper, so kListColumnWidth must be at least
  // 13. Stopping one short of the column width leaves a blank before the next name.
  const std::size_t width = std::clamp<std::size_t>(listed.size(), kNameBarWidth, elements::kListColumnWidth - 1);
  // The last column may have less room than the bar needs: at column 73 only 80 - 73 + 1 = 8 cells
  // are left, so the name is cut to 8.
  const std::string name = Fixed(listed, std::min<std::size_t>(width, kScreenColumns - at.column + 1));
  screen_.Locate(at.row, at.column);
  if (highlighted) {
    // Black on the prompt colour, whatever the colour state: the highlight
    // must show on a monochrome screen too.
    const int foreground = screen_.TextColour();
    screen_.SetTextColour(0);
    screen_.SetTextBackground(program_.colours.Of(common::ColourRole::kLightGreen));
    screen_.Print(platform::Utf8ToCp437(name));
    screen_.SetTextBackground(0);
    screen_.SetTextColour(foreground);
  } else {
    core::PrintRole(program_, common::ColourRole::kWhite, name);
  }
}

void Dialogue::DrawFilePrompt() {
  core::ClearRow(program_, kPromptRow);
  core::PrintRole(program_, common::ColourRole::kLightGreen, "Enter 2-Line Filename  [" + settings_.elementFileName + "]: ");
  InputColumn();
}

// Redraws the whole screen from names_. The file prompt is drawn last because it leaves the cursor
// where the answer is typed.
void Dialogue::DrawList() {
  Heading();
  const std::string directory = core::CurrentDirectory(program_);
  core::PrintAt(program_, kCountRow, 1, common::ColourRole::kWhite,
                 common::PlainNumber(static_cast<double>(names_.size())) + "matching files in directory " + directory);
  for (int entry = 1; entry <= static_cast<int>(names_.size()); ++entry) DrawEntry(entry, false);
  core::PrintAt(program_, kHelpRow, 1, common::ColourRole::kCyan, "Use ");
  core::PrintRole(program_, common::ColourRole::kLightCyan, "ARROW KEYS");
  core::PrintRole(program_, common::ColourRole::kCyan, ", press ");
  core::PrintRole(program_, common::ColourRole::kLightCyan, "ENTER ");
  core::PrintRole(program_, common::ColourRole::kCyan, "to use the current default file");
  core::PrintAt(program_, kHelpRow + 1, 1, common::ColourRole::kCyan, "shown in square brackets [...], or press ");
  core::PrintRole(program_, common::ColourRole::kLightCyan, "ESC");
  core::PrintRole(program_, common::ColourRole::kCyan, " to CANCEL.");
  core::PrintAt(program_, kHelpRow + 2, 1, common::ColourRole::kCyan, "Press ");
  core::PrintRole(program_, common::ColourRole::kLightCyan, "F5");
  core::PrintRole(program_, common::ColourRole::kCyan, " to fetch current element files (the default groups).");
  // names_ may have been rebuilt since the last drawing, so the old number could point past its
  // end when Highlight restores the former entry.
  highlighted_ = 0;
  DrawFilePrompt();
}

// Makes a listed name the current file. The path is plain concatenation, so elementDirectory has
// to end with its separator.
void Dialogue::UseListedName(int entry) {
  settings_.elementFileName = common::TrimRight(names_[static_cast<std::size_t>(entry - 1)]);
  settings_.elementFilePath = settings_.elementDirectory + settings_.elementFileName;
}

// Moves the bar and makes the name under it the default in brackets, so ENTER afterwards takes the
// highlighted file. The old entry is redrawn plain before highlighted_ changes.
void Dialogue::Highlight(int entry) {
  if (highlighted_ > 0) DrawEntry(highlighted_, false);
  highlighted_ = entry;
  DrawEntry(highlighted_, true);
  UseListedName(entry);
  DrawFilePrompt();
}

// Keeps reading keys until a file is settled, the user gives up or a directory can't be entered.
// On chosen, the cursor is left where AskSatellite prints the file name.
FileChoice Dialogue::ChooseFile() {
  Heading();
  std::string& selector = mission_.satelliteSelector;
  // A catalogue number of zero, such as "#00000", names no satellite, so the selector falls back
  // to "HST".
  if (!selector.empty() && selector[0] == '#' && common::LeadingNumber(std::string_view(selector).substr(1)) == 0.0) {
    selector = "HST";
  }
  const std::string here = core::CurrentDirectory(program_);
  // The second extension is tried only when the first finds nothing; the dialogue gives up when
  // both come back empty.
  auto found = files_.List(here, std::string("*") + elements::kDefaultElementExtension);
  if (found.empty()) found = files_.List(here, std::string("*") + elements::kSecondElementExtension);
  if (found.empty()) {
    core::PrintRole(program_, common::ColourRole::kLightRed, "No matching files found in drive/directory " + here);
    screen_.NewLine();
    AnyKey(common::ColourRole::kLightRed);
    core::ClearScreen(program_);
    return FileChoice::noFiles;
  }
  // With no stored name, the first file found becomes the default, so the brackets have something
  // to offer and ENTER something to use.
  if (settings_.elementFileName.empty()) settings_.elementFileName = found.front().name;
  names_ = elements::ListElementFiles(files_, here, "*", elements::kDefaultElementExtension, true);
  DrawList();

  for (;;) {
    std::string key = core::WaitKey(program_);
    if (key.size() == 1) key = common::Upper(key);
    if (key == keys::kEnter) break;
    if (key == keys::kEscape) return FileChoice::cancelled;
    if (key == keys::kCtrlC) throw platform::ExitRequest{0};
    if (key == keys::kF5) {
      // The messages overwrite the third help row and the list below it, so the names are read
      // again, new files included, and everything is redrawn.
      shell::FetchCurrentElementFiles(program_, kHelpRow + 2, rows_);
      names_ = elements::ListElementFiles(files_, core::CurrentDirectory(program_), "*", elements::kDefaultElementExtension, true);
      DrawList();
      continue;
    }
    const int count = static_cast<int>(names_.size());
    // A negative result means that the key is not a navigation key and may begin a typed name.
    // Navigation keys are used up even when the list is empty, but then there is nothing to
    // highlight.
    if (const int entry = elements::NavigateList(key, highlighted_, count, rows_); entry >= 0) {
      if (count > 0) Highlight(entry);
      continue;
    }
    if (!Printable(key, '!')) continue;
    const std::optional<std::string> typed = TypedLine(key, true);
    if (!typed) {
      DrawFilePrompt();
      continue;
    }
    // A line emptied again before ENTER counts as plain ENTER and takes the default file.
    if (typed->empty()) break;
    const core::PathParts parts = core::SplitPath(*typed);
    if (!parts.drive.empty() || !parts.directory.empty()) {
      // After a successful change, control goes on to the pattern step below: a file name typed
      // with a directory narrows the new list and becomes the default, and needs a further ENTER
      // to be used.
      if (!files_.ChangeDirectory(parts.drive + parts.directory)) return FileChoice::driveError;
      // Held as the directory it resolved to, so that it means the same from
      // the start-up directory next time.
      settings_.elementDirectory = core::CurrentDirectory(program_);
    } else if (!parts.name.empty() && !parts.extension.empty()) {
      // A bare name with an extension is taken at once, without looking in the list; if the file
      // isn't there, Search reports it and returns to the list.
      settings_.elementFileName = parts.name + parts.extension;
      settings_.elementFilePath = settings_.elementDirectory + settings_.elementFileName;
      core::ClearRow(program_, kPromptRow);
      core::PrintRole(program_, common::ColourRole::kLightGreen, "Using 2-Line Filename: ");
      return FileChoice::chosen;
    }
    // A pattern: the list is built again from it.
    const std::string name = parts.name.empty() ? "*" : parts.name;
    // With a typed extension the last argument of ListElementFiles is false; without one it is
    // true, as in the first listing.
    const bool typedExtension = !parts.extension.empty();
    const std::string extension = typedExtension ? parts.extension : elements::kDefaultElementExtension;
    settings_.elementFileName = name + extension;
    names_ = elements::ListElementFiles(files_, core::CurrentDirectory(program_), name, extension, !typedExtension);
    DrawList();
  }
  InputColumn();
  return FileChoice::chosen;
}

// Prints the chosen file name at the cursor ChooseFile left, then asks for the satellite on the
// rows that held the help. An empty answer stands for the selector shown in brackets.
std::string Dialogue::AskSatellite() {
  core::PrintRole(program_, common::ColourRole::kWhite, settings_.elementFileName);
  shownDefault_ = DefaultSelector(settings_.elementFileName, mission_.satelliteSelector);
  core::ClearRow(program_, kHelpRow);
  core::ClearRow(program_, kHelpRow + 1);
  core::PrintAt(program_, kHelpRow + 1, 1, common::ColourRole::kCyan,
                 "(Enter '*' to match any satellite name, '&' for AUTO UPDATE)");
  // Printed after the hint on the row below, so the cursor ends on the prompt's row, where
  // InputColumn keeps it. Indexing shownDefault_ is valid because DefaultSelector returns at least
  // one character on each of its paths.
  core::PrintAt(program_, kHelpRow, 1, common::ColourRole::kLightGreen,
                 "Enter Satellite Name/#nnnnn  [" + shownDefault_ + (shownDefault_[0] == '#' ? "]: " : "...]: "));
  InputColumn();
  // ESC can't abandon this line, so the optional holds a value.
  const std::string answer = *TypedLine("", false);
  // What the search has to say goes below the prompts, over the list.
  for (int row = kHelpRow + 2; row <= rows_; ++row) core::ClearRow(program_, row);
  screen_.Locate(kHelpRow + 2, 1);
  return answer.empty() ? shownDefault_ : answer;
}

// Copies the set just read into slot 0, blank-filled to 15 characters for the name and 69 for each
// line, and makes its match name the selector. Search calls this before the user is asked, so each
// set offered replaces the one before.
void Dialogue::StoreCandidate() {
  const elements::ElementSet& set = program_.satellite.elementSet;
  common::ElementSetText& slot = program_.elementTexts[0];
  slot.name = Fixed(set.satelliteName, 15);
  slot.line1 = Fixed(set.line1Text, 69);
  slot.line2 = Fixed(set.line2Text, 69);
  mission_.satelliteSelector = set.matchName;
}

// Updates the stored slots from the open file, reporting each line through the callback, then
// rebuilds the current set from slot 0, whose text may have changed.
SearchEnd Dialogue::AutomaticUpdate(platform::InputFile& file) {
  core::PrintRole(program_, common::ColourRole::kLightGreen, "Automatic TLE updates for:");
  screen_.NewLine();
  core::UseRole(program_, common::ColourRole::kLightGrey);
  screen_.NewLine();
  // The span covers slots 0 to RosterCount + 1, so a roster of 8 gives 10 slots; elementTexts must
  // have at least that many.
  const int slotCount = roster::RosterCount(program_.roster) + 2;
  const std::span<common::ElementSetText> slots(program_.elementTexts.data(), static_cast<std::size_t>(slotCount));
  const int updated = elements::UpdateSlotsFromFile(file, slots, [this](const std::string& line) {
    screen_.Print(platform::Utf8ToCp437(line));
    screen_.NewLine();
  });
  orbit::ResetPropagator(program_.satellite.propagator);
  const common::ElementSetText& primary = program_.elementTexts[0];
  mission_.satelliteSelector = common::TrimRight(primary.name);
  elements::ElementSet& set = program_.satellite.elementSet;
  elements::ParseLine1(primary.line1, set);
  elements::ParseLine2(primary.line2, set);
  set.line1Text = primary.line1;
  set.line2Text = primary.line2;
  set.satelliteName = Fixed(primary.name, 15);
  set.matchName = common::TrimRight(primary.name);
  if (updated == 0) {
    core::PrintRole(program_, common::ColourRole::kCyan, "(no updated TLEs found)");
    screen_.NewLine();
  }
  screen_.NewLine();
  core::AnyKeyPrompt(program_);
  // The file picked for the update is just a source: the stored directory and name go back to what
  // they were when the dialogue opened.
  settings_.elementDirectory = savedElementDirectory_;
  settings_.elementFileName = savedElementFileName_;
  settings_.elementFilePath = settings_.elementDirectory + settings_.elementFileName;
  return SearchEnd::updated;
}

// Reads the file from set to set until one is accepted, none is left or one is unusable. The open
// file and the search object live across the loop, so a refused set is followed by the next match,
// not by the same one again.
SearchEnd Dialogue::Search(const std::string& selector) {
  std::unique_ptr<platform::InputFile> file = files_.OpenForReading(settings_.elementFileName);
  if (!file) {
    Heading();
    Beep();
    core::PrintRole(program_, common::ColourRole::kLightRed, "File " + settings_.elementFileName + " not found!");
    screen_.NewLine();
    core::UseRole(program_, common::ColourRole::kYellow);
    screen_.NewLine();
    core::AnyKeyPrompt(program_);
    core::ClearScreen(program_);
    ChangeDirectory(settings_.elementDirectory);
    return SearchEnd::backToList;
  }
  // Only the first character counts, so anything typed after '&' is ignored.
  if (!selector.empty() && selector[0] == '&') return AutomaticUpdate(*file);

  elements::SatelliteSearch search = elements::StartSatelliteSearch(selector);
  const elements::ReaderNote note = [this](std::string_view text) {
    screen_.Print(text);
    screen_.NewLine();
  };
  for (;;) {
    // The set is read straight into the program's current one, so the propagator and the frequency
    // presets are reset after every read, before the result is looked at.
    const int result = NextMatchingSet(*file, search, program_.satellite.elementSet, note);
    orbit::ResetPropagator(program_.satellite.propagator);
    program_.frequencies.presetsLoaded = false;
    if (result == elements::kSetNotFound) {
      // The file is closed before waiting for a key. The selector is then cut to its default form,
      // which the next prompt offers.
      file.reset();
      mission_.satelliteSelector = DefaultSelector(settings_.elementFileName, mission_.satelliteSelector);
      core::PrintRole(program_, common::ColourRole::kLightRed, "Satellite '" + search.selector);
      core::PrintRole(program_, common::ColourRole::kYellow, "' not found!");
      screen_.NewLine();
      core::AnyKeyPrompt(program_);
      return SearchEnd::backToList;
    }
    if (!elements::SetUsable(result)) {
      file.reset();
      core::ClearScreen(program_);
      core::PrintRole(program_, common::ColourRole::kLightRed, "Problems with satellite data in file " + settings_.elementFileName);
      screen_.NewLine();
      screen_.Print("The satellite data may NOT be valid or the file may be corrupt!");
      screen_.NewLine();
      core::AnyKeyPrompt(program_);
      return SearchEnd::failed;
    }
    StoreCandidate();
    // Without questions, the first usable match is taken.
    if (!interactive_) return SearchEnd::accepted;
    const OfferedSet offered{search.headingLine, settings_.elementFileName, search.recordNumber, result};
    if (AcceptOfferedSet(program_, program_.satellite.elementSet, offered)) return SearchEnd::accepted;
    screen_.NewLine();
  }
}

// Sets up the screen and directory, then repeats file choice, satellite prompt and search until
// there is an outcome for the caller. The earlier directory is noted before any path that can
// reach End.
int Dialogue::Run() {
  screen_.SetTextMode(rows_);
  screen_.SetCursorVisible(true);
  core::UseRole(program_, common::ColourRole::kWhite);
  core::ClearScreen(program_);
  previousDirectory_ = files_.CurrentDirectory();
  savedElementDirectory_ = settings_.elementDirectory;
  savedElementFileName_ = settings_.elementFileName;
  // The added "x" stands where a file name would, so the split gives back the whole directory. If
  // that is empty, the current directory is kept.
  const core::PathParts element = core::SplitPath(settings_.elementDirectory + "x");
  if (!ChangeDirectory(element.drive + element.directory)) return DriveError();

  // Questions are skipped only when the mission was restored and both the file name and the
  // selector are known.
  interactive_ = !(mission_.resumeState == common::ResumeState::Restored && !settings_.elementFileName.empty() &&
                   !mission_.satelliteSelector.empty());
  if (!interactive_) {
    screen_.Print("Reading NASA/NORAD 2-Line Elements File " + settings_.elementFileName + " ...");
    screen_.NewLine();
    screen_.NewLine();
  }
  for (;;) {
    std::string selector = mission_.satelliteSelector;
    if (interactive_) {
      switch (ChooseFile()) {
        case FileChoice::chosen: break;
        case FileChoice::cancelled:
        case FileChoice::noFiles: return End(kSelectionFailed);
        case FileChoice::driveError: return DriveError();
      }
      selector = AskSatellite();
    }
    switch (Search(selector)) {
      case SearchEnd::accepted: return End(kSatelliteSelected);
      case SearchEnd::updated: return End(kUpdatesDone);
      case SearchEnd::failed: return End(kSelectionFailed);
      // A stored file or satellite that can't be found brings up the list; without this change the
      // same search would repeat for ever.
      case SearchEnd::backToList: interactive_ = true; break;
    }
  }
}

}  // namespace

// Builds the default from the file name first: one starting with "STS" in any case gives "STS"
// whatever the selector. Otherwise an empty selector gives "HST", a name its first three letters
// in capitals ("Hubble" gives "HUB"), and a number at least five digits ("#123" gives "#00123").
std::string DefaultSelector(const std::string& elementFileName, const std::string& satelliteSelector) {
  if (common::Upper(elementFileName).rfind("STS", 0) == 0) return "STS";
  if (satelliteSelector.empty()) return "HST";
  if (satelliteSelector[0] != '#') return common::Upper(satelliteSelector.substr(0, 3));
  const double number = common::LeadingNumber(std::string_view(satelliteSelector).substr(1));
  // The clamp keeps the value within a 32-bit long before it is rounded.
  const long whole = std::lround(std::clamp(number, -1e9, 1e9));
  std::string digits = std::to_string(std::labs(whole));
  // Zeros are added to the digits alone and the sign is put in front later, so "#-5" becomes
  // "#-00005".
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return "#" + std::string(whole < 0 ? "-" : "") + digits;
}

int SelectElementSet(core::Program& program) { return Dialogue(program).Run(); }

}  // namespace kalviro::shell
