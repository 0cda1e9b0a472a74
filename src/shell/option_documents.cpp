#include "shell/option_documents.h"

#include <string_view>

#include "common/option_table.h"
#include "shell/command_line_options.h"

namespace kalviro::shell {

namespace {

// The text with what stands between the ends of begin and the start of end
// replaced; "" when either is missing.
std::string Replaced(const std::string& text, std::string_view begin, std::string_view end, const std::string& made) {
  const std::size_t from = text.find(begin);
  if (from == std::string::npos) return {};
  const std::size_t start = from + begin.size();
  const std::size_t stop = text.find(end, start);
  if (stop == std::string::npos) return {};
  return text.substr(0, start) + made + text.substr(stop);
}

}  // namespace

std::string ManualPageWithOptions(const std::string& page) {
  return Replaced(page, ".SH OPTIONS\n", ".SS Program options\n", common::OptionManualPage(CommandLineOptionTable()));
}

std::string ReadmeWithOptions(const std::string& readme) {
  return Replaced(readme, "<!-- options: made by tools/option-docs.sh from the option table -->\n",
                  "<!-- options end -->\n", common::OptionMarkdownTable(CommandLineOptionTable()));
}

}  // namespace kalviro::shell
