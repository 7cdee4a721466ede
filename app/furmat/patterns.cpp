// The eleven pattern painters of the furniture texture tiles.

#include "furmat/tile.h"

#include <QPen>

#include <array>
#include <cmath>
#include <numbers>

namespace orvu::furmat {

// Vertical grain: a dark and a light band every 32 px, fine fibres, three knots.
void _p_wood(QPainter& p, Rnd& rnd) {
  p.setPen(Qt::NoPen);
  for (int x0 = 0; x0 < SIZE; x0 += 32) {
    p.setBrush(_dark(0.05 + 0.05 * rnd.random()));
    p.drawRect(x0 + 9, 0, 2, SIZE);
    p.setBrush(_light(0.035));
    p.drawRect(x0 + 17, 0, 3, SIZE);
  }
  _fiber(p, rnd, 150, 0.055, true, 3.0);
  _spots(p, rnd, 3, 5, 11, 0.1, true);
}

// Plain weave: dark and light 3 px threads every 8 px both ways, then fibres.
void _p_fabric(QPainter& p, Rnd& rnd) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < SIZE; i += 8) {
    p.setBrush(_dark(0.055));
    p.drawRect(i, 0, 3, SIZE);
    p.drawRect(0, i, SIZE, 3);
    p.setBrush(_light(0.05));
    p.drawRect(i + 4, 0, 3, SIZE);
    p.drawRect(0, i + 4, SIZE, 3);
  }
  _fiber(p, rnd, 240, 0.05, true, 1.2);
  _fiber(p, rnd, 240, 0.05, false, 1.2);
}

// Faint vertical pile with soft patches of sheen.
void _p_velvet(QPainter& p, Rnd& rnd) {
  _fiber(p, rnd, 380, 0.035, true, 0.8);
  _spots(p, rnd, 26, 8, 22, 0.05, false);
}

// Dense speckle of tiny dark tufts.
void _p_carpet(QPainter& p, Rnd& rnd) {
  for (int i = 0; i < 2200; ++i) {
    const double x = rnd.uniform(0, SIZE);
    const double y = rnd.uniform(0, SIZE);
    p.setPen(QPen(_dark(rnd.uniform(0.05, 0.14)), 1.0));
    const double dx = rnd.uniform(-1.5, 1.5);
    const double dy = rnd.uniform(-1.5, 1.5);
    p.drawLine(int(x), int(y), int(x + dx), int(y + dy));
  }
}

// Pebbled grain of small soft spots with short parallel creases.
void _p_leather(QPainter& p, Rnd& rnd) {
  _spots(p, rnd, 240, 3, 8, 0.075, true);
  _spots(p, rnd, 110, 2, 5, 0.06, false);
  for (int i = 0; i < 24; ++i) {
    const double x = rnd.uniform(0, SIZE);
    const double y = rnd.uniform(0, SIZE);
    p.setPen(QPen(_dark(0.1), 1.0));
    p.drawLine(int(x - 18), int(y - 12), int(x + 18), int(y + 12));
  }
}

// Horizontal brushing with a few wide, faint smudges.
void _p_metal(QPainter& p, Rnd& rnd) {
  _fiber(p, rnd, 480, 0.05, false, 0.6);
  _spots(p, rnd, 18, 10, 26, 0.04, true, 1.8);
}

std::array<QPoint, 9> _vein(double x, double y, double ang) {
  std::array<QPoint, 9> pts;
  for (int i = 0; i < 9; ++i) {
    const double t = i / 8.0 - 0.5;
    const double px = (x + ((std::cos(ang) * t) * SIZE) * 1.6) + std::sin(0.9 * i) * 9;
    const double py = y + ((std::sin(ang) * t) * SIZE) * 1.6;
    pts[std::size_t(i)] = QPoint(int(px), int(py));
  }
  return pts;
}

// Nine long wavy veins (1.6 tiles long, wobbling across only) under faint clouds.
void _p_marble(QPainter& p, Rnd& rnd) {
  for (int v = 0; v < 9; ++v) {
    const double x = rnd.uniform(0, SIZE);
    const double y = rnd.uniform(0, SIZE);
    const double ang = rnd.uniform(0, std::numbers::pi);
    const double a = rnd.uniform(0.05, 0.12);
    const double w = rnd.uniform(1.0, 2.4);
    p.setPen(QPen(_dark(a), w));
    const std::array<QPoint, 9> pts = _vein(x, y, ang);
    for (int i = 0; i < 8; ++i) p.drawLine(pts[i], pts[i + 1]);
  }
  _spots(p, rnd, 18, 12, 30, 0.03, true);
}

void _p_glass(QPainter& p, Rnd& rnd) { _spots(p, rnd, 14, 18, 44, 0.025, false); }

void _p_smooth(QPainter& p, Rnd& rnd) { _spots(p, rnd, 22, 16, 40, 0.022, false); }

// Woven cane: dark strands every 16 px with a light one 8 px lower, dark bars every 64 px.
void _p_rattan(QPainter& p, Rnd&) {
  p.setPen(Qt::NoPen);
  for (int y = 0; y < SIZE; y += 16) {
    p.setBrush(_dark(0.09));
    p.drawRect(0, y, SIZE, 5);
    p.setBrush(_light(0.06));
    p.drawRect(0, y + 8, SIZE, 3);
  }
  for (int x = 0; x < SIZE; x += 64) {
    p.setBrush(_dark(0.07));
    p.drawRect(x, 0, 3, SIZE);
  }
}

// Mottled leaf: dark and light blotches crossed by faint fibres.
void _p_leaf(QPainter& p, Rnd& rnd) {
  _spots(p, rnd, 90, 5, 15, 0.07, true);
  _spots(p, rnd, 60, 4, 12, 0.07, false);
  _fiber(p, rnd, 40, 0.05, true, 2.0);
}

const std::map<std::string, Pattern, std::less<>>& _PAT() {
  static const std::map<std::string, Pattern, std::less<>> table{
      {"wood", _p_wood},       {"fabric", _p_fabric}, {"velvet", _p_velvet}, {"carpet", _p_carpet},
      {"leather", _p_leather}, {"metal", _p_metal},   {"marble", _p_marble}, {"glass", _p_glass},
      {"smooth", _p_smooth},   {"rattan", _p_rattan}, {"leaf", _p_leaf},
  };
  return table;
}

}  // namespace orvu::furmat
