// The element update against a real HTTP(S) server on loopback (a Python
// standard-library server started by the fixture), and the body check alone.
#include "elements/element_update_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "elements/element_body_check.h"
#include "platform/files.h"
#include "shell/program_files.h"
#include "support/element_server.h"

namespace kalviro::elements {
namespace {

namespace fs = std::filesystem;

// Checks the element update in two layers: the test of a downloaded body on plain strings, and the
// whole update command against a local server. The fixture gives a test its own directory;
// StartServer must come before Fetch, because it fills in the base address Fetch builds its URL
// from. Fetch adds the URL and output name, Update adds the directory and runs the command inside
// the test process, and the test then compares exit status, messages and the bytes on disk. Two
// tests start the real binary instead, since they kill it or limit its file size.
const std::string kIss = "ISS (ZARYA)\r\n"
                         "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992\r\n"
                         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614\r\n";

// The count covers the whole sets read before a fault, so a body can have both: a complete set
// followed by a lone name gives 1 set and a "middle of a set" fault.
TEST(ElementBodyCheck, AcceptsOnlyWholeCheckedSets) {
  const std::string line1 = "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
  const std::string line2 = "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
  std::string badSum = line2;
  // The right digit is 4, so 5 spoils the checksum and nothing else.
  badSum.back() = '5';
  std::string otherSat = line2;
  // Columns 3 to 7 hold the catalogue number. Going from 25544 to 25545 raises the digit sum by
  // one, so the right checksum goes from 4 to 5. The case below puts that 5 in place, which leaves
  // the different number as the sole fault.
  otherSat.replace(2, 5, "25545");
  struct Case {
    const char* what;
    std::string body;
    int sets;
    const char* fault;  // part of the fault text, "" for none
  };
  const Case cases[] = {
      {"three-line set", kIss, 1, ""},
      {"LF, blank and heading lines between sets", "\n-- Stations\nISS\n" + line1 + "\n" + line2 + "\n\n  \nISS\n" + line1 + "\n" + line2, 2, ""},
      {"one Latest line before line 1", "ISS\nLatest elements\n" + line1 + "\n" + line2 + "\n", 1, ""},
      // What the element-file dialogue cannot read must not replace a file it can.
      {"bare two-line sets", line1 + "\n" + line2 + "\n", 0, "without a name line"},
      {"name behind a blank", " ISS\n" + line1 + "\n" + line2 + "\n", 0, "without a name line"},
      {"heading as the name", "-- Stations\n" + line1 + "\n" + line2 + "\n", 0, "without a name line"},
      {"blank line inside a set", "ISS\n" + line1 + "\n\n" + line2 + "\n", 0, "should be line 2"},
      {"blank line after the name", "ISS\n\n" + line1 + "\n" + line2 + "\n", 0, "not part of"},
      {"two Latest lines", "ISS\nLatest\nLatest\n" + line1 + "\n" + line2 + "\n", 0, "not part of"},
      {"line 1 with a trailing blank", "ISS\n" + line1 + " \n" + line2 + "\n", 0, "70 columns"},
      {"web page", "  <!DOCTYPE html><html></html>", 0, "web page"},
      {"cut after line 1", kIss.substr(0, kIss.find("2 25544")), 0, "middle of a set"},
      {"cut inside line 2", kIss.substr(0, kIss.size() - 20), 0, "columns"},
      {"cut after a name", kIss + "NOAA 15\r\n", 1, "middle of a set"},
      {"bad checksum", "ISS\n" + line1 + "\n" + badSum + "\n", 0, "checksum"},
      {"line 2 of another satellite", "ISS\n" + line1 + "\n" + otherSat.substr(0, 68) + "5\n", 0, "another satellite"},
      {"line 2 alone", line2 + "\n", 0, "without its line 1"},
      {"nothing", "No GP data found\n", 0, "no element sets"},
      {"empty", "", 0, "no element sets"},
      {"two names in a row", "A\nB\n" + line1 + "\n" + line2 + "\n", 0, "not part of"},
  };
  for (const Case& c : cases) {
    const ElementBodyCheck check = CheckElementBody(c.body);
    EXPECT_EQ(check.sets, c.sets) << c.what;
    // A body without any set must carry a fault even if its case names no text for it.
    if (std::string(c.fault).empty() && c.sets > 0) {
      EXPECT_EQ(check.fault, "") << c.what;
    } else {
      EXPECT_NE(check.fault, "") << c.what;
      EXPECT_NE(check.fault.find(c.fault), std::string::npos) << c.what << ": " << check.fault;
    }
  }
}

struct UpdateRun {
  // 0 means written or already current, 1 that a fetch or write failed, and 2 that the arguments
  // were refused before any fetch.
  int status = 0;
  std::string out, err;
};

class ElementUpdate : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run at the same time out of each other's
  // directories, and clearing first removes what an earlier run under the same id may have left.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    directory_ = fs::temp_directory_path() / ("kalviro_update_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    // Three real sets from the bundled file: the server's body.
    std::ifstream bundled(std::string(KALVIRO_SOURCE_DIR) + "/data/TLE.TXT", std::ios::binary);
    std::string line;
    for (int i = 0; i < 9 && std::getline(bundled, line); ++i) sets_ += line + "\n";
    // Stops the test before its body runs if the bundled file could not be read or its first lines
    // are not three good sets.
    ASSERT_EQ(CheckElementBody(sets_).sets, 3);
    Write("served.txt", sets_);
  }
  // The server is stopped before its files are removed. The variable is cleared because the
  // environment belongs to the whole process, and a certificate path left over would reach the
  // next test.
  void TearDown() override {
    server_.Stop();
    ::unsetenv("CURL_CA_BUNDLE");
    fs::remove_all(directory_);
  }

