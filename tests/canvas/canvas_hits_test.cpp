// The hit list under stacked objects, door swing fans, selection records,
// wall and room lookups, lookups by uid.

#include "canvas_fixture.h"

#include "models/room.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;

namespace {

std::vector<std::string> ids(const std::vector<C::Hit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) {
    const auto& r = h.ref;
    out.push_back(r.kind == "opening" ? "op:" + r.op_uid
                  : r.kind == "room"  ? "room" + std::to_string(r.index)
                                      : r.kind + ":" + r.uid);
  }
  return out;
}

std::shared_ptr<M::Opening> opening(const std::string& uid, double s, double width, std::string kind = "window",
                                    std::string variant = "") {
  auto o = std::make_shared<M::Opening>();
  o->uid = uid;
  o->s = s;
  o->width = width;
  o->kind = std::move(kind);
  o->variant = std::move(variant);
  return o;
}

// A wall by its stored line; the body lies towards (uy, -ux).
std::shared_ptr<M::Wall> line_wall(double x1, double y1, double x2, double y2, const std::string& uid,
                                   double thick = 200.0) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = uid;
  w->thick = thick;
  return w;
}

}  // namespace

// The fixture's room: wT's line is y = 100 with the body up to y = -100; wL's
// line is x = 100 with the body to x = -100; the room's interior starts at 100.
class CanvasHits : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    project.furnitures().push_back(item("f2", 2000, 1500));
    project.furnitures().push_back(item("f3", 2100, 1500));
    auto beam = item("b1", 800, 0, 1000, 240);
    beam->key = "beam";
    beam->attrs = Value{{"below", "wall"}};
    project.furnitures().push_back(beam);
    auto fp = std::make_shared<M::FreePart>();
    fp->uid = "fp";
    fp->cx = 1000;
    fp->cy = 1500;
    fp->w = 900.0;
    project.free_parts().push_back(fp);
    auto dn = std::make_shared<M::DimNote>();
    dn->uid = "dn";
    dn->x1 = 500;
    dn->y1 = 2500;
    dn->x2 = 1500;
    dn->y2 = 2500;
    project.dims().push_back(dn);
    canvas->_find_wall("wT")->openings.push_back(opening("oT", 2600, 900));
    project.invalidate_rooms();
  }
};

TEST_F(CanvasHits, OrderUnderStackedObjects) {
  C::Canvas& c = *canvas;
  struct Case {
    double k, x, y;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      // Items in storey order before the room.
      {0.1, 2000, 1500, {"furniture:f2", "furniture:f3", "room0"}},
      {0.1, 2000, 150, {"furniture:f1", "wall:wT", "room0"}},
      // A beam riding a wall comes after the wall.
      {0.1, 600, 0, {"wall:wT", "furniture:b1"}},
      // Box reach pix / 2 = 60 mm at k = 0.1, 6 mm at k = 1.
      {0.1, 1510, 1500, {"free:fp", "room0"}},
      {0.1, 1511, 1500, {"room0"}},
      {1.0, 1456, 1500, {"free:fp", "room0"}},
      {1.0, 1457, 1500, {"room0"}},
      {0.1, 1000, 1570 + 60, {"free:fp", "room0"}},
      // Dimension notes: pix, at least 8 mm.
      {0.1, 1000, 2620, {"dim:dn", "room0"}},
      {0.1, 1000, 2621, {"room0"}},
      {1.0, 1000, 2512, {"dim:dn", "room0"}},
      {1.0, 1000, 2513, {"room0"}},
      {5.0, 1000, 2508, {"dim:dn", "room0"}},
      // Openings take their span widened by pix; beyond it the wall.
      {0.1, 3000, 0, {"op:oT"}},
      {0.1, 2481, 0, {"op:oT"}},
      {0.1, 2479, 0, {"wall:wT"}},
      // 50 mm outside the face on the line: a candidate at any zoom.
      {1.0, 1000, 150, {"wall:wT", "room0"}},
      {0.1, 1000, 196, {"wall:wT", "room0"}},
      {0.1, 1000, 197, {"room0"}},
      // Nearer wall first; equal distance keeps storey order.
      {0.1, 150, 130, {"wall:wT", "wall:wL", "room0"}},
      {0.1, 130, 150, {"wall:wL", "wall:wT", "room0"}},
      {0.1, 150, 150, {"wall:wT", "wall:wL", "room0"}},
      // Beyond a wall's end only within thick + tol of the end point.
      {1.0, 4000 + 100 + 259, 100, {}},
      {0.1, -3000, -3000, {}},
  };
  for (const auto& cs : cases) {
    c.k = cs.k;
    EXPECT_EQ(ids(c._hits_all({cs.x, cs.y})), cs.want) << "k " << cs.k << " at " << cs.x << ", " << cs.y;
  }
  c.k = 0.1;
  EXPECT_FALSE(c._hits({-3000, -3000}));
  ASSERT_TRUE(c._hits({2000, 1500}));
  EXPECT_EQ(c._hits({2000, 1500})->ref.uid, "f2");

  // A beam that rests on nothing is listed with the ordinary furniture.
  c._find_furn("b1")->attrs = Value{{"below", "none"}};
  EXPECT_EQ(ids(c._hits_all({600, 0})), (std::vector<std::string>{"furniture:b1", "wall:wT"}));

  // Hidden furniture: no item at all, beams included; the rest unchanged.
  c.hide_furn = true;
  EXPECT_EQ(ids(c._hits_all({2000, 150})), (std::vector<std::string>{"wall:wT", "room0"}));
  EXPECT_EQ(ids(c._hits_all({600, 0})), (std::vector<std::string>{"wall:wT"}));
}

