// Graphics primitives of the in-memory adapter: viewport and world window,
// points, patterned lines, boxes, ellipse arcs, flood fill and pixel blocks.
// They follow the long-established semantics of PC BASIC graphics: world
// coordinates are rounded to the nearest pixel, everything is clipped to the
// viewport, and a window maps its corners onto the viewport's corner pixels.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/screen.h"

namespace kalviro::platform {
namespace {

// Far enough outside any page that a line's direction survives rounding, small
// enough that the integer line arithmetic below cannot overflow.
constexpr double kPixelLimit = 16777216.0;  // 2^24 pixels
// Radii up to this are rasterised exactly; larger ellipses (deep zooms) are
// drawn as polygons, so their cost does not grow with their size.
constexpr long long kMaxRasterRadius_px = 16384;
constexpr double kMaxEllipseSegments = 131072.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

long long RoundPx(double v) { return std::llrint(std::clamp(v, -kPixelLimit, kPixelLimit)); }

// Clips the segment to the square |x|, |y| <= kPixelLimit (Cohen-Sutherland:
// each cut point is put exactly on the edge, so even astronomically long lines
// keep their course); false when nothing of it is left.
bool ClipToLimit(double& x1, double& y1, double& x2, double& y2) {
  enum : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
  auto code = [](double x, double y) {
    unsigned c = 0;
    if (x < -kPixelLimit) c |= kLeft;
    if (x > kPixelLimit) c |= kRight;
    if (y < -kPixelLimit) c |= kTop;
    if (y > kPixelLimit) c |= kBottom;
    return c;
  };
  unsigned c1 = code(x1, y1), c2 = code(x2, y2);
  while (c1 | c2) {
    if (c1 & c2) return false;
    const unsigned c = c1 ? c1 : c2;
    double x = 0, y = 0;
    if (c & (kLeft | kRight)) {
      x = (c & kLeft) ? -kPixelLimit : kPixelLimit;
      y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
    } else {
      y = (c & kTop) ? -kPixelLimit : kPixelLimit;
      x = x1 + (x2 - x1) * ((y - y1) / (y2 - y1));
    }
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    if (c == c1) {
      x1 = x, y1 = y, c1 = code(x1, y1);
    } else {
      x2 = x, y2 = y, c2 = code(x2, y2);
    }
  }
  return true;
}

long long CeilDiv(long long n, long long d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// Steps i of a Bresenham line along its major axis a (|da| >= |db|) whose minor
// coordinate b1 + sb * q(i), q(i) = floor((2 i db + da) / (2 da)), lies in
// [lo, hi]; false when there are none.
bool MinorAxisSteps(long long b1, long long sb, long long da, long long db, long long lo, long long hi,
                    long long& first, long long& last) {
  if (db == 0) return b1 >= lo && b1 <= hi;
  // q must lie in [qlo, qhi].
  const long long qlo = sb > 0 ? lo - b1 : b1 - hi;
  const long long qhi = sb > 0 ? hi - b1 : b1 - lo;
  if (qhi < 0 || qlo > db) return false;
  if (qlo > 0) first = std::max(first, CeilDiv((2 * qlo - 1) * da, 2 * db));
  last = std::min(last, CeilDiv((2 * qhi + 1) * da, 2 * db) - 1);
  return first <= last;
}

}  // namespace

// ----- viewport and window -------------------------------------------------

void Screen::ResetViewport() {
  transform_.vx1 = 0;
  transform_.vy1 = 0;
  transform_.vx2 = mode_.widthPx - 1;
  transform_.vy2 = mode_.heightPx - 1;
  transform_.screenCoordinates = true;
}

void Screen::SetViewport(int x1_px, int y1_px, int x2_px, int y2_px, bool screenCoordinates, std::optional<int> fill,
                         std::optional<int> border) {
  if (!mode_.graphics) return;
  if (x1_px > x2_px) std::swap(x1_px, x2_px);
  if (y1_px > y2_px) std::swap(y1_px, y2_px);
  const int maxX = mode_.widthPx - 1;
  const int maxY = mode_.heightPx - 1;
  transform_.vx1 = std::clamp(x1_px, 0, maxX);
  transform_.vy1 = std::clamp(y1_px, 0, maxY);
  transform_.vx2 = std::clamp(x2_px, 0, maxX);
  transform_.vy2 = std::clamp(y2_px, 0, maxY);
  transform_.screenCoordinates = screenCoordinates;
  if (fill) FillRectPx(transform_.vx1, transform_.vy1, transform_.vx2, transform_.vy2, StoredColour(*fill), PixelKind::kGround);
  if (border) {
    // The frame lies just outside the viewport, on the page wherever it fits.
    const std::uint8_t c = StoredColour(*border);
    const int fx1 = x1_px - 1, fy1 = y1_px - 1, fx2 = x2_px + 1, fy2 = y2_px + 1;
    for (int x = std::max(fx1, 0); x <= std::min(fx2, maxX); ++x) {
      SetPixel(x, fy1, c);
      SetPixel(x, fy2, c);
    }
    for (int y = std::max(fy1, 0); y <= std::min(fy2, maxY); ++y) {
      SetPixel(fx1, y, c);
      SetPixel(fx2, y, c);
    }
  }
  touch();
}

void Screen::SetWindow(double x1, double y1, double x2, double y2, bool yDown) {
  // An empty or non-finite window cannot be mapped; the old one stays.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (x1 == x2 || y1 == y2) return;
  transform_.window = true;
  transform_.wx1 = std::min(x1, x2);
  transform_.wx2 = std::max(x1, x2);
  transform_.wy1 = std::min(y1, y2);
  transform_.wy2 = std::max(y1, y2);
  transform_.yDown = yDown;
}

void Screen::ResetWindow() { transform_.window = false; }

double Screen::PixelsPerWorldX() const {
  const Transform& t = transform_;
  return t.window ? (t.vx2 - t.vx1) / (t.wx2 - t.wx1) : 1.0;
}

PixelPoint Screen::WorldToPixel(double x, double y) const {
  const PixelPosition p = ToPixel(x, y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
  return {static_cast<int>(RoundPx(p.x)), static_cast<int>(RoundPx(p.y))};
}

bool Screen::WorldBoxMeetsViewport(double x1, double y1, double x2, double y2) const {
  const PixelPosition a = ToPixel(x1, y1), b = ToPixel(x2, y2);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return true;
  // The window maps axis to axis: the rectangle's image is the box its two
  // corners span, beyond an edge exactly when both corners are.
  return !BeyondOneEdge(a, b);
}

bool Screen::InViewport(long long x_px, long long y_px) const {
  return x_px >= transform_.vx1 && x_px <= transform_.vx2 && y_px >= transform_.vy1 && y_px <= transform_.vy2;
}

// ----- points --------------------------------------------------------------

void Screen::PSet(double x, double y, int colour) {
  if (!mode_.graphics) return;
  const PixelPosition p = ToPixel(x, y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const long long px = RoundPx(p.x);
  const long long py = RoundPx(p.y);
  if (!InViewport(px, py)) return;
  Put(active(), static_cast<std::size_t>(py * mode_.widthPx + px), StoredColour(colour));
  MarkRows(active(), py, py);
}

int Screen::Point(double x, double y) const {
  if (!mode_.graphics) return -1;
  const PixelPosition p = ToPixel(x, y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
  const long long px = RoundPx(p.x);
  const long long py = RoundPx(p.y);
  if (!InViewport(px, py)) return -1;
  return pages_[static_cast<std::size_t>(activePage_)].pixels[static_cast<std::size_t>(py * mode_.widthPx + px)];
}

void Screen::SetPixel(int x_px, int y_px, int colour) { SetPixel(x_px, y_px, colour, drawingKind_); }

void Screen::SetPixel(int x_px, int y_px, int colour, PixelKind kind) {
  if (!mode_.graphics || x_px < 0 || y_px < 0 || x_px >= mode_.widthPx || y_px >= mode_.heightPx) return;
  const std::size_t at = static_cast<std::size_t>(y_px) * static_cast<std::size_t>(mode_.widthPx) + static_cast<std::size_t>(x_px);
  active().pixels[at] = StoredColour(colour);
  active().kinds[at] = static_cast<std::uint8_t>(kind);
  MarkRows(active(), y_px, y_px);
}

PixelKind Screen::GetPixelKind(int x_px, int y_px) const {
  if (!mode_.graphics || x_px < 0 || y_px < 0 || x_px >= mode_.widthPx || y_px >= mode_.heightPx) return PixelKind::kGround;
  return static_cast<PixelKind>(pages_[static_cast<std::size_t>(activePage_)]
      .kinds[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(mode_.widthPx) + static_cast<std::size_t>(x_px)]);
}

int Screen::GetPixel(int x_px, int y_px) const {
  if (!mode_.graphics || x_px < 0 || y_px < 0 || x_px >= mode_.widthPx || y_px >= mode_.heightPx) return -1;
  return pages_[static_cast<std::size_t>(activePage_)]
      .pixels[static_cast<std::size_t>(y_px) * static_cast<std::size_t>(mode_.widthPx) + static_cast<std::size_t>(x_px)];
}

// ----- lines and boxes -----------------------------------------------------

void Screen::LinePx(PixelPosition from, PixelPosition to, std::uint8_t colour, std::uint16_t style) {
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
  if (!ClipToLimit(from.x, from.y, to.x, to.y)) return;
  const long long x1 = RoundPx(from.x), y1 = RoundPx(from.y);
  const long long x2 = RoundPx(to.x), y2 = RoundPx(to.y);
  const long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const long long sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  // a: the major axis, b: the minor one.
  const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const long long da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const long long sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  const long long aLo = xMajor ? transform_.vx1 : transform_.vy1, aHi = xMajor ? transform_.vx2 : transform_.vy2;
  const long long bLo = xMajor ? transform_.vy1 : transform_.vx1, bHi = xMajor ? transform_.vy2 : transform_.vx2;

  const long long twoDa = 2 * da, twoDb = 2 * db;
  long long first = 0, last = da;
  long long remainder = da;  // the error term at step 0: (2 * 0 * db + da) mod 2 da
  long long b = b1;
  const bool inside = InViewport(x1, y1) && InViewport(x2, y2);
  if (!inside) {
    // The steps whose pixel lies in the viewport, found without walking the
    // clipped-away part of the line.
    first = std::max(sa > 0 ? aLo - a1 : a1 - aHi, 0LL);
    last = std::min(sa > 0 ? aHi - a1 : a1 - aLo, da);
    if (first > last) return;
    if (!MinorAxisSteps(b1, sb, da, db, bLo, bHi, first, last)) return;
    if (da > 0) {
      const long long n = 2 * first * db + da;
      b = b1 + sb * (n / twoDa);
      remainder = n % twoDa;
    }
  }

  const long long width = mode_.widthPx;
  const long long strideA = xMajor ? sa : sa * width;
  const long long strideB = xMajor ? sb * width : sb;
  const long long a = a1 + sa * first;
  const long long x = xMajor ? a : b, y = xMajor ? b : a;
  MarkRows(active(), std::min(y1, y2), std::max(y1, y2));
  std::uint8_t* p = active().pixels.data() + y * width + x;
  // What drew them goes beside the pixels, at the same offset in its plane.
  const std::ptrdiff_t kind = p - active().pixels.data();
  std::uint8_t* k = active().kinds.data() + kind;
  const auto drawn = static_cast<std::uint8_t>(drawingKind_);
  if (style == 0xFFFF) {
    for (long long i = first; i <= last; ++i) {
      *p = colour;
      *k = drawn;
      p += strideA;
      k += strideA;
      remainder += twoDb;
      if (remainder >= twoDa) {
        remainder -= twoDa;
        p += strideB;
        k += strideB;
      }
    }
  } else {
    for (long long i = first; i <= last; ++i) {
      // The pattern runs along the whole line, clipped part included, so a
      // dotted line keeps its phase however it is clipped.
      if (style & (0x8000u >> (i & 15))) {
        *p = colour;
        *k = drawn;
      }
      p += strideA;
      k += strideA;
      remainder += twoDb;
      if (remainder >= twoDa) {
        remainder -= twoDa;
        p += strideB;
        k += strideB;
      }
    }
  }
}

void Screen::Line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  if (!mode_.graphics) return;
  const PixelPosition a = ToPixel(x1, y1), b = ToPixel(x2, y2);
  // Most lines of a zoomed map lie beside it; they cost no more than this test.
  if (!BeyondOneEdge(a, b)) LinePx(a, b, StoredColour(colour), style);
  touch();
}

void Screen::Box(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  if (!mode_.graphics) return;
  const PixelPosition a = ToPixel(x1, y1);
  const PixelPosition b = ToPixel(x2, y2);
  const std::uint8_t c = StoredColour(colour);
  LinePx(a, {b.x, a.y}, c, style);
  LinePx({a.x, b.y}, b, c, style);
  LinePx(a, {a.x, b.y}, c, style);
  LinePx({b.x, a.y}, b, c, style);
  touch();
}

void Screen::FillRectPx(int x1_px, int y1_px, int x2_px, int y2_px, std::uint8_t colour, PixelKind kind) {
  const int xa = std::max(std::min(x1_px, x2_px), transform_.vx1);
  const int xb = std::min(std::max(x1_px, x2_px), transform_.vx2);
  const int ya = std::max(std::min(y1_px, y2_px), transform_.vy1);
  const int yb = std::min(std::max(y1_px, y2_px), transform_.vy2);
  if (xa > xb || ya > yb) return;
  auto& pixels = active().pixels;
  const auto width = static_cast<std::size_t>(mode_.widthPx);
  MarkRows(active(), ya, yb);
  for (int y = ya; y <= yb; ++y) {
    const auto row = static_cast<std::size_t>(y) * width;
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(xa)),
              pixels.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(xb) + 1), colour);
    std::fill(active().kinds.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(xa)),
              active().kinds.begin() + static_cast<std::ptrdiff_t>(row + static_cast<std::size_t>(xb) + 1),
              static_cast<std::uint8_t>(kind));
  }
}

