#include "shell/element_accept_screen.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_text.h"
#include "elements/element_age.h"
#include "elements/two_line_parser.h"
#include "elements/two_line_reader.h"
#include "orbit/sgp4.h"
#include "platform/keys.h"
#include "core/console.h"

namespace kalviro::elements {

namespace {

constexpr int kTextColumn = 31;    // texts; signed numbers start one earlier with their blank
constexpr int kNumberColumn = 30;
constexpr int kWarningColumn = 45;
// 35 columns each, from the warning column to the screen's edge.
constexpr const char* kDeepSpaceNote[] = {
    "A deep-space set (225 min or more):",
    "the near-earth model is used. For",
    "precise mode: /P or Options key P.",
};

class Rows {
 public:
  explicit Rows(shell::Program& program) : program_(program) {}
  void Text(const char* label, const std::string& value) {
    Label(label);
    shell::PrintAt(program_, row_, kTextColumn, ColourRole::kLightGrey, value);
    Next();
  }
  void Number(const char* label, double value, const char* warning = nullptr) {
    Label(label);
    shell::PrintAt(program_, row_, kNumberColumn, ColourRole::kLightGrey, shell::PlainNumber(value));
    Warning(warning);
    Next();
  }
  // A number, or " (n/a)" when it is 0.
  void Given(const char* label, double value, const char* warning = nullptr) {
    if (value != 0.0) return Number(label, value, warning);
    Label(label);
    shell::PrintAt(program_, row_, kNumberColumn, ColourRole::kLightGrey, " (n/a)");
    Warning(warning);
    Next();
  }
  void Note(const std::string& note) {
    if (!note.empty()) shell::PrintAt(program_, row_, kTextColumn, ColourRole::kLightRed, note);
    Next();
  }
  void Line(ColourRole role, const std::string& text) {
    shell::PrintAt(program_, row_, 1, role, text);
    Next();
  }
  void Blank() { Next(); }

 private:
  void Warning(const char* warning) {
    if (warning != nullptr) shell::PrintAt(program_, row_, kWarningColumn, ColourRole::kLightRed, warning);
  }
  void Label(const char* label) { shell::PrintAt(program_, row_, 1, ColourRole::kLightGrey, label); }
  void Next() {
    ++row_;
    program_.screen().Locate(row_, 1);
  }
  shell::Program& program_;
  int row_ = 1;
};

}  // namespace

std::string EpochCalendarText(const ElementSet& set) {
  const shell::CalendarDateResult date = shell::CalendarDate(set.epochJulianDate);
  return shell::TwoDigits(date.day) + " " + shell::MonthAbbreviation(date.month) + " " +
         shell::FormatPicture("#### @ ", date.year) + shell::TimeText(set.epochHours * 3600.0, 3) + " UTC";
}

bool AcceptOfferedSet(shell::Program& program, const ElementSet& set, const OfferedSet& offered) {
  shell::UseRole(program, ColourRole::kLightGrey);
  shell::ClearScreen(program);
  Rows rows(program);
  if (!offered.headingLine.empty()) {
    rows.Line(ColourRole::kLightGrey, offered.headingLine);
    rows.Blank();
  }
  rows.Text(" Satellite Name:", set.matchName);
  rows.Text(" Satellite NORAD Number:", "#" + set.noradText);
  rows.Text(" Elements File:", offered.fileName);
  rows.Number(" Elements File Record#:", offered.recordNumber);
  rows.Note(ChecksumNote(offered.setResult));
  rows.Number(" Element Set Number:", set.elementSetNumber);
  rows.Text(" Elements Epoch:", shell::FormatPicture("#####.########", std::fmod(set.epochYear, 100.0) * 1000.0 + set.epochDay));
  rows.Text("", EpochCalendarText(set));
  // The age warning and its hint stand beside two short values, in the column
  // of the other warnings.
  const std::string age = EpochAgeWarning(set.epochJulianDate, program.clock.utcJulianDate);
  rows.Number(" Orbit # at Epoch:", set.revAtEpoch, age.empty() ? nullptr : age.c_str());
  rows.Given(" Launch Year:", set.launchYear, age.empty() ? nullptr : kEpochUpdateHint);
  rows.Given(" Launch Number:", set.launchNumber);
  const bool pieceBlank = set.launchPiece.find_first_not_of(' ') == std::string::npos;
  rows.Text(" Launch Piece:", pieceBlank ? "(n/a)" : set.launchPiece);
  // A deep-space set in the default mode says so beside three values.
  const bool nearEarthNote = !program.settings.preciseMode && orbit::IsDeepSpaceSet(set);
  rows.Number(" Inclination:", set.inclination, nearEarthNote ? kDeepSpaceNote[0] : nullptr);
  rows.Number(" RA of Ascend Node:", set.raAscendNode, nearEarthNote ? kDeepSpaceNote[1] : nullptr);
  rows.Number(" Eccentricity:", set.eccentricity, nearEarthNote ? kDeepSpaceNote[2] : nullptr);
  rows.Number(" Arg of Perigee:", set.argPerigee);
  rows.Number(" Mean Anomaly:", set.meanAnomaly);
  rows.Number(" Mean Motion:", set.meanMotion, MayHaveDecayed(set) ? kMayHaveDecayedText : nullptr);
  rows.Number(" Acceleration/Drag:", set.ndot2, FieldOverflowed(set) ? kFieldOverflowText : nullptr);
  rows.Number(" BSTAR Drag:", set.bstar);
  rows.Blank();
  rows.Line(ColourRole::kLightGreen, " Press ENTER to ACCEPT this satellite, OR");
  shell::PrintRole(program, ColourRole::kLightGreen, " Press any other key to REJECT and continue searching:  ");
  program.screen().SetCursorVisible(true);
  const std::string key = shell::WaitKey(program);
  return key == platform::keys::kEnter;
}

}  // namespace kalviro::elements
