/*
 * Tests how the program's data directory is chosen and filled on first use. The fixture builds a
 * private root in which share plays the installed data and xdg the user's data directory, and
 * points the environment there. Each test then calls ChooseDataHome and looks at the directory it
 * names and at the files on disk. TearDown puts the environment back, since later tests in the
 * same process share it.
 */
#include "platform/data_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kalviro::platform {
namespace {

namespace fs = std::filesystem;

class DataHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test programs that run at the same time out of each
    // other's directories.
    root_ = fs::temp_directory_path() /
            ("kalviro_home_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a directory under the same name.
    fs::remove_all(root_);
    fs::create_directories(root_ / "share");
    Write(root_ / "share" / "EARTH4.MCX", "maps");
    Write(root_ / "share" / "KALVIRO.TRK", "stations");
    for (const char* name : {"KALVIRO_HOME", "XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // nullopt records that the variable was unset, so TearDown can unset it again instead of
      // leaving it empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    ::unsetenv("KALVIRO_HOME");
    ::setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1); else ::unsetenv(name.c_str());
    }
    fs::remove_all(root_);
  }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file when
  // Write returns.
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Installed() const { return (root_ / "share").string(); }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataHomeTest, DirThenKalviroHomeThenTheUserDataDirectory) {
  EXPECT_EQ(ChooseDataHome("/given", Installed()).directory, "/given");
  ::setenv("KALVIRO_HOME", "/from/env", 1);
  EXPECT_EQ(ChooseDataHome("", Installed()).directory, "/from/env");
  ::unsetenv("KALVIRO_HOME");
  // With no argument and no KALVIRO_HOME, a kalviro folder under XDG_DATA_HOME is next, and HOME
  // counts only once that variable is gone too.
  EXPECT_EQ(ChooseDataHome("", Installed()).directory, (root_ / "xdg" / "kalviro").string());
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", root_.c_str(), 1);
  EXPECT_EQ(ChooseDataHome("", Installed()).directory, (root_ / ".local/share/kalviro").string());
}

TEST_F(DataHomeTest, ABuildTreeProgramWorksWhereItIsStarted) {
  // The test binary has no share/kalviro beside it.
  EXPECT_EQ(ChooseDataHome("").directory, ".");
  // Working in the current directory must not create or fill a user directory as a side effect.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(DataHomeTest, SeedsOnFirstUseAndNeverOverwrites) {
  const fs::path user = root_ / "xdg" / "kalviro";
  fs::create_directories(user);
  // The user's own file is there before the first call, so seeding has to add EARTH4.MCX and leave
  // this one alone.
  Write(user / "KALVIRO.TRK", "mine");
  const DataHome first = ChooseDataHome("", Installed());
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(first.seededFrom, Installed());
  EXPECT_EQ(Read(user / "EARTH4.MCX"), "maps");
  EXPECT_EQ(Read(user / "KALVIRO.TRK"), "mine");
  // A file deleted after the first use stays deleted.
  fs::remove(user / "EARTH4.MCX");
  const DataHome second = ChooseDataHome("", Installed());
  EXPECT_EQ(second.seededFrom, "");
  EXPECT_FALSE(fs::exists(user / "EARTH4.MCX"));
}

TEST_F(DataHomeTest, AnUnwritableHomeIsReported) {
  // A plain file in the way stops the directory from being made even for the superuser, whom
  // permission bits would not stop.
  Write(root_ / "xdg", "a file where the directory should be");
  const DataHome home = ChooseDataHome("", Installed());
  EXPECT_NE(home.error.find("cannot make"), std::string::npos) << home.error;
}

}  // namespace
}  // namespace kalviro::platform
