/*
 * Checks the record that geometry() builds from a project: which rooms are covered, how the
 * outline is split into parts, the eave and ridge heights, the notes for the user and the cache
 * behind it. geometry() reports failure through ok and why in the record, so the tests look at ok
 * first. Built parts are shared between records through a cache of at most three entries, keyed by
 * a signature of the inputs; comparing parts compares pointers and so tells a cached roof from a
 * rebuilt one. The cache outlives a single project, so tests compare its size with an earlier
 * reading or push entries out on purpose. The design tests call the helpers for wall tops and
 * notes directly.
 */
#include "roof/consts.h"
#include "roof/design.h"
#include "roof/geometry.h"
#include "roof/params.h"

#include "base/errors.h"
#include "core/rooms/room_walls.h"
#include "houses.h"
#include "data/roofs.h"
#include "models/project.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace RF = orvu::roof;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;
using RF::Ring;

namespace {

void make_court_house(M::Project& p) { orvu::testing::roof_court_house(p); }

// Gives the first room whose outline holds the point, or null if none does, so the result needs a
// check before use.
std::shared_ptr<M::Room> room_at(M::Project& p, double x, double y) {
  for (const auto& r : p.rooms())
    if (orvu::geom::point_in_poly({x, y}, r->polygon)) return r;
  return nullptr;
}

}  // namespace

// The reasons come in order: first no style chosen, then a style but no room to cover. Turning all
// rooms into terraces ends in that same second message.
TEST(RoofGeometry, Failures) {
  M::Project p("x");
  const RF::RoofRecordPtr none = RF::geometry(p);
  EXPECT_FALSE(none->ok);
  EXPECT_EQ(none->why, "还没选屋顶款式（右栏「方案」→ 屋顶）");
  p.roof = Value{{"style", "roof_hip"}};
  EXPECT_FALSE(RF::geometry(p)->ok);
  EXPECT_TRUE(RF::geometry(p)->why.starts_with("这一层没有要盖顶的房间"));
  orvu::testing::roof_l_house(p);
  for (const auto& r : p.rooms()) p.set_room_prop(*r, {.type = Value("露台")});
  EXPECT_TRUE(RF::geometry(p)->why.starts_with("这一层没有要盖顶的房间"));
}

TEST(RoofGeometry, LHouseVolumesNotesAndEave) {
  M::Project p("x");
  orvu::testing::roof_l_house(p);
  p.roof = Value{{"style", "roof_cn_xieshan"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok) << g->why;
  ASSERT_EQ(g->parts.size(), 2u);
  EXPECT_EQ(g->covers.size(), 2u);
  EXPECT_TRUE(g->skipped.empty());
  EXPECT_TRUE(g->holes.empty());
  // The wing's eave sits 300 below the main part's. The combined record takes the lowest eave and
  // the highest ridge of its parts.
  EXPECT_EQ(g->parts[0]->z_wall, 3000.0);
  EXPECT_EQ(g->parts[1]->z_wall, 2700.0);
  EXPECT_EQ(g->z_wall, 2700.0);
  EXPECT_EQ(g->ridge_z, std::max(g->parts[0]->ridge_z, g->parts[1]->ridge_z));
  EXPECT_EQ(g->parts[1]->part_k, 1);
  EXPECT_EQ(g->part_k, 0);
  EXPECT_EQ(g->meta, g->parts[0]->meta);
  EXPECT_EQ(g->p, RF::params(p));
  EXPECT_EQ(g->parts[0]->p["style"], "roof_cn_xieshan");
  EXPECT_EQ(g->members.size(), 4u);
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) EXPECT_TRUE(g->members.count(k)) << k;
  // One note on the split, one for each of the two parts and one on the covered rooms.
  ASSERT_EQ(g->design.size(), 4u);
  EXPECT_EQ(g->design[0].text,
            "户型轮廓有凹角 ⇒ 拆成 **2 个体量**分别做顶（各体量沿自己的长向起脊，相交处由主屋山墙挡水）");
  EXPECT_TRUE(g->design[1].text.starts_with("**主屋**：**")) << g->design[1].text;
  EXPECT_TRUE(g->design[2].text.starts_with("厢房 1：")) << g->design[2].text;
  EXPECT_TRUE(g->design[2].text.ends_with("，檐口比主屋降 300（主次分明、排水互不干扰）")) << g->design[2].text;
  EXPECT_EQ(g->design[3].text, "屋面只铺在**室内轮廓**上（2 间）；檐口标高按顶层墙顶，各体量脊向沿自身长向");
  // z never below the eave inside the eave ring.
  for (const auto& part : g->parts)
    for (const auto& q : part->ring) EXPECT_GE(part->fld->z({q.x * 0.999 + part->fld->centroid.x * 0.001,
                                                             q.y * 0.999 + part->fld->centroid.y * 0.001}),
                                               part->z_wall - 1e-6);
}

