// Structure checks of the data files shipped in data/: each file must read
// cleanly with the program's own rules (CR LF lines, comma-separated records,
// quoted names, the two-line format with its check digits), and hold values
// the program can show (ranges, map-font characters, table limits).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// KALVIRO_SOURCE_DIR must be defined by the build as the path of the source tree; the files are
// read from there.
std::string DataPath(const std::string& name) { return std::string(KALVIRO_SOURCE_DIR) + "/data/" + name; }

// Opened in binary, because text mode on Windows would turn CR LF into LF and hide the line ends
// under test. A file that cannot be opened gives an empty string, which CrLfLines reports.
std::string ReadWhole(const std::string& name) {
  std::ifstream in(DataPath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's lines without their CR LF; fails the test on a bare LF or CR, a
// missing final line end, or a byte outside printable ASCII.
std::vector<std::string> CrLfLines(const std::string& name) {
  const std::string text = ReadWhole(name);
  // EXPECT and not ASSERT here and below: a fatal assertion needs a function that returns void,
  // and this one returns the lines.
  EXPECT_FALSE(text.empty()) << name << " is missing or empty";
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << name << ": CR without LF, line " << lines.size() + 1;
      lines.push_back(line);
      line.clear();
      // Steps over the LF that belongs to this CR, so the pair ends one line and not two.
      ++i;
    } else if (c == '\n') {
      // A bare LF is reported but still ends the line, so the line numbers in later messages stay
      // right.
      ADD_FAILURE() << name << ": LF without CR, line " << lines.size() + 1;
      lines.push_back(line);
      line.clear();
    } else {
      // The test works whether char is signed or not: a byte above 127 is either negative or
      // greater than 126. The cast to unsigned char makes the message show it as 128 to 255.
      EXPECT_TRUE(c >= 32 && c <= 126) << name << ": byte " << static_cast<int>(static_cast<unsigned char>(c))
                                       << " on line " << lines.size() + 1;
      line += c;
    }
  }
  // Text left over here was never closed by a line end.
  EXPECT_TRUE(line.empty()) << name << ": last line has no CR LF";
  return lines;
}

// One comma-separated record as the free-format reading takes it: blanks around
// fields ignored, a quoted text ending at its closing quote. nullopt when the
// record is malformed (unclosed quote, text after a closing quote).
struct Field {
  std::string text;
  // Kept apart from the text so that a quoted "12" is not taken for a number.
  bool quoted = false;
};