void Screen::FilledBox(double x1, double y1, double x2, double y2, int colour) {
  if (!mode_.graphics) return;
  const PixelPosition a = ToPixel(x1, y1);
  const PixelPosition b = ToPixel(x2, y2);
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
  FillRectPx(static_cast<int>(RoundPx(a.x)), static_cast<int>(RoundPx(a.y)), static_cast<int>(RoundPx(b.x)),
             static_cast<int>(RoundPx(b.y)), StoredColour(colour), drawingKind_);
  touch();
}

// ----- circles -------------------------------------------------------------

void Screen::EllipsePx(long long cx_px, long long cy_px, long long rx_px, long long ry_px, std::uint8_t colour,
                       bool whole, double startRad, double endRad) {
  // An arc runs counter-clockwise from start to end, through 0 when start > end.
  auto onArc = [&](long long dx, long long dyUp) {
    if (whole) return true;
    double angle = std::atan2(static_cast<double>(dyUp) * static_cast<double>(rx_px),
                              static_cast<double>(dx) * static_cast<double>(ry_px));
    if (angle < 0.0) angle += kTwoPi;
    return startRad <= endRad ? (angle >= startRad && angle <= endRad) : (angle >= startRad || angle <= endRad);
  };
  Page& page = active();
  const long long width = mode_.widthPx;
  MarkRows(active(), cy_px - ry_px, cy_px + ry_px);
  auto plot = [&](long long dx, long long dyUp) {
    const long long x = cx_px + dx, y = cy_px - dyUp;
    if (InViewport(x, y) && onArc(dx, dyUp)) Put(page, static_cast<std::size_t>(y * width + x), colour);
  };
  auto plot4 = [&](long long x, long long y) {
    plot(x, y);
    plot(-x, y);
    plot(x, -y);
    plot(-x, -y);
  };

  if (rx_px == 0 || ry_px == 0) {
    // Flattened to a line (or a point) along its remaining axis.
    for (long long t = -rx_px; t <= rx_px; ++t) plot(t, 0);
    for (long long t = -ry_px; t <= ry_px; ++t) plot(0, t);
    return;
  }
  // Midpoint ellipse, decision values scaled by 4 to stay in integers.
  const long long a2 = rx_px * rx_px, b2 = ry_px * ry_px;
  long long x = 0, y = ry_px;
  long long d = 4 * b2 - 4 * a2 * ry_px + a2;
  plot4(x, y);
  while (b2 * (x + 1) < a2 * y) {
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) + 8 * a2 * (1 - y);
      --y;
    }
    ++x;
    plot4(x, y);
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y > 0) {
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * y);
    } else {
      d += 4 * b2 * (2 * x + 2) + 4 * a2 * (3 - 2 * y);
      ++x;
    }
    --y;
    plot4(x, y);
  }
}