TEST(RoofGeometry, CourtIsAHole) {
  M::Project p("x");
  make_court_house(p);
  p.roof = Value{{"style", "roof_hip"}};
  const RF::RoofRecordPtr g = RF::geometry(p);
  ASSERT_TRUE(g->ok) << g->why;
  ASSERT_EQ(g->holes.size(), 1u);
  // The court's hole is a square of 3800 mm, and its room turns up among the skipped ones.
  EXPECT_NEAR(RF::_area(g->holes[0]), 3800.0 * 3800.0, 1.0);
  ASSERT_EQ(g->skipped.size(), 1u);
  EXPECT_EQ(g->skipped[0]->room_type, "天井");
  // A part that contains the middle of the court must be larger than 100 m², so the court has not
  // been given a small roof of its own.
  for (const auto& part : g->parts)
    EXPECT_FALSE(orvu::geom::point_in_poly({6000, 6000}, part->base) && RF::_area(part->base) < 100e6);
}

TEST(RoofGeometry, CacheKeepsPartsAndFreshLists) {
  M::Project p("x");
  orvu::testing::roof_l_house(p);
  p.roof = Value{{"style", "roof_cn_xieshan"}};
  const RF::RoofRecordPtr a = RF::geometry(p);
  const RF::RoofRecordPtr b = RF::geometry(p);
  ASSERT_TRUE(a->ok && b->ok);
  // The elements are shared pointers, so equality here means the very same objects and not merely
  // equal contents.
  EXPECT_EQ(a->parts, b->parts);  // the same built parts

  // A renamed room keeps the outline: the parts come from the cache, the lists are today's.
  const auto bar = room_at(p, 5000, 2000);
  ASSERT_TRUE(bar);
  // The new type takes the room out of the covered ones but leaves the walls alone. Covers,
  // skipped and the last note must therefore be made on each call and not be kept with the cached
  // parts.
  p.set_room_prop(*bar, {.type = Value("阳台")});
  const RF::RoofRecordPtr c = RF::geometry(p);
  ASSERT_TRUE(c->ok);
  ASSERT_EQ(c->skipped.size(), 1u);
  EXPECT_EQ(c->skipped[0]->room_type, "阳台");
  EXPECT_EQ(c->covers.size(), 1u);
  EXPECT_EQ(c->design.back().text, "屋面只铺在**室内轮廓**上（1 间）；檐口标高按顶层墙顶，各体量脊向沿自身长向");
  // Undoes the change, so that the steps below start from two covered rooms again.
  p.set_room_prop(*room_at(p, 5000, 2000), {.type = Value("")});

  // Storing the style's own pitch changes every wing with another style: a new key.
  const std::size_t before = RF::_cache_keys().size();
  p.roof = Value{{"style", "roof_cn_xieshan"}, {"pitch", 30.0}};
  const RF::RoofRecordPtr d = RF::geometry(p);
  ASSERT_TRUE(d->ok);
  // The pitch is 30 in both roofs, yet the parts are new: a stored pitch enters the key even when
  // it equals the style's own.
  EXPECT_NE(d->parts, a->parts);
  EXPECT_EQ(d->parts[1]->p["pitch"], 30.0);
  EXPECT_EQ(a->parts[1]->p["pitch"], 30.0);
  EXPECT_EQ(RF::_cache_keys().size(), std::min<std::size_t>(before + 1, 3));

  // Pitches equal at three decimals share a key.
  p.roof = Value{{"style", "roof_cn_xieshan"}, {"pitch", 30.0004}};
  const auto e = RF::geometry(p);
  p.roof = Value{{"style", "roof_cn_xieshan"}, {"pitch", 30.0001}};
  EXPECT_EQ(RF::geometry(p)->parts, e->parts);

  // At most three entries: the oldest leaves first.
  const std::string oldest = RF::_cache_keys().front();
  for (const char* s : {"roof_hip", "roof_gable", "roof_eu_hip"}) {
    p.roof = Value{{"style", s}};
    ASSERT_TRUE(RF::geometry(p)->ok);
  }
  const auto keys = RF::_cache_keys();
  EXPECT_EQ(keys.size(), 3u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), oldest), 0);
}

