#include <array>
#include <cstdint>
#include <initializer_list>

#include "resources/resources.h"

namespace skelvane {

namespace {

constexpr int SIZE = 32;
using Pixels = std::array<uint8_t, SIZE * SIZE>;

// Pixel values are palette entry + 1; 0 is transparent.
constexpr uint8_t CLEAR = 0;
// Two-colour palette.
constexpr uint8_t BLACK = 1, WHITE = 2;
// Sixteen-colour palette (the entries this file uses).
constexpr uint8_t INK = 1, MAROON = 2, GREEN = 3, RED = 10, YELLOW = 12, BLUE = 13, AQUA = 15, BRIGHT = 16;

struct Box {
  int x0, y0, x1, y1;  // inclusive corners
};
struct Circle {
  int cx, cy, r;
};

// A 32 × 32 drawing surface evaluated at compile time, so the images are
// constant data by the time anything asks for them.
struct Canvas {
  Pixels px{};

  constexpr bool inside(int x, int y) const { return x >= 0 && x < SIZE && y >= 0 && y < SIZE; }
  constexpr uint8_t at(int x, int y) const { return inside(x, y) ? px[y * SIZE + x] : CLEAR; }
  constexpr void dot(int x, int y, uint8_t c) {
    if (inside(x, y)) px[y * SIZE + x] = c;
  }

  constexpr void line(int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
    int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      dot(x0, y0, c);
      if (x0 == x1 && y0 == y1) return;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }

  constexpr void box(const Box& b, uint8_t c) {
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) dot(x, y, c);
  }

  // A box with its corner pixels cut, so it reads as rounded.
  constexpr void roundBox(const Box& b, uint8_t c) {
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x)
        if ((x != b.x0 && x != b.x1) || (y != b.y0 && y != b.y1)) dot(x, y, c);
  }

  constexpr void disc(const Circle& k, uint8_t c) {
    for (int y = k.cy - k.r; y <= k.cy + k.r; ++y)
      for (int x = k.cx - k.r; x <= k.cx + k.r; ++x) {
        int dx = x - k.cx, dy = y - k.cy;
        if (dx * dx + dy * dy <= k.r * k.r + k.r) dot(x, y, c);
      }
  }

  // The pixels between radii r − ½ and r + ½ for which keep(dx, dy) holds.
  template <class Keep>
  constexpr void arc(const Circle& k, uint8_t c, Keep keep) {
    for (int y = k.cy - k.r - 1; y <= k.cy + k.r + 1; ++y)
      for (int x = k.cx - k.r - 1; x <= k.cx + k.r + 1; ++x) {
        int dx = x - k.cx, dy = y - k.cy, d4 = 4 * (dx * dx + dy * dy);
        if (d4 >= 4 * k.r * k.r - 4 * k.r + 1 && d4 < 4 * k.r * k.r + 4 * k.r + 1 && keep(dx, dy)) dot(x, y, c);
      }
  }

  constexpr void ring(const Circle& k, uint8_t c) {
    arc(k, c, [](int, int) { return true; });
  }

  constexpr void triangle(int ax, int ay, int bx, int by, int cx, int cy, uint8_t c) {
    auto side = [](int px, int py, int qx, int qy, int x, int y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        int u = side(ax, ay, bx, by, x, y), v = side(bx, by, cx, cy, x, y), w = side(cx, cy, ax, ay, x, y);
        if ((u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0)) dot(x, y, c);
      }
  }

  // Four-connected flood fill of the region of equal pixels around (x, y).
  constexpr void fill(int x, int y, uint8_t c) {
    uint8_t from = at(x, y);
    if (!inside(x, y) || from == c) return;
    std::array<int, SIZE * SIZE> stack{};
    int n = 0;
    stack[n++] = y * SIZE + x;
    px[y * SIZE + x] = c;
    while (n > 0) {
      int p = stack[--n], px0 = p % SIZE, py0 = p / SIZE;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& s : steps) {
        int qx = px0 + s[0], qy = py0 + s[1];
        if (inside(qx, qy) && at(qx, qy) == from) {
          px[qy * SIZE + qx] = c;
          stack[n++] = qy * SIZE + qx;
        }
      }
    }
  }

  // Gives every transparent pixel next to the figure colour c, so the
  // figure shows on dark and light backgrounds alike.
  constexpr void halo(uint8_t c) {
    Pixels before = px;
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        if (before[y * SIZE + x] != CLEAR) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (inside(x + dx, y + dy) && before[(y + dy) * SIZE + x + dx] != CLEAR) px[y * SIZE + x] = c;
      }
  }

  // Rounded boxes joined into one white figure with a black outline: boxes
  // that share an edge keep a one-pixel black seam between their insides.
  constexpr void outlinedBoxes(std::initializer_list<Box> boxes) {
    for (const Box& b : boxes) roundBox(b, BLACK);
    for (const Box& b : boxes) box({b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1}, WHITE);
  }
};

// An hourglass, its waist at the hot spot, sand running down.
constexpr Pixels drawWait() {
  Canvas c;
  c.box({8, 3, 24, 5}, BLACK);
  c.box({8, 25, 24, 27}, BLACK);
  c.line(10, 6, 15, 13, BLACK);
  c.line(15, 13, 15, 17, BLACK);
  c.line(15, 17, 10, 24, BLACK);
  c.line(22, 6, 17, 13, BLACK);
  c.line(17, 13, 17, 17, BLACK);
  c.line(17, 17, 22, 24, BLACK);
  c.fill(16, 8, WHITE);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x)
      if (c.at(x, y) == WHITE && ((y >= 9 && y <= 11) || y >= 21)) c.dot(x, y, BLACK);
  c.line(16, 12, 16, 20, BLACK);
  c.halo(WHITE);
  return c.px;
}

