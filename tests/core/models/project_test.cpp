/*
 * These tests pin the behaviour of a project as a stack of storeys: fresh defaults and uid
 * numbering, the choice of current storey, elevations and names, and adding, copying, moving or
 * deleting storeys. Many of them write `_floors`, `_seq` or `cur` directly, then call a method and
 * check how it repairs or reads that state. Storeys are held by shared pointer, so identity is
 * checked by address and values by field. The longest test follows a storey copy, where new uids
 * must be carried into each link between the copied objects.
 */
#include "models/project.h"

#include "base/errors.h"
#include "models/room.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::Value;

namespace {

std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, std::string uid) {
  return std::make_shared<M::Wall>(M::Wall{.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .uid = std::move(uid)});
}

// A project of `n` storeys with the given heights.
M::Project storeys(std::vector<double> heights) {
  M::Project p;
  // A new project already holds one storey, which would otherwise sit below the requested ones and
  // shift each index by one.
  p._floors.clear();
  for (double h : heights) {
    auto f = std::make_shared<M::Floor>();
    f->h = h;
    p._floors.push_back(f);
  }
  // Pushing into `_floors` bypasses `add_floor`, so the renumbering has to be asked for here.
  p._reseq_floors();
  return p;
}

}  // namespace

TEST(ProjectCore, NewProjectAndUids) {
  M::Project p;
  EXPECT_EQ(p.name, "未命名方案");
  ASSERT_EQ(p.floor_count(), 1);
  EXPECT_EQ(p._floors[0]->name, "一层");
  EXPECT_EQ(p._floors[0]->level, 1);
  EXPECT_EQ(p.cur, 0);
  EXPECT_EQ(p._seq, 1000);
  EXPECT_EQ(p.style, "cream");
  EXPECT_EQ(p.slab_h, 120.0);
  EXPECT_EQ(p.def_base_h, 0.0);
  std::string tb;
  // The keys are joined in iteration order, so this checks their order as well as their presence.
  for (auto it = p.title_block.begin(); it != p.title_block.end(); ++it) tb += it.key() + " ";
  EXPECT_EQ(tb, "enabled company contact designer checker approver proofreader name no scale date ");
  EXPECT_EQ(p.new_uid(), "id1001");
  // One counter serves all prefixes and is raised before use: 1000 gives `id1001`, and the next
  // call gives `w1002` although the prefix differs.
  EXPECT_EQ(p.new_uid("w"), "w1002");
  p._seq = 2345;
  EXPECT_EQ(p.new_uid("o"), "o2346");
}

TEST(ProjectCore, IgnoreList) {
  M::Project p;
  EXPECT_FALSE(p.diag_is_ignored("x"));
  // An empty uid is not recorded, so the returned list stays empty.
  EXPECT_TRUE(p.diag_ignore("").empty());
  p.diag_ignore("f1");
  EXPECT_EQ(p.diag_ignored["f1"], "");
  // Ignoring the same uid again replaces its note instead of adding a second entry.
  p.diag_ignore("f1", "known");
  EXPECT_EQ(p.diag_ignored["f1"], "known");
  EXPECT_TRUE(p.diag_is_ignored("f1"));
  // Removing an unknown uid is harmless; the one entry left is `f1`.
  EXPECT_EQ(p.diag_unignore("nope").size(), 1u);
  p.diag_unignore("f1");
  EXPECT_FALSE(p.diag_is_ignored("f1"));
}

TEST(ProjectCore, MigratesOldOpeningBottoms) {
  M::Project p;
  auto w = wall(0, 0, 5000, 0, "w1");
  struct Case {
    std::string kind, part;
    double bottom, expected;
  };
  // A plain `door` drops to 0, while `door_dbl` keeps its 300. Windows at or below 0 are raised to
  // 900 and a positive 450 is kept; the part `window_floor` is exempt and stays at 0.
  const std::vector<Case> cases = {
      {"door", "", 300, 0.0},          {"window", "window_open", 0, 900.0}, {"window", "", -5, 900.0},
      {"window", "", 450, 450.0},      {"window", "window_floor", 0, 0.0},  {"door_dbl", "", 300, 300.0},
      {"opening", "", 0, 0.0},         {"window_slide", "", 0, 900.0},
  };
  for (const auto& c : cases)
    w->openings.push_back(
        std::make_shared<M::Opening>(M::Opening{.kind = c.kind, .s = 0, .width = 900, .part = c.part, .bottom = c.bottom}));
  p.walls().push_back(w);
  p._migrate_op_bottom();
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(w->openings[i]->bottom, cases[i].expected) << i;
}

