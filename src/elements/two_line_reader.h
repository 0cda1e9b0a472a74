#pragma once
// Reading one element set's line 1 and line 2 from an open element file, with
// the result codes the element-file dialogue acts on.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace kalviro::platform {
class InputFile;
class Screen;
}  // namespace kalviro::platform

namespace kalviro::elements {

// setResult codes.
inline constexpr int kSetRead = 0;
inline constexpr int kSetLine1Bad = -1;        // length not 69, or not beginning with "1"
inline constexpr int kSetLine1Checksum = -2;   // decoded nonetheless
inline constexpr int kSetLine2Bad = -3;        // length not 69, or not beginning with "2"
inline constexpr int kSetLine2Checksum = -4;   // decoded nonetheless
inline constexpr int kSetBothChecksums = -6;   // decoded nonetheless
inline constexpr int kSetNotFound = 2;         // end of file without a matching set
inline constexpr int kSetEndBeforeLine1 = 3;
inline constexpr int kSetEndBeforeLine2 = 4;
inline constexpr int kSetUpdatesDone = 10;

// Whether a setResult leaves a decoded set that may be offered (possibly with a
// bad-checksum note).
bool SetUsable(int setResult);
// The accept screen's note for a checksum code, or "" for any other code.
std::string ChecksumNote(int setResult);

// Longest line the reader keeps; anything longer is too long either way.
inline constexpr std::size_t kMaxElementLineLength = 1024;

// Receives the reader's messages, one printed line each ("" is an empty line).
using ReaderNote = std::function<void(std::string_view)>;

struct SetLinesOptions {
  // Line 1 when the caller has read it already (the catalogue-number search).
  std::optional<std::string> line1;
  // How many "Latest" lines may stand before line 1 (-1: any number).
  int latestLinesToSkip = -1;
};

// Called after a name line has been read and matched: reads line 1 (skipping
// "Latest" lines), validates and decodes it, then line 2, storing both texts
// in the set, and gives the setResult.
int ReadSetLines(platform::InputFile& file, ElementSet& set, const ReaderNote& note,
                 const SetLinesOptions& options = {});
// The same, printing its messages on the screen.
int ReadSetLines(platform::InputFile& file, ElementSet& set, platform::Screen& screen,
                 const SetLinesOptions& options = {});

}  // namespace kalviro::elements
