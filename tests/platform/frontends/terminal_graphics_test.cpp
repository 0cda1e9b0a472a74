// Graphics screens on a pseudo-terminal that answers the queries as a sixel
// terminal, as a kitty terminal, or not at all. The graphics area goes as a
// picture: decoded and put together cell by cell as the terminal would, it
// equals the headless shot of the same screen pixel for pixel, before and
// after a change of which only the changed part is sent. The panel around it
// arrives as text, at full size also where the terminal is too small for the
// whole screen, and a change of its text sends that text and no picture.
#include <algorithm>
#include <fcntl.h>
#include <sixel/sixel.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/frontends/pty_master.h"
#include "platform/frontends/terminal/terminal_frontend.h"
#include "platform/frontends/terminal/terminal_graphics.h"
#include "platform/frontends/terminal/terminal_pictures.h"
#include "platform/platform.h"
#include "platform/render.h"

namespace kalviro::platform {
namespace {

// A pseudo-terminal whose other end answers the program's queries.
class AnsweringTerminal {
 public:
  // The window's pixel size is columns x cellWidth by rows x cellHeight (0: not kept).
  AnsweringTerminal(std::string answer, int columns, int rows, int cellWidth = 8, int cellHeight = 16) {
    if (!pty_.Opened()) return;
    slave_ = open(pty_.SlaveName().c_str(), O_RDWR | O_NOCTTY);
    pty_.Resize(columns, rows, cellWidth, cellHeight);
    // The queries end with the device-attributes request, which every terminal answers.
    pty_.StartReading([answer = std::move(answer)](std::string_view chunk) {
      return chunk.find("\x1b[c") != std::string_view::npos ? answer : std::string();
    });
  }
  ~AnsweringTerminal() {
    pty_.StopReading();
    if (slave_ >= 0) close(slave_);
  }
  int Slave() const { return slave_; }
  // What came since the last call.
  std::string Take() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return pty_.Take();
  }

 private:
  testing::PtyMaster pty_;
  int slave_ = -1;
};

constexpr std::uint32_t kNoPicture = 0xDEADBE;

// The terminal's picture: cells of 8 x 16 pixels, pictures put at the cursor,
// and the characters written into its cells.
struct Canvas {
  explicit Canvas(int columnCount = 80, int rowCount = 31) : columns(columnCount), rows(rowCount) { Clear(); }
  int columns, rows;
  RenderedImage image;
  std::vector<std::string> text;  // a byte per cell: ASCII, or '?' for other characters
  int pictures = 0;
  std::size_t pixelsSent = 0;

  void Clear() {
    image = {columns * 8, rows * 16, std::vector<std::uint32_t>(static_cast<std::size_t>(columns * 8 * rows * 16), kNoPicture)};
    text.assign(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
  }
  void Put(const RenderedImage& picture, int row, int column) {
    ++pictures;
    pixelsSent += picture.rgb.size();
    for (int y = 0; y < picture.height_px; ++y) {
      for (int x = 0; x < picture.width_px; ++x) {
        const int tx = (column - 1) * 8 + x, ty = (row - 1) * 16 + y;
        if (tx < image.width_px && ty < image.height_px) {
          image.rgb[static_cast<std::size_t>(ty * image.width_px + tx)] =
              picture.rgb[static_cast<std::size_t>(y * picture.width_px + x)];
        }
      }
    }
  }
  void Write(char c, int row, int column) {
    if (row >= 1 && row <= rows && column >= 1 && column <= columns) {
      text[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = c;
    }
  }
  // The text of a row from a column.
  std::string Text(int row, int column = 1) const { return text[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1)); }
  // The pixels of the top-left width x height.
  std::vector<std::uint32_t> Part(int width, int height) const { return PartOf(image, width, height); }
  static std::vector<std::uint32_t> PartOf(const RenderedImage& picture, int width, int height) {
    std::vector<std::uint32_t> part;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) part.push_back(picture.rgb[static_cast<std::size_t>(y * picture.width_px + x)]);
    }
    return part;
  }
};

std::string Unbase64(std::string_view text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    if (v < 0) continue;
    value = value << 6 | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

RenderedImage DecodeSixel(std::string_view sequence) {
  std::string bytes(sequence);
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colours = 0;
  RenderedImage image;
  if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                                    &pixels, &width, &height, &palette, &colours, nullptr))) {
    return image;
  }
  image.width_px = width;
  image.height_px = height;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* rgb = palette + 3 * pixels[i];
    image.rgb.push_back(static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]));
  }
  free(pixels);
  free(palette);
  return image;
}