namespace {

// Two roof records hold the same roof, part by part.
void expect_same_roof(const RF::RoofRecord& a, const RF::RoofRecord& b) {
  EXPECT_EQ(a.ok, b.ok);
  EXPECT_EQ(a.idx, b.idx);
  EXPECT_EQ(a.p, b.p);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.base, b.base);
  EXPECT_EQ(a.ring, b.ring);
  EXPECT_EQ(a.z_wall, b.z_wall);
  EXPECT_EQ(a.ridge_z, b.ridge_z);
  EXPECT_EQ(a.pts, b.pts);
  EXPECT_EQ(a.zs, b.zs);
  EXPECT_EQ(a.tris, b.tris);
  EXPECT_EQ(a.tris3, b.tris3);
  EXPECT_EQ(a.walls, b.walls);
  EXPECT_EQ(a.valleys, b.valleys);
  ASSERT_EQ(a.members.size(), b.members.size());
  // The sizes were compared first, and at(k) throws on a name that b lacks, so a differing set of
  // member lists cannot pass unnoticed.
  for (const auto& [k, list] : a.members) {
    ASSERT_EQ(list.size(), b.members.at(k).size()) << k;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const RF::Member &m = list[i], &n = b.members.at(k)[i];
      EXPECT_TRUE(m.a == n.a && m.b == n.b && m.w == n.w && m.h == n.h) << k << " " << i;
    }
  }
  EXPECT_EQ(a.meta, b.meta);
  EXPECT_EQ(a.part_k, b.part_k);
  EXPECT_EQ(a.holes, b.holes);
  EXPECT_EQ(a.design, b.design);
  EXPECT_EQ(a.covers, b.covers);
  EXPECT_EQ(a.skipped, b.skipped);
  ASSERT_EQ(a.parts.size(), b.parts.size());
  // Goes down into the parts; the recursion ends at a record whose own list of parts is empty.
  for (std::size_t k = 0; k < a.parts.size(); ++k) expect_same_roof(*a.parts[k], *b.parts[k]);
}

}  // namespace

TEST(RoofGeometry, CachedRoofIsTheBuiltOne) {
  // The plus sign turns the lambda into a plain function pointer. Without it the two entries would
  // differ in type and the braced list would not compile.
  for (void (*house)(M::Project&) : {+[](M::Project& p) { orvu::testing::roof_l_house(p); }, &make_court_house}) {
    M::Project p("x");
    house(p);
    p.roof = Value{{"style", "roof_cn_xieshan"}, {"dormer", 1}};
    const RF::RoofRecordPtr a = RF::geometry(p);
    ASSERT_TRUE(a->ok) << a->why;
    const RF::RoofRecordPtr hit = RF::geometry(p);
    EXPECT_EQ(hit->parts, a->parts);
    expect_same_roof(*hit, *a);
    // Three other roofs push it out: the next call builds it afresh.
    for (const char* s : {"roof_hip", "roof_gable", "roof_eu_hip"}) {
      p.roof = Value{{"style", s}};
      ASSERT_TRUE(RF::geometry(p)->ok);
    }
    p.roof = Value{{"style", "roof_cn_xieshan"}, {"dormer", 1}};
    const RF::RoofRecordPtr fresh = RF::geometry(p);
    // The record a still holds the old parts, so their addresses cannot be reused, and unequal
    // pointers prove a real rebuild.
    EXPECT_NE(fresh->parts, a->parts);
    expect_same_roof(*fresh, *a);
  }
}

