/*
 * Builds a fixed sample project from the tables below. Walls go in first, because each opening
 * names its wall by position in the wall table, then openings and furniture. After that the wall
 * list is passed through the junction step, rooms are derived from the result, and names are
 * handed out by room size. The order of these stages matters, since each works on what the stage
 * before left in the project.
 */
#include "sample/demo.h"

#include "conn/tnodes.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>

namespace M = orvu::models;
namespace conn = orvu::conn;

namespace orvu::sample {

namespace {

struct WallRow {
  long long x1, y1, x2, y2;
};

// The outline and the partitions, in the order they are created.
constexpr WallRow WALLS[] = {
    {0, 0, 7000, 0},           {7000, 0, 12000, 0},
    {12000, 0, 12000, 5200},   {12000, 5200, 12000, 8000},
    {9800, 8000, 12000, 8000}, {7000, 8000, 9800, 8000},
    {0, 8000, 7000, 8000},     {0, 0, 0, 8000},
    {7000, 0, 7000, 8000},     {7000, 5200, 9800, 5200},
    {9800, 5200, 12000, 5200}, {9800, 5200, 9800, 8000},
};

// The value in wall is a zero-based index into WALLS, so inserting or reordering wall rows moves
// openings to other walls unless these numbers are changed too.
struct OpeningRow {
  int wall;
  const char* kind;
  long long s, width;
  int hinge;
};

// `s` is the opening's near edge along its wall.
constexpr OpeningRow OPENINGS[] = {
    {7, "door", 1700, 1000, 1},  {0, "window", 2600, 2400, 1}, {2, "window", 1400, 2400, 1},
    {8, "door", 3600, 950, -1},  {8, "door", 6400, 900, -1},   {11, "door", 700, 800, -1},
    {5, "window", 900, 1800, 1}, {4, "window", 800, 900, 1},
};

struct ItemRow {
  const char* key;
  long long cx, cy, rot;
};

// Positions are absolute, in the same coordinates as the walls, so moving a wall row leaves the
// furniture where it stands.
constexpr ItemRow ITEMS[] = {
    {"lib_sofa_03", 3600, 3200, 90},
    {"lib_coffeetable_01", 3450, 5150, 0},
    {"lib_classicconsole_01", 6600, 2100, 90},
    {"lib_wooden_bookshelf_worn", 500, 1200, 90},
    {"lib_potted_plant_01", 6300, 7000, 0},
    {"lib_round_wooden_table_01", 2300, 6400, 0},
    {"lib_dining_chair_02", 1270, 6400, 90},
    {"lib_dining_chair_02", 3330, 6400, 90},
    {"lib_vintage_wooden_drawer_01", 800, 2600, 90},
    {"lib_ai_bed", 10000, 3000, 90},
    {"lib_classicnightstand_01", 8650, 2950, 0},
    {"lib_classicnightstand_01", 8650, 2050, 0},
    {"lib_painted_wooden_cabinet_02", 11000, 1000, 0},
    {"lib_small_wooden_table_01", 7640, 700, 90},
    {"lib_8sjrm8fnhh", 8450, 7054, 0},
    {"lib_vzcfqj3c7q", 8600, 5650, 0},
    {"lib_electric_stove", 7670, 5650, 0},
    {"lib_w5zdgnsuiq", 10700, 5660, 0},
    {"lib_wau50ygfvt", 11600, 7300, 180},
    {"lib_eleytagzua", 10400, 6900, 0},
};

// Room names by rank of area, largest first.
constexpr const char* ROOM_NAMES[] = {"客餐厅", "主卧", "厨房", "卫生间"};

}  // namespace

// Appends without checking for duplicates or zero length. Appending keeps the project's list in
// table order, which the opening indexes depend on.
void _w(M::Project& pr, long long x1, long long y1, long long x2, long long y2, double thick) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->thick = thick;
  w->uid = pr.new_uid("w");
  pr.walls().push_back(std::move(w));
}

// Neither the fit of the opening within the wall's length nor overlap with other openings is
// checked here, so the caller's numbers must already fit.
void _op(M::Project& pr, M::Wall& w, const std::string& kind, long long s, long long width, int hinge) {
  auto op = std::make_shared<M::Opening>();
  op->kind = kind;
  op->s = s;
  op->width = width;
  op->hinge = hinge;
  op->uid = pr.new_uid("o");
  w.openings.push_back(std::move(op));
}

void _f(M::Project& pr, const std::string& key, long long cx, long long cy, long long rot) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  f->rot = rot;
  f->uid = pr.new_uid("f");
  pr.furnitures().push_back(std::move(f));
}

M::Project make_demo(const std::string& name) {
  M::Project pr(name);
  pr.style = "modern";
  for (const WallRow& r : WALLS) _w(pr, r.x1, r.y1, r.x2, r.y2);
  // Must run while the list still matches WALLS, and at() throws on an index outside it.
  for (const OpeningRow& r : OPENINGS) _op(pr, *pr.walls().at(r.wall), r.kind, r.s, r.width, r.hinge);
  for (const ItemRow& r : ITEMS) _f(pr, r.key, r.cx, r.cy, r.rot);

  // The list is replaced here, so table indexes no longer apply afterwards. Wall 8 runs unbroken
  // past (7000, 5200), where wall 9 ends against it; the other junctions already fall on wall
  // ends.
  pr.walls() = conn::ensure_t_nodes(pr.walls(), [&pr](const std::string& tag) { return pr.new_uid(tag); });
  pr.rebuild_rooms();

  // Largest room first; rooms of equal area keep their detection order.
  std::vector<std::shared_ptr<M::Room>> ranked = pr._rooms();
  // Sorts a copy of the list, leaving the project's own order alone. By centre lines the rooms
  // measure 56, 26, 7.84 and 6.16 square metres, which gives the order of ROOM_NAMES.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a->area > b->area; });
  // With more rooms than names the smallest get none here; with fewer, the last names go unused.
  const size_t n = std::min(ranked.size(), std::size(ROOM_NAMES));
  for (size_t i = 0; i < n; ++i) {
    M::RoomProps props;
    props.name = Value(ROOM_NAMES[i]);
    pr.set_room_prop(*ranked[i], props);
  }
  return pr;
}

}  // namespace orvu::sample
