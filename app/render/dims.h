#pragma once
// Automatic dimensions of a storey: the drawing primitives and row painter,
// the dimension frame, rows and length labels of one wall, collinear runs,
// and the stacked outside (perimeter) dimensions with the sheet margins and
// length labels they need. Everything is drawn in plan millimetres (y down)
// and recomputed from the walls and rooms at every call.

#include "geom/vec.h"
#include "geom/wall_corner.h"
#include "models/room_list.h"
#include "models/wall_list.h"
#include "render/dims_table.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct Room;
struct Wall;
}  // namespace orvu::models

namespace orvu::render {

using Rooms = std::vector<std::shared_ptr<models::Room>>;

// The rooms of a storey as the dimension probes test them ("does a point lie
// in some room's clear interior", even-odd rule): each interior with its box,
// and a grid of the boxes once a list is asked many times. A room list
// converts to it for a single call; a caller that asks many questions of one
// storey builds it once and passes it to every call, with the same answers.
// Made from the room cache's list it holds that list; made from a plain vector
// it refers to it, which must then outlive it unchanged (so it is never made
// from a temporary vector). It serves one thread at a time, or, once
// prepared, any number.
class DimRooms {
 public:
  DimRooms() = default;
  // Implicit: a room list stands for it.
  DimRooms(const Rooms& rooms);
  DimRooms(Rooms&&) = delete;
  DimRooms(const models::RoomList& rooms);

  bool contains(const geom::Point& p) const;
  // Builds the grid the first questions would build: after it the questions
  // change nothing, and threads may ask them side by side.
  void prepare() const;
  // The probe points (mx, my) +- (nx, ny) * (thick + 30 px + 2 mm) of a wall's room tests.
  std::pair<bool, bool> at(const models::Wall& w, double inv, double mx, double my, double nx,
                           double ny) const;

 private:
  struct Entry {
    const geom::Ring* ring = nullptr;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box, grown a little
    bool boxed = false;                     // false: a ring with a point that is not finite
  };
  bool test(const Entry& e, const geom::Point& p) const;
  void index() const;

  models::RoomList held_;
  std::vector<Entry> entries_;
  // The grid, built after the first few questions: cell lists in one array,
  // and the entries every question tests (unboxed or spread over many cells).
  mutable std::size_t asked_ = 0;
  mutable bool indexed_ = false;
  mutable double gx0_ = 0, gy0_ = 0, cell_ = 1;
  mutable int nx_ = 0, ny_ = 0;
  mutable std::vector<int> start_, ids_, wide_;
};

// ---- records

// A wall's dimension frame: length, middle, unit direction u at the middle,
// unit normal v toward the dimension side, and the measured line's start a and end b.
struct WallDimFrame {
  double L = 0.0;
  double mx = 0.0, my = 0.0;
  double ux = 0.0, uy = 0.0;
  double vx = 0.0, vy = 0.0;
  geom::Point a, b;
};

// One labelled span of a row: positions along the row and the length its label prints.
struct DimSegment {
  double t0 = 0.0, t1 = 0.0, L = 0.0;
  std::string kind;  // "axis" for spans between centre lines, else empty

