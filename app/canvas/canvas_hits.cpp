// What lies under a point: the hit list in priority order, the door swing
// fans, the wall and room lookups of the placing tools, records by uid.

#include "canvas/canvas.h"

#include "data/furniture.h"
#include "data/rooms_kinds.h"
#include "geom/polygon.h"
#include "geom/wall_arc.h"
#include "models/project.h"
#include "models/room.h"
#include "models/struct_support.h"
#include "render/overlays.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace R = orvu::render;

namespace {

// The box test: p within the half extents (hw, hh) plus pad of a box centred
// on c and turned by rot degrees (edges included).
bool in_box(const G::Point& p, const G::Point& c, double hw, double hh, double rot, double pad) {
  double dx = p.x - c.x, dy = p.y - c.y;
  if (rot != 0.0) {
    const double a = G::radians(rot), cs = std::cos(a), sn = std::sin(a);
    const double lx = cs * dx + sn * dy, ly = -sn * dx + cs * dy;
    dx = lx;
    dy = ly;
  }
  return -hw - pad <= dx && dx <= hw + pad && -hh - pad <= dy && dy <= hh + pad;
}

// Half extents of a text note's box in mm at zoom k. A size that gives no
// usable font (NaN, infinite) counts as the default height; the font pixel
// size stays within what a painter sets, so a huge size cannot blow it up.
std::pair<double, double> text_half(const M::TextNote& t, double k) {
  std::optional<int> px = R::_text_note_px(t, k);
  if (!px) {
    M::TextNote plain = t;
    plain.size = TEXT_SIZE_DEF;
    px = R::_text_note_px(plain, k);
  }
  QFont font = QApplication::font();
  if (!t.font.empty()) font.setFamily(QString::fromStdString(t.font));
  font.setPixelSize(std::max(8, px.value_or(8)));
  font.setBold(t.bold);
  font.setItalic(t.italic);
  const QFontMetricsF fm(font);
  const QString text = QString::fromStdString(t.text);
  if (t.vertical) {
    const double cw = std::max(fm.horizontalAdvance(QStringLiteral("汉")), fm.horizontalAdvance(QStringLiteral("A")));
    const auto n = std::max<qsizetype>(1, text.size());
    return {cw / k / 2.0, fm.height() * double(n) / k / 2.0};
  }
  return {fm.horizontalAdvance(text) / k / 2.0, fm.height() / k / 2.0};
}

Hit opening_hit(const std::shared_ptr<M::Wall>& w, const std::shared_ptr<M::Opening>& o) {
  return Hit{SelectionRef{.kind = "opening", .wall_uid = w->uid, .op_uid = o->uid}, w, o};
}

template <class List>
auto find_uid(const List& list, const std::string& uid) -> typename List::value_type {
  for (const auto& r : list)
    if (r && r->uid == uid) return r;
  return nullptr;
}

}  // namespace

// ---- hit list -------------------------------------------------------------

double Canvas::_along_wall(const M::Wall& w, const G::Point& p) {
  // dist_point_arc answers a 0..1 fraction when the bulge gives no circle.
  if (w.arc_geom()) return G::dist_point_arc(p, w.p1(), w.p2(), w.arc.value()).s;
  return G::point_seg_t(p, w.p1(), w.p2()).t * w.length();
}

