// "kalviro passes" with --min-el, --visible and --format json, each against
// the plain CSV of the same request: the options only drop rows (and add the
// visibility span); the rows they keep are the plain rows as they are.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "orbit/script_arguments.h"
#include "output/passes_run.h"
#include "output/test_sets.h"

namespace kalviro::output {
namespace {

using testing::CommandRun;
using testing::Fields;
using testing::Passes;

using Row = std::vector<std::string>;

std::vector<std::string> Request(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--tle",    testing::BundledElementFile(), "--all",  "--observer", "40.25,-105.5,1650",
                                   "--start", "2018-01-21 00:00:00",        "--hours", "24"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

// The program's JSON: an array of flat objects of strings and numbers. Each
// object becomes its members' names and values (strings unescaped).
std::vector<std::map<std::string, std::string>> ReadJson(const std::string& text, std::vector<std::string>& order) {
  std::vector<std::map<std::string, std::string>> objects;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  auto string = [&] {
    std::string out;
    EXPECT_EQ(text[i], '"');
    for (++i; i < text.size() && text[i] != '"'; ++i) {
      if (text[i] == '\\') ++i;
      out += text[i];
    }
    ++i;
    return out;
  };
  skip();
  EXPECT_EQ(text[i++], '[');
  for (skip(); i < text.size() && text[i] == '{';) {
    ++i;
    std::map<std::string, std::string> object;
    std::vector<std::string> names;
    for (skip(); text[i] != '}';) {
      const std::string name = string();
      skip();
      EXPECT_EQ(text[i++], ':');
      skip();
      std::string value;
      if (text[i] == '"') {
        value = string();
      } else {
        while (text[i] != ',' && text[i] != '}') value += text[i++];
        EXPECT_NO_THROW(std::stod(value)) << value;
      }
      names.push_back(name);
      object[name] = value;
      skip();
      if (text[i] == ',') ++i;
      skip();
    }
    ++i;
    if (order.empty()) order = names;
    EXPECT_EQ(names, order) << "every object has the CSV's names in its order";
    objects.push_back(object);
    skip();
    if (text[i] == ',') ++i;
    skip();
  }
  EXPECT_EQ(text[i], ']');
  return objects;
}

// The rows of a run, from CSV or JSON, as lists of field texts, with the names.
std::vector<Row> RowsOf(const CommandRun& run, bool json, std::vector<std::string>& names) {
  std::vector<Row> rows;
  if (!json) {
    names = Fields(run.lines.front());
    for (std::size_t i = 1; i < run.lines.size(); ++i) rows.push_back(Fields(run.lines[i]));
    return rows;
  }
  std::string text;
  for (const std::string& line : run.lines) text += line + "\n";
  for (const auto& object : ReadJson(text, names)) {
    Row row;
    for (const std::string& name : names) row.push_back(object.at(name));
    rows.push_back(row);
  }
  return rows;
}

// PyEphem's visible seconds of each pass (tools/references/
// make_visible_pass_reference.py): catalogue and AOS -> first and last
// visible second, empty when it sees none.
std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> ReferenceSpans() {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/tests/output/fixtures/visible_passes.txt");
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> spans;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::string catalogue, d0, t0, d1, t1, d2, t2;
    cells >> catalogue >> d0 >> t0 >> d1 >> t1 >> d2 >> t2;
    spans[{catalogue, d0 + " " + t0}] = d1 == "-" ? std::pair<std::string, std::string>{} : std::pair{d1 + " " + t1, d2 + " " + t2};
  }
  return spans;
}

double Seconds(const std::string& utc) {
  orbit::Instant instant;
  EXPECT_TRUE(orbit::ParseStart(utc, instant)) << utc;
  return (instant.dayJulianDate - 2458139.5) * 86400.0 + instant.seconds;
}

// PyEphem's shadow is larger than the program's (up to 21 s at the ends, see
// the eclipse test of the sun), and its sun stands on the geodetic vertical
// where the program's elevations use the geocentric one (a few seconds of
// twilight): measured worst 24 s over the 43 visible passes of the table.
constexpr double kShadowAndTwilight_s = 30.0;

TEST(PassesFilters, EachOptionAgainstThePlainCsv) {
  const CommandRun plainRun = Passes(Request({}));
  ASSERT_EQ(plainRun.status, 0) << plainRun.err;
  std::vector<std::string> plainNames;
  const std::vector<Row> plain = RowsOf(plainRun, false, plainNames);
  ASSERT_GT(plain.size(), 150u);
  const auto reference = ReferenceSpans();
  ASSERT_GT(reference.size(), 150u);

  struct Case {
    std::vector<std::string> args;
    double minElevation_deg;
    bool visible;
    bool json;
  };
  const Case cases[] = {
      {{"--min-el", "30"}, 30.0, false, false},
      {{"--min-el", "-5"}, -90.0, false, false},  // every pass reaches above the horizon
      {{"--format", "json"}, -90.0, false, true},
      {{"--visible"}, -90.0, true, false},
      {{"--visible", "--min-el", "20", "--format", "json"}, 20.0, true, true},
      {{"--format", "csv", "--min-el", "75.5"}, 75.5, false, false},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    const CommandRun run = Passes(Request(c.args));
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    const std::vector<Row> rows = RowsOf(run, c.json, names);
    std::vector<std::string> expectedNames = plainNames;
    if (c.visible) {
      expectedNames.push_back("vis_start_utc");
      expectedNames.push_back("vis_end_utc");
    }
    if (!rows.empty() || !c.json) {
      EXPECT_EQ(names, expectedNames);
    }
    // The kept rows, in order, are plain rows unchanged; every plain row
    // left out fails the minimum or is not seen by the eye.
    std::size_t next = 0;
    int kept = 0, visibleChecked = 0;
    for (const Row& p : plain) {
      const bool high = std::stod(p[5]) >= c.minElevation_deg;
      const bool listed = next < rows.size() && Row(rows[next].begin(), rows[next].begin() + 10) == p;
      const auto ref = reference.find({p[0], p[2]});
      if (listed) {
        const Row& r = rows[next++];
        ++kept;
        EXPECT_TRUE(high) << p[1] << " " << p[2] << " max " << p[5];
        ASSERT_EQ(r.size(), expectedNames.size());
        if (c.visible) {
          const double start = Seconds(r[10]), end = Seconds(r[11]);
          EXPECT_LE(Seconds(p[2]), start);
          EXPECT_LE(start, end);
          EXPECT_LE(end, Seconds(p[7]));
          if (ref != reference.end()) {
            const auto& [refStart, refEnd] = ref->second;
            if (refStart.empty()) {
              EXPECT_LT(end - start, kShadowAndTwilight_s) << p[1] << " " << p[2] << ": PyEphem sees none of it";
            } else {
              EXPECT_NEAR(start, Seconds(refStart), kShadowAndTwilight_s) << p[1] << " " << p[2];
              EXPECT_NEAR(end, Seconds(refEnd), kShadowAndTwilight_s) << p[1] << " " << p[2];
              // In the middle of the span PyEphem's satellite is sunlit and
              // its sun at least 6 degrees down.
              const double middle = (start + end) / 2.0;
              if (end - start > 2 * kShadowAndTwilight_s) {
                EXPECT_GE(middle, Seconds(refStart));
                EXPECT_LE(middle, Seconds(refEnd));
              }
              ++visibleChecked;
            }
          }
        }
      } else {
        EXPECT_FALSE(high && !c.visible) << "dropped: " << p[1] << " " << p[2];
        if (high && c.visible && ref != reference.end() && !ref->second.first.empty()) {
          EXPECT_LT(Seconds(ref->second.second) - Seconds(ref->second.first), kShadowAndTwilight_s)
              << "PyEphem sees " << p[1] << " " << p[2];
        }
      }
    }
    EXPECT_EQ(next, rows.size()) << "rows that are no plain row";
    EXPECT_GT(kept, 0);
    if (c.visible) {
      EXPECT_GT(visibleChecked, 20);
    }
  }
}

TEST(PassesFilters, BadValuesAreRefused) {
  struct Case {
    std::vector<std::string> extra;
    const char* message;
  };
  const Case cases[] = {
      {{"--min-el", "high"}, "--min-el must be"},
      {{"--min-el", "91"}, "--min-el must be"},
      {{"--min-el"}, "--min-el needs a value"},
      {{"--format", "xml"}, "--format must be csv or json"},
      {{"--visible", "yes"}, "unknown argument 'yes'"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Passes(Request(c.extra));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.lines.empty());
  }
  // Nothing high enough: the header alone, or an empty array.
  EXPECT_EQ(Passes(Request({"--min-el", "90"})).lines.size(), 1u);
  EXPECT_EQ(Passes(Request({"--min-el", "90", "--format", "json"})).lines, std::vector<std::string>{"[]"});
}

}  // namespace
}  // namespace kalviro::output
