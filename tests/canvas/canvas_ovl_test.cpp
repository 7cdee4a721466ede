// The overlay painters: the numbers they draw from (guides, angle hints,
// label angles, fills, door leaves, dimension spans, arc samples, room gaps),
// the painter state each leaves, and a few rendered images.

#include "canvas_ovl_fixture.h"

#include "canvas/canvas_ovl_calc.h"
#include "models/project.h"

#include <QPainterPath>
#include <QSignalSpy>

#include <bit>
#include <cstdint>
#include <functional>

using namespace orvu::testing;
using orvu::Value;
namespace G = orvu::geom;
namespace D = orvu::data;
namespace O = orvu::canvas::ovlc;

namespace {

std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, double thick = 180.0) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->thick = thick;
  w->uid = "x";
  return w;
}

class Ovl : public OvlTest {
 protected:
  // Runs `draw` on a painter set to the view, then hands it back for inspection.
  template <class F>
  QImage paint(F draw, std::function<void(QPainter&)> after = {}) {
    QImage img = blank();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    canvas->_apply_view(p);
    draw(p);
    if (after) after(p);
    p.end();
    return img;
  }
  QTransform view() const { return QTransform(canvas->k, 0, 0, canvas->k, canvas->ox, canvas->oy); }
};

}  // namespace

TEST(OvlCalc, AlignmentGuides) {
  const std::vector<std::shared_ptr<M::Wall>> walls{wall(0, 0, 5000, 0)};
  // 100 mm tolerance: the cursor 20 mm along from the first end gets its guide, reaching past both.
  EXPECT_EQ(O::alignment_guides(walls, {20, 3000}, 100), (std::vector<O::Seg>{{{0, 3180}, {0, -180}}}));
  EXPECT_TRUE(O::alignment_guides(walls, {100, 3000}, 100).empty());  // strict
  EXPECT_EQ(O::alignment_guides(walls, {150, 3000}, 180).size(), 1u);
  // A cursor on the end: a guide of twice the thickness centred on it.
  EXPECT_EQ(O::alignment_guides(walls, {5000, 0}, 100), (std::vector<O::Seg>{{{5000, 180}, {5000, -180}}}));
  // A zero-length wall collapses onto its end; an arc wall is squared to its chord.
  EXPECT_EQ(O::alignment_guides({wall(7, 7, 7, 7)}, {7, 9}, 100), (std::vector<O::Seg>{{{7, 7}, {7, 7}}, {{7, 7}, {7, 7}}}));
  auto arc = wall(0, 0, 4000, 0);
  arc->arc = 800.0;
  EXPECT_EQ(O::alignment_guides({arc}, {4000, 500}, 100)[0].a.x, 4000.0);
}

TEST(OvlCalc, AngleHintAndLabelAngles) {
  const auto h = O::angle_hint({0, 0}, {3000, 4000});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->start16, 0);
  EXPECT_EQ(h->span16, -850);
  EXPECT_EQ(h->r, 320.0);
  EXPECT_EQ(h->text, QStringLiteral("53.1°"));
  const auto back = O::angle_hint({0, 0}, {-3000, 4000});
  EXPECT_EQ(back->start16, 2880);
  EXPECT_EQ(back->span16, 850);
  EXPECT_EQ(back->text, QStringLiteral("53.1°"));
  EXPECT_EQ(O::angle_hint({0, 0}, {120, 160})->r, 80.0);
  EXPECT_FALSE(O::angle_hint({0, 0}, {0, 3000}));
  EXPECT_FALSE(O::angle_hint({0, 0}, {3000, 0}));
  EXPECT_FALSE(O::angle_hint({0, 0}, {NAN, 1}));

  EXPECT_DOUBLE_EQ(O::upright_deg(-1, 0), 360.0);
  EXPECT_DOUBLE_EQ(O::upright_deg(0, 1), 90.0);
  EXPECT_DOUBLE_EQ(O::upright_deg(0, -1), -90.0);
  EXPECT_NEAR(O::upright_deg(-1, -1), 45.0, 1e-9);
}

