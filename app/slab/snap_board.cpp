/*
 * Picks the place for the next slab board from the pointer position. snap_board finds the board's
 * size, has board_cells divide the room, strikes out cells already covered by placed boards and
 * takes the nearest one left. The advice text comes from precast_advice for precast boards and
 * from a fixed sentence for timber, with a note added when the chosen cell is a strip or a cut
 * board.
 */
#include "slab/snap_board.h"

#include "base/num.h"
#include "models/records.h"
#include "models/room.h"
#include "slab/cells.h"
#include "slab/slab.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::slab {

namespace {

std::string round0(double v) { return num::fixed(v, 0); }

std::string precast_advice(const RoomFrame& a, double nom_l, double bw) {
  const double ispan = a.ispan;
  // A board longer than the room's span is cut to it, and what exceeds the clear span is shared by
  // both ends. With nom_l 3300, span 3540 and ispan 3060, cl is 3300 and sup is 120.
  const double cl = num::py_min(nom_l, a.span);
  const double sup = (cl - ispan) / 2.0;
  std::string text;
  // The order of the tests matters: a board short of the clear span would also fail the bearing
  // test below, with a negative sup, so it is reported first. The 1 mm margins keep rounding noise
  // from raising a warning.
  if (nom_l + 1.0 < ispan)
    text = fill("⚠ 所选板长 %d 不足净跨 %d —— 规范应选 ≥%d 的板，或增设次梁分段铺",
                {whole(nom_l), whole(ispan), whole(board_spec_len(Value(ispan + 2.0 * PC_SUPPORT_MIN)))});
  else if (ispan + 2.0 * PC_SUPPORT_MIN > BOARD_L_MAX + 1.0)
    text = fill("⚠ 净跨 %d，加两端支承 %d×2 已超预制板最大板长 %d —— 规范要求增设次梁（或改现浇板）",
                {whole(ispan), whole(PC_SUPPORT_MIN), whole(BOARD_L_MAX)});
  else if (sup < PC_SUPPORT_MIN - 1.0)
    text = fill("⚠ 板端支承 %.0f < %d（板长 %d、净跨 %d）—— 规范应选更长规格或增设次梁",
                {round0(sup), whole(PC_SUPPORT_MIN), whole(nom_l), whole(ispan)});
  else
    text = fill("规范：板长沿短跨 %d（两端搭墙 %.0f）、板宽 %d、板缝 %dmm 灌缝",
                {whole(cl), round0(sup), whole(bw), whole(BOARD_GAP_DEF)});
  if (cl < nom_l - 1.0) text += fill("；板实长按跨 %.0f 切短（标称 %d）", {round0(a.span), whole(nom_l)});
  return text;
}

}  // namespace

std::optional<BoardSpot> snap_board(const M::Room& room, std::string_view key, double x, double y,
                                    const std::vector<std::shared_ptr<M::FurnitureItem>>& placed,
                                    const std::optional<D::SlabBoardSpec>& spec) {
  // A spec with an empty kind counts as not given, and the key is looked up instead.
  const auto sp = spec && !spec->kind.empty() ? spec : D::slab_board_spec(key);
  if (!sp) return BoardSpot{x, y, 0, {}, 0.0, 0.0};
  const bool is_wood = sp->kind == "slab_wood";
  const double nom_l = sp->length, bw = sp->width;
  const auto a = area_of(room);
  if (!a) return BoardSpot{x, y, 0, "楼板按房间排板 —— 请点在房间里", 0.0, 0.0};
  const auto cells = board_cells(room, bw, is_wood ? "wood" : "pc", nom_l);
  if (cells.empty()) return BoardSpot{x, y, 0, fill("板宽 %d 在这个房间排不下（房间太窄）", {whole(bw)}), 0.0, 0.0};

  std::vector<bool> taken(cells.size(), false);
  for (const auto& f : placed) {
    if (!f || !D::is_slab_board(f->key)) continue;
    const double fx = f->cx, fy = f->cy;
    // No early exit: a board laid off the grid may block more than one cell. Boards of other rooms
    // need no filter, since only the distance to a cell's centre counts.
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (std::hypot(fx - cells[i].cx, fy - cells[i].cy) < TAKEN_MM) taken[i] = true;
  }
  std::vector<std::size_t> order;
  std::vector<double> dist(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Filled for taken cells too, so that dist shares its indices with cells.
    dist[i] = std::hypot(cells[i].cx - x, cells[i].cy - y);
    if (!taken[i]) order.push_back(i);
  }
  // Callers must tell this from a refused BoardSpot: none means the room is full, a refused spot
  // means no layout was possible.
  if (order.empty()) return std::nullopt;
  // Equally near cells keep their laying order.
  const auto nearest = std::min_element(order.begin(), order.end(),
                                        [&](std::size_t i, std::size_t j) { return dist[i] < dist[j]; });
  const BoardCell& sel = cells[*nearest];

  std::string text = is_wood ? fill("规范：板长边垂直于搁栅（沿房间长向）、板缝 %dmm、相邻排错缝 ≥%dmm",
                                    {whole(WOOD_GAP_DEF), whole(nom_l * WOOD_STAGGER)})
                             : precast_advice(*a, nom_l, bw);
  // A cell flagged both infill and cut gets only the infill note.
  if (sel.infill)
    text += "；这条是**现浇补板带**（不足一块板宽）";
  else if (sel.cut)
    text += "；这块按现场尺寸切短";
  const double cw = std::abs(sel.x1 - sel.x0), ch = std::abs(sel.y1 - sel.y0);
  // The size is (length, width), not x and y extents, so a board turned by 90 swaps them: a cell
  // 600 wide in x and 3300 in y returns 3300 and 600.
  return sel.rot == 90 ? BoardSpot{sel.cx, sel.cy, sel.rot, text, ch, cw} : BoardSpot{sel.cx, sel.cy, sel.rot, text, cw, ch};
}

}  // namespace orvu::slab
