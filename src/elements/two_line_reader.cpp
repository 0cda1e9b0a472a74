#include "elements/two_line_reader.h"

#include "elements/name_line.h"
#include "elements/two_line_columns.h"
#include "elements/two_line_parser.h"
#include "platform/files.h"

namespace kalviro::elements {

namespace {

constexpr std::size_t kLineLength = TwoLineColumns::kLineLength;

// Called only when the length is not 69, so whatever is not longer is shorter; an empty note
// function silences it.
void NoteLength(const ReaderNote& note, int lineNumber, std::size_t length) {
  if (!note) return;
  note("");
  note("Line " + std::to_string(lineNumber) + (length > kLineLength ? " > 69 characters" : " < 69 characters"));
}

}  // namespace

bool SetUsable(int setResult) {
  return setResult == kSetRead || setResult == kSetLine1Checksum || setResult == kSetLine2Checksum ||
         setResult == kSetBothChecksums;
}

std::string ChecksumNote(int setResult) {
  if (setResult == kSetLine1Checksum) return "BAD CHECKSUM in line 1 ignored!";
  if (setResult == kSetLine2Checksum) return "BAD CHECKSUM in line 2 ignored!";
  if (setResult == kSetBothChecksums) return "BAD CHECKSUM in both data lines ignored!";
  return "";
}

int ReadSetLines(platform::InputFile& file, ElementSet& set, const ReaderNote& note,
                 const SetLinesOptions& options) {
  std::string line1;
  if (options.line1) {
    line1 = *options.line1;
  } else {
    int latestLeft = options.latestLinesToSkip;
    for (;;) {
      if (!file.ReadLine(line1, kMaxElementLineLength)) return kSetEndBeforeLine1;
      if (latestLeft == 0 || !IsLatestLine(line1)) break;
      if (latestLeft > 0) --latestLeft;
    }
  }
  int result = kSetRead;
  set.line1Text = line1;
  bool decodeLine1 = true;
  if (line1.size() != kLineLength) {
    result = kSetLine1Bad;
    NoteLength(note, 1, line1.size());
    // A short line is neither tested nor decoded.
    decodeLine1 = line1.size() > kLineLength;
  }
  if (decodeLine1) {
    if (!ChecksumCorrect(line1)) result = kSetLine1Checksum;
    if (ParseLine1(line1, set)) return kSetLine1Bad;
  }

  std::string line2;
  if (!file.ReadLine(line2, kMaxElementLineLength)) return kSetEndBeforeLine2;
  set.line2Text = line2;
  if (line2.size() != kLineLength) {
    result = kSetLine2Bad;
    NoteLength(note, 2, line2.size());
    if (line2.size() < kLineLength) return result;
  }
  if (!ChecksumCorrect(line2)) result = result == kSetLine1Checksum ? kSetBothChecksums : kSetLine2Checksum;
  if (ParseLine2(line2, set)) result = kSetLine2Bad;
  return result;
}

}  // namespace kalviro::elements
