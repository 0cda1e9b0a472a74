// The whole program without --clock: its clock starts from the system's UTC,
// so after a first start with a typed zone the main menu's UTC is the
// system's UTC whatever the host's zone — the zone only makes the local time.
// Taking UTC from the host's local clock and the typed offset again is an hour
// off on a UTC host with +1 typed, and 5:45 off in Kathmandu.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstStartTypingPlusOne = R"(until "Display = VGA Color" 5
key ENTER
until "Set UTC TIME ZONE OFFSET and DAYLIGHT FLAG"
type 1
key ENTER
type 0
key ENTER
until "Enter selection or ENTER"
key ENTER
until "Select desired function"
text menu.txt
key ESC
)";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Seconds since 1970 of the UTC date and time on the menu's clock lines.
long MenuUtc(const std::string& menu) {
  std::istringstream lines(menu);
  std::string line;
  std::string timeLine;
  std::string dateLine;
  while (std::getline(lines, line)) {
    if (line.find("Current time:") != std::string::npos) timeLine = line;
    if (line.find("Current date:") != std::string::npos) dateLine = line;
  }
  int h = 0, m = 0, s = 0, month = 0, day = 0, year = 0;
  const std::size_t utcAt = timeLine.rfind(" UTC");
  if (utcAt == std::string::npos || utcAt < 8) return -1;
  if (std::sscanf(timeLine.c_str() + utcAt - 8, "%d:%d:%d", &h, &m, &s) != 3) return -1;
  const std::size_t dateAt = dateLine.find_last_not_of(" \r");
  if (dateAt == std::string::npos || dateAt < 9) return -1;
  if (std::sscanf(dateLine.c_str() + dateAt - 9, "%d/%d/%d", &month, &day, &year) != 3) return -1;
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month - 1;
  utc.tm_mday = day;
  utc.tm_hour = h;
  utc.tm_min = m;
  utc.tm_sec = s;
  return static_cast<long>(timegm(&utc));
}

TEST(SystemClock, TheMenusUtcIsTheSystemsUtcAfterATypedZone) {
  for (const char* zone : {"UTC", "Asia/Kathmandu"}) {
    SCOPED_TRACE(zone);
    std::string pattern = (fs::temp_directory_path() / "kalviro-clock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path outer = pattern;
    fs::create_directories(outer / "run");
    std::ofstream(outer / "run.script") << kFirstStartTypingPlusOne;
    const std::string command = std::string("env TZ=") + zone + " '" + KALVIRO_BINARY + "' --headless --dir '" +
                                (outer / "run").string() + "' --script '" + (outer / "run.script").string() +
                                "' > '" + (outer / "out.txt").string() + "' 2>&1";
    const long before = static_cast<long>(std::time(nullptr));
    const int raw = std::system(command.c_str());
    const long after = static_cast<long>(std::time(nullptr));
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadAll(outer / "out.txt");
    const std::string menu = ReadAll(outer / "menu.txt");
    const long shown = MenuUtc(menu);
    // The script's own waits pass in virtual time: a few seconds at most.
    EXPECT_GE(shown, before - 1) << menu;
    EXPECT_LE(shown, after + 10) << menu;
    EXPECT_NE(menu.find(" CET "), std::string::npos) << menu;  // +1 typed, flag 0
    fs::remove_all(outer);
  }
}

}  // namespace
