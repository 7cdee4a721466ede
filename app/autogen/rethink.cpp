/*
 * Repairs a placed layout: each pass audits the records, patches the specs behind the issues found
 * and tries to place those items anew. _replace_rec carries out every such move: it takes the old
 * footprint out of ctx.placed, rebuilds the anchors, runs a placement callback, and then either
 * restores the former state or brings along what stands on the old footprint. _walk_remate uses
 * the same path to place the mates of one key again. Records, ctx.placed and ctx.out refer to
 * footprints by pointer, so they must change together.
 */
#include "autogen/layout.h"

#include "autogen/search.h"
#include "base/num.h"
#include "data/furniture.h"
#include "place_reason/audit.h"

#include <algorithm>
#include <cmath>

namespace orvu::autogen {

namespace D = orvu::data;

namespace {

bool wall_dependent(const PlaceRec& rec) { return text_of(get(*rec.sp, "mode")).rfind("onwall:", 0) == 0; }

void replace_in(std::vector<RectP>& list, const RectP& old, const RectP& nr) {
  for (auto& q : list)
    if (q.get() == old.get()) q = nr;
}

}  // namespace

bool _pin_is_by_design(const Value& sp) {
  return truthy(get(sp, "_pos_pin")) || truthy(get(sp, "_pin_only")) || text_of(get(sp, "mode")) == "shower";
}

std::vector<RectP> _on_dependents(const LayoutCtx& ctx, const RectP& host) {
  std::vector<RectP> out{host};
  // The list grows while it is walked, so items standing on items are found too. An index stays
  // valid where an iterator would not, and the duplicate test ends the walk even on a ring of
  // hosts.
  for (std::size_t k = 0; k < out.size(); ++k)
    for (const auto& q : ctx.placed)
      if (q->host.get() == out[k].get() && std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
  out.erase(out.begin());
  return out;
}

void _move_on_dependents(LayoutCtx& ctx, const RectP& old, const RectP& nr, const std::vector<PlaceRec>& recs) {
  std::vector<const Rect*> pinned;
  for (const auto& r : recs)
    if (wall_dependent(r)) pinned.push_back(r.r.get());
  const double dx = nr->cx - old->cx, dy = nr->cy - old->cy, dz = nr->z.value_or(0.0) - old->z.value_or(0.0);
  for (const auto& p : _on_dependents(ctx, old)) {
    // Items in an "onwall:" mode stay put and keep their old host, by which
    // _restick_wall_dependents finds them afterwards.
    if (std::find(pinned.begin(), pinned.end(), p.get()) != pinned.end()) continue;
    p->cx += dx;
    p->cy += dy;
    // A height is set anew only after a shift of more than 0.5 on some axis; a top of 1 or less
    // counts as unknown and leaves z alone.
    if (p->z && std::max({std::fabs(dx), std::fabs(dy), std::fabs(dz)}) > 0.5) {
      const double top = _host_top(*nr);
      if (top > 1.0) p->z = num::round_to(top, 1);
    }
    p->host = nr;
  }
}

double _host_top(const Rect& host) {
  try {
    const double t = _anchor_top_z(host.key);
    const double h = D::default_dims(host.key)[2];
    // A measured top of 0 gives way to the catalogue height: with z 100, a top of 750 gives 850,
    // while a top of 0 and a height of 720 give 820.
    return host.z.value_or(0.0) + (t != 0.0 ? t : h);
  } catch (const std::exception&) {
    return 0.0;
  }
}

bool _restick_wall_dependents(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const RectP& host_old) {
  bool any = false;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    PlaceRec& rec = recs[i];
    if (!wall_dependent(rec) || rec.r->host.get() != host_old.get()) continue;
    const auto keep = ctx.placed;
    const RectP old = rec.r;
    std::erase_if(ctx.placed, [&](const RectP& p) { return p.get() == old.get(); });
    _rebuild_anchors(ctx);
    Value sp = *rec.sp;
    const auto got = _place_spec(sp, ctx);
    if (got.empty()) {
      // No new place was found: the former list comes back and the item stays where it was.
      ctx.placed = keep;
      _rebuild_anchors(ctx);
      continue;
    }
    rec.r = got[0];
    replace_in(ctx.out, old, got[0]);
    any = true;
  }
  return any;
}

bool _replace_rec(LayoutCtx& ctx, std::vector<PlaceRec>& recs, PlaceRec& rec, Value new_sp,
                  const std::function<std::vector<RectP>(Value&)>& place, bool keep_spec) {
  const RectP old = rec.r;
  const auto keep = ctx.placed;
  std::erase_if(ctx.placed, [&](const RectP& p) { return p.get() == old.get(); });
  _rebuild_anchors(ctx);
  ctx.rehost = old;
  const auto rs = place(new_sp);
  ctx.rehost = nullptr;
  // The callback puts its own footprints into ctx.placed; when it returns none, restoring the
  // saved list also drops anything it added on the way.
  if (rs.empty()) {
    ctx.placed = keep;
    _rebuild_anchors(ctx);
    return false;
  }
  const RectP nr = rs[0];
  // Only the first footprint becomes the record's; the others (more chairs of an "around:" spec) go.
  for (std::size_t k = 1; k < rs.size(); ++k)
    std::erase_if(ctx.placed, [&](const RectP& p) { return p.get() == rs[k].get(); });
  const SpecP sp = rec.sp;
  rec.r = nr;
  if (!keep_spec) rec.sp = std::make_shared<Value>(std::move(new_sp));
  // Order matters: the first call leaves wall items on old, the second looks for them by that
  // host, and the anchors are rebuilt once the moves are done.
  _move_on_dependents(ctx, old, nr, recs);
  _restick_wall_dependents(ctx, recs, old);
  _rebuild_anchors(ctx);
  replace_in(ctx.out, old, nr);
  // Other records sharing the former spec object switch to the new one and so go on sharing; sp
  // was taken before rec.sp changed so that they can still be recognised.
  if (!keep_spec)
    for (auto& other : recs)
      if (&other != &rec && other.sp.get() == sp.get()) other.sp = rec.sp;
  return true;
}

bool _walk_remate(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::string& key,
                  std::vector<RectP>* behind) {
  bool done = false;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    const Value& sp = *recs[i].sp;
    const std::string mode = text_of(get(sp, "mode"));
    std::string tgt = text_of(get(sp, "near"));
    if (tgt.empty()) tgt = text_of(get(sp, "opp"));
    // The first target of an "attach:" or "around:" mode outranks "near" and "opp": "attach: a1 ,
    // b2" gives "a1".
    if (mode.rfind("attach:", 0) == 0 || mode.rfind("around:", 0) == 0) {
      std::string first = mode.substr(mode.find(':') + 1);
      first = first.substr(0, first.find(','));
      const auto b = first.find_first_not_of(" \t"), e = first.find_last_not_of(" \t");
      if (b != std::string::npos) tgt = first.substr(b, e - b + 1);
    }
    // "#沙发" or "#餐桌" names the piece its anchor files there.
    const auto filed = tgt.starts_with("#") ? anchor_find(ctx.anchors, tgt) : nullptr;
    // Without a filed anchor a prefix is enough: target "sofa" fits the key "sofa_2". An empty
    // target would fit every key, so the next line rules it out.
    const bool mate = filed ? filed->key == key : key.compare(0, tgt.size(), tgt) == 0;
    if (tgt.empty() || !mate) continue;
    const bool moved = _replace_rec(ctx, recs, recs[i], sp, [&](Value& s) { return _place_spec(s, ctx); }, true);
    if (!moved && behind && truthy(get(*recs[i].sp, "_front"))) behind->push_back(recs[i].r);
    done |= moved;
  }
  return done;
}

