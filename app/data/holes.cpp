/*
 * Classifies hole parts by their structural kind, builds their outer and inner outlines and finds
 * the hole at a point. The header's templates copy a placed item into HoleFields, so the rules
 * here work on one plain form. hole_at_of runs hole_ring for each candidate, which in turn takes
 * size, border and shape from the helpers.
 */
#include "data/holes.h"

#include "base/text_form.h"
#include "data/lookup_models.h"
#include "data/tables_structure.h"
#include "geom/hole.h"
#include "geom/polygon.h"

#include <exception>

namespace G = orvu::geom;

namespace orvu::data {

namespace {

std::string kind_of(std::string_view key) {
  return text_form(get(detail::row_of(STRUCTPARTS(), key), "kind"));
}

}  // namespace

bool is_hole(std::string_view key) { return kind_of(key).starts_with("hole_"); }

std::string hole_shape_of(std::string_view key) { return hole_shape_kind(kind_of(key)); }

std::string hole_shape_kind(const Value& kind) {
  // Anything but a text entry in the shape table, an absent kind included, falls to the circle.
  const Value& shape = get(_HOLE_SHAPE(), truthy(kind) ? text_form(kind) : std::string());
  return shape.is_string() ? shape.get<std::string>() : std::string("circle");
}

bool hole_one_axis(std::string_view key) {
  const std::string kind = kind_of(key);
  return has(_HOLE_ONE_AXIS(), kind);
}

namespace detail {

// Default tolerance of the header's hole_at template.
double plant_snap_mm() { return PLANT_SNAP_MM; }

double hole_border_of(const Value& attrs) {
  const double b = truthy_float_strict(get(attrs, "border"));
  return b > 0.0 ? b : HOLE_BORDER_DEF;
}

std::pair<double, double> furn_dims_of(const HoleFields& f) {
  // With both sizes on the item the catalogue is not consulted at all.
  if (!f.w.is_null() && !f.d.is_null()) return {to_float_strict(f.w), to_float_strict(f.d)};
  const RecordPtr rec_ptr = catalogue_record(f.key);
  const Value& rec = record_or_null(rec_ptr);
  return {to_float_strict(f.w.is_null() ? get(rec, "w") : f.w),
          to_float_strict(f.d.is_null() ? get(rec, "d") : f.d)};
}

G::Ring hole_ring(const HoleFields& f, const Value& w, const Value& d, bool inner) {
  // Copies, because each missing size is filled in separately: a given `w` with a null `d` takes
  // only the depth from the item.
  Value ww = w, dd = d;
  if (ww.is_null() || dd.is_null()) {
    const auto [fw, fd] = furn_dims_of(f);
    if (ww.is_null()) ww = fw;
    if (dd.is_null()) dd = fd;
  }
  double width = to_float_strict(ww), depth = to_float_strict(dd);
  const double rot = truthy_float_strict(f.rot);
  const double cx = f.cx.is_null() ? 0.0 : to_float_strict(f.cx);
  const double cy = f.cy.is_null() ? 0.0 : to_float_strict(f.cy);
  if (inner) {
    const double b = hole_border_of(f.attrs);
    // The border lies on both sides: 1000 wide with a border of 100 leaves 800.
    width -= 2 * b;
    depth -= 2 * b;
  }
  return G::hole_outline(hole_shape_of(f.key), width, depth, rot, cx, cy);
}

std::pair<std::optional<std::size_t>, bool> hole_at_of(const std::vector<HoleFields>& holes, double x, double y,
                                                       double tol) {
  double best = tol;
  std::optional<std::size_t> nearest;
  const G::Point p{x, y};
  for (std::size_t i = 0; i < holes.size(); ++i) {
    const HoleFields& h = holes[i];
    G::Ring ring;
    double cx = 0.0, cy = 0.0;
    try {
      ring = hole_ring(h, Value(), Value(), true);
      cx = h.cx.is_null() ? 0.0 : to_float_strict(h.cx);
      cy = h.cy.is_null() ? 0.0 : to_float_strict(h.cy);
    } catch (const std::exception&) {
      continue;  // a hole with unreadable numbers can be neither hit nor near
    }
    // Containment wins at once, even over an earlier hole whose centre is nearer.
    if (ring.size() >= 3 && G::point_in_poly(p, ring)) return {i, true};
    const double dist = G::dist(p, G::Point{cx, cy});
    // `best` starts at the tolerance and shrinks with each match, so a centre exactly `tol` away
    // still counts.
    if (dist <= best) {
      best = dist;
      nearest = i;
    }
  }
  return {nearest, false};
}

std::string hole_label_of(const std::string& key) {
  const RecordPtr rec_ptr = catalogue_record(key);
  const Value& name = get(record_or_null(rec_ptr), "name");
  return truthy(name) ? text_form(name) : std::string("地孔");
}

}  // namespace detail

}  // namespace orvu::data
