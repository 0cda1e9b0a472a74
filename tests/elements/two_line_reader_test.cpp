#include "elements/two_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/name_line.h"
#include "elements/set_search.h"
#include "support/string_input_file.h"
#include "elements/two_line_parser.h"
#include "platform/screen.h"

namespace kalviro::elements {
namespace {

using testing::StringInputFile;

const std::string kIssLine1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIssLine2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
const std::string kNoaaLine1 = "1 25338U 98030A   18020.96742132  .00000016  00000-0  25641-4 0  9995";
const std::string kNoaaLine2 = "2 25338  98.7766  37.2459 0009629 297.3801  62.6398 14.25835947 23784";

std::string BadChecksum(std::string line) {
  // Moves the checksum to the next digit, 9 wrapping to 0, so the line keeps its length and its
  // fields and only the sum is wrong.
  line[68] = static_cast<char>('0' + (line[68] - '0' + 1) % 10);
  return line;
}

struct ReadOutcome {
  int result = 0;
  ElementSet set;
  std::vector<std::string> notes;
};

// Runs the reader once over the given text. The result code alone does not tell what was stored,
// so the set starts with impossible values that a decoded line must replace.
ReadOutcome Read(const std::string& content) {
  StringInputFile file(content);
  ReadOutcome outcome;
  outcome.set.inclination = -999.0;  // shows whether line 2 was decoded
  outcome.set.noradNumber = -999.0;  // shows whether line 1 was decoded
  outcome.result = ReadSetLines(file, outcome.set, [&](std::string_view text) { outcome.notes.emplace_back(text); });
  return outcome;
}

TEST(ReadSetLines, ResultCodes) {
  struct Case {
    const char* what;
    std::string content;
    int result;
    bool line1Decoded;
    bool line2Decoded;
    std::vector<std::string> notes;
  };
  // A line that is too long is still decoded but fails its checksum, because the last character is
  // no longer the checksum digit: an X in one case, a blank in the other. A line that is too short
  // is not decoded at all. Each length message comes with an empty one before it.
  const std::vector<Case> cases = {
      {"good set", kIssLine1 + "\r\n" + kIssLine2 + "\r\n", kSetRead, true, true, {}},
      {"no final line ending", kIssLine1 + "\n" + kIssLine2, kSetRead, true, true, {}},
      {"Latest lines before line 1", "Latest elements\nLatest again\n" + kIssLine1 + "\n" + kIssLine2, kSetRead, true,
       true, {}},
      {"line 1 checksum", BadChecksum(kIssLine1) + "\n" + kIssLine2, kSetLine1Checksum, true, true, {}},
      {"line 2 checksum", kIssLine1 + "\n" + BadChecksum(kIssLine2), kSetLine2Checksum, true, true, {}},
      {"both checksums", BadChecksum(kIssLine1) + "\n" + BadChecksum(kIssLine2), kSetBothChecksums, true, true, {}},
      {"line 1 of 70, checksum over 1-69", kIssLine1 + "X\n" + kIssLine2, kSetLine1Checksum, true, true,
       {"", "Line 1 > 69 characters"}},
      {"line 1 of 68 then bad line 2 checksum", kIssLine1.substr(0, 68) + "\n" + BadChecksum(kIssLine2),
       kSetLine2Checksum, false, true, {"", "Line 1 < 69 characters"}},
      {"line 1 of 68, good line 2", kIssLine1.substr(0, 68) + "\n" + kIssLine2, kSetLine1Bad, false, true,
       {"", "Line 1 < 69 characters"}},
      {"line 1 not beginning with 1", "3" + kIssLine1.substr(1) + "\n" + kIssLine2, kSetLine1Bad, false, false, {}},
      {"line 2 beginning with 3", kIssLine1 + "\n3" + kIssLine2.substr(1, 67) + "8", kSetLine2Bad, true, false, {}},
      {"line 2 too short", kIssLine1 + "\n" + kIssLine2.substr(0, 60), kSetLine2Bad, true, false,
       {"", "Line 2 < 69 characters"}},
      {"line 2 too long", kIssLine1 + "\n" + kIssLine2 + "     ", kSetLine2Checksum, true, true,
       {"", "Line 2 > 69 characters"}},
      {"end before line 1", "", kSetEndBeforeLine1, false, false, {}},
      {"end after Latest", "Latest\n", kSetEndBeforeLine1, false, false, {}},
      {"end before line 2", kIssLine1 + "\n", kSetEndBeforeLine2, true, false, {}},
      // Bare sets without a name line: the line 2 is taken as line 1.
      {"bare set", kIssLine2 + "\n" + kNoaaLine1 + "\n", kSetLine1Bad, false, false, {}},
  };
  for (const auto& c : cases) {
    const ReadOutcome outcome = Read(c.content);
    EXPECT_EQ(outcome.result, c.result) << c.what;
    EXPECT_EQ(outcome.set.noradNumber == 25544.0, c.line1Decoded) << c.what;
    EXPECT_EQ(outcome.set.inclination != -999.0, c.line2Decoded) << c.what;
    EXPECT_EQ(outcome.notes, c.notes) << c.what;
  }
}

TEST(ReadSetLines, PrintsItsMessagesOnTheScreen) {
  platform::Screen screen;
  screen.SetTextMode(25);
  StringInputFile file(kIssLine1 + "X\n" + kIssLine2.substr(0, 60) + "\n");
  ElementSet set;
  EXPECT_EQ(ReadSetLines(file, set, screen), kSetLine2Bad);
  const std::vector<std::string> lines = screen.TextLines();
  // Stops here if rows are missing, since the checks below index the vector directly.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Line 1 > 69 characters");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "Line 2 < 69 characters");
}

TEST(ReadSetLines, StoresTheLineTexts) {
  const ReadOutcome outcome = Read(kIssLine1 + "\r\n" + kIssLine2 + "\r\n");
  EXPECT_EQ(outcome.set.line1Text, kIssLine1);
  EXPECT_EQ(outcome.set.line2Text, kIssLine2);
}

TEST(ReadSetLines, HugeLineIsCutAndRejected) {
  const ReadOutcome outcome = Read(std::string(5'000'000, '1') + "\n" + kIssLine2);
  EXPECT_EQ(outcome.result, kSetLine1Checksum);
  EXPECT_LE(outcome.set.line1Text.size(), kMaxElementLineLength);
}

TEST(ReadSetLines, ChecksumNotesAndUsability) {
  EXPECT_EQ(ChecksumNote(kSetLine1Checksum), "BAD CHECKSUM in line 1 ignored!");
  EXPECT_EQ(ChecksumNote(kSetLine2Checksum), "BAD CHECKSUM in line 2 ignored!");
  EXPECT_EQ(ChecksumNote(kSetBothChecksums), "BAD CHECKSUM in both data lines ignored!");
  EXPECT_EQ(ChecksumNote(kSetRead), "");
  // A set with a bad checksum stays usable, in keeping with the notes that call it ignored; the
  // caller has to show the note itself.
  for (int code : {kSetRead, kSetLine1Checksum, kSetLine2Checksum, kSetBothChecksums}) EXPECT_TRUE(SetUsable(code));
  for (int code : {kSetLine1Bad, kSetLine2Bad, kSetNotFound, kSetEndBeforeLine1, kSetEndBeforeLine2})
    EXPECT_FALSE(SetUsable(code));
}

TEST(NameLine, Cleaning) {
  struct Case {
    std::string line;
    std::string satelliteName;
    std::string matchName;
  };
  // The display name is padded or cut to 15 characters, while the name for matching keeps up to 22
  // and drops trailing blanks. Bytes of 128 and above lose their top bit, and what then falls
  // below 32 becomes a blank. The "SAT ID = " prefix goes only when the blank after the equals
  // sign is present.
  const Case cases[] = {
      {"SAT ID = HUBBLE TELE", "HUBBLE TELE    ", "HUBBLE TELE"},
      {"ISS (ZARYA)", "ISS (ZARYA)    ", "ISS (ZARYA)"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOPQRSTUV"},
      {"Noaa 15\t\x01", "Noaa 15        ", "Noaa 15"},
      {std::string("A\xC1Z"), "AAZ            ", "AAZ"},        // 0xC1 - 128 = 'A'
      {std::string("B\x85Y"), "B Y            ", "B Y"},        // 0x85 - 128 = 5, below 32
      {"SAT ID =X", "SAT ID =X      ", "SAT ID =X"},
  };
  for (const auto& c : cases) {
    const SetNames names = NamesOf(CleanNameLine(c.line));
    EXPECT_EQ(names.satelliteName, c.satelliteName) << c.line;
    EXPECT_EQ(names.matchName, c.matchName) << c.line;
  }
  // With false as second argument the prefix stays, and the result is still filled up to 15
  // characters.
  EXPECT_EQ(CleanNameLine("SAT ID = X", false), "SAT ID = X     ");
}

TEST(NameLine, Classification) {
  EXPECT_EQ(ClassifyFileLine(""), FileLineKind::skipped);
  // A leading blank is enough to have a line skipped, whatever follows it.
  EXPECT_EQ(ClassifyFileLine(" ISS"), FileLineKind::skipped);
  EXPECT_EQ(ClassifyFileLine("-- Weather --"), FileLineKind::heading);
  EXPECT_EQ(ClassifyFileLine("ISS"), FileLineKind::name);
  EXPECT_TRUE(IsLatestLine("Latest TLE"));
  EXPECT_FALSE(IsLatestLine("Lates"));
}

// Two sets under a heading, the second introduced by a "Latest" line.
std::string SampleFile() {
  return "-- Space stations --\r\n\r\nISS (ZARYA)\r\n" + kIssLine1 + "\r\n" + kIssLine2 + "\r\n -- note\r\n" +
         "-- Weather --\r\nNOAA 15 [B]\r\nLatest\r\n" + kNoaaLine1 + "\r\n" + kNoaaLine2 + "\r\n";
}

TEST(FindFirstSet, Selectors) {
  struct Case {
    std::string selector;
    int result;
    double norad;
    int record;
    std::string heading;
  };
  // Plain text matches any part of the name regardless of case, "#" compares the catalogue number
  // by value so that a leading zero does not matter, and "*" with a number picks the set by
  // position, the first if none is given. A search that fails leaves the count and heading of the
  // last set it passed.
  const Case cases[] = {
      {"zarya", kSetRead, 25544, 1, "-- Space stations --"},
      {"NOAA", kSetRead, 25338, 2, "-- Weather --"},
      {"#25338", kSetRead, 25338, 2, "-- Weather --"},
      {"#025544", kSetRead, 25544, 1, "-- Space stations --"},
      {"*", kSetRead, 25544, 1, "-- Space stations --"},
      {"*2", kSetRead, 25338, 2, "-- Weather --"},
      {"HUBBLE", kSetNotFound, 0, 2, "-- Weather --"},
      {"#99999", kSetNotFound, 0, 2, "-- Weather --"},
  };
  for (const auto& c : cases) {
    // The search reads the file forward, so each selector gets a new one.
    StringInputFile file(SampleFile());
    ElementSet set;
    const SetSearchResult found = FindFirstSet(file, c.selector, set, {});
    EXPECT_EQ(found.setResult, c.result) << c.selector;
    EXPECT_EQ(found.recordNumber, c.record) << c.selector;
    EXPECT_EQ(found.headingLine, c.heading) << c.selector;
    if (c.result == kSetRead) {
      EXPECT_EQ(set.noradNumber, c.norad) << c.selector;
      EXPECT_EQ(set.matchName, c.norad == 25544 ? "ISS (ZARYA)" : "NOAA 15 [B]") << c.selector;
    }
  }
}

TEST(FindFirstSet, TruncatedFileEndsInsideTheSet) {
  StringInputFile file("NOAA 15\n");
  ElementSet set;
  EXPECT_EQ(FindFirstSet(file, "NOAA", set, {}).setResult, kSetEndBeforeLine1);
  StringInputFile byNumber("NOAA 15\n");
  EXPECT_EQ(FindFirstSet(byNumber, "#25338", set, {}).setResult, kSetEndBeforeLine1);
  StringInputFile half("NOAA 15\n" + kNoaaLine1 + "\n");
  EXPECT_EQ(FindFirstSet(half, "#25338", set, {}).setResult, kSetEndBeforeLine2);
}

}  // namespace
}  // namespace kalviro::elements
