// The fatal-error screen shows why, not only the number: the file or device
// and the system's reason beneath the written prompt, and the program leaves
// the same in its error output as it ends.
#include "shell/fatal_error.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/adapter.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/frontends/command_output.h"
#include "support/test_program.h"

namespace kalviro::shell {
namespace {

// Notes the screen's text lines when the program waits for the key, then gives it.
class KeyAfterALook : public platform::Frontend {
 public:
  void Pump(platform::Platform& platform, int) override {
    if (!lines.empty()) return;
    lines = platform.screen.TextLines();
    platform.PushKey("x");
  }
  std::vector<std::string> lines;
};

TEST(FatalErrorScreen, TheCauseStandsBeneathTheWrittenPrompt) {
  struct Case {
    const char* name;
    std::string cause;
    std::vector<std::string> rows;  // rows 4 on
  };
  const std::string longPath = "/home/someone/" + std::string(90, 'd') + "/KALVIRO.INI: No space left on device";
  const Case cases[] = {
      {"a file", "/home/someone/kalviro/KALVIRO.INI: No space left on device",
       {"/home/someone/kalviro/KALVIRO.INI: No space left on device"}},
      {"a long path over two rows", longPath, {longPath.substr(0, 80), longPath.substr(80)}},
      {"no cause", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestProgram t;
    t.program.commandLine = "/EGA";
    ASSERT_TRUE(display::DetectAdapter(t.program));
    KeyAfterALook frontend;
    t.platform.AttachFrontend(&frontend);
    EXPECT_THROW(ShowFatalError(t.program, platform::kErrorDiskFull, c.cause), platform::ExitRequest);
    ASSERT_GE(frontend.lines.size(), 4 + c.rows.size());
    EXPECT_EQ(frontend.lines[0], "");
    EXPECT_EQ(frontend.lines[1], "Error =  61");
    EXPECT_EQ(frontend.lines[2], "Press any key to return to DOS ...");
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(frontend.lines[3 + i], c.rows[i]) << "row " << 4 + i;
  }
}

TEST(FatalErrorCause, AFailedWriteNamesTheFileAndTheReason) {
  testing::TempDirectory dir;
  platform::Files files(dir.path().string());
  auto out = files.OpenForWriting("/dev/full");
  try {
    out->Write(std::string(8192, 'x'));
    FAIL() << "a full device took the bytes";
  } catch (const platform::FatalError& e) {
    EXPECT_EQ(e.Number(), platform::kErrorDiskFull);
    EXPECT_STREQ(e.what(), "No space left on device");  // the reason alone, for messages that name the file
    EXPECT_EQ(e.Cause(), "/dev/full: No space left on device");
  }
}

// The whole program with a file-size limit of nothing: quitting saves the
// settings, the save fails, and the screen and the error output say why.
TEST(FatalErrorCause, AFailedSaveEndsOnTheScreenAndInTheErrorOutputWithItsCause) {
  testing::TempDirectory dir;
  const std::filesystem::path work = dir.path() / "run";
  std::filesystem::create_directories(work);
  std::filesystem::copy_file(std::string(KALVIRO_SOURCE_DIR) + "/tests/e2e/ctrl_c_quits/settings.ini", work / "KALVIRO.INI");
  std::ofstream(dir.path() / "quit.script") << "until \"Select desired function\" 30\n"
                                               "key ESC\n"
                                               "until \"Error = \" 5\n"
                                               "expect \"Press any key to return to DOS\"\n"
                                               "expect \"KALVIRO.INI: File too large\"\n"
                                               "key x\n";
  // The limit stops every write (SIGXFSZ ignored, so the write fails instead).
  std::ofstream(dir.path() / "run.sh") << "cd \"$1\" && ulimit -f 0 && trap '' XFSZ && TZ=UTC \"$2\" --headless "
                                          "--dir run --clock '2018-01-21 12:00:00' --script quit.script 2>&1\n"
                                          "echo \"status $?\"\n";
  const std::string output = testing::CommandOutput("bash '" + (dir.path() / "run.sh").string() + "' '" +
                                                    dir.path().string() + "' '" + KALVIRO_BINARY + "'");
  EXPECT_NE(output.find("kalviro: error 61: " + (work / "KALVIRO.INI").string() + ": File too large\n"), std::string::npos)
      << output;
  EXPECT_NE(output.find("status 2"), std::string::npos) << output;
}

}  // namespace
}  // namespace kalviro::shell