void Screen::Circle(double x, double y, double radius, int colour, double startRad, double endRad, double aspect) {
  if (!mode_.graphics) return;
  const PixelPosition centre = ToPixel(x, y);
  const double rx = std::fabs(radius * PixelsPerWorldX());
  const double ry = rx * std::fabs(aspect);
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(rx) || !std::isfinite(ry) ||
      !std::isfinite(startRad) || !std::isfinite(endRad)) {
    return;
  }
  const std::uint8_t c = StoredColour(colour);
  // A negative angle also draws the radius to that end of the arc.
  const bool startRadius = startRad < 0.0, endRadius = endRad < 0.0;
  const double startOrig = std::fabs(startRad), endOrig = std::fabs(endRad);
  startRad = std::fmod(startOrig, kTwoPi);
  endRad = std::fmod(endOrig, kTwoPi);
  // Both 0, or a sweep of a full turn (0 to 2 pi): the whole ellipse.
  const bool whole = (startOrig == 0.0 && endOrig == 0.0) || (startRad == endRad && startOrig != endOrig);
  // Nothing of it can reach the viewport.
  if (centre.x + rx < transform_.vx1 || centre.x - rx > transform_.vx2 || centre.y + ry < transform_.vy1 ||
      centre.y - ry > transform_.vy2) {
    touch();
    return;
  }
  const bool raster = rx <= kMaxRasterRadius_px && ry <= kMaxRasterRadius_px && std::fabs(centre.x) < kPixelLimit &&
                      std::fabs(centre.y) < kPixelLimit;
  // A raster ellipse is centred on a pixel; a polygon keeps the exact centre.
  const PixelPosition c0 = raster ? PixelPosition{static_cast<double>(RoundPx(centre.x)),
                                                  static_cast<double>(RoundPx(centre.y))}
                                  : centre;
  auto rim = [&](double angle) { return PixelPosition{c0.x + rx * std::cos(angle), c0.y - ry * std::sin(angle)}; };
  if (startRadius) LinePx(c0, rim(startRad), c, 0xFFFF);
  if (endRadius) LinePx(c0, rim(endRad), c, 0xFFFF);
  if (raster) {
    EllipsePx(static_cast<long long>(c0.x), static_cast<long long>(c0.y), std::llrint(rx), std::llrint(ry), c, whole,
              startRad, endRad);
  } else {
    // Enough sides that a side strays less than half a pixel from the curve.
    const double segments = std::clamp(std::ceil(std::numbers::pi * std::sqrt(std::max(rx, ry))), 64.0,
                                       kMaxEllipseSegments);
    double sweep = whole ? kTwoPi : endRad - startRad;
    if (sweep <= 0.0) sweep += kTwoPi;
    const double first = whole ? 0.0 : startRad;
    PixelPosition previous = rim(first);
    const int n = static_cast<int>(segments);
    for (int k = 1; k <= n; ++k) {
      const PixelPosition next = rim(first + sweep * k / n);
      LinePx(previous, next, c, 0xFFFF);
      previous = next;
    }
  }
  touch();
}

