#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/satellite_search.h"
#include "elements/selection_fixtures.h"
#include "support/test_program.h"

namespace kalviro::elements {
namespace {

struct Offer {
  int setResult = 0;
  std::string matchName;
  std::string noradText;
  int recordNumber = 0;
  std::string headingLine;
  std::string selectorAfter;
};

// Every set a search offers, in order, as when each is rejected in turn.
std::vector<Offer> Offers(const std::string& fileText, const std::string& selector) {
  kalviro::testing::TestProgram t;
  kalviro::testing::WriteTextFile(t.directory.File("SETS.TXT"), fileText);
  const auto file = t.platform.files.OpenForReading("SETS.TXT");
  EXPECT_NE(file, nullptr);
  SatelliteSearch search = StartSatelliteSearch(selector);
  std::vector<Offer> offers;
  for (int guard = 0; guard < 100; ++guard) {
    ElementSet set;
    const int result = NextMatchingSet(*file, search, set, nullptr);
    if (result == kSetNotFound) break;
    offers.push_back({result, set.matchName, set.noradText, search.recordNumber, search.headingLine, search.selector});
    if (!SetUsable(result)) break;
  }
  return offers;
}

std::vector<std::string> Names(const std::vector<Offer>& offers) {
  std::vector<std::string> names;
  for (const auto& o : offers) names.push_back(o.matchName);
  return names;
}

TEST(SatelliteSearch, SelectorForms) {
  const std::string file = kalviro::testing::SampleElementFile();
  using V = std::vector<std::string>;
  struct Case {
    const char* selector;
    V names;
  } cases[] = {
      {"*", {"ISS (ZARYA)", "HST", "TIANGONG 1", "TIANGONG-2", "OSCAR 7 (AO-7)"}},
      // The third set first, then every later one: the selector has become "*".
      {"*3", {"TIANGONG 1", "TIANGONG-2", "OSCAR 7 (AO-7)"}},
      {"*9", {}},
      // Anywhere in the name, in any letter case.
      {"tian", {"TIANGONG 1", "TIANGONG-2"}},
      {"ZAR", {"ISS (ZARYA)"}},
      {"AO-7", {"OSCAR 7 (AO-7)"}},
      {"NOSUCH", {}},
      // By catalogue number, though no name holds the digits (past a "Latest"
      // line); on rejection the search goes on for the name it found.
      {"#20580", {"HST"}},
      {"#7530", {"OSCAR 7 (AO-7)"}},
      {"#07530", {"OSCAR 7 (AO-7)"}},
      {"#99999", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(Offers(file, c.selector)), c.names) << c.selector;
}

TEST(SatelliteSearch, CatalogueNumberTurnsTheSelectorIntoTheName) {
  // Two sets named alike: "#41765" finds the second, and searching on after
  // it is rejected looks for "TIANGONG-2" by name.
  const std::vector<Offer> offers = Offers(kalviro::testing::SampleElementFile(), "#41765");
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].noradText, "41765");
  EXPECT_EQ(offers[0].selectorAfter, "TIANGONG-2");
  EXPECT_EQ(offers[0].setResult, kSetRead);
}

TEST(SatelliteSearch, RecordNumbersAndHeadingLines) {
  const std::vector<Offer> offers = Offers(kalviro::testing::SampleElementFile(), "*");
  ASSERT_EQ(offers.size(), 5u);
  const int records[] = {1, 2, 3, 4, 5};
  const char* headings[] = {"-- Space stations --", "-- Science --", "-- Science --", "-- Science --",
                            "-- Science --"};
  for (std::size_t i = 0; i < offers.size(); ++i) {
    EXPECT_EQ(offers[i].recordNumber, records[i]);
    EXPECT_EQ(offers[i].headingLine, headings[i]);
    EXPECT_EQ(offers[i].setResult, kSetRead) << offers[i].matchName;
  }
  // The record number counts the name lines passed, matching or not.
  const std::vector<Offer> oscar = Offers(kalviro::testing::SampleElementFile(), "OSCAR");
  ASSERT_EQ(oscar.size(), 1u);
  EXPECT_EQ(oscar[0].recordNumber, 5);
}

TEST(SatelliteSearch, LatestLinesBeforeLineOne) {
  using kalviro::testing::kIss1;
  using kalviro::testing::kIss2;
  const std::string one = std::string("ISS\r\nLatest\r\n") + kIss1 + "\r\n" + kIss2 + "\r\n";
  const std::string two = std::string("ISS\r\nLatest\r\nLatest\r\n") + kIss1 + "\r\n" + kIss2 + "\r\n";
  // A name search skips any number of them.
  EXPECT_EQ(Offers(two, "ISS").at(0).setResult, kSetRead);
  // The catalogue-number search skips exactly one: with two, the set is not
  // found (the file reads as damaged).
  EXPECT_EQ(Names(Offers(one, "#25544")), std::vector<std::string>{"ISS"});
  for (const Offer& o : Offers(two, "#25544")) EXPECT_FALSE(SetUsable(o.setResult));
  // Sets passed over by a name search may have them too.
  EXPECT_EQ(Names(Offers(two + one + two, "*2")), (std::vector<std::string>{"ISS", "ISS"}));
}

TEST(SatelliteSearch, DamagedSetsGiveTheirCodes) {
  using kalviro::testing::kIss1;
  using kalviro::testing::kIss2;
  std::string badSum = kIss2;
  badSum[68] = '0';
  struct Case {
    std::string file;
    int setResult;
  } cases[] = {
      {std::string("ISS\r\n") + kIss1 + "\r\n" + badSum + "\r\n", kSetLine2Checksum},
      {std::string("ISS\r\n") + kIss1 + "\r\n" + std::string(kIss2).substr(0, 60) + "\r\n", kSetLine2Bad},
      {std::string("ISS\r\n") + kIss1 + "\r\n", kSetEndBeforeLine2},
      {"ISS\r\n", kSetEndBeforeLine1},
      // Bare two-line sets: line 1 is taken as the name, line 2 fails as line 1.
      {std::string(kIss1) + "\r\n" + kIss2 + "\r\n", kSetLine1Bad},
  };
  for (const auto& c : cases) {
    const std::vector<Offer> offers = Offers(c.file, "*");
    ASSERT_EQ(offers.size(), 1u) << c.file;
    EXPECT_EQ(offers[0].setResult, c.setResult) << c.file;
  }
  // By number, a file that ends before line 1 gives the same code.
  EXPECT_EQ(Offers("ISS\r\n", "#25544").at(0).setResult, kSetEndBeforeLine1);
}

TEST(SatelliteSearch, GarbageFilesEndTheSearch) {
  const std::string garbage[] = {std::string(5000, 'X'), std::string("\0\1\2\3\n\n\n", 7), "\r\n\r\n-\r\n ",
                                 std::string(200000, '\n')};
  for (const auto& text : garbage) {
    for (const char* selector : {"*", "#1", "X", "*2"}) {
      const std::vector<Offer> offers = Offers(text, selector);
      for (const auto& o : offers) EXPECT_FALSE(SetUsable(o.setResult));
    }
  }
}

}  // namespace
}  // namespace kalviro::elements