TEST(OvlCalc, NumbersShownAndFills) {
  EXPECT_EQ(O::int_text(2.5), "2");
  EXPECT_EQ(O::int_text(3.5), "4");
  EXPECT_EQ(O::int_text(182.5), "182");
  EXPECT_EQ(O::int_text(3000.5), "3000");
  EXPECT_TRUE(O::int_text(NAN).isEmpty());
  EXPECT_EQ(O::rect_label(900.4, -600.6), QStringLiteral("900 × 601"));
  struct Case {
    QColor col, fill;
  };
  for (const Case& c : {Case{{38, 168, 96, 110}, {111, 197, 150, 120}}, Case{{233, 96, 59, 90}, {240, 150, 125, 108}},
                        Case{{233, 96, 59, 120}, {240, 150, 125, 120}}, Case{{0, 0, 0, 10}, {86, 86, 86, 30}}})
    EXPECT_EQ(O::derived_fill(c.col), c.fill) << c.col.name().toStdString();
}

TEST(OvlCalc, DoorLeavesAndOpeningSpans) {
  const G::Point a{1000, 0}, b{1900, 0};
  auto one = O::door_leaves(1000, 900, 5000, a, b, 0.0, 1.0, "", false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].hinge, b);  // in the first half: hinged at the far edge
  EXPECT_NEAR(one[0].a0, M_PI, 1e-12);
  EXPECT_EQ(one[0].sign, -1.0);
  EXPECT_EQ(O::door_leaves(2600, 900, 5000, a, b, 0.0, 1.0, "", false)[0].hinge, a);
  const auto pc_late = O::door_leaves(3000, 1500, 5000, a, b, 0.0, 1.0, "door_dbl", true);
  EXPECT_NEAR(pc_late[0].len, 930, 1e-9);
  EXPECT_NEAR(pc_late[1].len, 570, 1e-9);
  const auto pc_early = O::door_leaves(500, 1500, 5000, a, b, 0.0, 1.0, "door_dbl", true);
  EXPECT_NEAR(pc_early[0].len, 570, 1e-9);
  EXPECT_NEAR(pc_early[1].len, 930, 1e-9);
  EXPECT_EQ(pc_early[1].sign, -1.0);
  EXPECT_EQ(O::door_leaves(500, 1500, 5000, a, b, 0.0, 1.0, "door_dbl", false)[0].len, 750);
  EXPECT_TRUE(O::door_leaves(500, 900, 5000, a, b, 0.0, 1.0, "door_slide", false).empty());

  using Spans = std::vector<std::pair<double, double>>;
  EXPECT_EQ(O::opening_dim_spans(1000, 900, 5000), (Spans{{0, 1000}, {1000, 1900}, {1900, 5000}}));
  EXPECT_EQ(O::opening_dim_spans(4, 900, 5000), (Spans{{4, 904}, {904, 5000}}));
  EXPECT_EQ(O::opening_dim_spans(4095, 900, 5000), (Spans{{0, 4095}, {4095, 4995}}));
  EXPECT_TRUE(O::opening_dim_spans(0, 900, 1.0).empty());
  EXPECT_TRUE(O::opening_dim_spans(0, 1.0, 5000).empty());
}

TEST(OvlCalc, GateSpanStaysOnTheWall) {
  EXPECT_DOUBLE_EQ(O::gate_span_on(2160, 5000), 2160);
  EXPECT_DOUBLE_EQ(O::gate_span_on(3000, 1000), 940);  // L - 60
  EXPECT_DOUBLE_EQ(O::gate_span_on(2160, 800), 800);   // never past the wall's ends
  EXPECT_DOUBLE_EQ(O::gate_centre_s(800, 1.0, 800), 400);
  EXPECT_DOUBLE_EQ(O::gate_centre_s(5000, 1.0, 2000), 4000);
  EXPECT_DOUBLE_EQ(O::gate_centre_s(5000, 0.3, 2000), 1500);
}

TEST_F(Ovl, ArcSamplesFollowTheZoom) {
  const double L = 628.3185307179587;  // a quarter turn of radius 400
  const G::Point p0{400, 0}, p1{0, 400};
  const double bulge = C::Canvas::_bulge_of(p0, p1, {400 * M_SQRT1_2, 400 * M_SQRT1_2});
  for (const auto& [k, n] : {std::pair{0.1, 11u}, {0.05, 9u}, {2.0, 97u}}) {
    canvas->k = k;
    const auto pts = canvas->_arc_samples(p0, p1, bulge, L);
    ASSERT_EQ(pts.size(), n) << k;
    EXPECT_NEAR(G::dist(pts.front(), p0), 0.0, 1e-6);
    EXPECT_NEAR(G::dist(pts.back(), p1), 0.0, 1e-6);
  }
}

