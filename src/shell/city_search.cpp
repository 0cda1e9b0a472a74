/*
 * Runs the screen on which the user picks the home or second location by city name. SearchCity
 * reads one line and branches on it: an empty line clears the second location, a built-in name
 * sets the home location, "*" leads to ManualEntry, and other text is looked for by WalkCityFile.
 * Manual entries and file matches both pass through Confirm, whose Choice decides which location
 * in program.settings is written. The helpers share fixed screen rows, so each must clear what it
 * leaves there before the next one prints.
 */
#include "shell/city_search.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "common/number_text.h"
#include "common/text.h"
#include "locations/city_file.h"
#include "locations/maidenhead.h"
#include "platform/keys.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::shell {

namespace {

using common::ObserverLocation;
using core::Program;

constexpr int kPromptRow = 7;
constexpr int kProgressRow = kPromptRow + 1;
constexpr int kResultRow = 10;
constexpr int kLastRow = 25;
// Manual entry: the name, the two angles and the elevation share the rows
// below the prompt; the hints stand three rows below the name.
constexpr int kNameRow = kPromptRow + 1;
// The rows work out as name 8, latitude 9, longitude 10, hints 11 and 12, complaints 13 and
// locator hint 14. The elevation prompt later takes over row 11.
constexpr int kHintRow = kNameRow + 3;
constexpr int kCheckRow = kHintRow + 2;
constexpr int kLocatorHintRow = kCheckRow + 1;

// Metres per foot: the foot of 3280.833436679586 per kilometre.
constexpr double kFeetPerMetre = 3.280833436679586;
// What a typed place may be: on the earth, and not far above or below it.
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 180.0;
constexpr double kLowestElevation = -1000.0;
constexpr double kHighestElevation = 10000.0;

// Other stands for any key besides ENTER and TAB, not just the SPACE that the prompts name.
enum class Choice { Home, Second, Other };

void Line(Program& program, common::ColourRole role, std::string_view text) {
  core::PrintRole(program, role, text);
  program.screen().NewLine();
}

// Both end rows are included.
void ClearRows(Program& program, int from, int to) {
  for (int row = from; row <= to; ++row) core::ClearRow(program, row);
}

// The count only grows during a walk, so a new number fully covers the one printed before it.
void ShowProgress(Program& program, long count) {
  core::PrintAt(program, kProgressRow, 1, common::ColourRole::kLightGreen, "Processing record ");
  core::PrintRole(program, common::ColourRole::kYellow, std::to_string(count));
}

// Shows the city and waits for one key; it changes no setting itself, which is left to the caller.
// The manual flag affects nothing but the wording of the last prompt.
Choice Confirm(Program& program, const ObserverLocation& city, bool manual) {
  program.screen().Locate(kResultRow - 1, 1);
  program.screen().NewLine();
  Line(program, common::ColourRole::kLightGreen, "  City Name:  " + city.name);
  Line(program, common::ColourRole::kLightGreen, common::FormatPicture("  Latitude:   ####.####°", city.latitude));
  Line(program, common::ColourRole::kLightGreen, common::FormatPicture("  Longitude:  ####.####°", city.longitude));
  Line(program, common::ColourRole::kLightGreen, common::FormatPicture("  Elevation: ##### meters", city.elevation));
  program.screen().NewLine();
  Line(program, common::ColourRole::kYellow, "Press ENTER to ACCEPT this city as your LOCATION, OR");
  Line(program, common::ColourRole::kYellow, "Press TAB to ACCEPT this city as a SECOND LOCATION, OR");
  core::PrintRole(program, common::ColourRole::kYellow, manual ? "Press SPACE to cancel this data:  " : "Press SPACE to search for next city:  ");
  program.screen().SetCursorVisible(true);
  const std::string key = core::WaitKeyTicking(program);
  if (key == platform::keys::kEnter) return Choice::Home;
  if (key == platform::keys::kTab) return Choice::Second;
  return Choice::Other;
}

// Takes the city by value because the name may be emptied: one that starts with a blank is stored
// as no name, with the coordinates kept.
void SetSecond(Program& program, ObserverLocation city) {
  if (!city.name.empty() && city.name.front() == ' ') city.name.clear();
  program.settings.secondLocation = city;
}

// The angle of a typed text: 0 for what is no angle (an empty line, "*").
double AngleOf(std::string_view text) {
  // The 0 lies within both angle limits, so pressing ENTER at an angle prompt enters 0 degrees and
  // raises no complaint.
  const core::ParsedAngle angle = core::ParseAngle(text);
  return angle.result == 1 ? angle.degrees : 0.0;
}

// Reads an angle at its row until it lies within the limit.
double ReadCheckedAngle(Program& program, int row, std::string_view prompt, double limit, std::string_view complaint) {
  for (;;) {
    core::ClearRow(program, row);
    core::PrintRole(program, common::ColourRole::kLightGreen, prompt);
    const double degrees = AngleOf(core::EditLine(program));
    // The limit itself is allowed. A NaN fails this comparison and is asked for again.
    if (std::fabs(degrees) <= limit) {
      core::ClearRow(program, kCheckRow);
      return degrees;
    }
    // The complaint stays on its own row while the prompt is repeated, and goes when a good value
    // is read.
    core::ClearRow(program, kCheckRow);
    core::PrintRole(program, common::ColourRole::kLightRed, complaint);
  }
}

// The latitude as ReadCheckedAngle reads it, or a grid locator, whose
// centre then gives the longitude too.
std::optional<locations::LocatorCentre> ReadLatitudeOrLocator(Program& program, double& latitude, int row, std::string_view prompt) {
  for (;;) {
    core::ClearRow(program, row);
    core::PrintRole(program, common::ColourRole::kLightGreen, prompt);
    const std::string text = core::EditLine(program);
    // The locator is tried before the text is read as an angle, since AngleOf would turn text it
    // cannot read into 0 and accept it. On this path latitude is not written, so the caller must
    // take both angles from the centre.
    if (const std::optional<locations::LocatorCentre> centre = locations::MaidenheadCentre(text)) {
      core::ClearRow(program, kCheckRow);
      return centre;
    }
    // An angle beyond the limit is stored too, but the loop does not end until a later answer
    // replaces it or a locator is given.
    latitude = AngleOf(text);
    core::ClearRow(program, kCheckRow);
    if (std::fabs(latitude) <= kMaxLatitude) return std::nullopt;
    core::PrintRole(program, common::ColourRole::kLightRed, "The LATITUDE must lie from -90 to 90 degrees.");
  }
}

// Asks for name, angles and elevation in that order, repeating a question until its value is in
// range. There is no way to cancel here; that choice comes in Confirm, so nothing is stored in the
// settings yet.
ObserverLocation ManualEntry(Program& program) {
  ObserverLocation city;
  core::ClearRow(program, kNameRow);
  core::PrintRole(program, common::ColourRole::kLightGreen, "Enter new CITY NAME:         ");
  city.name = core::EditLine(program);
  // Cut to the longest name allowed, without asking again.
  if (city.name.size() > locations::kMaxCityNameLength) city.name.resize(locations::kMaxCityNameLength);

  core::PrintAt(program, kHintRow, 1, common::ColourRole::kYellow, "Enter degrees as: ddd.ddd OR dd,mm.mm OR dd,mm,ss.");
  core::PrintAt(program, kHintRow + 1, 1, common::ColourRole::kYellow, "South Latitude and West Longitude must be NEGATIVE.");
  core::PrintAt(program, kLocatorHintRow, 1, common::ColourRole::kYellow, "A grid locator (JO62QM) at the LATITUDE gives both.");
  const std::optional<locations::LocatorCentre> centre =
      ReadLatitudeOrLocator(program, city.latitude, kNameRow + 1, "Enter new LATITUDE (d,m,s):  ");
  // A locator has already fixed the longitude, so that question is skipped.
  if (centre) {
    city.latitude = centre->latitude_deg;
    city.longitude = centre->longitude_deg;
  } else {
    city.longitude = ReadCheckedAngle(program, kNameRow + 2, "Enter new LONGITUDE (d,m,s): ", kMaxLongitude,
                                      "The LONGITUDE must lie from -180 to 180 degrees.");
  }
  core::ClearRow(program, kLocatorHintRow);

  // The angle hints make way for the elevation prompt and its hint, which use the same two rows.
  ClearRows(program, kHintRow, kHintRow + 1);
  core::PrintAt(program, kHintRow + 1, 1, common::ColourRole::kYellow, "Enter elevation in meters OR add 'F' for feet.");
  for (;;) {
    core::ClearRow(program, kHintRow);
    core::PrintRole(program, common::ColourRole::kLightGreen, "Enter new ELEVATION (m/ft):  ");
    const std::string text = core::EditLine(program);
    double elevation = common::LeadingNumber(text);
    // An F anywhere in the text, in either case, means feet: "1000F" becomes about 304.8 metres.
    if (common::Upper(text).find('F') != std::string::npos) elevation /= kFeetPerMetre;
    core::ClearRow(program, kCheckRow);
    // The check follows the conversion, so the limits are in metres: "30000F" is about 9144 and
    // passes, while "30000" is refused.
    if (elevation >= kLowestElevation && elevation <= kHighestElevation) {
      city.elevation = elevation;
      break;
    }
    core::PrintRole(program, common::ColourRole::kLightRed, "The ELEVATION must lie from -1000 to 10000 meters.");
  }
  // Empties the entry rows, complaints included, because Confirm prints its result over the same
  // area.
  ClearRows(program, kNameRow, kCheckRow);
  return city;
}

void AcceptManualCity(Program& program, const ObserverLocation& city) {
  // Stored before the question, so declining to append still leaves the city as the home location.
  program.settings.homeLocation = city;
  program.screen().NewLine();
  core::PrintRole(program, common::ColourRole::kYellow, "Do you with to append this data to file the CITYFILE? (Y/n):  ");
  const std::string key = common::Upper(core::WaitKeyTicking(program));
  program.screen().NewLine();
  if (!core::KeyAnswerIsYes(key, true)) return;
  core::PrintRole(program, common::ColourRole::kYellow, "Writing data to file ...");
  locations::AppendCity(program.platform.files, program.settings.cityFileName, city);
}

// Done ends SearchCity; SearchAgain sends it back to a new prompt.
enum class Walk { Done, SearchAgain };

// Reads the file from its present position to the end and offers matching cities one at a time. It
// returns at the first one accepted; a declined one lets the reading go on from the next line.
Walk WalkCityFile(Program& program, platform::InputFile& file, const std::string& text) {
  long count = 0;
  std::string line;
  while (file.ReadLine(line, locations::kMaxCityLineLength)) {
    const std::optional<ObserverLocation> city = locations::ParseCityLine(line);
    // Lines that do not parse as a city are passed over and not counted.
    if (!city) continue;
    ++count;
    if (count % 10 == 0) ShowProgress(program, count);
    if (!locations::CityNameMatches(city->name, text)) continue;
    // Brings the display up to date between the steps of ten: a match at record 37 would otherwise
    // still show 30.
    ShowProgress(program, count);
    switch (Confirm(program, *city, false)) {
      case Choice::Home: program.settings.homeLocation = *city; return Walk::Done;
      case Choice::Second: SetSecond(program, *city); return Walk::Done;
      // This break leaves the switch, not the loop, so the search continues once the declined city
      // is wiped from the screen.
      case Choice::Other: ClearRows(program, kResultRow, kLastRow); break;
    }
  }
  // Reached when nothing matched and also when the matches were all declined.
  ClearRows(program, kResultRow, kLastRow);
  program.screen().Locate(kResultRow, 1);
  program.screen().NewLine();
  Line(program, common::ColourRole::kLightRed, text + " not found in file " + program.settings.cityFileName);
  program.screen().NewLine();
  Line(program, common::ColourRole::kYellow, "Press ENTER to cancel city search, OR");
  core::PrintRole(program, common::ColourRole::kYellow, "Press SPACE to try another city:  ");
  // ENTER alone cancels; any other key starts another search.
  return core::WaitKeyTicking(program) == platform::keys::kEnter ? Walk::Done : Walk::SearchAgain;
}

}  // namespace

