// The manual page, the user manual and the help texts are written apart (but
// for the option lists made from the program's option table): every
// option, program option and command that a help text lists must be in the
// page and in the manual too; the manual's pictures and links must be there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "elements/element_update_command.h"
#include "orbit/ephemeris_command.h"
#include "output/passes_command.h"
#include "shell/command_line_options.h"
#include "shell/option_documents.h"

namespace kalviro::shell {
namespace {

std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(KALVIRO_SOURCE_DIR) + "/" + path);
  std::stringstream source;
  source << in.rdbuf();
  return source.str();
}

// The page's source as words: "\-" is a minus, "\(dq" a double quote, font
// changes drop out.
std::string ManualPageText() {
  std::string text = std::regex_replace(SourceFile("packaging/kalviro.1"), std::regex(R"(\\-)"), "-");
  text = std::regex_replace(text, std::regex(R"(\\\(dq)"), "\"");
  return std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
}

// "--dir", "-h", "/SS", "+L": what a help text offers to type.
std::set<std::string> OptionsIn(const std::string& help) {
  static const std::regex option(R"((?:^|[\s\[(|,])(--?[a-z][a-z-]*|/[A-Z]+|[+-][A-Z])(?=[\s\]),.]|$))");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The word stands in the page on its own, not as the start of a longer one.
bool PageHas(const std::string& page, const std::string& word) {
  for (std::size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1)) {
    const char after = at + word.size() < page.size() ? page[at + word.size()] : ' ';
    const char before = at > 0 ? page[at - 1] : ' ';
    if (!std::isalnum(static_cast<unsigned char>(after)) && after != '-' && before != '-' &&
        !std::isalnum(static_cast<unsigned char>(before)))
      return true;
  }
  return false;
}

// Every option the program's and the commands' help texts offer.
std::set<std::string> HelpOptions() {
  const std::set<std::string> programHelp = OptionsIn(CommandLineUsage());
  std::set<std::string> updateHelp = OptionsIn(elements::UpdateUsage());
  for (const std::string& help : {orbit::EphemerisHelp(), output::PassesHelp()}) {
    const std::set<std::string> commandHelp = OptionsIn(help);
    updateHelp.insert(commandHelp.begin(), commandHelp.end());
  }
  // The patterns see what they must: a table that went unread would pass.
  for (const char* sure : {"--window", "--rig", "--graphics", "-h", "/SS", "+L", "-V", "--tle", "--all", "--jobs"})
    EXPECT_EQ(programHelp.count(sure), 1u) << sure;
  for (const char* sure : {"--timeout", "--step", "--min-el", "--format"}) EXPECT_EQ(updateHelp.count(sure), 1u) << sure;
  std::set<std::string> all = programHelp;
  all.insert(updateHelp.begin(), updateHelp.end());
  return all;
}

TEST(ManualPage, ListsEveryOptionAndCommandOfTheHelpTexts) {
  const std::string page = ManualPageText();
  ASSERT_NE(page.find(".TH KALVIRO 1"), std::string::npos) << "the manual page was not found";
  for (const std::string& option : HelpOptions())
    EXPECT_TRUE(PageHas(page, option)) << option << " is not in the manual page";
  for (const char* command : kCommandNames) {
    EXPECT_NE(page.find(std::string(".B kalviro ") + command), std::string::npos) << command << " has no synopsis";
    EXPECT_NE(page.find(std::string(".B ") + command + "\n"), std::string::npos) << command << " is not described";
  }
}

// The page's OPTIONS and the README's option table are what the program's
// option table makes: a changed option without tools/option-docs.sh run fails.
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

const char* const kUserManual = "docs/manual.md";

TEST(UserManual, ListsEveryOptionAndCommandOfTheHelpTexts) {
  const std::string manual = SourceFile(kUserManual);
  ASSERT_NE(manual.find("# The Kalviro manual"), std::string::npos) << "the manual was not found";
  for (const std::string& option : HelpOptions())
    EXPECT_TRUE(PageHas(manual, option)) << option << " is not in the manual";
  for (const char* command : kCommandNames)
    EXPECT_NE(manual.find(std::string("kalviro ") + command), std::string::npos) << command << " is not in the manual";
}

// "The live display: every view and key" -> "the-live-display-every-view-and-key",
// as the repository's Markdown pages name a heading's anchor.
std::set<std::string> HeadingAnchors(const std::string& markdown) {
  static const std::regex heading(R"((?:^|\n)#+ ([^\n]+))");
  std::set<std::string> anchors;
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), heading); it != std::sregex_iterator(); ++it) {
    std::string anchor;
    for (const char c : (*it)[1].str()) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else if (c == ' ' || c == '-') {
        anchor += '-';
      } else if (c == '_') {
        anchor += c;
      }
    }
    anchors.insert(anchor);
  }
  return anchors;
}

bool IsPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, sizeof signature);
  return in && std::string(signature, sizeof signature) == "\x89PNG\r\n\x1a\n";
}

TEST(UserManual, EveryPictureAndLinkItShowsIsThere) {
  const std::string manual = SourceFile(kUserManual);
  const std::filesystem::path docs = std::filesystem::path(KALVIRO_SOURCE_DIR) / "docs";
  const std::set<std::string> ownAnchors = HeadingAnchors(manual);
  const std::set<std::string> readmeAnchors = HeadingAnchors(SourceFile("README.md"));
  ASSERT_EQ(ownAnchors.count("the-live-display-every-view-and-key"), 1u);
  ASSERT_EQ(readmeAnchors.count("data-output-and-pass-predictions-f3"), 1u);
  static const std::regex link(R"((!?)\[[^\]]*\]\(([^)\s]+)\))");
  int pictures = 0;
  for (auto it = std::sregex_iterator(manual.begin(), manual.end(), link); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[2];
    const std::size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
    if (!file.empty()) {
      EXPECT_TRUE(std::filesystem::exists(docs / file)) << target << ": no such file";
    }
    if (!anchor.empty()) {
      const std::set<std::string>& anchors = file.empty() ? ownAnchors : readmeAnchors;
      EXPECT_TRUE(file.empty() || file == "../README.md") << target << ": an anchor in a page not checked";
      EXPECT_EQ(anchors.count(anchor), 1u) << target << ": no such heading";
    }
    if ((*it)[1] == "!") {
      ++pictures;
      EXPECT_EQ(file.rfind("screens/", 0), 0u) << target << ": a picture outside docs/screens is not remade";
      EXPECT_TRUE(IsPng(docs / file)) << target << " is not a PNG picture";
    }
  }
  EXPECT_GE(pictures, 10);
}

}  // namespace
}  // namespace kalviro::shell
