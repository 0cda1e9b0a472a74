// Every drawing operation leaves a newer revision on each pixel row it
// changed, on the page it drew on: a frontend that compares only those rows
// misses nothing. Random operations of every kind, clipped, on both pages.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// A table of named, randomised drawing calls runs against one 640x350 screen that keeps its pixels
// from step to step. Each step notes the active page's pixels and the screen's revision, runs one
// entry, then compares the page row by row with what it held before. The entries take their
// arguments from the test's generator, whose seed is fixed, so a failing step comes up again when
// the same build is rerun.
struct Operation {
  const char* name;
  std::function<void(Screen&, std::mt19937&)> run;
};

// Both bounds are inclusive, and from must not exceed to. C++ leaves the order of calls within one
// argument list open, so another compiler may draw different shapes from the same seed.
int Any(std::mt19937& random, int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"PSet", [](Screen& s, std::mt19937& r) { s.PSet(Any(r, -20, 660), Any(r, -20, 370), Any(r, 0, 15)); }},
      {"SetPixel", [](Screen& s, std::mt19937& r) { s.SetPixel(Any(r, -5, 645), Any(r, -5, 355), Any(r, 0, 15)); }},
      {"Line", [](Screen& s, std::mt19937& r) {
         s.Line(Any(r, -300, 900), Any(r, -300, 700), Any(r, -300, 900), Any(r, -300, 700), Any(r, 0, 15),
                r() % 2 ? 0xFFFF : 0xCCCC);
       }},
      {"Box", [](Screen& s, std::mt19937& r) {
         s.Box(Any(r, -50, 700), Any(r, -50, 400), Any(r, -50, 700), Any(r, -50, 400), Any(r, 0, 15));
       }},
      {"FilledBox", [](Screen& s, std::mt19937& r) {
         s.FilledBox(Any(r, -50, 700), Any(r, -50, 400), Any(r, -50, 700), Any(r, -50, 400), Any(r, 0, 15));
       }},
      {"Circle", [](Screen& s, std::mt19937& r) {
         s.Circle(Any(r, -100, 740), Any(r, -100, 450), Any(r, 1, 300), Any(r, 0, 15));
       }},
      {"Arc", [](Screen& s, std::mt19937& r) {
         s.Circle(Any(r, 0, 640), Any(r, 0, 350), Any(r, 1, 200), Any(r, 0, 15), Any(r, 0, 6), Any(r, 0, 6),
                  Any(r, 1, 30) / 10.0);
       }},
      {"Paint", [](Screen& s, std::mt19937& r) { s.Paint(Any(r, 0, 639), Any(r, 0, 349), Any(r, 0, 15), Any(r, 0, 15)); }},
      {"PutBlock", [](Screen& s, std::mt19937& r) {
         PixelBlock block = s.GetBlock(Any(r, 0, 600), Any(r, 0, 300), Any(r, 0, 639), Any(r, 0, 349));
         // Moving the block away from where it was read lets it hang over the page edges.
         block.x_px = Any(r, -30, 630);
         block.y_px = Any(r, -30, 340);
         // Only the values change, not their number, since PutBlock refuses a block whose pixels
         // do not match its size.
         for (auto& p : block.pixels) p = static_cast<std::uint8_t>(Any(r, 0, 15));
         s.PutBlock(block);
       }},
      {"Print", [](Screen& s, std::mt19937& r) {
         s.Locate(Any(r, 1, 25), Any(r, 1, 80));
         s.SetTextColour(Any(r, 0, 15));
         s.Print(std::string(static_cast<std::size_t>(Any(r, 1, 90)), static_cast<char>(Any(r, 33, 126))));
       }},
      {"Scroll", [](Screen& s, std::mt19937& r) {
         s.Locate(25, 1);
         s.Print("last row " + std::to_string(r()));
         s.NewLine();
       }},
      {"Viewport", [](Screen& s, std::mt19937& r) {
         const int x = Any(r, 0, 500), y = Any(r, 0, 250);
         // The far corner reaches at most 500 + 130 = 630 and 250 + 90 = 340, so the viewport
         // stays on the page.
         s.SetViewport(x, y, x + Any(r, 1, 130), y + Any(r, 1, 90), false, Any(r, 0, 15), Any(r, 0, 15));
         s.Line(-1000, -1000, 1000, 1000, Any(r, 0, 15));
         // Without this reset, the following operations would stay clipped to this small viewport.
         s.ResetViewport();
       }},
      {"Clear", [](Screen& s, std::mt19937&) { s.ClearScreen(); }},
  };
  return operations;
}

TEST(ScreenRowRevisions, EveryChangedRowCarriesANewerRevision) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Ega640x350));
  std::mt19937 random(11);
  for (int step = 0; step < 3000; ++step) {
    const Operation& operation = Operations()[random() % Operations().size()];
    if (step % 50 == 0) screen.SetActivePage(static_cast<int>(random() % 2));
    const int page = screen.ActivePage();
    // This must be a copy, because the drawing would change a reference along with the page.
    const std::vector<std::uint8_t> before = screen.Pixels(page);
    const std::uint64_t seen = screen.Revision();
    operation.run(screen, random);
    const std::vector<std::uint8_t>& after = screen.Pixels(page);
    const auto revisions = screen.RowRevisions(page);
    ASSERT_EQ(revisions.size(), 350u);
    for (int y = 0; y < 350; ++y) {
      const auto from = static_cast<std::ptrdiff_t>(y) * 640;
      // Row y starts at y * 640, so row 2 covers indices 1280 to 1919.
      if (!std::equal(before.begin() + from, before.begin() + from + 640, after.begin() + from)) {
        // The check is one-way: an unchanged row may also carry a newer revision.
        ASSERT_GT(revisions[static_cast<std::size_t>(y)], seen) << operation.name << " changed row " << y << " at step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace kalviro::platform
