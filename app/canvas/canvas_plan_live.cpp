// The plan image of a drag that changes the plan. Such a drag changes the
// plan every frame, so the keyed image never hits, and with the whole plan on
// screen a repaint is every floor, wall and label of the storey. The image
// kept across the drag is repainted only inside the boxes of what changed
// since the frame before: every record's inputs are hashed to the bit along
// with a plan box that holds all it paints, and a box is repainted when a
// record in it was added, removed or changed. A frame that changes inputs
// whose reach no box tells (settings, notes, free dimensions and parts,
// beams, fences, solid pads), or too much of the plan, is painted
// live, and the image is made again once the changes are small.
//
// A box is repainted on a scratch image without a clip: Qt draws thin lines
// and images otherwise under a clip, also well inside it. What cannot reach
// the box is left out as off the device (the painters' own culling, under a
// DeviceReach), what can is drawn whole, and only the box is copied back.

#include "canvas/canvas.h"
#include "canvas/canvas_plan_sig.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/record.h"
#include "data/rooms_kinds.h"
#include "geom/bits.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "models/struct_support.h"
#include "render/floors.h"
#include "render/label_room.h"
#include "render/overlays.h"
#include "render/roof_plan.h"
#include "render/walls_union.h"

#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;
namespace R = orvu::render;
namespace D = orvu::data;

using plan_img::SigHash;

namespace {

// Device pixels around a changed record's box: pens, antialiasing, rounding.
constexpr double PAD_PX = 4.0;
// The band around a repainted box that is painted too and thrown away.
constexpr int SAFE_PX = 8;
// How far door swings, casings and sills reach past an opening's width (mm).
constexpr double OPENING_PAD_MM = 300.0;
// An item's symbol and its stair marks: the footprint's circle grown by these.
constexpr double ITEM_PAD_MM = 100.0;
constexpr double ITEM_PAD_PX = 40.0;
// Past this many changed records, or this share of the image, a whole repaint costs no more.
constexpr std::size_t MAX_CHANGED = 64;
constexpr double MAX_SHARE = 0.5;
// Frames painted live after one that changed too much before the records are taken again.
constexpr int IDLE_FRAMES = 8;

// One record: what it is, the hash of its inputs, and its plan box (mm).
struct Entry {
  std::string id;
  std::uint64_t sig = 0;
  QRectF box;
};

}  // namespace

// The records of the last frame, and the image they were painted into.
struct Canvas::LivePlan {
  std::string key;
  QPixmap pix, scratch;
  // The underlay alone, as the whole repaint paints it first: a box copies
  // its part rather than draw the whole image again.
  QPixmap under;
  bool bounded = false;
  std::uint64_t head = 0;
  double reach = 0.0;
  std::vector<Entry> walls, rooms, items, roof;
  std::vector<char> opens;  // the wall holds openings, by wall entry
  std::vector<char> slant;  // the wall is slanted or an arc, by wall entry
  int idle = 0;             // frames left painted live without the records
  // The labels the image holds, as placed over the whole storey: a frame
  // whose edit moves a label elsewhere repaints its old and new places too.
  R::LabelBoxes labels;
  int whole = 0, part = 0;
};

