#pragma once
// The file list of the element-file dialogue: which names it holds, where each
// entry stands on the screen, and how the navigation keys move the highlight.

#include <string>
#include <vector>

#include "common/adapter_class.h"

namespace kalviro::platform {
class Files;
}

namespace kalviro::elements {

inline constexpr int kMaxListedFiles = 210;
inline constexpr int kFirstListRow = 9;
inline constexpr int kListColumnWidth = 15;
inline constexpr const char* kDefaultElementExtension = ".TXT";
inline constexpr const char* kSecondElementExtension = ".TLE";

// The names of a directory matching name + extension, followed, with
// withSecondExtension, by those matching name + ".TLE"; at most 210 in all
// (the first found), then sorted ascending.
std::vector<std::string> ListElementFiles(const platform::Files& files, const std::string& directory,
                                          const std::string& namePattern, const std::string& extension,
                                          bool withSecondExtension);

// Rows of the dialogue's text screen for an adapter: 25 on CGA and Hercules,
// 43 on EGA, 50 on VGA.
int ElementDialogueRows(common::Adapter adapter);

struct ListPosition {
  int row = 0;
  int column = 0;
};
// Entry i (from 1) on a screen of the given rows.
ListPosition EntryPosition(int entry, int screenRows);

// The entry a navigation key leads to from the highlighted one (0: none yet,
// in which case the keys start from entry 1), kept within 1..count; -1 when
// the key is no navigation key.
int NavigateList(const std::string& key, int highlighted, int count, int screenRows);

}  // namespace kalviro::elements
