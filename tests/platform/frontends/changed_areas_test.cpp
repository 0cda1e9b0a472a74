// Where two pictures differ: the areas a frontend sends after a change.
#include "platform/frontends/changed_areas.h"

#include <gtest/gtest.h>

namespace kalviro::platform {
namespace {

constexpr int kWidth = 20;
constexpr int kHeight = 40;

std::vector<std::uint32_t> Blank() { return std::vector<std::uint32_t>(kWidth * kHeight, 0); }

void Set(std::vector<std::uint32_t>& picture, int x, int y) { picture[static_cast<std::size_t>(y * kWidth + x)] = 0xFFFFFF; }

TEST(ChangedAreas, CoverEveryChangeAndNothingFarFromIt) {
  const auto before = Blank();
  EXPECT_TRUE(ChangedAreas(before, before, kWidth, kHeight, 4).empty());

  auto after = Blank();
  Set(after, 3, 2);
  Set(after, 7, 5);   // within the gap: the same area
  Set(after, 15, 30);  // far below: an area of its own
  const std::vector<PixelRect> areas = ChangedAreas(before, after, kWidth, kHeight, 4);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0], (PixelRect{3, 2, 5, 4}));
  EXPECT_EQ(areas[1], (PixelRect{15, 30, 1, 1}));
  // Changes at the very edges are inside.
  auto edges = Blank();
  Set(edges, 0, 0);
  Set(edges, kWidth - 1, kHeight - 1);
  EXPECT_EQ(ChangedAreas(before, edges, kWidth, kHeight, kHeight),
            (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
}

TEST(ChangedAreas, APictureOfAnotherSizeIsAllNew) {
  const std::vector<std::uint32_t> none;
  EXPECT_EQ(ChangedAreas(none, Blank(), kWidth, kHeight, 4), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
  EXPECT_TRUE(ChangedAreas(Blank(), none, kWidth, kHeight, 4).empty());
}

}  // namespace
}  // namespace kalviro::platform