namespace {

using Live = Canvas::LivePlan;

QRectF box_of(const G::Bbox& b) { return QRectF(QPointF(b.min_x, b.min_y), QPointF(b.max_x, b.max_y)); }

QRectF grown(const QRectF& r, double d) { return r.adjusted(-d, -d, d, d); }

bool finite_box(const QRectF& r) {
  return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
         std::isfinite(r.bottom());
}

// Closed boxes meet when they share a point: a line of one on the other counts.
bool meets(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

void ring_bits(SigHash& h, const G::Ring& ring) {
  h.i64(static_cast<std::int64_t>(ring.size()));
  for (const G::Point& p : ring) {
    h.f64(p.x);
    h.f64(p.y);
  }
}

// Every field of a room the plan can show, numbers to the bit. Its key, uid
// and wall list are left out: the plan paints a room by its outlines and
// words alone (a solid pad, painted by its key, leaves no box), and after a
// network repair the rooms beside a cut wall read the same under new keys.
std::uint64_t room_sig(const M::Room& r) {
  SigHash h(true);
  for (const std::string* t : {&r.name, &r.room_type, &r.mat, &r.ceil, &r.wf_kind}) h.text(*t);
  for (double v : {r.area, r.ceil_h, r.ceil_top, r.solid_h, r.base_h, r.slab_h, r.wf_h, r.wf_pitch}) h.f64(v);
  h.flag(r.walled);
  h.flag(r.wf_on);
  h.kv(r.wf_opt);
  for (const G::Ring* ring : {&r.polygon, &r.interior, &r.outer}) ring_bits(h, *ring);
  return h.value();
}

// The plan's records in paint order, or `bounded` false when some input has
// no box that holds what it paints.
void take_feet(Canvas& c, Live& out) {
  using namespace plan_img;
  M::Project& pj = c.project;
  const double k = c.k;
  out.bounded = std::isfinite(k) && k > 0.0;
  out.walls.clear();
  out.rooms.clear();
  out.items.clear();
  out.roof.clear();
  out.opens.clear();
  out.slant.clear();
  if (!out.bounded) return;
  const double px = 1.0 / k;

  SigHash head(true);
  // The roof overlay tells its own pieces: a pitch change repaints its labels only.
  sig_head(head, c, false);
  if (pj.roof.is_object() && !pj.roof.empty()) {
    std::vector<R::roof::PlanPiece> pieces;
    try {
      pieces = R::roof::plan_pieces(pj, k);
    } catch (const std::exception&) {
      out.bounded = false;
      return;
    }
    out.roof.reserve(pieces.size());
    for (R::roof::PlanPiece& piece : pieces) {
      if (!finite_box(piece.box)) {
        out.bounded = false;
        return;
      }
      SigHash h(true);
      h.text(piece.what);
      out.roof.push_back({std::move(piece.what), h.value(), grown(piece.box, PAD_PX * px)});
    }
  }
  for (const auto& fp : pj.free_parts())
    if (fp) sig_free_part(head, *fp);
  for (const auto& t : pj.texts())
    if (t) sig_text(head, *t);
  for (const auto& dn : pj.dims())
    if (dn) sig_dim(head, *dn);

  const auto& walls = pj.walls();
  bool fences = false;
  out.walls.reserve(walls.size());
  out.opens.reserve(walls.size());
  for (const auto& w : walls) {
    if (!w) continue;
    const auto strip = R::_strip_box(*w);
    if (!strip) {
      out.bounded = false;
      return;
    }
    double opening = 0.0;
    for (const auto& op : w->openings)
      if (op) opening = std::max(opening, std::abs(double(op->width)) + OPENING_PAD_MM);
    if (!std::isfinite(opening)) {
      out.bounded = false;
      return;
    }
    SigHash h(true);
    sig_wall(h, *w);
    out.walls.push_back({w->uid, h.value(), grown(box_of(*strip), opening)});
    out.opens.push_back(!w->openings.empty());
    out.slant.push_back(R::_slanted(*w));
    if (!w->fence.empty()) {
      // Fences are cut at gates, which are items.
      fences = true;
      sig_wall(head, *w);
    }
  }
  out.reach = R::_outline_reach(walls);

  const bool labels = pj.show_labels;
  for (const auto& r : pj.rooms()) {
    if (!r) continue;
    // A solid pad draws its own walls, chosen by every room's key.
    if (D::is_solid_room(*r)) {
      out.bounded = false;
      return;
    }
    QRectF box;
    for (const G::Ring* ring : {&r->polygon, &r->interior, &r->outer})
      if (!ring->empty()) box |= box_of(G::polygon_bbox(*ring));
    const G::Point cen = r->center();
    if (labels && std::isfinite(cen.x) && std::isfinite(cen.y)) box |= R::_room_label_box(*r, cen, k);
    if (!finite_box(box)) {
      out.bounded = false;
      return;
    }
    // Rooms are matched by what they show: two that show the same paint a
    // whole image.
    const std::uint64_t sig = room_sig(*r);
    out.rooms.push_back(
        {std::string(reinterpret_cast<const char*>(&sig), sizeof sig), sig, grown(box, PAD_PX * px)});
  }

  for (const auto& f : pj.furnitures()) {
    if (!f) continue;
    SigHash h(true);
    sig_item(h, *f);
    // Beams are marked with their sizes beside them; fences follow gates.
    if (fences || D::text_is(get(*D::furniture(f->key), "kind"), "beam")) {
      sig_item(head, *f);
      continue;
    }
    std::array<double, 3> dims{};
    try {
      dims = M::structs::item_dims(*f);
    } catch (const std::exception&) {
      out.bounded = false;
      return;
    }
    const double cx = f->cx.value(), cy = f->cy.value();
    const double half = std::hypot(dims[0], dims[1]) / 2.0 + ITEM_PAD_MM + ITEM_PAD_PX * px;
    const QRectF box(cx - half, cy - half, 2.0 * half, 2.0 * half);
    if (!finite_box(box)) {
      out.bounded = false;
      return;
    }
    out.items.push_back({f->uid, h.value(), box});
  }
  out.head = head.value();
}

// Matches the records of two frames by id: per entry of `now`, the index in
// `was` or -1. Null when ids repeat. Records kept whose order changed against
// the others (those off a longest run kept in order) are marked `moved`: only
// where such a record lies can the layering of two records have changed.
struct Matched {
  std::vector<int> at;
  std::vector<char> moved;
};

std::optional<Matched> match(const std::vector<Entry>& was, const std::vector<Entry>& now) {
  std::unordered_map<std::string_view, int> at;
  at.reserve(was.size());
  for (std::size_t i = 0; i < was.size(); ++i)
    if (!at.emplace(was[i].id, int(i)).second) return std::nullopt;
  Matched out{std::vector<int>(now.size(), -1), std::vector<char>(now.size(), 1)};
  std::unordered_map<std::string_view, char> seen;
  seen.reserve(now.size());
  // Patience sorting for the longest increasing run of old indices: `tails`
  // ends each run length with its smallest old index, `back` links each
  // entry to the one before it in its run.
  std::vector<int> tails, back(now.size(), -1);
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!seen.emplace(now[i].id, 1).second) return std::nullopt;
    const auto it = at.find(now[i].id);
    if (it == at.end()) continue;
    out.at[i] = it->second;
    const auto pos = std::partition_point(tails.begin(), tails.end(),
                                          [&](int t) { return out.at[std::size_t(t)] < it->second; });
    if (pos != tails.begin()) back[i] = *(pos - 1);
    if (pos == tails.end())
      tails.push_back(int(i));
    else
      *pos = int(i);
  }
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = back[std::size_t(i)])
    out.moved[std::size_t(i)] = 0;
  return out;
}

