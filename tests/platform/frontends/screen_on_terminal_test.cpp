// The screen as the terminal shows it: FrameOfScreen over a real Screen, and the
// presenter's bytes through a pipe into the test terminal.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/frontends/terminal_emulator.h"
#include "platform/frontends/terminal/terminal_frame.h"
#include "platform/frontends/terminal/terminal_output.h"
#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// Start of Unicode's braille patterns. The low eight bits say which dots are set, so adding a dot
// mask to it gives the glyph.
constexpr char32_t kBraille = 0x2800;

TEST(FrameOfScreen, TextScreenMapsCellForCellWithTheCursor) {
  Screen screen;
  screen.SetTextMode(25);
  screen.Locate(2, 3);
  screen.SetTextColour(14);
  screen.SetTextBackground(1);
  // Six code page bytes, two of them box drawing and the last the degree sign. They fill columns 3
  // to 8, which leaves the cursor at column 9.
  screen.Print("\xc9\xcd Hi\xf8");
  const TerminalFrame frame = FrameOfScreen(screen);
  ASSERT_EQ(frame.columns, 80);
  ASSERT_EQ(frame.rows, 25);
  EXPECT_EQ(frame.At(2, 3), (TerminalCell{U'\u2554', 14, 1}));
  EXPECT_EQ(frame.At(2, 4), (TerminalCell{U'\u2550', 14, 1}));
  EXPECT_EQ(frame.At(2, 5), (TerminalCell{U' ', 14, 1}));
  EXPECT_EQ(frame.At(2, 6).glyph, U'H');
  EXPECT_EQ(frame.At(2, 8).glyph, U'\u00b0');
  EXPECT_EQ(frame.At(1, 1), (TerminalCell{U' ', 7, 0}));
  EXPECT_TRUE(frame.cursorVisible);
  EXPECT_EQ(frame.cursorRow, 2);
  EXPECT_EQ(frame.cursorColumn, 9);
  screen.SetCursorVisible(false);
  EXPECT_FALSE(FrameOfScreen(screen).cursorVisible);

  screen.SetTextMode(50);
  EXPECT_EQ(FrameOfScreen(screen).rows, 50);
}

TEST(FrameOfScreen, GraphicsBecomeBrailleWhileTextStaysText) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Vga640x480));
  // A cell is 8 x 16 pixels here and a braille cell 2 x 4 dots, so a dot stands for 4 x 4 pixels.
  // One pixel row at the top is enough to light both upper dots, 0x01 + 0x08 = 0x09.
  screen.Line(0, 0, 639, 0, 10);  // along the top pixel row
  screen.Locate(10, 1);
  screen.SetTextColour(15);
  screen.Print("MAP");
  const TerminalFrame frame = FrameOfScreen(screen);
  ASSERT_EQ(frame.columns, 80);
  ASSERT_EQ(frame.rows, 30);
  EXPECT_FALSE(frame.cursorVisible);
  EXPECT_EQ(frame.At(1, 1), (TerminalCell{kBraille + 0x09, 10, 0}));  // dots 1 and 4
  EXPECT_EQ(frame.At(1, 80), (TerminalCell{kBraille + 0x09, 10, 0}));
  EXPECT_EQ(frame.At(10, 1), (TerminalCell{U'M', 15, 0}));
  EXPECT_EQ(frame.At(10, 3).glyph, U'P');
  EXPECT_EQ(frame.At(20, 40).glyph, U' ');
  // Graphics drawn over a text cell take it back.
  screen.FilledBox(0, 9 * 16, 7, 9 * 16 + 15, 4);
  const TerminalFrame after = FrameOfScreen(screen);
  // The box fills pixel rows 144 to 159, just the cell at row 10, column 1. A cell of a single
  // colour needs no dots: it is a space with that colour as foreground and background.
  EXPECT_EQ(after.At(10, 1), (TerminalCell{U' ', 4, 4}));
  EXPECT_EQ(after.At(10, 2).glyph, U'A');
}

TEST(FrameOfScreen, TwoColourModesShowSetPixelsWhite) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Cga640x200));
  screen.PSet(0, 0, 3);
  const TerminalFrame frame = FrameOfScreen(screen);
  ASSERT_EQ(frame.rows, 25);
  EXPECT_EQ(frame.At(1, 1), (TerminalCell{kBraille + 0x01, 15, 0}));
}

TEST(FrameOfScreen, VisualPageIsTheOneShown) {
  Screen screen;
  ASSERT_TRUE(screen.SetGraphicsMode(GraphicsMode::Ega640x350));
  screen.SetActivePage(1);
  screen.PSet(0, 0, 12);
  // The pixel went to page 1 while page 0 is still the one shown, so the frame stays blank until
  // the visual page follows.
  EXPECT_EQ(FrameOfScreen(screen).At(1, 1).glyph, U' ');
  screen.SetVisualPage(1);
  EXPECT_EQ(FrameOfScreen(screen).At(1, 1), (TerminalCell{kBraille + 0x01, 12, 0}));
}

// Holds both ends of a pipe, so that a test can read back what a presenter wrote. Nothing reads
// while Present runs, so one update has to fit into the pipe's buffer.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
      // The write end stays open, so a blocking read of the empty pipe would wait for ever; this
      // way Drain gets an error and stops.
      fcntl(read, F_SETFL, O_NONBLOCK);
    }
  }
  ~Pipe() {
    close(read);
    close(write);
  }
  std::string Drain() const {
    std::string bytes;
    char buffer[65536];
    for (;;) {
      // The member read hides the function of that name, hence the leading colons.
      const ssize_t n = ::read(read, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
};

TEST(TerminalPresenter, WritesOnlyWhatChangedAndNothingForAnUnchangedScreen) {
  Pipe pipe;
  ASSERT_GE(pipe.read, 0);
  Screen screen;
  screen.Locate(5, 10);
  screen.Print("Orbit");
  TerminalPresenter presenter(pipe.write);
  testing::EmulatedTerminal terminal(80, 25);

  EXPECT_GT(presenter.Present(screen, {80, 25}), 0u);
  terminal.Feed(pipe.Drain());
  EXPECT_EQ(terminal.At(5, 10).glyph, U'O');
  EXPECT_EQ(terminal.At(5, 14).glyph, U't');

  // The presenter has to compare with what it sent last: the same screen at the same size gives no
  // bytes at all.
  EXPECT_EQ(presenter.Present(screen, {80, 25}), 0u);
  EXPECT_EQ(pipe.Drain(), "");

  // Only the cursor's position, the same picture: a small update.
  screen.Locate(5, 15);
  screen.Print("!");
  const std::size_t sent = presenter.Present(screen, {80, 25});
  EXPECT_GT(sent, 0u);
  // One changed cell with its cursor move and colours fits in 40 bytes; a repaint of all 2000
  // cells could not.
  EXPECT_LT(sent, 40u);
  terminal.Feed(pipe.Drain());
  EXPECT_EQ(terminal.At(5, 15).glyph, U'!');
  EXPECT_TRUE(terminal.unknown.empty());

  // After this the presenter may no longer rely on what the terminal shows, so the whole screen
  // goes out again although only one cell had changed since the first frame.
  presenter.Invalidate();
  EXPECT_GT(presenter.Present(screen, {80, 25}), 1000u);
}

}  // namespace
}  // namespace kalviro::platform
