#pragma once
// The fit-out placement engine: one room laid out from its ordered specs
// (against walls, in corners, in the middle, beside, on, above or around
// their host, shrinking along a size ladder), then re-thought, repaired for
// walking and its wall cabinets laid back over the counter. Footprints and
// specs are held by shared pointers and compared by identity.

#include "autogen/anchors.h"
#include "autogen/placement_services.h"
#include "autogen/routes.h"
#include "autogen/specs.h"
#include "place_reason/place_reason.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::autogen {

using RectP = std::shared_ptr<Rect>;
using SpecP = std::shared_ptr<Value>;

// What every step of one room's layout shares; lists are changed in place.
struct LayoutCtx {
  geom::Ring poly;
  std::optional<geom::Ring> inset;
  std::vector<Edge> edges;
  std::vector<Rect> doors, wins;
  std::vector<RectP> placed;
  Anchors anchors;
  long long grp = 0;
  std::vector<RectP> out;
  std::vector<Rect> reserve;
  Routes routes;
  RectP rehost;  // the old footprint of an item being placed again; null otherwise
  std::vector<RectP> kept;  // what stood in the room before (also in placed): never moved or dropped
  std::vector<Rect> avoid;  // spots the walkway repair tried and turned down: searches pass them over
};

// One placed footprint with the placement spec it came from.
struct PlaceRec {
  SpecP sp;
  RectP r;
};

using WinBand = place_reason::WinBand;

// The room's placed footprints. The caller's specs keep what refinement,
// window marking, strategy and placement wrote into them. `kept` are
// footprints already standing in the room (stairs, stair wells, pillars, the
// user's own pieces): every placement keeps clear of them and they are not returned.
std::vector<RectP> layout_room(const models::Room& room, Specs& specs, const std::vector<Rect>& doors = {},
                               const std::vector<Rect>& wins = {}, const std::string& kind = "",
                               const std::vector<WinBand>& wbands = {}, const std::vector<Rect>& kept = {});
// The engine's loop on ready geometry: the same as layout_room after the corners are read.
std::vector<RectP> _layout_poly(const geom::Ring& corners, Specs& specs, const std::vector<Rect>& doors = {},
                                const std::vector<Rect>& wins = {}, const std::string& kind = "",
                                const std::vector<WinBand>& wbands = {}, std::vector<PlaceRec>* recs_out = nullptr,
                                const std::vector<Rect>& kept = {});

// A new context for poly: inset, edges, routes; empty lists.
LayoutCtx _make_ctx(const geom::Ring& poly, const std::vector<Rect>& doors, const std::vector<Rect>& wins);

// Places one spec; the footprints placed (already in ctx.placed), none when it cannot be placed.
std::vector<RectP> _place_spec(Value& sp, LayoutCtx& ctx);

// Footprints of placed that take floor space (not flat), in order.
std::vector<RectP> _solid_of(const std::vector<RectP>& placed);
// Anchors filed again from placed, in order.
void _rebuild_anchors(LayoutCtx& ctx);

// Sizes tried for key, the nominal one first.
std::vector<std::pair<double, double>> _size_ladder(const std::string& key, double w, double d);
// A wall-cabinet run of key laid over counter cnt (its centre, turn and face; the run's length as w).
Rect _run_over_counter(const std::string& key, double w, double d, const Rect& cnt, const Value& z = Value());
// Wall-cabinet runs laid back over the first counter kit; how many moved.
int _align_kitchen_runs(LayoutCtx& ctx, std::vector<PlaceRec>& recs);

// Pinned specs keep their wall: `_pos_pin`, `_pin_only` or mode "shower".
bool _pin_is_by_design(const Value& sp);
// What stands on host, directly or in turn, in placed order.
std::vector<RectP> _on_dependents(const LayoutCtx& ctx, const RectP& host);
// The items standing on old follow it to nr (wall dependents stay).
// Height of a host's top above the floor: its own height off the floor plus
// its model's top (the catalogue height when the model has none); 0 on any failure.
double _host_top(const Rect& host);
void _move_on_dependents(LayoutCtx& ctx, const RectP& old, const RectP& nr, const std::vector<PlaceRec>& recs = {});
// The items hung beside host_old placed again; true when one was.
bool _restick_wall_dependents(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const RectP& host_old);
// Places rec's item again through place(new_sp): on success the record, its
// dependents, the anchors and out follow the new footprint; else placed is restored.
// keep_spec: the record keeps its spec object.
bool _replace_rec(LayoutCtx& ctx, std::vector<PlaceRec>& recs, PlaceRec& rec, Value new_sp,
                  const std::function<std::vector<RectP>(Value&)>& place, bool keep_spec = false);
// The partners of a moved item of key (near, opp, or the first name of an attach:/around: mode,
// equal to key or a beginning of it) placed again; true when one was. With `behind`, the
// partners placed at its front (a bench at the bed's foot) that found no place there.
bool _walk_remate(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::string& key,
                  std::vector<RectP>* behind = nullptr);
// Audit and answer each record's issues with their patches, at most max_pass audits.
void _rethink(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::vector<WinBand>& wbands = {},
              int max_pass = 2);

// Raster walkway check and repair from the doors; items are moved or dropped until
// at least _WALK_OK of the free cells is reachable (at most _WALK_MAX passes).
void _walk_fix(LayoutCtx& ctx, std::vector<PlaceRec>& recs, const std::string& kind = "",
               int max_pass = _WALK_MAX);
// Kitchen runs, showers, first-rank pieces and cabinets: moved by the walkway repair, never dropped.
bool _is_core_furn(const std::string& key);

// Most raster cells of the walkway check; a larger room gets a coarser cell.
inline constexpr long long WALK_CELLS_MAX = 40000;

}  // namespace orvu::autogen
