// The drawing tools' services the core relies on, in their least form.

#include "canvas/canvas.h"

#include "base/num.h"
#include "conn/tnodes.h"
#include "data/openings.h"
#include "geom/wall_arc.h"
#include "geom/walls.h"
#include "models/project.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace orvu::canvas {

namespace G = orvu::geom;
namespace M = orvu::models;
namespace D = orvu::data;

// Turns finished drawing gestures into walls and answers the snapping and dimension queries around
// them. Points pass through a snap helper, then a commit function takes the undo snapshot, adds
// walls, has ensure_t_nodes rework the whole list, regenerates and emits `changed`. Snapshot first
// and signal last is the order to keep, so undo holds the state before the edit and listeners see
// the finished one. The snap helpers that write _snap_hit and _snap_wall only clear them, so no
// earlier target stays behind.
bool Canvas::eventFilter(QObject* obj, QEvent* ev) { return QWidget::eventFilter(obj, ev); }

// Closes the given editor, or the current one when `ed` is null. The members are cleared before
// the editor is hidden, so code that runs because of the hide already finds no open editor.
// deleteLater lets the editor outlive a signal of its own that may have led here.
void Canvas::_close_dim_edit(QLineEdit* ed) {
  QLineEdit* e = ed ? ed : dim_edit.data();
  dim_edit.clear();
  _dim_edit_uid.reset();
  _dim_hover.reset();
  if (e) {
    e->hide();
    e->deleteLater();
    setFocus(Qt::OtherFocusReason);
  }
  update();
}

const WallSolids& Canvas::_wall_solids() {
  if (!_solid_cache) {
    WallSolids ws;
    ws.walls = project.walls();
    // Only the copy loses its null entries; the loop below dereferences each wall without a check.
    std::erase(ws.walls, nullptr);
    ws.solve = G::corner_solve(ws.walls);
    for (const auto& w : ws.walls) ws.solids[w->uid] = G::wall_solid(w, ws.solve);
    _solid_cache = std::move(ws);
  }
  return *_solid_cache;
}

void Canvas::set_poly_n(int n) {
  // Zero passes through unclamped as a value of its own; other counts are forced into 3 to 12, so
  // 1 becomes 3 and 20 becomes 12.
  poly_n = n == 0 ? 0 : std::clamp(n, 3, 12);
  Q_EMIT shape_changed(poly_n);
  update();
}

int Canvas::_absorb_free_parts() { return 0; }

// ---- snapping and committing, least forms: the grid only; walls made as given.

namespace {

G::Point grid_point(const G::Point& p) {
  // Rounds to the nearest multiple of SNAP on each axis: with a step of 50, x = 1130 gives 22.6,
  // then 23, then 1150.
  return {num::round_to(p.x / SNAP, 0) * SNAP, num::round_to(p.y / SNAP, 0) * SNAP};
}

}  // namespace

G::Point Canvas::_snap(const G::Point& p, bool allow_split) {
  (void)allow_split;
  _snap_hit.reset();
  _snap_wall.reset();
  return grid_point(p);
}

G::Point Canvas::_ortho_snap(const G::Point& start, const G::Point& p) const {
  const double dx = std::fabs(p.x - start.x), dy = std::fabs(p.y - start.y);
  if (dx == 0.0 && dy == 0.0) return p;
  // The absolute differences fold all four directions into 0 to 90 degrees, so one pair of limits
  // serves them all. From (0, 0) to (1000, 50) the angle is about 2.9 degrees; if that is within
  // ORTHO_DEG, the point becomes (1000, 0).
  const double a = std::atan2(dy, dx) * 180.0 / M_PI;
  if (a <= ORTHO_DEG) return {p.x, start.y};
  if (a >= 90.0 - ORTHO_DEG) return {start.x, p.y};
  return p;
}

G::Point Canvas::_wall_snap(const std::optional<G::Point>& prev, const G::Point& p) {
  (void)prev;
  _snap_hit.reset();
  _snap_wall.reset();
  return p;
}

G::Point Canvas::_slab_guide_snap_point(const G::Point& ref, const G::Point& sp) {
  (void)ref;
  return sp;
}

std::tuple<G::Point, G::Point, QString> Canvas::_slab_guide_snap(const G::Point& a, const G::Point& b) {
  return {a, b, QString()};
}

namespace {

// Builds a wall with the project's default thickness and height and a fresh uid, but does not add
// it to the project; the caller does.
std::shared_ptr<M::Wall> new_wall(M::Project& project, const G::Point& a, const G::Point& b, double bulge = 0.0) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = a.x;
  w->y1 = a.y;
  w->x2 = b.x;
  w->y2 = b.y;
  w->arc = bulge;
  w->thick = project.def_wall_thick;
  w->height = project.def_wall_h;
  w->uid = project.new_uid("w");
  return w;
}

}  // namespace

void Canvas::_commit_wall(const G::Point& p0, const G::Point& p1) {
  _push();
  if (G::dist(p0, p1) > 5) project.walls().push_back(new_wall(project, p0, p1));
  project.walls() = conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
}

void Canvas::_commit_rect(const G::Point& p0, const G::Point& p1) {
  const double w = std::fabs(p1.x - p0.x), h = std::fabs(p1.y - p0.y);
  // Tested before _push, so a rectangle too thin on either side leaves no undo entry. The negated
  // form also turns away NaN sizes.
  if (!(w > 5 && h > 5)) return;
  _push();
  // The corners run round the rectangle, so each wall starts exactly where the one before ended
  // and the fourth closes the loop.
  const G::Point a{p0.x, p0.y}, b{p1.x, p0.y}, c{p1.x, p1.y}, d{p0.x, p1.y};
  for (const auto& [s, e] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) project.walls().push_back(new_wall(project, s, e));
  project.walls() = conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
  _status(QStringLiteral("已生成矩形房间 %1 × %2 mm （可继续单击画下一个矩形；Esc / 右键退出）")
              .arg(QString::fromStdString(num::fixed(w, 0)), QString::fromStdString(num::fixed(h, 0))));
}

