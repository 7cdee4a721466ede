#pragma once
// Searches of the fit-out placement: the score terms that draw an item to its
// anchor and to or away from doors and windows, the best spot with the back to
// a wall, the ranking of backing walls, the best free-standing spot, the spots
// beside an anchor, chairs around a table, and the alignment tier of a feature
// face. Candidates lie on fixed grids with fixed weights and only a strictly
// higher score replaces the best so far, so a room always gets the same answer.

#include "autogen/anchors.h"
#include "autogen/placement_services.h"
#include "autogen/routes.h"
#include "base/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::autogen {

// Grid caps: a room kilometres wide from a project file gets a coarser step
// instead of millions of candidates.
inline constexpr int WALL_SLOTS_MAX = 400;    // positions per edge and gap
inline constexpr int CENTER_AXIS_MAX = 200;   // grid points per axis

// How well r centred at (cx, cy) stands in front of (or, with side, beside) anchor a: 4.0 at the wanted spot.
double _near_score(const Rect& a, const Rect& r, double cx, double cy, bool side = false, double flank = 1.0);
// A placement spec's "prefer" term: far from or near a door, near a window; 0.0 without "prefer".
double _prefer_score(const Value& sp, double cx, double cy, const std::vector<Rect>& doors,
                     const std::vector<Rect>& wins);

struct WallSearch {
  std::vector<Rect> wins{};
  std::optional<long long> only{};
  double edge_min = 0.0;
  double z = 0.0;
  std::optional<long long> not_edge{};
  Routes routes{};
  std::vector<Rect> avoid{};  // spots already tried: no candidate centred inside one
};
// The best footprint of key with its back to an edge of the room; none when no position survives.
std::optional<Rect> _best_wall(const std::vector<Edge>& edges, const std::optional<geom::Ring>& inset,
                               const geom::Ring& poly, const std::vector<Rect>& placed, const std::vector<Rect>& doors,
                               const std::string& key, double w, double d, const Value& sp, const Anchors& anchors,
                               const std::string& mode, const WallSearch& opt = {});

// Edge indices from best to worst backing wall: long walls first, walls near a door or window behind.
std::vector<int> _wall_rank(const std::vector<Edge>& edges, const std::vector<Rect>& doors,
                            const std::vector<Rect>& wins = {});

struct CenterSearch {
  std::vector<Rect> wins{};
  double z = 0.0;
  double clear = 0.0;  // free band kept on every side
  Routes routes{};
  std::vector<Rect> avoid{};  // spots already tried: no candidate centred inside one
};
// The best free-standing footprint of key; none when no grid candidate survives.
std::optional<Rect> _best_center(const geom::Ring& poly, const std::optional<geom::Ring>& inset,
                                 const std::vector<Rect>& placed, const std::vector<Rect>& doors,
                                 const std::string& key, double w, double d, const Value& sp, const Anchors& anchors,
                                 const CenterSearch& opt = {});

// Beside anchor a, backs flush, on side sign first (+1: the anchor's left); none when neither side fits.
std::optional<Rect> _flank_rect(const Rect& a, const std::string& key, double w, double d, const geom::Ring& poly,
                                const std::optional<geom::Ring>& inset, const std::vector<Rect>& placed,
                                const std::vector<Rect>& doors, double sign);

// Chairs of key around table a: a ring for a near-square table, rows along its
// sides otherwise. The table is passed over in placed by identity.
std::vector<Rect> chairs_around(const std::shared_ptr<Rect>& a, const std::string& key, double w, double d,
                                const geom::Ring& poly, const std::optional<geom::Ring>& inset,
                                const std::vector<std::shared_ptr<Rect>>& placed, const std::vector<Rect>& doors = {},
                                int limit = _CHAIR_MAX, const std::vector<Rect>& avoid = {});

// Distance from (px, py) to the segment of edge e.
double _dist_to_edge(double px, double py, const Edge& e);
// The catalogue category of key; "" when its record has none.
std::string _cat_of(const std::string& key);
// 0 when the face at ip with inward normal n_in is the wall behind anchor anc and near it, else 1.
int _anchor_align_tier(const geom::Point& ip, const geom::Point& n_in, const Rect& anc);

}  // namespace orvu::autogen
