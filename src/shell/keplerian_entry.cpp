/*
 * Turns orbital elements typed by hand into a two-line element file. ConvertKeplerian leads
 * through it: EnterKeplerian asks for the fields in order, ShowKeplerian echoes the finished
 * record, WriteTwoLine makes the text, and WriteElementFile stores it under the name the user
 * gives. Input is not refused: answers are cut, rounded or limited to fit the record, and the echo
 * shows what became of them.
 */
#include "shell/keplerian_entry.h"

#include <cctype>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "elements/element_file_list.h"
#include "platform/errors.h"
#include "platform/screen.h"
#include "core/console.h"
#include "core/program.h"

namespace kalviro::shell {

namespace {

// The prompts in EnterKeplerian are padded to this same width, so echoed values stand in the
// column where they were typed.
constexpr std::size_t kLabelWidth = 42;
constexpr double kLargestWhole = 2147483647.0;

// Printing in the colour already set.
void Line(core::Program& program, const std::string& text) {
  program.screen().Print(platform::Utf8ToCp437(text));
  program.screen().NewLine();
}

std::string Ask(core::Program& program, const std::string& prompt) {
  program.screen().Print(platform::Utf8ToCp437(prompt));
  std::string answer = core::EditLine(program);
  program.screen().NewLine();
  return answer;
}

// An answer too large for a double counts as 0, so no infinity reaches the record.
double AskNumber(core::Program& program, const std::string& prompt) {
  const double value = common::LeadingNumber(Ask(program, prompt));
  return std::isfinite(value) ? value : 0.0;
}

// Whole numbers are rounded; beyond a 32-bit integer they stop there (the
// line they make is then too long for the reader anyway).
long AskWhole(core::Program& program, const std::string& prompt) {
  // Limiting before lround keeps the result within a 32-bit long: 12.6 gives 13, and 3000000000
  // gives 2147483647.
  const double value = std::fmax(-kLargestWhole, std::fmin(kLargestWhole, AskNumber(program, prompt)));
  return std::lround(value);
}

// The first characters of the answer, the first upper-cased, blank-filled.
std::string AskText(core::Program& program, const std::string& prompt, std::size_t width) {
  // Cut first and padded last, so the field has exactly width characters: with a width of 8, "iss"
  // becomes "Iss" and five blanks.
  std::string text = Ask(program, prompt).substr(0, width);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  text.resize(width, ' ');
  return text;
}

void Echo(core::Program& program, std::string label, const std::string& value) {
  label.resize(kLabelWidth, ' ');
  Line(program, label + value);
}

void ShowLines(core::Program& program, const elements::TwoLineText& lines) {
  core::UseRole(program, common::ColourRole::kLightGreen);
  Line(program, "");
  Line(program, lines.name);
  Line(program, lines.line1);
  Line(program, lines.line2);
  Line(program, "");
}

// The file goes to the element directory; an existing one is replaced.
void WriteElementFile(core::Program& program, const std::string& name, const elements::TwoLineText& lines) {
  const std::string path = program.settings.elementDirectory + name;
  std::string reason;
  try {
    const auto outcome = program.platform.files.WriteFileAtomic(
        path, lines.name + "\r\n" + lines.line1 + "\r\n" + lines.line2 + "\r\n");
    reason = outcome.refusal;
  } catch (const platform::FatalError& error) {
    reason = error.what();
  }
  if (reason.empty()) return;
  core::PrintRole(program, common::ColourRole::kLightRed, "Cannot write file " + name + " (" + reason + ")");
  program.screen().NewLine();
  core::AnyKeyPrompt(program);
}

}  // namespace

// Reads the compact form of a two-line file, with the decimal point implied in front and the power
// of ten in the last two characters: "12345-3" gives .12345 times 10 to the power -3, or
// 0.00012345. Empty text gives 0.
double ExponentEntry(const std::string& text) {
  if (text.empty()) return 0.0;
  const double mantissa = common::LeadingNumber("." + text.substr(0, 5));
  const double power = common::LeadingNumber(text.size() >= 2 ? text.substr(text.size() - 2) : text);
  const double value = mantissa * std::pow(10.0, power);
  return std::isfinite(value) ? value : 0.0;
}

// Each answer is a statement of its own, which fixes the order of the prompts. An empty text
// answer becomes blanks.
elements::KeplerianRecord EnterKeplerian(core::Program& program, bool showIntro) {
  if (showIntro) {
    for (const char* text : {"Enter 2-LINE ELEMENTS", "", "Enter the required data as prompted. Most essential data is",
                             "so-called Keplerian Orbital Data available to amateur radio",
                             "enthusiasts. Other data may be inserted if available or may",
                             "be omitted if not. Accuracy may be affected, see documentation.", ""})
      Line(program, text);
  }
  elements::KeplerianRecord r;
  r.satelliteName = AskText(program, "Enter Satellite Name (15 chars max):      ", 15);
  r.noradNumber = AskWhole(program, "Enter NORAD Number (NNNNN):               ");
  r.designation = AskText(program, "Enter IAU Designation (8 chars max):      ", 8);
  // Year and day share one number: 98001.5 is noon on the first day of 1998.
  r.epoch = AskNumber(program, "Enter Epoch Time (YYDDD.TTTTTTTT):        ");
  r.elementSetNumber = AskWhole(program, "Enter Element Set Number (NNN):           ");
  r.inclination = AskNumber(program, "Enter Inclination (DDD.DDDD):             ");
  r.raan = AskNumber(program, "Enter RA of Ascend Node (DDD.DDDD):       ");
  // Read as an ordinary number, so the decimal point has to be typed, although the two-line format
  // leaves it out.
  r.eccentricity = AskNumber(program, "Enter Eccentricity (.NNNNNNN):            ");
  r.argPerigee = AskNumber(program, "Enter Arg of Perigee (DDD.DDDD):          ");
  r.meanAnomaly = AskNumber(program, "Enter Mean Anomaly (DDD.DDDD):            ");
  r.meanMotion = AskNumber(program, "Enter Mean Motion (NN.NNNNNNNN):          ");
  r.revNumber = AskWhole(program, "Enter Epoch Rev/Orbit (NNN):              ");
  r.meanMotionDot2 = AskNumber(program, "Enter NDOT2 Drag/Decay (.NNNNNNNN):       ");
  r.meanMotionDdot6 = ExponentEntry(Ask(program, "Enter NDDOT6 Drag (NNNNN-N):              "));
  r.bstar = ExponentEntry(Ask(program, "Enter BSTAR (NNNNN-N):                    "));
  return r;
}

// Prints the record and not the typed text, so rounding and cutting can be seen before the file is
// named.
void ShowKeplerian(core::Program& program, const elements::KeplerianRecord& r) {
  using common::FormatPicture;
  using common::PlainNumber;
  Line(program, "Satellite Data has been entered as:");
  Line(program, "");
  char norad[32];
  // Pads to five digits, so 5 shows as 00005; 32 bytes hold any long with its sign.
  std::snprintf(norad, sizeof norad, "%05ld", r.noradNumber);
  Echo(program, "Satellite Name (15 chars max):", r.satelliteName);
  Echo(program, "NORAD Number (NNNNN):", norad);
  Echo(program, "IAU Designation (8 chars max):", r.designation);
  Echo(program, "Epoch Time (YYDDD.TTTTTTTT):", FormatPicture("#####.########", r.epoch));
  Echo(program, "Element Set Number (NNN):", PlainNumber(static_cast<double>(r.elementSetNumber)));
  Echo(program, "Inclination (DDD.DDDD):", FormatPicture("###.####", r.inclination));
  Echo(program, "RA of Ascend Node (DDD.DDDD):", FormatPicture("###.####", r.raan));
  Echo(program, "Eccentricity (.NNNNNNN):", FormatPicture(".#######", r.eccentricity));
  Echo(program, "Arg of Perigee (DDD.DDDD):", FormatPicture("###.####", r.argPerigee));
  Echo(program, "Mean Anomaly (DDD.DDDD):", FormatPicture("###.####", r.meanAnomaly));
  Echo(program, "Mean Motion (NN.NNNNNNNN):", FormatPicture("##.########", r.meanMotion));
  Echo(program, "Epoch Rev/Orbit (NNN):", PlainNumber(static_cast<double>(r.revNumber)));
  Echo(program, "NDOT2 Drag/Decay (.NNNNNNNN):", FormatPicture(".########", r.meanMotionDot2));
  Echo(program, "NDDOT6 Drag (NNNNN-N):", elements::ExponentField(r.meanMotionDdot6));
  Echo(program, "BSTAR (NNNNN-N):", elements::ExponentField(r.bstar));
}

// Runs the whole conversion. The elements and the finished lines are on the screen before a name
// is asked for, and an empty name leaves without writing anything.
void ConvertKeplerian(core::Program& program) {
  core::UseRole(program, common::ColourRole::kLightGrey);
  core::ClearScreen(program);
  const elements::KeplerianRecord record = EnterKeplerian(program, true);
  core::UseRole(program, common::ColourRole::kGreen);
  core::ClearScreen(program);
  ShowKeplerian(program, record);
  const elements::TwoLineText lines = WriteTwoLine(record);
  ShowLines(program, lines);
  std::string name = Ask(program, "Enter FILENAME for 2-Line Elements:  ");
  // Keeps what stands before the first comma; without a comma, find returns npos and the whole
  // answer stays. Blanks are trimmed afterwards, so those in front of the comma go too.
  name = name.substr(0, name.find(','));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) return;
  // The element-file list offers ".TXT" (and ".TLE") files only: a name typed
  // without an extension gets ".TXT", so the new file can be picked there.
  if (core::SplitPath(name).extension.empty()) name += elements::kDefaultElementExtension;
  WriteElementFile(program, name, lines);
}

}  // namespace kalviro::shell
