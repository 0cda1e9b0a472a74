#include "shell/mission_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

// Binary mode keeps CR LF as it is on disk, since the tests compare line endings too. A file that
// cannot be opened gives an empty string.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is completely written
// before the code under test opens the file. Earlier contents are replaced.
void WriteHostFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void Store(core::Program& program, const std::string& catalogueText, double launchTime) {
  program.mission.catalogueText = catalogueText;
  program.mission.launchTime = launchTime;
  StoreLaunch(program);
}

TEST(MissionFile, RecordLine) {
  EXPECT_EQ(MissionRecordLine("25544", 2449505.5), "25544,2449505.5,0");
  EXPECT_EQ(MissionRecordLine(" 7530", 2442371.25), " 7530,2442371.25,0");
}

TEST(MissionFile, StoresInDescendingKeyOrderAndReplacesInPlace) {
  testing::TestProgram t;
  core::Program& p = t.program;
  const std::string path = t.directory.File(kMissionFileName);
  Store(p, "20580", 2448005.5);
  EXPECT_TRUE(p.missionFilePresent);
  Store(p, "25544", 2451146.75);
  Store(p, "16609", 2446475.5);
  EXPECT_EQ(ReadHostFile(path), "25544,2451146.75,0\r\n20580,2448005.5,0\r\n16609,2446475.5,0\r\n");
  Store(p, "20580", 2448006.25);
  EXPECT_EQ(ReadHostFile(path), "25544,2451146.75,0\r\n20580,2448006.25,0\r\n16609,2446475.5,0\r\n");
  EXPECT_FALSE(std::filesystem::exists(t.directory.File(kMissionTemporaryName)));
}

