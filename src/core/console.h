#pragma once
// The look and the input rules every menu and entry screen shares: title block,
// live clock lines, menu lines, the line editor, the fixed prompts, and the
// parsers for times, dates and angles. Rows and columns count from 1. Texts are
// UTF-8 here and reach the screen in code page 437.

#include "common/colour_role.h"
#include "common/signed_switch.h"
#include <optional>
#include <string>
#include <string_view>

#include "core/program.h"

namespace kalviro::core {

inline constexpr int kMenuClockRow = 7;
inline constexpr int kTitleClockRow = 9;

// Printing in a colour role at the cursor.
void PrintRole(Program& program, common::ColourRole role, std::string_view text);
void PrintAt(Program& program, int row, int column, common::ColourRole role, std::string_view text);
void UseRole(Program& program, common::ColourRole role);
// The same for a caller that holds only the colours and the screen.
void UseRole(common::ColourRoles& colours, platform::Screen& screen, common::ColourRole role);

// Clears the screen (and forgets the menu clock lines).
void ClearScreen(Program& program);
void ShowTitleBlock(Program& program);
void ShowHeader(Program& program, int clockRow);
void ShowClockLines(Program& program, int row);
// Redraws the menu clock lines when a new second has begun, keeping the cursor.
void TickClock(Program& program);
void CentreText(Program& program, std::string_view text, int row, int column = 1, int width = 80);
void ClearRow(Program& program, int row);
// State values of -99 and above print a state word (see MenuStateWord); menus
// without a state column pass kNoState.
inline constexpr int kNoState = -100;
void MenuLine(Program& program, std::string_view keyText, int stateValue, std::string_view itemText);
// A signed switch shows ON or OFF.
inline void MenuLine(Program& program, std::string_view keyText, common::Switch state, std::string_view itemText) {
  MenuLine(program, keyText, common::SwitchCode(state), itemText);
}
std::string MenuStateWord(int stateValue, common::MapMode mapMode);
void SelectPrompt(Program& program);

// The line editor: ENTER ends the entry, BACKSPACE takes back the last
// character, other characters from a blank up are kept and echoed, extended
// keys are ignored; the menu clock lines keep running meanwhile.
std::string EditLine(Program& program);

// The same editor for the dialogues that need more of it.
struct LineEntry {
  std::string firstKey;         // a key already read that begins the entry
  bool escapable = false;       // ESC cancels the entry
  bool ctrlCEnds = false;       // CTRL-C ends the program at once
  bool upperCase = false;       // what is typed is kept and shown in upper case
  bool printableAscii = false;  // only the characters from a blank to "~"
  bool withinRow = false;       // nothing typed past the last column of the row
};
// The typed text; nothing only when ESC cancelled an escapable entry.
std::optional<std::string> EditLine(Program& program, const LineEntry& entry);
// Waits for ENTER or SPACE; SPACE also sets the program back to real time.
std::string ConfirmPrompt(Program& program);
// "Press any key to continue ... "; CTRL-C ends the program without saving.
void AnyKeyPrompt(Program& program);
std::string WaitKey(Program& program);
// A key, waiting while the menu clock lines keep running.
std::string WaitKeyTicking(Program& program);
// The key that arrives within half a second, else "".
std::string KeyWithin(Program& program);
// Single-key question with a capital default ("[Y,n]"): ENTER means the default.
bool KeyAnswerIsYes(const std::string& key, bool defaultYes);
// Line question: an empty line means the default; the first character counts.
bool LineAnswerIsYes(const std::string& line, bool defaultYes);

struct ParsedTime {
  double hours = 0.0;
  int kind = 0;  // 0 empty, 1 local, 2 UTC, -1 no time ("abc")
};
ParsedTime ParseTime(std::string_view text);

struct ParsedDate {
  double julianDate = 0.0;
  int kind = 0;  // 1 local, 2 UTC, 3 special form; -24, -25, -26 errors
};
ParsedDate ParseDate(std::string_view text, double referenceDate);

struct ParsedAngle {
  double degrees = 0.0;
  int result = 0;  // 0 empty (keep), -1 "*" (manual entry), 1 value
};
ParsedAngle ParseAngle(std::string_view text);
ParsedAngle ReadAngle(Program& program);

struct PathParts {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;
};
PathParts SplitPath(std::string_view path);
// The current directory with its trailing separator.
std::string CurrentDirectory(Program& program);

std::string DistanceText(double nauticalMiles, common::Switch unitsNm);
// Six characters "mmm:ss" (blank outside 0..59940 s); sets the text colour to
// the role, or to yellow in the last two minutes.
std::string CountdownText(common::ColourRoles& colours, platform::Screen& screen, double seconds,
                          common::ColourRole role);

}  // namespace kalviro::core
