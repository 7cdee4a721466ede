#pragma once
// The vocabulary every operation of the plan editor shares: tool modes,
// tolerances in screen pixels and millimetres, selection colours, resize grips.
// "px" values are screen pixels, turned into mm by dividing by the zoom k.

#include <QColor>
#include <QString>

#include <array>
#include <string_view>
#include <utility>

namespace orvu::canvas {

// ---- tool modes
inline constexpr std::string_view SELECT = "select";
inline constexpr std::string_view WALL = "wall";
inline constexpr std::string_view RECT = "rect";
inline constexpr std::string_view ARC = "arc";
inline constexpr std::string_view MEASURE = "measure";
inline constexpr std::string_view POLY = "poly";
inline constexpr std::string_view TEXT = "text";
inline constexpr std::string_view DIM = "dim";
inline constexpr std::string_view BG = "bg";
inline constexpr std::string_view PICK = "pick";

// ---- tolerances and thresholds
inline constexpr double DIM_POINT_SNAP = 100.0;    // mm
inline constexpr double DIM_SNAP_PX = 14.0;
inline constexpr double DIM_SNAP_STEAL_MM = 10.0;
inline constexpr double DIM_ORTHO_DEG = 3.0;
inline constexpr double SNAP = 100.0;              // grid step, mm
inline constexpr double THR_PX = 12.0;             // hit tolerance
inline constexpr double SNAP_DIST_MM = 100.0;
inline constexpr double SNAP_PX = 18.0;            // wall ends (never under 60 mm)
inline constexpr double SLAB_GUIDE_SNAP = 100.0;
inline constexpr double WALL_TOUCH_EPS = 0.5;
inline constexpr double GATE_SNAP_BAND = 260.0;
inline constexpr std::array<std::string_view, 2> _WALL_SNAP_CATS = {"电视墙", "造型"};
inline constexpr double _WALL_SNAP_MM = 900.0;
inline constexpr double _WALL_SNAP_GAP = 6.0;
inline constexpr double _TABLE_SNAP_BAND = 420.0;
inline constexpr double _TABLE_EDGE = 40.0;
inline constexpr double _TABLE_TOP_MIN = 260.0;
inline constexpr double _TABLE_TOP_MAX = 1150.0;
inline constexpr double _TABLE_TOP_MIN_SIDE = 300.0;
inline constexpr double _TVWALL_SNAP_BAND = 1500.0;
inline constexpr double _HOB_SNAP_BAND = 900.0;
inline constexpr double _LAMP_SNAP_BAND = 1200.0;
inline constexpr double _SHOWER_SNAP_BAND = 1600.0;
inline constexpr double _RUG_SNAP_BAND = 2000.0;
inline constexpr double _MIRROR_SNAP_BAND = 900.0;
inline constexpr double _MIRROR_Z = 1000.0;
inline constexpr double _WALL_LAMP_SNAP_BAND = 1200.0;
inline constexpr double _WALL_LAMP_HOST_BAND = 1500.0;
inline constexpr double _BED_LAMP_OFF = 220.0;
inline constexpr double ORTHO_DEG = 5.0;
inline constexpr double DRAG_ORTHO_DEG = 10.0;
inline constexpr double WALL_T = 180.0;
inline constexpr double DRAG_START_PX = 4.0;
inline constexpr double HOVER_MIN_PX = 2.0;
inline constexpr double DIM_HIT_PAD_PX = 4.0;
inline constexpr double DIM_EDIT_W_PX = 86.0;
inline constexpr double DIM_EDIT_H_PX = 24.0;

// ---- colours and texts
inline const QColor SEL_BLUE_FILL{46, 118, 235, 150};
inline const QColor SEL_WALL_FILL{68, 130, 213, 150};
inline const QColor SEL_BLUE_EDGE{32, 92, 208, 235};
inline const QColor SEL_SNAP_COL{38, 168, 96, 240};
inline const QColor ROOM_DIM_COL{20, 122, 170, 235};
inline const QString CORNER_HINT = QStringLiteral("Shift＋滚轮：转动图纸");
inline const QColor CORNER_HINT_COL{126, 122, 116};
inline const QColor BG_EDGE_COL{214, 126, 44, 170};
inline const QColor BG_CAL_COL{38, 168, 96, 240};

// ---- resize grips of a selected item: sign pairs (sx, sy) at (sx·w/2, sy·d/2)
inline constexpr std::array<std::pair<int, int>, 4> RESIZE_GRIP_CORNERS = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
inline constexpr std::array<std::pair<int, int>, 4> RESIZE_GRIP_EDGES = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
inline constexpr double RESIZE_HANDLE_PX = 7.0;
inline constexpr double RESIZE_GRAB_PX = 10.0;
inline constexpr double RESIZE_GRAB_MIN_MM = 30.0;

// Input.
inline constexpr double WALL_HIT_MIN_MM = 60.0;   // least reach beyond a wall's faces
inline constexpr double DIM_HIT_MIN_MM = 8.0;     // least reach of a dimension note
inline constexpr double FREE_HALF_D = 70.0;       // half depth of a free marker's pick box
inline constexpr double TEXT_SIZE_DEF = 300.0;    // character height of a note without one
inline constexpr double WALL_END_MIN_MM = 60.0;   // least reach of a wall end
inline constexpr double PART_WALL_BAND = 160.0;   // a marker or part being placed catches a wall
inline constexpr double PLACE_DEBOUNCE_S = 0.35;  // a second placement this soon is a double click
inline constexpr double SLAB_PROBE_MM = 3.0;      // how far a slab click may miss its room
inline constexpr double RESIZE_GRAB_SHARE = 0.25; // grab reach capped at this share of the smaller side
inline constexpr double RESIZE_MIN_SIDE = 1.0;    // smaller items get no grips

}  // namespace orvu::canvas

