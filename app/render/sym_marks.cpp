// The repeated marks of the first symbol set as numbers.

#include "render/sym_marks.h"

#include "base/num.h"
#include "data/tables_floor.h"
#include "render/painter_consts.h"
#include "wallfence/wallfence.h"

#include <cmath>
#include <numbers>

namespace WF = orvu::wallfence;

namespace orvu::render {

// Works out where repeated marks fall, without a painter. Posts, ticks and speckle choose a count
// first and then place each mark from its index, so rounding errors do not build up. Fence and
// road dashes instead walk along the length, stopping at the end, at SYM_MARKS_MAX, or when a step
// no longer moves forward.
RailPosts rail_posts(double x0, double w, double gap) {
  // A gap below 1 counts as 1, which avoids dividing by zero. For w = 3000 and gap = 1100 there
  // are 3 bays and 4 posts, 100 wide, with centres about 967 apart.
  const std::int64_t n = round_count(std::ceil(w / num::py_max(gap, 1.0)), 1);
  RailPosts out;
  out.pw = num::py_max(36.0, num::py_min(100.0, 0.18 * w / static_cast<double>(n)));
  // On a very short railing the minimum post would fill the whole length. For w = 30 the width
  // drops from 36 to 15, so both end posts still fit.
  if (w - out.pw < 1.0) out.pw = num::py_max(4.0, 0.5 * w);
  out.cx.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i)
    out.cx.push_back(x0 + out.pw / 2.0 + (w - out.pw) * static_cast<double>(i) / static_cast<double>(n));
  return out;
}

std::int64_t rail_bays(double w, double per) { return round_count(w / per, 2); }

std::vector<std::pair<double, double>> fence_dashes(double L) {
  std::vector<std::pair<double, double>> out;
  double s = 0.0;
  while (s < L && static_cast<std::int64_t>(out.size()) < SYM_MARKS_MAX) {
    const double e = num::py_min(L, s + _FENCE_DASH_ON);
    out.emplace_back(s, e);
    const double next = e + _FENCE_DASH_OFF;
    if (!(next > s)) break;  // the step is lost at this size
    s = next;
  }
  return out;
}

FenceTicks fence_ticks(double L, double t, bool open) {
  FenceTicks out;
  double step, t0, t1;
  if (open) {
    step = _FENCE_OPEN_TICK;
    out.off = 0.34 * t;
    t0 = 0.0;
    t1 = L;
  } else {
    step = _FENCE_SOLID_TICK;
    out.off = 0.42 * t;
    // The inset is at most a quarter of the length at each end, so t0 stays below t1 on short
    // fences. For L = 100 and t = 200, off is 84 but the ticks run from 25 to 75.
    t0 = num::py_min(out.off, 0.25 * L);
    t1 = num::py_max(L - out.off, 0.75 * L);
  }
  const std::int64_t n = round_count((t1 - t0) / step, 1);
  out.s.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i)
    out.s.push_back(t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(n));
  return out;
}

std::vector<double> fence_joints(double L, std::optional<double> seg_len) {
  // Answers before split_bays is called, so that never sees a zero bay length.
  if (!seg_len || *seg_len == 0.0) return {};
  const auto bays = WF::split_bays(L, *seg_len);
  std::vector<double> out;
  // Skips bay 0, whose start is the fence's own end and not a joint.
  for (std::size_t i = 1; i < bays.size() && static_cast<std::int64_t>(out.size()) < SYM_MARKS_MAX; ++i)
    out.push_back(bays[i].first);
  return out;
}

std::vector<QPointF> road_speckle(double x0, double y0, double w, double d) {
  const int n = static_cast<int>(num::py_max(12.0, num::py_min(700.0, w * d / 260000.0)));
  std::vector<QPointF> out;
  out.reserve(static_cast<std::size_t>(n));
  // Multiplying by the index modulo a prime scatters the points without a random generator, so the
  // same box gives the same speckle on every repaint.
  for (int i = 0; i < n; ++i)
    out.emplace_back(x0 + ((i * 977) % 997) / 997.0 * w, y0 + ((i * 613) % 991) / 991.0 * d);
  return out;
}

std::vector<std::pair<double, double>> road_centre_dashes(double x0, double x1) {
  std::vector<std::pair<double, double>> out;
  // Leaves 700 free at both ends. From 0 to 6000 the dashes are 700 to 2700 and 4200 to 5300, the
  // last one cut short; a road of 1400 or less gets none.
  const double end = x1 - 700.0;
  double x = x0 + 700.0;
  while (x < end && static_cast<std::int64_t>(out.size()) < SYM_MARKS_MAX) {
    const double xe = num::py_min(end, x + 2000.0);
    out.emplace_back(x, xe);
    const double next = xe + 1500.0;
    if (!(next > x)) break;
    x = next;
  }
  return out;
}

std::int64_t road_parts(double len, double step) { return round_count(len / step, 1); }

std::vector<QPointF> curve_speckle(double cxc, double cyc, double r_in, double r_out) {
  std::vector<QPointF> out;
  out.reserve(90);
  for (int i = 0; i < 90; ++i) {
    const double a = ((i * 37) % 89) / 89.0 * std::numbers::pi / 2.0;
    const double rr = r_in + (r_out - r_in) * ((i * 61) % 97) / 97.0;
    // The angles stay within a quarter turn, and y is subtracted because it grows downward, so the
    // points lie up and to the right of the centre.
    out.emplace_back(cxc + rr * std::cos(a), cyc - rr * std::sin(a));
  }
  return out;
}

double curve_inner_radius(double w) { return w - w / data::ROAD_CURVE_BBOX; }

}  // namespace orvu::render
