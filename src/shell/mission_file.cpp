#include "shell/mission_file.h"

#include <cmath>
#include <optional>

#include "common/calendar.h"
#include "common/number_text.h"
#include "common/record_reader.h"
#include "platform/errors.h"
#include "shell/write_refusal.h"

namespace kalviro::shell {

namespace {

constexpr std::size_t kKeyLength = 5;  // catalogueText
constexpr const char* kLineEnd = "\r\n";
// A mission file beyond this is left alone rather than rewritten through memory.
constexpr std::size_t kLargestMissionFileBytes = 64u << 20;

std::string StartupName(const core::Program& program, const char* name) {
  std::string directory = program.platform.files.StartDirectory();
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory + name;
}

// The launch time a record line gives for a catalogue number, or 0 when the
// line is for another satellite or holds no usable instant.
double RecordLaunchTime(std::string_view line, double catalogueNumber) {
  common::RecordReader reader(line);
  double key = 0.0;
  double launchTime = 0.0;
  if (!reader.ReadNumber(key) || key != catalogueNumber) return 0.0;
  if (!reader.ReadNumber(launchTime) || !common::IsCalendarJulianDate(launchTime)) return 0.0;
  return launchTime;
}

// The ordered rewrite, one line at a time: keys above the new one are copied,
// an equal key is replaced, and the new record goes before the first key below.
class RecordPlacer {
 public:
  RecordPlacer(std::string key, double launchTime)
      : key_(std::move(key)), record_(MissionRecordLine(key_, launchTime) + kLineEnd) {}

  std::string Place(std::string_view line) {
    const std::string_view lineKey = line.substr(0, kKeyLength);
    const std::string copy = std::string(line) + kLineEnd;
    if (lineKey > key_) return copy;
    if (lineKey == key_) return TakeRecord();
    return TakeRecord() + copy;
  }
  std::string Finish() { return TakeRecord(); }

 private:
  std::string TakeRecord() {
    if (written_) return "";
    written_ = true;
    return record_;
  }
  std::string key_;
  std::string record_;
  bool written_ = false;
};

std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string MissionRecordLine(const std::string& catalogueText, double launchTime) {
  return catalogueText + "," + common::GeneralNumberText(launchTime) + ",0";
}

double LaunchTimeFor(std::string_view missionFileText, double catalogueNumber) {
  while (!missionFileText.empty()) {
    const double launchTime = RecordLaunchTime(NextLine(missionFileText), catalogueNumber);
    if (launchTime != 0.0) return launchTime;
  }
  return 0.0;
}

std::string MissionFileWithRecord(std::string_view missionFileText, const std::string& catalogueText,
                                  double launchTime) {
  RecordPlacer placer(catalogueText, launchTime);
  std::string out;
  while (!missionFileText.empty()) out += placer.Place(NextLine(missionFileText));
  return out + placer.Finish();
}

void LookUpLaunch(core::Program& program) {
  common::MissionRecord& m = program.mission;
  m.launchTime = 0.0;
  m.launchDate = 0.0;
  m.launchSeconds = 0.0;
  m.metMode = 0;
  if (!program.missionFilePresent) return;
  const std::optional<std::string> text =
      program.platform.files.ReadFile(StartupName(program, kMissionFileName), kLargestMissionFileBytes);
  if (!text) return;
  const double launchTime = LaunchTimeFor(*text, common::LeadingNumber(m.catalogueText));
  if (launchTime == 0.0) return;
  m.launchTime = launchTime;
  m.launchDate = std::floor(launchTime - 0.5) + 0.5;
  m.launchSeconds = common::WrapSeconds((launchTime - m.launchDate) * 86400.0);
  m.metMode = 1;
}

void RecoverMissionFile(core::Program& program) {
  platform::Files& files = program.platform.files;
  const std::string missionName = StartupName(program, kMissionFileName);
  const std::string temporaryName = StartupName(program, kMissionTemporaryName);
  // A rewrite by an older version removed the file before renaming the new one
  // into place; the new one, complete, is all that is left.
  // Only a file is taken: a directory or a device under the temporary name is
  // no mission file.
  if (!files.Exists(missionName) && files.OpenForReading(temporaryName)) (void)files.Rename(temporaryName, missionName);
}

void StoreLaunch(core::Program& program) {
  platform::Files& files = program.platform.files;
  const common::MissionRecord& m = program.mission;
  const std::string missionName = StartupName(program, kMissionFileName);
  // Looked for even when it was absent at start-up: a file made since then
  // (by the launch entry of another run) is added to, never overwritten.
  const auto original = files.OpenForReading(missionName);
  if (!original && files.Exists(missionName)) {
    // There but not readable as a file: writing a one-record file over it
    // would lose every other launch, and a device must not be written at all.
    ShowWriteRefusal(program, kMissionFileName, "it cannot be read as a file");
    return;
  }
  std::string text;
  std::string_view temporaryName;
  if (original) {
    // Read whole rather than by lines: a line reader cuts long lines, and the
    // rewrite must give back every other record exactly as it was.
    const std::optional<std::string> old = files.ReadFile(missionName, kLargestMissionFileBytes);
    if (!old) {
      ShowWriteRefusal(program, kMissionFileName,
                       original->Size() > kLargestMissionFileBytes ? "it is larger than 64 MiB" : "it could not be read");
      return;
    }
    text = MissionFileWithRecord(*old, m.catalogueText, m.launchTime);
    temporaryName = kMissionTemporaryName;
  } else {
    // A first file goes through a private temporary: a "KALVIRO.$$$" without
    // "KALVIRO.LTD" must always be a complete file (see RecoverMissionFile).
    text = MissionRecordLine(m.catalogueText, m.launchTime) + kLineEnd;
  }
  const auto outcome = files.WriteFileAtomic(missionName, text, temporaryName);
  if (!outcome.written) {
    ShowWriteRefusal(program, kMissionFileName, outcome.refusal);
    return;
  }
  program.missionFilePresent = true;
}

}  // namespace kalviro::shell