// ----- flood fill ----------------------------------------------------------

void Screen::Paint(double x, double y, int fill, int border) {
  if (!mode_.graphics) return;
  const PixelPosition p = ToPixel(x, y);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  const long long sx = RoundPx(p.x), sy = RoundPx(p.y);
  if (!InViewport(sx, sy)) return;
  const std::uint8_t fillColour = StoredColour(fill);
  const std::uint8_t borderColour = StoredColour(border);
  std::uint8_t* pixels = active().pixels.data();
  const long long width = mode_.widthPx;
  const int vx1 = transform_.vx1, vy1 = transform_.vy1, vx2 = transform_.vx2, vy2 = transform_.vy2;
  const long long vw = vx2 - vx1 + 1;
  // Visited marks rather than "already the fill colour", so areas that happen to
  // hold the fill colour do not stop the fill. The marks are all clear between
  // fills: only the runs a fill marked are cleared again, not the whole
  // viewport (a map's dots would clear it once each).
  const auto marks = static_cast<std::size_t>(vw * (vy2 - vy1 + 1));
  if (paintVisited_.size() != marks) paintVisited_.assign(marks, 0);
  paintRuns_.clear();
  auto open = [&](long long px, long long py) {
    return pixels[py * width + px] != borderColour &&
           !paintVisited_[static_cast<std::size_t>((py - vy1) * vw + (px - vx1))];
  };
  auto pack = [](long long px, long long py) { return static_cast<std::uint32_t>((py << 16) | px); };
  paintStack_.clear();
  paintStack_.push_back(pack(sx, sy));
  long long top = sy, bottom = sy;  // the rows filled
  while (!paintStack_.empty()) {
    const std::uint32_t seed = paintStack_.back();
    paintStack_.pop_back();
    const long long px = seed & 0xFFFF, py = seed >> 16;
    if (!open(px, py)) continue;
    long long left = px, right = px;
    while (left > vx1 && open(left - 1, py)) --left;
    while (right < vx2 && open(right + 1, py)) ++right;
    top = std::min(top, py);
    bottom = std::max(bottom, py);
    const auto run = static_cast<std::size_t>((py - vy1) * vw + (left - vx1));
    const auto runLength = static_cast<std::size_t>(right - left + 1);
    std::fill_n(pixels + py * width + left, runLength, fillColour);
    std::fill_n(active().kinds.begin() + static_cast<std::ptrdiff_t>(py * width + left), runLength,
                static_cast<std::uint8_t>(drawingKind_));
    std::fill_n(paintVisited_.begin() + static_cast<std::ptrdiff_t>(run), runLength, std::uint8_t{1});
    paintRuns_.push_back({run, runLength});
    for (const long long ny : {py - 1, py + 1}) {
      if (ny < vy1 || ny > vy2) continue;
      bool inRun = false;
      for (long long i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !inRun) paintStack_.push_back(pack(i, ny));
        inRun = o;
      }
    }
  }
  for (const auto& [run, runLength] : paintRuns_)
    std::fill_n(paintVisited_.begin() + static_cast<std::ptrdiff_t>(run), runLength, std::uint8_t{0});
  MarkRows(active(), top, bottom);
}