TEST(ProjectCore, ReplaceWithKeepsTheObject) {
  M::Project live("甲");
  M::Project* addr = &live;
  // Kept for an address comparison, not to be dereferenced after the replacement: the project
  // object stays in place but its storeys do not, so references to them must be fetched again.
  M::Floor* old_floor = &live.floor();
  M::Project other("乙");
  other.add_floor();
  other._seq = 5000;
  live.replace_with(std::move(other));
  EXPECT_EQ(&live, addr);
  EXPECT_EQ(live.name, "乙");
  EXPECT_EQ(live.floor_count(), 2);
  EXPECT_EQ(live._seq, 5000);
  EXPECT_NE(&live.floor(), old_floor);
}

TEST(Storeys, NamesAndElevationText) {
  struct Case {
    Value level;
    const char* name;
  };
  // Levels 1 to 10 get Chinese numerals, others get digits. Fractions are cut, so 2.9 names storey
  // 2; numeric text is parsed, and null or unreadable text counts as level 1.
  for (const auto& c : std::vector<Case>{{1, "一层"}, {10, "十层"}, {11, "11层"}, {0, "0层"}, {-2, "-2层"},
                                         {2.9, "二层"}, {"3", "三层"}, {Value(), "一层"}, {"abc", "一层"}})
    EXPECT_EQ(M::cn_floor_name(c.level), c.name) << c.level.dump();
  struct Elev {
    Value z;
    const char* text;
  };
  // Heights are divided by 1000 and shown with three decimals after rounding to a whole unit,
  // halves going away from zero: 0.5 gives +0.001 and -0.5 gives -0.001. 0.4999 rounds to nothing
  // and so takes the ± sign.
  for (const auto& c : std::vector<Elev>{{0, "±0.000"}, {Value(), "±0.000"}, {0.4999, "±0.000"}, {0.5, "+0.001"},
                                         {-0.5, "-0.001"}, {3000, "+3.000"}, {-450, "-0.450"},
                                         {2999.9996, "+3.000"}, {"1500", "+1.500"}})
    EXPECT_EQ(M::elev_text(c.z), c.text) << c.z.dump();
  // Unlike `cn_floor_name` and `clamp_base`, which fall back to a default, unreadable text throws
  // here.
  EXPECT_THROW(M::elev_text("high"), orvu::ValueError);
}

TEST(Storeys, ClampBase) {
  EXPECT_EQ(M::clamp_base(500), 500.0);
  EXPECT_EQ(M::clamp_base("750"), 750.0);
  EXPECT_EQ(M::clamp_base(-20), 0.0);
  EXPECT_EQ(M::clamp_base(2500), 2000.0);
  EXPECT_EQ(M::clamp_base(2000), 2000.0);
  // NaN needs its own handling because comparisons with it are false, so a bare range check would
  // let it through.
  for (const Value& v : {Value(), Value("abc"), Value(""), Value::array({1}), Value(std::nan(""))})
    EXPECT_EQ(M::clamp_base(v), 0.0) << v.dump();
  EXPECT_EQ(M::clamp_base(std::numeric_limits<double>::infinity()), 2000.0);
}

TEST(Storeys, CurrentStoreyIsClampedAndRecreated) {
  auto p = storeys({0, 0, 0});
  p.cur = 7;
  // The mutable `floor()` writes the clamped index back: 7 becomes 2 and -1 becomes 0.
  EXPECT_EQ(&p.floor(), p._floors[2].get());
  EXPECT_EQ(p.cur, 2);
  p.cur = -1;
  EXPECT_EQ(&p.floor(), p._floors[0].get());
  EXPECT_EQ(p.cur, 0);
  EXPECT_EQ(&p.floor_at(-5), p._floors[0].get());
  EXPECT_EQ(&p.floor_at(99), p._floors[2].get());
  p._floors.clear();
  p.cur = 4;
  // With no storeys left, `floor()` creates a first one and resets `cur`, so callers get a usable
  // reference.
  M::Floor& f = p.floor();
  EXPECT_EQ(f.name, "一层");
  EXPECT_EQ(f.level, 1);
  EXPECT_EQ(p.cur, 0);

  // Proxies are the current storey's own lists.
  p.walls().push_back(wall(0, 0, 1, 0, "w1"));
  EXPECT_EQ(p._floors[0]->walls.size(), 1u);
  p.walls() = {};
  EXPECT_TRUE(p._floors[0]->walls.empty());
}