// A comma inside quotes does not split: "Maui, Hawaii", -156.7 gives two fields. An empty line
// gives one empty field, and a comma at the end of the line adds an empty last field.
std::optional<std::vector<Field>> SplitRecord(const std::string& line) {
  std::vector<Field> fields;
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < line.size() && line[i] == ' ') ++i;
  };
  while (true) {
    skipBlanks();
    Field field;
    if (i < line.size() && line[i] == '"') {
      // The next quote always closes the text; there is no way to write a quote inside it.
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return std::nullopt;
      field.text = line.substr(i + 1, close - i - 1);
      field.quoted = true;
      i = close + 1;
      skipBlanks();
      // After the closing quote and its blanks, just a comma or the end of the line may follow.
      if (i < line.size() && line[i] != ',') return std::nullopt;
    } else {
      const std::size_t comma = line.find(',', i);
      field.text = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
      while (!field.text.empty() && field.text.back() == ' ') field.text.pop_back();
      // Both branches leave i on the comma or at the end of the line, which the end test below
      // relies on.
      i = comma == std::string::npos ? line.size() : comma;
    }
    fields.push_back(field);
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

// A number field that reads completely as a decimal number (".5" included).
std::optional<double> Number(const Field& field) {
  // A missing number is an error here and not a 0.
  if (field.quoted || field.text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(field.text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12x" is caught by comparing the stop
  // with the end of the text.
  if (end != field.text.c_str() + field.text.size()) return std::nullopt;
  return value;
}

std::optional<long> WholeNumber(const Field& field) {
  const auto value = Number(field);
  // The text is checked as well as the value: "5.0" and "1e3" are refused although their values
  // are whole.
  if (!value || field.text.find_first_of(".eE") != std::string::npos) return std::nullopt;
  return static_cast<long>(*value);
}

// Records of a comma-separated data file, each with exactly `fieldCount` fields.
std::vector<std::vector<Field>> Records(const std::string& name, std::size_t fieldCount) {
  // A malformed line is reported and left out, so one bad record does not hide faults in the lines
  // after it. Positions in the result match line numbers only when nothing was left out.
  std::vector<std::vector<Field>> records;
  const auto lines = CrLfLines(name);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const auto fields = SplitRecord(lines[n]);
    if (!fields || fields->size() != fieldCount) {
      ADD_FAILURE() << name << " line " << n + 1 << " is not a record of " << fieldCount << " fields: " << lines[n];
      continue;
    }
    records.push_back(*fields);
  }
  return records;
}

// Modulo-10 sum over columns 1-68: digits their value, "-" one, all else nothing.
int LineChecksum(const std::string& line) {
  int sum = 0;
  // Column 69 holds the check digit itself and must stay out of the sum, so callers can pass the
  // whole line.
  for (std::size_t i = 0; i < 68 && i < line.size(); ++i) {
    if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
    if (line[i] == '-') sum += 1;
  }
  return sum % 10;
}

// Columns count from 1 and both ends are included, as in descriptions of the format: 9 to 16
// becomes substr(8, 8). Blank columns read as 0, because atof reports no error; a line that ends
// before the column ahead of the first one makes substr throw.
double Columns(const std::string& line, std::size_t first, std::size_t last) {
  return std::atof(line.substr(first - 1, last - first + 1).c_str());
}

// Holds the three lines as read; each value is cut from its fixed columns when asked for.
struct ElementSetLines {
  std::string name, line1, line2;
  double inclinationDeg() const { return Columns(line2, 9, 16); }
  // The format leaves out the decimal point of the eccentricity: columns 27 to 33 holding
  // "0006703" mean 0.0006703. The point is put in front before the eight characters are converted.
  double eccentricity() const { return Columns("." + line2.substr(26, 7), 1, 8); }
  double meanMotionRevPerDay() const { return Columns(line2, 53, 63); }
  long catalogueNumber() const { return static_cast<long>(Columns(line1, 3, 7)); }
};

std::vector<ElementSetLines> ElementSets() {
  const auto lines = CrLfLines("TLE.TXT");
  EXPECT_EQ(lines.size() % 3, 0u) << "TLE.TXT must be whole sets of a name line and two lines";
  std::vector<ElementSetLines> sets;
  // Stops before an incomplete last set, which the check above has already reported.
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) sets.push_back({lines[i], lines[i + 1], lines[i + 2]});
  return sets;
}

// A longitude, latitude and ground elevation (metres) that can be on the earth.
void ExpectPlaceOnEarth(double lon, double lat, long elevation, long highest) {
  EXPECT_GE(lon, -180.0);
  EXPECT_LE(lon, 180.0);
  EXPECT_GE(lat, -90.0);
  EXPECT_LE(lat, 90.0);
  EXPECT_GE(elevation, -500);
  EXPECT_LE(elevation, highest);
}

TEST(LineChecksumTest, CountsDigitsAndMinusOnly) {
  struct Case {
    std::string columns1To68;
    int expected;
  };
  // Each text fills columns 1 to 68 exactly. The 68 nines sum to 612, so their check digit is 2.
  const std::vector<Case> cases = {
      {"1" + std::string(63, ' ') + "ABC-", 2},  // line number, letters, one minus
      {"1 +.+." + std::string(62, ' '), 1},                   // "+" and "." add nothing
      {std::string(68, '9'), (68 * 9) % 10},                  // every column a digit
      {"2 " + std::string(20, '-') + std::string(46, ' '), 2},  // 2 + 20 x 1
  };
  for (const auto& c : cases) {
    // Guards the hand-counted blanks above; a text of the wrong length would test something else.
    ASSERT_EQ(c.columns1To68.size(), 68u);
    EXPECT_EQ(LineChecksum(c.columns1To68 + "0"), c.expected) << c.columns1To68;
  }
}

TEST(BundledElementFile, EverySetIsWellFormed) {
  const auto sets = ElementSets();
  // A fatal check, so that an empty list cannot pass the loop below without testing anything.
  ASSERT_GE(sets.size(), 24u) << "a few dozen sets expected";
  std::set<long> numbers;
  for (const auto& s : sets) {
    SCOPED_TRACE(s.name);
    EXPECT_FALSE(s.name.empty());
    EXPECT_NE(s.name.front(), ' ') << "a name line must not start with a blank (it would be skipped)";
    EXPECT_NE(s.name.front(), '-') << "a name line must not start with '-' (a heading)";
    EXPECT_LE(s.name.size(), 22u) << "names are matched on their first 22 characters";
    for (const auto* line : {&s.line1, &s.line2}) {
      // The length must be right before column 69 is read and the fixed columns are cut, so a
      // wrong one ends the test.
      ASSERT_EQ(line->size(), 69u) << *line;
      // A character in column 69 that is no digit gives a value outside 0 to 9 and fails as well.
      EXPECT_EQ((*line)[68] - '0', LineChecksum(*line)) << "check digit of " << *line;
    }
    EXPECT_EQ(s.line1.substr(0, 2), "1 ");
    EXPECT_EQ(s.line2.substr(0, 2), "2 ");
    EXPECT_EQ(s.line1.substr(2, 5), s.line2.substr(2, 5)) << "both lines name the same satellite";
    // insert reports false in its second part when the number is already in the set.
    EXPECT_TRUE(numbers.insert(s.catalogueNumber()).second) << "catalogue number repeated";
    const int epochYear = static_cast<int>(Columns(s.line1, 19, 20));
    EXPECT_TRUE(epochYear == 17 || epochYear == 18) << "epochs are from 2017-2018";
    // The epoch day counts from 1.0 at the start of 1 January, with the time of day as its
    // fraction; 367 is past the end of even a leap year.
    EXPECT_GE(Columns(s.line1, 21, 32), 1.0);
    EXPECT_LT(Columns(s.line1, 21, 32), 367.0);
    EXPECT_GE(s.inclinationDeg(), 0.0);
    EXPECT_LE(s.inclinationDeg(), 180.0);
    EXPECT_LT(s.eccentricity(), 1.0);
    EXPECT_GT(s.meanMotionRevPerDay(), 0.1);
    // 16.2 revolutions a day is a period of about 89 minutes.
    EXPECT_LE(s.meanMotionRevPerDay(), 16.2) << "would be reported as decayed";
  }
}

TEST(BundledElementFile, DefaultSelectorFindsTheTelescopeAndOrbitsAreVaried) {
  const auto sets = ElementSets();
  // The program's first search is for "HST" anywhere in a name: it must land on
  // the telescope, not on another name that happens to hold the letters.
  const auto firstHst = std::find_if(sets.begin(), sets.end(),
                                     [](const auto& s) { return s.name.find("HST") != std::string::npos; });
  // Checked before the iterator is used, as the end of the list cannot be dereferenced.
  ASSERT_NE(firstHst, sets.end());
  EXPECT_EQ(firstHst->catalogueNumber(), 20580);
  // 25544 is the International Space Station.
  EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), [](const auto& s) { return s.catalogueNumber() == 25544; }));

  struct Kind {
    const char* what;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    bool (*is)(const ElementSetLines&);
  };
  // At least one set must match each kind, and one set may serve for several.
  const std::vector<Kind> kinds = {
      {"geostationary", [](const ElementSetLines& s) {
         return s.meanMotionRevPerDay() > 0.99 && s.meanMotionRevPerDay() < 1.01 && s.inclinationDeg() < 10;
       }},
      {"Molniya", [](const ElementSetLines& s) {
         // Two revolutions a day on a long ellipse, with the inclination near 63.4 degrees that
         // keeps the perigee from drifting.
         return s.meanMotionRevPerDay() > 1.9 && s.meanMotionRevPerDay() < 2.1 && s.eccentricity() > 0.6 &&
                s.inclinationDeg() > 60 && s.inclinationDeg() < 66;
       }},
      {"sun-synchronous", [](const ElementSetLines& s) {
         // More than 13 revolutions a day means a period under 111 minutes. An inclination a
         // little above 90 degrees turns the orbit plane with the sun.
         return s.meanMotionRevPerDay() > 13 && s.inclinationDeg() > 96 && s.inclinationDeg() < 102;
       }},
      {"low inclination", [](const ElementSetLines& s) { return s.inclinationDeg() < 30 && s.meanMotionRevPerDay() > 13; }},
      {"highly eccentric", [](const ElementSetLines& s) { return s.eccentricity() > 0.8; }},
      {"navigation", [](const ElementSetLines& s) {
         // Nearly circular orbits with periods of about 11 to 15 hours.
         return s.meanMotionRevPerDay() > 1.6 && s.meanMotionRevPerDay() < 2.2 && s.eccentricity() < 0.05;
       }},
  };
  for (const auto& kind : kinds)
    EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), kind.is)) << "no " << kind.what << " orbit in the sample";
}