// Painting.
namespace orvu::canvas {

// The plan layer fades over the underlay only below this opacity, and never below the floor.
inline constexpr double PLAN_OPACITY_FULL = 0.999;
inline constexpr double PLAN_OPACITY_MIN = 0.05;

// Background grid: spacing (mm), the closest spacing drawn (px), pens (hairlines).
inline constexpr double GRID_MINOR_MM = 100.0;
inline constexpr double GRID_MAJOR_MM = 1000.0;
inline constexpr double GRID_MINOR_MIN_PX = 1.8;
inline constexpr double GRID_MAJOR_MIN_PX = 1.5;
inline const QColor GRID_MINOR_COL{210, 214, 222, 95};
inline const QColor GRID_MAJOR_COL{170, 176, 188, 140};

// The outline of a wall-length label that a click would edit.
inline const QColor DIM_LAB_HL_COL{38, 168, 96, 220};
inline constexpr double DIM_LAB_HL_PX = 1.4;

// Overlay vocabulary.
inline constexpr double SEL_HANDLE_PX = 7.0;
inline const QColor OVL_ORANGE{233, 96, 59};
inline const QColor OVL_MEASURE{190, 70, 70};
inline const QColor OVL_SNAP_WALL{38, 168, 96, 110};
inline const QColor OVL_LEAN_WALL{233, 96, 59, 90};
inline const QColor OVL_PART_WALL{233, 96, 59, 120};
inline const QColor OVL_TEXT_EDGE{38, 168, 96, 200};
inline const QColor OVL_TEXT_FILL{38, 168, 96, 22};
inline const QColor SEL_SOFT_FILL{46, 118, 235, 26};
inline const QColor SEL_ROOM_FILL{255, 214, 120, 40};
inline const QColor HOVER_WALL_COL{233, 96, 59, 90};
inline const QColor HOVER_EDGE_COL{233, 96, 59, 150};
inline constexpr double FREE_SEL_HALF_D = 70.0;  // mm: half depth of a free part's frame
inline constexpr double PART_GHOST_D = 120.0;    // mm: depth of a free-standing part ghost
inline constexpr double TEXT_DEFAULT_MM = 300.0;

}  // namespace orvu::canvas
