#pragma once
// Working state and steps of one corner solve (used by corner_solve; exposed for tests).
// It lives only while a solve runs and refers to the caller's wall list.

#include "geom/cell_index.h"
#include "geom/polygon.h"
#include "geom/wall_corner.h"

#include <array>
#include <optional>
#include <vector>

namespace orvu::geom {

// A convex polygon with its bounding box, tested box first.
struct Cover {
  Ring poly;
  Bbox box;
};

// A joint found near a wall end: the other wall, its end and where the two axis lines cross.
struct NearJoint {
  const WallGeom* o = nullptr;
  int otag = 0;
  Point P;
};

class CornerRun {
 public:
  // `index` false scans every wall for every end (the reference the index must match).
  explicit CornerRun(const std::vector<WallGeom>& walls, bool index = true);

  // The driver: visits both ends of every straight wall and fills `res`.
  void run();

  // Per-axis test |dx| < 1 and |dy| < 1 (mm): a square, not a distance.
  static bool same(const Point& a, const Point& b);
  // Face band of w with end `tag` moved along the wall until its axis end is level with P.
  static Ring _end_strip(const WallGeom& w, int tag, const Point& P);
  static bool _covered(const Point& pt, const std::vector<Cover>& covers);
  // Sets ext[tag] of w so that its axis end lies level with P.
  void _stretch(const WallGeom& w, int tag, const Point& P);
  // Whether pk lies in ow's face band widened by FACE_GAP across and h + FACE_GAP along.
  static bool _band_hit(const Point& pk, const WallGeom& ow);

  // Share of the 64 samples of the wedge P-A-C-B that no cover contains (0.0 .. 1.0).
  static double _free_frac(const Point& P, const Point& A, const Point& C, const Point& B,
                           const std::vector<Cover>& covers, int n = 8);
  // Places the joint of w's end `tag` with o's end `otag` at P; may write w's patch[tag].
  // False only when the walls are parallel.
  bool _place(const WallGeom& w, int tag, const WallGeom& o, int otag, const Point& P);
  // The single wall end that forms a joint with this end, or absent (none, or several).
  std::optional<NearJoint> _joint_near(const WallGeom& w, int tag, const Point& pt, const Point& sk,
                                       const std::vector<WallGeom>& walls) const;

  const std::vector<WallGeom>& walls;
  CornerSolution res;
  // Face band and its box of every wall of `walls`, by position; empty for an arc wall.
  std::vector<Cover> bands;

 private:
  // Per wall of `walls`, by position: key, arc test and axis ends, computed once per solve.
  std::vector<const void*> _keys;
  std::vector<char> _arcs;
  std::vector<std::array<Point, 2>> _axes;
  // Straight walls by their axis ends, arc walls by their raw ends, straight
  // walls by their face bands; the largest join tolerance of the list.
  CellIndex _axis_ends{500.0}, _arc_ends{500.0}, _band_boxes{1000.0};
  double _tol_max = 0.0;
  // False when some wall has a coordinate or thickness that is no finite
  // number: comparisons with it behave unlike distances, so every wall is scanned.
  bool _indexed = true;
  // Candidates near a point: ascending indices of `walls`.
  const std::vector<int>& _near_ends(const Point& axis_pt, const Point& raw_pt, double r) const;
  const std::vector<int>& _near_bands(const Bbox& b) const;
  mutable std::vector<int> _hits;
};

// One solve without the memo: every wall's entry, keyed by wall_key.
CornerSolution _corner_solve(const std::vector<WallGeom>& walls);

}  // namespace orvu::geom