TEST(BundledStationFile, HoldsTheBuiltInStationsFirstAndFitsTheTable) {
  const auto records = Records("KALVIRO.TRK", 5);
  EXPECT_LE(records.size(), 25u) << "the program reads at most 25 stations";
  EXPECT_GT(records.size(), 16u) << "real sites beyond the built-in ones";
  // The same codes in the same order as the table in SetBuiltInStations, so these stations keep
  // their places whether the file or the built-in table is used.
  const std::vector<std::string> builtInCodes = {"HAW", "VAN", "GDS", "NGT", "CTS", "MIL", "AGO", "BDA",
                                                 "DKR", "ACN", "MAD", "IOS", "DGS", "YAR", "GWM", "CAN"};
  std::set<std::string> codes;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto& r = records[i];
    SCOPED_TRACE(r[0].text);
    EXPECT_TRUE(r[0].quoted && !r[0].text.empty());
    const auto lon = Number(r[1]), lat = Number(r[2]);
    const auto elevation = WholeNumber(r[3]);
    // Must come before the values are used: reading an empty optional is undefined.
    ASSERT_TRUE(lon && lat && elevation);
    ExpectPlaceOnEarth(*lon, *lat, *elevation, 9000);
    // Codes are drawn with the map font: letters and digits only.
    EXPECT_FALSE(r[4].text.empty());
    for (const char c : r[4].text) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << r[4].text;
    EXPECT_TRUE(codes.insert(r[4].text).second) << "code repeated";
    // The stations after the built-in ones may come in any order, as long as their codes are new.
    if (i < builtInCodes.size()) {
      EXPECT_EQ(r[4].text, builtInCodes[i]);
    }
  }
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0][0].text, "Maui, Hawaii");
}