// The boxes of one record list that changed from `was` to `now`: an added,
// removed, changed or moved record gives its box in both frames. Null when
// the records cannot be matched or too many changed.
std::optional<std::vector<QRectF>> changed(const std::vector<Entry>& was, const std::vector<Entry>& now) {
  const auto m = match(was, now);
  if (!m) return std::nullopt;
  std::vector<QRectF> out;
  std::vector<char> kept(was.size(), 0);
  for (std::size_t i = 0; i < now.size(); ++i) {
    const int j = m->at[i];
    if (j >= 0) kept[std::size_t(j)] = 1;
    if (j >= 0 && !m->moved[i] && was[std::size_t(j)].sig == now[i].sig) continue;
    if (j >= 0) out.push_back(was[std::size_t(j)].box);
    out.push_back(now[i].box);
    if (out.size() > 2 * MAX_CHANGED) return std::nullopt;
  }
  for (std::size_t j = 0; j < was.size(); ++j)
    if (!kept[j]) out.push_back(was[j].box);
  if (out.size() > 2 * MAX_CHANGED) return std::nullopt;
  return out;
}

// The plan boxes to repaint from frame `was` to frame `now`; null for a
// whole repaint.
std::optional<std::vector<QRectF>> dirty_boxes(const Live& was, const Live& now) {
  if (!was.bounded || !now.bounded || was.head != now.head) return std::nullopt;
  // The reach of every outline follows the thickest wall.
  if (!G::same_bits(was.reach, now.reach)) return std::nullopt;
  auto walls = changed(was.walls, now.walls);
  auto rooms = changed(was.rooms, now.rooms);
  auto items = changed(was.items, now.items);
  auto roof = changed(was.roof, now.roof);
  if (!walls || !rooms || !items || !roof) return std::nullopt;

  // The pixels of an area follow only the walls whose strips come within
  // twice the outline reach of it (the walls its outlines are solved with;
  // what culls the wall mass to the painted area): a changed wall changes no
  // pixel farther than that from its strip, then or now.
  const double reach = now.reach;
  std::vector<QRectF> out;
  out.reserve(walls->size() + rooms->size() + items->size());
  for (const QRectF& b : *walls) out.push_back(grown(b, 2.0 * reach));
  // A slanted outline solved otherwise at one end is antialiased otherwise
  // all along: the whole of every slanted wall near a changed one.
  if (!walls->empty()) {
    for (const Live* frame : {&was, &now})
      for (std::size_t i = 0; i < frame->walls.size(); ++i) {
        if (!frame->slant[i]) continue;
        for (const QRectF& b : *walls)
          if (meets(frame->walls[i].box, grown(b, 2.0 * reach))) {
            out.push_back(grown(frame->walls[i].box, 2.0 * reach));
            break;
          }
      }
  }
  // An opening's cut and swing follow the rooms beside it.
  if (!rooms->empty()) {
    for (const Live* frame : {&was, &now})
      for (std::size_t i = 0; i < frame->walls.size(); ++i) {
        if (!frame->opens[i]) continue;
        for (const QRectF& b : *rooms)
          if (meets(frame->walls[i].box, b)) {
            out.push_back(grown(frame->walls[i].box, 2.0 * reach));
            break;
          }
      }
  }
  out.insert(out.end(), rooms->begin(), rooms->end());
  out.insert(out.end(), items->begin(), items->end());
  out.insert(out.end(), roof->begin(), roof->end());
  return out;
}

