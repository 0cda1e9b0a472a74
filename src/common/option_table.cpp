/*
 * Matches command-line words against a table of options and writes the same table out as help
 * lines, troff paragraphs or Markdown rows. ParseOptions looks up each word with FindOptionSpec,
 * fetches a value where the entry names one, and calls the handler at once, so handlers for
 * earlier words have already run when a later word fails. The manual text marks words with stars,
 * which Troff turns into font changes and OptionMarkdownTable into backticks.
 */
#include "common/option_table.h"

#include <cctype>
#include <set>

namespace kalviro::common {

const OptionSpec* FindOptionSpec(std::span<const OptionSpec> table, std::string_view word) {
  for (const OptionSpec& option : table) {
    // Without the test for an empty alias, an empty word would match the first option that has
    // none.
    if (word == option.name || (!option.alias.empty() && word == option.alias)) return &option;
  }
  return nullptr;
}

OptionParseResult ParseOptions(std::span<const OptionSpec> table, const std::vector<std::string>& args,
                               const OptionHandler& onOption, const WordHandler& onWord) {
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // This reference stays on the option when the index moves on to its value, so the results
    // below report the option and not the value.
    const std::string& word = args[i];
    const OptionSpec* option = FindOptionSpec(table, word);
    if (option == nullptr) {
      if (onWord && onWord(word)) continue;
      return {OptionParse::unknownOption, word};
    }
    std::string value;
    if (!option->valueName.empty()) {
      if (i + 1 >= args.size()) return {OptionParse::missingValue, word};
      // The next word is taken whatever it looks like, even if it is itself an option name.
      value = args[++i];
    }
    // The set holds the table's name, not the word typed, so an option and its alias count as the
    // same one. The check comes before the handler, which therefore never sees a refused repeat.
    if (!seen.insert(option->name).second && !option->repeatable) return {OptionParse::repeated, word};
    if (!onOption(*option, value)) return {OptionParse::stopped, word};
  }
  return {};
}

std::string OptionHelpLines(std::span<const OptionSpec> table, std::size_t helpColumn) {
  std::string text;
  const std::string indent(helpColumn, ' ');
  for (const OptionSpec& option : table) {
    std::string head = "  " + std::string(option.name);
    if (!option.alias.empty()) head += ", " + std::string(option.alias);
    if (!option.valueName.empty()) head += " " + std::string(option.valueName);
    text += head;
    // At least two blanks must separate head and help: with column 20, a head of 18 characters
    // stays on the line and one of 19 sends the help to the next.
    if (head.size() + 2 > helpColumn) {
      text += "\n" + indent;
    } else {
      text += std::string(helpColumn - head.size(), ' ');
    }
    for (char c : option.help) {
      text += c;
      if (c == '\n') text += indent;
    }
    text += '\n';
  }
  return text;
}

namespace {

// A manual text in troff: an option's dashes as minus signs (a hyphen within
// a word stays one), quotes as the page writes them, *words* in bold.
std::string Troff(std::string_view text) {
  std::string out;
  bool bold = false;
  char before = ' ';
  for (char c : text) {
    // The preceding source character decides: both dashes of "--clock" become minus signs, also
    // right after a star, while the one in "re-entrant" stays a hyphen.
    const bool inWord = std::isalnum(static_cast<unsigned char>(before));
    before = c;
    if (c == '*') {
      out += bold ? "\\fR" : "\\fB";
      bold = !bold;
    } else if (c == '-' && !inWord) {
      out += "\\-";
    } else if (c == '"') {
      // A plain quote would end a quoted macro argument, such as the value name in
      // OptionManualPage.
      out += "\\(dq";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

// Lines of at most about kPageWidth characters, broken at blanks; a line that
// would start with a control character is guarded.
constexpr std::size_t kPageWidth = 88;

// Runs of blanks shrink to one, and a word longer than the limit gets a line of its own, uncut.
// Widths are counted after Troff, escapes included.
std::string Filled(const std::string& text) {
  std::string out;
  std::string line;
  auto flush = [&] {
    if (line.empty()) return;
    // troff takes a leading point or apostrophe as the start of a request; the zero-width "\&"
    // before it makes the line plain text.
    if (line.front() == '.' || line.front() == '\'') out += "\\&";
    out += line + "\n";
    line.clear();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > kPageWidth) flush();
    if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  flush();
  return out;
}

}  // namespace

std::string OptionManualPage(std::span<const OptionSpec> table) {
  std::string page;
  for (const OptionSpec& option : table) {
    page += ".TP\n";
    if (!option.alias.empty()) {
      page += ".BR " + Troff(option.name) + " \", \" " + Troff(option.alias) + "\n";
    } else if (!option.valueName.empty()) {
      // The macro sets its arguments in alternating bold and italic and joins them without a
      // space, so the blank before the value name sits inside the quotes.
      page += ".BI " + Troff(option.name) + " \" " + Troff(option.valueName) + "\"\n";
    } else {
      page += ".B " + Troff(option.name) + "\n";
    }
    page += Filled(Troff(option.manual));
  }
  return page;
}

std::string OptionMarkdownTable(std::span<const OptionSpec> table) {
  std::string text = "| option | what it does |\n|---|---|\n";
  for (const OptionSpec& option : table) {
    text += "| `" + std::string(option.name);
    if (!option.alias.empty()) text += "`, `" + std::string(option.alias);
    if (!option.valueName.empty()) text += " " + std::string(option.valueName);
    text += "` | ";
    bool code = false;
    for (char c : option.manual) {
      if (c == '*') {
        text += '`';
        code = !code;
      } else if (c == '|') {
        // An unescaped bar would end the table cell.
        text += "\\|";
      } else {
        text += c;
      }
    }
    text += " |\n";
  }
  return text;
}

}  // namespace kalviro::common
