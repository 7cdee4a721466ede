#include "render/floor_patterns.h"

#include "render/floors.h"
#include "render/steps.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace orvu::render {

namespace {

constexpr std::uint32_t FNV_BASIS = 2166136261U;
constexpr std::uint32_t FNV_PRIME = 16777619U;

// Code points of UTF-8 text; a malformed byte stands for itself.
template <class F>
void for_each_code_point(std::string_view s, F&& f) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + std::size_t(len) > n) {
      f(std::uint32_t(c));
      ++i;
      continue;
    }
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int j = 1; j < len; ++j) {
      if ((p[i + j] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + j] & 0x3F);
    }
    if (!ok) {
      f(std::uint32_t(c));
      ++i;
      continue;
    }
    f(cp);
    i += std::size_t(len);
  }
}

}  // namespace

std::uint32_t _mat_seed(std::string_view key) {
  std::uint32_t h = FNV_BASIS;
  for_each_code_point(key, [&](std::uint32_t cp) { h = (h ^ cp) * FNV_PRIME; });
  return h & 0x7FFFFFFFU;
}

std::uint32_t _hash24(std::initializer_list<std::int64_t> values) {
  std::uint32_t h = FNV_BASIS;
  for (std::int64_t v : values)
    h = (h ^ static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))) * FNV_PRIME;
  h ^= h >> 15;
  h *= 2246822519U;
  h ^= h >> 13;
  return h & 0xFFFFFFU;
}

double wood_boards(double x0, double y0, double x1, double y1) {
  const double pw = PLANK_W, pl = PLANK_LEN;
  const double row0 = std::floor(y0 / pw), rows = std::max(0.0, std::ceil(y1 / pw) - row0);
  // Rows alternate between joints on multiples of the plank length and joints
  // half a plank further on; each row holds the planks from i0 to i1.
  const double first_odd = std::fmod(row0, 2.0) != 0.0 ? 1.0 : 0.0;
  const double odd = first_odd != 0.0 ? std::ceil(rows / 2) : std::floor(rows / 2), even = rows - odd;
  auto per_row = [&](double off) { return std::ceil((x1 - off) / pl) - std::floor((x0 - off) / pl) + 1; };
  return even * per_row(0.0) + odd * per_row(pl / 2.0);
}

bool _wood_drawn(double x0, double y0, double x1, double y1, double k) {
  const double row0 = std::floor(y0 / PLANK_W), row1 = std::ceil(y1 / PLANK_W);
  return row1 - row0 <= 600 && wood_boards(x0, y0, x1, y1) <= WOOD_BOARDS_MAX && PLANK_W * k >= 1.5;
}

