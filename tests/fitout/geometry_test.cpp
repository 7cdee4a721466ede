// Placement geometry: footprint tests, room edges, height rules, priority,
// passage and door blocking, walk routes and anchors.

#include "autogen/anchors.h"
#include "autogen/heights.h"
#include "autogen/placement_services.h"
#include "autogen/priority.h"
#include "autogen/routes.h"
#include "autogen/specs.h"
#include "fitout_fixture.h"
#include "geom/polygon.h"

#include "data/mesh_hooks.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace A = orvu::autogen;
namespace G = orvu::geom;
using orvu::Value;

namespace {

// Sizes are half extents: box("a", 0, 0, 100, 100) covers -100 to 100 on both axes. Rotation,
// height, face, flat flag and core keep their defaults unless a test sets them.
A::Rect box(const std::string& key, double cx, double cy, double hx, double hy) {
  A::Rect r;
  r.key = key;
  r.cx = cx;
  r.cy = cy;
  r.hx = hx;
  r.hy = hy;
  return r;
}

}  // namespace

TEST(FitoutFootprint, OverlapSamplesAndFacing) {
  // a ends at x = 100 exactly where b begins, so the sign of the margin alone decides the next
  // three results.
  const A::Rect a = box("a", 0, 0, 100, 100), b = box("b", 200, 50, 100, 100);
  EXPECT_FALSE(A::_overlap(a, b));  // touching
  EXPECT_TRUE(A::_overlap(a, b, 0.1));
  EXPECT_FALSE(A::_overlap(a, b, -10));
  // The boxes share 200 - 189 = 11 along x, which is more than the 10 that the negative margin
  // forgives.
  EXPECT_TRUE(A::_overlap(a, box("c", 189, 0, 100, 100), -10));
  // The gap along y is 400 - 200 = 200, beyond the margin of 100.
  EXPECT_FALSE(A::_overlap(a, box("d", 50, 400, 100, 100), 100));
  const auto s = A::_samples(box("s", 0, 0, 100, 50));
  // The order of the samples is fixed here at both ends: the lowest corner first and the centre
  // last.
  EXPECT_EQ(s.front(), (G::Point{-100, -50}));
  EXPECT_EQ(s.back(), (G::Point{0, 0}));
  const A::Rect dz = box("__door__", 0, 3000, 450, 450);
  EXPECT_TRUE(A::_faces_pt(0, 2999.5, {0, -1}, dz));   // on the centre: any direction
  EXPECT_TRUE(A::_faces_pt(0, 0, {0, 1}, dz));
  EXPECT_FALSE(A::_faces_pt(0, 0, {0, -1}, dz));       // behind
  // The distance limit is exclusive, so a target at 3000 with a limit of 3000 is not faced.
  EXPECT_FALSE(A::_faces_pt(0, 0, {0, 1}, dz, 0.82, 3000.0));  // exactly far
  const double c = 0.82;
  // The direction is a unit vector whose y part is c, and the target lies straight along y, so the
  // cosine equals the limit; equality does not count as facing.
  EXPECT_FALSE(A::_faces_pt(0, 0, {std::sqrt(1 - c * c), c}, box("z", 0, 1000, 1, 1)));  // cosine exactly cos_min
}

