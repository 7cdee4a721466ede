// Placement helpers on the small plan (clear interior 100..3900 x 100..2900,
// walls 200 thick on the rectangle's lines): footprint and room queries,
// wall-face snapping, chairs, groups, copies, air-conditioner pairs, plants
// in holes and gates.

#include "canvas_ovl_fixture.h"

#include "autogen/dining_chairs.h"
#include "autogen/placement_services.h"
#include "models/project.h"
#include "models/room.h"

#include <QSignalSpy>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace A = orvu::autogen;

namespace {

// Items and models go straight into the project and the model store instead of through canvas
// actions, so a test decides exactly what the helper under test finds.
class Place : public OvlTest {
 protected:
  // The returned pointer is the same object the project holds, so moving, turning or regrouping an
  // item through it is seen by the canvas at once. Items are appended, and several tests rely on
  // that order when they index furnitures() or expect a first member.
  std::shared_ptr<M::FurnitureItem> add(const std::string& uid, const std::string& key, double cx, double cy,
                                        double w = 450, double d = 450) {
    auto f = item(uid, cx, cy, w, d);
    f->key = key;
    project.furnitures().push_back(f);
    return f;
  }
  std::shared_ptr<M::Room> room() { return project.rooms().front(); }
  void store(const std::string& key, Value rec) { D::_store_model(key, std::move(rec)); }
};

}  // namespace

// The arguments are width, depth, centre and rotation. With a depth of 400, a centre at y 300 puts
// the upper edge at 100, right on the wall face; 298.5 puts it at 98.5, past the tolerance.
TEST_F(Place, FootprintHitAllowsOneMillimetre) {
  C::Canvas& c = *canvas;
  EXPECT_FALSE(c._furn_footprint_hit(600, 400, 2000, 300, 0));    // on the face
  EXPECT_FALSE(c._furn_footprint_hit(600, 400, 2000, 299, 0));    // 1.0 mm in
  EXPECT_TRUE(c._furn_footprint_hit(600, 400, 2000, 298.5, 0));   // 1.5 mm in
  // Centred on the wall's own line and still no hit: once 1 mm is allowed on both sides, a 1.5 mm
  // width leaves nothing to test.
  EXPECT_FALSE(c._furn_footprint_hit(1.5, 400, 2000, 0, 0));      // thinner than 2 mm
  EXPECT_FALSE(c._furn_footprint_hit(600, 400, NAN, 0, NAN));
  project.walls().clear();
  // The wall geometry is derived from the project, so after a direct change to walls() it has to
  // be rebuilt before the query.
  c._regenerate();
  EXPECT_FALSE(c._furn_footprint_hit(600, 400, 2000, 0, 0));
}

TEST_F(Place, RoomAndCeiling) {
  C::Canvas& c = *canvas;
  EXPECT_EQ(c._room_at({2000, 1500}), room());
  EXPECT_FALSE(c._room_at({2000, 0}));  // inside the wall
  // Without a room the height is 2700. The walls of 2400 below do not pull it under that, while
  // walls of 3000 do raise it.
  EXPECT_EQ(c._ceil_h(nullptr), 2700.0);
  for (const auto& w : project.walls()) w->height = 2400.0;
  EXPECT_EQ(c._ceil_h(room().get()), 2700.0);
  for (const auto& w : project.walls()) w->height = 3000.0;
  // A copy, so the ceiling set here stays off the project's own room. That room then shows the
  // fallback to project.ceil further down, with the same result: 3000 - 120 = 2880.
  M::Room r = *room();
  r.ceil = "ceil_flat";  // hangs 120 mm
  EXPECT_EQ(c._ceil_h(&r), 2880.0);
  project.ceil = "ceil_flat";
  EXPECT_EQ(c._ceil_h(room().get()), 2880.0);
}

