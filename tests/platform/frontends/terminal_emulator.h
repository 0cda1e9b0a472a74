/*
 * Feed walks through the bytes and splits them into escape sequences and UTF-8 characters.
 * Sequences move the cursor, set the current colours or clear the grid; a character goes into the
 * cell under the cursor in those colours and moves it on. What is not handled ends up in unknown,
 * so a test can require that list to be empty. Cursor, colours and grid carry over from one Feed
 * to the next.
 */
#pragma once
// A very small terminal for the tests: it understands exactly the sequences the
// terminal frontend sends (cursor position, colours, clear, cursor on/off) and
// keeps the resulting grid, so a test can check what a user would see.

#include <string>
#include <string_view>
#include <vector>

#include "platform/frontends/terminal/terminal_frame.h"

namespace kalviro::platform::testing {

struct EmulatedTerminal {
  int columns = 80;
  int rows = 25;
  std::vector<TerminalCell> cells = std::vector<TerminalCell>(static_cast<std::size_t>(columns * rows));
  int row = 1, column = 1;
  int sgrForeground = -1, sgrBackground = -1;  // -1: the terminal's default
  bool cursorVisible = true;
  std::vector<std::string> unknown;  // sequences it did not understand

  EmulatedTerminal(int columns_, int rows_)
      : columns(columns_), rows(rows_), cells(static_cast<std::size_t>(columns_ * rows_)) {
    // 255 is what -1, the default colour, becomes as a std::uint8_t, so blank cells equal spaces
    // written in default colours.
    for (auto& cell : cells) cell = {U' ', 255, 255};
  }

  // Counts from 1 and checks no range: on 80 columns, row 5, column 10 is index 4 * 80 + 9 = 329.
  TerminalCell& At(int r, int c) { return cells[static_cast<std::size_t>((r - 1) * columns + (c - 1))]; }

  static int AdapterOfAnsi(int ansi) {
    // ANSI has red in bit 0 and blue in bit 2, the adapter the other way round: ANSI red, 1,
    // becomes 4.
    constexpr int kAdapter[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAdapter[ansi];
  }

  void Sgr(const std::vector<int>& parameters) {
    for (int p : parameters) {
      if (p == 0) {
        sgrForeground = sgrBackground = -1;
      } else if (p >= 30 && p <= 37) {
        sgrForeground = AdapterOfAnsi(p - 30);
      } else if (p >= 90 && p <= 97) {
        // Bright colours are the upper eight: 93 gives 8 + 6 = 14, yellow.
        sgrForeground = 8 + AdapterOfAnsi(p - 90);
      } else if (p >= 40 && p <= 47) {
        sgrBackground = AdapterOfAnsi(p - 40);
      } else if (p >= 100 && p <= 107) {
        sgrBackground = 8 + AdapterOfAnsi(p - 100);
      } else {
        unknown.push_back("SGR " + std::to_string(p));
      }
    }
  }

  // Pass whole sequences and characters: an unfinished one is not kept for the next call.
  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
          unknown.push_back("lone ESC");
          ++i;
          continue;
        }
        std::size_t j = i + 2;
        bool privateMode = j < bytes.size() && bytes[j] == '?';
        if (privateMode) ++j;
        // Starting with one 0 makes a bare ESC [ m a reset; each semicolon opens a further
        // parameter.
        std::vector<int> parameters{0};
        while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
          if (bytes[j] == ';') {
            parameters.push_back(0);
          } else {
            parameters.back() = parameters.back() * 10 + (bytes[j] - '0');
          }
          ++j;
        }
        // A sequence cut off by the end of the input gets '\0' here, matches no branch and is
        // recorded as unknown.
        const char final = j < bytes.size() ? bytes[j] : '\0';
        if (privateMode && parameters[0] == 25 && (final == 'h' || final == 'l')) {
          cursorVisible = final == 'h';
        } else if (!privateMode && final == 'H') {
          row = parameters[0];
          column = parameters.size() > 1 ? parameters[1] : 1;
        } else if (!privateMode && final == 'm') {
          Sgr(parameters);
        } else if (!privateMode && final == 'J' && parameters[0] == 2) {
          for (auto& cell : cells) cell = {U' ', 255, 255};
        } else {
          unknown.push_back(std::string(bytes.substr(i, j + 1 - i)));
        }
        i = j + 1;
        continue;
      }
      // The first byte gives the length and the top bits, each further byte six more: e2 96 88
      // becomes 0x2588, the full block.
      char32_t glyph = byte;
      std::size_t length = 1;
      if (byte >= 0xF0) { glyph = byte & 0x07; length = 4; }
      else if (byte >= 0xE0) { glyph = byte & 0x0F; length = 3; }
      else if (byte >= 0xC0) { glyph = byte & 0x1F; length = 2; }
      for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      }
      i += length;
      if (byte < 0x20) {
        unknown.push_back("control " + std::to_string(byte));
        continue;
      }
      if (row >= 1 && row <= rows && column >= 1 && column <= columns) {
        At(row, column) = {glyph, static_cast<std::uint8_t>(sgrForeground), static_cast<std::uint8_t>(sgrBackground)};
      } else {
        unknown.push_back("write outside the terminal");
      }
      if (column < columns) ++column;  // no wrap: the frontend turns it off
    }
  }
};

}  // namespace kalviro::platform::testing