// Each case changes one input and then asks for two things: other parts than before, and the new
// value visible in them. An input left out of the signature would bring back the old parts and
// fail the first check.
TEST(RoofGeometry, EveryInputOfTheRoofIsSeen) {
  // what names the case in failure output, edit changes the project, and seen checks the new
  // record for the effect.
  struct Edit {
    const char* what;
    std::function<void(M::Project&)> edit;
    std::function<void(const RF::RoofRecord&)> seen;
  };
  const std::vector<Edit> edits = {
      {"roof setting", [](M::Project& p) { p.roof["eave"] = 900.0; },
       [](const RF::RoofRecord& g) { EXPECT_EQ(g.p["eave"], 900.0); EXPECT_EQ(g.parts[0]->p["eave"], 900.0); }},
      {"wing setting", [](M::Project& p) { p.roof["parts"] = Value::array({Value::object(), Value{{"pitch", 40.0}}}); },
       [](const RF::RoofRecord& g) { EXPECT_EQ(g.parts[1]->p["pitch"], 40.0); }},
      {"wall top", [](M::Project& p) { p.walls()[0]->height = 3300.0; },
       [](const RF::RoofRecord& g) { EXPECT_EQ(g.parts[0]->z_wall, 3300.0); }},
      {"wall moved",
       [](M::Project& p) {
         // Wall 3 moves to x = 5000, and the ends of walls 2, 4 and 6 that meet it move along, so
         // the outline stays closed.
         p.walls()[3]->x1 = 5000.0, p.walls()[3]->x2 = 5000.0;
         p.walls()[2]->x2 = 5000.0, p.walls()[4]->x1 = 5000.0, p.walls()[6]->x2 = 5000.0;
         // The wall coordinates were written directly, so the rooms derived from them have to be
         // dropped by hand before the next geometry() call.
         p.invalidate_rooms();
       },
       [](const RF::RoofRecord& g) {
         // Finds the rightmost point of the bases above y = 9000, the stretch whose right side is
         // the moved wall.
         double right = 0.0;
         for (const auto& part : g.parts)
           for (const auto& q : part->base)
             if (q.y > 9000.0) right = std::max(right, q.x);
         EXPECT_GT(right, 4500.0);
       }},
      {"storey height under a ring beam",
       [](M::Project& p) {
         // The walls are lowered to 2000 so that the beam decides the eave. It has no z of its own
         // and so takes the storey height, 3600.
         for (auto& w : p.walls()) w->height = 2000.0;
         auto beam = std::make_shared<M::FurnitureItem>();
         beam->key = "beam";
         beam->attrs = Value{{"ring", "ring_top"}};
         p.furnitures().push_back(beam);
         p.floor_at(0).h = 3600.0;
       },
       [](const RF::RoofRecord& g) { EXPECT_EQ(g.parts[0]->z_wall, 3600.0); }},
      {"storey added above",
       [](M::Project& p) {
         p.add_floor(true);
         // The current storey goes back to 0, yet the roof is expected on storey 1, the top one.
         p.set_cur(0);
       },
       [](const RF::RoofRecord& g) { EXPECT_EQ(g.idx, 1); }},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    M::Project p("x");
    orvu::testing::roof_l_house(p);
    p.roof = Value{{"style", "roof_cn_xieshan"}};
    const RF::RoofRecordPtr before = RF::geometry(p);
    ASSERT_TRUE(before->ok);
    e.edit(p);
    const RF::RoofRecordPtr after = RF::geometry(p);
    ASSERT_TRUE(after->ok) << after->why;
    ASSERT_EQ(after->parts.size(), 2u);
    EXPECT_NE(after->parts, before->parts);
    e.seen(*after);
  }
}

