/*
 * Supplies the element-file dialogue with its sorted names, the screen place of each entry and the
 * effect of the movement keys. Entries count from 1 and run down one column before the next
 * begins. EntryPosition and NavigateList work out the column height in the same way and must stay
 * in step, or Left and Right would no longer keep to the same row.
 */
#include "elements/element_file_list.h"

#include <algorithm>
#include <cctype>

#include "common/settings.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace kalviro::elements {

namespace {

constexpr int kPageStep = 10;  // PgUp / PgDn

// Ascending as the user reads names: letter case aside, then by the bytes so
// that the order is total.
bool ListedBefore(const std::string& a, const std::string& b) {
  const std::string ua = common::Upper(a);
  const std::string ub = common::Upper(b);
  return ua != ub ? ua < ub : a < b;
}

void Append(const platform::Files& files, const std::string& directory, const std::string& pattern,
            std::vector<std::string>& names) {
  for (const auto& entry : files.List(directory, pattern)) {
    // The limit covers both extensions together and applies before sorting, so the order in which
    // List returns files decides which names fit.
    if (static_cast<int>(names.size()) >= kMaxListedFiles) return;
    // A file that matches both patterns is listed once.
    if (std::find(names.begin(), names.end(), entry.name) == names.end()) names.push_back(entry.name);
  }
}

}  // namespace

std::vector<std::string> ListElementFiles(const platform::Files& files, const std::string& directory,
                                          const std::string& namePattern, const std::string& extension,
                                          bool withSecondExtension) {
  std::vector<std::string> names;
  Append(files, directory, namePattern + extension, names);
  if (withSecondExtension) Append(files, directory, namePattern + kSecondElementExtension, names);
  std::stable_sort(names.begin(), names.end(), ListedBefore);
  return names;
}

int ElementDialogueRows(common::Adapter adapter) {
  switch (adapter) {
    case common::Adapter::kEga: return 43;
    case common::Adapter::kVga: return 50;
    case common::Adapter::kCga:
    case common::Adapter::kHercules: break;
  }
  // CGA and Hercules leave the switch and share the 25-row text screen.
  return 25;
}

ListPosition EntryPosition(int entry, int screenRows) {
  // Counts the rows from the first list row down to the bottom one, and at least 1 so that the
  // divisions below never meet zero.
  const int perColumn = std::max(1, screenRows - (kFirstListRow - 1));
  // Entry perColumn + 1 has remainder 0 and quotient 1, so it opens the second column at the first
  // list row.
  return {(entry - 1) % perColumn + kFirstListRow, kListColumnWidth * ((entry - 1) / perColumn) + 1};
}

int NavigateList(const std::string& key, int highlighted, int count, int screenRows) {
  namespace keys = platform::keys;
  const int perColumn = std::max(1, screenRows - (kFirstListRow - 1));
  // A highlight below 1 means none yet; then every movement key except End goes to entry 1.
  const int from = highlighted < 1 ? 1 : highlighted;
  int to = 0;
  if (key == keys::kHome) {
    to = 1;
  } else if (key == keys::kEnd) {
    to = count;
  } else if (key == keys::kDown) {
    to = highlighted < 1 ? 1 : from + 1;
  } else if (key == keys::kUp) {
    to = highlighted < 1 ? 1 : from - 1;
  } else if (key == keys::kRight) {
    to = highlighted < 1 ? 1 : from + perColumn;
  } else if (key == keys::kLeft) {
    to = highlighted < 1 ? 1 : from - perColumn;
  } else if (key == keys::kPgDn) {
    to = highlighted < 1 ? 1 : from + kPageStep;
  } else if (key == keys::kPgUp) {
    to = highlighted < 1 ? 1 : from - kPageStep;
  } else {
    // Not a movement key: -1 can't be an entry, so the caller can tell it apart.
    return -1;
  }
  // Moves stop at the ends without wrapping: PgDn from 25 in a list of 30 gives 35, cut to 30. An
  // empty list still gives 1.
  return std::clamp(to, 1, std::max(1, count));
}

}  // namespace kalviro::elements
