#pragma once
// "kalviro update": fetches current two-line element files into the start-up
// directory, where the element-file dialogue lists them. A file is replaced
// only, and atomically, by a download that passes the element checks.

#include <ostream>
#include <string>
#include <vector>

namespace kalviro::elements {

struct ElementGroup {
  const char* name;         // the source's group name, also the file's stem
  const char* description;
};

// The groups fetched when none is named.
const std::vector<ElementGroup>& DefaultElementGroups();
// The text of "kalviro update --help".
std::string UpdateUsage();

// args: the words after "update"; defaultDirectory: the start-up directory the
// program would use. Returns the exit status: 0 when every file is current,
// 1 when any could not be brought up to date (its old copy untouched), 2 for
// bad arguments.
int RunUpdateCommand(const std::vector<std::string>& args, const std::string& defaultDirectory, std::ostream& out,
                     std::ostream& err);

}  // namespace kalviro::elements