TEST_F(CanvasHits, WallBandAndEndReach) {
  C::Canvas& c = *canvas;
  c.k = 1.0;  // tol 60: reach of the end point is thick + tol = 260
  const double end_x = c._find_wall("wT")->x2.value();
  EXPECT_TRUE(!c._hits_all({end_x + 255, 100}).empty());
  EXPECT_TRUE(c._hits_all({end_x + 265, 100}).empty());
}

TEST_F(CanvasHits, SolidRoomsUseTheirOuterOutline) {
  C::Canvas& c = *canvas;
  c.k = 1.0;
  project.room_data() = Value::object();
  auto rooms = project.rooms();
  ASSERT_EQ(rooms.size(), 1u);
  const auto room = rooms[0];
  // Inside the wall's thickness: in the outer outline, not the interior.
  const G::Point in_wall{2000, -50};
  ASSERT_FALSE(room->outer.empty());
  const auto has_room = [&] {
    for (const auto& h : c._hits_all(in_wall))
      if (h.ref.kind == "room") return true;
    return false;
  };
  EXPECT_FALSE(has_room());
  room->room_type = "地基";
  EXPECT_TRUE(has_room());
  room->outer.clear();
  EXPECT_FALSE(has_room());
}

TEST_F(CanvasHits, TextNoteBoxesAndUnusableSizes) {
  C::Canvas& c = *canvas;
  project.furnitures().clear();
  auto t = std::make_shared<M::TextNote>();
  t->uid = "t1";
  t->text = "标注";
  t->cx = 2000;
  t->cy = 1500;
  project.texts().push_back(t);
  const auto text_hit = [&](double x, double y) {
    for (const auto& h : c._hits_all({x, y}))
      if (h.ref.kind == "text") return true;
    return false;
  };
  EXPECT_TRUE(text_hit(2000, 1500));
  EXPECT_FALSE(text_hit(2000, 1500 + 800));
  // Its box grows with the size...
  t->size = 900;
  EXPECT_TRUE(text_hit(2000 + 600, 1500));
  // ...while a size that is no number, or one beyond any font, falls back to
  // a bounded box and never fails the whole list.
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0.0,
                           1e300, -1e300}) {
    t->size = bad;
    EXPECT_NO_THROW(c._hits_all({2000, 1500})) << bad;
    EXPECT_TRUE(text_hit(2000, 1500)) << bad;
    EXPECT_FALSE(text_hit(2000, 1500 + 1e6)) << bad;
  }
  // Empty text: hit within the pad across its width, one line high.
  t->size = 300;
  t->text.clear();
  EXPECT_TRUE(text_hit(2000 + 59, 1500));
  EXPECT_FALSE(text_hit(2000 + 61, 1500));
  t->vertical = true;
  EXPECT_TRUE(text_hit(2000, 1500 + 100));
}

