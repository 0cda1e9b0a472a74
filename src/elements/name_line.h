#pragma once
// The lines of an element file that are not line 1 or line 2: blank lines,
// heading lines ("-..."), the "Latest" notes some sources put before line 1,
// and the name line (line 0) with its cleaning.

#include <string>
#include <string_view>

namespace kalviro::elements {

enum class FileLineKind {
  skipped,  // empty, or beginning with a blank
  heading,  // beginning with "-"
  name,     // anything else where a name line is expected
};
FileLineKind ClassifyFileLine(std::string_view line);

// A line whose first six characters are "Latest", skipped before line 1.
bool IsLatestLine(std::string_view line);

// Codes 128 and above lose 128, codes below 32 become blanks, and the text is
// padded with blanks to at least 15 characters. With removeSatId a leading
// "SAT ID = " goes first (the automatic update keeps it).
std::string CleanNameLine(std::string_view line, bool removeSatId = true);

struct SetNames {
  std::string satelliteName;  // first 15 characters
  std::string matchName;      // first 22, trailing blanks removed, in the file's case
};
// The names of a cleaned name line.
SetNames NamesOf(std::string_view cleanedName);

}  // namespace kalviro::elements
