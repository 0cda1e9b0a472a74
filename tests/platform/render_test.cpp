// Rendering of the visible screen, PNG files, fonts and code page 437.

#include "platform/render.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "platform/fonts.h"
#include "platform/screen.h"
#include "support/golden.h"

namespace kalviro::platform {
namespace {

// Built from the source directory macro, so the golden files do not depend on the directory the
// tests are started in.
const std::string kGoldenDir = std::string(KALVIRO_SOURCE_DIR) + "/tests/platform/golden/";

void ExpectMatchesGolden(const RenderedImage& image, const std::string& name) {
  testing::ExpectGoldenImage(kGoldenDir + name + ".png", image);
}

TEST(Render, TextModeUsesTheFontOfItsRowsAndThePalette) {
  struct Case {
    int rows, width, height, cellHeight;
  };
  // The height is rows times cell height: 25 * 16 = 400, 43 * 8 = 344, 60 * 8 = 480. The width
  // stays at 640, which is 80 columns of 8 pixels.
  const Case cases[] = {{25, 640, 400, 16}, {30, 640, 480, 16}, {43, 640, 344, 8}, {50, 640, 400, 8}, {60, 640, 480, 8}};
  for (const auto& c : cases) {
    Screen screen;
    screen.SetTextMode(c.rows);
    screen.SetTextColour(14);
    screen.SetTextBackground(1);
    screen.Locate(2, 3);
    screen.Print("A");
    screen.SetCursorVisible(false);
    const RenderedImage image = RenderScreen(screen);
    ASSERT_EQ(image.width_px, c.width);
    ASSERT_EQ(image.height_px, c.height);
    const auto glyph = Glyph(c.cellHeight, 'A');
    for (int r = 0; r < c.cellHeight; ++r) {
      for (int x = 0; x < 8; ++x) {
        // Bit 7 of a glyph row is its leftmost pixel, so the mask moves right as x grows.
        const bool on = glyph[static_cast<std::size_t>(r)] & (0x80 >> x);
        // Rows and columns count from 1: row 2 starts cellHeight pixels down, and column 3 starts
        // at x = 16.
        const std::uint32_t pixel =
            image.rgb[static_cast<std::size_t>((c.cellHeight + r) * c.width + 16 + x)];
        ASSERT_EQ(pixel, on ? 0xFFFF55u : 0x0000AAu) << c.rows << " rows, " << x << "," << r;
      }
    }
    // The first cell was never printed to, so it stays black; the blue background applies to the
    // printed cell and not to the whole screen.
    EXPECT_EQ(image.rgb[0], 0x000000u);
  }
}

TEST(Render, VisibleCursorIsAnUnderlineInTheLastTwoRows) {
  Screen screen;
  screen.SetTextColour(15);
  screen.Locate(1, 1);
  screen.Print("a");  // cursor at row 1, column 2, over a blank cell in light grey on black
  screen.SetTextColour(7);
  const RenderedImage shown = RenderScreen(screen);
  // The second argument leaves the cursor out although the screen still has it visible, which
  // gives a picture to compare against.
  const RenderedImage hidden = RenderScreen(screen, false);
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 16; ++x) {
      // The cell is 16 pixel rows high, so the cursor fills rows 14 and 15, and x from 8 to 15 is
      // the second column.
      const std::uint32_t expected = y >= 14 ? 0xAAAAAAu : 0x000000u;
      ASSERT_EQ(shown.rgb[static_cast<std::size_t>(y * 640 + x)], expected) << x << "," << y;
      ASSERT_EQ(hidden.rgb[static_cast<std::size_t>(y * 640 + x)], 0x000000u);
    }
  }
  // Hiding the cursor on the screen must give the same picture as leaving it out through the
  // argument.
  screen.SetCursorVisible(false);
  EXPECT_EQ(RenderScreen(screen).rgb, hidden.rgb);
}

TEST(Render, GraphicsModesArePixelExact) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Ega640x350);
  // Each colour number is drawn at the x of the same number, so element c of the image must hold
  // palette entry c.
  for (int c = 0; c < 16; ++c) screen.SetPixel(c, 0, c);
  // Drawing goes to the active page while rendering shows the visual page. The pixel at (0, 1) is
  // element 640, and it must stay black until page 1 becomes the visual page as well.
  screen.SetActivePage(1);
  screen.SetPixel(0, 1, 12);
  RenderedImage image = RenderScreen(screen);
  ASSERT_EQ(image.width_px, 640);
  ASSERT_EQ(image.height_px, 350);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(image.rgb[static_cast<std::size_t>(c)], PaletteRgb(c));
  EXPECT_EQ(image.rgb[640], 0u) << "page 1 is not the visual page";
  screen.SetVisualPage(1);
  EXPECT_EQ(RenderScreen(screen).rgb[640], 0xFF5555u);

  screen.SetGraphicsMode(GraphicsMode::Hercules720x348);
  // This is the last pixel of the image, so rgb.back() finds it. Colour 4 is a dark red in the
  // palette, but here it has to come out white.
  screen.SetPixel(719, 347, 4);
  image = RenderScreen(screen);
  ASSERT_EQ(image.width_px, 720);
  ASSERT_EQ(image.height_px, 348);
  EXPECT_EQ(image.rgb.back(), 0xFFFFFFu) << "two-colour modes are black and white";
}