TEST(BundledCityFile, RecordsReadAsNameAndThreeNumbers) {
  const auto records = Records("KALVIRO.CTY", 4);
  ASSERT_GT(records.size(), 10000u) << "a world-wide city list";
  std::set<std::string> seen;
  // An empty list means not found yet; the loop fills it with longitude, latitude and elevation in
  // that order.
  std::map<std::string, std::vector<double>> wanted = {{"Denver, CO", {}}, {"Paris, France", {}}, {"Tokyo, Japan", {}}};
  for (const auto& r : records) {
    SCOPED_TRACE(r[0].text);
    EXPECT_TRUE(r[0].quoted) << "names hold commas, so they must be quoted";
    EXPECT_FALSE(r[0].text.empty());
    EXPECT_NE(r[0].text.front(), ' ') << "a leading blank empties a second location";
    EXPECT_LE(r[0].text.size(), 30u);
    const auto lon = Number(r[1]), lat = Number(r[2]);
    const auto elevation = WholeNumber(r[3]);
    ASSERT_TRUE(lon && lat && elevation);
    ExpectPlaceOnEarth(*lon, *lat, *elevation, 6000);
    // The key is the name with both coordinates as written, so two places may share a name but not
    // a name and a position.
    EXPECT_TRUE(seen.insert(r[0].text + "," + r[1].text + "," + r[2].text).second) << "record repeated";
    // Just the first record of a name is kept, so a later place with the same name cannot replace
    // it.
    if (auto it = wanted.find(r[0].text); it != wanted.end() && it->second.empty()) {
      it->second = {*lon, *lat, double(*elevation)};
    }
  }
  // Known places where they belong (GeoNames values, rounded).
  ASSERT_EQ(wanted["Denver, CO"].size(), 3u);
  EXPECT_NEAR(wanted["Denver, CO"][0], -104.98, 0.05);
  // 0.05 degrees of latitude is about 5.6 km, enough for sources that place a city's centre
  // differently.
  EXPECT_NEAR(wanted["Denver, CO"][1], 39.74, 0.05);
  EXPECT_NEAR(wanted["Denver, CO"][2], 1636, 100);
  ASSERT_EQ(wanted["Paris, France"].size(), 3u);
  EXPECT_NEAR(wanted["Paris, France"][1], 48.85, 0.05);
  ASSERT_EQ(wanted["Tokyo, Japan"].size(), 3u);
  EXPECT_NEAR(wanted["Tokyo, Japan"][0], 139.69, 0.05);
}