void SearchCity(Program& program) {
  for (;;) {
    core::ClearScreen(program);
    const std::string fileName = program.settings.cityFileName;
    // Opened anew on each round, so a repeated search starts at the top of the file, and opened
    // before the prompt, so a missing file is reported before anything is typed.
    std::unique_ptr<platform::InputFile> file = program.platform.files.OpenForReading(fileName);
    if (!file) {
      Line(program, common::ColourRole::kLightRed, "File " + fileName + " not found!");
      Line(program, common::ColourRole::kLightRed, "CITYNAME search is cancelled.");
      program.screen().NewLine();
      core::AnyKeyPrompt(program);
      return;
    }
    Line(program, common::ColourRole::kLightGrey, "KALVIRO searchs the CITYFILE for the CITYNAME you enter anywhere in the city");
    Line(program, common::ColourRole::kLightGrey, "names. 'SAN' appears in 'SAN DIEGO', 'SANTA ANA', 'THOUSAND OAKS, etc.");
    program.screen().NewLine();
    Line(program, common::ColourRole::kLightGrey, "Press ENTER to delete SECOND LOCATION, or enter '*' to manually enter a city");
    Line(program, common::ColourRole::kLightGrey, "name and coordinates (and optionally add it to the CITYFILE).");
    program.screen().NewLine();
    core::PrintRole(program, common::ColourRole::kYellow, "Enter CITYNAME to match:     ");
    program.screen().SetCursorVisible(true);
    core::UseRole(program, common::ColourRole::kLightGreen);
    // Upper case lets "san" and "SAN" search alike and suits the comparisons below.
    const std::string text = common::Upper(core::EditLine(program));

    // The order of these tests matters: the empty line, the built-in names and "*" must be dealt
    // with before the text is used as a search pattern.
    if (text.empty()) {
      program.settings.secondLocation = ObserverLocation{};
      return;
    }
    // A built-in place becomes the home location at once, without passing through Confirm.
    if (const auto place = locations::BuiltInLocation(text)) {
      program.settings.homeLocation = *place;
      return;
    }
    if (text == "*") {
      // The reader is released first, because AcceptManualCity may append to this same file.
      file.reset();
      const ObserverLocation city = ManualEntry(program);
      switch (Confirm(program, city, true)) {
        case Choice::Home: AcceptManualCity(program, city); break;
        case Choice::Second: SetSecond(program, city); break;
        // Declining the typed city leaves both locations as they were, and the screen is left
        // without another prompt.
        case Choice::Other: break;
      }
      return;
    }
    if (WalkCityFile(program, *file, text) == Walk::Done) return;
  }
}

}  // namespace kalviro::shell