// ----- pixel blocks --------------------------------------------------------

PixelBlock Screen::GetBlock(int x1_px, int y1_px, int x2_px, int y2_px) const {
  PixelBlock block;
  if (!mode_.graphics) return block;
  if (x1_px > x2_px) std::swap(x1_px, x2_px);
  if (y1_px > y2_px) std::swap(y1_px, y2_px);
  x1_px = std::max(x1_px, 0);
  y1_px = std::max(y1_px, 0);
  x2_px = std::min(x2_px, mode_.widthPx - 1);
  y2_px = std::min(y2_px, mode_.heightPx - 1);
  block.x_px = x1_px;
  block.y_px = y1_px;
  if (x1_px > x2_px || y1_px > y2_px) return block;
  block.width_px = x2_px - x1_px + 1;
  block.height_px = y2_px - y1_px + 1;
  block.pixels.resize(static_cast<std::size_t>(block.width_px) * static_cast<std::size_t>(block.height_px));
  const auto& pixels = pages_[static_cast<std::size_t>(activePage_)].pixels;
  const auto width = static_cast<std::size_t>(mode_.widthPx);
  for (int r = 0; r < block.height_px; ++r) {
    const auto from = pixels.begin() +
                      static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y1_px + r) * width + static_cast<std::size_t>(x1_px));
    std::copy(from, from + block.width_px,
              block.pixels.begin() + static_cast<std::ptrdiff_t>(r) * block.width_px);
  }
  return block;
}

void Screen::PutBlock(const PixelBlock& block) {
  if (!mode_.graphics || block.width_px <= 0 || block.height_px <= 0) return;
  if (block.pixels.size() < static_cast<std::size_t>(block.width_px) * static_cast<std::size_t>(block.height_px)) return;
  MarkRows(active(), block.y_px, static_cast<long long>(block.y_px) + block.height_px - 1);
  for (int r = 0; r < block.height_px; ++r) {
    const int y = block.y_px + r;
    if (y < 0 || y >= mode_.heightPx) continue;
    for (int c = 0; c < block.width_px; ++c) {
      const int x = block.x_px + c;
      if (x < 0 || x >= mode_.widthPx) continue;
      Put(active(), static_cast<std::size_t>(y) * static_cast<std::size_t>(mode_.widthPx) + static_cast<std::size_t>(x),
          StoredColour(block.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(block.width_px) +
                                    static_cast<std::size_t>(c)]));
    }
  }
  touch();
}

}  // namespace kalviro::platform