  // Binary mode keeps "\r\n" as given. The stream is a temporary that closes at the end of the
  // statement, so the content is on disk before a server or command reads it.
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(directory_ / name, std::ios::binary) << content;
  }
  // A missing file reads as an empty string, so a comparison with the expected bytes fails without
  // a crash.
  std::string Read(const std::string& name) {
    std::ifstream in(directory_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // An old copy the update may replace: fetched three hours ago.
  void HoldOldCopy(const std::string& name) {
    // The time is set after the write, since writing stamps the file with the present. At 3 * 3600
    // = 10800 seconds it is past the two hours within which the command does not ask the server.
    Write(name, kOld);
    platform::Files files(directory_.string());
    ASSERT_TRUE(files.SetModifiedTime(name, std::time(nullptr) - 3 * 3600));
  }

  // Only the served body and the target: no temporary or partial file.
  void ExpectNoFileLeftBehind() {
    // Fits tests that use just these two names; a test with certificates or other outputs in the
    // directory would fail here.
    for (const auto& entry : fs::directory_iterator(directory_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "served.txt" || name == "sets.txt") << "left behind: " << name;
    }
  }

  void StartServer(bool tls = false) {
    const std::string served = (directory_ / "served.txt").string();
    if (tls) {
      // The certificate names the loopback address as an IP entry because the client connects by
      // address and compares it with the certificate. The key has no passphrase, so the server can
      // load it unattended.
      const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                                  " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                  (directory_ / "key.pem").string() + "' -out '" + (directory_ / "cert.pem").string() +
                                  "' >/dev/null 2>&1";
      ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
    }
    base_ = tls ? server_.Start(served, (directory_ / "cert.pem").string(), (directory_ / "key.pem").string())
                : server_.Start(served);
    ASSERT_FALSE(base_.empty()) << "the test server did not start";
  }

  // The directory goes in front of the caller's arguments, so an option given last without its
  // value really is the end of the list.
  UpdateRun Update(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", directory_.string()});
    std::ostringstream out, err;
    UpdateRun run;
    run.status = RunUpdateCommand(args, ".", shell::ProgramOwnFiles(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }
  // Extra options follow the URL and output pair. The output is always sets.txt, the name
  // HoldOldCopy is called with in these tests.
  UpdateRun Fetch(const std::string& path, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--url", base_ + path, "--output", "sets.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return Update(args);
  }

  // Not an element set, so its bytes cannot be mistaken for anything the server delivers.
  static constexpr const char* kOld = "OLD COPY\r\n";
  fs::path directory_;
  std::string sets_;
  std::string base_;
  testing::ElementServer server_;
};

TEST_F(ElementUpdate, FollowsARedirectAndWritesTheFile) {
  StartServer();
  HoldOldCopy("sets.txt");
  const UpdateRun run = Fetch("/moved");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("sets.txt"), sets_);
  EXPECT_NE(run.out.find("sets.txt: 3 sets written"), std::string::npos) << run.out;
}

// Covers error statuses, pages in place of data, bodies that end early and a server that goes
// silent. For each, the message must give the reason and say that the old file stands.
TEST_F(ElementUpdate, EveryFailureLeavesTheOldFileAsItWas) {
  StartServer();
  struct Case {
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"/missing", "HTTP 404"},        {"/error", "HTTP 500"},          {"/page", "web page"},
      {"/page-plain", "web page"},     {"/cut-close", "cut short"},     {"/cut-set", "columns"},
      {"/stall", "Operation too slow"},
  };
  for (const Case& c : cases) {
    // Renewed for each path, so the file is old enough to be asked for and has known bytes
    // whatever the case before did.
    HoldOldCopy("sets.txt");
    const auto began = std::chrono::steady_clock::now();
    const UpdateRun run = Fetch(c.path, {"--timeout", "1"});
    EXPECT_EQ(run.status, 1) << c.path;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.path << ": " << run.err;
    EXPECT_NE(run.err.find("the old file is unchanged"), std::string::npos) << c.path << ": " << run.err;
    EXPECT_EQ(Read("sets.txt"), kOld) << c.path;
    // The stalled path must end through the one-second timeout; this bound catches a command that
    // hangs on.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10)) << c.path;
  }
  ExpectNoFileLeftBehind();
}

TEST_F(ElementUpdate, ABodyThatTricklesInStopsAtTheDeadline) {
  StartServer();
  HoldOldCopy("sets.txt");
  const auto began = std::chrono::steady_clock::now();
  // Four bytes a second never trips the stall limit of one second.
  const UpdateRun run = Fetch("/trickle", {"--timeout", "1", "--deadline", "3"});
  const double took_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("had not arrived whole after 3 seconds"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the old file is unchanged"), std::string::npos) << run.err;
  EXPECT_EQ(Read("sets.txt"), kOld);
  // The lower bound shows that the three-second deadline ended the transfer and not the one-second
  // stall limit.
  EXPECT_GT(took_s, 2.5);
  EXPECT_LT(took_s, 5.0);  // the deadline, and at most about a second more
  ExpectNoFileLeftBehind();
}

TEST_F(ElementUpdate, NeverWritesOverTheProgramsOwnFiles) {
  StartServer();
  const std::string settings = "settings as they were\r\n";
  fs::create_directories(directory_ / "maps");
  Write("KALVIRO.INI", settings);
  // The link target is relative to the link's own directory, so it points to the settings file
  // beside it.
  fs::create_symlink("KALVIRO.INI", directory_ / "innocent.txt");
  struct Case {
    const char* output;
    const char* message;
  };
  // The names are compared without regard to case, and also behind "./" or inside a subdirectory.
  // Most of these files do not exist here, so the refusal rests on the name; for the link it rests
  // on where the link leads.
  const Case cases[] = {
      {"KALVIRO.INI", "KALVIRO.INI is the settings file of the program"},
      {"kalviro.ini", "kalviro.ini is the settings file of the program"},
      {"./KALVIRO.INI", "is the settings file"},
      {"KALVIRO.LTD", "the mission file"},
      {"KALVIRO.$$$", "the mission file's temporary"},
      {"maps/earth4.mcx", "a map database file"},
      {"EARTH1.MCP", "a map database file"},
      {"EARTH2.XYZ", "a map database file"},
      {"KALVIRO.TRK", "the station file"},
      {"KALVIRO.CTY", "the city file"},
      {"KALVIRO.LOC", "the features label file"},
      {"KALVIRO.FRQ", "the frequency preset file"},
      {"innocent.txt", "innocent.txt leads to KALVIRO.INI, the settings file of the program"},
  };
  for (const Case& c : cases) {
    // --force skips the age check but must not lift this refusal.
    const UpdateRun refused = Update({"--url", base_ + "/sets.txt", "--output", c.output, "--force"});
    EXPECT_EQ(refused.status, 2) << c.output;
    EXPECT_NE(refused.err.find(c.message), std::string::npos) << c.output << ": " << refused.err;
    EXPECT_NE(refused.err.find("choose another --output"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Read("KALVIRO.INI"), settings);
  // The link itself must survive too: replacing it with a fetched file would leave the settings
  // intact and still destroy the link.
  EXPECT_TRUE(fs::is_symlink(directory_ / "innocent.txt"));
  for (const char* output : {"KALVIRO.LTD", "KALVIRO.TRK", "maps/earth4.mcx", "EARTH1.MCP"})
    EXPECT_FALSE(fs::exists(directory_ / output)) << output;
  // Refused before anything is fetched: a good file named beside it is not written either.
  const UpdateRun mixed = Update({"--url", base_ + "/sets.txt", "--output", "fresh.txt", "--url",
                                  base_ + "/sets.txt", "--output", "KALVIRO.INI"});
  // All outputs are judged before the first request, so one refused name stops the whole command,
  // including the good pair that comes before it.
  EXPECT_EQ(mixed.status, 2);
  EXPECT_FALSE(fs::exists(directory_ / "fresh.txt"));
  // Names that only look alike are element files like any other.
  for (const char* output : {"KALVIRO.INI.txt", "EARTH10.MCX", "my-kalviro.ini"}) {
    const UpdateRun run = Update({"--url", base_ + "/sets.txt", "--output", output});
    EXPECT_EQ(run.status, 0) << output << ": " << run.err;
    EXPECT_EQ(Read(output), sets_) << output;
  }
}

TEST_F(ElementUpdate, AsksOnlyWhenTheCopyIsOlderThanTwoHours) {
  StartServer();
  // Fetched a minute ago: not asked at all (the path would fail if it were).
  Write("sets.txt", kOld);
  // This path answers 404, which would give status 1, so a status of 0 proves that no request
  // decided the result.
  UpdateRun run = Fetch("/missing");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("current"), std::string::npos) << run.out;
  // --force asks anyway, and without If-Modified-Since.
  run = Fetch("/conditional", {"--force"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("sets.txt"), sets_);
  // Three hours old: asked with If-Modified-Since; 304 keeps the bytes and notes the check.
  HoldOldCopy("sets.txt");
  // The same path sent the full body under --force; the difference is the date header, which is
  // sent now that the copy is old and not forced.
  run = Fetch("/conditional");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("not changed on the server"), std::string::npos) << run.out;
  EXPECT_EQ(Read("sets.txt"), kOld);
  platform::Files files(directory_.string());
  // The file was set three hours back, so a time within the last minute shows that the 304 answer
  // renewed it. Without that the server would be asked again on each run.
  EXPECT_GT(*files.ModifiedTime("sets.txt"), std::time(nullptr) - 60);
}

TEST_F(ElementUpdate, HttpsWithTheTrustedTestCertificateOnly) {
  StartServer(/*tls=*/true);
  HoldOldCopy("sets.txt");
  UpdateRun run = Fetch("/sets.txt");
  // The certificate signs itself and no trust store knows it, so the transfer has to fail before
  // any data is accepted.
  EXPECT_EQ(run.status, 1) << "an unknown certificate must not be trusted";
  EXPECT_EQ(Read("sets.txt"), kOld);
  ::setenv("CURL_CA_BUNDLE", (directory_ / "cert.pem").c_str(), 1);
  // The failed run left the copy three hours old, so this one asks again. Only the certificate
  // variable has changed in between, which makes it the reason for the success.
  run = Fetch("/sets.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("sets.txt"), sets_);
}

TEST_F(ElementUpdate, AKillDuringTheDownloadLeavesTheOldFile) {
  StartServer();
  for (int attempt = 0; attempt < 5; ++attempt) {
    HoldOldCopy("sets.txt");
    // The real program runs in a child process because SIGKILL would end the test itself if the
    // command ran in process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::execl(KALVIRO_BINARY, KALVIRO_BINARY, "update", "--dir", directory_.c_str(), "--url",
              (base_ + "/slow").c_str(), "--output", "sets.txt", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The waits are 200, 350, 500, 650 and 800 ms, so the kill lands at different points of the
    // slow download.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 + 150 * attempt));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Read after the child has been waited for, so nothing can still be writing to the file.
    EXPECT_EQ(Read("sets.txt"), kOld) << "attempt " << attempt;
  }
}

TEST_F(ElementUpdate, AFailedWriteLeavesTheOldFile) {
  StartServer();
  HoldOldCopy("sets.txt");
  // A file size limit below the download makes every write fail as a full disk would.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The size limit and the ignored signal both carry over into the program started by exec. With
  // SIGXFSZ ignored, a write past the limit returns an error the command can report; otherwise the
  // signal would end the process.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is far below the three sets, whose six element lines alone take 6 * 69 = 414
    // bytes.
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execl(KALVIRO_BINARY, KALVIRO_BINARY, "update", "--dir", directory_.c_str(), "--url",
            (base_ + "/sets.txt").c_str(), "--output", "sets.txt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A normal exit is required first, as the exit status has no meaning for a process ended by a
  // signal. Status 1 also rules out 127, which the child returns if the program could not be
  // started.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Read("sets.txt"), kOld);
  ExpectNoFileLeftBehind();
}

// No server is started, since these arguments have to be refused before any request. The deadline
// cases mark its limits: 0 is too small, 3601 too large, "10s" has text after the number, and the
// bare option lacks a value.
TEST_F(ElementUpdate, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--group", "../etc"},          {"--group", "a b"},
      {"--url", "ftp://x/y.txt"},     {"--url", "https://example.invalid/gp.php?GROUP=x"},
      {"--output", "x.txt"},          {"--timeout", "0"},
      {"--deadline", "0"},            {"--deadline", "3601"},
      {"--deadline", "10s"},          {"--deadline"},
      {"--frobnicate"},               {"--group"},
  };
  for (const auto& args : cases) {
    const UpdateRun run = Update(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.err.find("kalviro update: "), std::string::npos) << args[0];
  }
  EXPECT_EQ(fs::exists(directory_ / "etc.txt"), false);
}

}  // namespace
}  // namespace kalviro::elements
