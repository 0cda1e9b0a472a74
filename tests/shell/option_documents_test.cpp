// The manual page's OPTIONS and the README's option table are what the
// program's option table makes: a changed option without tools/option-docs.sh
// run fails here.
#include "shell/option_documents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/option_table.h"
#include "shell/command_line_options.h"

namespace kalviro::shell {
namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OptionDocuments, TheCommittedListsAreWhatTheOptionTableMakes) {
  using Make = std::string (*)(const std::string&);
  const std::pair<const char*, Make> files[] = {{"packaging/kalviro.1", ManualPageWithOptions},
                                                {"README.md", ReadmeWithOptions}};
  for (const auto& [path, make] : files) {
    const std::string committed = SourceFile(path);
    const std::string made = make(committed);
    ASSERT_FALSE(made.empty()) << path << " has lost its option section";
    EXPECT_EQ(made, committed) << path << " is not what the option table makes: run tools/option-docs.sh";
  }
}

TEST(OptionDocuments, EveryOptionOfTheTableIsInBothLists) {
  const std::string page = ManualPageWithOptions(SourceFile("packaging/kalviro.1"));
  const std::string readme = ReadmeWithOptions(SourceFile("README.md"));
  for (const common::OptionSpec& option : CommandLineOptionTable()) {
    std::string troffName;
    for (char c : option.name) troffName += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(troffName), std::string::npos) << option.name;
    EXPECT_NE(readme.find("| `" + std::string(option.name)), std::string::npos) << option.name;
    EXPECT_FALSE(option.manual.empty()) << option.name << " has no manual text";
  }
  // The section ends where the program options begin; nothing else is touched.
  EXPECT_NE(page.find("List the options.\n.TP\n.B \\-\\-version\nPrint the version.\n.SS Program options\n"),
            std::string::npos);
  EXPECT_TRUE(ManualPageWithOptions(".TH X\n.SH OPTIONS\n").empty());
}

}  // namespace
}  // namespace kalviro::shell