TEST_F(Ovl, RoomGapRecords) {
  C::Canvas& c = *canvas;
  using Gap = C::Canvas::Gap;
  // Clear interior 100..3900 x 100..2900.
  EXPECT_EQ(c._probe_gaps(1500, 1000, 500, 300), (std::vector<Gap>{{-1, 0, 500, 1400, 900}, {1, 0, 500, 2400, 1900},
                                                                   {0, -1, 300, 900, 600}, {0, 1, 300, 1900, 1600}}));
  // A side past the boundary gives 0; min_gap drops short ones.
  EXPECT_EQ(c._probe_gaps(300, 1000, 500, 300)[0].gap, 0.0);
  EXPECT_EQ(c._probe_gaps(1500, 1000, 500, 300, 1000).size(), 2u);
  // Outside every room: the wall solids bound it; only the ray towards the building hits.
  const auto out = c._probe_gaps(-2000, 1500, 0, 0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].dx, 1.0);
  EXPECT_NEAR(out[0].t, 1900, 1e-6);
  project.walls().clear();
  c._regenerate();
  EXPECT_TRUE(c._probe_gaps(2000, 1500, 100, 100).empty());
}

TEST_F(Ovl, PainterStateLeftAsStated) {
  C::Canvas& c = *canvas;
  const QColor col(190, 70, 70);
  paint([&](QPainter& p) { c._draw_snap_mark(p, G::Point{1000, 1000}); },
        [&](QPainter& p) {
          EXPECT_EQ(p.pen().style(), Qt::NoPen);
          EXPECT_EQ(p.brush().color(), C::SEL_SNAP_COL);
        });
  paint([&](QPainter& p) { c._draw_guide_line(p, {0, 0}, {1000, 0}, col, true); },
        [&](QPainter& p) {
          EXPECT_EQ(p.pen().color(), col);
          EXPECT_EQ(p.pen().style(), Qt::DashLine);
          EXPECT_DOUBLE_EQ(p.pen().widthF(), 20.0);  // 2 px at k = 0.1
          EXPECT_EQ(p.brush().color(), col);
        });
  paint([&](QPainter& p) { c._draw_alignment_guides(p, G::Point{20, 1500}); },
        [&](QPainter& p) {
          EXPECT_EQ(p.pen().style(), Qt::DashLine);
          EXPECT_EQ(p.brush().style(), Qt::NoBrush);
        });
  // The text painters and the room gaps give the transform and font back.
  QFont font0;
  paint(
      [&](QPainter& p) {
        font0 = p.font();
        c._draw_snap_kind(p, {500, 500}, QStringLiteral("墙角"));
        c._draw_len_label(p, 500, 500, -1, 0, QStringLiteral("3000"));
        c._draw_wall_thickness(p, *project.walls()[0]);
        c._draw_wall_angle_hint(p, G::Point{0, 0}, G::Point{3000, 4000});
        c._draw_rect_preview(p, {0, 0}, {900, 600});
        c._draw_room_gaps(p, 1500, 1000, 1000, 600, 0);
        c._draw_opening_preview(p, *project.walls()[0], 1000, 900, "door");
      },
      [&](QPainter& p) {
        EXPECT_TRUE(p.transform() == view());
        EXPECT_EQ(p.font(), font0);
        EXPECT_EQ(p.opacity(), 1.0);
      });
}

TEST_F(Ovl, SnapMarkKeepsItsScreenSize) {
  C::Canvas& c = *canvas;
  for (double k : {0.05, 0.1, 1.0}) {
    c.k = k;
    const QImage img = paint([&](QPainter& p) { c._draw_snap_mark(p, G::Point{500, 500}); });
    const QRect box = ink_box(img, C::SEL_SNAP_COL);
    EXPECT_NEAR(box.width(), 17, 2) << k;  // an 8 px ring, 1.6 px pen
    EXPECT_NEAR(box.center().x(), c.w2s({500, 500}).x(), 1.5);
  }
  EXPECT_TRUE(ink_box(paint([&](QPainter& p) { c._draw_snap_mark(p, std::nullopt); }), C::SEL_SNAP_COL).isEmpty());
}

TEST_F(Ovl, WallHighlightAndPath) {
  C::Canvas& c = *canvas;
  const auto top = project.walls()[0];
  const QPainterPath bare = c._wall_hi_path(top), grown = c._wall_hi_path(top, 15.0);
  EXPECT_NEAR(bare.boundingRect().height(), 200.0, 1e-6);
  EXPECT_NEAR(grown.boundingRect().height(), 230.0, 1e-6);
  EXPECT_TRUE(c._wall_hi_path(nullptr).isEmpty());
  const QImage img = paint([&](QPainter& p) { c._draw_wall_highlight(p, top, QColor(233, 96, 59, 90), 2.5 / c.k); });
  EXPECT_GT(ink(img, QColor(240, 150, 125), {1500, -50}, {2500, 50}), 50);
}

