#pragma once
// "kalviro update": fetches current two-line element files into the start-up
// directory, where the element-file dialogue lists them. A file is replaced
// only, and atomically, by a download that passes the element checks.

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "common/option_table.h"

namespace kalviro::elements {

struct ElementGroup {
  const char* name;         // the source's group name, also the file's stem
  const char* description;
};

// A file of the program's own, never to be replaced by element sets.
struct ProgramFile {
  std::string pattern;  // a name or a pattern: "KALVIRO.INI", "EARTH?.MCX"
  std::string what;     // "the settings file"
};

// An address in place of the group query's start ("...gp.php?GROUP="): a
// mirror, or a test's server.
inline constexpr const char* kElementSourceVariable = "KALVIRO_ELEMENT_SOURCE";

// How far a file has arrived (total 0 while unknown).
using UpdateProgress = std::function<void(const std::string& fileName, std::uint64_t received, std::uint64_t total)>;

// The groups fetched when none is named.
const std::vector<ElementGroup>& DefaultElementGroups();
// The text of "kalviro update --help", its options from the table.
std::string UpdateUsage();
std::span<const common::OptionSpec> UpdateOptionTable();

// args: the words after "update"; defaultDirectory: the start-up directory the
// program would use; programFiles: names no output may have (nor lead to by a
// link), in any directory and any case. Returns the exit status: 0 when every
// file is current, 1 when any could not be brought up to date (its old copy
// untouched), 2 for bad arguments (nothing fetched). Without progress the
// arrival is shown on a line of the terminal (when err is one).
int RunUpdateCommand(const std::vector<std::string>& args, const std::string& defaultDirectory,
                     const std::vector<ProgramFile>& programFiles, std::ostream& out, std::ostream& err,
                     const UpdateProgress& progress = {});

}  // namespace kalviro::elements