std::optional<std::array<double, 3>> Canvas::_dims_or_none(const M::FurnitureItem& f) {
  try {
    return M::structs::item_dims(f);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

double Canvas::_pix_mm() const { return THR_PX / k; }

std::vector<Hit> Canvas::_hits_all(const G::Point& p) {
  const double pix = _pix_mm();
  std::vector<Hit> hits, beams;

  if (!hide_furn) {
    for (const auto& f : project.furnitures()) {
      if (!f) continue;
      const auto dims = _dims_or_none(*f);
      if (!dims) continue;  // a size that is no number cannot be picked
      if (!in_box(p, {f->cx.value(), f->cy.value()}, (*dims)[0] / 2, (*dims)[1] / 2, f->rot.value(), pix * 0.5))
        continue;
      Hit h{SelectionRef{.kind = "furniture", .uid = f->uid}};
      (_beam_rides_wall(*f) ? beams : hits).push_back(std::move(h));
    }
  }

  if (auto fan = _opening_fan_hit(p)) hits.push_back(std::move(*fan));

  for (const auto& fp : project.free_parts())
    if (fp && in_box(p, {fp->cx.value(), fp->cy.value()}, fp->width() / 2, FREE_HALF_D, fp->rot.value(), pix * 0.5))
      hits.push_back({SelectionRef{.kind = "free", .uid = fp->uid}});

  for (const auto& t : project.texts()) {
    if (!t) continue;
    const auto [hw, hh] = text_half(*t, k);
    if (in_box(p, {t->cx.value(), t->cy.value()}, hw, hh, t->rot, pix * 0.5))
      hits.push_back({SelectionRef{.kind = "text", .uid = t->uid}});
  }

  for (const auto& dn : project.dims())
    if (dn && G::point_seg_t(p, {dn->x1.value(), dn->y1.value()}, {dn->x2.value(), dn->y2.value()}).distance <=
                  std::max(DIM_HIT_MIN_MM, pix))
      hits.push_back({SelectionRef{.kind = "dim", .uid = dn->uid}});

  const double eps = pix;
  const double tol = std::max(WALL_HIT_MIN_MM, pix * 0.8);
  struct Cand {
    double dist, pos;
    std::shared_ptr<M::Wall> wall;
  };
  std::vector<Cand> cands;
  for (const auto& w : project.walls()) {
    if (!w) continue;
    const double reach = w->thick.value() + tol;
    if (w->is_arc()) {
      const auto r = G::dist_point_arc(p, w->p1(), w->p2(), w->arc.value());
      if (r.distance <= reach) cands.push_back({r.distance, r.s, w});
      continue;
    }
    const auto st = G::point_seg_t(p, w->p1(), w->p2());
    const G::Point u = w->dir();
    const double off = (p.x - w->x1.value()) * u.y - (p.y - w->y1.value()) * u.x;
    if (-tol <= off && off <= reach && st.distance <= reach) cands.push_back({st.distance, st.t * w->length(), w});
  }
  std::stable_sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.dist < b.dist; });
  for (const auto& c : cands) {
    std::shared_ptr<M::Opening> hit_op;
    for (const auto& o : c.wall->openings)
      if (o && o->s.value() - eps <= c.pos && c.pos <= o->s.value() + o->width.value() + eps) {
        hit_op = o;
        break;
      }
    if (hit_op)
      hits.push_back(opening_hit(c.wall, hit_op));
    else
      hits.push_back({SelectionRef{.kind = "wall", .uid = c.wall->uid}, c.wall});
  }

  for (auto& b : beams) hits.push_back(std::move(b));

  const auto rooms = project.rooms();
  for (size_t i = 0; i < rooms.size(); ++i) {
    const auto& r = rooms[i];
    if (!r) continue;
    const G::Ring& outline = D::is_solid_room(*r) && !r->outer.empty() ? r->outer : r->interior;
    if (G::point_in_poly(p, outline))
      hits.push_back({SelectionRef{.kind = "room", .index = int(i)}, nullptr, nullptr, r});
  }
  return hits;
}

