#pragma once
// Internal to the dimension painters: the room test of the dimension probes
// ("does a point lie in some room's interior") with a box test before each
// point-in-polygon test, and the small vector helpers they share.

#include "geom/polygon.h"
#include "render/dims.h"

#include <cmath>
#include <vector>

namespace orvu::render::dims_detail {

// The interiors of a room list with their boxes, built once per call.
class RoomProbe {
 public:
  explicit RoomProbe(const Rooms& rooms);
  // True when the point lies inside some room's interior (even-odd rule).
  bool contains(const geom::Point& p) const;
  // The probe points of a wall: (mx, my) +- n * (thick + 30 px + 2 mm).
  std::pair<bool, bool> at(const models::Wall& w, double inv, double mx, double my, double nx,
                           double ny) const;

 private:
  struct Entry {
    const geom::Ring* ring;
    geom::Bbox box;  // grown a little; unused when `boxed` is false
    bool boxed;
  };
  std::vector<Entry> entries_;
};

// The probe distance of a wall's room tests.
double probe_dist(const models::Wall& w, double inv);

inline geom::Point pt(double x, double y) { return {x, y}; }
inline bool finite(double x) { return std::isfinite(x); }
inline bool finite(geom::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const WallDimFrame& f);
bool finite(const std::vector<double>& ticks, const std::vector<DimSegment>& segs);

// The frame of a wall with the two room answers at its middle along n = (-uy, ux).
struct FrameProbe {
  WallDimFrame frame;
  bool pa = false, pb = false;
};
std::optional<FrameProbe> frame_probe(const models::Wall& w, const RoomProbe& rooms, double inv);

std::optional<std::vector<DimSegment>> wall_chain(const models::Wall& w, const models::WallList& walls,
                                                  const RoomProbe& rooms, double inv,
                                                  const std::optional<WallDimFrame>& info);
std::optional<std::vector<DimRow>> wall_rows(const models::Wall& w, const models::WallList& walls,
                                             const RoomProbe& rooms, double inv,
                                             const std::optional<WallDimFrame>& info);
std::optional<DimLenRow> len_row(const models::Wall& w, const models::WallList& walls, const RoomProbe& rooms,
                                 double inv, const std::optional<WallDimFrame>& info);
// The frame with its side vector turned toward the room when only the other side has one.
WallDimFrame toward_room(const models::Wall& w, const WallDimFrame& f, const RoomProbe& rooms, double inv);
void rows_paint(QPainter& painter, const models::Wall& w, const models::WallList& walls,
                const RoomProbe& rooms, double inv, const WallDimFrame& info, double dk);

// The perimeter sides with their rows, computed once for a painter, margin or label pass.
std::vector<PerimeterSide> sides(const models::WallList& walls, const RoomProbe& rooms, double inv);
std::vector<SideDimRow> side_rows(const PerimeterSide& side, const models::WallList& walls);
void paint_sides(QPainter& painter, const models::WallList& walls, const RoomProbe& rooms, double inv,
                 double dk);

// Sample points of an arc row: max(8, trunc(L / 400) + 2), held to 4,096.
int arc_samples(double L);

// Sorted distinct values.
void sort_unique(std::vector<double>& v);

}  // namespace orvu::render::dims_detail