TEST(Render, PaletteIsTheStandardSixteen) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(PaletteRgb(c), expected[c]) << c;
  // 16 + 4 = 20 gives entry 4 again: numbers past 15 wrap round instead of reading beyond the
  // table.
  EXPECT_EQ(PaletteRgb(16 + 4), expected[4]);
}

TEST(Png, RoundTripKeepsEveryPixel) {
  RenderedImage image;
  image.width_px = 37;
  image.height_px = 5;
  // The unsigned product wraps modulo 2^32 and scatters the values, so a swapped or shifted pixel
  // would show. The mask keeps the 24 colour bits, which are all that a pixel of the image uses.
  for (int i = 0; i < 37 * 5; ++i) image.rgb.push_back(static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF);
  const std::string bytes = EncodePng(image);
  ASSERT_EQ(bytes.substr(1, 3), "PNG");
  const RenderedImage back = DecodePng(bytes);
  EXPECT_EQ(back.width_px, 37);
  EXPECT_EQ(back.height_px, 5);
  EXPECT_EQ(back.rgb, image.rgb);
  // An image without pixels encodes to an empty string, not to a file of size zero by zero.
  EXPECT_TRUE(EncodePng(RenderedImage{}).empty());
}

TEST(Png, DamagedFilesGiveAnEmptyImage) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Cga640x200);
  screen.Line(0, 0, 639, 199, 1);
  const std::string good = EncodePng(RenderScreen(screen));
  // Makes sure the undamaged file decodes; otherwise a decoder that refuses everything would pass
  // the table below.
  ASSERT_GT(DecodePng(good).width_px, 0);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;  // inside the compressed data: the CRC catches it
  std::string badHeader = good;
  // Offset 16 follows the 8-byte signature, the 4-byte chunk length and the 4-byte type, so it is
  // the top byte of the big-endian width. The header's CRC no longer matches either.
  badHeader[16] = 0x7F;  // width of 2^31 and more
  // The cuts fall at telling places: 8 bytes leave only the signature, 40 end within the chunk
  // after the header, 12 off the end remove the whole IEND chunk, and 1 off the end shortens its
  // CRC.
  const std::string cases[] = {
      "", "not a png at all", good.substr(0, 8), good.substr(0, 40), good.substr(0, good.size() - 12),
      good.substr(0, good.size() - 1), flipped, badHeader, std::string(100000, '\x89'),
  };
  for (const auto& bytes : cases) {
    const RenderedImage image = DecodePng(bytes);
    EXPECT_EQ(image.width_px, 0) << bytes.size();
    EXPECT_TRUE(image.rgb.empty());
  }
}

// A file from another encoder: 6x5 pixels, row y filtered with filter type
// y % 5 (None, Sub, Up, Average, Paeth), with a tEXt chunk to skip. Written by a
// few lines of /usr/bin/python3 (zlib + struct) from the formula below; ImageMagick's
// `convert filters_0_to_4.png txt:-` reads the same pixels.
TEST(Png, DecodesEveryRowFilter) {
  const RenderedImage image = DecodePng(testing::ReadGoldenFile(kGoldenDir + "filters_0_to_4.png"));
  ASSERT_EQ(image.width_px, 6);
  ASSERT_EQ(image.height_px, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Worked for the last pixel, x = 5 and y = 4: red is 200 + 28 = 228, green is 225 + 124 =
      // 349, which wraps to 93, and blue is 255 - 85 - 92 = 78. The pixel is 0xE45D4E.
      const std::uint32_t r = static_cast<std::uint32_t>((x * 40 + y * 7) % 256);
      const std::uint32_t g = static_cast<std::uint32_t>((x * x * 9 + y * 31) % 256);
      const std::uint32_t b = static_cast<std::uint32_t>((255 - x * 17 - y * 23 + 512) % 256);
      EXPECT_EQ(image.rgb[static_cast<std::size_t>(y * 6 + x)], (r << 16) | (g << 8) | b) << x << "," << y;
    }
  }
}

