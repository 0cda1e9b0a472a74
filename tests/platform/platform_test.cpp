/*
 * Drives a Platform with a frontend that hands over scripted keys and logs the wait it is given at
 * each pump, so key polling can be checked together with the passing of time. Keys travel from the
 * script through Pump into the platform's queue, and from there to the caller. Most tests run on a
 * virtual clock, where an empty poll shows up as an exact step of time; a table of wake-up cases
 * uses a hand-set clock instead. The last tests check that attaching a frontend also connects the
 * speaker and outside programs, and where files and printing start.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/scoped_env.h"
#include "platform/temp_directory.h"

namespace kalviro::platform {
namespace {

using kalviro::testing::ScopedEnv;
using kalviro::testing::TempDirectory;

// Delivers a scripted key on chosen pumps and notes how it was pumped.
class ScriptedFrontend : public Frontend {
 public:
  // One pump uses up one script entry. An empty entry, like a script that has run out, queues
  // nothing, and the wait is noted in either case, so the size of waits counts the pumps.
  void Pump(Platform& platform, int waitMs) override {
    waits.push_back(waitMs);
    if (!script.empty()) {
      std::string key = std::move(script.front());
      script.pop_front();
      if (!key.empty()) platform.PushKey(std::move(key));
    }
  }
  void PlayTune(const Tune& tune) override { tunes.push_back(tune); }
  void Suspend() override { handovers += "S"; }
  void Resume() override { handovers += "R"; }
  std::deque<std::string> script;  // "" on a pump that finds nothing
  std::vector<int> waits;
  std::vector<Tune> tunes;
  std::string handovers;
};

// Noon is 12 * 3600 = 43200 seconds into the day. The idle step of 0.5 is exact in binary, so
// tests can count empty polls from the clock: two of them read 43201.0.
std::unique_ptr<VirtualClock> ClockAtNoon() {
  auto clock = std::make_unique<VirtualClock>(LocalInstant{{2024, 6, 1}, 43200.0}, 0.0);
  clock->SetIdleStep(0.5);
  return clock;
}

class PlatformTest : public ::testing::Test {
 protected:
  // Declared before the platform, which takes its path on construction; members are also destroyed
  // in reverse, so the directory outlasts the platform.
  TempDirectory dir;
  Platform platform{ClockAtNoon(), dir.path().string()};
  ScriptedFrontend frontend;
};

TEST_F(PlatformTest, PollTakesQueuedKeysFirstThenAsksTheFrontendThenIdles) {
  platform.AttachFrontend(&frontend);
  platform.PushKey("A");
  frontend.script = {"B", ""};
  EXPECT_EQ(platform.PollKey(), "A");
  EXPECT_TRUE(frontend.waits.empty());  // a queued key needs no pump
  EXPECT_EQ(platform.PollKey(), "B");
  EXPECT_EQ(frontend.waits, (std::vector<int>{Platform::kPollWaitMs}));
  EXPECT_DOUBLE_EQ(platform.clock().Now().seconds, 43200.0);  // a poll that found a key costs no idle time
  EXPECT_EQ(platform.PollKey(), "");
  EXPECT_DOUBLE_EQ(platform.clock().Now().seconds, 43200.5);  // the empty poll let virtual time pass
}

TEST_F(PlatformTest, KeyWaitingLooksWithoutTaking) {
  platform.AttachFrontend(&frontend);
  EXPECT_FALSE(platform.KeyWaiting());
  // With a single entry in the script, the second look and the poll can only find this key if the
  // first look left it queued.
  frontend.script = {keys::kF1};
  EXPECT_TRUE(platform.KeyWaiting());
  EXPECT_TRUE(platform.KeyWaiting());
  EXPECT_EQ(platform.PollKey(), keys::kF1);
  EXPECT_FALSE(platform.KeyWaiting());
}

TEST_F(PlatformTest, WaitKeyPollsUntilAKeyComesAndTimeRunsMeanwhile) {
  platform.AttachFrontend(&frontend);
  frontend.script = {"", "", "", "", keys::kEnter};
  EXPECT_EQ(platform.WaitKey(), keys::kEnter);
  EXPECT_EQ(frontend.waits.size(), 5u);
  // 43200 + 4 * 0.5 = 43202; the fifth pump brings the key and adds no time.
  EXPECT_DOUBLE_EQ(platform.clock().Now().seconds, 43202.0);  // four empty polls
}

TEST_F(PlatformTest, WaitKeyWithNothingToDeliverAKeyIsAnErrorNotAHang) {
  // No frontend is attached here: a key already queued is still handed out, and only the next
  // wait, with an empty queue, throws.
  platform.PushKey("x");
  EXPECT_EQ(platform.WaitKey(), "x");
  try {
    platform.WaitKey();
    FAIL() << "returned without a key";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.Number(), kErrorInternal);
  }
  EXPECT_EQ(platform.PollKey(), "");  // polling alone is fine
}

// A real (not virtual) clock that reads what the test set, and reading it moves nothing.
class StillClock final : public Clock {
 public:
  double MonotonicSeconds() override { return monotonic_s; }
  double monotonic_s = 100.0;
  double local_s = 43200.0;  // of 1970-01-01

 protected:
  double HostEpochSeconds() override { return local_s; }
};

TEST(PlatformWakeUp, ARealClockSleepsUntilWhatIsDueAndAVirtualOneKeepsItsPoll) {
  struct Case {
    const char* name;
    double monotonic_s;
    double local_s;
    WakeUp wake;
    int waitMs;
  };
  WakeUp timerSecond;
  timerSecond.atNextTimerSecond = true;
  WakeUp both = WakeUp::AtNextSecond(0.0);
  // Two wake-ups in one: the set moment is 900 ms ahead of 100.0, but from 43200.3 the next clock
  // second is only 700 ms away, so 700 is expected.
  both.monotonic_s = 100.9;
  // The offset is added to the local time before the next whole second is sought: 43200.3 + 0.25
  // leaves 450 ms, 43200.3 - 0.25 leaves 950. Waits stop at 1000 ms, even for a moment 100 s
  // ahead, and a moment already passed gives 0.
  const Case cases[] = {
      {"a moment ahead", 100.0, 43200.0, WakeUp::At(100.25), 250},
      {"a moment passed", 100.0, 43200.0, WakeUp::At(99.0), 0},
      {"only a look", 100.0, 43200.0, WakeUp::Now(), 0},
      {"nothing due", 100.0, 43200.0, WakeUp{}, 1000},
      {"the next clock second", 100.0, 43200.3, WakeUp::AtNextSecond(0.0), 700},
      {"the program clock's offset", 100.0, 43200.3, WakeUp::AtNextSecond(0.25), 450},
      {"a negative offset", 100.0, 43200.3, WakeUp::AtNextSecond(-0.25), 950},
      {"on a whole second", 100.0, 43200.0, WakeUp::AtNextSecond(0.0), 1000},
      {"the timer's next second", 100.9, 43200.0, timerSecond, 100},
      {"the earlier of two", 100.0, 43200.3, both, 700},
      {"a moment far ahead", 100.0, 43200.0, WakeUp::At(200.0), 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clock = std::make_unique<StillClock>();
    clock->monotonic_s = c.monotonic_s;
    clock->local_s = c.local_s;
    TempDirectory dir;
    Platform platform(std::move(clock), dir.path().string());
    ScriptedFrontend frontend;
    platform.AttachFrontend(&frontend);
    // Three calls follow, each pumping once: an empty poll, one that finds the key, and the idle.
    // The clock stands still, so all three must ask for the same wait.
    frontend.script = {"", "K"};
    EXPECT_EQ(platform.PollKeyUntil(c.wake), "");
    EXPECT_EQ(platform.PollKeyUntil(c.wake), "K");
    platform.IdleUntil(c.wake);
    ASSERT_EQ(frontend.waits.size(), 3u);
    for (int waitMs : frontend.waits) EXPECT_NEAR(waitMs, c.waitMs, 1);  // rounded up to the millisecond
  }
}

TEST_F(PlatformTest, OnAVirtualClockWaitingPollsAreTheShortPoll) {
  platform.AttachFrontend(&frontend);
  frontend.script = {"", "K"};
  EXPECT_EQ(platform.PollKeyUntil(WakeUp::AtNextSecond(0.0)), "");
  // A moment this far ahead still gets the short poll, as the wake-up does not lengthen a virtual
  // clock's wait.
  EXPECT_EQ(platform.PollKeyUntil(WakeUp::At(1e9)), "K");
  EXPECT_EQ(frontend.waits, (std::vector<int>{Platform::kPollWaitMs, Platform::kPollWaitMs}));
  // Only the empty poll let time pass, as PollKey does: no extra clock reads.
  EXPECT_DOUBLE_EQ(platform.clock().Now().seconds, 43200.5);
  // Idling runs no script step: one idle step and nothing pumped.
  platform.IdleUntil(WakeUp::AtNextSecond(0.0));
  EXPECT_EQ(frontend.waits.size(), 2u);
  EXPECT_DOUBLE_EQ(platform.clock().Now().seconds, 43201.0);
}

TEST_F(PlatformTest, PresentPumpsWithoutWaiting) {
  platform.Present();  // nothing attached: nothing to do
  platform.AttachFrontend(&frontend);
  platform.Present();
  EXPECT_EQ(frontend.waits, (std::vector<int>{0}));
}

TEST_F(PlatformTest, TheFrontendAlsoServesTheSpeakerAndOutsidePrograms) {
  platform.AttachFrontend(&frontend);
  // D, N0 and D make the three notes, the rest N0 counting as one; MB asks for background play.
  platform.speaker.Play("MB L4 DN0D", 100.0, false);
  ASSERT_EQ(frontend.tunes.size(), 1u);
  EXPECT_TRUE(frontend.tunes[0].background);
  EXPECT_EQ(frontend.tunes[0].notes.size(), 3u);
  EXPECT_TRUE(platform.processes.Run({"/bin/true"}, dir.path().string()).started);
  EXPECT_EQ(frontend.handovers, "SR");
}

TEST(PlatformDevices, FilesAndPrinterStartInTheStartDirectory) {
  TempDirectory dir;
  // Unset so that a printer setting in the environment of the test run cannot redirect the output
  // away from LPT1.PRN.
  ScopedEnv noSetting("KALVIRO_PRINTER", std::nullopt);
  Platform platform(ClockAtNoon(), dir.path().string());
  EXPECT_EQ(platform.files.StartDirectory(), dir.path().string() + "/");
  EXPECT_EQ(platform.files.CurrentDirectory(), dir.path().string() + "/");
  platform.printer.Write("printed\r\n");
  platform.printer.Close();
  EXPECT_EQ(dir.Get("LPT1.PRN"), "printed\r\n");
  EXPECT_FALSE(platform.serial.IsOpen());
  EXPECT_TRUE(platform.clock().IsVirtual());
}

}  // namespace
}  // namespace kalviro::platform
