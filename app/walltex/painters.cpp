// The eleven wall-texture patterns. Every draw, colour and call order is
// fixed so a finish always gets the same pixels.

#include "walltex/walltex.h"

#include "base/seeded_random.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orvu::walltex {

namespace {

// Floored division: -85 / 170 gives -1.
int floor_div(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

}  // namespace

QColor _shade(const Rgb& c, double f, bool capped, int alpha) {
  std::array<int, 3> out{};
  for (int j = 0; j < 3; ++j) {
    out[j] = static_cast<int>(c[j] * f);
    if (capped) out[j] = std::min(255, out[j]);
  }
  return rgba(out[0], out[1], out[2], alpha);
}

void _paint(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The fixed seed repeats the same strokes on every run. Each number goes into its own local
  // first, because C++ leaves the order in which call arguments are evaluated open; moving or
  // adding a draw shifts the ones after it.
  SeededRandom rng(11);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 260; ++i) {
    const double x = SIZE * rng.random();
    const double y = SIZE * rng.random();
    const double w = 40 + 120 * rng.random();
    const double k = 0.97 + 0.06 * rng.random();
    p.setBrush(_shade(c, k, true, 26));
    const double ry = 5 + 6 * rng.random();
    // w is a full width and is halved here, while ry is already a radius: strokes are 40 to 160
    // wide and 10 to 22 high. At alpha 26 of 255 a single one barely shows, and the tone builds up
    // where they overlap.
    p.drawEllipse(QPointF(x, y), w / 2, ry);
  }
  p.end();
}

void _stripe(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  // The period of 128 goes four times into 512, so the stripes carry on evenly from one copy of
  // the picture to the next.
  for (int i = 0; i < SIZE; i += 128) {
    p.setBrush(_shade(c, 1.05, true));
    p.drawRect(QRectF(i + 44, 0, 40, SIZE));
    p.setBrush(_shade(c, 0.94, false));
    p.drawRect(QRectF(i + 88, 0, 8, SIZE));
  }
  p.end();
}

void _floral(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The accent loses most in blue, so it comes out warmer as well as darker than the base.
  const QColor acc = rgba(int(c[0] * 0.72), int(c[1] * 0.7), int(c[2] * 0.62), 120);
  const QColor hi = rgba(std::min(255, int(c[0] * 1.08)), std::min(255, int(c[1] * 1.08)),
                         std::min(255, int(c[2] * 1.05)), 110);
  constexpr int step = 128;
  for (int gy = step / 2; gy < SIZE + step; gy += step) {
    // Integer division numbers the rows: gy = 64 is row 0, 192 is row 1, and odd rows move right
    // by 64 for a staggered pattern. The loops run past SIZE so that a shifted row still gets its
    // motif centred on x = 512, whose left half shows.
    const int shift = (gy / step) % 2 == 1 ? step / 2 : 0;
    for (int gx = step / 2; gx < SIZE + step; gx += step) {
      const double x = gx + shift, y = gy;
      p.setPen(QPen(acc, 3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(x, y), 16.0, 16.0);
      p.drawEllipse(QPointF(x, y), 9.0, 9.0);
      p.setPen(Qt::NoPen);
      p.setBrush(hi);
      p.drawEllipse(QPointF(x, y), 4.0, 4.0);
      for (const int a : {0, 90, 180, 270}) {
        const double rad = a * M_PI / 180;
        p.setBrush(acc);
        p.drawEllipse(QPointF(x + 14 * std::cos(rad), y + 14 * std::sin(rad)), 3.4, 3.4);
      }
    }
  }
  p.end();
}

void _linen(QImage& img, const Rgb& c) {
  QPainter p(&img);
  for (int y = 0; y < SIZE; y += 6) {
    p.setPen(_shade(c, (y / 6) % 2 == 1 ? 0.96 : 1.03, true));
    p.drawLine(0, y, SIZE, y);
  }
  for (int x = 0; x < SIZE; x += 6) {
    // Drawn second and at about a third of full opacity, so the alternating horizontal threads
    // stay visible through the upright ones.
    p.setPen(_shade(c, 0.985, false, 90));
    p.drawLine(x, 0, x, SIZE);
  }
  p.end();
}

void _panel(QImage& img, const Rgb& c, bool wood) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  constexpr int bw = 128;
  for (int i = 0, x = 0; x < SIZE; ++i, x += bw) {
    const double shade = i % 2 == 0 ? 1.05 : 0.97;
    p.setPen(Qt::NoPen);
    p.setBrush(_shade(c, shade, true));
    // The board covers x + 4 to x + 124, which leaves 8 pixels of base colour between neighbours
    // for the dark groove drawn at x + 2.
    p.drawRect(QRectF(x + 4, 0, bw - 8, SIZE));
    if (wood) {
      // Seeding by board index makes a board's grain depend on i alone, not on how many numbers
      // the boards before it drew.
      SeededRandom rng(static_cast<std::uint64_t>(i));
      p.setPen(QPen(_shade(c, 0.82, false, 70), 2));
      for (int n = 0; n < 9; ++n) {
        const double yy = rng.random() * SIZE;
        const double d = rng.uniform(-6, 6);
        p.drawLine(QPointF(x + 6, yy), QPointF(x + bw - 6, yy + d));
      }
    }
    p.setPen(QPen(_shade(c, 0.62, false), 3));
    p.drawLine(x + 2, 0, x + 2, SIZE);
    p.setPen(QPen(rgba(255, 255, 255, 70), 2));
    p.drawLine(x + 6, 0, x + 6, SIZE);
  }
  p.end();
}