TEST(BundledCityFile, LargestPlaceOfAGivenNameComesFirst) {
  // The search offers matches in file order; the capital must come before the
  // Texas town of the same name.
  const auto records = Records("KALVIRO.CTY", 4);
  std::vector<std::string> paris;
  for (const auto& r : records)
    if (r[0].text.rfind("Paris, ", 0) == 0) paris.push_back(r[0].text);
  // With fewer than two matches the order would prove nothing.
  ASSERT_GE(paris.size(), 2u);
  EXPECT_EQ(paris.front(), "Paris, France");
}

TEST(BundledFeaturesFile, LabelsAreDrawableAndEachMapShowsAReadableNumber) {
  const auto records = Records("KALVIRO.LOC", 5);
  // Thresholds of the world map, the quadrant maps and the zoom steps.
  const std::set<long> thresholds = {50, 100, 150, 200, 240, 300, 400, 600};
  struct Label {
    double lon, lat;
    long importance;
  };
  std::vector<Label> labels;
  for (const auto& r : records) {
    SCOPED_TRACE(r[0].text);
    EXPECT_FALSE(r[0].text.empty());
    EXPECT_LE(r[0].text.size(), 20u) << "wider than a fair share of a 640-pixel map";
    for (const char c : r[0].text)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ' || c == '\'')
          << "the map font has no " << c;
    const auto lon = Number(r[1]), lat = Number(r[2]);
    const auto code = WholeNumber(r[3]), importance = WholeNumber(r[4]);
    ASSERT_TRUE(lon && lat && code && importance);
    EXPECT_GE(*lon, -180.0);
    EXPECT_LE(*lon, 180.0);
    EXPECT_GE(*lat, -85.0);
    EXPECT_LE(*lat, 85.0);
    // The colour number may carry either sign, so its size alone is limited to 15; 0 is excluded.
    EXPECT_TRUE(*code != 0 && *code >= -15 && *code <= 15) << "colour " << *code;
    EXPECT_NE(std::labs(*code), 1) << "dark blue on the black map would not be readable";
    EXPECT_TRUE(thresholds.count(*importance)) << "importance " << *importance << " matches no map";
    // One label is added for each record, and a failed ASSERT leaves the test, so labels[i] and
    // records[i] belong together in the loop below.
    labels.push_back({*lon, *lat, *importance});
  }
  // Counts the labels a map with this threshold shows inside the box, edges included.
  const auto countIn = [&](long threshold, double lon0, double lon1, double lat0, double lat1) {
    return std::count_if(labels.begin(), labels.end(), [&](const Label& l) {
      return l.importance <= threshold && l.lon >= lon0 && l.lon <= lon1 && l.lat >= lat0 && l.lat <= lat1;
    });
  };
  // A world-map label must not run off the Atlantic-centred map: the map font
  // starts a name 5 pixels per character left of its centre, 10 pixels a character.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Labels above 50 do not appear on the world map, so its edges do not matter to them.
    if (labels[i].importance > 50) continue;
    // Longitude in arc-minutes, moved so that 180W is 0, is scaled from 21600 to 638 pixels: 180W
    // falls on 1 and Greenwich on 320. At 160W the centre is about 36, so a name of 10 characters,
    // 50 pixels to each side, would be cut, while one of 6 fits.
    const double centrePx = 1 + 638 * (60 * labels[i].lon + 10800) / 21600;
    const double halfPx = 5.0 * static_cast<double>(records[i][0].text.size());
    EXPECT_GE(centrePx - halfPx + 1, 1.0) << records[i][0].text << " is cut at the west edge";
    EXPECT_LE(centrePx + halfPx - 2, 638.0) << records[i][0].text << " is cut at the east edge";
  }
  const auto world = countIn(50, -180, 180, -85, 85);
  // The counts are held between two limits: too few leave a map bare, too many crowd it.
  EXPECT_GE(world, 8);
  EXPECT_LE(world, 30);
  // Quadrant map 5 (90W-90E, 45S-45N) and a zoom of half-height 1125 arc-minutes
  // (75 x 37.5 degrees) on the default home location.
  const auto quadrant = countIn(100, -90, 90, -45, 45);
  EXPECT_GE(quadrant, 15);
  EXPECT_LE(quadrant, 60);
  // Half of 75 degrees is 37.5, and 1125 / 60 is 18.75, so the box runs from 143W to 68W and from
  // 21.5N to 59N. It does not cross the 180 degree line, which countIn could not handle.
  const auto zoom = countIn(240, -105.5 - 37.5, -105.5 + 37.5, 40.25 - 18.75, 40.25 + 18.75);
  EXPECT_GE(zoom, 10);
  EXPECT_LE(zoom, 60);
}