// Device rectangles (logical pixels, whole) of plan boxes under the view,
// each grown by the antialiasing pad and cut to the image, in groups: boxes
// whose bands (the safety band around each) meet are painted as one.
struct Group {
  QRect painted;
  std::vector<QRect> copied;
};

std::optional<std::vector<Group>> device_groups(const std::vector<QRectF>& plan, const QTransform& view,
                                                const QRect& image) {
  std::vector<Group> out;
  for (const QRectF& b : plan) {
    const QRectF d = view.mapRect(b).adjusted(-PAD_PX, -PAD_PX, PAD_PX, PAD_PX);
    if (!finite_box(d) ||
        std::max({std::abs(d.left()), std::abs(d.right()), std::abs(d.top()), std::abs(d.bottom())}) > 1e9)
      return std::nullopt;
    const QRect in = d.toAlignedRect() & image;
    if (!in.isEmpty()) out.push_back({in.adjusted(-SAFE_PX, -SAFE_PX, SAFE_PX, SAFE_PX), {in}});
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < out.size(); ++i)
      for (std::size_t j = i + 1; j < out.size();)
        if (out[i].painted.intersects(out[j].painted)) {
          out[i].painted |= out[j].painted;
          out[i].copied.insert(out[i].copied.end(), out[j].copied.begin(), out[j].copied.end());
          out.erase(out.begin() + std::ptrdiff_t(j));
          merged = true;
        } else {
          ++j;
        }
  }
  double area = 0.0;
  for (const Group& g : out) {
    const QRect r = g.painted & image;
    area += double(r.width()) * double(r.height());
  }
  if (area > MAX_SHARE * double(image.width()) * double(image.height())) return std::nullopt;
  return out;
}

