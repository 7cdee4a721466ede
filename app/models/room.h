#pragma once
// Rooms found from a storey's walls, and the wall-network operations the plan
// model calls. Rooms are derived, cached on their storey and never stored; the
// user's choices live in the storey's room_data under the room's key.

#include "geom/vec.h"
#include "base/value.h"
#include "data/tables_structure.h"
#include "models/wall_list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::models {

struct Wall;

struct Room {
  orvu::geom::Ring polygon;   // face of the wall network
  orvu::geom::Ring interior;  // clear inner outline
  double area = 0.0;          // of interior, square metres
  std::string name;
  std::string room_type;
  std::string mat;
  std::string key;  // identifies the room from one detection to the next
  std::string uid;
  std::string ceil;
  double ceil_h = 0.0;
  double ceil_top = 0.0;
  orvu::geom::Ring outer;
  double solid_h = 0.0;
  bool walled = false;
  std::vector<std::string> rings;  // ring-beam uids that bound the room, sorted
  double base_h = 0.0;
  double slab_h = 0.0;
  bool wf_on = false;
  std::string wf_kind = "sq";
  double wf_h = orvu::data::WOODFLOOR_H_DEF;
  double wf_pitch = 0.0;
  Value wf_opt = Value::object();

  // Area centroid of `polygon`; (0, 0) when it is empty.
  orvu::geom::Point center() const;
};

// A room that neither its key nor its exact footprint finds in room_data (its
// outline moved a little while its key changed: a wall nudged, then cut and
// joined again) takes the entry whose remembered footprint lies nearest, when
// the centroid moved no more than FP_NEAR_SHIFT_MM and the area changed by no
// more than FP_NEAR_AREA_SHARE of the remembered area. A partition moved by
// 200 mm moves a room's centroid by 100 mm and a 3 m wide room's area by 7 %;
// a room cut in two, or merged with its neighbour, is not matched.
inline constexpr double FP_NEAR_SHIFT_MM = 250.0;
inline constexpr double FP_NEAR_AREA_SHARE = 0.15;

// The per-room choices set_room_prop stores; an absent (or null) member leaves
// that choice as it is.
struct RoomProps {
  std::optional<Value> name, mat, type, ceil, ceil_h, solid_h, base_h, slab_h;
  std::optional<Value> wf_on, wf_kind, wf_h, wf_pitch, wf_opt;
};

}  // namespace orvu::models
