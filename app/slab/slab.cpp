/*
 * Holds the groundwork of slab work: kind and length lookups, text helpers for reports, and the
 * precast layout of one room. area_of turns the room's outline into a box with a span and a run,
 * and layout fills the run with whole boards and a cast strip. Callers go through lay_room, which
 * runs layout unless set_lay_room has installed another function; that function is the state
 * shared between calls.
 */
#include "slab/slab.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/lookup_fields.h"
#include "geom/polygon.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;

namespace orvu::slab {

std::string kind_name(const Value& kind) {
  const std::string text = text_form(kind);
  for (const auto& [key, label] : SLAB_KINDS)
    if (text == key) return label;
  return SLAB_KINDS.front().second;
}

std::string clamp_kind(const Value& kind) {
  // A falsy value becomes empty text, which matches no key and so ends at the default kind. Only
  // the letters A to Z are lowered below, which is enough for the keys.
  std::string s(D::detail::strip_blanks(truthy(kind) ? text_form(kind) : std::string()));
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& pair : SLAB_KINDS)
    if (s == pair.first) return s;
  return SLAB_KIND_DEF;
}

double board_spec_len(const Value& length, double step, double lo, double hi) {
  const double v = truthy(length) ? num::to_float(length).value_or(0.0) : 0.0;
  // An infinite length has no whole number of steps: it gets lo, like an unreadable one.
  if (!(v > 0.0) || !std::isfinite(v) || !(step > 0.0)) return lo;
  const double n = std::ceil(v / step);
  // With step 300, lo 1800 and hi 4200, a length of 3350 needs 12 steps and gives 3600, while 5000
  // rounds up to 5100 and is capped at 4200. lo is applied last, so it wins should it exceed hi.
  return num::py_max(lo, num::py_min(hi, n * step));
}

std::vector<D::SlabBoardSpec> spec_list() {
  // The catalogue's board parts are made from the same constants in the same order.
  std::vector<D::SlabBoardSpec> out;
  const Value parts = D::_slab_parts();
  for (const auto& [key, row] : parts.items())
    out.push_back({text_of(get(row, "kind")), get(row, "w").get<double>(), get(row, "d").get<double>(),
                   get(row, "h").get<double>()});
  return out;
}

std::string whole(double v) {
  if (!std::isfinite(v)) throw ValueError("长度不是有限数：" + num::repr(v));
  const auto n = num::to_int(Value(v));
  // A finite value that to_int cannot turn into an integer throws too, so callers never get a
  // made-up number.
  if (!n) throw ValueError("长度超出范围：" + num::repr(v));
  return std::to_string(*n);
}

namespace {

// The length of the printf field at fmt[i]: "%d" and "%s" 2, "%.Nf" 4, else 0.
std::size_t field_len(std::string_view fmt, std::size_t i) {
  if (fmt[i] != '%' || i + 1 >= fmt.size()) return 0;
  if (fmt[i + 1] == 'd' || fmt[i + 1] == 's') return 2;
  if (i + 3 < fmt.size() && fmt[i + 1] == '.' && fmt[i + 3] == 'f') return 4;
  return 0;
}

}  // namespace

std::string fill(std::string_view fmt, std::initializer_list<std::string> fields) {
  std::string out;
  auto it = fields.begin();
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    // Once the fields are used up, the rest of the text is copied as it stands, percent signs
    // included; surplus fields are dropped. The precision in "%.2f" is not applied, because the
    // field arrives already formatted.
    const std::size_t len = it == fields.end() ? 0 : field_len(fmt, i);
    if (len == 0) {
      out += fmt[i];
      continue;
    }
    out += *it++;
    // The loop's own increment steps over the last character of the field. Inserted text is not
    // scanned again, so a name containing "%d" stays intact.
    i += len - 1;
  }
  return out;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

// ---- the room frame

const G::Ring& slab_outline(const M::Room& room) { return room.outer.empty() ? room.interior : room.outer; }

double _poly_area(const G::Ring& poly) { return std::abs(G::polygon_area(poly)); }