TEST(CanvasFan, DoorSwingFans) {
  M::Project project;
  auto w = line_wall(0, 0, 4000, 0, "w1");  // body towards -y
  w->openings.push_back(opening("d1", 1000, 800, "door"));
  project.walls().push_back(w);
  C::Canvas c(project);
  c.k = 1.0;
  const auto fan = [&](double x, double y) -> std::string {
    const auto h = c._opening_fan_hit({x, y});
    return h ? h->ref.op_uid : "";
  };
  EXPECT_EQ(fan(1000, 800), "d1");     // exactly at the radius on the leaf's side
  EXPECT_EQ(fan(1000, 800.5), "");
  EXPECT_EQ(fan(1000, -800), "d1");    // the other side of the wall too
  EXPECT_EQ(fan(1000.0005, 0), "");    // on the hinge
  EXPECT_EQ(fan(900, 300), "");        // behind the hinge
  EXPECT_EQ(fan(1400, 300), "d1");
  // The fan comes right after the furniture and again from the wall span.
  const auto all = c._hits_all({1400, -50});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].ref.op_uid, "d1");
  EXPECT_EQ(all[1].ref.op_uid, "d1");
  EXPECT_EQ(C::Canvas::_sel_key(all[0]), C::Canvas::_sel_key(all[1]));

  // A double door: two fans of half the width, towards the middle.
  w->openings[0]->variant = "door_dbl";
  w->openings[0]->width = 1600;
  EXPECT_EQ(fan(1700, 300), "d1");
  EXPECT_EQ(fan(2500, 300), "d1");
  EXPECT_EQ(fan(900, 300), "");
  EXPECT_EQ(fan(2700, 300), "");
  EXPECT_EQ(fan(1000, 850), "");

  // Sliding doors and windows have none; nor a wall under 1 mm.
  w->openings[0]->variant = "door_slide";
  EXPECT_EQ(fan(1700, 300), "");
  w->openings[0]->variant = "";
  w->openings[0]->kind = "window";
  EXPECT_EQ(fan(1700, 300), "");

  // Start clamped into the wall: negative s from 0, past the end from L - width.
  w->openings[0]->kind = "door";
  w->openings[0]->width = 800;
  w->openings[0]->s = -500;
  EXPECT_EQ(fan(100, 300), "d1");
  w->openings[0]->s = 3900;
  EXPECT_EQ(fan(3300, 300), "d1");
  EXPECT_EQ(fan(3100, 300), "");

  // Overlapping fans: the nearer hinge wins.
  w->openings[0]->s = 1000;
  w->openings.push_back(opening("d2", 1400, 800, "door"));
  EXPECT_EQ(fan(1300, 300), "d1");
  EXPECT_EQ(fan(1500, 300), "d2");
  w->x2 = 0.5;
  EXPECT_EQ(fan(100, 300), "");
}