TEST(Storeys, HeightsAndElevations) {
  auto p = storeys({3000, 0, 2800});
  // An elevation is the sum of the heights below, with 0 counted as 3000: 3000 + 3000 = 6000, then
  // + 2800 = 8800. An index past the end gives the top of the stack, a negative one gives 0.
  for (auto [i, z] : std::vector<std::pair<int, double>>{{0, 0.0}, {1, 3000.0}, {2, 6000.0}, {3, 8800.0},
                                                          {10, 8800.0}, {-1, 0.0}})
    EXPECT_EQ(p.floor_z(i), z) << i;
  p._floors[1]->h = -100;
  EXPECT_EQ(p.floor_h(1), 3000.0);
  EXPECT_EQ(p.floor_h(2), 2800.0);
  p.cur = 2;
  EXPECT_EQ(p.floor_z(), 6000.0);
}

TEST(Storeys, NamesFromStoreys) {
  auto p = storeys({0, 0});
  p._floors[1]->name = "   ";
  EXPECT_EQ(p.floor_name(1), "二层");
  // The ideographic space U+3000 is trimmed along with ordinary blanks.
  p._floors[1]->name = "\u3000 阁楼 ";
  EXPECT_EQ(p.floor_name(1), "阁楼");
  EXPECT_EQ(p.floor_names(), (std::vector<std::string>{"一层", "阁楼"}));
  EXPECT_EQ(p.floor_title(0), "一层平面图");
}

TEST(Storeys, SetCurMarksRoomsOnlyOnChange) {
  auto p = storeys({0, 0, 0});
  // Cleared first, so that a flag found set later can only come from `set_cur`.
  for (auto& f : p._floors) f->_rooms_dirty = false;
  EXPECT_EQ(p.set_cur(0), 0);
  EXPECT_FALSE(p._floors[0]->_rooms_dirty);
  EXPECT_EQ(p.set_cur(99), 2);
  EXPECT_TRUE(p._floors[2]->_rooms_dirty);
}

TEST(Storeys, AddDeleteMove) {
  M::Project p;
  EXPECT_EQ(p.add_floor(), 1);
  EXPECT_EQ(p._floors[1]->level, 2);
  EXPECT_EQ(p.floor_name(1), "二层");
  EXPECT_EQ(p.cur, 1);
  M::Floor* bottom = p._floors[0].get();
  // Inserting at 0 pushes the old bottom storey up to level 2. The name is stored with its blanks;
  // `floor_name` trims when reading.
  EXPECT_EQ(p.add_floor(false, 0, std::string(" 地下室 ")), 0);
  EXPECT_EQ(p._floors[0]->name, " 地下室 ");
  EXPECT_EQ(p._floors[1].get(), bottom);
  EXPECT_EQ(bottom->level, 2);
  EXPECT_EQ(p.add_floor(false, 99), 3);

  M::Project one;
  // The last remaining storey cannot be deleted.
  EXPECT_FALSE(one.del_floor());
  // Deleting index 1 of three: the storey above becomes current at level 2.
  auto three = storeys({0, 0, 0});
  M::Floor* top = three._floors[2].get();
  EXPECT_TRUE(three.del_floor(1));
  EXPECT_EQ(three._floors[1].get(), top);
  EXPECT_EQ(top->level, 2);
  EXPECT_EQ(three.cur, 1);
  three.cur = 1;
  // Without an index the current storey goes. It was the top one, so `cur` falls back from 1 to 0.
  EXPECT_TRUE(three.del_floor());
  EXPECT_EQ(three.cur, 0);

  auto two = storeys({0, 0});
  M::Floor* a = two._floors[0].get();
  EXPECT_TRUE(two.move_floor(0, 1));
  EXPECT_EQ(two._floors[1].get(), a);
  EXPECT_EQ(a->level, 2);
  // The current index follows the moved storey.
  EXPECT_EQ(two.cur, 1);
  EXPECT_FALSE(two.move_floor(1, 1));
  EXPECT_FALSE(two.move_floor(0, 0));
  auto tri = storeys({1, 2, 3});
  M::Floor* mid = tri._floors[1].get();
  // The two storeys trade places and the middle one stays put: heights 1, 2, 3 become 3, 2, 1,
  // where a shift would give 2, 3, 1.
  EXPECT_TRUE(tri.move_floor(0, 2));
  EXPECT_EQ(tri._floors[1].get(), mid);
  EXPECT_EQ(tri._floors[0]->h, 3);
}

