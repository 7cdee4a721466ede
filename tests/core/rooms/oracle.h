#pragma once
// An independent check of room finding. Plans are generated from a seed as
// the walls a user means (their centre lines), drawn into a project the way
// the canvas commits them, repaired and edited; after every step the rooms the
// project finds must be the faces GEOS polygonizes from the noded centre
// lines, each with the area left when the bodies of its bounding walls are
// taken off, and a room whose outline survives an edit keeps its settings.

#include "geom/vec.h"

#include <string>
#include <vector>

namespace orvu::oracle {

using geom::Point;
using geom::Ring;

// A wall as the user means it. A straight wall is its centre line (the plans
// run along x and y); an arc wall is its drawn line, which the room network
// follows: the chord from a to b and the apex `sag` off the chord's middle,
// to the right of a -> b as seen on screen (y down) when positive.
struct MWall {
  Point a, b;
  double thick = 200.0;
  double sag = 0.0;
  bool outer = false;  // a side of the building
  bool is_arc() const { return sag != 0.0; }
  friend bool operator==(const MWall&, const MWall&) = default;
};

// Every wall of these plans is centred on its line except an arc, whose
// drawn line bounds the room: the room network takes nothing off for it.
inline double inset_of(const MWall& w) { return w.is_arc() ? 0.0 : w.thick / 2.0; }

// The points of an arc wall's line, evenly spaced along it, ends included.
std::vector<Point> arc_points(const MWall& w, int n = 48);

// One room as the oracle sees it.
struct OFace {
  Ring ring;                // centre-line outline from GEOS
  double face_area = 0.0;   // mm²
  double room_area = 0.0;   // mm²: the face less the bodies of the walls on its outline
  Point probe;              // a point of the clear floor
  Point centroid;           // of the face
};

struct OracleRooms {
  std::vector<OFace> rooms;  // faces whose clear floor is a room (0.7 m² or more)
  // A clear floor within 0.1 m² of the 0.7 m² limit: too close to call.
  bool borderline = false;
};

OracleRooms oracle_rooms(const std::vector<MWall>& walls);

// The smallest clear floor that is a room, m² (the project's limit).
inline constexpr double ROOM_MIN_M2 = 0.7;
// How far a room's area may stray from the oracle's, mm² (1 cm²).
inline constexpr double AREA_TOL_MM2 = 100.0;
// A room whose outline moved this little (centroid, mm; area, share) since the
// last step is the same room nudged and keeps its settings.
inline constexpr double NUDGE_CENTROID_MM = 25.0;
inline constexpr double NUDGE_AREA_SHARE = 0.02;

struct Options {
  bool edits = true;     // run the edit sequence after the first plan check
  bool verbose = false;  // describe every step in the outcome's log
  // Beside every repair and every check, the same walls repaired and the same
  // rooms found again from scratch (no memo, no earlier result) must come out
  // the same, record for record.
  bool differential = false;
};

struct Outcome {
  std::vector<std::string> failures;  // each names the seed and the step
  std::string log;                    // what was done (verbose runs)
  int steps = 0;                      // steps checked
};

// Generates the plan of `seed`, checks it and runs its edit sequence. The
// sequence stops at the first step that fails.
Outcome run_seed(unsigned seed, const Options& opt = {});

}  // namespace orvu::oracle