// Plays the output onto the canvas: cursor moves, clearing, characters,
// sixel and kitty pictures.
void Play(std::string_view out, Canvas& canvas) {
  int row = 1, column = 1;
  std::string kittyPayload;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte != 0x1b) {
      // One cell for each character: ASCII as it is, the first byte of any
      // other as '?', the rest of its bytes nothing.
      if (byte >= 0x20 && byte < 0x7F) canvas.Write(out[i], row, column++);
      if (byte >= 0xC0) canvas.Write('?', row, column++);
      continue;
    }
    if (i + 1 >= out.size()) continue;
    if (out[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7E)) ++j;
      const std::string parameters(out.substr(i + 2, j - i - 2));
      if (j < out.size() && out[j] == 'H') std::sscanf(parameters.c_str(), "%d;%d", &row, &column);
      if (j < out.size() && out[j] == 'J' && parameters == "2") canvas.Clear();
      i = j;
    } else if (out[i + 1] == 'P') {
      const std::size_t end = out.find("\x1b\\", i);
      ASSERT_NE(end, std::string_view::npos);
      const RenderedImage picture = DecodeSixel(out.substr(i, end + 2 - i));
      ASSERT_GT(picture.width_px, 0);
      canvas.Put(picture, row, column);
      i = end + 1;
    } else if (out[i + 1] == '_') {
      const std::size_t end = out.find("\x1b\\", i);
      ASSERT_NE(end, std::string_view::npos);
      const std::string_view body = out.substr(i + 3, end - i - 3);
      const std::size_t semicolon = body.find(';');
      const std::string_view keys = body.substr(0, semicolon);
      if (semicolon != std::string_view::npos) kittyPayload += body.substr(semicolon + 1);
      if (keys.find("m=0") != std::string_view::npos) {
        const RenderedImage picture = DecodePng(Unbase64(kittyPayload));
        ASSERT_GT(picture.width_px, 0);
        canvas.Put(picture, row, column);
        kittyPayload.clear();
      }
      i = end + 1;
    }
  }
}

// A graphics screen as the tracking display is laid out: the map in rows
// 1-25 (lines, a circle, filled areas, a label in graphics) and the panel's
// text under it.
void Draw(Screen& screen) {
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  for (int x = 0; x < 640; x += 40) screen.Line(x, 0, x, 399, 8);
  screen.Line(639, 0, 639, 399, 8);
  screen.Circle(320, 200, 150, 14);
  screen.FilledBox(50, 50, 120, 90, 2);
  screen.FilledBox(500, 300, 600, 390, 4);
  screen.Locate(25, 60);
  screen.SetTextColour(12);
  screen.Print("AOS/LOS");
  screen.Locate(27, 1);
  screen.SetTextColour(15);
  screen.Print("Latitude: 24.16 N   Longitude: 3.21 E");
}

constexpr int kAreaWidth = 640;
constexpr int kAreaHeight = 400;

// Sixel colour registers hold percentages, so 0xAA comes back as 0xAB: a
// channel may be off by the rounding of one percent, never more.
bool SamePicture(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& shot, int width) {
  if (shown.size() != shot.size()) return false;
  for (std::size_t i = 0; i < shot.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>((shown[i] >> shift) & 0xFF), b = static_cast<int>((shot[i] >> shift) & 0xFF);
      if (std::abs(a - b) > 2) {
        ADD_FAILURE() << "pixel " << i % static_cast<std::size_t>(width) << "," << i / static_cast<std::size_t>(width)
                      << ": " << std::hex << shown[i] << " for " << shot[i];
        return false;
      }
    }
  }
  return true;
}

// No picture reached the canvas under the given pixel row.
bool NoPictureBelow(const Canvas& canvas, int y) {
  for (std::size_t i = static_cast<std::size_t>(y * canvas.image.width_px); i < canvas.image.rgb.size(); ++i) {
    if (canvas.image.rgb[i] != kNoPicture) return false;
  }
  return true;
}