// The colour is unused: veins and clouds are fixed greys, and the finish's base shows only as the
// fill already in img.
void _marble(QImage& img, const Rgb& /*c*/) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  SeededRandom rng(7);
  for (int v = 0; v < 16; ++v) {
    const double x = rng.random() * SIZE;
    const double y = rng.random() * SIZE;
    double ang = rng.random() * M_PI;
    std::array<QPointF, 6> pts;
    for (int k = 0; k < 6; ++k) {
      // The angle wanders from point to point, but the distance is measured from the vein's start,
      // not from the previous point: point k lies 26 * k away, so a vein reaches 130 pixels at
      // most. The draw at k = 0 moves nothing yet still advances the generator.
      ang += rng.uniform(-0.9, 0.9);
      pts[k] = QPointF(x + 26 * k * std::cos(ang), y + 26 * k * std::sin(ang));
    }
    const int g = 150 + int(rng.random() * 60);
    const double width = 2 + 5 * rng.random();
    p.setPen(QPen(rgba(g, g, g, 60), width));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 5; ++k) p.drawLine(pts[k], pts[k + 1]);
  }
  for (int n = 0; n < 8; ++n) {
    const double x = rng.random() * SIZE;
    const double y = rng.random() * SIZE;
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(180, 182, 184, 22));
    const double rx = 60 + 90 * rng.random();
    const double ry = 30 + 60 * rng.random();
    p.drawEllipse(QPointF(x, y), rx, ry);
  }
  p.end();
}

void _wood_v(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  SeededRandom rng(5);
  constexpr int bw = 85;
  for (int i = 0, x = 0; x < SIZE; ++i, x += bw) {
    // Cycles through 0.95, 1.0 and 1.05, so neighbouring boards differ in tone. Since 85 does not
    // divide 512, six boards fill 510 pixels and the seventh shows only its first two columns.
    const double k = 1.0 + ((i % 3) - 1) * 0.05;
    p.setPen(Qt::NoPen);
    p.setBrush(_shade(c, k, true));
    p.drawRect(QRectF(x, 0, bw, SIZE));
    for (int n = 0; n < 7; ++n) {
      const double xx = x + rng.random() * bw;
      p.setPen(QPen(_shade(c, 0.8, false, 60), 1.6));
      const double d = rng.uniform(-3, 3);
      p.drawLine(static_cast<int>(xx), 0, static_cast<int>(xx + d), SIZE);
    }
    p.setPen(QPen(_shade(c, 0.55, false), 2));
    p.drawLine(x, 0, x, SIZE);
  }
  p.end();
}

void _tile_w(QImage& img, const Rgb& c) {
  QPainter p(&img);
  constexpr int t = 256;
  for (int gy = 0; gy < SIZE; gy += t)
    for (int gx = 0; gx < SIZE; gx += t) {
      // Tiles whose column and row add up to an odd number are 3 % lighter, which makes a
      // checkerboard of the four tiles.
      const double k = 1.0 + ((gx / t + gy / t) % 2) * 0.03;
      p.setPen(Qt::NoPen);
      p.setBrush(_shade(c, k, true));
      p.drawRect(QRectF(gx + 3, gy + 3, t - 6, t - 6));
    }
  p.setPen(QPen(_shade(c, 0.75, false), 4));
  p.setBrush(Qt::NoBrush);
  // Both 0 and 512 are drawn. Half of a 4 pixel line falls outside at each edge, so two copies
  // side by side form one full joint.
  for (int g = 0; g <= SIZE; g += t) {
    p.drawLine(0, g, SIZE, g);
    p.drawLine(g, 0, g, SIZE);
  }
  p.end();
}

void _brick(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setPen(Qt::NoPen);
  constexpr int bh = 64, bw = 170;
  for (int row = 0, y = 0; y < SIZE; ++row, y += bh) {
    const int off = row % 2 == 1 ? bw / 2 : 0;
    for (int x = -off; x < SIZE; x += bw) {
      // Odd rows start at x = -85, where floor_div gives -1. Plain division would give 0 there and
      // again at x = 85, and the first two bricks would share a shade. The sum stays at 0 or
      // above, since a negative column occurs only in rows from 1 on.
      const double k = 0.96 + ((floor_div(x, bw) + row) % 3) * 0.03;
      p.setBrush(_shade(c, k, true));
      p.drawRect(QRectF(x + 3, y + 3, bw - 6, bh - 6));
    }
  }
  p.setPen(QPen(rgba(190, 183, 172), 4));
  p.setBrush(Qt::NoBrush);
  for (int row = 0, y = 0; y <= SIZE; ++row, y += bh) {
    p.drawLine(0, y, SIZE, y);
    const int off = row % 2 == 1 ? bw / 2 : 0;
    for (int x = -off; x < SIZE; x += bw) p.drawLine(x, y, x, y + bh);
  }
  p.end();
}

void _concrete(QImage& img, const Rgb& c) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  SeededRandom rng(21);
  for (int n = 0; n < 400; ++n) {
    const double x = rng.random() * SIZE;
    const double y = rng.random() * SIZE;
    const double r = 6 + rng.random() * 40;
    const double k = 0.94 + rng.random() * 0.12;
    p.setPen(Qt::NoPen);
    p.setBrush(_shade(c, k, true, 20));
    // Blotches are flattened to 0.6 of their width and nearly transparent, so the mottling comes
    // from many of the 400 overlapping.
    p.drawEllipse(QPointF(x, y), r, r * 0.6);
  }
  p.end();
}

}  // namespace orvu::walltex