// An open hand, fingers spread, for dragging.
constexpr Pixels drawDrag() {
  Canvas c;
  c.outlinedBoxes({{8, 5, 11, 19},
                   {11, 2, 14, 19},
                   {14, 3, 17, 19},
                   {17, 6, 20, 19},
                   {20, 13, 25, 19},
                   {8, 16, 22, 28}});
  return c.px;
}

// A closed, grabbing hand, for fetching.
constexpr Pixels drawFetch() {
  Canvas c;
  c.outlinedBoxes({{9, 10, 12, 17},
                   {12, 9, 15, 17},
                   {15, 9, 18, 17},
                   {18, 10, 21, 17},
                   {5, 14, 10, 20},
                   {8, 15, 22, 27}});
  return c.px;
}

// A crosshair round the hot spot.
constexpr Pixels drawCross() {
  Canvas c;
  c.line(16, 2, 16, 11, BLACK);
  c.line(16, 21, 16, 30, BLACK);
  c.line(2, 16, 11, 16, BLACK);
  c.line(21, 16, 30, 16, BLACK);
  c.ring({16, 16, 7}, BLACK);
  c.dot(16, 16, BLACK);
  c.halo(WHITE);
  return c.px;
}

// A magnifier with a plus in its lens, the lens centre at the hot spot.
constexpr Pixels drawZoom() {
  Canvas c;
  for (int d = 0; d < 3; ++d) {
    c.line(19 + d, 21, 28 + d, 30, MAROON);
    c.line(19, 21 + d, 28, 30 + d, MAROON);
  }
  c.halo(INK);
  c.disc({13, 14, 8}, AQUA);
  c.ring({13, 14, 9}, INK);
  c.line(9, 14, 17, 14, INK);
  c.line(13, 10, 13, 18, INK);
  c.line(8, 11, 10, 9, BRIGHT);
  return c.px;
}

// One circular arrow running clockwise round the hot spot.
constexpr Pixels drawRotate() {
  Canvas c;
  auto open = [](int dx, int dy) { return !(dx >= 0 && dy < 0 && -dy > dx); };
  for (int r = 8; r <= 10; ++r) c.arc({16, 15, r}, BLUE, open);
  c.triangle(16, 0, 16, 10, 22, 5, BLUE);
  c.disc({16, 15, 1}, RED);
  c.halo(INK);
  return c.px;
}

// Two half-circle arrows chasing each other round the hot spot.
constexpr Pixels drawTwist() {
  Canvas c;
  auto upper = [](int dx, int dy) { return dy < 0 && dx < 7; };
  auto lower = [](int dx, int dy) { return dy > 0 && dx > -7; };
  for (int r = 9; r <= 10; ++r) {
    c.arc({15, 15, r}, GREEN, upper);
    c.arc({15, 15, r}, RED, lower);
  }
  c.triangle(22, 12, 28, 12, 25, 17, GREEN);
  c.triangle(8, 18, 2, 18, 5, 13, RED);
  c.disc({15, 15, 2}, YELLOW);
  c.halo(INK);
  return c.px;
}

// A bone lying from top left to bottom right, its shaft across the hot spot.
constexpr Pixels drawBone() {
  Canvas c;
  for (int pass = 0; pass < 2; ++pass) {
    uint8_t colour = pass == 0 ? BLACK : WHITE;
    int grow = pass == 0 ? 1 : 0;
    for (int t = 8; t <= 22; ++t) c.disc({t, t, 2 + grow}, colour);
    for (const Circle& k : {Circle{5, 8, 3}, Circle{8, 5, 3}, Circle{22, 25, 3}, Circle{25, 22, 3}})
      c.disc({k.cx, k.cy, k.r + grow}, colour);
  }
  return c.px;
}

// A hand pointing up, the fingertip at the hot spot.
constexpr Pixels drawPick() {
  Canvas c;
  c.outlinedBoxes({{10, 4, 14, 18}, {14, 12, 17, 19}, {17, 13, 20, 19}, {20, 14, 23, 20}, {6, 15, 10, 21},
                   {8, 17, 23, 28}});
  return c.px;
}

constexpr Pixels WAIT = drawWait(), DRAG = drawDrag(), FETCH = drawFetch(), CROSS = drawCross(),
                 ZOOM = drawZoom(), ROTATE = drawRotate(), TWIST = drawTwist(), BONE = drawBone(),
                 PICK = drawPick();

constexpr platform::CursorResource CURSORS[] = {
    {"IDC_SV_CURSORWAIT", SIZE, SIZE, 2, 16, 15, WAIT.data()},
    {"IDC_SV_CURSORDRAG", SIZE, SIZE, 2, 15, 16, DRAG.data()},
    {"IDC_SV_CURSORFETCH", SIZE, SIZE, 2, 15, 16, FETCH.data()},
    {"IDC_SV_CURSORCROSS", SIZE, SIZE, 2, 16, 16, CROSS.data()},
    {"IDC_SV_CURSORZOOM", SIZE, SIZE, 16, 13, 14, ZOOM.data()},
    {"IDC_SV_CURSORROTATE", SIZE, SIZE, 16, 16, 15, ROTATE.data()},
    {"IDC_SV_CURSORTWIST", SIZE, SIZE, 16, 15, 15, TWIST.data()},
    {"IDC_SV_CURSORBONE", SIZE, SIZE, 2, 15, 15, BONE.data()},
    {"IDC_SV_CURSORPICK", SIZE, SIZE, 2, 12, 5, PICK.data()},
};

}  // namespace

std::span<const platform::CursorResource> cursorImages() { return CURSORS; }

}  // namespace skelvane