// The frontend on the terminal, asking it what it can show, with the drawing
// on its screen.
struct DrawnScreen {
  explicit DrawnScreen(AnsweringTerminal& terminal, void (*draw)(Screen&) = Draw) {
    std::string error;
    frontend = MakeTerminalFrontendOn(terminal.Slave(), terminal.Slave(), &error, GraphicsChoice::Auto);
    if (!frontend) {
      ADD_FAILURE() << error;
      return;
    }
    platform.AttachFrontend(frontend.get());
    draw(platform.screen);
  }
  std::unique_ptr<Frontend> frontend;
  Platform platform{std::make_unique<VirtualClock>(LocalInstant{{2026, 12, 23}, 3600.0}), "."};
};

bool HasPicture(std::string_view out) {
  return out.find("\x1bP") != std::string_view::npos || out.find("\x1b_Ga=T") != std::string_view::npos;
}

// The first frame, a change in the map and a change of panel text.
void CheckPictures(const std::string& answer, std::size_t mostCellsForAChange) {
  AnsweringTerminal terminal(answer, 80, 31);
  ASSERT_GE(terminal.Slave(), 0);
  DrawnScreen drawn(terminal);
  ASSERT_NE(drawn.frontend, nullptr);
  Frontend* frontend = drawn.frontend.get();
  Platform& platform = drawn.platform;
  terminal.Take();
  frontend->Pump(platform, 0);
  Canvas canvas;
  const std::string first = terminal.Take();
  Play(first, canvas);
  ASSERT_GE(canvas.pictures, 1);
  const RenderedImage shot = RenderScreen(platform.screen, false);
  ASSERT_EQ(shot.width_px, 640);
  EXPECT_TRUE(SamePicture(canvas.Part(kAreaWidth, kAreaHeight), Canvas::PartOf(shot, kAreaWidth, kAreaHeight), kAreaWidth))
      << "the first picture differs from the shot";
  // The map's label is in the picture; the panel is text, and only text.
  EXPECT_TRUE(NoPictureBelow(canvas, kAreaHeight)) << "the picture covers the panel";
  EXPECT_EQ(canvas.Text(27).substr(0, 37), "Latitude: 24.16 N   Longitude: 3.21 E");
  EXPECT_NE(first.find("Latitude:"), std::string::npos) << "the panel's text is not sent as characters";

  // A change in the map: only that part goes out, and the terminal's picture
  // is the new shot.
  platform.screen.FilledBox(10, 260, 30, 280, 12);
  frontend->Pump(platform, 0);
  const std::size_t before = canvas.pixelsSent;
  const std::string change = terminal.Take();
  Play(change, canvas);
  const std::size_t sent = canvas.pixelsSent - before;
  EXPECT_GT(sent, 0u);
  EXPECT_LE(sent, 8u * 16u * mostCellsForAChange) << "more than the changed cells were sent";
  EXPECT_EQ(change.find("Latitude"), std::string::npos) << "unchanged text was sent again";
  EXPECT_TRUE(SamePicture(canvas.Part(kAreaWidth, kAreaHeight),
                          Canvas::PartOf(RenderScreen(platform.screen, false), kAreaWidth, kAreaHeight), kAreaWidth))
      << "the update differs from the shot";

  // A change of the panel's text: that text, and no picture.
  platform.screen.Locate(27, 32);
  platform.screen.Print("9.87 W");
  frontend->Pump(platform, 0);
  const std::string text = terminal.Take();
  Play(text, canvas);
  EXPECT_FALSE(HasPicture(text)) << "a picture was sent for a change of text";
  EXPECT_LT(text.size(), 60u) << "more than the changed text was sent";
  EXPECT_EQ(canvas.Text(27).substr(0, 37), "Latitude: 24.16 N   Longitude: 9.87 W");
}

TEST(TerminalGraphics, SixelTerminalGetsTheShotPixelForPixel) {
  CheckPictures("\x1b[4;496;640t\x1b[?62;4;22c", 12);
}