// A new record goes in front of the first smaller key: "22222" is below "25544" but above "20580",
// so it lands between them.
TEST(MissionFile, PlacementTable) {
  const std::string file = "25544,1,0\r\n20580,2,0\r\n16609,3,0\r\n";
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {
      {"99999", "99999,9,0\r\n25544,1,0\r\n20580,2,0\r\n16609,3,0\r\n"},  // above all: first
      {"00005", "25544,1,0\r\n20580,2,0\r\n16609,3,0\r\n00005,9,0\r\n"},  // below all: appended
      {"22222", "25544,1,0\r\n22222,9,0\r\n20580,2,0\r\n16609,3,0\r\n"},
      {"16609", "25544,1,0\r\n20580,2,0\r\n16609,9,0\r\n"},
      // Keys compare as text: a leading blank sorts below every digit.
      {" 7530", "25544,1,0\r\n20580,2,0\r\n16609,3,0\r\n 7530,9,0\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MissionFileWithRecord(file, c.key, 9.0), c.expected) << c.key;
  EXPECT_EQ(MissionFileWithRecord("", "25544", 9.0), "25544,9,0\r\n");
  // LF-only lines and a last line without an ending are read, and written back in CR LF.
  EXPECT_EQ(MissionFileWithRecord("25544,1,0\n16609,3,0", "20580", 2.0), "25544,1,0\r\n20580,2,0\r\n16609,3,0\r\n");
}

TEST(MissionFile, LooksUpTheFirstRecordOfTheCatalogueNumber) {
  testing::TestProgram t;
  core::Program& p = t.program;
  WriteHostFile(t.directory.File(kMissionFileName),
                "garbage line\r\n25544,2451146.75,0\r\n25544,2400000.5,0\r\n20580,2448005.5,0\r\n");
  p.missionFilePresent = true;
  p.mission.catalogueText = "25544";
  p.mission.metMode = 0;
  LookUpLaunch(p);
  EXPECT_DOUBLE_EQ(p.mission.launchTime, 2451146.75);
  EXPECT_DOUBLE_EQ(p.mission.launchDate, 2451146.5);
  EXPECT_NEAR(p.mission.launchSeconds, 6 * 3600.0, 1e-6);
  EXPECT_EQ(p.mission.metMode, 1);

  // Records for other satellites only: nothing, and the earlier launch is cleared.
  p.mission.catalogueText = "16609";
  LookUpLaunch(p);
  EXPECT_EQ(p.mission.launchTime, 0.0);
  EXPECT_EQ(p.mission.launchDate, 0.0);
  EXPECT_EQ(p.mission.metMode, 0);

  // A key with leading blanks is found by its number.
  WriteHostFile(t.directory.File(kMissionFileName), " 7530,2442371.5,0\r\n");
  p.mission.catalogueText = "07530";
  LookUpLaunch(p);
  EXPECT_DOUBLE_EQ(p.mission.launchTime, 2442371.5);
}

TEST(MissionFile, AbsentOrDamagedFileGivesNoLaunch) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.mission.catalogueText = "25544";
  p.mission.launchTime = 5.0;
  p.mission.metMode = 1;
  p.missionFilePresent = false;
  WriteHostFile(t.directory.File(kMissionFileName), "25544,2451146.75,0\r\n");
  LookUpLaunch(p);  // not present at start-up: not read
  EXPECT_EQ(p.mission.launchTime, 0.0);
  EXPECT_EQ(p.mission.metMode, 0);

  p.missionFilePresent = true;
  const std::string damaged[] = {"25544,\r\n", "25544\r\n", "25544,1e999,0\r\n", "25544,1e15,0\r\n", "25544,-5,0\r\n", std::string("\0\0\0", 3),
                                 std::string(100000, ','), "\"25544\",\"x\"\r\n"};
  for (const auto& text : damaged) {
    WriteHostFile(t.directory.File(kMissionFileName), text);
    LookUpLaunch(p);
    EXPECT_EQ(p.mission.launchTime, 0.0);
    EXPECT_EQ(p.mission.metMode, 0);
  }
}

TEST(MissionFile, FileMadeSinceStartUpIsKept) {
  testing::TestProgram t;
  core::Program& p = t.program;
  p.missionFilePresent = false;
  WriteHostFile(t.directory.File(kMissionFileName), "25544,2451146.75,0\r\n");
  Store(p, "20580", 2448005.5);
  EXPECT_EQ(ReadHostFile(t.directory.File(kMissionFileName)), "25544,2451146.75,0\r\n20580,2448005.5,0\r\n");
}

TEST(MissionFile, LinesOfAnyLengthSurviveTheRewrite) {
  testing::TestProgram t;
  core::Program& p = t.program;
  const std::string path = t.directory.File(kMissionFileName);
  // Longer than any line reader's limit (1 MiB), above and below the new key.
  const std::string longAbove = "88888,2451146.75,0," + std::string(1536 * 1024, 'x');
  const std::string longBelow = "11111," + std::string(3 << 20, ' ') + "2446475.5,0";
  WriteHostFile(path, longAbove + "\r\n" + longBelow + "\r\n");
  Store(p, "25544", 2451146.75);
  // And read whole: the launch time beyond the first MiB of its line is found.
  p.mission.catalogueText = "11111";
  LookUpLaunch(p);
  EXPECT_DOUBLE_EQ(p.mission.launchTime, 2446475.5);
  EXPECT_TRUE(ReadHostFile(path) == longAbove + "\r\n25544,2451146.75,0\r\n" + longBelow + "\r\n")
      << "a long record was changed (" << ReadHostFile(path).size() << " bytes)";
}

// A directory where the rewrite puts its temporary: the failure names that
// directory and says what is wrong with it (not the mission file and a bare
// "File exists" under the serial port's number), and the mission file stays.
// At the next start-up the directory is not taken for a mission file.
TEST(MissionFile, DirectoryAtTheTemporaryNameIsNamedAndNotTaken) {
  testing::TestProgram t;
  core::Program& p = t.program;
  const std::string mission = t.directory.File(kMissionFileName);
  WriteHostFile(mission, "25544,2451146.75,0\r\n");
  std::filesystem::create_directory(t.directory.File(kMissionTemporaryName));
  try {
    Store(p, "20580", 2448005.5);
    ADD_FAILURE() << "the store went through";
  } catch (const platform::FatalError& error) {
    EXPECT_EQ(error.Number(), platform::kErrorFileAccess);
    EXPECT_EQ(error.Cause(), t.directory.File(kMissionTemporaryName) + ": Is a directory");
  }
  EXPECT_EQ(ReadHostFile(mission), "25544,2451146.75,0\r\n");
  std::filesystem::remove(mission);
  RecoverMissionFile(p);
  EXPECT_FALSE(std::filesystem::exists(mission));
  EXPECT_TRUE(std::filesystem::is_directory(t.directory.File(kMissionTemporaryName)));
}

TEST(MissionFile, FoundFromAnotherCurrentDirectory) {
  testing::TestProgram t;
  core::Program& p = t.program;
  std::filesystem::create_directories(t.directory.path() / "elements");
  ASSERT_TRUE(p.platform.files.ChangeDirectory("elements"));
  Store(p, "25544", 2451146.75);
  EXPECT_TRUE(std::filesystem::exists(t.directory.File(kMissionFileName)));
  p.mission.launchTime = 0.0;
  LookUpLaunch(p);
  EXPECT_DOUBLE_EQ(p.mission.launchTime, 2451146.75);
}

}  // namespace
}  // namespace kalviro::shell
