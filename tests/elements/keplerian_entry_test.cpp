// The two-line writer's fields and checksums, read back by the two-line reader,
// and the Keplerian entry dialogue from the prompts to the written file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "elements/element_file_list.h"
#include "elements/two_line_parser.h"
#include "elements/two_line_reader.h"
#include "elements/two_line_writer.h"
#include "platform/files.h"
#include "shell/keplerian_entry.h"
#include "support/test_program.h"

namespace kalviro::elements {
namespace {

// The space station's set of the bundled TLE.TXT, as Keplerian elements.
KeplerianRecord IssRecord() {
  // Strings come padded as the record holds them, the name to 15 characters and the designation to
  // 8. The epoch packs year and day of year into one number: 18020.89808844 is year 18, day
  // 20.89808844. Tests that change a field start from this record, so their expected lines share
  // its other columns.
  KeplerianRecord r;
  r.satelliteName = "ISS (ZARYA)    ";
  r.noradNumber = 25544;
  r.designation = "98067A  ";
  r.epoch = 18020.89808844;
  r.meanMotionDot2 = 0.00002078;
  r.meanMotionDdot6 = 0.0;
  r.bstar = 0.38550e-4;
  r.elementSetNumber = 999;
  r.inclination = 51.6424;
  r.raan = 32.9776;
  r.eccentricity = 0.0003646;
  r.argPerigee = 28.7227;
  r.meanAnomaly = 39.5332;
  r.meanMotion = 15.54190080;
  r.revNumber = 9561;
  return r;
}

TEST(ExponentField, MantissaAndPowerOfTen) {
  struct Case {
    double value;
    const char* text;
  };
  // The text is five digits read after an implied decimal point, then a power of ten: "12345-3" is
  // 0.12345e-3. Some ranges are written with a leading zero, so 3.855e-5 becomes "03855-3"
  // (0.03855e-3) and keeps only four significant digits. The table also pins both ends: 5e-10
  // collapses to zero, while 0.001 and above has no number at all, only "n/a" padded to the
  // field's seven characters.
  const Case cases[] = {
      {0.0, "00000-0"},      {5e-10, "00000-0"},   {0.00012345, "12345-3"}, {1.5e-6, "15000-5"},
      {0.0025, "n/a    "},   {1.2345e-8, "12345-7"}, {3.855e-5, "03855-3"}, {0.001, "n/a    "},
      {9.9e-6, "99000-5"},   {1e-7, "01000-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExponentField(c.value), c.text) << c.value;
}

// Rounding edges. Expected texts from Python's decimal module, rounding the
// value's shortest text half up at the field's power of ten and carrying a
// sixth digit into the exponent:
//   m = Decimal(repr(v)).scaleb(5 - e).quantize(Decimal(1), ROUND_HALF_UP)
//   if m >= 100000: m //= 10; e += 1
TEST(ExponentField, RoundingAtTheEdgesStaysFiveDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // In the first row the field's last digit is worth 1e-12, so 9.99996e-8 is 99999.6 units; that
  // rounds to 100000, six digits, and is carried to "10000-6". 1.2345e-5 is counted in units of
  // 1e-8, giving 1234.5, hence "01235-3". 9.99e-10 stays zero although 1e-9 is written, so the
  // lower limit is not softened by rounding.
  const Case cases[] = {
      {9.99996e-8, "10000-6"},  {9.99994e-8, "99999-7"},  {9.999996e-6, "10000-4"}, {9.99994e-6, "99999-5"},
      {9.999995e-4, "10000-2"}, {9.999949e-4, "99999-3"}, {1.2345e-5, "01235-3"},   {1.23455e-8, "12346-7"},
      {1.00005e-6, "10001-5"},  {1e-9, "01000-7"},        {9.99e-10, "00000-0"},    {5.00005e-9, "05000-7"},
      // Halves whose binary value lies just under the half: a product with
      // the power of ten would round them down.
      {1.49035e-8, "14904-7"},  {1.23455e-6, "12346-5"},  {1.23455e-4, "12346-3"},  {1.0015e-9, "01002-7"},
  };
  for (const Case& c : cases) {
    const std::string text = ExponentField(c.value);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(text.size(), 7u) << c.value;
  }
}

TEST(ExponentEntry, FiveDigitsAfterAPointAndAPowerOfTen) {
  // Blank input and text that is no number both count as zero, which lets the user skip a field
  // with Enter.
  EXPECT_DOUBLE_EQ(shell::ExponentEntry(""), 0.0);
  EXPECT_DOUBLE_EQ(shell::ExponentEntry("12345-4"), 0.12345e-4);
  EXPECT_DOUBLE_EQ(shell::ExponentEntry("38550-4"), 0.3855e-4);
  EXPECT_DOUBLE_EQ(shell::ExponentEntry("00000-0"), 0.0);
  // The sign belongs to the exponent, and a plus is accepted too: 0.50000 times ten to the first
  // is 5.
  EXPECT_DOUBLE_EQ(shell::ExponentEntry("50000+1"), 5.0);
  EXPECT_DOUBLE_EQ(shell::ExponentEntry("abc"), 0.0);
}

TEST(TwoLineWriter, TheBundledSpaceStationReadsBackWithItsElements) {
  const TwoLineText text = WriteTwoLine(IssRecord());
  // The padding of the 15-character name is dropped on output.
  EXPECT_EQ(text.name, "ISS (ZARYA)");
  // The checksum is 1 where the bundled line has 2. B* is written 03855-3 instead of 38550-4: the
  // mantissa digits add up to 21 either way, but the exponent digit is one smaller.
  EXPECT_EQ(text.line1, "1 25544U 98067A   18020.89808844  .00002078  00000-0  03855-3 0  9991");
  EXPECT_EQ(text.line2, "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
  ASSERT_EQ(text.line1.size(), 69u);
  ASSERT_EQ(text.line2.size(), 69u);
  EXPECT_TRUE(ChecksumCorrect(text.line1));
  EXPECT_TRUE(ChecksumCorrect(text.line2));

  // The bundled lines and the written ones decode to the same elements.
  ElementSet bundled, written;
  // The parser's result is false when it accepts a line, so these assertions demand success before
  // the fields are compared.
  ASSERT_FALSE(ParseLine1("1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992", bundled));
  ASSERT_FALSE(ParseLine2("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614", bundled));
  ASSERT_FALSE(ParseLine1(text.line1, written));
  ASSERT_FALSE(ParseLine2(text.line2, written));
  EXPECT_EQ(written.noradNumber, bundled.noradNumber);
  EXPECT_EQ(written.intlDesignator, bundled.intlDesignator);
  EXPECT_DOUBLE_EQ(written.epochJulianDate, bundled.epochJulianDate);
  EXPECT_DOUBLE_EQ(written.ndot2, bundled.ndot2);
  EXPECT_DOUBLE_EQ(written.nddot6, bundled.nddot6);
  // 0.03855e-3 and 0.3855e-4 are equal as decimals but may differ in their last binary digits
  // after parsing, so this field gets a tolerance.
  EXPECT_NEAR(written.bstar, bundled.bstar, 1e-15);
  EXPECT_DOUBLE_EQ(written.elementSetNumber, bundled.elementSetNumber);
  EXPECT_DOUBLE_EQ(written.inclination, bundled.inclination);
  EXPECT_DOUBLE_EQ(written.raAscendNode, bundled.raAscendNode);
  EXPECT_DOUBLE_EQ(written.eccentricity, bundled.eccentricity);
  EXPECT_DOUBLE_EQ(written.argPerigee, bundled.argPerigee);
  EXPECT_DOUBLE_EQ(written.meanAnomaly, bundled.meanAnomaly);
  EXPECT_DOUBLE_EQ(written.meanMotion, bundled.meanMotion);
  EXPECT_DOUBLE_EQ(written.revAtEpoch, bundled.revAtEpoch);
}

TEST(TwoLineWriter, FieldsAtTheirColumns) {
  // One record is changed step by step, and earlier changes stay in it. That is harmless because
  // each check cuts out only its own columns, counted from zero.
  KeplerianRecord r = IssRecord();
  r.epoch = 93123.5;
  EXPECT_EQ(WriteTwoLine(r).line1.substr(18, 15), "93123.50000000 ");
  // The leading zero is needed to keep the two year digits in place: 5123.5 must read as year 05,
  // day 123.5.
  r.epoch = 5123.5;  // a year 2005 epoch
  EXPECT_EQ(WriteTwoLine(r).line1.substr(18, 15), "05123.50000000 ");
  r.bstar = 0.0;
  EXPECT_EQ(WriteTwoLine(r).line1.substr(54, 7), "00000-0");
  r.bstar = 0.0025;
  EXPECT_EQ(WriteTwoLine(r).line1.substr(54, 7), "n/a    ");
  r.meanMotionDot2 = -0.00012345;
  EXPECT_EQ(WriteTwoLine(r).line1.substr(33, 12), "-.00012345  ");
  r.elementSetNumber = 7;
  EXPECT_EQ(WriteTwoLine(r).line1.substr(64, 4), "   7");
  r.meanMotion = 1.999999999;  // the rounded fraction carries into the whole part
  EXPECT_EQ(WriteTwoLine(r).line2.substr(52, 11), " 2.00000000");
  // Eccentricity is written without its decimal point, as seven digits.
  r.eccentricity = 0.7;
  EXPECT_EQ(WriteTwoLine(r).line2.substr(26, 8), "7000000 ");
}

TEST(TwoLineWriter, ChecksumCountsTheMinusSignsOfTheExponentFields) {
  KeplerianRecord r = IssRecord();
  r.meanMotionDdot6 = 1.5e-6;  // "15000-5"
  r.bstar = 1.2345e-8;         // "12345-7"
  const TwoLineText text = WriteTwoLine(r);
  int sum = 0;
  // Recomputes the checksum independently of the library: digits count their value, a minus counts
  // one, everything else nothing. The loop stops before the last character, which is the checksum
  // itself.
  for (std::size_t i = 0; i + 1 < text.line1.size(); ++i) {
    const char c = text.line1[i];
    if (c >= '0' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  EXPECT_EQ(text.line1.back() - '0', sum % 10);
  EXPECT_NE(text.line1.find("15000-5  12345-7"), std::string::npos);
}

TEST(TwoLineWriter, ACarriedExponentFieldKeepsTheLineAndItsValue) {
  KeplerianRecord r = IssRecord();
  r.meanMotionDdot6 = 9.999996e-6;  // "10000-4"
  r.bstar = 9.99996e-8;             // "10000-6"
  const TwoLineText text = WriteTwoLine(r);
  ASSERT_EQ(text.line1.size(), 69u);
  // The slice covers both exponent fields: seven characters from column 45, two blanks, seven from
  // column 54. A sixth mantissa digit would push everything after it out of place.
  EXPECT_EQ(text.line1.substr(45, 16), "10000-4  10000-6");
  EXPECT_TRUE(ChecksumCorrect(text.line1));
  ElementSet written;
  ASSERT_FALSE(ParseLine1(text.line1, written));
  EXPECT_NEAR(written.nddot6, 1e-5, 1e-15);
  EXPECT_NEAR(written.bstar, 1e-7, 1e-18);
}

TEST(TwoLineWriter, ValuesTooWideGiveLinesTheReaderRejects) {
  // Each lambda spoils one field of a fresh record. The writer does not cut or refuse a value that
  // is too wide; the line just stops being 69 characters long, and that length is what is checked.
  for (auto widen : std::vector<void (*)(KeplerianRecord&)>{[](KeplerianRecord& r) { r.meanMotionDot2 = 1.5; },
                                                             [](KeplerianRecord& r) { r.revNumber = 10000; },
                                                             [](KeplerianRecord& r) { r.inclination = 1000.0; },
                                                             [](KeplerianRecord& r) { r.noradNumber = 100000; }}) {
    KeplerianRecord r = IssRecord();
    widen(r);
    const TwoLineText text = WriteTwoLine(r);
    EXPECT_TRUE(text.line1.size() != 69 || text.line2.size() != 69);
  }
}

// ----- the dialogue -------------------------------------------------------------

struct KeplerianDialogueTest : ::testing::Test {
  // Queues one key per character and then Enter. The dialogue runs to its end inside a single
  // call, so a test must queue its answers before calling it.
  void Type(const std::string& text) {
    for (char c : text) t.platform.PushKey(std::string(1, c));
    t.platform.PushKey("\r");
  }
  // Fifteen answers in the order of the prompts. The empty one leaves the second drag term at
  // zero. The file name is not included, so each test types its own afterwards.
  void TypeIss() {
    for (const char* answer : {"iss (zarya) and more", "25544", "98067A", "18020.89808844", "999", "51.6424",
                               "32.9776", ".0003646", "28.7227", "39.5332", "15.54190080", "9561", ".00002078", "",
                               "38550-4"})
      Type(answer);
  }
  std::string ScreenText() {
    std::string all;
    // The newline after each row keeps a search from matching text that runs across two rows.
    for (const std::string& line : t.program.screen().TextLines()) all += line + "\n";
    return all;
  }
  testing::TestProgram t;
};

TEST_F(KeplerianDialogueTest, EntryEchoLinesAndFile) {
  t.program.settings.elementDirectory = "";
  TypeIss();
  // The name ends at the comma; the rest is dropped, and the file is MYSETS.TXT.
  Type("MYSETS.TXT, ignored");
  shell::ConvertKeplerian(t.program);
  const std::string screen = ScreenText();
  // The typed name is cut to 15 characters and its first letter capitalised.
  EXPECT_NE(screen.find("Satellite Name (15 chars max):            Iss (zarya) and"), std::string::npos) << screen;
  EXPECT_NE(screen.find("NORAD Number (NNNNN):                     25544"), std::string::npos);
  EXPECT_NE(screen.find("Epoch Time (YYDDD.TTTTTTTT):              18020.89808844"), std::string::npos);
  EXPECT_NE(screen.find("Eccentricity (.NNNNNNN):                  .0003646"), std::string::npos);
  // The echo shows the value as the writer will format it, not the typed 38550-4.
  EXPECT_NE(screen.find("BSTAR (NNNNN-N):                          03855-3"), std::string::npos);
  EXPECT_NE(screen.find("1 25544U 98067A   18020.89808844  .00002078  00000-0  03855-3 0  9991"), std::string::npos);
  const auto file = t.platform.files.ReadFile("MYSETS.TXT");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file,
            "Iss (zarya) and\r\n"
            "1 25544U 98067A   18020.89808844  .00002078  00000-0  03855-3 0  9991\r\n"
            "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n");
  // An empty queue proves that every key was consumed, including the surplus characters of the
  // long name.
  EXPECT_FALSE(t.platform.KeyWaiting());

  // The element-file reader takes the written set as it is.
  std::unique_ptr<platform::InputFile> in = t.platform.files.OpenForReading("MYSETS.TXT");
  ASSERT_TRUE(in);
  std::string name;
  ASSERT_TRUE(in->ReadLine(name));
  ElementSet set;
  EXPECT_EQ(ReadSetLines(*in, set, [](std::string_view) {}), kSetRead);
  EXPECT_DOUBLE_EQ(set.meanMotion, 15.5419008);
  EXPECT_NEAR(set.bstar, 3.855e-5, 1e-15);
}

// A name typed without an extension gets the one the element-file list
// offers, so the set can be read back with F2; a name with one keeps it.
TEST_F(KeplerianDialogueTest, ANameWithoutExtensionGetsTheOneTheFileListOffers) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {{"mysat", "mysat.TXT"}, {"KEPS", "KEPS.TXT"}, {"sub/keps", "sub/keps.TXT"},
                        {"keps.tle", "keps.tle"}, {"KEPS.TXT", "KEPS.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::filesystem::create_directories(t.directory.path() / "sub");
    t.program.settings.elementDirectory = "";
    TypeIss();
    Type(c.typed);
    shell::ConvertKeplerian(t.program);
    EXPECT_TRUE(std::filesystem::is_regular_file(t.directory.path() / c.written)) << ScreenText();
    // Removed so that a later case cannot pass on a file left by an earlier one: "KEPS" and
    // "KEPS.TXT" both write KEPS.TXT.
    std::filesystem::remove(t.directory.path() / c.written);
  }
  // What the list of F2 offers in the element directory holds the new file.
  TypeIss();
  Type("newkeps");
  shell::ConvertKeplerian(t.program);
  const std::vector<std::string> listed =
      ListElementFiles(t.platform.files, "", "*", kDefaultElementExtension, true);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "newkeps.TXT"), listed.end());
}

TEST_F(KeplerianDialogueTest, NoFileNameStillShowsTheLines) {
  TypeIss();
  Type("");
  shell::ConvertKeplerian(t.program);
  EXPECT_NE(ScreenText().find("2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614"),
            std::string::npos);
  EXPECT_TRUE(t.platform.files.List("", "*.TXT").empty());
}

TEST_F(KeplerianDialogueTest, AFileThatCannotBeWrittenIsReported) {
  t.program.settings.elementDirectory = "NO_SUCH_DIRECTORY/";
  TypeIss();
  Type("SET.TXT");
  // This key must be queued after the file name, since the prompt appears only once writing has
  // failed. The final KeyWaiting check shows that the prompt took it.
  t.platform.PushKey(" ");  // the any-key prompt
  shell::ConvertKeplerian(t.program);
  EXPECT_NE(ScreenText().find("Cannot write file SET.TXT ("), std::string::npos) << ScreenText();
  EXPECT_FALSE(t.platform.KeyWaiting());
}

}  // namespace
}  // namespace kalviro::elements
