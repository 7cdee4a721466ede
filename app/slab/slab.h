#pragma once
// Floor slabs: the two slab kinds, standard precast board sizes, and the
// precast board layout of a room (boards across the short span, side by side
// along the run, a cast strip where whole boards leave a rest).

#include "base/value.h"
#include "data/slab_boards.h"
#include "data/tables_structure.h"
#include "geom/vec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::slab {

// ---- kinds and sizes (mm)

inline constexpr double BOARD_W_DEF = 600.0;  // the last standard width
inline constexpr double BOARD_GAP_DEF = data::SLAB_GAP_PC;
inline constexpr double BOARD_L_STEP = data::SLAB_BOARD_L_STEP;
inline constexpr double BOARD_L_MIN = data::SLAB_BOARD_L_MIN;
inline constexpr double BOARD_L_MAX = data::SLAB_BOARD_L_MAX;
inline constexpr double PC_BOARD_H = data::SLAB_PC_H;
// Least bearing of a precast board end on its wall.
inline constexpr double PC_SUPPORT_MIN = 100.0;
// Joint between a board's end and a partition's axis.
inline constexpr double GAP_AXIS = 10.0;
inline constexpr double WOOD_GAP_DEF = data::SLAB_GAP_WOOD;
// Offset of adjacent rows of timber boards, as a share of the sheet length.
inline constexpr double WOOD_STAGGER = 0.5;
// Standard precast widths, 500 then 600.
inline const std::vector<double>& BOARD_W_STD() { return data::SLAB_BOARD_W_STD(); }
inline const data::Texts& SLAB_PART_KINDS() { return data::SLAB_PART_KINDS(); }

// (key, label); the first pair gives the fallback label.
inline constexpr std::array<std::pair<const char*, const char*>, 2> SLAB_KINDS{
    {{"cast", "现浇板"}, {"precast", "预制板"}}};
inline constexpr const char* SLAB_KIND_DEF = "cast";

// The label of a kind key, matched exactly; "现浇板" for anything else.
std::string kind_name(const Value& kind);
// "cast" or "precast": the value's text trimmed and lower-cased, "cast" when it is no kind.
std::string clamp_kind(const Value& kind);
// The catalogue board length for a required length: rounded up to the step,
// capped at hi, then raised to lo. A length that is not a positive finite
// number (or numeric text) gives lo, as does a step that is not positive.
double board_spec_len(const Value& length, double step = BOARD_L_STEP, double lo = BOARD_L_MIN,
                      double hi = BOARD_L_MAX);
// Every standard board: 18 precast rows (500 wide first, lengths ascending), then the 3 timber sheets.
std::vector<data::SlabBoardSpec> spec_list();

// "%d" of a length: the whole part, truncated toward zero. Throws ValueError
// for a value that is not finite.
std::string whole(double v);

// A printf-style text with its fields ("%d", "%s", "%.2f") replaced in order
// by the given texts, already formatted (whole(), num::fixed).
std::string fill(std::string_view fmt, std::initializer_list<std::string> fields);

// Report lines joined by "\n", no line break at the end.
std::string join_lines(const std::vector<std::string>& lines);

// ---- the room frame

// The measured box of a room for slab work.
struct RoomFrame {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  double W = 0.0, D = 0.0;
  bool along_x = true;  // W >= D: boards follow one another along x, each spanning y
  double span = 0.0;    // the side each board spans
  double run = 0.0;     // the side along which boards are laid
  double ispan = 0.0;   // clear span between the walls' inner faces
  double icx = 0.0, icy = 0.0;  // centre of the clear outline's box
};

// The outline slab work measures: `outer`, else `interior`.
const geom::Ring& slab_outline(const models::Room& room);
// Area of a closed point list, mm², never negative.
double _poly_area(const geom::Ring& poly);
// None for fewer than 3 points, a point that is not finite, or a side under 100 mm.
std::optional<RoomFrame> area_of(const models::Room& room);
// The span it is given; the other arguments are not read.
double run_len(bool along_x, double x0, double y0, double span, double rest);

// ---- the board layout

// An axis-aligned rectangle in plan millimetres.
struct Rect {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Precast boards laid side by side across a room's box.
struct RoomLayout {
  double w = 0.0;         // board width
  double l = 0.0;         // catalogue length to order (board_spec_len of the span)
  std::int64_t count = 0; // whole boards
  double pitch = 0.0;     // w + joint
  std::vector<Rect> boards;    // each over the full span
  std::optional<Rect> infill;  // the strip after the last board, when the rest exceeds 1 mm
  double area_m2 = 0.0;        // boards over the full span
  double fill_area_m2 = 0.0;   // the strip
  double gap_len_m = 0.0;      // grouted joints: n + 1 span-long seams (the walls' two included)
  double plan_area_m2 = 0.0;   // area of the room's outline
  double odd_area_m2 = 0.0;    // the box less plan_area_m2, never below 0
};

// A run needing more boards than this is no room; it gets no layout.
inline constexpr std::int64_t MAX_BOARDS = 10000;

// The board layout of one room, boards `board_w` wide with `gap` between
// them; none when area_of gives none, when board width or board plus joint is
// not positive, or when the run needs more than MAX_BOARDS boards.
std::optional<RoomLayout> lay_room(const models::Room& room, double board_w = BOARD_W_DEF,
                                   double gap = BOARD_GAP_DEF);

// Replaces what lay_room answers (a test seam); an empty function restores the
// built-in layout. Returns the function in force before.
using LayRoomFn = std::function<std::optional<RoomLayout>(const models::Room&, double, double)>;
LayRoomFn set_lay_room(LayRoomFn fn);

}  // namespace orvu::slab