TEST_F(Place, NearestFaceItemsAndExtents) {
  C::Canvas& c = *canvas;
  // The default reach is shorter than 950 mm, so the same point finds the top wall only when a
  // reach of 1000 is passed.
  EXPECT_FALSE(c._furn_face_near({2000, 1050}));  // 950 from the top face
  const auto f = c._furn_face_near({2000, 1050}, 1000.0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->wall->uid, "wT");
  EXPECT_NEAR(f->dist, 950.0, 1e-9);
  EXPECT_NEAR(f->a.y, 100.0, 1e-9);
  EXPECT_FALSE(c._furn_face_near({2000, 0}));  // in no room's clear outline

  add("a", "lib_x", 500, 500);
  // At x 9000 this item lies outside the room: it counts in the unfiltered list but not in the
  // room's. The prefix filter drops it too, as "cab" does not start with "lib_".
  add("b", "cab", 9000, 500);
  add("c", "lib_y", 600, 600);
  EXPECT_EQ(c._furn_items_of().size(), 3u);
  EXPECT_EQ(c._furn_items_of(std::string("lib_")).size(), 2u);
  EXPECT_EQ(c._furn_items_of({}, {}, room().get()).size(), 2u);
  // A room with no outline contains nothing, so filtering by it gives an empty list and not the
  // unfiltered one.
  M::Room empty;
  EXPECT_TRUE(c._furn_items_of({}, {}, &empty).empty());

  // Half extents of a 1200 x 600 item. A quarter turn either way swaps 600 x 300 to 300 x 600, and
  // 45.7 is already treated as sideways. The rotation loses its fraction (45.7 gives 45) but keeps
  // its sign, so -180 is not turned into 180; NaN reads as 0.
  struct Case {
    double rot;
    double hx, hy;
    long long r;
  };
  auto t = item("t", 0, 0, 1200, 600);
  for (const Case& k : {Case{90, 300, 600, 90}, Case{45.7, 300, 600, 45}, Case{180, 600, 300, 180},
                        Case{-180, 600, 300, -180}, Case{-90, 300, 600, -90}, Case{NAN, 600, 300, 0}}) {
    t->rot = k.rot;
    const auto e = c._furn_rect_of(*t);
    EXPECT_EQ(e.hx, k.hx) << k.rot;
    EXPECT_EQ(e.hy, k.hy) << k.rot;
    EXPECT_EQ(e.rot, k.r) << k.rot;
  }
}

// Snapping depends on the model's category: the two wall categories snap, the sofa does not, even
// 200 mm from the face. The rotation follows the wall: top 0, right 90, bottom 180, left 270.
TEST_F(Place, WallFaceSnap) {
  C::Canvas& c = *canvas;
  store("tvw", Value{{"name", "背景墙"}, {"cat", "电视墙"}, {"fit", "stretch"}, {"w", 2400.0}, {"d", 300.0}});
  store("art", Value{{"name", "造型墙"}, {"cat", "造型"}, {"w", 2000.0}, {"d", 100.0}});
  store("sofa", Value{{"name", "沙发"}, {"cat", "沙发"}, {"w", 2000.0}, {"d", 900.0}});
  const auto top = c._snap_furn_wall("tvw", {2000, 900});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->x, 2000, 1e-9);
  // Face at y 100, a gap of 6, then half the depth of 300, which puts the centre at 256.
  EXPECT_NEAR(top->y, 100 + 6 + 150, 1e-9);
  EXPECT_EQ(top->rot, 0.0);
  // A stretching model takes the length of the face less 10 mm, whatever its stored width of 2400.
  EXPECT_NEAR(top->w, 3790, 1e-9);  // the face runs 3800 mm
  EXPECT_EQ(c._snap_furn_wall("art", {3500, 1500})->rot, 90.0);  // right wall, room to its left
  EXPECT_EQ(c._snap_furn_wall("art", {400, 1500})->rot, 270.0);
  EXPECT_EQ(c._snap_furn_wall("art", {2000, 2600})->rot, 180.0);
  // A width of 0 means the snap proposes none, so the caller must not read it as a size.
  EXPECT_EQ(c._snap_furn_wall("art", {2000, 900})->w, 0.0);  // not stretching
  EXPECT_FALSE(c._snap_furn_wall("tvw", {2000, 1050}));       // 950 from every face
  EXPECT_FALSE(c._snap_furn_wall("tvw", {2000, 0}));          // on the wall
  EXPECT_FALSE(c._snap_furn_wall("sofa", {2000, 300}));
  // A width already chosen by the user switches stretching off, even for a model marked "stretch";
  // the snap itself still succeeds.
  c.pending_furn_w = 2000.0;
  EXPECT_EQ(c._snap_furn_wall("tvw", {2000, 900})->w, 0.0);  // the user's width stands
}