// The highlight outline kept from an earlier repaint is the one made anew,
// to the last bit, after every edit that moves the wall's solid outline (its
// own ends and thickness, a neighbour's mitre, a -0.0 for a 0.0) or the pad;
// an edit undone finds the outline kept before it.
TEST_F(Ovl, KeptWallHighlightOutlinesEqualFreshOnes) {
  C::Canvas& c = *canvas;
  const auto top = project.walls()[0], left = project.walls()[3];
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  const auto same = [&](const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
      const auto ea = a.elementAt(i), eb = b.elementAt(i);
      if (ea.type != eb.type || bits(ea.x) != bits(eb.x) || bits(ea.y) != bits(eb.y)) return false;
    }
    return true;
  };
  const double x1 = top->x1, thick = top->thick;
  struct Step {
    const char* what;
    std::function<void()> edit;
    double pad;
  };
  const std::vector<Step> steps = {
      {"as built", [] {}, 15.0},
      {"other pad", [] {}, 8.0},
      {"no pad", [] {}, 0.0},
      {"end moved a hair", [&] { top->x1 = x1 + 1e-9; }, 15.0},
      {"end back", [&] { top->x1 = x1; }, 15.0},
      {"thicker", [&] { top->thick = thick + 40.0; }, 15.0},
      {"thickness back", [&] { top->thick = thick; }, 15.0},
      {"neighbour moved: the mitre changes", [&] { left->x1 = left->x1 - 300.0; left->x2 = left->x2 - 300.0; }, 15.0},
      {"neighbour back", [&] { left->x1 = left->x1 + 300.0; left->x2 = left->x2 + 300.0; }, 15.0},
      {"on a signed zero", [&] { top->y1 = -0.0; top->y2 = -0.0; }, 15.0},
      {"on a plain zero", [&] { top->y1 = 0.0; top->y2 = 0.0; }, 15.0},
  };
  for (const Step& st : steps) {
    st.edit();
    c._regenerate();
    const QPainterPath got = c._wall_hi_path(top, st.pad);
    const std::size_t kept = c._hi_paths.size();
    EXPECT_TRUE(same(c._wall_hi_path(top, st.pad), got)) << st.what;  // asked again: the kept one
    EXPECT_EQ(c._hi_paths.size(), kept) << st.what;
    auto memo = std::move(c._hi_paths);
    c._hi_paths.clear();
    EXPECT_TRUE(same(got, c._wall_hi_path(top, st.pad))) << st.what;
    EXPECT_FALSE(got.isEmpty()) << st.what;
    c._hi_paths = std::move(memo);
  }
  // Walls of other outlines never share a kept path; the memo stays small.
  for (const auto& w : project.walls()) c._wall_hi_path(w, 15.0);
  for (const auto& w : project.walls()) c._wall_hi_path(w, 3.0);
  EXPECT_LE(c._hi_paths.size(), 8u);
  EXPECT_FALSE(same(c._wall_hi_path(top, 15.0), c._wall_hi_path(left, 15.0)));
}

TEST_F(Ovl, OpeningPreviewSwingsIntoTheRoom) {
  C::Canvas& c = *canvas;
  const auto top = project.walls()[0];  // the room lies below it (+y)
  const double s = 1000;
  const QImage img = paint([&](QPainter& p) { c._draw_opening_preview(p, *top, s, 900, "door"); });
  const QColor leaf(90, 80, 70);
  EXPECT_GT(ink(img, leaf, {800, 150}, {3000, 1200}), 10);
  EXPECT_EQ(ink(img, leaf, {800, -1200}, {3000, -150}), 0);
  const QImage win = paint([&](QPainter& p) { c._draw_opening_preview(p, *top, s, 900, "window"); });
  EXPECT_EQ(ink(win, leaf, {800, 150}, {3000, 1200}), 0);
}

