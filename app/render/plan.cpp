#include "render/plan.h"

#include "base/value.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/rooms_kinds.h"
#include "data/structure.h"
#include "data/styles.h"
#include "data/tables_floor.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "render/fences.h"
#include "render/floors.h"
#include "render/openings.h"
#include "render/overlays.h"
#include "render/symbol_tables.h"
#include "wallfence/wallfence.h"
#include "render/label_room.h"
#include "render/roof_plan.h"
#include "render/symbols.h"
#include "render/wall_meta.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <sstream>

namespace G = orvu::geom;
namespace M = orvu::models;
namespace D = orvu::data;
namespace WF = orvu::wallfence;

namespace orvu::render {

namespace {

const QColor SEL_FILL(255, 214, 120, 40);

std::vector<std::string> split_key(const std::string& key) {
  std::vector<std::string> out;
  std::stringstream ss(key);
  std::string part;
  while (std::getline(ss, part, ','))
    if (!part.empty()) out.push_back(part);
  return out;
}

QPen cosmetic(const QColor& c) { return QPen(c, 0); }

// Table fields the painter reads are texts; anything else counts as none.

}  // namespace

bool is_lamp_item(std::string_view key) {
  if (D::is_lamp(key)) return true;
  const auto& tags = _PLAN_LAMP_TAGS();
  if (tags.count(std::string(key))) return true;
  std::string tag;
  try {
    tag = text_of(get(*D::furniture(key), "plan"));
  } catch (const std::exception&) {
    tag.clear();  // a lookup that fails counts as no plan tag
  }
  return !tag.empty() && tags.count(tag);
}

bool is_lamp_item(const M::FurnitureItem& item) { return is_lamp_item(std::string_view(item.key)); }

std::shared_ptr<M::Room> _room_at_side(const std::vector<std::shared_ptr<M::Room>>& rooms,
                                       const G::Point& p) {
  for (const auto& r : rooms)
    if (r && !r->interior.empty() && G::point_in_poly(p, r->interior)) return r;
  return nullptr;
}

void paint_plan(QPainter& painter, M::Project& project, double scale_px_mm, const PlanPaintOptions& opt) {
  const Value& st = D::style_of(project.style);
  const std::vector<std::shared_ptr<M::Room>> rooms = project.rooms();
  const WallPtrs& all_walls = project.walls();
  const std::set<std::string>& skip = opt.skip;
  // The labels of this paint keep clear of one another (and of those of the
  // paint that opened a record around it).
  std::optional<PlanLabels> labels;
  if (!PlanLabels::open()) labels.emplace();

  // Whether each room is a solid pad, asked once: the sets of wall uids below
  // are built only when a storey has such a room (none changes otherwise).
  // The answer follows from the type text alone, and a storey has few of them.
  std::vector<std::pair<std::string_view, bool>> solid_types;
  const auto solid_type = [&](const M::Room& r) {
    for (const auto& [type, solid] : solid_types)
      if (type == r.room_type) return solid;
    const bool solid = D::is_solid_room(r);
    solid_types.emplace_back(r.room_type, solid);
    return solid;
  };
  std::vector<char> solid_room(rooms.size(), 0);
  bool any_solid = false;
  for (std::size_t ri = 0; ri < rooms.size(); ++ri)
    if (rooms[ri] && solid_type(*rooms[ri])) solid_room[ri] = any_solid = true;
  std::set<std::string> wall_skip;
  if (any_solid) {
    std::set<std::string> fenced;
    for (const auto& w : all_walls)
      if (w && !w->fence.empty()) fenced.insert(w->uid);
    std::set<std::string> solid_uids = D::solid_wall_uids(rooms);
    for (const auto& u : fenced) solid_uids.erase(u);
    wall_skip = skip;
    wall_skip.insert(solid_uids.begin(), solid_uids.end());
  }
  const std::set<std::string>& left_out = any_solid ? wall_skip : skip;
  WallPtrs walls;
  walls.reserve(all_walls.size());
  for (const auto& w : all_walls)
    if (w && (left_out.empty() || !left_out.count(w->uid))) walls.push_back(w);

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  // The finish that floors a room: its own, the slab's for a solid room, else the style's.
  const std::string default_floor = text_of(get(st, "default_floor"));
  auto floor_key = [&](const M::Room& r, bool solid) {
    return !r.mat.empty() ? r.mat : solid ? std::string(D::SOLID_MAT) : default_floor;
  };

  // 1. Room floors (and the selection outline).
  std::optional<G::Ring> sel_outline;
  // paint_material's own test, with the painted area found once for every
  // floor: the painter's state is the same for each of them.
  const std::optional<QRectF> floor_area = opt.floors ? _painted_area(painter) : std::nullopt;
  const auto outline_of = [&](std::size_t ri) -> const G::Ring& {
    const auto& r = rooms[ri];
    return solid_room[ri] ? (!r->outer.empty() ? r->outer : r->polygon) : r->interior;
  };
  const auto floored = [&](const G::Ring& outline) {
    return opt.floors && (!floor_area || (!outline.empty() && _floor_meets(*floor_area, outline)));
  };
  {
    // The floor images an edit made stale are drawn side by side first.
    std::vector<FloorAsk> asks;
    for (std::size_t ri = 0; ri < rooms.size(); ++ri)
      if (rooms[ri] && floored(outline_of(ri))) asks.push_back({&outline_of(ri), floor_key(*rooms[ri], solid_room[ri])});
    _make_floor_images(painter, asks, scale_px_mm);
  }
  for (std::size_t ri = 0; ri < rooms.size(); ++ri) {
    const auto& r = rooms[ri];
    if (!r) continue;
    const G::Ring& outline = outline_of(ri);
    if (opt.sel_room && *opt.sel_room >= 0 && std::size_t(*opt.sel_room) == ri) sel_outline = outline;
    if (floored(outline)) paint_material(painter, outline, floor_key(*r, solid_room[ri]), scale_px_mm);
  }

  // 2. Selection highlight.
  if (sel_outline) painter.fillPath(_path_of(*sel_outline), SEL_FILL);

  // 3. Solid rooms: outline and their own walls in the room's band colour.
  std::set<std::string> shared_uids;
  for (std::size_t ri = 0; any_solid && ri < rooms.size(); ++ri) {
    if (!rooms[ri] || solid_room[ri]) continue;
    for (auto& u : split_key(rooms[ri]->key)) shared_uids.insert(std::move(u));
  }
  const double k_line = scale_px_mm > 0 || scale_px_mm < 0 ? scale_px_mm : 1.0;
  for (std::size_t ri = 0; any_solid && ri < rooms.size(); ++ri) {
    const auto& r = rooms[ri];
    if (!r || !solid_room[ri]) continue;
    const G::Ring& outline = !r->outer.empty() ? r->outer : r->polygon;
    const QColor cem = _c(get(D::material(!r->mat.empty() ? r->mat : std::string(D::SOLID_MAT)), "base"));
    if (outline.size() >= 3) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(cem.darker(140), 2.0 / k_line));
      painter.drawPath(_path_of(outline));
    }
    const std::vector<std::string> own = split_key(r->key);
    const std::set<std::string> own_set(own.begin(), own.end());
    WallPtrs fw;
    for (const auto& w : all_walls)
      if (w && own_set.count(w->uid) && !shared_uids.count(w->uid) && !skip.count(w->uid)) fw.push_back(w);
    if (fw.empty()) continue;
    const QColor band = cem.darker(112);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(cosmetic(band.darker(128)));
    const auto area = _stroke_area(painter);
    const WallMass mass = _wall_mass(fw, area);
    _fill_wall_union(painter, mass, band);
    painter.drawPath(_wall_union_stroke(mass, area));
  }

  // 4. Walls: fence walls are cut at their gates, the others drawn as one mass.
  WallPtrs fence_src;
  for (const auto& w : all_walls)
    if (w && !w->fence.empty()) fence_src.push_back(w);
  const WallPtrs fence_walls = gate_split_walls(fence_src, project);
  std::erase_if(walls, [](const auto& w) { return !w->fence.empty(); });
  QColor fill_col(0, 0, 0);
  QPen outline = cosmetic(QColor(0, 0, 0));
  if (!opt.mono) {
    fill_col = _c(get(st, "wall_shadow"));
    outline = cosmetic(fill_col.darker(140));
  }
  const auto area = _stroke_area(painter);
  const WallMass mass = _wall_mass(walls, area);
  _fill_wall_union(painter, mass, fill_col);
  painter.setPen(outline);
  painter.drawPath(_wall_union_stroke(mass, area));

  // 5. Fence walls, piece by piece in their part's colours.
  for (const auto& w : fence_walls) {
    const Value& sp = D::structpart(w->fence);
    const QColor main = _c(get(sp, "color")), acc = _c(get(sp, "accent"));
    const WallPtrs one{w};
    painter.fillPath(_wall_union_path(one), main);
    painter.setPen(cosmetic(acc.darker(120)));
    painter.drawPath(_wall_union_stroke(one));
    _fence_marks(painter, *w, main, acc, text_of(get(sp, "kind")), WF::seg_len_for(*w));
  }

  // 6. Doors, windows and openings of the painted ordinary walls.
  for (const auto& w : walls)
    for (const auto& op : w->openings)
      if (op) _paint_opening(painter, project, rooms, *w, *op, st, opt.floors);

  // 7. Furniture.
  if (opt.furniture) {
    for (const auto& f : project.furnitures()) {
      if (!f) continue;
      if (!skip.empty() && skip.count(f->uid)) continue;
      if (text_of(get(*D::furniture(f->key), "kind")) == "beam") continue;
      if (!opt.lamps && is_lamp_item(*f)) continue;
      _paint_furniture(painter, *f);
    }
  }

  // 8-10. Stair, beam and slab marks.
  _paint_stair_marks(painter, project, scale_px_mm, opt.furniture);
  if (opt.furniture) {
    _paint_beam_marks(painter, project, scale_px_mm);
    _paint_slab_seams(painter, project, scale_px_mm);
  }

  // 11. Roof outline: a failing roof overlay never stops the plan.
  try {
    roof::draw_plan(painter, project, scale_px_mm);
  } catch (...) {
  }

  // 12-16. Labels, notes and dimensions.
  if (project.show_labels) {
    // Names stand on the floor's base colour, or on the bare page.
    const QColor page = opt.page_bg.value_or(QColor(255, 255, 255));
    _paint_room_labels(painter, rooms, scale_px_mm, [&](const M::Room& r) {
      return opt.floors ? _c(get(D::material(floor_key(r, solid_type(r))), "base")) : page;
    });
    if (opt.sel_room && *opt.sel_room >= 0 && std::size_t(*opt.sel_room) < rooms.size() &&
        rooms[*opt.sel_room])
      paint_room_dim(painter, *rooms[*opt.sel_room], scale_px_mm);
  }
  const UidSet* skip_p = skip.empty() ? nullptr : &skip;
  _paint_texts(painter, project, scale_px_mm, skip_p);
  paint_dims(painter, project, scale_px_mm, skip_p, opt.dim_k);
  if (opt.dim_from && opt.dim_to) _paint_dim(painter, *opt.dim_from, *opt.dim_to, scale_px_mm, opt.dim_k);
  if (opt.detail) _paint_wall_meta(painter, project, rooms, scale_px_mm, opt.dim_k);
}

const MarginPart& MarginParts::at(std::string_view key) const {
  if (key == "l") return l;
  if (key == "r") return r;
  if (key == "b") return b;
  return t;
}

}  // namespace orvu::render
