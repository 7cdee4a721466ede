#pragma once
// Sizes of the automatic dimensions. Their graphics are sized in device
// pixels so that they read the same at every zoom: a pixel size p is p * inv
// plan millimetres (inv: millimetres per device pixel), times the size factor
// dk, which lets a high-resolution sheet keep the sizes on paper.

#include <QFont>
#include <QString>

#include <string>
#include <utility>

namespace orvu::models {
struct Wall;
}

namespace orvu::render {

// Row stacking: base clearance to the first row's line, then row to row; the
// label line's extra distance beyond its dimension line.
inline constexpr double DIM_LINE_PX = 24.0;
inline constexpr double DIM_STEP_PX = 18.0;
inline constexpr double DIM_LABEL_GAP_PX = 0.0;
// Extension lines: gap from the measured face, overshoot beyond the line, and
// their greatest reach back from the line.
inline constexpr double DIM_EXT_GAP_PX = 2.5;
inline constexpr double DIM_EXT_OVER_PX = 3.0;
inline constexpr double DIM_EXT_IN_PX = 4.0;
// The break of a dimension line exceeds half its label by this on each side.
inline constexpr double DIM_BREAK_PX = 4.0;
inline constexpr double DIM_ARROW_PX = 5.5;
// Label size on screen, and the height labels keep on a printed sheet.
inline constexpr double DIM_TEXT_PX = 12.0;
inline constexpr double DIM_TEXT_MM = 3.5;

// Perimeter sides: a wall runs across a side when |cos| <= SIDE_DIR_TOL;
// outer faces whose normals lie within SIDE_GROUP_DEG form one side unless a
// gap along it exceeds SIDE_GAP_MM; SIDE_TOL_MM is the reach tolerance.
inline constexpr double SIDE_DIR_TOL = 0.12;
inline constexpr double SIDE_GROUP_DEG = 8.0;
inline constexpr double SIDE_GAP_MM = 600.0;
inline constexpr double SIDE_TOL_MM = 2.0;

// Factor by which dimension graphics grow so that their text keeps DIM_TEXT_MM
// on paper: max(1, DIM_TEXT_MM * px_per_mm / DIM_TEXT_PX); NaN or 0 gives 1.
double dim_k_for(double px_per_mm);

// Distance of a wall's dimensions from its frame's reference line: the whole
// thickness for an arc wall (measured from its stored arc), half for a straight one.
double dim_clear(const models::Wall& w);

// Offsets of a row's dimension line and of its label centres.
struct DimOffsets {
  double line = 0.0;
  double label = 0.0;
};

DimOffsets dim_offsets(const models::Wall& w, double inv, double dk = 1.0);
// Row i (0 innermost) of the wall's stacked rows.
DimOffsets dim_stack(const models::Wall& w, double inv, int i, double dk = 1.0);
// Row i stacked from an explicit base clearance.
DimOffsets _dim_stack_base(double base, double inv, int i, double dk = 1.0);

// Bold label font of DIM_TEXT_PX * dk pixels (half-even rounded, at least 8).
QFont _dim_font(double dk = 1.0);

// Advance and line height, in pixels, of `text` in the 12 px bold label font.
std::pair<int, int> _dim_text_metrics(const QString& text);

// A label's text: the length rounded to whole millimetres (ties to even),
// plain decimal digits.
std::string _dim_label_text(double L);

}  // namespace orvu::render