// Random damage anywhere in a real file: the decoder either fails cleanly or
// gives an image of the promised size, never more.
TEST(Png, SurvivesRandomDamage) {
  RenderedImage small;
  small.width_px = 48;
  small.height_px = 30;
  // The index climbs to 205 + 2 = 207 and relies on PaletteRgb wrapping at 16.
  for (int i = 0; i < 48 * 30; ++i) small.rgb.push_back(PaletteRgb(i / 7 + i % 3));
  const std::string good = EncodePng(small);
  // The fixed seed gives the same sequence on each run, so a failing trial can be repeated.
  std::mt19937 random(7);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes = good;
    const int hits = 1 + trial % 4;
    for (int k = 0; k < hits; ++k) {
      bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    // Even trials drop the hits made above and damage one byte under a matching CRC. Odd trials
    // keep their 2 or 4 hits, and those divisible by 5 are also cut short, possibly to nothing.
    if (trial % 2 == 0) {
      // Damage inside the image data with a CRC that matches, so the damage
      // reaches the inflater and the row filters.
      constexpr std::size_t kIdat = 8 + 25;  // after the signature and IHDR
      // The length field has four big-endian bytes, but the lower two are enough here: even at
      // three bytes a pixel and a filter byte per row, the raw data is only 30 * 145 = 4350 bytes.
      // A much larger image would need the upper bytes too.
      const std::size_t length = (std::size_t{static_cast<unsigned char>(good[kIdat + 2])} << 8) |
                                 static_cast<unsigned char>(good[kIdat + 3]);
      bytes = good;
      bytes[kIdat + 8 + random() % length] = static_cast<char>(random());
      // A PNG CRC covers the chunk type and the data but not the length field, so it starts 4
      // bytes into the chunk and runs for length + 4.
      const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + kIdat + 4), static_cast<uInt>(length + 4));
      // The CRC is stored right after the data, most significant byte first: the shifts run 24,
      // 16, 8, 0.
      for (int b = 0; b < 4; ++b) bytes[kIdat + 8 + length + static_cast<std::size_t>(b)] = static_cast<char>(crc >> (24 - 8 * b));
    } else if (trial % 5 == 0) {
      bytes.resize(random() % bytes.size());
    }
    const RenderedImage image = DecodePng(bytes);
    // A refused file passes as well, since its image has no pixels and 0 equals 0 * 0.
    ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(image.width_px) * static_cast<std::size_t>(image.height_px));
  }
}