// Payloads on both sides of whole chunks: every chunk but the last says more
// follows, the last does not (a terminal would otherwise wait for a chunk
// that never comes and show nothing), and the chunks carry the payload whole.
TEST(TerminalGraphics, KittyChunksMarkOnlyTheLastAsTheEnd) {
  const std::size_t sizes[] = {1, 4095, 4096, 4097, 8191, 8192, 8193, 3 * 4096};
  for (const std::size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string payload(size, 'A');
    for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<char>('A' + i % 26);
    const std::string out = KittyChunks(payload, "a=T,i=7");
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < out.size();) {
      ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
      const std::size_t end = out.find("\x1b\\", at);
      ASSERT_NE(end, std::string::npos);
      chunks.push_back(out.substr(at + 3, end - at - 3));
      at = end + 2;
    }
    ASSERT_EQ(chunks.size(), (size + 4095) / 4096);
    std::string carried;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      const std::string keys = chunks[i].substr(0, chunks[i].find(';'));
      EXPECT_EQ(keys, (i == 0 ? std::string("a=T,i=7,") : std::string()) + (i + 1 < chunks.size() ? "m=1" : "m=0")) << i;
      carried += chunks[i].substr(chunks[i].find(';') + 1);
    }
    EXPECT_EQ(carried, payload);
  }
}

TEST(TerminalGraphics, KittyTerminalGetsTheShotPixelForPixel) {
  // Changes go as tiles of 8 x 4 cells.
  CheckPictures("\x1b_Gi=31;OK\x1b\\\x1b[4;496;640t\x1b[?62;22c", 32);
}

// A terminal smaller than the screen: the panel keeps its rows at full size,
// as text, and the map's picture is scaled into the rows left above it.
TEST(TerminalGraphics, SmallTerminalScalesOnlyTheMap) {
  for (const std::string answer : {"\x1b[4;384;640t\x1b[?62;4;22c", "\x1b_Gi=31;OK\x1b\\\x1b[4;384;640t\x1b[?62;22c"}) {
    AnsweringTerminal terminal(answer, 80, 24);
    DrawnScreen drawn(terminal);
    ASSERT_NE(drawn.frontend, nullptr);
    terminal.Take();
    drawn.frontend->Pump(drawn.platform, 0);
    Canvas canvas(80, 24);
    const std::string out = terminal.Take();
    Play(out, canvas);
    ASSERT_GE(canvas.pictures, 1);
    // 19 rows above the panel's 5: 400 pixel rows into 304.
    EXPECT_TRUE(NoPictureBelow(canvas, 19 * 16)) << "the picture reaches into the panel";
    EXPECT_NE(canvas.image.rgb[static_cast<std::size_t>(18 * 16 * canvas.image.width_px)], kNoPicture) << "the picture is not as high as the rows";
    EXPECT_EQ(canvas.Text(21).substr(0, 9), "Latitude:") << "the panel's line is not on its row";
    EXPECT_EQ(out.find("too small"), std::string::npos);
  }
}

// The globe's layout: graphics in the left 60 columns, the panel beside them.
void DrawGlobeLayout(Screen& screen) {
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  screen.Circle(240, 240, 235, 9);
  screen.Line(0, 0, 479, 479, 2);
  screen.SetTextColour(14);
  for (int row = 1; row <= 20; ++row) {
    screen.Locate(row, 62);
    screen.Print("Panel " + std::to_string(row));
  }
  screen.Locate(30, 62);
  screen.Print("Last line");
}

TEST(TerminalGraphics, PanelBesideTheGlobeKeepsItsLines) {
  AnsweringTerminal terminal("\x1b_Gi=31;OK\x1b\\\x1b[4;384;640t\x1b[?62;22c", 80, 24);
  DrawnScreen drawn(terminal, DrawGlobeLayout);
  ASSERT_NE(drawn.frontend, nullptr);
  terminal.Take();
  drawn.frontend->Pump(drawn.platform, 0);
  Canvas canvas(80, 24);
  Play(terminal.Take(), canvas);
  ASSERT_GE(canvas.pictures, 1);
  // The globe, 480 pixels square, into 24 rows: 384 pixels, 48 columns; the
  // panel follows it, each line on its own row: blank rows go, from the
  // bottom up, as far as the rows fall short.
  for (int row = 1; row <= 20; ++row) EXPECT_EQ(canvas.Text(row, 50).substr(0, 9), ("Panel " + std::to_string(row) + "   ").substr(0, 9)) << row;
  EXPECT_EQ(canvas.Text(24, 50).substr(0, 9), "Last line");
  EXPECT_NE(canvas.image.rgb[static_cast<std::size_t>(383 * canvas.image.width_px + 383)], kNoPicture);
  EXPECT_EQ(canvas.image.rgb[static_cast<std::size_t>(383 * canvas.image.width_px + 384)], kNoPicture);
}