// A garden wall south of the house runs on the line of a point inside the
// room, 150 mm from it where the room's own left face is 350 mm away: the
// snap keeps to the room under the pointer. An imported model keeps its own
// height; a catalogue feature wall rises to the ceiling.
TEST_F(Place, WallFaceSnapStaysInTheRoomAndKeepsAnImportsHeight) {
  C::Canvas& c = *canvas;
  project.walls().push_back(cwall(500, -5000, 500, -2800, "garden"));
  c._regenerate();
  store("chair", Value{{"name", "chair"}, {"cat", "电视墙"}, {"user", true}, {"kind", "model"},
                       {"w", 450.0}, {"d", 450.0}, {"h", 820.0}});
  store("tvw", Value{{"name", "背景墙"}, {"cat", "电视墙"}, {"w", 2400.0}, {"d", 300.0}, {"h", 2500.0}});
  // A reference into the room, taken after _regenerate() so that it shows the outline the snaps
  // below work with.
  const G::Ring& inside = room()->interior;
  // Points near the left face, near a corner, near the opposite corner and near the top face, so
  // that more than one wall competes for the snap.
  for (const G::Point& pt : {G::Point{450, 1500}, G::Point{450, 300}, G::Point{3600, 2600}, G::Point{2000, 400}}) {
    for (const char* key : {"chair", "tvw"}) {
      const Value r = c._furn_snap(key, pt, 0);
      ASSERT_TRUE(orvu::truthy(r)) << key << " " << pt.x << "," << pt.y;
      const G::Point at{orvu::get(r, "cx").get<double>(), orvu::get(r, "cy").get<double>()};
      EXPECT_TRUE(G::point_in_poly(at, inside)) << key << " at " << at.x << "," << at.y;
      // No "h" in the result leaves the model's own 820 in force. The catalogue wall gets the
      // ceiling height in place of its stored 2500.
      if (std::string(key) == "chair") {
        EXPECT_FALSE(r.contains("h")) << r.dump();
      } else {
        EXPECT_EQ(orvu::get(r, "h").get<double>(), c._ceil_h(room().get()));
      }
    }
  }
  EXPECT_EQ(orvu::get(c._furn_snap("chair", {450, 1500}, 0), "rot").get<double>(), 270.0);  // the room's left face
}

TEST_F(Place, ChairsJoinTheTablesGroup) {
  C::Canvas& c = *canvas;
  store("lib_gen_dining_square", Value{{"name", "方餐桌"}, {"cat", "餐桌"}, {"w", 900.0}, {"d", 900.0}});
  store("lib_gen_dining_chair", Value{{"name", "餐椅"}, {"cat", "餐椅"}, {"w", 450.0}, {"d", 450.0}});
  const auto sofa = add("s", "sofa", 800, 800);
  // Not a dining table: no chairs, and the item is not put into a group of its own either.
  EXPECT_EQ(c._auto_chairs(sofa), 0);
  EXPECT_TRUE(sofa->group.empty());
  const auto t = add("T", "lib_gen_dining_square", 2000, 1500, 900, 900);
  // Read before the call because new chairs take their uids from this counter: the first is "f"
  // followed by seq + 1.
  const auto seq = project._seq;
  EXPECT_EQ(c._auto_chairs(t), 6);
  // The group is named after the table's uid, and the table itself joins it.
  EXPECT_EQ(t->group, "T");
  ASSERT_EQ(project.furnitures().size(), 8u);
  // Index 0 is the sofa and 1 the table, so the six chairs start at index 2.
  for (int i = 0; i < 6; ++i) {
    const auto& ch = project.furnitures()[2 + i];
    EXPECT_EQ(ch->group, "T");
    EXPECT_EQ(ch->uid, "f" + std::to_string(seq + 1 + i));
  }
  EXPECT_EQ(C::Canvas::_furn_plan("no_such_key"), "");
}