void _rethink(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::vector<WinBand>& wbands, int max_pass) {
  if (recs.empty()) return;
  // Holds addresses into recs, so recs must not grow or shrink meanwhile. A record is worked on in
  // one pass at most, though several issues it has within that pass are all handled.
  std::vector<const PlaceRec*> touched;
  for (int pass = 0; pass < max_pass; ++pass) {
    std::vector<place_reason::Issue> work;
    for (auto& is : place_reason::audit(recs, wbands, ctx.doors))
      if (std::find(touched.begin(), touched.end(), is.rec) == touched.end()) work.push_back(std::move(is));
    if (work.empty()) return;
    for (const auto& is : work) {
      PlaceRec& rec = const_cast<PlaceRec&>(*is.rec);  // an element of recs
      touched.push_back(&rec);
      if (in_keys(_REASON_SKIP, is.code)) continue;
      Value new_sp = *rec.sp;
      for (const auto& [k, v] : is.patch.items()) new_sp[k] = v;
      const bool frees = is.code == "block_win" || is.code == "tv_same_side" || is.code == "bed_face_bath" ||
                         is.code == "sofa_off_axis";
      // For these issues the spec's wall is dropped so that the new placement is not bound to it,
      // unless the pin is by design.
      if (frees && !_pin_is_by_design(*rec.sp) && new_sp.is_object()) new_sp.erase("wall");
      const auto place = [&](Value& sp) -> std::vector<RectP> {
        const std::string key = text_of(get(sp, "key"));
        if (is.code != "chair_far" && is.code != "coffee_far" && is.code != "rug_far") return _place_spec(sp, ctx);
        if (!is.anchor) return {};
        D::Dims dd{};
        try {
          dd = D::default_dims(key);
        } catch (const std::exception&) {
          return {};
        }
        const auto solid = _solid_of(ctx.placed);
        if (is.code == "chair_far") {
          const auto cs = chairs_around(is.anchor, key, dd[0], dd[1], ctx.poly, ctx.inset, solid, ctx.doors);
          if (cs.empty()) return {};
          auto c = std::make_shared<Rect>(cs[0]);
          c->grp = is.anchor->grp;
          ctx.placed.push_back(c);
          return {c};
        }
        std::vector<Rect> sv;
        for (const auto& p : solid) sv.push_back(*p);
        const bool rug = is.code == "rug_far";
        // For a rug, half the anchor's extent along its face, so an extent of 450 gives 225; the
        // coffee table case uses 0 and the wider gap.
        const double tuck = rug ? _ext(*is.anchor, is.anchor->face.value_or(geom::Point{0, 1})) / 2.0 : 0.0;
        auto fr = _front_rect(*is.anchor, key, dd[0], dd[1], ctx.poly, ctx.inset, sv, ctx.doors, rug ? 150.0 : 450.0,
                              tuck);
        if (!fr) return {};
        auto r = std::make_shared<Rect>(std::move(*fr));
        r->flat = truthy(get(sp, "flat"));
        r->z.reset();
        ctx.placed.push_back(r);
        return {r};
      };
      _replace_rec(ctx, recs, rec, std::move(new_sp), place);
    }
  }
}

}  // namespace orvu::autogen