TEST(FitoutEdges, EdgesInsetAndZoneHits) {
  // The first corner is repeated at the end, and the zero-length edge this makes must not be
  // returned.
  const G::Ring rect{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}};
  const auto e = A::_edges(rect);
  ASSERT_EQ(e.size(), 4u);
  // The same room with its corners in reverse order: the normals must still point inwards, so a
  // point 10 from the middle of each edge has to land inside.
  G::Ring cw(rect.rbegin(), rect.rend());
  for (const auto& edge : A::_edges(cw)) {
    const G::Point mid = edge.a + edge.u * (edge.len / 2) + edge.n * 10.0;
    EXPECT_TRUE(mid.x > 0 && mid.x < 4000 && mid.y > 0 && mid.y < 3000);
  }
  const G::Ring ell{{0, 0}, {3000, 0}, {3000, 1000}, {1000, 1000}, {1000, 3000}, {0, 3000}};
  EXPECT_EQ(A::_edges(ell).size(), 6u);
  const auto in = A::_inset({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, 25);
  ASSERT_TRUE(in);
  // A margin of 25 on both sides takes 50 off each dimension. The absolute value makes the check
  // independent of the ring's direction.
  EXPECT_NEAR(std::fabs(G::polygon_area(*in)), 3950.0 * 2950.0, 1e-6);
  // A square of 200 x 200 would be left, yet no ring is returned: an inset can fail before the
  // room has shrunk to nothing.
  EXPECT_FALSE(A::_inset({{0, 0}, {600, 0}, {600, 600}, {0, 600}}, 200));
  EXPECT_FALSE(A::_inset({{0, 0}, {0.5, 0}, {0.5, 0.5}}, 0.1));

  const A::Edge edge{{0, 0}, {1, 0}, {0, 1}, 4000};
  struct Case {
    double cx, cy;
    bool hit;
  };
  // Along the edge the zone's centre decides, with 100 allowed past either end, limit included:
  // -100 hits and -100.5 does not, although the box there still reaches 349.5 along the wall.
  // Across the wall a centre 250 behind it hits and one 300 behind does not.
  for (const Case& c : {Case{1000, 600, true}, Case{1000, 1400, false}, Case{1000, -300, false},
                        Case{1000, -250, true}, Case{-100, 0, true}, Case{4100, 0, true}, Case{-100.5, 0, false},
                        Case{4100.5, 0, false}})
    EXPECT_EQ(A::_edge_zone_hits(edge, {box("z", c.cx, c.cy, 450, 600)}), c.hit) << c.cx << "," << c.cy;
  EXPECT_FALSE(A::_edge_zone_hits(edge, {}));
  // Kinds with a suffix count as their base kind, while an empty kind is no door.
  EXPECT_TRUE(A::_is_door_kind("opening_arch"));
  EXPECT_FALSE(A::_is_door_kind(""));
  EXPECT_TRUE(A::_is_win_kind("window_louver"));
  EXPECT_FALSE(A::_is_win_kind("door"));
  // The argument is the inward normal, so the name is that of the opposite side: a wall whose
  // normal points to +x is the left one. With y growing downwards, a normal of +y means the top
  // wall.
  EXPECT_EQ(A::_edge_side_name({1, 0}), "左");
  EXPECT_EQ(A::_edge_side_name({-1, 0}), "右");
  EXPECT_EQ(A::_edge_side_name({0, 1}), "上");
  EXPECT_EQ(A::_edge_side_name({0, -1}), "下");
  // The larger component decides, here 0.8 along y; a zero vector falls through to the last case.
  EXPECT_EQ(A::_edge_side_name({0.6, 0.8}), "上");
  EXPECT_EQ(A::_edge_side_name({0, 0}), "右");
}

TEST(FitoutHeights, LightSpansAndWalkingUnder) {
  orvu::test::empty_model_registry();
  // 599 and 600 sit on either side of the height limit for a light item, which is exclusive. The
  // curtain is light at 2000 high, so its category outweighs its height.
  orvu::test::register_model("lib_low_cab", "柜类", 800, 400, 599);
  orvu::test::register_model("lib_cab", "柜类", 800, 400, 600);
  orvu::test::register_model("lib_curtain", "窗帘", 800, 100, 2000);
  EXPECT_TRUE(A::_pass_light("lib_low_cab"));
  EXPECT_FALSE(A::_pass_light("lib_cab"));
  EXPECT_TRUE(A::_pass_light("lib_curtain"));
  // A key with no record falls back to this category and a height of 600, which is just too tall
  // to be light.
  EXPECT_EQ(A::_meta_of("lib_unknown_x"), (std::pair<std::string, double>{"其他", 600.0}));
  // A model replaced in the registry is read again.
  orvu::test::register_model("lib_cab", "柜类", 800, 400, 450);
  EXPECT_TRUE(A::_pass_light("lib_cab"));

  orvu::test::register_model("lib_h800", "柜类", 100, 100, 800);
  orvu::test::register_model("lib_h700", "柜类", 100, 100, 700);
  A::Rect lo = box("lib_h800", 0, 0, 1, 1), hi = box("lib_h700", 0, 0, 1, 1);
  // The lower item's top is at 800. The upper one may start 1 mm below that and still count as
  // separate, but not 1.5 mm.
  for (const auto& [z, sep] : std::vector<std::pair<double, bool>>{{800, true}, {799, true}, {798.5, false}}) {
    hi.z = z;
    EXPECT_EQ(A::_v_sep(lo, hi), sep) << z;
  }
  // The wall cabinet can be walked under by its key alone, without a z of its own; other items
  // need their underside at 1700 or more.
  A::Rect cab = box(A::_KIT_WALLCAB.data(), 0, 0, 1, 1);
  EXPECT_TRUE(A::_walk_under(cab));
  A::Rect shelf = box("lib_h700", 0, 0, 1, 1);
  shelf.z = 1699;
  EXPECT_FALSE(A::_walk_under(shelf));
  shelf.z = 1700;
  EXPECT_TRUE(A::_walk_under(shelf));
}