TEST(Storeys, SetFloorProp) {
  M::Project p;
  // No index means the current storey. Here the name is trimmed before storing, unlike in
  // `add_floor`.
  M::Floor& f = p.set_floor_prop(std::nullopt, std::string("  顶层 "), Value(2800), false);
  EXPECT_EQ(f.name, "顶层");
  EXPECT_EQ(f.h, 2800.0);
  EXPECT_FALSE(f.visible);
  // Unusable heights are stored as 0, which `floor_h` reads as 3000. A null value counts as a
  // given height, not as an omitted argument.
  for (const Value& h : {Value(-5), Value("tall"), Value(), Value(std::nan(""))}) {
    p.set_floor_prop(0, std::nullopt, h);
    EXPECT_EQ(f.h, 0.0) << h.dump();
  }
  p.set_floor_prop(0, std::string("  "));
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(&p.set_floor_prop(), &f);
}

TEST(Storeys, IterFloorsAndItems) {
  auto p = storeys({0, 0, 0});
  auto fl = p.iter_floors();
  ASSERT_EQ(fl.size(), 3u);
  EXPECT_EQ(fl[2].first, 2);
  EXPECT_EQ(fl[2].second, p._floors[2]);
  EXPECT_TRUE(p.iter_furnitures().empty());
  auto item = std::make_shared<M::FurnitureItem>(M::FurnitureItem{.key = "a", .cx = 0, .cy = 0});
  // The item sits on storey 1 while storey 0 is current, so finding it shows that
  // `iter_furnitures` looks beyond the current storey.
  p._floors[1]->furnitures.push_back(item);
  EXPECT_EQ(p.iter_furnitures(), std::vector<std::shared_ptr<M::FurnitureItem>>{item});
}