TEST(BundledFrequencyFile, PresetsBelongToBundledSatellitesAndFitThePanel) {
  const auto records = Records("KALVIRO.FRQ", 4);
  ASSERT_FALSE(records.empty());
  std::set<long> bundled;
  // Collected first, so each preset can be matched with a satellite in the element file.
  for (const auto& s : ElementSets()) bundled.insert(s.catalogueNumber());
  std::map<long, int> perSatellite;
  for (const auto& r : records) {
    const auto number = WholeNumber(r[0]), tuning = WholeNumber(r[3]);
    const auto up = Number(r[1]), down = Number(r[2]);
    ASSERT_TRUE(number && up && down && tuning);
    EXPECT_TRUE(bundled.count(*number)) << *number << " is not in TLE.TXT";
    EXPECT_NE(*number, 0) << "a default record would override the program's own";
    // The panel shows "#####.####": five whole digits.
    EXPECT_GT(*up, 0.0);
    EXPECT_LT(*up, 100000.0);
    EXPECT_GT(*down, 0.0);
    EXPECT_LT(*down, 100000.0);
    EXPECT_TRUE(*tuning >= -1 && *tuning <= 1);
    ++perSatellite[*number];
  }
  // Checked after the loop, because the presets of one satellite need not stand together in the
  // file.
  for (const auto& [number, count] : perSatellite) EXPECT_LE(count, 10) << number << ": only 10 presets are kept";
}

}  // namespace