void Canvas::_commit_arc(const G::Point& p0, const G::Point& p1, double bulge) {
  _push();
  // Either sign of bulge is accepted, as the sign tells the side; one of 1.0 or less is too flat
  // to make an arc.
  if (G::dist(p0, p1) > 5 && std::fabs(bulge) > 1.0) project.walls().push_back(new_wall(project, p0, p1, bulge));
  project.walls() = conn::ensure_t_nodes(project.walls(), [this](const std::string& tag) { return project.new_uid(tag); });
  _absorb_free_parts();
  _regenerate();
  Q_EMIT changed();
}

double Canvas::_arc_bulge(const G::Point& p) const {
  if (!building || !arc_mid) return 0.0;
  const G::Point u = G::norm(*arc_mid - *building);
  // Measures how far p lies off the chord's direction, ignoring its position along it. With the
  // start at (0, 0), the other point at (1000, 0) and p at (400, 250), the size is 250 and the
  // sign depends on the side.
  return G::dot(p - *building, G::perp(u));
}

std::pair<G::Point, QString> Canvas::_dim_pick(const G::Point& p, const std::optional<G::Point>& from) {
  (void)from;
  _snap_hit.reset();
  _snap_wall.reset();
  return {grid_point(p), QStringLiteral("网格")};
}

void Canvas::_poly_press(const G::Point& p) {
  (void)p;
  update();
}

std::optional<DimLab> Canvas::_dim_lab_at(const G::Point& p) {
  (void)p;
  return std::nullopt;
}

void Canvas::_open_dim_edit(const std::shared_ptr<M::Wall>& w, double L) {
  (void)L;
  // An open editor is closed even when no wall is given; with a wall, only the selection changes.
  _close_dim_edit();
  if (!w) return;
  selection = SelectionRef{.kind = "wall", .uid = w->uid};
  Q_EMIT selection_changed(selection);
}

std::pair<G::Point, bool> Canvas::_endpoint_ortho(const M::Wall& w, int which, const G::Point& p) const {
  // The end that is not dragged is the fixed reference for the angle.
  const G::Point o = which == 0 ? w.p2() : w.p1();
  if (G::dist(p, o) < 1e-6) return {p, false};
  const double a = std::atan2(std::fabs(p.y - o.y), std::fabs(p.x - o.x)) * 180.0 / M_PI;
  G::Point q;
  if (a <= DRAG_ORTHO_DEG)
    q = {p.x, o.y};
  else if (a >= 90.0 - DRAG_ORTHO_DEG)
    q = {o.x, p.y};
  else
    return {p, false};
  // A shift under 1.0 is reported as no snap and p is returned untouched, so true means the point
  // really moved.
  if (G::dist(q, p) < 1.0) return {p, false};
  return {q, true};
}

// Within about a degree of an axis, a drag mostly across the wall keeps only
// the across part, so the wall moves square to itself.
std::tuple<double, double, bool> Canvas::_drag_axis_lock(const M::Wall& w, double dx, double dy) const {
  if (w.is_arc() || !(w.length() >= 1.0)) return {dx, dy, false};
  const G::Point u = w.dir();
  // u.y is the sine of the wall's angle, and 0.0175 is about sin 1°. On such a near-horizontal
  // wall a drag of (30, 200) becomes (0, 200), while (200, 30) stays as it is.
  if (std::fabs(u.y) <= 0.0175) {
    if (std::fabs(dy) > std::fabs(dx)) return {0.0, dy, true};
    return {dx, dy, false};
  }
  // 0.99985 is about cos 1°, the same tolerance measured from the vertical axis.
  if (std::fabs(u.y) >= 0.99985) {
    if (std::fabs(dx) > std::fabs(dy)) return {dx, 0.0, true};
    return {dx, dy, false};
  }
  return {dx, dy, false};
}

// Replaces a free part by an opening of the same part and width on the wall. It takes no undo
// snapshot itself.
void Canvas::_convert_free_to_wall(const std::shared_ptr<M::FreePart>& fp, const std::shared_ptr<M::Wall>& w,
                                   const G::Point& p) {
  if (!fp || !w) return;
  const double L = w->length();
  const double width = fp->width();
  const double along = _along_wall(*w, p);
  auto o = std::make_shared<M::Opening>();
  o->kind = D::buildpart_opening_kind(fp->part);
  o->variant = D::part_variant(fp->part);
  o->part = fp->part;
  o->width = width;
  // s is the opening's near edge, so half the width comes off the pointer's position. On a wall of
  // 3000 with a width of 900, a pointer at 2800 gives 2350, cut to 2100 so that the far edge meets
  // the wall's end. A part wider than the wall starts at 0.
  o->s = std::max(0.0, std::min(L - width, along - width / 2));
  o->uid = project.new_uid("o");
  w->openings.push_back(o);
  auto& parts = project.free_parts();
  parts.erase(std::remove(parts.begin(), parts.end(), fp), parts.end());
  _regenerate();
  Q_EMIT changed();
  update();
  const Value& name = get(D::buildpart(fp->part), "name");
  _status(QString::fromStdString(name.is_string() ? name.get<std::string>() : fp->part) + QStringLiteral("已贴到墙上（%1mm），可沿墙拖动；门按 R 切开向")
                                                 .arg(QString::fromStdString(num::fixed(width, 0))));
}

}  // namespace orvu::canvas