TEST(Storeys, CopyRenewsEveryUidAndKeepsLinksInsideTheCopy) {
  M::Project p;
  p._seq = 100;
  auto wa = wall(0, 0, 4000, 0, "a");
  auto wb = wall(4000, 0, 4000, 3000, "b");
  wa->openings.push_back(std::make_shared<M::Opening>(M::Opening{.kind = "door", .s = 100, .width = 900, .uid = "o1"}));
  p.walls() = {wa, wb};
  auto pillar = std::make_shared<M::FurnitureItem>(M::FurnitureItem{.key = "pillar", .cx = 0, .cy = 0, .uid = "f1"});
  auto beam = std::make_shared<M::FurnitureItem>(M::FurnitureItem{.key = "beam", .cx = 2000, .cy = 0, .uid = "f2"});
  beam->group = "f1";
  // `u1` points to an item and `u2` to a wall, so both kinds of uid must be translated. The text
  // under `below` is no link and must survive unchanged.
  beam->attrs = {{"span", {{"k1", "p"}, {"u1", "f1"}, {"k2", "w"}, {"u2", "b"}, {"inset1", 0.0}}},
                 {"host", {{"wall", "a"}, {"s", 100.0}}},
                 {"below", "wall"}};
  auto legacy = std::make_shared<M::FurnitureItem>(M::FurnitureItem{.key = "beam", .cx = 0, .cy = 0, .uid = "f3"});
  // The older span form names its walls in `w1` and `w2`, without the kind fields.
  legacy->attrs = {{"span", {{"w1", "a"}, {"w2", "b"}, {"inset", 50}}}};
  p.furnitures() = {pillar, beam, legacy};
  p.free_parts().push_back(std::make_shared<M::FreePart>(M::FreePart{.part = "door", .cx = 0, .cy = 0, .uid = "x"}));
  p.texts().push_back(std::make_shared<M::TextNote>(M::TextNote{.text = "t", .cx = 0, .cy = 0, .uid = "y"}));
  p.dims().push_back(std::make_shared<M::DimNote>(M::DimNote{.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 0, .uid = "z"}));
  // The first two keys name the same walls in opposite order and will collide once sorted. `x` is
  // the uid of the free part above, and the third key also has an empty piece.
  p.room_data() = {{"a,b", {{"name", "甲"}}},
                   {"b,a", {{"name", "乙"}}},
                   {"a,,x", {{"name", "丙"}}},
                   {"", {{"name", "丁"}}},
                   {"f3", {{"name", "环梁房"}}}};
  p.floor().name = "一层";
  p.floor().h = 2800;

  EXPECT_EQ(p.add_floor(true), 1);
  M::Floor& c = *p._floors[1];
  M::Floor& src = *p._floors[0];
  // The name is left blank, so the copy does not repeat 一层 and can be named from its own level.
  EXPECT_EQ(c.name, "");
  EXPECT_EQ(c.h, 2800.0);
  EXPECT_EQ(c.level, 2);
  // Counter order: walls with their openings, items, free parts, texts, dims.
  EXPECT_EQ(c.walls[0]->uid, "w101");
  EXPECT_EQ(c.walls[0]->openings[0]->uid, "o102");
  EXPECT_EQ(c.walls[1]->uid, "w103");
  EXPECT_EQ(c.furnitures[0]->uid, "f104");
  EXPECT_EQ(c.furnitures[1]->uid, "f105");
  EXPECT_EQ(c.furnitures[2]->uid, "f106");
  EXPECT_EQ(c.free_parts[0]->uid, "p107");
  EXPECT_EQ(c.texts[0]->uid, "t108");
  EXPECT_EQ(c.dims[0]->uid, "d109");
  // The source keeps its uids and links, nested attributes included, so the copy shares none of
  // these objects with it.
  EXPECT_EQ(src.walls[0]->uid, "a");
  EXPECT_EQ(src.furnitures[1]->attrs["span"]["u1"], "f1");

  // Links inside the copy follow the renewed uids.
  const Value& at = c.furnitures[1]->attrs;
  EXPECT_EQ(c.furnitures[1]->group, "f104");
  EXPECT_EQ(at["span"]["u1"], "f104");
  EXPECT_EQ(at["span"]["u2"], "w103");
  EXPECT_EQ(at["host"]["wall"], "w101");
  EXPECT_EQ(at["below"], "wall");
  EXPECT_EQ(c.furnitures[2]->attrs["span"]["w1"], "w101");
  EXPECT_EQ(c.furnitures[2]->attrs["span"]["w2"], "w103");

  // Room keys are rewritten and sorted like room keys; the later of two equal keys wins.
  std::string keys;
  for (auto it = c.room_data.begin(); it != c.room_data.end(); ++it)
    keys += it.key() + "=" + it->at("name").get<std::string>() + ";";
  // `a,b` and `b,a` both become `w101,w103`; the later value 乙 wins but keeps the first position.
  // `a,,x` loses its empty piece, and `x` stays as written although the free part became `p107`.
  EXPECT_EQ(keys, "w101,w103=乙;w101,x=丙;=丁;f106=环梁房;");
  EXPECT_TRUE(c._rooms_dirty);
  EXPECT_EQ(p.cur, 1);
}

TEST(Storeys, ReadOnlyViewsClampWithoutWriting) {
  auto p = storeys({0, 0});
  p.cur = 5;
  // The const reference selects the overloads that clamp for the lookup alone, so `cur` stays at
  // 5.
  const M::Project& view = p;
  EXPECT_EQ(&view.floor(), p._floors[1].get());
  EXPECT_EQ(&view.floor_at(-2), p._floors[0].get());
  EXPECT_EQ(p.cur, 5);
  M::Project empty;
  empty._floors.clear();
  // The cast matters: called on the mutable object, `floor()` would add a storey to the empty
  // list.
  EXPECT_EQ(static_cast<const M::Project&>(empty).floor().name, "一层");
  EXPECT_TRUE(empty._floors.empty());
}

TEST(ProjectCore, WallFinishFallsBackToTheProjects) {
  M::Project p;
  p.wall_mat = "paint_white";
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 1, .y2 = 0};
  // A wall without its own finish takes the project's; once `mat` is set it wins.
  EXPECT_EQ(w.wall_mat_key(p), "paint_white");
  w.mat = "brick";
  EXPECT_EQ(w.wall_mat_key(p), "brick");
}
