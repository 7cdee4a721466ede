#pragma once
// Room finding: the closed faces of the network that the centre lines of one
// storey's walls (and of the ring beams that close rooms) form. Pure: works on
// copies and changes no record of the project. A caller may hand in a memo
// kept between calls: what it holds only saves work, the faces are the same.

#include "geom/vec.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
struct Wall;
}

namespace orvu::rooms {

// A centre-line end within this distance of an existing node joins that node (mm).
inline constexpr double NODE_TOL = 2.0;

// One closed face of the network, a candidate room.
struct RoomFace {
  orvu::geom::Ring poly;      // along the centre lines, clockwise on screen, open
  orvu::geom::Ring interior;  // each edge moved inward by half its wall's thickness
  orvu::geom::Ring outer;     // each edge moved outward by the same distances
  std::vector<std::string> edge_walls;  // bounding wall uids (with absorbed ones), first appearance
  std::vector<std::string> edge_rings;  // the same for ring-beam segments
  // Outer outlines of the free-standing groups of walls that stand inside this
  // face without touching it: their footprint is no floor of this room.
  std::vector<orvu::geom::Ring> islands;
};

// A wall record of the room finder's working copy with the marks it carries:
// `ring` for a ring-beam segment, `sub_arc` for a chord of an expanded arc.
struct PrepWall {
  std::shared_ptr<orvu::models::Wall> w;
  bool ring = false;
  bool sub_arc = false;
};
using PrepList = std::vector<PrepWall>;
using WallPtrs = std::vector<std::shared_ptr<orvu::models::Wall>>;

// What one storey's room finding keeps between calls, so that an edit redoes
// only the work it changed. Each step owns its part.
struct PrepMemo;  // junction repair (prepare_memo.cpp)
struct FaceMemo;  // face walking and outlines (faces.cpp)
struct FindMemo {
  std::shared_ptr<PrepMemo> prep;
  std::shared_ptr<FaceMemo> faces;
};

// The faces of `walls` and `rings` (every record of `rings` counts as a ring
// segment). Neither list nor any record in it is changed.
std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings = {});
std::vector<RoomFace> find_room_polygons(const WallPtrs& walls, const WallPtrs& rings, FindMemo& memo);

// std::atan2(dy, dx), bit for bit.
double _angle(double dy, double dx);

// Node key of a point: both coordinates rounded to 0.01 mm, ties to even.
std::pair<double, double> _key(const orvu::geom::Point& p);

// Arc walls replaced by chains of `segs` - 1 straight chords (thickness 0, the
// arc's uid, height and finish, `sub_arc` set); other entries pass unchanged.
PrepList _expand_arcs(const PrepList& walls, int segs = 48);

// Junction repair on deep copies: ends snapped together and onto the walls they
// stop against, walls split where another wall's end touches them or where two
// walls cross. Pieces keep the uid and the marks of the wall they come from.
// With fewer than two records the given list itself comes back.
PrepList _with_t_nodes(const PrepList& walls, double touch = 1.0);
PrepList _with_t_nodes(const PrepList& walls, double touch, std::shared_ptr<PrepMemo>& memo);

// The face finding proper on walls that already meet end to end.
std::vector<RoomFace> _faces_of(const PrepList& processed);
std::vector<RoomFace> _faces_of(const PrepList& processed, std::shared_ptr<FaceMemo>& memo);

}  // namespace orvu::rooms