TEST_F(Place, ChairsKeepTheDoorZoneFree) {
  C::Canvas& c = *canvas;
  store("lib_gen_dining_square", Value{{"name", "方餐桌"}, {"cat", "餐桌"}, {"w", 900.0}, {"d", 900.0}});
  store("lib_gen_dining_chair", Value{{"name", "餐椅"}, {"cat", "餐椅"}, {"w", 450.0}, {"d", 450.0}});
  auto door = std::make_shared<M::Opening>();
  door->kind = "door";
  door->s = 1550;
  door->width = 900;
  for (const auto& w : project.walls())
    if (w->uid == "wT") w->openings.push_back(door);
  c._regenerate();
  const auto zones = A::door_zones(project, *room());
  // Without this the loop over the zones below would pass with nothing checked.
  ASSERT_FALSE(zones.empty());
  const auto t = add("T", "lib_gen_dining_square", 2000, 1300, 900, 900);  // two ring spots fall in the door core
  const int n = c._auto_chairs(t);
  // Spots in the door core are dropped and the rest still filled, so the count lies strictly
  // between 0 and the full ring of 6.
  EXPECT_GT(n, 0);
  EXPECT_LT(n, 6);
  // Starts at 1 to skip the table. The check is on the chair's centre, which must not lie strictly
  // inside the core's half extents; a chair's edge may still reach in.
  for (std::size_t i = 1; i < project.furnitures().size(); ++i) {
    const auto& ch = project.furnitures()[i];
    for (const auto& z : zones) {
      const A::Rect& core = A::_door_core(z);
      EXPECT_FALSE(std::fabs(ch->cx.value() - core.cx) < core.hx && std::fabs(ch->cy.value() - core.cy) < core.hy)
          << ch->cx.value() << "," << ch->cy.value();
    }
  }
}

TEST_F(Place, ChairsOfAnotherTablesSetBlock) {
  store("lib_gen_dining_square", Value{{"name", "方餐桌"}, {"cat", "餐桌"}, {"w", 900.0}, {"d", 900.0}});
  store("lib_gen_dining_chair", Value{{"name", "餐椅"}, {"cat", "餐椅"}, {"w", 450.0}, {"d", 450.0}});
  const auto t = add("T", "lib_gen_dining_square", 2000, 1500, 900, 900);
  // The full ring is the baseline: its first spot is where the extra chair is put, and later the
  // spot that must be absent.
  const auto ring = A::dining_chairs_for(project, *t);
  ASSERT_EQ(ring.size(), 6u);
  // A loose chair of the same model on a ring spot does not stop the chair there.
  const auto loose = add("L", "lib_gen_dining_chair", ring[0].cx, ring[0].cy);
  EXPECT_EQ(A::dining_chairs_for(project, *t).size(), 6u);
  // A chair of another table's set does.
  loose->group = "other";
  const auto again = A::dining_chairs_for(project, *t);
  EXPECT_LT(again.size(), 6u);
  // A spot is recognised by position within 1 mm, as the shorter list no longer has the same
  // indices.
  for (const auto& ch : again) EXPECT_FALSE(std::hypot(ch.cx - ring[0].cx, ch.cy - ring[0].cy) < 1.0);
}