void _paint_wood(QPainter& painter, std::uint32_t seed, double x0, double y0, double x1, double y1,
                 double k) {
  const double pw = PLANK_W, pl = PLANK_LEN;
  // Row and plank numbers are whole doubles: at a coordinate so large that
  // adding one no longer changes them, the stepping below draws nothing.
  const double row0 = std::floor(y0 / pw), row1 = std::ceil(y1 / pw);
  if (!_wood_drawn(x0, y0, x1, y1, k)) return;
  // Rows and planks lie on fixed multiples: those that cannot reach what the
  // painter paints on change no pixel and are left out (two rows and two
  // planks to spare), so a floor larger than the view costs what it shows.
  // Whether a stepping runs at all is still judged over the whole floor.
  if (!step_advances(row0, row1, 1.0)) return;
  double r_lo = row0, r_hi = row1, vx0 = x0, vx1 = x1;
  if (const auto area = _painted_area(painter)) {
    if (area->isEmpty()) return;
    r_lo = std::max(row0, std::floor(area->top() / pw) - 2.0);
    r_hi = std::min(row1, std::ceil(area->bottom() / pw) + 2.0);
    vx0 = std::max(x0, area->left() - 2.0 * pl);
    vx1 = std::min(x1, area->right() + 2.0 * pl);
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  // Visits the rows, each with its stagger and the range of planks to visit.
  auto each_row = [&](auto&& row) {
    step_along(r_lo, r_hi, 1.0, [&](double r) {
      const double off = std::fmod(r, 2.0) != 0.0 ? pl / 2.0 : 0.0;
      const double i0 = std::floor((x0 - off) / pl), i1 = std::ceil((x1 - off) / pl);
      if (!step_advances(i0, i1, 1.0)) return;
      row(std::int64_t(r), r * pw, off, i0, i1, std::max(i0, std::floor((vx0 - off) / pl)),
          std::min(i1, std::ceil((vx1 - off) / pl)));
    });
  };

  if (pw * k >= GRAIN_MIN_PX) {
    QPainterPath dark_p, light_p;
    each_row([&](std::int64_t r, double ry, double off, double, double, double v0, double v1) {
      step_through(v0, v1, 1.0, [&](double i) {
        const double x = off + i * pl;
        for (int gi = 0; gi < GRAIN_N; ++gi) {
          std::uint32_t h = _hash24({std::int64_t(seed), r, std::int64_t(i), gi});
          h = _next24(h);
          const double gy = ry + pw * (0.1 + (0.8 * h) / 16777215.0);
          h = _next24(h);
          const double xa = x + pl * (0.03 + (0.42 * h) / 16777215.0);
          h = _next24(h);
          const double ln = pl * (0.12 + (0.45 * h) / 16777215.0);
          QPainterPath& p = (h & 1U) ? dark_p : light_p;
          p.moveTo(xa, gy);
          p.lineTo(xa + ln, gy);
        }
      });
    });
    painter.setPen(QPen(QColor(0, 0, 0, GRAIN_A_DARK), 0));
    painter.drawPath(dark_p);
    painter.setPen(QPen(QColor(255, 255, 255, GRAIN_A_LIGHT), 0));
    painter.drawPath(light_p);
  }

  const double hw = std::min(SEAM_HALF_PX / k, pw * 0.34);
  const QColor clear(0, 0, 0, 0);
  each_row([&](std::int64_t, double ry, double off, double i0, double, double v0, double v1) {
    QLinearGradient gv(QPointF(x0, ry - hw), QPointF(x0, ry + hw));
    gv.setColorAt(0.0, clear);
    gv.setColorAt(0.5, QColor(0, 0, 0, SEAM_ROW_A));
    gv.setColorAt(1.0, clear);
    painter.fillRect(QRectF(vx0, ry - hw, vx1 - vx0, hw * 2.0), QBrush(gv));
    step_through(std::max(i0 + 1, v0), v1, 1.0, [&](double i) {
      const double x = off + i * pl;
      QLinearGradient gh(QPointF(x - hw, ry), QPointF(x + hw, ry));
      gh.setColorAt(0.0, clear);
      gh.setColorAt(0.5, QColor(0, 0, 0, SEAM_BUTT_A));
      gh.setColorAt(1.0, clear);
      painter.fillRect(QRectF(x - hw, ry, hw * 2.0, pw), QBrush(gh));
    });
  });
  painter.restore();
}

void _paint_tile(QPainter& painter, double x0, double y0, double x1, double y1, double step) {
  if (!(step > 0.0)) return;  // no grid without a positive step
  QPainterPath grid;
  step_through(std::floor(x0 / step), std::ceil(x1 / step), 1.0, [&](double c) {
    grid.moveTo(c * step, y0);
    grid.lineTo(c * step, y1);
  });
  step_through(std::floor(y0 / step), std::ceil(y1 / step), 1.0, [&](double r) {
    grid.moveTo(x0, r * step);
    grid.lineTo(x1, r * step);
  });
  painter.setPen(QPen(QColor(0, 0, 0, 40), 0));
  painter.drawPath(grid);
}

QColor text_contrast(const QColor& c) {
  const double lum = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
  return lum > 150 ? QColor(30, 28, 26) : QColor(245, 245, 243);
}

QColor text_contrast(const Value& base) {
  QColor c;
  if (base.is_string()) {
    c = QColor(QString::fromStdString(base.get<std::string>()));
  } else if (base.is_array() && base.size() >= 3) {
    c = QColor(base[0].get<int>(), base[1].get<int>(), base[2].get<int>(),
               base.size() >= 4 ? base[3].get<int>() : 255);
  }
  return text_contrast(c);
}

}  // namespace orvu::render