std::optional<Hit> Canvas::_hits(const G::Point& p) {
  auto all = _hits_all(p);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

bool Canvas::_beam_rides_wall(const M::FurnitureItem& f) {
  try {
    const auto rec = D::furniture(f.key);
    const Value& kind = get(*rec, "kind");
    if (!(kind.is_string() && kind.get<std::string>() == "beam")) return false;
    return project.beam_below(f) == "wall";
  } catch (const std::exception&) {
    return false;
  }
}

// ---- door swing fans --------------------------------------------------------

std::optional<Hit> Canvas::_opening_fan_hit(const G::Point& p) {
  std::optional<Hit> best;
  double best_d = 1e18;
  for (const auto& w : project.walls()) {
    if (!w) continue;
    const double L = w->length();
    if (!(L >= 1.0)) continue;
    for (const auto& o : w->openings) {
      if (!o || o->kind != "door" || o->variant == "door_slide") continue;
      const bool dbl = o->variant == "door_dbl";
      const double width = o->width.value();
      const double s0 = std::min(std::max(o->s.value(), 0.0), L - width);
      const double r = dbl ? width / 2.0 : width;
      std::vector<std::pair<G::Point, G::Point>> hinges{{w->point(s0), w->dir(s0)}};
      if (dbl) hinges.push_back({w->point(s0 + width), w->dir(s0 + width) * -1.0});
      for (const auto& [h, u] : hinges) {
        const G::Point v = p - h;
        const double q = G::dot(v, v);
        if (q > r * r || q < 1e-6) continue;
        const double d = std::sqrt(q);
        const G::Point a = v * (1.0 / d);
        for (const double side : {1.0, -1.0}) {
          const G::Point n{side * -u.y, side * u.x};
          if (G::dot(a, u) >= -1e-9 && G::dot(a, n) >= -1e-9) {
            if (d < best_d) {
              best_d = d;
              best = opening_hit(w, o);
            }
            break;
          }
        }
      }
    }
  }
  return best;
}

// ---- wall proximity and placement lookups -----------------------------------

std::shared_ptr<M::Wall> Canvas::_nearest_wall(const G::Point& p, std::optional<double> band) {
  std::shared_ptr<M::Wall> best;
  double best_d = 1e18;
  const double b = band.value_or(0.0);
  for (const auto& w : project.walls()) {
    if (!w) continue;
    const double d = w->is_arc() ? G::dist_point_arc(p, w->p1(), w->p2(), w->arc.value()).distance
                                 : G::dist_point_seg(p, w->p1(), w->p2());
    const double limit = std::max({w->thick.value(), 1.0, b});
    if (d <= limit && d < best_d) {
      best = w;
      best_d = d;
    }
  }
  return best;
}

// The clock may start at any reading (tests start it at 0): before the first
// placement nothing is suppressed.
bool Canvas::_place_suppressed() const { return _last_place_ts && _now() - *_last_place_ts < PLACE_DEBOUNCE_S; }

std::shared_ptr<M::Room> Canvas::_slab_room_at(double x, double y, double probe) {
  const auto rooms = project.rooms();
  const auto holding = [&](const G::Point& pt) -> std::shared_ptr<M::Room> {
    for (const auto& r : rooms) {
      if (!r) continue;
      const G::Ring& outline = !r->outer.empty() ? r->outer : r->interior;
      if (!outline.empty() && G::point_in_poly(pt, outline)) return r;
    }
    return nullptr;
  };
  if (auto r = holding({x, y})) return r;
  if (!(probe > 0)) return nullptr;
  for (const G::Point off : {G::Point{0, probe}, G::Point{0, -probe}, G::Point{probe, 0}, G::Point{-probe, 0}})
    if (auto r = holding({x + off.x, y + off.y})) return r;
  return nullptr;
}

// ---- records by uid ---------------------------------------------------------

std::shared_ptr<M::Wall> Canvas::_find_wall(const std::string& uid) const { return _wall_by_uid(uid); }

std::shared_ptr<M::Opening> Canvas::_find_op(const std::string& wuid, const std::string& ouid) const {
  return _opening_by_uid(wuid, ouid);
}

std::shared_ptr<M::FurnitureItem> Canvas::_find_furn(const std::string& uid) const { return _furn_by_uid(uid); }

std::shared_ptr<M::FreePart> Canvas::_find_free(const std::string& uid) const {
  return find_uid(project.floor().free_parts, uid);
}

std::shared_ptr<M::TextNote> Canvas::_find_text(const std::string& uid) const {
  return find_uid(project.floor().texts, uid);
}

std::shared_ptr<M::DimNote> Canvas::_find_dim(const std::string& uid) const {
  return find_uid(project.floor().dims, uid);
}

}  // namespace orvu::canvas