  friend bool operator==(const DimSegment&, const DimSegment&) = default;
};

// Ascending tick positions and the segments between them.
struct DimRow {
  std::vector<double> ticks;
  std::vector<DimSegment> segs;
};

// A perimeter row, with its kind "detail", "axis" or "total".
struct SideDimRow {
  std::vector<double> ticks;
  std::vector<DimSegment> segs;
  std::string kind;
};

// The row that carries a wall's own length, and its index among the wall's rows.
struct DimLenRow {
  int i = 0;
  std::vector<double> ticks;
  std::vector<DimSegment> segs;
};

// Where a length label stands: centre, text direction, length shown, and the
// text's advance and line height in device pixels.
struct DimLabelBox {
  geom::Point pos;
  geom::Point dir;
  double L = 0.0;
  double tw = 0.0, th = 0.0;
};

// One outer wall face of a perimeter side. t0, t1 and vproj are filled in by dim_sides.
struct SideItem {
  std::shared_ptr<models::Wall> w;
  geom::Point u, v, a1, a2, mid;
  double thick = 0.0;
  bool arc = false;
  double t0 = 0.0, t1 = 0.0;
  double vproj = 0.0;
};

// A straight stretch of outer faces looking one way: direction u (canonical
// sense), outward normal v, origin a, base (half the outermost wall's
// thickness), extent t0..t1 along u from a, and the largest thickness.
struct PerimeterSide {
  models::WallList walls;
  std::vector<SideItem> items;
  geom::Point u, v, a;
  double base = 0.0;
  double t0 = 0.0, t1 = 0.0;
  double thick = 0.0;
};

// The overall-length label of a single-wall perimeter side.
struct SideLengthLabel {
  std::shared_ptr<models::Wall> wall;
  geom::Point centre;
  geom::Point dir;
  double L = 0.0;
  double tw = 0.0, th = 0.0;
};

// ---- line primitives and the row painter

// Extension line at row position t, from just beyond the face at hw to past the line at off.
void _ext_line(QPainter& painter, geom::Point a, geom::Point u, geom::Point v, double hw, double t,
               double off, double inv, double dk = 1.0);
// Open arrowhead pointing along ud (against it for out = -1) at tip + v * off.
void _arrow_at(QPainter& painter, geom::Point tip, geom::Point ud, geom::Point v, double off, double inv,
               double dk = 1.0, double out = 1.0);
void _arrow(QPainter& painter, geom::Point a, geom::Point u, geom::Point v, double t, double off, double inv,
            double dk = 1.0, double out = 1.0);

// Arrow directions (+1 / -1, descending) of each distinct tick, in first-occurrence order.
using TickOuts = std::vector<std::pair<double, std::vector<double>>>;
TickOuts _tick_outs(const std::vector<double>& ticks, const std::vector<DimSegment>& segs);

// Label gaps of a dimension line: centre position and half-width (mm).
struct LabelGap {
  double tm = 0.0;
  double half = 0.0;
};
std::vector<LabelGap> _dim_boxes(const std::vector<DimSegment>& segs, double inv, double dk,
                                 bool anchor = false);

// The dimension line from the first to the last tick (or along `path` shifted
// by off), broken around the labels.
void _dim_line_broken(QPainter& painter, geom::Point a, geom::Point u, geom::Point v,
                      const std::vector<double>& ticks, const std::vector<DimSegment>& segs, double off,
                      double inv, double dk = 1.0, const std::optional<geom::Point>& anchor = std::nullopt,
                      const std::vector<geom::Point>& path = {});

// One row: extension lines, broken line, arrowheads and upright labels (left
// out where a segment is shorter on the output than its text plus 6 px, unless anchored).
void _paint_dim_row(QPainter& painter, geom::Point a, geom::Point u, geom::Point v, double hw,
                    const std::vector<double>& ticks, const std::vector<DimSegment>& segs, double off,
                    double lab, double inv, const std::optional<geom::Point>& anchor = std::nullopt,
                    double dk = 1.0, const std::vector<geom::Point>& path = {}, bool marks = true);

// While one is alive on this thread, the dimension painters paint every row
// as if it reached the device: the reference their skipping is checked against.
class _DimsPaintAll {
 public:
  _DimsPaintAll();
  ~_DimsPaintAll();
  _DimsPaintAll(const _DimsPaintAll&) = delete;
  _DimsPaintAll& operator=(const _DimsPaintAll&) = delete;