TEST(Fonts, GlyphsOfEachHeight) {
  struct Case {
    int height;
    std::uint8_t character;
    std::vector<std::uint8_t> rows;
  };
  // Each byte is one pixel row, from the top down, with the left pixel in the highest bit: 0x30
  // lights the third and fourth pixels.
  const Case cases[] = {
      {8, 'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
      {14, 'A', {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}},
      {16, 'A', {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00}},
      {8, 0xC4, {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
      {16, 0xDB, std::vector<std::uint8_t>(16, 0xFF)},
      {8, ' ', std::vector<std::uint8_t>(8, 0x00)},
      {9, 'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},  // other heights: the 8-row font
  };
  for (const auto& c : cases) {
    const auto glyph = Glyph(c.height, c.character);
    // The braces turn the character into an int, so a failure prints its number and not a raw
    // byte.
    EXPECT_EQ(std::vector<std::uint8_t>(glyph.begin(), glyph.end()), c.rows) << c.height << " " << int{c.character};
  }
  // Every box-drawing vertical reaches the top and bottom of its cell, so frames join.
  for (const int height : {8, 14, 16}) {
    const auto bar = Glyph(height, 0xB3);
    EXPECT_NE(bar.front(), 0) << height;
    EXPECT_NE(bar.back(), 0) << height;
  }
}

TEST(Cp437, BoxDrawingAndSymbolsMapToUnicode) {
  struct Case {
    std::uint8_t character;
    char32_t unicode;
  };
  // Codes below 0x20 map to their screen symbols here, such as 0x1A to the arrow, while 0 maps to
  // a blank.
  const Case cases[] = {
      {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xD9, U'┘'}, {0xC3, U'├'},
      {0xB4, U'┤'}, {0xC2, U'┬'}, {0xC1, U'┴'}, {0xC5, U'┼'}, {0xCD, U'═'}, {0xBA, U'║'}, {0xC9, U'╔'},
      {0xBC, U'╝'}, {0xF8, U'°'}, {0xDC, U'▄'}, {0xDB, U'█'}, {0xB0, U'░'}, {0x01, U'☺'}, {0x7F, U'⌂'},
      {0x82, U'é'}, {0xE1, U'ß'}, {0xE3, U'π'}, {0xFF, U'\u00A0'}, {0x00, U' '}, {'A', U'A'}, {0x1A, U'→'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437ToUnicode(c.character), c.unicode) << int{c.character};
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF"), "┌─┐");
  EXPECT_EQ(Cp437ToUtf8("45\xF8"), "45°");
}

TEST(Cp437, Utf8BackToCodePage437) {
  std::string all;
  // The string starts at byte 1, so index 31 holds byte 32 and the round trip below covers 32 to
  // 255.
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  // Control characters come back as themselves, not as their symbols' bytes.
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all.substr(31))), all.substr(31));
  // The symbols of low codes do have a way back to their bytes, even though real control
  // characters also come back as themselves, as the next check shows.
  EXPECT_EQ(Utf8ToCp437("☺→⌂"), "\x01\x1A\x7F");
  EXPECT_EQ(Utf8ToCp437("\r\n\t"), "\r\n\t");
  struct Case {
    std::string utf8, cp437;
  };
  // A well-formed character without a counterpart costs one "?" whatever its length, and so do the
  // overlong form and the surrogate. The sequence cut short after "a" gives one "?" for each of
  // its two bytes.
  const Case cases[] = {
      {"45°", "45\xF8"},     {"€", "?"},         {"😀", "?"},          {"\xC3", "?"},  // truncated sequence
      {"\xFF\xFE", "??"},    {"\xC0\xAF", "?"},  // overlong
      {"a\xE2\x94", "a??"},  {"\xED\xA0\x80", "?"},  // surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

// Whole screens against committed images (checked by eye when they were made).
TEST(RenderGolden, TrackingLikeGraphicsScreen) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Vga640x480);
  screen.SetViewport(1, 1, 638, 398, false, std::nullopt, 9);
  screen.SetWindow(-10800, -5400, 10800, 5400);
  // From -4800 to 4800 in steps of 600 makes 17 lines. The one at 0 has all 16 style bits set and
  // is solid; the others have two bits set and come out sparsely dotted.
  for (int lat = -4800; lat <= 4800; lat += 600) screen.Line(-10800, lat, 10800, lat, 1, lat == 0 ? 0xFFFF : 0x0003);
  screen.Circle(-1200, -2280, 2400, 7, 0, 0, 0.4375);
  screen.Circle(0, 2400, 1800, 15);
  // The fill starts at the centre of the circle just drawn and stops at colour 15, that circle's
  // colour. Painted before the circle, it would have no such edge to stop at.
  screen.Paint(0, 2400, 4, 15);
  screen.Line(-9000, -3000, 9000, 3000, 10);
  // The drawing above uses the window's coordinates inside the viewport; both are undone before
  // the text is printed.
  screen.ResetWindow();
  screen.ResetViewport();
  screen.SetTextColour(14);
  screen.Locate(26, 2);
  screen.Print("ISS (ZARYA) \xB3 45.12\xF8N 123.45\xF8W \xDA\xC4\xBF");
  ExpectMatchesGolden(RenderScreen(screen), "vga_map_scene");
}

TEST(RenderGolden, TextMenuScreen) {
  Screen screen;
  screen.SetTextMode(25);
  screen.SetTextColour(13);
  screen.Locate(2, 30);
  screen.Print("Program KALVIRO");
  screen.SetTextColour(15);
  screen.SetTextBackground(1);
  screen.Locate(5, 10);
  // A hex escape swallows every hex digit that follows it, so the blank after \xBB is needed to
  // keep the F of "F1" out of it.
  screen.Print("\xC9\xCD\xCD\xCD\xBB F1 \xB3 Keplerian entry \xB0\xB1\xB2\xDB");
  screen.SetTextBackground(0);
  screen.SetTextColour(7);
  screen.Locate(25, 1);
  // These 30 characters fit on the last of the 25 rows, so printing them does not run past the end
  // of the screen.
  screen.Print("Press any key to continue ... ");
  ExpectMatchesGolden(RenderScreen(screen), "text_menu");
}

TEST(RenderGolden, HerculesTextAndCircle) {
  Screen screen;
  screen.SetGraphicsMode(GraphicsMode::Hercules720x348);
  screen.Box(0, 0, 719, 347, 1);
  // The angles run from 0 to pi, so this draws half of the outline and the golden image also
  // covers arcs.
  screen.Circle(360, 174, 100, 1, 0, std::numbers::pi, 0.75);
  screen.Locate(25, 1);
  screen.Print("\xC4\xC4\xC4 Hercules 720x348 \xC4\xC4\xC4");
  ExpectMatchesGolden(RenderScreen(screen), "hercules_scene");
}

}  // namespace
}  // namespace kalviro::platform
