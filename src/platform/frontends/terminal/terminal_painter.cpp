#include "platform/frontends/terminal/terminal_painter.h"

#include <algorithm>
#include <array>

namespace kalviro::platform {

namespace {

// Adapter colour order (black, blue, green, cyan, red, magenta, brown, grey) to
// the ANSI order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kAnsiOfAdapter = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int value) { out += std::to_string(value); }

void MoveTo(std::string& out, int row, int column) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendTooSmallNote(std::string& out, const TerminalFrame& frame, TerminalSize size) {
  std::string note = " Terminal " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
                     " is too small for this screen (" + std::to_string(frame.columns) + "x" +
                     std::to_string(frame.rows) + "): please enlarge it ";
  if (note.size() > static_cast<std::size_t>(size.columns)) note.resize(static_cast<std::size_t>(size.columns));
  MoveTo(out, size.rows, 1);
  out += "\x1b[30;47m";  // black on grey, like the adapter's inverse text
  out += note;
  out += "\x1b[0m";
}

}  // namespace

int ForegroundSgr(int colour) {
  colour &= 0x0F;
  return (colour < 8 ? 30 : 90) + kAnsiOfAdapter[static_cast<std::size_t>(colour & 7)];
}

int BackgroundSgr(int colour) {
  colour &= 0x0F;
  return (colour < 8 ? 40 : 100) + kAnsiOfAdapter[static_cast<std::size_t>(colour & 7)];
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string TerminalPainter::Update(const TerminalFrame& next, TerminalSize size) {
  const bool full = !shown_ || shown_->columns != next.columns || shown_->rows != next.rows ||
                    !(shownSize_ == size);
  const bool cursorMoved = full || shown_->cursorVisible != next.cursorVisible ||
                           shown_->cursorRow != next.cursorRow || shown_->cursorColumn != next.cursorColumn;

  std::string out;
  // A terminal too small for the screen shows what fits and, on its last row,
  // says so: a silently missing prompt row would leave the user guessing.
  const bool cut = (next.rows > size.rows || next.columns > size.columns) && size.rows >= 2;
  const int rows = std::min(next.rows, cut ? size.rows - 1 : size.rows);
  const int columns = std::min(next.columns, size.columns);
  // The cursor stays out of sight while cells are drawn, so it does not flicker
  // across the screen.
  out += "\x1b[?25l";
  if (full) {
    out += "\x1b[0m\x1b[2J";
    if (cut) AppendTooSmallNote(out, next, size);
  }
  bool changed = false;  // any row
  int cursorRow = -1, cursorColumn = -1;  // where the terminal's cursor is, -1 unknown
  int foreground = -1, background = -1;   // the colours in force, -1 unknown
  for (int row = 1; row <= rows; ++row) {
    const TerminalCell* line = &next.At(row, 1);
    const TerminalCell* before = full ? nullptr : &shown_->At(row, 1);
    if (before && std::equal(line, line + next.columns, before)) continue;
    changed = true;
    for (int column = 1; column <= columns; ++column) {
      const TerminalCell& cell = line[column - 1];
      // A picture shows there: its own sequences draw it.
      if (cell.glyph == kPictureCell) continue;
      if (before && before[column - 1] == cell) continue;
      if (row != cursorRow || column != cursorColumn) MoveTo(out, row, column);
      if (cell.foreground != foreground || cell.background != background) {
        out += "\x1b[";
        AppendNumber(out, ForegroundSgr(cell.foreground));
        out += ';';
        AppendNumber(out, BackgroundSgr(cell.background));
        out += 'm';
        foreground = cell.foreground;
        background = cell.background;
      }
      AppendUtf8(out, cell.glyph < 0x20 ? U' ' : cell.glyph);
      cursorRow = row;
      cursorColumn = column + 1;
    }
    if (!full) std::copy(line, line + next.columns, &shown_->At(row, 1));
  }
  const bool cursorShown = next.cursorVisible && next.cursorRow >= 1 && next.cursorRow <= rows &&
                           next.cursorColumn >= 1 && next.cursorColumn <= columns;
  if (cursorShown) {
    if (next.cursorRow != cursorRow || next.cursorColumn != cursorColumn) {
      MoveTo(out, next.cursorRow, next.cursorColumn);
    }
    out += "\x1b[?25h";
  }
  if (full) {
    shown_ = next;
  } else {
    // The rows that changed were copied as they went out; those past the
    // terminal's edge are kept too, for a terminal that grows.
    for (int row = rows + 1; row <= next.rows; ++row) std::copy_n(&next.At(row, 1), next.columns, &shown_->At(row, 1));
    shown_->cursorVisible = next.cursorVisible;
    shown_->cursorRow = next.cursorRow;
    shown_->cursorColumn = next.cursorColumn;
  }
  shownSize_ = size;
  if (!changed && !cursorMoved) return "";
  return out;
}

}  // namespace kalviro::platform
