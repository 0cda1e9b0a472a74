/*
 * Runs the data output dialogue and routes the tracking loop's calls to the record writer. Setup
 * loops over a summary of the settings and a Y/N/X question: N goes through InputDialogue and back
 * to the summary, while accepting opens the channel before records or pass predictions can use it.
 * The answers go straight into the program's settings and the channel and timer window into its
 * DataOutputState, so both outlast the dialogue. One number, dataCode, carries the data set in its
 * units digit and an option in its tens digit: the length unit for sets 4 to 7, the time zone for
 * set 9.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "common/calendar.h"
#include "common/number_text.h"
#include "output/data_output.h"
#include "output/data_output_writer.h"
#include "output/data_records.h"
#include "core/output_channel.h"
#include "output/pass_predictions.h"
#include "platform/keys.h"
#include "core/console.h"
#include "core/program.h"
#include "core/program_clock.h"

namespace kalviro::output {

namespace {

using core::Program;

constexpr int kLabelColumn = 10;
constexpr int kValueColumn = 40;
constexpr common::ColourRole kPromptRole = common::ColourRole::kLightGreen;
constexpr int kMinInterval = 1;
constexpr int kMaxInterval = 900;
constexpr double kSecondsPerDay = 86400.0;

// Indexed by data set number. An empty text marks a number that has no data set (0 and 8), which
// ShowSummary tests for, so the positions must not shift.
const char* const kShortFormats[] = {
    "",
    "1 = Azimuth, Elevation, Range",
    "2 = Latitude, Longitude, Orbit Altitude",
    "3 = Right Ascension, Declination",
    "4 = Ascending Node X-Y-Z State Vector",
    "5 = Precision X-Y-Z State Vector",
    "6 = Precision X-Y-Z State Vector",
    "7 = Precision X-Y-Z State Vector",
    "",
    "9 = Tabular Line-of-Sight Predictions",
};
const char* const kLongFormats[] = {
    "",
    "1 = Azimuth, Elevation, Range",
    "2 = Latitude, Longitude, Orbit Altitude",
    "3 = Right Ascension, Declination",
    "4 = Ascending Node X-Y-Z State Vector",
    "5 = Precision X-Y-Z State Vector (2-Line Data)",
    "6 = Precision X-Y-Z State Vector (Comma Delimited)",
    "7 = Precision X-Y-X State Vector (Labeled Data)",
    "",
    "9 = Tabular Line-of-Sight Predictions",
};

// Sets 4 and 9 take no interval, so the rows below the data format move up for them in the summary
// and the dialogue.
bool HasInterval(int dataSet) { return (dataSet >= 1 && dataSet <= 3) || (dataSet >= 5 && dataSet <= 7); }
bool HasUnits(int dataSet) { return dataSet >= 4 && dataSet <= 7; }
bool IsSerial(int device) { return device == core::kDeviceCom1 || device == core::kDeviceCom2; }

// The cast to unsigned char is needed because toupper is undefined for negative char values, which
// extended characters can be.
std::string Upper(std::string key) {
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::string ReadKeyAt(Program& program, int row, int column) {
  program.screen().Locate(row, column);
  return Upper(core::WaitKey(program));
}

std::string ReadLineAt(Program& program, int row, int column) {
  program.screen().Locate(row, column);
  program.screen().SetCursorVisible(true);
  return Upper(core::EditLine(program));
}

// Tens digit 1 of a set 9 code means local time and any other value UTC: 19 gives the clock's zone
// label, 9 the UTC label.
std::string ZoneLabelOf(const common::ProgramClock& clock, const common::Settings& settings, int tensDigit) {
  return tensDigit == 1 ? clock.zoneLabel : settings.utcLabel;
}

// Callers pass a window time less its display offset, which can fall outside one day, hence the
// wrap before formatting.
std::string WindowTime(double seconds) { return common::TimeText(common::WrapSeconds(seconds)); }

// Besides drawing, this settles the settings: the device is replaced by what DeviceOf makes of it
// and a speed of 0 becomes 9600, so the steps after it work with the values shown.
void ShowSummary(Program& program) {
  common::DataOutputSettings& d = program.settings.dataOutput;
  d.device = core::DeviceOf(d);
  if (d.portSpeed == 0) d.portSpeed = 9600;
  const core::DataOutputState& out = program.dataOutput;
  const int dataSet = DataSetOf(d.dataCode);
  const int tens = TensDigitOf(d.dataCode);
  core::ClearScreen(program);
  auto row = [&](int r, const std::string& label, const std::string& value) {
    core::PrintAt(program, r, kLabelColumn, kPromptRole, label);
    core::PrintAt(program, r, kValueColumn, kPromptRole, value);
  };
  core::PrintAt(program, 2, kLabelColumn, kPromptRole, "MERIDANE PLUS Data Output Parameters:");
  row(4, "Data Output:", core::DeviceName(d.device));
  if (IsSerial(d.device)) row(5, "COM Speed:", std::to_string(d.portSpeed) + " (8,N,1)");
  // The range test must come first, as it keeps the table index within 0 to 9. A set without a
  // text, such as 8, is shown as its bare number.
  const bool known = dataSet >= 1 && dataSet <= 9 && kShortFormats[dataSet][0] != '\0';
  row(6, "Data Format:", known ? kShortFormats[dataSet] : std::to_string(dataSet));
  if (dataSet == 9) core::PrintAt(program, 7, 44, kPromptRole, "(Using" + ZoneLabelOf(program.clock, program.settings, tens) + " for times)");
  if (HasInterval(dataSet)) {
    std::string value = std::to_string(d.intervalSeconds) + " seconds";
    // Only an armed window is shown with its times. They are stored as local seconds, so the
    // display offset is taken off again to show them in the zone they were typed in.
    if (out.window == core::OutputWindow::armed) {
      value += ", " + WindowTime(out.windowStart - out.windowDisplayOffset) + "-" +
               WindowTime(out.windowStop - out.windowDisplayOffset) + out.windowZoneLabel;
    } else {
      value += " (continuous)";
    }
    row(7, "Data Interval:", value);
  }
  if (HasUnits(dataSet)) {
    static const char* const kUnitNames[] = {"Kilometers", "Feet", "Nautical Miles"};
    const char* suffix = dataSet == 5 ? ", Double Line" : dataSet == 6 ? ", Comma-Delimited" : ", Multi-Line Labeled";
    // Set 4 has no interval line, so its units take row 7. A tens digit above 2 is shown as
    // kilometres, which keeps the index inside the three names.
    row(dataSet == 4 ? 7 : 8, "Data Units:", std::string(kUnitNames[tens <= 2 ? tens : 0]) + suffix);
  }
}

// One window time as typed: empty keeps the old value; a time in UTC (final
// "U" or "G", or the start's choice) is turned into local time.
void EnterWindowTime(Program& program, int row, const char* prompt, const char* hint, bool isStart, bool& utc,
                     double& value) {
  core::DataOutputState& out = program.dataOutput;
  core::PrintAt(program, row, kLabelColumn, kPromptRole, prompt);
  core::PrintAt(program, row + 1, 12, kPromptRole, hint);
  const std::string line = ReadLineAt(program, row, kValueColumn);
  const core::ParsedTime parsed = core::ParseTime(line);
  // A text that is no time keeps the old value, as an empty one does.
  if (isStart) {
    // The start time fixes the zone for the whole window: the flag passed back through utc is used
    // for the stop time, and the label and offset stored here serve both displays. Without a valid
    // time all of them stay as they were.
    if (parsed.kind > 0) {
      utc = parsed.kind == 2;
      out.windowZoneLabel = utc ? program.settings.utcLabel : program.clock.zoneLabel;
      out.windowDisplayOffset = utc ? program.clock.zoneOffsetSeconds : 0.0;
      value = parsed.hours * 3600.0 + (utc ? program.clock.zoneOffsetSeconds : 0.0);
    }
  } else if (parsed.kind <= 0) {
    // The stop time falls back to the start time, so the start must have been entered first. That
    // value is already local, and no zone offset is added.
    value = out.windowStart;
  } else {
    value = parsed.hours * 3600.0 + (utc ? program.clock.zoneOffsetSeconds : 0.0);
  }
  // Brings the time into 0 to 86400 seconds, with the end excluded. The inner fmod keeps the sign,
  // so a day is added before the outer one: 03:00 UTC with an offset of -18000 is 10800 - 18000 =
  // -7200, which becomes 79200, or 22:00 local.
  value = std::fmod(std::fmod(value, kSecondsPerDay) + kSecondsPerDay, kSecondsPerDay);
  core::ClearRow(program, row + 1);
  core::PrintAt(program, row, kValueColumn, common::ColourRole::kWhite, WindowTime(value - out.windowDisplayOffset) + out.windowZoneLabel);
}

// Asks for device, speed, data set and then the options of that set. Each answer is stored at once
// and there is no cancel, so a later question can rely on the earlier ones and Setup's next
// summary shows the result.
void InputDialogue(Program& program) {
  common::DataOutputSettings& d = program.settings.dataOutput;
  core::DataOutputState& out = program.dataOutput;
  // Output.
  core::PrintAt(program, 12, kLabelColumn, kPromptRole, "Select Output [F,p,1,2]:");
  const char* const kChoices[] = {"F = File KALVIRO.LOG", "P = Printer LPT1:", "1 = Serial Port COM1:",
                                  "2 = Serial Port COM2:"};
  for (int i = 0; i < 4; ++i) core::PrintAt(program, 13 + i, 12, kPromptRole, kChoices[i]);
  const std::string output = ReadKeyAt(program, 12, kValueColumn);
  // Any key other than 1, 2 or P, Enter included, selects the file.
  d.device = output == "1" ? core::kDeviceCom1 : output == "2" ? core::kDeviceCom2 : output == "P" ? core::kDevicePrinter : core::kDeviceFile;
  core::PrintAt(program, 12, kValueColumn, common::ColourRole::kWhite, d.device == core::kDeviceFile ? "File = KALVIRO.LOG" : core::DeviceName(d.device));
  for (int r = 13; r <= 16; ++r) core::ClearRow(program, r);
  for (int r = 10; r <= 11; ++r) core::ClearRow(program, r);
  // Speed.
  if (IsSerial(d.device)) {
    core::PrintAt(program, 13, kLabelColumn, kPromptRole, "Select DATA RATE [9600]:");
    core::PrintAt(program, 14, 12, kPromptRole, "(300, 1200, 2400, 9600)");
    const std::string speed = ReadKeyAt(program, 13, kValueColumn);
    // One key is read, so the first digit stands for the whole rate: 3 for 300, 1 for 1200, 2 for
    // 2400, and anything else gives 9600.
    d.portSpeed = speed == "3" ? 300 : speed == "1" ? 1200 : speed == "2" ? 2400 : 9600;
    core::PrintAt(program, 13, kValueColumn, common::ColourRole::kWhite, std::to_string(d.portSpeed));
    core::ClearRow(program, 14);
  }
  // Data set.
  if (d.dataCode == 0) d.dataCode = 1;
  const int oldSet = DataSetOf(d.dataCode);
  core::PrintAt(program, 14, kLabelColumn, kPromptRole, "Select Data to Output [" + std::to_string(oldSet) + "]:");
  const int kListed[] = {1, 2, 3, 4, 5, 6, 7, 9};
  for (int i = 0; i < 8; ++i) core::PrintAt(program, 15 + i, 12, kPromptRole, kLongFormats[kListed[i]]);
  const std::string set = ReadKeyAt(program, 14, kValueColumn);
  if (set.size() == 1 && set[0] >= '1' && set[0] <= '4') {
    // Storing the bare digit drops the tens digit, so set 4 starts again in kilometres.
    d.dataCode = set[0] - '0';
  } else if (set.size() == 1 && set[0] >= '5' && set[0] <= '7') {
    // The tens digit is kept only between sets 5 to 7, where it means the unit: 25 followed by key
    // 6 gives 26. Coming from set 9 it would be a time zone, so 19 followed by 6 gives plain 6.
    d.dataCode = (oldSet >= 5 && oldSet <= 7 ? TensDigitOf(d.dataCode) * 10 : 0) + (set[0] - '0');
  } else if (set == "9") {
    // Likewise the zone survives only from set 9 to itself, so a unit digit is not read as a zone:
    // 16 becomes 9, while 19 stays 19. A key that is not listed leaves the code alone.
    d.dataCode = (oldSet == 9 ? TensDigitOf(d.dataCode) * 10 : 0) + 9;
  }
  const int dataSet = DataSetOf(d.dataCode);
  for (int r = 15; r <= 22; ++r) core::ClearRow(program, r);
  core::PrintAt(program, 14, kValueColumn, common::ColourRole::kWhite, kShortFormats[dataSet]);

  if (dataSet == 9) {
    const std::string utcLabel = program.settings.utcLabel;
    const std::string localLabel = program.clock.zoneLabel;
    const std::string current = ZoneLabelOf(program.clock, program.settings, TensDigitOf(d.dataCode));
    // Zone labels are joined on without a space, so they have to bring one as their first
    // character. It is cut off inside the brackets, and the letter to press is the label's second
    // character.
    core::PrintAt(program, 15, kLabelColumn, kPromptRole,
                   "Use" + utcLabel + " or" + localLabel + " time [" + current.substr(current.empty() ? 0 : 1) + "]:");
    core::PrintAt(program, 16, 12, kPromptRole, "(Use LEFT LETTER of abbreviation to select);");
    const std::string zone = ReadKeyAt(program, 15, kValueColumn);
    const char localLetter = localLabel.size() > 1 ? localLabel[1] : 'L';
    if (zone == "U" || zone == "G") {
      d.dataCode = 9;
    } else if (zone.size() == 1 && zone[0] == localLetter) {
      d.dataCode = 19;
    }
    core::ClearRow(program, 16);
    // Set 9 has neither interval nor units, so nothing is left to ask.
    return;
  }
  int unitsRow = 15;
  if (HasInterval(dataSet)) {
    core::PrintAt(program, 15, kLabelColumn, kPromptRole,
                   "Data Interval (secs) [" + std::to_string(d.intervalSeconds) + "]:");
    core::PrintAt(program, 16, 12, kPromptRole, "(Min = 1 sec, Max = 900 secs; Add 'T' for timer)");
    const std::string line = ReadLineAt(program, 15, kValueColumn);
    core::ClearRow(program, 16);
    const double typed = common::LeadingNumber(line);
    if (!line.empty() && typed != 0.0) {
      // The limits are applied before the conversion, so a huge entry cannot overflow the int:
      // 2000 gives 900 and 0.5, truncated to 0, gives 1. An entry read as 0 keeps the old
      // interval.
      d.intervalSeconds = static_cast<int>(std::clamp(std::trunc(typed), double{kMinInterval}, double{kMaxInterval}));
    }
    // The trailing blanks wipe what was typed, which can be longer than the number now shown, such
    // as a final T.
    core::PrintAt(program, 15, kValueColumn, common::ColourRole::kWhite, std::to_string(d.intervalSeconds) + std::string(20, ' '));
    const bool timer = !line.empty() && line.back() == 'T';
    // An interval without the timer makes the output continuous again.
    if (!timer && out.window == core::OutputWindow::finished) out.window = core::OutputWindow::none;
    unitsRow = 16;
    if (timer) {
      // If the start time is left empty the previous window's zone still holds, and a non-zero
      // display offset shows that it was UTC. With a zone offset of 0 both readings give the same
      // seconds.
      bool utc = out.windowDisplayOffset != 0.0;
      EnterWindowTime(program, 16, "Start Time (HH:MM:SS):", "(Add 'U' or 'G' for UTC/GMT)", true, utc,
                      out.windowStart);
      EnterWindowTime(program, 17, "Stop Time (HH:MM:SS):", "(Press ENTER for Stop Time = Start Time)", false, utc,
                      out.windowStop);
      out.window = core::OutputWindow::armed;
      unitsRow = 18;
    }
  }
  if (HasUnits(dataSet)) {
    const int tens = TensDigitOf(d.dataCode);
    const char* const kUnitChoices[] = {"KM,ft,nm", "km FT,nm", "km,ft,NM"};
    core::PrintAt(program, unitsRow, kLabelColumn, kPromptRole,
                   std::string("Data Units [") + kUnitChoices[tens <= 2 ? tens : 0] + "]:");
    core::PrintAt(program, unitsRow + 1, 12, kPromptRole, "(Press 1st letter to select)");
    const std::string unit = ReadKeyAt(program, unitsRow, kValueColumn);
    // Enter keeps the unit. Any other key sets one, with kilometres for all but F and N: N for set
    // 6 stores 26.
    if (unit != platform::keys::kEnter) {
      const int newTens = unit == "F" ? 1 : unit == "N" ? 2 : 0;
      d.dataCode = newTens * 10 + dataSet;
    }
    core::ClearRow(program, unitsRow + 1);
  }
}

// Opens the channel and writes its header; false (after the message and the
// any-key wait) when the device cannot be opened.
bool OpenAndAnnounce(Program& program) {
  common::DataOutputSettings& d = program.settings.dataOutput;
  core::DataOutputState& out = program.dataOutput;
  // A channel still open is used again without a second header. Setup closes it on N and X, so
  // changed settings lead to a new one.
  if (out.channel) return true;
  std::string reason;
  out.channel = core::OutputChannel::Open(program.platform, d, &reason);
  if (!out.channel) {
    core::ClearRow(program, 10);
    core::PrintAt(program, 10, kLabelColumn, common::ColourRole::kLightRed, "ERROR OPENING " + core::DeviceName(core::DeviceOf(d)) + "-- ACTION CANCELLED!");
    core::PrintAt(program, 11, kLabelColumn, common::ColourRole::kLightRed, "(" + reason + ")");
    program.screen().Locate(12, kLabelColumn);
    core::UseRole(program, common::ColourRole::kYellow);
    core::AnyKeyPrompt(program);
    return false;
  }
  std::string header;
  if (out.channel->IsFile()) header += "\r\n";
  header += "MERIDANE PLUS Data Output to " + core::OpenName(d) + ", Data =" + common::PlainNumber(d.dataCode) + "\r\n";
  // The blank line comes before the header in a file but after it on the printer and the serial
  // ports.
  if (!out.channel->IsFile()) header += "\r\n";
  out.channel->Write(header);
  out.stoppedReason.clear();
  return true;
}

// Returns the result of PredictPasses for set 9 and 0 on the other ways out, including a device
// that failed to open.
int Setup(Program& program) {
  for (;;) {
    ShowSummary(program);
    core::PrintAt(program, 9, kLabelColumn, kPromptRole, "Accept Parameters [Y,n,x]:");
    const std::string key = ReadKeyAt(program, 9, kValueColumn);
    const int dataSet = DataSetOf(program.settings.dataOutput.dataCode);
    if (key == "N") {
      core::PrintAt(program, 9, kValueColumn, common::ColourRole::kWhite, "No");
      // The channel was opened with the old settings, so it is closed before the dialogue changes
      // them.
      program.dataOutput.channel.reset();
      InputDialogue(program);
      continue;
    }
    // For set 9, X gives up only the device: with the channel closed the predictions still run, on
    // the screen alone. For the other sets it leaves the dialogue.
    if (key == "X") {
      program.dataOutput.channel.reset();
      if (dataSet != 9) {
        core::PrintAt(program, 9, kValueColumn, common::ColourRole::kWhite, "EXIT");
        return 0;
      }
      core::PrintAt(program, 9, kValueColumn, common::ColourRole::kWhite, "Screen ONLY");
      return PredictPasses(program);
    }
    // Every key but N and X accepts, Enter included.
    core::PrintAt(program, 9, kValueColumn, common::ColourRole::kWhite, "Yes");
    core::PrintAt(program, 10, kLabelColumn, kPromptRole, "Data Output Setup:");
    core::PrintAt(program, 10, kValueColumn, common::ColourRole::kWhite, core::DeviceName(core::DeviceOf(program.settings.dataOutput)));
    if (!OpenAndAnnounce(program)) return 0;
    if (dataSet != 9) {
      // The records are written later by the tracking loop, so accepting only resynchronises the
      // writer here.
      ResyncDataOutput(program);
      return 0;
    }
    return PredictPasses(program);
  }
}

}  // namespace

int RunDataOutput(Program& program, int mode) {
  if (mode == kDataOutputResync) {
    ResyncDataOutput(program);
    return 0;
  }
  if (mode == kDataOutputWrite) {
    WriteDataOutput(program);
    return 0;
  }
  // Any mode other than the two above opens the dialogue, the one path that can return a shown
  // pass.
  return Setup(program);
}

void RestoreClockAfterPass(core::DataOutputState& out, common::ProgramClock& clock) {
  // The flag makes this harmless when no pass was shown, and clearing it below keeps a second call
  // from overwriting an offset set since then.
  if (!out.passClockTemporary) return;
  clock.simulatedOffsetDays = out.savedOffsetDays;
  out.passClockTemporary = false;
  // Has to follow the assignment above, so that it works from the restored offset.
  core::SplitOffset(clock);
}

}  // namespace kalviro::output
