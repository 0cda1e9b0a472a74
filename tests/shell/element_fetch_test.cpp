// The fetch key of the element-file dialogue (F5) against a real HTTP server
// on loopback standing in for the group query (KALVIRO_ELEMENT_SOURCE): the
// default groups arrive as "kalviro update" fetches them, with a progress
// line while they come; with nothing to reach the dialogue says so and lists
// the files that are there.

#include "shell/element_fetch.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elements/element_body_check.h"
#include "elements/element_update_command.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "shell/element_file_selection.h"
#include "core/program.h"
#include "support/control_daemons.h"
#include "support/element_server.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

// Every presented screen kept; a key given whenever the program waits for one.
class WatchedKeys final : public platform::Frontend {
 public:
  explicit WatchedKeys(std::vector<std::string> keys) : keys_(std::move(keys)) {}
  void Pump(platform::Platform& platform, int waitMs) override {
    std::string text;
    for (const std::string& line : platform.screen.TextLines()) text += line + "\n";
    if (screens_.empty() || screens_.back() != text) screens_.push_back(text);
    if (waitMs <= 0) return;
    if (next_ >= keys_.size()) throw platform::ExitRequest{99};
    platform.PushKey(keys_[next_++]);
  }
  bool Seen(const std::string& text) const {
    for (const std::string& s : screens_)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  const std::string& Last() const { return screens_.back(); }
  const std::vector<std::string>& Screens() const { return screens_; }

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::vector<std::string> screens_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ElementFetch : ::testing::Test {
  void SetUp() override {
    std::ifstream bundled(std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT", std::ios::binary);
    std::string line;
    for (int i = 0; i < 9 && std::getline(bundled, line); ++i) sets += line + "\n";
    std::ofstream(served.File("served.txt"), std::ios::binary) << sets;
    std::ofstream(t.directory.File("OLD.TXT"), std::ios::binary) << sets;
  }
  void TearDown() override { ::unsetenv(elements::kElementSourceVariable); }
  void Source(const std::string& base) { ::setenv(elements::kElementSourceVariable, (base + "/gp.php?GROUP=").c_str(), 1); }

  kalviro::testing::TempDirectory served;
  kalviro::testing::TestProgram t;
  std::string sets;
};

TEST_F(ElementFetch, TheDefaultGroupsArriveWithAProgressLine) {
  kalviro::testing::ElementServer server;
  const std::string base = server.Start(served.File("served.txt"));
  ASSERT_FALSE(base.empty());
  Source(base);
  WatchedKeys keys({" "});
  t.platform.AttachFrontend(&keys);
  t.program.screen().SetTextMode(25);
  EXPECT_EQ(FetchCurrentElementFiles(t.program, 6, 25), static_cast<int>(elements::DefaultElementGroups().size()));
  for (const elements::ElementGroup& group : elements::DefaultElementGroups()) {
    SCOPED_TRACE(group.name);
    EXPECT_EQ(Read(t.directory.File(std::string(group.name) + ".txt")), sets);
    EXPECT_NE(keys.Last().find(std::string(group.name) + ".txt: 3 sets written"), std::string::npos) << keys.Last();
  }
  EXPECT_TRUE(keys.Seen("stations.txt: 0 kB of 0 kB")) << "a progress line while a file came";
  EXPECT_EQ(keys.Last().find("offline"), std::string::npos);

  // Fetched a moment ago: current, as the command would say, and not fetched again.
  server.Stop();
  WatchedKeys again({" "});
  t.platform.AttachFrontend(&again);
  EXPECT_EQ(FetchCurrentElementFiles(t.program, 6, 25), static_cast<int>(elements::DefaultElementGroups().size()));
  EXPECT_NE(again.Last().find("stations.txt: current"), std::string::npos) << again.Last();
}

TEST_F(ElementFetch, OfflineItSaysSoAndListsWhatIsThere) {
  Source("http://127.0.0.1:" + std::to_string(kalviro::testing::FreeLoopbackPort()));
  WatchedKeys keys({" "});
  t.platform.AttachFrontend(&keys);
  t.program.screen().SetTextMode(25);
  EXPECT_EQ(FetchCurrentElementFiles(t.program, 6, 25), 0);
  const std::string& screen = keys.Last();
  EXPECT_NE(screen.find("No element file could be fetched: offline, or the source did not answer."), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Element files here: OLD.TXT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("stations.txt: "), std::string::npos) << "each failure has its line: " << screen;
  EXPECT_FALSE(std::ifstream(t.directory.File("stations.txt")).good());
}

// In the dialogue: F5 on the file list, then the list shows the new files.
TEST_F(ElementFetch, F5InTheFileListFetchesAndListsAgain) {
  kalviro::testing::ElementServer server;
  const std::string base = server.Start(served.File("served.txt"));
  ASSERT_FALSE(base.empty());
  Source(base);
  t.program.settings.elementDirectory = t.platform.files.CurrentDirectory();
  WatchedKeys keys({platform::keys::kF5, " ", platform::keys::kEscape});
  t.platform.AttachFrontend(&keys);
  t.program.screen().SetTextMode(25);
  shell::SelectElementSet(t.program);
  EXPECT_TRUE(keys.Seen("Press F5 to fetch current element files"));
  EXPECT_TRUE(keys.Seen("weather.txt: 3 sets written"));
  // The list drawn again after the fetch holds the new files and the old one.
  std::string list;
  for (const std::string& screen : keys.Screens())
    if (screen.find("matching files") != std::string::npos) list = screen;
  EXPECT_NE(list.find("9 matching files"), std::string::npos) << list;
  for (const char* name : {"stations.txt", "visual.txt", "science.txt", "OLD.TXT"})
    EXPECT_NE(list.find(name), std::string::npos) << name << " in " << list;
}

}  // namespace
}  // namespace kalviro::shell
