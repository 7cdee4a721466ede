// Catalogue models of doors, windows and openings set into their walls, the
// side a door leaf opens toward, and how far doors and gates are shown open.

#include "base/num.h"
#include "data/furniture.h"
#include "data/openings.h"
#include "data/tables_parts.h"
#include "geom/polygon.h"
#include "models/records.h"
#include "models/room.h"
#include "view3d/scene_state.h"

#include <cmath>
#include <filesystem>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

// What tells the three kinds of opening model apart.
struct ModelKind {
  double least;      // least width and height
  double depth;      // depth when the record gives none
  bool door;         // turned toward the door's side
};
constexpr ModelKind DOOR_MODEL{200.0, 110.0, true};
constexpr ModelKind WINDOW_MODEL{120.0, 80.0, false};
constexpr ModelKind OPENING_MODEL{120.0, 180.0, false};

// The record's model file when it is a regular file now; "" otherwise.
std::string model_file(const D::RecordPtr& fi) {
  if (!fi) return {};
  const Value& p = get(*fi, "path");
  if (!p.is_string() || p.get_ref<const std::string&>().empty()) return {};
  std::error_code ec;
  const std::string path = p.get<std::string>();
  // The overload with an error code does not throw, so a path that cannot be examined counts as no
  // model.
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

bool all_finite(std::initializer_list<double> vs) {
  for (double v : vs)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Finds the side with a room by testing a point on each side of the wall, and returns 1 or -1
// relative to the wall direction turned a quarter. The first side tried wins when both have rooms,
// and 1 also stands when neither has. An outswing door gets the opposite side.
int Scene::_door_side(const M::Wall& w, double smid, const M::Opening& op) {
  const G::Point d = w.dir(smid);
  const G::Point nm{-d.y, d.x};
  const G::Point mid = w.point(smid);
  // The wall thickness is included so the test point clears the wall body on either side: a
  // thickness of 200 gives 320.
  const double off = w.thick + 120.0;
  int sign = 1;
  const Rooms rooms = _storey().rooms();
  for (int cand : {1, -1}) {
    const G::Point pt{mid.x + nm.x * cand * off, mid.y + nm.y * cand * off};
    bool hit = false;
    for (const auto& r : rooms)
      if (r && G::point_in_poly(pt, r->interior)) {
        hit = true;
        break;
      }
    if (hit) {
      sign = cand;
      break;
    }
  }
  return op.outswing ? -sign : sign;
}

namespace {

// Shared by doors, windows and openings: checks that the model file exists, then sizes the model
// to the opening and centres it in the wall. An empty result lets the caller draw something else.
std::optional<ModelPlacement> place_model(Scene& sc, const D::RecordPtr& rec, const ModelKind& k, const M::Wall& w,
                                          const M::Opening& op, double a_mm, double b_mm, double bot, double top) {
  const std::string path = model_file(rec);
  if (path.empty()) return std::nullopt;
  if (!all_finite({a_mm, b_mm, bot, top})) return std::nullopt;
  const double smid = (a_mm + b_mm) / 2.0;
  const G::Point nm = w.normal(smid), p = w.point(smid);
  const double t = w.thick;
  // The record is copied before "fit" is changed, so the library's own record keeps its setting
  // while this model stretches to the opening.
  Value fi = *rec;
  fi["fit"] = "stretch";
  ModelPlacement pl;
  pl.fi = std::make_shared<const Value>(std::move(fi));
  pl.path = path;
  // A narrow opening still gets a model of the least size: a door 150 wide is placed as 200.
  pl.w = std::max(k.least, b_mm - a_mm);
  // A depth that is no finite number (a broken library record) takes the kind's own.
  const double d = num::float_or(get(*rec, "d"), 0.0);
  pl.d = d != 0.0 && std::isfinite(d) ? d : k.depth;
  pl.h = std::max(k.least, top - bot);
  pl.z0 = bot;
  // Moves from the wall line back against the normal by half the thickness, to the middle of the
  // wall.
  pl.cx = p.x - nm.x * t / 2.0;
  pl.cy = p.y - nm.y * t / 2.0;
  // Only doors are turned toward a side; windows and openings follow the wall normal.
  const double sd = k.door ? sc._door_side(w, smid, op) : 1;
  pl.ang = std::atan2(-nm.x * sd, nm.y * sd);
  return pl;
}

}  // namespace

// Here the part name is itself the furniture key, and the model stands on zoff. Windows and
// openings go through part_model_key first.
std::optional<ModelPlacement> Scene::_door_model_pl(const M::Wall& w, const M::Opening& op, double a_mm, double b_mm,
                                                    double top, double zoff) {
  if (op.part.empty()) return std::nullopt;
  return place_model(*this, D::furniture(op.part), DOOR_MODEL, w, op, a_mm, b_mm, zoff, top);
}

std::optional<ModelPlacement> Scene::_window_model_pl(const M::Wall& w, const M::Opening& op, double a_mm,
                                                      double b_mm, double bot, double top) {
  const std::string mkey = op.part.empty() ? std::string() : D::part_model_key(op.part);
  if (mkey.empty()) return std::nullopt;
  return place_model(*this, D::furniture(mkey), WINDOW_MODEL, w, op, a_mm, b_mm, bot, top);
}

std::optional<ModelPlacement> Scene::_opening_model_pl(const M::Wall& w, const M::Opening& op, double a_mm,
                                                       double b_mm, double bot, double top) {
  std::string key = op.part;
  // An empty or unknown part takes the standard arch or rectangular one by variant, so an opening
  // without a part can still get a model.
  if (!D::has(D::OPENING_PARTS(), key)) key = op.variant == "opening_arch" ? D::OPENING_PART_ARCH : D::OPENING_PART_RECT;
  const std::string mkey = D::part_model_key(key);
  if (mkey.empty()) return std::nullopt;
  return place_model(*this, D::furniture(mkey), OPENING_MODEL, w, op, a_mm, b_mm, bot, top);
}

// door_open is a percentage of 90 degrees and, when set, overrides the door's own swing angle: 50
// gives 45 degrees. At 1 it gives 0.9, which _add_door_leaf still treats as closed.
double Scene::door_deg(const M::Opening& op) const {
  const double deg = door_open ? *door_open * 90.0 / 100.0 : op.swing_deg.value();
  return num::py_max(0.0, num::py_min(180.0, deg));
}

// Gates use the same percentage but have no angle of their own here, so they stay closed while
// door_open is unset.
double Scene::_gate_deg(const M::FurnitureItem*) const { return door_open ? *door_open * 90.0 / 100.0 : 0.0; }

}  // namespace orvu::view3d