TEST_F(Place, GroupsTurnTogetherOrNotAtAll) {
  C::Canvas& c = *canvas;
  store("lib_gen_dining_square", Value{{"name", "方餐桌"}, {"cat", "餐桌"}, {"w", 900.0}, {"d", 900.0}});
  // Added before the table on purpose, so that choosing the first member as pivot would give the
  // wrong item.
  const auto ch = add("C", "chair", 2000, 800);
  const auto t = add("T", "lib_gen_dining_square", 2000, 1500, 900, 900);
  const auto lone = add("L", "chair", 500, 500);
  ch->group = t->group = "T";
  ch->rot = 359.6;
  EXPECT_EQ(c._group_peers(nullptr).size(), 0u);
  EXPECT_EQ(c._group_peers(lone), (std::vector{lone}));
  const auto peers = c._group_peers(ch);
  ASSERT_EQ(peers.size(), 2u);
  EXPECT_EQ(c._group_pivot(peers), t);  // the table, though listed second
  // With no table among the members the first one in the list is the pivot.
  EXPECT_EQ(c._group_pivot({ch, lone}), ch);

  // A full turn changes nothing, so it reports false and leaves no undo step.
  EXPECT_FALSE(c._rotate_group(peers, 360));
  EXPECT_TRUE(c._undo.empty());
  EXPECT_TRUE(c._rotate_group(peers, 90));
  // One undo step covers the whole set, not one per member.
  EXPECT_EQ(c._undo.size(), 1u);
  // The chair sat 700 above the table's centre, offset (0, -700). A turn of 90 makes that (700,
  // 0), so it lands at 2000 + 700, 1500.
  EXPECT_EQ(ch->cx.value(), 2700.0);
  EXPECT_EQ(ch->cy.value(), 1500.0);
  EXPECT_TRUE(ch->rot.is_int());
  EXPECT_EQ(ch->rot.value(), 90.0);  // 449.6 mod 360, rounded
  EXPECT_EQ(c._last_status, QStringLiteral("整套餐桌椅已一起旋转 90°（R 可继续转）"));
  // The status shows the turn within 0 to 360, so -90 reads as 270.
  EXPECT_TRUE(c._rotate_group(peers, -90));
  EXPECT_EQ(c._last_status, QStringLiteral("整套餐桌椅已一起旋转 270°（R 可继续转）"));
  EXPECT_TRUE(c._rotate_group(peers, 22.5));
  // After a turn by a fraction the rotation is kept as a non-integer value; the whole-degree turn
  // above stored an integer.
  EXPECT_FALSE(ch->rot.is_int());
  EXPECT_EQ(c._last_status, QStringLiteral("整套餐桌椅已一起旋转 22.5°（R 可继续转）"));

  // Near the right wall the chair would turn into it: nothing moves, no undo step.
  t->cx = 3300;
  t->cy = 1500;
  t->rot = 0;
  ch->cx = 3300;
  ch->cy = 800;
  ch->rot = 0;
  // The turns above have left undo steps, so the refusal is checked against the current count and
  // not against zero.
  const auto undo = c._undo.size();
  // The chair would go from (3300, 800) to (4000, 1500), beyond the right face at 3900. One
  // blocked member refuses the turn for the whole set, the table included.
  EXPECT_FALSE(c._rotate_group(peers, 90));
  EXPECT_EQ(c._last_status, QStringLiteral("这套桌椅转过去会压到墙，已保持原样"));
  EXPECT_EQ(ch->cx.value(), 3300.0);
  EXPECT_EQ(t->rot.value(), 0.0);
  EXPECT_EQ(c._undo.size(), undo);

  // One member left: the group dissolves.
  std::erase(project.furnitures(), ch);
  c._prune_groups();
  EXPECT_TRUE(t->group.empty());
}