TEST(RoofGeometry, SignatureReadsStoredKeys) {
  const Value p = RF::params(M::Project("x"));
  const std::vector<Ring> ring{{{0, 0}, {1, 0}, {1, 1}}};
  // Wall tops that differ by 0.04 mm share a key; the height is rounded before it enters.
  EXPECT_EQ(RF::_sig_of(0, p, Value::object(), ring, 3000.0), RF::_sig_of(0, p, Value::object(), ring, 3000.04));
  // The effective settings p are the same in both calls. The stored pitch alone changes the key.
  EXPECT_NE(RF::_sig_of(0, p, Value::object(), ring, 3000.0), RF::_sig_of(0, p, Value{{"pitch", 26.565}}, ring, 3000.0));
  // Keys that are not catalogue keys (style, mem) do not enter through the stored record.
  EXPECT_EQ(RF::_sig_of(0, p, Value::object(), ring, 3000.0), RF::_sig_of(0, p, Value{{"style", ""}}, ring, 3000.0));
  // The outlines enter exactly, each one whole: moving a point, or where one
  // outline ends, gives another key.
  EXPECT_NE(RF::_sig_of(0, p, Value::object(), ring, 3000.0),
            RF::_sig_of(0, p, Value::object(), {{{0, 0}, {1, 0}, {1, 1.01}}}, 3000.0));
  const Ring four{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Both lists run through the same eight points in the same order, split 4 + 4 and 3 + 5. Only
  // the place where the first outline ends tells them apart.
  EXPECT_NE(RF::_sig_of(0, p, Value::object(), {four, four}, 3000.0),
            RF::_sig_of(0, p, Value::object(), {Ring(four.begin(), four.begin() + 3), Ring{four[3], four[0], four[1], four[2], four[3]}}, 3000.0));
  Value q = p;
  q["pitch"] = "steep";
  // The pitch has to be a number to be rounded into the key, so text raises ValueError.
  EXPECT_THROW(RF::_sig_of(0, q, Value::object(), ring, 3000.0), orvu::ValueError);
}

TEST(RoofDesign, EaveHeight) {
  M::Project p("x");
  // A project without walls still gives a wall top of 3000.
  EXPECT_EQ(RF::_wall_top(p, 0), 3000.0);
  orvu::testing::roof_l_house(p);
  EXPECT_EQ(RF::_wall_top(p, 0), 3000.0);
  p.walls()[0]->height = 2800.0;
  p.walls()[0]->h2 = 3400.0;
  // A wall with two heights counts with its higher end, 3400 and not 2800.
  EXPECT_EQ(RF::_wall_top(p, 0), 3400.0);
  p.walls()[0]->decor = Value{{"rf_gable", Value{3000.0, 0.0}}};
  // With rf_gable in its decor the wall no longer lifts the eave to 3400, and the top is back at
  // 3000.
  EXPECT_EQ(RF::_wall_top(p, 0), 3000.0);

  auto beam = std::make_shared<M::FurnitureItem>();
  beam->key = "beam";
  beam->attrs = Value{{"ring", "ring_top"}};
  beam->z = 2900.0;
  beam->h = 250.0;
  for (auto& w : p.walls()) w->height = 2000.0;
  p.furnitures().push_back(beam);
  // The top of the beam is its z plus its height, 2900 + 250. Without a height it is z alone, and
  // without z as well it is the storey height.
  EXPECT_EQ(RF::_ring_top_tops(p, 0), std::vector<double>{3150.0});
  beam->h.reset();
  EXPECT_EQ(RF::_ring_top_tops(p, 0), std::vector<double>{2900.0});
  beam->z.reset();
  EXPECT_EQ(RF::_ring_top_tops(p, 0), std::vector<double>{p.floor_h(0)});
  beam->attrs = Value{{"ring", "ring_ground"}};
  EXPECT_TRUE(RF::_ring_top_tops(p, 0).empty());
  beam->attrs = Value{{"ring", "ring_top"}};
  beam->key = "sofa_3";
  // Both conditions are needed: the key beam and the ring value ring_top. Here the value is right
  // but the key is not.
  EXPECT_TRUE(RF::_ring_top_tops(p, 0).empty());
}

TEST(RoofDesign, Notes) {
  // Builds a bare record with just the fields the notes read, so no project or geometry() call is
  // needed.
  const auto part = [](Value meta, const char* style) {
    auto r = std::make_shared<RF::RoofRecord>();
    r->meta = std::move(meta);
    r->p = Value{{"style", style}, {"pitch", 30.0}, {"eave", 700.0}};
    return RF::RoofRecordPtr(r);
  };
  const auto notes =
      RF::_design({part(Value{{"main", true}, {"w", 4.0}, {"l", 10.0}, {"area", 40.0}, {"ar", 2.5}, {"drop", 0.0}},
                        "roof_cn_xieshan"),
                   part(Value{{"main", false}, {"w", 5.0}, {"l", 8.0}, {"area", 40.0}, {"ar", 1.6}, {"drop", 300.0}},
                        "nope")},
                  0, {});
  // Two parts give a note on the split and one note each. The style "nope" is not in the catalogue
  // and is shown as unspecified.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[1].text, "**主屋**：**4×10 m**（40.0 ㎡，长宽比 2.50）⇒ 取款 **中式·歇山（九脊顶）**，坡度 **" +
                               orvu::data::roof_pitch_text(30.0) + "**、出挑 700");
  EXPECT_EQ(notes[2].text, "厢房 1：**5×8 m**（40.0 ㎡，长宽比 1.60）⇒ 取款 **未指定**，坡度 **" +
                               orvu::data::roof_pitch_text(30.0) +
                               "**、出挑 700，檐口比主屋降 300（主次分明、排水互不干扰）");
  std::vector<RF::RoomPtr> skipped;
  for (const auto& [kind, area] : {std::pair{"阳台", 4.5}, {"阳台", 3.0}, {"露台", 12.0}}) {
    auto r = std::make_shared<M::Room>();
    r->room_type = kind;
    r->area = area;
    skipped.push_back(r);
  }
  const auto open = RF::_design({}, 0, skipped);
  ASSERT_EQ(open.size(), 1u);
  // Two balconies and a terrace: the repeated type is named once, while the areas add up, 4.5 +
  // 3.0 + 12.0 = 19.5.
  EXPECT_EQ(open[0], (RF::Note{1, "阳台、露台（共 19.5 ㎡）**不盖顶**：露台/阳台/天井/院子按用途自动开顶，面板里可勾回"}));
  // A single part brings no split note, so its own comes first. Empty meta reads as a wing with
  // zero sizes. The 21 counts UTF-8 bytes, not characters.
  EXPECT_EQ(RF::_design({part(Value::object(), "x")}, 0, {})[0].text.substr(0, 21), "厢房 0：**0×0 m**");
}

