/*
 * Shows one element set, field by field, and turns a single key press into accept or reject.
 * AcceptOfferedSet clears the screen and then writes from the top through Rows, which keeps the
 * current row and moves down one after each entry. The order of the calls is therefore the layout
 * of the screen, and an added or removed call shifts everything below it. Warnings share the row
 * of a value, in a column further right, and so take no rows of their own.
 */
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

namespace kalviro::shell {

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

// Each public method uses exactly one row and ends with Next. Counting starts at row 1, so the
// screen should be cleared first.
class Rows {
 public:
  explicit Rows(core::Program& program) : program_(program) {}
  void Text(const char* label, const std::string& value) {
    Label(label);
    core::PrintAt(program_, row_, kTextColumn, common::ColourRole::kLightGrey, value);
    Next();
  }
  void Number(const char* label, double value, const char* warning = nullptr) {
    Label(label);
    core::PrintAt(program_, row_, kNumberColumn, common::ColourRole::kLightGrey, common::PlainNumber(value));
    Warning(warning);
    Next();
  }
  // A number, or " (n/a)" when it is 0.
  void Given(const char* label, double value, const char* warning = nullptr) {
    // Zero stands for a field the set did not give. The blank that begins " (n/a)" puts its
    // bracket in the column where the texts start.
    if (value != 0.0) return Number(label, value, warning);
    Label(label);
    core::PrintAt(program_, row_, kNumberColumn, common::ColourRole::kLightGrey, " (n/a)");
    Warning(warning);
    Next();
  }
  // An empty note still uses up its row, so the fields below stand in the same place whether or
  // not there is something to report.
  void Note(const std::string& note) {
    if (!note.empty()) core::PrintAt(program_, row_, kTextColumn, common::ColourRole::kLightRed, note);
    Next();
  }
  void Line(common::ColourRole role, const std::string& text) {
    core::PrintAt(program_, row_, 1, role, text);
    Next();
  }
  void Blank() { Next(); }

 private:
  // Has to come before Next, since it prints on the row of the value just written.
  void Warning(const char* warning) {
    if (warning != nullptr) core::PrintAt(program_, row_, kWarningColumn, common::ColourRole::kLightRed, warning);
  }
  void Label(const char* label) { core::PrintAt(program_, row_, 1, common::ColourRole::kLightGrey, label); }
  // Moves the screen's own cursor as well, because the final prompt is printed without a position
  // and starts where the cursor was left.
  void Next() {
    ++row_;
    program_.screen().Locate(row_, 1);
  }
  core::Program& program_;
  int row_ = 1;
};

}  // namespace

// The date comes from the Julian date and the time of day from epochHours, so both fields must
// describe the same moment.
std::string EpochCalendarText(const elements::ElementSet& set) {
  const common::CalendarDateResult date = common::CalendarDate(set.epochJulianDate);
  return common::TwoDigits(date.day) + " " + common::MonthAbbreviation(date.month) + " " +
         common::FormatPicture("#### @ ", date.year) + common::TimeText(set.epochHours * 3600.0, 3) + " UTC";
}

bool AcceptOfferedSet(core::Program& program, const elements::ElementSet& set, const OfferedSet& offered) {
  core::UseRole(program, common::ColourRole::kLightGrey);
  core::ClearScreen(program);
  Rows rows(program);
  // A heading adds two rows, itself and a blank one, and pushes the rest of the screen down by
  // that much.
  if (!offered.headingLine.empty()) {
    rows.Line(common::ColourRole::kLightGrey, offered.headingLine);
    rows.Blank();
  }
  rows.Text(" Satellite Name:", set.matchName);
  rows.Text(" Satellite NORAD Number:", "#" + set.noradText);
  rows.Text(" Elements File:", offered.fileName);
  rows.Number(" Elements File Record#:", offered.recordNumber);
  rows.Note(elements::ChecksumNote(offered.setResult));
  rows.Number(" Element Set Number:", set.elementSetNumber);
  // Rebuilds the two-digit year and day of year as one number: year 2018 and day 20.5 give 18 *
  // 1000 + 20.5 = 18020.5, shown with eight decimals.
  rows.Text(" Elements Epoch:", common::FormatPicture("#####.########", std::fmod(set.epochYear, 100.0) * 1000.0 + set.epochDay));
  rows.Text("", EpochCalendarText(set));
  // The age warning and its hint stand beside two short values, in the column
  // of the other warnings.
  const std::string age = elements::EpochAgeWarning(set.epochJulianDate, program.clock.utcJulianDate);
  // The pointer leads into age, which must therefore stay a named variable that outlives the call.
  // An empty warning becomes a null pointer, which prints nothing; the hint on the next row
  // appears under the same condition.
  rows.Number(" Orbit # at Epoch:", set.revAtEpoch, age.empty() ? nullptr : age.c_str());
  rows.Given(" Launch Year:", set.launchYear, age.empty() ? nullptr : elements::kEpochUpdateHint);
  rows.Given(" Launch Number:", set.launchNumber);
  // The search also finds nothing in an empty string, so an empty piece and one made of blanks
  // both show as "(n/a)".
  const bool pieceBlank = set.launchPiece.find_first_not_of(' ') == std::string::npos;
  rows.Text(" Launch Piece:", pieceBlank ? "(n/a)" : set.launchPiece);
  // A deep-space set in the default mode says so beside three values.
  const bool nearEarthNote = !program.settings.preciseMode && orbit::IsDeepSpaceSet(set);
  // The note is one sentence spread over three rows, so these three calls must stay next to each
  // other and in this order.
  rows.Number(" Inclination:", set.inclination, nearEarthNote ? kDeepSpaceNote[0] : nullptr);
  rows.Number(" RA of Ascend Node:", set.raAscendNode, nearEarthNote ? kDeepSpaceNote[1] : nullptr);
  rows.Number(" Eccentricity:", set.eccentricity, nearEarthNote ? kDeepSpaceNote[2] : nullptr);
  rows.Number(" Arg of Perigee:", set.argPerigee);
  rows.Number(" Mean Anomaly:", set.meanAnomaly);
  rows.Number(" Mean Motion:", set.meanMotion, elements::MayHaveDecayed(set) ? elements::kMayHaveDecayedText : nullptr);
  rows.Number(" Acceleration/Drag:", set.ndot2, elements::FieldOverflowed(set) ? elements::kFieldOverflowText : nullptr);
  rows.Number(" BSTAR Drag:", set.bstar);
  rows.Blank();
  rows.Line(common::ColourRole::kLightGreen, " Press ENTER to ACCEPT this satellite, OR");
  core::PrintRole(program, common::ColourRole::kLightGreen, " Press any other key to REJECT and continue searching:  ");
  program.screen().SetCursorVisible(true);
  // One key press decides; a key other than ENTER counts as a rejection.
  const std::string key = core::WaitKey(program);
  return key == platform::keys::kEnter;
}

}  // namespace kalviro::shell