// The whole image, and the underlay alone when the plan has one.
void paint_whole(Canvas& c, Live& lp, bool detail) {
  lp.pix.fill(Qt::transparent);
  {
    const R::PlanLabels labels;
    QPainter p(&lp.pix);
    c._render_plan(p, {}, detail);
    p.end();
    lp.labels = labels.boxes();
  }
  ++lp.whole;
  lp.under = QPixmap();
  const Value& bg = c.project.bg();
  if (!bg.is_object() || bg.empty()) return;
  lp.under = plan_img::widget_pixmap(c, lp.pix.devicePixelRatio());
  QPainter p(&lp.under);
  c._render_plan(p, {}, detail, Canvas::PlanLayers::underlay);
}

}  // namespace

QTransform Canvas::_view_transform() const {
  // The same steps _apply_view takes on a painter.
  const double W = width(), H = height();
  QTransform t;
  t.translate(W / 2.0, H / 2.0);
  t.rotate(view_rot);
  t.translate(-W / 2.0 + ox, -H / 2.0 + oy);
  t.scale(k, k);
  return t;
}

namespace {

std::string live_key(const Canvas& c, double ratio, bool detail) {
  return plan_img::view_key(c) + num::repr(ratio) + (detail ? "|d" : "|-");
}

}  // namespace

QPixmap Canvas::_kept_plan_pixmap(bool detail) {
  // Free parts are painted over the wall dimensions: the kept image has them below.
  if (detail)
    for (const auto& fp : project.free_parts())
      if (fp) return {};
  const std::string key = live_key(*this, _paint_ratio(), false);
  if ((!_live_plan || _live_plan->key != key) && _kept_view != key) {
    _kept_view = key;
    _live_plan.reset();
    return {};
  }
  const QPixmap base = _live_plan_pixmap(false);
  if (base.isNull() || !detail) return base;
  QPixmap pix = plan_img::widget_pixmap(*this, base.devicePixelRatio(), _PLAN_CACHE);
  QPainter p(&pix);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawPixmap(0, 0, base);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The dimension texts give way to the labels below them, as in one paint.
  const R::PlanLabels below(&_live_plan->labels);
  _render_plan(p, {}, detail, PlanLayers::dims);
  return pix;
}