TEST_F(CanvasHits, SelectionRecordsAndClearing) {
  C::Canvas& c = *canvas;
  // A hit and the record made from it name the same object.
  for (const auto& h : c._hits_all({2000, 150})) {
    const C::SelectionRef s = C::Canvas::_sel_of(h);
    EXPECT_EQ(C::Canvas::_sel_key(s), C::Canvas::_sel_key(h));
  }
  EXPECT_FALSE(C::Canvas::_sel_key(std::nullopt));
  EXPECT_FALSE(C::Canvas::_sel_key(C::SelectionRef{.kind = "lamp", .uid = "x"}));
  EXPECT_EQ(C::Canvas::_kind_name("room"), QStringLiteral("房间"));
  EXPECT_EQ(C::Canvas::_kind_name("lamp"), QStringLiteral("lamp"));

  QSignalSpy spy(&c, &C::Canvas::selection_changed);
  c._status("kept");
  EXPECT_FALSE(c._clear_selection("x"));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(c._last_status, "kept");

  // The selected wall lies beneath the item at this point.
  c.selection = C::SelectionRef{.kind = "wall", .uid = "wT"};
  EXPECT_TRUE(c._grab_selected_at({2000, 150}));
  EXPECT_FALSE(c._grab_selected_at({2000, 1500}));
  c.selection = C::SelectionRef{.kind = "opening", .wall_uid = "wT", .op_uid = "oT"};
  EXPECT_TRUE(c._grab_selected_at({3000, 0}));

  c._cycle_on_click = true;
  EXPECT_TRUE(c._clear_selection());
  EXPECT_FALSE(c.selection);
  EXPECT_FALSE(c._cycle_on_click);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_FALSE(spy[0][0].value<std::optional<C::SelectionRef>>());
  EXPECT_EQ(c._last_status, "kept");
}

TEST(CanvasLookups, NearestWallDebounceAndSlabRoom) {
  M::Project project;
  C::Canvas c(project);
  EXPECT_FALSE(c._nearest_wall({0, 0}));
  project.walls().push_back(line_wall(0, 0, 4000, 0, "a", 180));  // body towards -y
  project.walls().push_back(line_wall(0, 400, 4000, 400, "b", 180));
  EXPECT_EQ(c._nearest_wall({1000, 150})->uid, "a");         // 150 beyond the line, away from the body
  EXPECT_FALSE(c._nearest_wall({1000, -200}));                // 200 away on the body side
  EXPECT_EQ(c._nearest_wall({1000, -200}, 260.0)->uid, "a");
  EXPECT_FALSE(c._nearest_wall({1000, -200}, 0.0));
  EXPECT_FALSE(c._nearest_wall({1000, 200}));
  EXPECT_EQ(c._nearest_wall({1000, 200}, 250.0)->uid, "a");   // equally far: the first
  project.walls().push_back(line_wall(0, 2000, 1000, 2000, "thin", 0.5));
  EXPECT_EQ(c._nearest_wall({500, 2000.9})->uid, "thin");

  // The first placement is never suppressed, whatever the clock reads.
  double now = 0.0;
  c.clock = [&] { return now; };
  EXPECT_FALSE(c._place_suppressed());
  c._last_place_ts = 0.0;
  now = 0.2;
  EXPECT_TRUE(c._place_suppressed());
  now = 0.35;
  EXPECT_FALSE(c._place_suppressed());
}

TEST_F(CanvasHits, SlabRoomProbes) {
  C::Canvas& c = *canvas;
  const auto room = project.rooms()[0];
  room->outer.clear();  // tested by its interior: x 100 .. 3900, y 100 .. 2900
  EXPECT_EQ(c._slab_room_at(2000, 1500), room);
  EXPECT_EQ(c._slab_room_at(2000, 98), room);
  EXPECT_FALSE(c._slab_room_at(2000, 98, 0.0));
  EXPECT_FALSE(c._slab_room_at(2000, 0));  // inside the wall, beyond the probe
}

TEST_F(CanvasHits, LookupsByUid) {
  C::Canvas& c = *canvas;
  EXPECT_EQ(c._find_wall("wT"), project.walls()[0]);
  EXPECT_FALSE(c._find_wall("f1"));
  EXPECT_FALSE(c._find_wall(""));
  EXPECT_TRUE(c._find_op("wT", "oT"));
  EXPECT_FALSE(c._find_op("wL", "oT"));
  EXPECT_EQ(c._find_furn("f1"), project.furnitures()[0]);
  EXPECT_EQ(c._find_free("fp"), project.free_parts()[0]);
  EXPECT_EQ(c._find_dim("dn"), project.dims()[0]);
  EXPECT_FALSE(c._find_text("dn"));
  // After undo the records are new objects; the lookup finds the new one.
  const auto before = c._find_wall("wT");
  c._push();
  c.undo();
  ASSERT_TRUE(c._find_wall("wT"));
  EXPECT_NE(c._find_wall("wT"), before);
}
