// The moving part of a door: its library model while the door is shown
// closed, else one or two swinging leaves or a sliding panel.

#include "data/openings.h"
#include "geom/vec.h"
#include "models/records.h"
#include "view3d/scene_state.h"

#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

const QColor GLASS_DOOR_COL(166, 205, 226, 110);
const QColor DOOR_COL(210, 200, 186);
// A door turned by at most this many degrees counts as closed.
constexpr double CLOSED_DEG = 1.0;
constexpr double LEAF_GAP = 20.0;      // below and above the leaf
constexpr double LEAF_LEAST_TOP = 120.0;
constexpr double LEAF_HALF_T = 20.0;
constexpr double SLIDE_STOP = 30.0;
constexpr double PARENT_SHARE = 0.62;

Vec3 at(const G::Point& p, double z) { return {p.x, p.y, z}; }

// Holds what the leaves of one door have in common. It keeps references to the face list and the
// wall, so it must not outlive them.
struct Leaves {
  std::vector<Face>& faces;
  const M::Wall& w;
  QColor col;
  double z0, z1, th;
  int sign;

  void quad(std::vector<Vec3> pts, Hint hint) {
    Face f;
    f.pts = std::move(pts);
    f.col = col;
    f.hint = hint;
    faces.push_back(std::move(f));
  }

  // Swings the direction e, which runs along the wall from the hinge, by th toward the side given
  // by sign. At 0 degrees the leaf lies in the wall line, at 90 it stands square to it.
  void leaf(double hinge_mm, G::Point e, double ln) {
    const G::Point p = w.point(hinge_mm);
    const G::Point m = w.normal(hinge_mm) * double(sign);
    G::Point u = e * std::cos(th) + m * std::sin(th);
    double len = std::hypot(u.x, u.y);
    // Avoids a division by zero when the direction vanishes.
    if (len == 0.0) len = 1.0;
    u = u * (1.0 / len);
    const G::Point q{-u.y, u.x};
    // The hinge point lies midway in the leaf's thickness, with 20 to each side. Both broad sides,
    // the top and the free end are drawn, but not the underside or the hinge edge.
    const G::Point A = p + q * LEAF_HALF_T, B = p - q * LEAF_HALF_T;
    const G::Point C = p + u * ln + q * LEAF_HALF_T, Dp = p + u * ln - q * LEAF_HALF_T;
    quad({at(A, z0), at(C, z0), at(C, z1), at(A, z1)}, Hint::xy(q.x, q.y));
    quad({at(Dp, z0), at(B, z0), at(B, z1), at(Dp, z1)}, Hint::xy(-q.x, -q.y));
    quad({at(A, z1), at(C, z1), at(Dp, z1), at(B, z1)}, Hint::xyz({0.0, 0.0, 1.0}));
    quad({at(C, z0), at(Dp, z0), at(Dp, z1), at(C, z1)}, Hint::xy(u.x, u.y));
  }
};

}  // namespace

// Picks the library model for a closed door, otherwise builds the panel or leaves from plain
// faces. Numbers that are not finite draw nothing.
void Scene::_add_door_leaf(std::vector<Face>& faces, const M::Wall& w, const M::Opening& op, double a_mm,
                           double b_mm, double top, double zoff) {
  for (double v : {a_mm, b_mm, top, zoff, op.width.value()})
    if (!std::isfinite(v)) return;
  const double deg = door_deg(op);
  if (deg <= CLOSED_DEG) {
    // A closed door without a usable model falls through and is drawn with the plain shapes below.
    if (auto pl = _door_model_pl(w, op, a_mm, b_mm, top, zoff)) {
      _extra_models.push_back(*pl);
      _mesh_model_at(faces, pl->fi, pl->w, pl->d, pl->h, pl->ang, pl->cx, pl->cy, pl->z0, pl->path);
      return;
    }
  }
  const std::string& part = op.part;
  // Leaves a gap below and above: zoff 0 and top 2100 give 20 to 2080. The lower limit on the top
  // keeps the leaf at least 100 tall.
  Leaves lv{faces, w, D::part_is_glass(part) ? GLASS_DOOR_COL : DOOR_COL, zoff + LEAF_GAP,
            std::max(zoff + LEAF_LEAST_TOP, top - LEAF_GAP), G::radians(deg), 1};
  const double mid = (a_mm + b_mm) / 2.0;
  const G::Point n = w.normal(mid);

  if (op.variant == "door_slide") {
    const double s0 = a_mm + SLIDE_STOP;
    double x1 = b_mm - SLIDE_STOP;
    // An open sliding door is shown as a panel of half length: an opening from 0 to 1000 gives 30
    // to 970 closed and 30 to 500 open.
    if (deg > CLOSED_DEG) x1 = s0 + (x1 - s0) / 2.0;
    for (int sd : {1, -1}) {
      const G::Point P = w.point(s0), Q = w.point(x1);
      // The panel is drawn once on each wall face; the second lies one wall thickness back along
      // the normal.
      const double off = sd > 0 ? 0.0 : -w.thick;
      const G::Point o = n * off;
      lv.quad({at(P + o, lv.z0), at(Q + o, lv.z0), at(Q + o, lv.z1), at(P + o, lv.z1)},
              Hint::xy(sd * n.x, sd * n.y));
    }
    return;
  }

  // Must be set before the calls to leaf, which read it to choose the swing direction.
  lv.sign = _door_side(w, mid, op);
  const G::Point d = w.dir(mid);
  const double width = op.width;
  if (op.variant == "door_dbl") {
    const bool parent = D::part_is_parent_child(part);
    // Unequal leaves split 62 to 38: a width of 1200 gives 744 and 456. A negative hinge swaps
    // them, so the wide leaf hangs at b_mm.
    double w1 = parent ? width * PARENT_SHARE : width / 2.0;
    if (parent && op.hinge < 0) w1 = width - w1;
    lv.leaf(a_mm, d, w1);
    // The second leaf is hinged at the far end with its direction reversed, so the two close
    // toward each other and their lengths add up to width.
    lv.leaf(b_mm, d * -1.0, width - w1);
  } else if (op.hinge < 0) {
    lv.leaf(b_mm, d * -1.0, width);
  } else {
    lv.leaf(a_mm, d, width);
  }
}

}  // namespace orvu::view3d
