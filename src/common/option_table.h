#pragma once
// One table of options per command line (the program's, each command's): the
// parse, the "--help" lines and the manual page's and README's option lists are
// all made from it, so that they cannot tell different stories.
//
// getopt_long is not the engine: it permutes the words, reads "-LV" as two
// short options and keeps global state, where the program's own options
// ("+L", "-V", "/R") must pass through untouched and the parse must be
// re-entrant for the tests and the fuzzers.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalviro::common {

struct OptionSpec {
  std::string_view name = {};       // "--clock"
  std::string_view alias = {};      // another spelling ("-h"), or ""
  std::string_view valueName = {};  // shown after the name; "" for a switch
  std::string_view help = {};       // the "--help" text; lines after the first begin after '\n'
  std::string_view manual = {};     // the manual's text: sentences, *words* in bold
  bool repeatable = true;      // false: a second one is refused
};

enum class OptionParse {
  done,           // every word read
  stopped,        // a handler said stop (help shown, or a value refused)
  unknownOption,  // word: no option of the table, and not taken as another word
  missingValue,   // word: the option, last on the line
  repeated,       // word: the option, given before
};

struct OptionParseResult {
  OptionParse outcome = OptionParse::done;
  std::string word;
};

// Called for each option found with its value ("" for a switch); false stops.
using OptionHandler = std::function<bool(const OptionSpec& option, const std::string& value)>;
// Called for each word that is no option of the table; false makes it an
// unknown option. Without one every such word is.
using WordHandler = std::function<bool(const std::string& word)>;

[[nodiscard]] OptionParseResult ParseOptions(std::span<const OptionSpec> table, const std::vector<std::string>& args,
                                             const OptionHandler& onOption, const WordHandler& onWord = {});

// The table's entry of that name or alias, or nullptr.
const OptionSpec* FindOptionSpec(std::span<const OptionSpec> table, std::string_view word);

// "  --clock \"...\"   the help text": one entry a line (and its continuation
// lines), the help starting in column helpColumn, or on the next line when the
// head leaves no room.
std::string OptionHelpLines(std::span<const OptionSpec> table, std::size_t helpColumn);

// The manual page's option list: a ".TP" paragraph for each entry.
std::string OptionManualPage(std::span<const OptionSpec> table);

// The README's option table in Markdown: option | what it does.
std::string OptionMarkdownTable(std::span<const OptionSpec> table);

}  // namespace kalviro::common
