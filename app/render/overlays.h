#pragma once
// Plan overlays that the plan painter layers over walls and floors: precast
// slab seams, beam and stair marks, room labels, text notes and free
// dimensions. Each layer keeps no state and only reads the project; the
// painter maps plan millimetres to the device at scale_px_mm pixels per
// millimetre, and a scale of 0 (absent) or one that is not a number counts
// as 1.0. Pens and labels are sized in device pixels, so they read the same
// at every zoom.

#include "base/value.h"
#include "geom/vec.h"
#include "render/painter_consts.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::models {
class Project;
struct FurnitureItem;
struct Room;
struct TextNote;
}  // namespace orvu::models

namespace orvu::render {

using Rooms = std::vector<std::shared_ptr<models::Room>>;
using UidSet = std::set<std::string>;
using PlanPoint = std::pair<double, double>;

// ---- precast slab seams (overlay_slab_seams.cpp)

// Outlines of the precast boards of every indoor room, and the cast infill
// strip dashed; only when the project's slabs are precast. A room whose
// bounding box exceeds its outline by more than 15 % of the outline's area
// shows nothing. A failing room list draws nothing.
void _paint_slab_seams(QPainter& painter, models::Project& project, double scale_px_mm);
// Width and depth (mm) of the room's clear inner outline (its centre-line
// outline when it has none) along the plan axes; (0, 0) without either.
std::pair<double, double> _room_span(const models::Room& room);

// ---- beams (overlay_beams.cpp)

// Whether a beam at `z_abs` mm above the lowest storey's floor lies above the
// plan cut (strictly); `h` does not enter the rule.
bool beam_plan_dashed(double z_abs, double h = 0.0);
// Whether the beam's outline is drawn: false when it rides on a wall; a
// failing question counts as not riding.
bool beam_plan_visible(const models::Project& project, const models::FurnitureItem& f);
// "%d×%d" of width and height (whole mm, ties to even), "（骑墙）" added for a
// riding beam; none when either number is not finite.
std::optional<std::string> _beam_label(double d, double h, bool ride);
// Beam items of the current storey: outline (filled below the cut, dashed
// above it, none when riding on a wall), dash-dot centre line 120 mm past
// each end, and the size label beside the beam.
void _paint_beam_marks(QPainter& painter, models::Project& project, double scale_px_mm);

// ---- stairs (overlay_stairs.cpp)

// Up-stairs of the storey below: footprint box with dashed diagonals, an
// arrow and "下"; with `furniture`, up-stairs of the current storey: an arrow
// and "上".
void _paint_stair_marks(QPainter& painter, models::Project& project, double scale_px_mm,
                        bool furniture = true);

// ---- room labels (overlay_rooms.cpp)

// The second line of a room's label: "厚%.0fmm" for a solid room, else the
// area with one decimal and "㎡", followed by " 房基" and the base height
// when that is above 1 mm; none when a number it prints is not finite.
std::optional<std::string> _room_area_text(const models::Room& room);
// "W × D" of _room_span, whole millimetres; none when not finite.
std::optional<std::string> _room_size_text(const models::Room& room);
// The colour that lies under a room's label: its floor finish, or the page
// where floors are not painted.
using RoomGround = std::function<QColor(const models::Room&)>;
// The plan-unit box that holds a room's label, centred at `c` (the room's
// centre) at `k` device pixels per mm: both lines and their ring, as wide and
// tall as any name of that length can run.
QRectF _room_label_reach(const models::Room& room, const geom::Point& c, double k);
// The tighter box of what the label paints, from the lines' widths in their
// fonts (for the boxes of a label that changed).
QRectF _room_label_box(const models::Room& room, const geom::Point& c, double k);
// Name and area line of every room at its centre. The name takes the dark or
// light text colour that reads on the room's ground (a white page when
// `ground` is empty) and a thin ring of the other, so it stays readable over
// furniture too.
void _paint_room_labels(QPainter& painter, const Rooms& rooms, double scale_px_mm,
                        const RoomGround& ground = {});
// The size line of one room, under its label.
void paint_room_dim(QPainter& painter, const models::Room& room, double scale_px_mm);

// ---- text notes (overlay_texts.cpp)

// Font pixel size of a note at `scale_px_mm`: its size in mm (300 when 0)
// times the scale, ties to even, at least 8 px and at most MAX_FONT_PX; none
// for a size or scale that is not a number.
std::optional<int> _text_note_px(const models::TextNote& t, double scale_px_mm);
// One note centred on its anchor, turned by its rotation, as a line or a
// vertical column; nothing for an empty text or numbers that are not finite.
void _paint_text_note(QPainter& painter, const models::TextNote& t, double scale_px_mm);
// Every note of the current storey except those whose uid is in `skip`.
void _paint_texts(QPainter& painter, models::Project& project, double scale_px_mm,
                  const UidSet* skip = nullptr);

// ---- free dimensions (overlay_free_dims.cpp)

// The length label in metres with two decimals and " m"; none when not finite.
std::optional<std::string> _dim_note_text(const PlanPoint& p1, const PlanPoint& p2);
// One dimension: line, outward arrowheads, length label right of and above
// the middle. The painter keeps the dimension pen afterwards. Ends that are
// not finite draw nothing.
void _paint_dim(QPainter& painter, const PlanPoint& p1, const PlanPoint& p2, double scale_px_mm,
                double dk = 1.0);
// Every dimension note of the current storey except those whose uid is in `skip`.
void paint_dims(QPainter& painter, models::Project& project, double scale_px_mm, const UidSet* skip = nullptr,
                double dk = 1.0);

}  // namespace orvu::render