TEST_F(Place, CopiesFormAGroupOfTheirOwn) {
  C::Canvas& c = *canvas;
  store("lib_gate", Value{{"name", "大门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}, {"d", 300.0}});
  const auto t = add("T", "table", 2000, 1500, 900, 900);
  const auto ch = add("C", "chair", 2000, 800);
  t->group = ch->group = "T";
  ch->attrs = Value{{"auto", true}, {"ac_pair", "x"}};
  const auto seq = project._seq;
  // Called with the chair, yet the whole group is copied, in project order: the table gets the
  // first new uid and the chair the second.
  const auto res = c._copy_furn_group(ch);
  ASSERT_EQ(res.copies.size(), 2u);
  const std::string t2 = "f" + std::to_string(seq + 1), c2 = "f" + std::to_string(seq + 2);
  EXPECT_EQ(res.copies[0]->uid, t2);
  EXPECT_EQ(res.copies[1]->group, t2);  // the table's copy names the new group
  // The "auto" mark is not carried over to the copy, while other attributes are.
  EXPECT_EQ(res.copies[1]->attrs, (Value{{"ac_pair", "x"}}));
  EXPECT_EQ(ch->attrs, (Value{{"auto", true}, {"ac_pair", "x"}}));  // the source keeps its own
  EXPECT_EQ(project.furnitures().size(), 4u);

  const auto lone = add("X", "chair", 500, 500);
  lone->group = "gone";
  const auto r2 = c._copy_furn_group(lone);
  // No item has the uid "gone", so there is no copy to name the new group after; the old name plus
  // the copy's uid keeps it distinct from the source's group.
  EXPECT_EQ(r2.copies[0]->group, "gone#" + r2.copies[0]->uid);
  const auto gate = add("G", "lib_gate", 2000, 0);
  EXPECT_FALSE(c._furn_can_copy(gate));
  EXPECT_TRUE(c._copy_furn_group(gate).copies.empty());
  EXPECT_TRUE(c._copy_furn_group(nullptr).copies.empty());

  QSignalSpy sel(&c, &C::Canvas::selection_changed);
  C::DragState dr{.kind = "move_furn", .uid = "C", .copy = true};
  // The drag state is rewritten in place: uid moves from the source to its copy, so the rest of
  // the drag moves the copies and leaves the originals where they are.
  ASSERT_TRUE(c._start_copy_drag(dr));
  ASSERT_EQ(dr.base_group.size(), 2u);
  EXPECT_EQ(dr.uid, dr.base_group[1].uid);  // the pressed chair's copy
  EXPECT_EQ(c.selection->uid, dr.uid);
  EXPECT_EQ(sel.count(), 1);
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("已复制「")));
  C::DragState bad{.kind = "move_furn", .uid = "G", .copy = true};
  EXPECT_FALSE(c._start_copy_drag(bad));
  // A refused copy clears the flag, so the state no longer claims to be a copy drag.
  EXPECT_FALSE(bad.copy);
}

TEST_F(Place, AirConditionerPairs) {
  C::Canvas& c = *canvas;
  store("ac_in", Value{{"name", "壁挂机"}, {"cat", "空调"}, {"plan", "ac_wall"}, {"w", 900.0}, {"d", 200.0}});
  store("ac_out", Value{{"name", "外机"}, {"cat", "空调"}, {"plan", "ac_outdoor"}, {"w", 800.0}, {"d", 300.0}});
  const auto o1 = add("o1", "ac_out", 0, 0);
  EXPECT_EQ(c._ac_link_on_place(o1), QStringLiteral("图中暂无室内机可关联（摆入壁挂/柜机/吸顶等室内机后自动配对）"));
  // With no indoor unit to pair with there is only a message; nothing is written on the unit.
  EXPECT_TRUE(o1->attrs.empty());
  // An indoor unit exactly 10 m away pairs with the free outdoor unit.
  const auto i1 = add("i1", "ac_in", 10000, 0);
  EXPECT_EQ(c._ac_link_on_place(i1), QStringLiteral("已自动关联室外机「外机」（连管距离 10.0m ≤ 10m）"));
  // The link is stored on the outdoor unit and names the indoor one, even though the indoor unit
  // was placed last.
  EXPECT_EQ(orvu::get(o1->attrs, "ac_pair"), Value("i1"));
  EXPECT_EQ(c._ac_partner(*o1), i1);
  EXPECT_EQ(c._ac_pair_note(i1), QString());
  // Only 0.1 mm over the limit: the text still rounds to 10.0m, but the comparison uses the exact
  // distance.
  i1->cx = 10000.1;
  EXPECT_EQ(c._ac_pair_note(i1), QStringLiteral("注意：与室外机「外机」连管距离 10.0m 超过 10m 上限（连线已标红）"));
  // An outdoor unit pairs with the nearest indoor unit even when it is taken, and says when it is too far.
  const auto o2 = add("o2", "ac_out", 0, 0);
  // 20000.2 - 10000.1 leaves 10000.1 mm between the units, just past the limit again.
  o2->cx = 20000.2;
  EXPECT_TRUE(c._ac_link_on_place(o2).startsWith(QStringLiteral("已关联「壁挂机」，但连管距离 10.0m 超过 10m 上限")));
  EXPECT_EQ(orvu::get(o2->attrs, "ac_pair"), Value("i1"));
  // A pairing that names itself or a gone unit counts as none.
  o2->attrs = Value{{"ac_pair", "o2"}};
  EXPECT_FALSE(c._ac_partner(*o2));
  // Removes the links that name the given uid, so o1 loses its pairing while o2, which names
  // something else, keeps its attribute.
  c._ac_unlink({"i1"});
  EXPECT_FALSE(o1->attrs.contains("ac_pair"));
  EXPECT_EQ(orvu::get(o2->attrs, "ac_pair"), Value("o2"));
}

TEST_F(Place, PlantsGoBackAndCopiesOnTheirSourceGo) {
  C::Canvas& c = *canvas;
  store("lib_tree", Value{{"name", "桂花树"}, {"cat", "庭院绿植"}, {"kind", "model"}, {"w", 800.0}, {"d", 800.0}});
  const auto hole = add("h1", "hole_circle", 1000, 1000, 600, 600);
  add("h2", "hole_circle", 3000, 1000, 600, 600);
  const auto tree = add("t1", "lib_tree", 1000, 1000, 800, 800);
  // The point is about 224 mm from the hole's centre, inside its radius of 300.
  EXPECT_EQ(c._plant_spot("lib_tree", 1200, 1100).hole, hole);
  EXPECT_FALSE(c._plant_spot("chair", 1000, 1000).hole);
  // The last two arguments are the wanted position. No hole is there, so no x comes back; near the
  // second hole x becomes that hole's centre, 3000, and not the 2900 asked for.
  EXPECT_FALSE(c._plant_keep_in_hole(*tree, 1000, 1000, 2000, 2000).x);
  EXPECT_EQ(c._plant_keep_in_hole(*tree, 1000, 1000, 2900, 1100).x, 3000.0);

  // Dropped on open ground: back where the drag began.
  C::DragState dr{.kind = "move_furn", .uid = "t1", .plant_base = G::Point{1000, 1000}};
  tree->cx = 2000;
  // True means the drop was rejected and undone; false below means the plant stays where it was
  // dropped.
  EXPECT_TRUE(c._plant_drag_settle(dr));
  EXPECT_EQ(tree->cx.value(), 1000.0);
  EXPECT_EQ(c._last_status, QStringLiteral("庭院绿植只能栽种在地孔里，已退回原来的位置"));
  tree->cx = 3000;  // into the other hole: it stays
  EXPECT_FALSE(c._plant_drag_settle(dr));
  // Back on the first hole before the snapshot below is taken, so that the copy's source stands at
  // plant_base.
  tree->cx = 1000;

  // A Ctrl-drag copy dropped on open ground would go back onto its source: the copy goes instead.
  C::DragState cp{.kind = "move_furn", .start = c._snapshot(), .uid = "t1", .copy = true,
                  .plant_base = G::Point{1000, 1000}};
  ASSERT_TRUE(c._start_copy_drag(cp));
  const auto copy = c._find_furn(cp.uid);
  copy->cx = 2000;
  EXPECT_TRUE(c._plant_drag_settle(cp));
  EXPECT_EQ(project.furnitures().size(), 3u);
  // The snapshot was taken before the copy was made, so equality shows that nothing of the copy is
  // left in the project. The two holes and the source tree are the three items remaining.
  EXPECT_TRUE(M::value_eq(c._snapshot(), *cp.start));
  EXPECT_EQ(c.selection->uid, "t1");
}

TEST_F(Place, GateSpanAndPosition) {
  C::Canvas& c = *canvas;
  store("lib_gate_3000", Value{{"name", "铁艺大门"}, {"cat", "大门"}, {"kind", "model"}, {"w", 3000.0}, {"d", 300.0}});
  c.place_furniture_mode("lib_gate_3000");
  EXPECT_DOUBLE_EQ(c._gate_span_now(), 3000 - 2 * 420.0);
  // Zero and NaN count as no choice and give the model's own 2160; other values are held between
  // 900 and 9000.
  for (const auto& [set, want] : {std::pair{0.0, 2160.0}, {10000.0, 9000.0}, {500.0, 900.0}, {NAN, 2160.0}}) {
    c.pending_gate_span = set;
    EXPECT_DOUBLE_EQ(c._gate_span_now(), want) << set;
  }
  // Back to the default span of 2160, whose half, 1080, is used in the position checks below.
  c.pending_gate_span.reset();
  auto shortw = std::make_shared<M::Wall>();
  shortw->uid = "s";
  shortw->x1 = 10000;
  shortw->x2 = 10800;
  project.walls().push_back(shortw);
  c._regenerate();
  // The result is the gate's centre along the wall. The wall is shorter than the span, so the
  // pointer at 700 has no say and the centre is 800 / 2.
  EXPECT_DOUBLE_EQ(c._gate_snap_s(*shortw, {10700, 0}), 400.0);  // the whole 800 mm wall
  // The pointer is past the end of the 4000 mm wall, so the centre stops half a span before it, at
  // 2920.
  EXPECT_DOUBLE_EQ(c._gate_snap_s(*project.walls()[0], {9000, -100}), 4000.0 - 1080.0);
  // The preview reads the pointer position from ghost, so it must be set before drawing.
  c.ghost = G::Point{10400, 0};
  QImage img = blank();
  QPainter p(&img);
  c._apply_view(p);
  c._draw_gate_preview(p, shortw);
  p.end();
  // The status reports the width that fits the wall, 800, and not the 2160 asked for.
  EXPECT_TRUE(c._last_status.contains(QStringLiteral("当前净宽 800mm")));
}