 private:
  bool prev_;
};

// ---- one wall

// The wall's frame, its dimension side away from the rooms; none for a wall
// shorter than 1 mm or one whose numbers are not finite. csolve and walls are not used.
std::optional<WallDimFrame> _wall_dim_info(const models::Wall& w, const DimRooms& rooms, double inv,
                                           const geom::CornerSolution* csolve = nullptr,
                                           const models::WallList* walls = nullptr);
// Whether rooms lie at the probe points (mx, my) +- (nwx, nwy) * (thick + 30 px + 2 mm).
std::pair<bool, bool> _rooms_at(const models::Wall& w, const DimRooms& rooms, double inv, double mx,
                                double my, double nwx, double nwy);
// Rooms on both sides of the frame's middle.
bool wall_dim_is_inner(const models::Wall& w, const WallDimFrame& info, const DimRooms& rooms, double inv);
// The frame turned toward the room when one lies on the other side only.
std::optional<WallDimFrame> dim_info_toward_room(const models::Wall& w,
                                                 const std::optional<WallDimFrame>& info,
                                                 const DimRooms& rooms, double inv);

// Spans between the centre lines of the partitions that meet an outer straight wall.
std::optional<std::vector<DimSegment>> _wall_dim_chain(const models::Wall& w, models::Project& project,
                                                       const DimRooms& rooms, double inv,
                                                       const std::optional<WallDimFrame>& info);
// The openings row (when any) and the junction chain or overall row of a straight wall.
std::optional<std::vector<DimRow>> dim_rows(const models::Wall& w, models::Project& project,
                                            const DimRooms& rooms, double inv,
                                            const std::optional<WallDimFrame>& info,
                                            const geom::CornerSolution* csolve = nullptr);
// The row that carries the wall's own length as a single dimension.
std::optional<DimLenRow> _dim_len_rows(const models::Wall& w, models::Project& project, const DimRooms& rooms,
                                       double inv, const std::optional<WallDimFrame>& info,
                                       const geom::CornerSolution* csolve = nullptr);
// The box of the wall's length label (at most one), where the row painter draws it.
std::vector<DimLabelBox> dim_len_labels(const models::Wall& w, models::Project& project,
                                        const DimRooms& rooms, double inv,
                                        const std::optional<WallDimFrame>& info,
                                        const geom::CornerSolution* csolve = nullptr, double dk = 1.0);
// The same with the storey's walls given: it reads nothing else of the
// project, so walls may be asked side by side.
std::vector<DimLabelBox> dim_len_labels(const models::Wall& w, const models::WallList& walls,
                                        const DimRooms& rooms, double inv,
                                        const std::optional<WallDimFrame>& info, double dk = 1.0);

// The straight walls continuing w along its line (within 2 mm) as one run:
// its end points on w's line and its members, w first.
using DimExtent = std::array<double, 4>;  // two points: x, y, x, y
struct DimRun {
  geom::Point start, end;
  models::WallList members;
};
DimRun dim_run(const std::shared_ptr<models::Wall>& w, const models::WallList& walls,
               const std::optional<DimExtent>& ext = std::nullopt,
               const std::function<std::optional<DimExtent>(const models::Wall&)>& ext_of = {});

// All rows of one wall at its stacking offsets; an arc wall gets one row along its arc.
void _dim_rows_paint(QPainter& painter, const models::Wall& w, models::Project& project,
                     const DimRooms& rooms, double inv, const WallDimFrame& info, double dk = 1.0);
// The selected wall's dimensions, turned toward its room. rooms default to the project's.
void paint_wall_dims(QPainter& painter, models::Project& project, const models::Wall* w, double scale_px_mm,
                     double dk = 1.0, const Rooms* rooms = nullptr);

// ---- perimeter

geom::Point _canon_u(geom::Point u);
SideItem _side_item(const std::shared_ptr<models::Wall>& w, const WallDimFrame& info);
PerimeterSide _finish_side(std::vector<SideItem>& items);
std::vector<PerimeterSide> dim_sides(models::Project& project, const DimRooms& rooms, double inv);

bool _side_reaches(const PerimeterSide& side, const models::Wall& g, geom::Point ga1, geom::Point ga2,
                   double tm);
// Positions (0.01 mm, ascending, distinct) along the side where other walls meet it.
std::vector<double> _side_marks(const PerimeterSide& side, models::Project& project, const DimRooms& rooms,
                                double inv);
// The "detail", "axis" and "total" rows of a side, each when it exists.
std::vector<SideDimRow> dim_side_rows(const PerimeterSide& side, models::Project& project,
                                      const DimRooms& rooms, double inv);

void paint_perimeter_dims(QPainter& painter, models::Project& project, const DimRooms& rooms, double inv,
                          double dk = 1.0);
// Uids of the walls of every perimeter side.
std::set<std::string> dim_side_walls(models::Project& project, const DimRooms& rooms, double inv);
std::set<std::string> dim_side_walls(const std::vector<PerimeterSide>& sides);
std::vector<SideLengthLabel> dim_side_len_labels(models::Project& project, const DimRooms& rooms, double inv,
                                                 double dk = 1.0);
// The same from the storey's sides (dim_sides) and walls, worked out once for both.
std::vector<SideLengthLabel> dim_side_len_labels(const std::vector<PerimeterSide>& sides,
                                                 const models::WallList& walls, double inv, double dk = 1.0);

}  // namespace orvu::render