namespace {

// The box of a ring, or none when a point is not finite (far-off numbers from
// a project file would run the layout loops forever).
std::optional<G::Bbox> finite_box(const G::Ring& pts) {
  for (const auto& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return G::polygon_bbox(pts);
}

}  // namespace

std::optional<RoomFrame> area_of(const M::Room& room) {
  const G::Ring& pts = slab_outline(room);
  if (pts.size() < 3) return std::nullopt;
  const auto bb = finite_box(pts);
  if (!bb) return std::nullopt;
  RoomFrame f;
  f.x0 = bb->min_x;
  f.y0 = bb->min_y;
  f.x1 = bb->max_x;
  f.y1 = bb->max_y;
  f.W = f.x1 - f.x0;
  f.D = f.y1 - f.y0;
  // Finite corners can still lie so far apart that their difference overflows, so the sides are
  // tested as well.
  if (f.W < 100.0 || f.D < 100.0 || !std::isfinite(f.W) || !std::isfinite(f.D)) return std::nullopt;
  // A square room counts as along_x, so its boards span y.
  f.along_x = f.W >= f.D;
  f.span = f.along_x ? f.D : f.W;
  f.run = f.along_x ? f.W : f.D;
  // The direction is settled by the slab outline and only then applied to the interior, so span
  // and ispan lie on the same axis. An outer box of 6240 by 3540 around an interior of 6000 by
  // 3300 gives run 6240, span 3540 and ispan 3300.
  const auto ib = room.interior.size() >= 3 ? finite_box(room.interior) : std::nullopt;
  if (ib) {
    f.icx = (ib->min_x + ib->max_x) / 2.0;
    f.icy = (ib->min_y + ib->max_y) / 2.0;
    f.ispan = f.along_x ? ib->max_y - ib->min_y : ib->max_x - ib->min_x;
  } else {
    f.icx = (f.x0 + f.x1) / 2.0;
    f.icy = (f.y0 + f.y1) / 2.0;
    f.ispan = f.along_x ? f.D : f.W;
  }
  return f;
}

double run_len(bool /*along_x*/, double /*x0*/, double /*y0*/, double span, double /*rest*/) { return span; }

// ---- the board layout

namespace {

std::optional<RoomLayout> layout(const M::Room& room, double board_w, double gap) {
  const auto a = area_of(room);
  if (!a) return std::nullopt;
  const double bw = board_w, gp = gap;
  const double pitch = bw + gp;
  if (!(bw > 0.0) || !(pitch > 0.0) || !std::isfinite(pitch)) return std::nullopt;
  // n boards need only n - 1 joints, hence the extra gp. A run of 6000 with 600 wide boards and a
  // 20 mm joint gives 6020 / 620 = 9.7, so 9 boards; they take 5560 and leave a rest of 440.
  const double fit = std::floor((a->run + gp) / pitch);
  // Must come before the cast to an integer, which a huge value would overflow. The negated
  // comparison also turns away NaN.
  if (!(fit <= double(MAX_BOARDS))) return std::nullopt;
  RoomLayout out;
  out.w = bw;
  out.l = board_spec_len(Value(a->span));
  out.pitch = pitch;
  // A negative gap can push fit below zero: a run of 100, boards of 600 and a gap of -550 give
  // -450 / 50 = -9, which becomes no boards.
  out.count = std::max<std::int64_t>(0, static_cast<std::int64_t>(fit));
  const std::int64_t n = out.count;
  const double rest = n > 0 ? a->run - (double(n) * pitch - gp) : a->run;
  double pos = 0.0;
  out.boards.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    out.boards.push_back(a->along_x ? Rect{a->x0 + pos, a->y0, a->x0 + pos + bw, a->y0 + a->span}
                                    : Rect{a->x0, a->y0 + pos, a->x0 + a->span, a->y0 + pos + bw});
    pos += pitch;
  }
  if (rest > 1.0) out.infill = a->along_x ? Rect{a->x0 + pos, a->y0, a->x1, a->y1} : Rect{a->x0, a->y0 + pos, a->x1, a->y1};
  out.plan_area_m2 = _poly_area(slab_outline(room)) / 1e6;
  out.area_m2 = double(n) * bw * a->span / 1e6;
  out.fill_area_m2 = out.infill ? rest * a->span / 1e6 : 0.0;
  // Each board has a seam along either long side; the n - 1 between boards are among those n + 1.
  out.gap_len_m = double(n + 1) * a->span / 1000.0;
  // Boards cover the whole box even where the outline does not fill it. An L-shaped room of 20 m²
  // in a box of 6 m by 4 m gives 4 here.
  out.odd_area_m2 = num::py_max(0.0, a->W * a->D / 1e6 - out.plan_area_m2);
  return out;
}

// Read and replaced on the GUI thread only, like every painter input.
LayRoomFn& replacement() {
  static LayRoomFn fn;
  return fn;
}

}  // namespace

std::optional<RoomLayout> lay_room(const M::Room& room, double board_w, double gap) {
  // The replacement gets the arguments unchanged and its answer is returned as it is, without the
  // checks that layout makes.
  if (const LayRoomFn& fn = replacement()) return fn(room, board_w, gap);
  return layout(room, board_w, gap);
}

// Keep the returned function and pass it back in to restore what was in force before.
LayRoomFn set_lay_room(LayRoomFn fn) { return std::exchange(replacement(), std::move(fn)); }

}  // namespace orvu::slab