QPixmap Canvas::_live_plan_pixmap(bool detail) {
  using namespace plan_img;
  const double ratio = _paint_ratio();
  // Repainted boxes end on device pixels only at a whole ratio.
  if (ratio != std::floor(ratio)) {
    _live_plan.reset();
    return {};
  }
  std::string key = live_key(*this, ratio, detail);
  if (_live_plan && _live_plan->key != key) _live_plan.reset();
  // After a frame that changed too much the next few are painted live
  // without taking the records (a drag that renames every room of a large
  // storey would pay for them on every frame); then the records start over.
  bool fresh = !_live_plan;
  if (_live_plan && _live_plan->idle > 0) {
    if (--_live_plan->idle > 0) return {};
    fresh = true;
  }
  auto now = std::make_shared<LivePlan>();
  take_feet(*this, *now);
  // The first frame at a view only takes the records: a drag that pans or
  // zooms changes the view every frame.
  if (fresh) {
    if (_live_plan) {
      now->whole = _live_plan->whole;
      now->part = _live_plan->part;
    }
    now->key = std::move(key);
    _live_plan = std::move(now);
    return {};
  }
  LivePlan& lp = *_live_plan;
  const QRect image(0, 0, width(), height());
  std::optional<std::vector<Group>> groups;
  bool edited = false;
  if (const auto plan = dirty_boxes(lp, *now)) {
    edited = !plan->empty();
    groups = device_groups(*plan, _view_transform(), image);
  }
  lp.bounded = now->bounded;
  lp.head = now->head;
  lp.reach = now->reach;
  lp.walls = std::move(now->walls);
  lp.rooms = std::move(now->rooms);
  lp.items = std::move(now->items);
  lp.roof = std::move(now->roof);
  lp.opens = std::move(now->opens);
  lp.slant = std::move(now->slant);
  if (!groups) {
    // Painted live, the frame costs less than a whole image composed on the
    // window; the image is made again once the changes are small.
    lp.pix = QPixmap();
    lp.under = QPixmap();
    lp.idle = IDLE_FRAMES;
    return {};
  }
  if (lp.pix.isNull()) {
    lp.pix = widget_pixmap(*this, ratio);
    paint_whole(*this, lp, detail);
    return lp.pix;
  }
  if (!edited) return lp.pix;
  if (lp.scratch.size() != lp.pix.size()) lp.scratch = widget_pixmap(*this, ratio);
  // One group at a time, copied back before the next: a group's painting
  // runs past its box onto the scratch. Every group places every label of
  // the storey, so each holds the same labels.
  R::LabelBoxes labels;
  QRegion done;
  const auto paint = [&](const std::vector<Group>& todo) {
    for (const Group& g : todo) {
      {
        const R::PlanLabels placed;
        QPainter sp(&lp.scratch);
        sp.setCompositionMode(QPainter::CompositionMode_Source);
        if (lp.under.isNull())
          sp.fillRect(g.painted, Qt::transparent);
        else
          sp.drawPixmap(g.painted, lp.under,
                        QRectF(QPointF(g.painted.topLeft()) * ratio, QSizeF(g.painted.size()) * ratio));
        sp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const R::DeviceReach reach(g.painted);
        _render_plan(sp, {}, detail, PlanLayers::plan);
        sp.end();
        labels = placed.boxes();
      }
      QRegion copy;
      for (const QRect& r : g.copied) copy += r;
      if (copy.isEmpty()) continue;
      done += copy;
      QPainter p(&lp.pix);
      p.setClipRegion(copy);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawPixmap(0, 0, lp.scratch);
    }
  };
  // An edit off the image may still move labels on it, one giving way to
  // the next: they are placed by a paint that reaches no pixel.
  paint(groups->empty() ? std::vector<Group>(1) : *groups);
  // Labels the edit moved (or left out, or brought back) beyond what was
  // repainted: their old and new places, in logical pixels.
  std::vector<QRectF> moved = R::label_changes(lp.labels, labels);
  for (QRectF& r : moved) r = QRectF(r.topLeft() / ratio, r.size() / ratio);
  std::erase_if(moved, [&](const QRectF& r) {
    return QRegion(r.adjusted(-PAD_PX, -PAD_PX, PAD_PX, PAD_PX).toAlignedRect() & image).subtracted(done).isEmpty();
  });
  lp.labels = std::move(labels);
  if (!moved.empty()) {
    const auto more = device_groups(moved, QTransform(), image);
    if (!more) {
      paint_whole(*this, lp, detail);
      return lp.pix;
    }
    paint(*more);
  }
  if (!done.isEmpty()) ++lp.part;
  return lp.pix;
}

std::pair<int, int> Canvas::_live_plan_counts() const {
  return _live_plan ? std::pair{_live_plan->whole, _live_plan->part} : std::pair{0, 0};
}

}  // namespace orvu::canvas
