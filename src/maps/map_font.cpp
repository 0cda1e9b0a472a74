#include "maps/map_font.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "maps/globe_projection.h"
#include "maps/map_context.h"
#include "maps/map_window.h"

namespace kalviro::maps {

namespace {

constexpr int kGlyphRows = 5;
constexpr int kGlyphColumns = 8;
constexpr int kCommaDrop_px = 2;

// Rows top to bottom, bit 7 the leftmost pixel.
constexpr std::array<std::array<std::uint8_t, kGlyphRows>, kGlyphCount> kGlyphs{{
    {0x7E, 0xC3, 0xC3, 0xC3, 0x7E},  // 0
    {0x38, 0x78, 0x18, 0x18, 0x18},  // 1
    {0xFE, 0x03, 0x7E, 0xC0, 0xFF},  // 2
    {0xFE, 0x03, 0x7E, 0x03, 0xFE},  // 3
    {0xC6, 0xC6, 0xFF, 0x06, 0x06},  // 4
    {0xFF, 0xC0, 0xFE, 0x03, 0xFE},  // 5
    {0x30, 0x60, 0xFE, 0xC3, 0x7E},  // 6
    {0xFF, 0x03, 0x06, 0x0C, 0x18},  // 7
    {0x7E, 0xC3, 0x7E, 0xC3, 0x7E},  // 8
    {0x7E, 0xC3, 0x7F, 0x06, 0x0C},  // 9
    {0x00, 0x00, 0x00, 0x00, 0x60},  // .
    {0x00, 0x00, 0x3E, 0x00, 0x00},  // -
    {0x00, 0x00, 0x18, 0x08, 0x10},  // ,
    {0x7E, 0xC3, 0xFF, 0xC3, 0xC3},  // A
    {0xFE, 0xC3, 0xFE, 0xC3, 0xFE},  // B
    {0x7F, 0xC0, 0xC0, 0xC0, 0x7F},  // C
    {0xFE, 0xC3, 0xC3, 0xC3, 0xFE},  // D
    {0xFF, 0xC0, 0xF8, 0xC0, 0xFE},  // E
    {0xFF, 0xC0, 0xF8, 0xC0, 0xC0},  // F
    {0x7E, 0xC0, 0xC7, 0xC3, 0x7E},  // G
    {0xC3, 0xC3, 0xFF, 0xC3, 0xC3},  // H
    {0x7C, 0x18, 0x18, 0x18, 0x7C},  // I
    {0x03, 0x03, 0x03, 0xC3, 0x7E},  // J
    {0xC3, 0xC6, 0xFC, 0xC6, 0xC3},  // K
    {0xC0, 0xC0, 0xC0, 0xC0, 0xFF},  // L
    {0xC3, 0xE7, 0xDB, 0xC3, 0xC3},  // M
    {0xC3, 0xF3, 0xDB, 0xCF, 0xC3},  // N
    {0x7E, 0xC3, 0xC3, 0xC3, 0x7E},  // O
    {0xFE, 0xC3, 0xFE, 0xC0, 0xC0},  // P
    {0x7E, 0xC3, 0xDB, 0xCF, 0x7E},  // Q
    {0xFE, 0xC3, 0xFE, 0xCC, 0xC7},  // R
    {0x7F, 0xC0, 0x7E, 0x03, 0xFE},  // S
    {0xFF, 0x18, 0x18, 0x18, 0x18},  // T
    {0xC3, 0xC3, 0xC3, 0xC3, 0x7E},  // U
    {0xC3, 0xC3, 0x66, 0x66, 0x18},  // V
    {0xC3, 0xDB, 0xDB, 0xDB, 0xFF},  // W
    {0xC3, 0x66, 0x18, 0x66, 0xC3},  // X
    {0xC3, 0x66, 0x3C, 0x18, 0x18},  // Y
    {0xFF, 0x06, 0x38, 0x60, 0xFF},  // Z
}};

char CharacterOf(int glyph) {
  if (glyph < 10) return static_cast<char>('0' + glyph);
  if (glyph >= kGlyphLetterA) return static_cast<char>('A' + glyph - kGlyphLetterA);
  if (glyph == kGlyphPoint) return '.';
  if (glyph == kGlyphMinus) return '-';
  return ',';
}

}  // namespace

int GlyphOf(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  if (character >= 'A' && character <= 'Z') return character - 'A' + kGlyphLetterA;
  if (character == '.') return kGlyphPoint;
  if (character == '-') return kGlyphMinus;
  if (character == ',') return kGlyphComma;
  return -1;
}

void DrawGlyph(const MapContext& map, int glyph, int x_px, int y_px, int colour) {
  if (glyph < 0 || glyph >= kGlyphCount) return;
  const int top_px = y_px;  // of the glyph's row, below which a comma hangs
  if (glyph == kGlyphComma) y_px += kCommaDrop_px;
  // Whole-screen pixels whatever window the map drawing has set, kept inside
  // the map area (0, 0)-(639, H + 1), on the globe (0, 0)-(479, B + 1).
  const platform::PixelPoint corner = MarkAreaCorner(map);
  platform::Screen& screen = map.screen();
  if (x_px >= 0 && x_px <= corner.x_px && top_px >= 0 && top_px <= corner.y_px)
    screen.NoteMapGlyph({x_px, top_px, CharacterOf(glyph), static_cast<std::uint8_t>(colour & 15)});
  const platform::DrawingAs label(screen, platform::PixelKind::kLabel);
  const auto& rows = kGlyphs[static_cast<std::size_t>(glyph)];
  for (int row = 0; row < kGlyphRows; ++row) {
    const unsigned bits = rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < kGlyphColumns; ++column) {
      const int x = x_px + column;
      const int y = y_px + row;
      if ((bits & (0x80u >> column)) && x >= 0 && x <= corner.x_px && y >= 0 && y <= corner.y_px)
        screen.SetPixel(x, y, colour);
    }
  }
}

void DrawMapText(const MapContext& map, std::string_view text, int centreX_px, int y_px, int colour) {
  // Only the cells that can reach the screen are drawn: a label megabytes long
  // (a damaged features file) costs no more than one as wide as the screen.
  const long long start_px = centreX_px - 5LL * static_cast<long long>(text.size()) + 1;
  const long long hidden = start_px < 0 ? -start_px / kMapTextCell_px : 0;
  for (auto i = static_cast<std::size_t>(std::min<long long>(hidden, static_cast<long long>(text.size())));
       i < text.size(); ++i) {
    const long long x_px = start_px + kMapTextCell_px * static_cast<long long>(i);
    if (x_px > kScreenRight_px) break;
    DrawGlyph(map, GlyphOf(text[i]), static_cast<int>(x_px), y_px, colour);
  }
}

}  // namespace kalviro::maps