TEST_F(Ovl, GhostAtTheClicksPose) {
  C::Canvas& c = *canvas;
  c.place_furniture_mode("cabinet");
  c.pending_furn_w = 600.0;
  c.pending_furn_d = 400.0;
  // The click snaps (2040, 1460) to the grid: the ghost is centred on (2000, 1500).
  const QImage img = paint([&](QPainter& p) { c._draw_furn_ghost(p, G::Point{2040, 1460}); });
  const QRect box = ink_box(img, QColor(233, 96, 59));
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NEAR(box.center().x(), c.w2s({2000, 1500}).x(), 1.5);
  EXPECT_NEAR(box.center().y(), c.w2s({2000, 1500}).y(), 1.5);
  EXPECT_NEAR(box.width(), 60, 3);
  EXPECT_GT(ink(img, C::ROOM_DIM_COL, {100, 1400}, {1700, 1600}), 5);  // the gap to the left wall
  EXPECT_EQ(ink_box(img, C::SEL_SNAP_COL).width() > 0, false);
}

TEST_F(Ovl, GhostShowsWhereTheClickPutsAnItemPushedOutOfACorner) {
  C::Canvas& c = *canvas;
  D::_store_model("lib_gen_sofa_corner", Value{{"name", "L型转角沙发"}, {"cat", "沙发"}, {"kind", "model"}, {"w", 2800.0}, {"d", 1800.0}});
  c.place_furniture_mode("lib_gen_sofa_corner");  // 2800 x 1800, into the top left corner
  const QImage img = paint([&](QPainter& p) { c._draw_furn_ghost(p, G::Point{300, 300}); });
  const QRect box = ink_box(img, QColor(233, 96, 59));
  ASSERT_FALSE(box.isEmpty());
  c._press_left({300, 300}, nullptr);
  ASSERT_EQ(project.furnitures().size(), 1u);
  const auto& f = *project.furnitures()[0];
  EXPECT_NEAR(box.center().x(), c.w2s({f.cx.value(), f.cy.value()}).x(), 1.5);
  EXPECT_NEAR(box.center().y(), c.w2s({f.cx.value(), f.cy.value()}).y(), 1.5);
  EXPECT_NEAR(box.width(), 280, 3);
  // Inside the house, not beyond the top wall.
  EXPECT_GT(box.top(), c.w2s({0, -100}).y());
  EXPECT_GT(box.left(), c.w2s({-100, 0}).x());
}

TEST_F(Ovl, GhostOfAWallFaceItemIsGreen) {
  C::Canvas& c = *canvas;
  D::_store_model("tvw", Value{{"name", "电视背景墙"}, {"cat", "电视墙"}, {"kind", "model"}, {"fit", "stretch"},
                               {"w", 2400.0}, {"d", 300.0}});
  c.place_furniture_mode("tvw");
  const QImage img = paint([&](QPainter& p) { c._draw_furn_ghost(p, G::Point{2000, 900}); });
  const QRect box = ink_box(img, C::SEL_SNAP_COL);
  ASSERT_FALSE(box.isEmpty());
  // Backed against the top face (y 100) with a 6 mm gap, stretched over the face's run less 5 mm at each end.
  EXPECT_NEAR(box.top(), c.w2s({0, 106}).y(), 2.5);  // less half the pen
  EXPECT_NEAR(box.width(), 379, 3);
}

TEST_F(Ovl, PlantTargetStatus) {
  C::Canvas& c = *canvas;
  D::_store_model("lib_tree", Value{{"name", "桂花树"}, {"cat", "庭院绿植"}, {"kind", "model"}, {"w", 800.0},
                                    {"d", 800.0}});
  c.place_furniture_mode("lib_tree");
  c.ghost = G::Point{2000, 1500};
  QImage img = paint([&](QPainter& p) { c._draw_furn_ghost(p, c.ghost); });
  EXPECT_EQ(c._last_status, QStringLiteral("庭院绿植只能栽种在地孔里 —— 先摆「地孔」，再点地孔栽种"));
  EXPECT_GT(ink(img, QColor(206, 74, 58), {1000, 500}, {3000, 2500}), 20);
  auto hole = item("h1", 1000, 1000, 600, 600);
  hole->key = "hole_circle";
  project.furnitures().push_back(hole);
  img = paint([&](QPainter& p) { c._draw_furn_ghost(p, G::Point{1040, 960}); });
  EXPECT_TRUE(c._last_status.startsWith(QStringLiteral("把「桂花树」栽种进「")));
  EXPECT_TRUE(c._last_status.endsWith(QStringLiteral("」：点一下即种在孔心")));
  EXPECT_GT(ink(img, QColor(38, 168, 96), {600, 600}, {1400, 1400}), 20);
}