TEST(FitoutPriority, RanksAndAnchorsOneLevelDeep) {
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_bed", "床", 1800, 2000, 1000);
  orvu::test::register_model("lib_desk", "桌子", 1200, 600, 750);
  orvu::test::register_model("lib_lamp_x", "灯具", 100, 100, 100);
  EXPECT_EQ(A::furn_prio("lib_bed"), 1);
  EXPECT_EQ(A::furn_prio("lib_desk"), 2);
  EXPECT_EQ(A::furn_prio("lib_lamp_x"), 3);
  // None of these keys is registered, so the rank has to come from the key's text.
  EXPECT_EQ(A::furn_prio("lib_any_wardrobe_x"), 1);
  EXPECT_EQ(A::furn_prio("lib_gen_counter_u_dark"), 1);
  EXPECT_EQ(A::furn_prio("lib_round_wooden_table_01"), 1);

  Value bed = A::_spec("lib_bed"), ns = A::_spec("lib_gen_nightstand"), vase = A::_spec("lib_vase", "on:lib_desk"),
        desk = A::_spec("lib_desk"), own = A::_spec("lib_lamp_x");
  // A spec that names itself as its anchor must end the search and keep its own rank of 3.
  own["near"] = "lib_lamp_x";
  const std::vector<Value> room{vase, own, ns, desk, bed};
  EXPECT_EQ(A::furn_prio("lib_gen_nightstand", &ns, &room), 1);  // near "#床"
  // The vase takes the rank of the desk it stands on.
  EXPECT_EQ(A::furn_prio("lib_vase", &vase, &room), 2);
  EXPECT_EQ(A::furn_prio("lib_lamp_x", &own, &room), 3);
  const auto sorted = A::prio_specs(room);
  std::vector<std::string> keys;
  for (const auto& s : sorted) keys.push_back(s["key"].get<std::string>());
  // The input ranks are 2, 3, 1, 2, 1. Equal ranks keep their input order, so the nightstand stays
  // ahead of the bed although it is anchored to it, and sorting again changes nothing.
  EXPECT_EQ(keys, (std::vector<std::string>{"lib_gen_nightstand", "lib_bed", "lib_vase", "lib_desk", "lib_lamp_x"}));
  EXPECT_EQ(A::prio_specs(sorted), sorted);
  EXPECT_TRUE(A::prio_specs({}).empty());
  Value chair = A::_spec("lib_c", "around:#餐桌");
  // The tag is resolved to the key of a dining table in the list, and the chair itself is not
  // returned.
  EXPECT_EQ(A::_spec_anchor_keys(chair, {A::_spec("lib_gen_dining_round"), chair}),
            std::vector<std::string>{"lib_gen_dining_round"});
}