TEST(RoofGeometry, StoreyIndex) {
  M::Project p("x");
  p.add_floor();
  p.set_cur(1);
  orvu::testing::roof_l_house(p);
  p.set_cur(0);
  p.roof = Value{{"style", "roof_hip"}};
  // The index may be text or a fraction; 1.9 is cut to 1 and not rounded to 2.
  for (const Value& idx : {Value("1"), Value(1.9), Value(1)}) {
    const RF::RoofRecordPtr g = RF::geometry(p, idx);
    ASSERT_TRUE(g->ok) << idx.dump();
    EXPECT_EQ(g->idx, 1);
  }
  // Storey 0 has no rooms, so asking for it by number fails, while leaving the index out picks
  // storey 1.
  EXPECT_FALSE(RF::geometry(p, Value(0))->ok);
  EXPECT_TRUE(RF::geometry(p)->ok);  // the top storey carries the roof
  EXPECT_EQ(p.cur, 0);
  EXPECT_THROW(RF::geometry(p, Value("top")), orvu::ValueError);
}

TEST(RoofConsts, FromTheCatalogue) {
  // The gutter faces rest on these two values: half of 300 on either side of the eave line, and
  // 120 down from it.
  EXPECT_EQ(RF::GUTTER_W(), 300.0);
  EXPECT_EQ(RF::GUTTER_H(), 120.0);
  EXPECT_EQ(RF::RIDGE_W(), orvu::data::ROOF_RIDGE_W);
}