// Pixel sizes no screen has, from the window size or from the terminal's
// answer, would make pictures of gigabytes: a usual cell is taken instead.
TEST(TerminalGraphics, AbsurdCellSizesTakeAUsualCell) {
  struct Case {
    const char* what;
    std::string answer;
    int cellWidth, cellHeight;
  };
  const Case cases[] = {
      {"window size", "\x1b[?62;4;22c", 1000, 3000},
      {"answer", "\x1b[4;1000000;1000000t\x1b[?62;4;22c", 0, 0},
      {"kitty answer", "\x1b_Gi=31;OK\x1b\\\x1b[4;1000000;1000000t\x1b[?62;22c", 0, 0},
  };
  for (const auto& c : cases) {
    AnsweringTerminal terminal(c.answer, 80, 31, c.cellWidth, c.cellHeight);
    DrawnScreen drawn(terminal);
    ASSERT_NE(drawn.frontend, nullptr) << c.what;
    drawn.frontend->Pump(drawn.platform, 0);
    const std::string out = terminal.Take();
    EXPECT_TRUE(HasPicture(out)) << c.what;
    EXPECT_LT(out.size(), 4u << 20) << c.what << ": a picture far larger than the screen";
    EXPECT_NE(out.find("Latitude:"), std::string::npos) << c.what;
  }
}

TEST(TerminalGraphics, SilentTerminalGetsBraille) {
  AnsweringTerminal terminal("", 80, 31);
  DrawnScreen drawn(terminal);
  ASSERT_NE(drawn.frontend, nullptr);
  drawn.frontend->Pump(drawn.platform, 0);
  const std::string out = terminal.Take();
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
  EXPECT_EQ(out.find("\x1b_Ga=T"), std::string::npos);
  EXPECT_NE(out.find("\xe2\xa0"), std::string::npos) << "no braille cells";
  EXPECT_NE(out.find("Latitude:"), std::string::npos);
}

TEST(TerminalGraphics, AnswersAndChoices) {
  const TerminalAnswers sixel = ParseTerminalAnswers("\x1b[4;480;640t\x1b[?64;1;4;6c");
  EXPECT_TRUE(sixel.complete);
  EXPECT_TRUE(sixel.sixel);
  EXPECT_FALSE(sixel.kitty);
  EXPECT_EQ(sixel.widthPx, 640);
  EXPECT_EQ(sixel.heightPx, 480);
  std::string typed;
  const TerminalAnswers kitty = ParseTerminalAnswers("a\x1b_Gi=31;OK\x1b\\b\x1b[?62;c", &typed);
  EXPECT_TRUE(kitty.kitty);
  EXPECT_FALSE(kitty.sixel);
  EXPECT_EQ(typed, "ab");
  EXPECT_FALSE(ParseTerminalAnswers("\x1b[?62;4").complete);
  EXPECT_FALSE(ParseTerminalAnswers("\x1b[?64;14c").sixel);  // 14 is not 4
  EXPECT_EQ(ResolveGraphics(GraphicsChoice::Auto, kitty), TerminalGraphics::Kitty);
  EXPECT_EQ(ResolveGraphics(GraphicsChoice::Auto, sixel), TerminalGraphics::Sixel);
  EXPECT_EQ(ResolveGraphics(GraphicsChoice::Auto, {}), TerminalGraphics::Braille);
  EXPECT_EQ(ResolveGraphics(GraphicsChoice::Braille, sixel), TerminalGraphics::Braille);
  EXPECT_EQ(ResolveGraphics(GraphicsChoice::Sixel, {}), TerminalGraphics::Sixel);
  EXPECT_EQ(ParseGraphicsChoice("KITTY"), GraphicsChoice::Kitty);
  EXPECT_EQ(ParseGraphicsChoice("auto"), GraphicsChoice::Auto);
  EXPECT_FALSE(ParseGraphicsChoice("png").has_value());
  EXPECT_EQ(Base64("Kal"), "S2Fs");
  EXPECT_EQ(Base64("Ka"), "S2E=");
  EXPECT_EQ(Base64("K"), "Sw==");
}

}  // namespace
}  // namespace kalviro::platform