TEST(FitoutPassage, SlotsWallStripsAndDoorCores) {
  orvu::test::empty_model_registry();  // unknown keys: 600 high, not light
  const A::Rect r = box("a", 0, 0, 100, 100);
  struct Case {
    double dx;
    bool blocked;
  };
  // The gap is dx - 200. Gaps from 90 up to but not including 600 block, being too wide to be
  // closed and too narrow to walk through; 89.9, 600 and touching are free, and an overlap (dx =
  // 150) blocks.
  for (const Case& c : {Case{290, true}, Case{289.9, false}, Case{799.9, true}, Case{800, false}, Case{200, false},
                        Case{150, true}})
    EXPECT_EQ(A::_pass_blocked(r, {box("b", c.dx, 0, 100, 100)}), c.blocked) << c.dx;
  EXPECT_FALSE(A::_pass_blocked(r, {box("b", 500, 900, 100, 100)}));  // 700 apart along y
  // A flat item neither blocks nor is blocked, so it is tried in both roles.
  A::Rect rug = box("a", 0, 0, 100, 100);
  rug.flat = true;
  EXPECT_FALSE(A::_pass_blocked(rug, {box("b", 50, 0, 100, 100)}));
  EXPECT_FALSE(A::_pass_blocked(r, {rug}));
  EXPECT_FALSE(A::_door_blocked(r, {}, {}));

  const auto edges = A::_edges({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
  // The item's back is y - 100 from the wall. A strip of up to 120 is accepted as standing against
  // the wall and one of 600 or more as a passage; what lies between is dead space.
  for (const auto& [y, dead] : std::vector<std::pair<double, bool>>{{220, false}, {220.1, true}, {699.9, true}, {700, false}})
    EXPECT_EQ(A::_wall_gap_blocked(box("c", 2000, y, 300, 100), edges), dead) << y;
  // y = 400 lies inside the blocked range above, yet a list with a single edge gives no block, so
  // callers must pass the edges of the whole room.
  EXPECT_FALSE(A::_wall_gap_blocked(box("c", 2000, 400, 300, 100), {edges[0]}));

  // The zone is 700 to either side but its core just 450, and the core is what the depth of entry
  // is measured against.
  A::Rect door = box("__door__", 0, 500, 700, 450);
  door.core = std::make_shared<const A::Rect>(box("__door__", 0, 500, 450, 450));
  // Reaching 100 into the core along y (and further along x) is allowed, 100.1 is not.
  EXPECT_FALSE(A::_door_blocked(box("t", 0, 50, 300, 100), {}, {door}));
  EXPECT_TRUE(A::_door_blocked(box("t", 0, 50.1, 300, 100), {}, {door}));
  // The core passed as a zone has no core of its own and is then measured by its own extent.
  EXPECT_TRUE(A::_door_blocked(box("t", 0, 50.1, 300, 100), {}, {*door.core}));
}

TEST(FitoutRoutes, BandsRoutesAndPenalty) {
  EXPECT_TRUE(A::_route_bands({0, 0}, {0, 0}, 1000).empty());
  const auto one = A::_route_bands({0, 0}, {3000, 0}, 1000);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ((std::array{one[0].cx, one[0].cy, one[0].hx, one[0].hy}), (std::array{1500.0, 0.0, 1500.0, 500.0}));
  const auto l = A::_route_bands({0, 0}, {2000, 2000}, 1000);
  ASSERT_EQ(l.size(), 2u);
  // The route runs along x first and then down, so the second leg is centred at (2000, 1000).
  EXPECT_EQ((std::array{l[1].cx, l[1].cy, l[1].hx, l[1].hy}), (std::array{2000.0, 1000.0, 500.0, 1000.0}));
  const auto y = A::_route_bands({0, 0}, {400, 3000}, 1000);
  // Here the long y leg comes first. The closing leg is 400 long, so its half length of 200 is
  // raised to 500, half the route width, to keep the corner full size.
  EXPECT_EQ((std::array{y[1].cx, y[1].cy, y[1].hx, y[1].hy}), (std::array{200.0, 3000.0, 500.0, 500.0}));
  // A leg shorter than 1 mm gives no band; one of exactly 1 mm does.
  EXPECT_EQ(A::_route_bands({0, 0}, {0.9, 0}, 600).size(), 0u);
  EXPECT_EQ(A::_route_bands({0, 0}, {1.0, 0}, 600).size(), 1u);

  const G::Ring room{{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
  EXPECT_TRUE(A::room_routes(room, {}).empty());
  const auto d = [](double x, double y) { return box("__door__", x, y, 450, 450); };
  const auto r1 = A::room_routes(room, {d(500, 500)});
  for (const auto& [band, tag] : r1) EXPECT_EQ(tag, "main");
  const auto r3 = A::room_routes(room, {d(500, 500), d(5500, 500), d(500, 3500)});
  std::vector<std::string> tags;
  for (const auto& [band, tag] : r3) tags.push_back(tag);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), "main"), 4);  // (0,1) one leg, (0,2) one, (1,2) two
  EXPECT_EQ(tags.front(), "main");
  EXPECT_EQ(tags.back(), "sub");
  const A::Routes routes{{box("route", 0, 0, 500, 500), "main"}, {box("route", 0, 0, 500, 500), "sub"}};
  // The item lies on a main and a sub band at once and scores -300 in total. At x = 510 it spans
  // 500 to 520, so it just touches the bands and costs nothing.
  EXPECT_EQ(A::_route_penalty(box("x", 0, 0, 10, 10), routes), -300.0);
  EXPECT_EQ(A::_route_penalty(box("x", 510, 0, 10, 10), routes), 0.0);  // touching

  orvu::test::empty_model_registry();
  Value sp = A::_spec("lib_x");
  EXPECT_FALSE(A::_route_exempt("lib_x", sp));
  sp["z"] = 1000;
  // The height limit of 1000 is inclusive. An item standing on another and a ceiling lamp are
  // exempt without any z, while a floor lamp is not exempt even at 1500.
  EXPECT_TRUE(A::_route_exempt("lib_x", sp));
  sp["z"] = 999.9;
  EXPECT_FALSE(A::_route_exempt("lib_x", sp));
  EXPECT_TRUE(A::_route_exempt("lib_x", A::_spec("lib_x", "on:lib_desk")));
  EXPECT_TRUE(A::_route_exempt("lamp_ceil_round", A::_spec("lamp_ceil_round")));
  Value floor_lamp = A::_spec("lamp_floor_1");
  floor_lamp["z"] = 1500;
  EXPECT_FALSE(A::_route_exempt("lamp_floor_1", floor_lamp));
}

TEST(FitoutAnchors, FiledOnceByKeyCategoryAndDiningTable) {
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_table", "桌子", 1200, 800, 750);
  A::Anchors an;
  auto t1 = std::make_shared<A::Rect>(box("lib_table", 0, 0, 600, 400));
  auto t2 = std::make_shared<A::Rect>(box("lib_table", 9, 9, 600, 400));
  // At 619.9 the table is filed by key and category but is too low for the dining table entry,
  // which starts at 620.
  A::_anchor_put(an, "lib_table", t1, 619.9);
  EXPECT_FALSE(A::anchor_find(an, "#餐桌"));
  A::_anchor_put(an, "lib_table", t2, 620.0);
  // The first table filed keeps the key and category entries; the second one just fills the dining
  // entry that was still free.
  EXPECT_EQ(A::anchor_find(an, "lib_table"), t1);
  EXPECT_EQ(A::anchor_find(an, "#桌子"), t1);
  EXPECT_EQ(A::anchor_find(an, "#餐桌"), t2);
  EXPECT_EQ(A::anchor_find(an, "lib_tab"), t1);
  const auto h45 = A::_aabb_half(1000, 500, 45);
  // Half extents of the turned box: (1000 + 500) / 2 x 0.7071 = 530.33. At -30 degrees x is 500 x
  // 0.866 + 250 x 0.5 = 558.01, so the sign of the angle does not matter.
  EXPECT_NEAR(h45.first, 530.33, 0.01);
  const auto h30 = A::_aabb_half(1000, 500, -30);
  EXPECT_NEAR(h30.first, 558.01, 0.01);
  EXPECT_NEAR(h30.second, 466.51, 0.01);
  const std::vector<A::Rect> placed{box("lib_sofa_big", 0, 0, 1, 1), box("lib_sofa", 1, 1, 1, 1)};
  // An exact key wins over an earlier partial match; a partial key takes the first item that fits,
  // and an empty one finds nothing.
  EXPECT_EQ(A::_find_rect(placed, "lib_sofa"), &placed[1]);
  EXPECT_EQ(A::_find_rect(placed, "lib_so"), &placed[0]);
  EXPECT_FALSE(A::_find_rect(placed, ""));
}

TEST(FitoutFootprint, AnchorTopFollowsTheModelFile) {
  orvu::test::empty_model_registry();
  QTemporaryDir dir;
  const std::string path = QString(dir.path() + "/m.glb").toStdString();
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  double natural_h = 500.0;
  // The hook supplies the mesh size, so the one-byte file is never parsed as a model. It captures
  // natural_h by reference, which lets the test change the measured height later.
  orvu::data::set_measure_hook([&](const std::string&) { return orvu::data::MeshSize{1000, 1000, natural_h}; });
  const auto reg = [&](const char* fit) {
    orvu::data::_store_model("lib_m", Value{{"name", "m"}, {"cat", "桌子"}, {"kind", "model"}, {"path", path},
                                            {"w", 2000.0}, {"d", 1000.0}, {"h", 800.0}, {"fit", fit}});
  };
  reg("");
  EXPECT_EQ(A::_anchor_top_z("lib_m"), 500.0);  // uniform scale 1: the smaller of 2000/1000 and 1000/1000
  natural_h = 0.5;
  EXPECT_EQ(A::_anchor_top_z("lib_m"), 500.0);  // remembered
  reg("");                                      // the model registered again: measured again
  EXPECT_EQ(A::_anchor_top_z("lib_m"), 800.0);  // under 1 mm: the catalogue height
  reg("stretch");
  EXPECT_EQ(A::_anchor_top_z("lib_m"), 800.0);
  // An unregistered key gets the fallback height of 600.
  EXPECT_EQ(A::_anchor_top_z("lib_not_there"), 600.0);
  // The hook refers to a local variable and must be removed before the test returns, or a later
  // measurement would read a dead reference.
  orvu::data::set_measure_hook({});
}
