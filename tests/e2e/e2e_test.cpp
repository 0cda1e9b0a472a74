// End-to-end runs of the program on the headless frontend: each script in this
// folder is run in a fresh start-up directory and every text dump ("text") and
// view state ("state") it writes is compared with the one beside it
// (tests/e2e/<script>/<dump>).
//
// Lines "#! args: ...", "#! clock: YYYY-MM-DD HH:MM:SS", "#! seed: data" (copy the
// bundled data in first), "#! file: NAME=CONTENT-FILE" (copy a fixture in) and
// "#! status: N" set up a run; "#! env: NAME=VALUE" sets an environment variable
// for it, and "#! result: NAME" compares a file the program left in its start-up
// directory (the settings file, say) with tests/e2e/<script>/NAME like a dump. A missing expected dump is written as a candidate
// and fails; a mismatch writes NAME-ACTUAL.txt and names the first differing line.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/golden.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Where a script runs: <tmp>/kalviro-e2e-XXXXXX/run, a name of fixed length.
class RunDirectory {
 public:
  RunDirectory() {
    std::string pattern = "/tmp/kalviro-e2e-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    outer_ = pattern;
    fs::create_directories(outer_ / "run");
  }
  ~RunDirectory() {
    std::error_code ec;
    fs::remove_all(outer_, ec);
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;
  fs::path StartDirectory() const { return outer_ / "run"; }
  fs::path Outside(const std::string& name) const { return outer_ / name; }

 private:
  fs::path outer_;
};

// The same length as the real directory, so centred and padded texts line up.
constexpr const char* kRunDirectoryShown = "/tmp/kalviro-e2e-RUNDIR/run";

std::string ShownPaths(std::string text, const std::string& directory) {
  for (std::size_t at = text.find(directory); at != std::string::npos; at = text.find(directory, at))
    text.replace(at, directory.size(), kRunDirectoryShown);
  return text;
}

struct ScriptSetup {
  std::string args;
  std::string clock = "2026-12-23 12:00:00";
  bool seed = false;
  std::vector<std::pair<std::string, std::string>> files;
  int status = 0;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> dumps;
  std::vector<std::string> results;
};

ScriptSetup ReadSetup(const std::string& script) {
  ScriptSetup setup;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    auto value = [&](const std::string& key) { return line.substr(key.size()); };
    if (line.rfind("#! args: ", 0) == 0) setup.args = value("#! args: ");
    if (line.rfind("#! clock: ", 0) == 0) setup.clock = value("#! clock: ");
    if (line.rfind("#! seed: data", 0) == 0) setup.seed = true;
    if (line.rfind("#! status: ", 0) == 0) setup.status = std::stoi(value("#! status: "));
    if (line.rfind("#! file: ", 0) == 0) {
      const std::string v = value("#! file: ");
      setup.files.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    }
    if (line.rfind("#! env: ", 0) == 0) {
      const std::string v = value("#! env: ");
      setup.environment.emplace_back(v.substr(0, v.find('=')), v.substr(v.find('=') + 1));
    }
    if (line.rfind("#! result: ", 0) == 0) setup.results.push_back(value("#! result: "));
    if (line.rfind("text ", 0) == 0) setup.dumps.push_back(line.substr(5));
    if (line.rfind("state ", 0) == 0) setup.dumps.push_back(line.substr(6));
  }
  return setup;
}

std::vector<fs::path> Scripts() {
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(fs::path(KALVIRO_SOURCE_DIR) / "tests" / "e2e"))
    if (e.path().extension() == ".script") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

class EndToEnd : public ::testing::TestWithParam<fs::path> {};

TEST_P(EndToEnd, ScreensMatch) {
  const fs::path script = GetParam();
  const std::string name = script.stem().string();
  const fs::path expectedDir = script.parent_path() / name;
  const std::string text = ReadAll(script);
  const ScriptSetup setup = ReadSetup(text);

  // The start-up directory shows on screens (file lists, paths), so it has the
  // same length in every run and is written as kRunDirectoryShown in the dumps;
  // the script and the program's output stay outside it, out of its listings.
  RunDirectory run;
  const fs::path work = run.StartDirectory();
  const fs::path data = fs::path(KALVIRO_SOURCE_DIR) / "data";
  if (setup.seed && fs::exists(data)) {
    for (const auto& e : fs::directory_iterator(data))
      if (e.is_regular_file() && e.path().extension() != ".md") fs::copy_file(e.path(), work / e.path().filename());
  }
  // A fixture that names the shown start-up directory (a settings file another
  // script left, say) gets this run's directory in its place.
  for (const auto& [target, source] : setup.files) {
    std::string content = ReadAll(expectedDir / source);
    const std::string shown = kRunDirectoryShown;
    for (std::size_t at = content.find(shown); at != std::string::npos; at = content.find(shown, at + 1))
      content.replace(at, shown.size(), work.string());
    std::ofstream(work / target, std::ios::binary) << content;
  }
  const fs::path runScript = run.Outside("run.script");
  fs::copy_file(script, runScript);
  const std::string output = run.Outside("stdout.txt").string();

  // The host's time zone gives the first-run defaults: a fixed one unless the script names its own.
  std::string environment = "TZ=UTC ";
  for (const auto& [variable, v] : setup.environment) environment += variable + "=" + Quote(v) + " ";
  const std::string command = "env " + environment + std::string(Quote(KALVIRO_BINARY)) + " --headless --dir " + Quote(work.string()) +
                              " --clock " + Quote(setup.clock) + " --script " + Quote(runScript.string()) + " " +
                              setup.args + " > " + Quote(output) + " 2>&1";
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  EXPECT_EQ(status, setup.status) << ReadAll(output);

  const auto compare = [&](const std::string& dump, const fs::path& actual) {
    ASSERT_TRUE(fs::exists(actual)) << dump << " was not written";
    kalviro::testing::ExpectGoldenText(expectedDir / dump, ShownPaths(ReadAll(actual), work.string()));
  };
  for (const std::string& dump : setup.dumps) compare(dump, run.Outside(dump));
  for (const std::string& result : setup.results) compare(result, work / result);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EndToEnd, ::testing::ValuesIn(Scripts()),
                         [](const auto& testInfo) { return testInfo.param.stem().string(); });

}  // namespace
