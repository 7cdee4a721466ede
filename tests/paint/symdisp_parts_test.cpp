// Lamp and building-part symbols through images at the worked sizes: lamps,
// doors, windows, openings, pillars, beams, shafts, stairs and the band path.

#include "models/records.h"
#include "render/sym_prims.h"
#include "render/symbols.h"
#include "sym1_helpers.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace R = orvu::render;
using orvu::Value;
using namespace sym_test;

namespace {

const QColor MAIN(0xB9, 0xBD, 0xC2), ACC(0x2A, 0x60, 0xC0);
const QColor BG(200, 200, 200);

using Painter = R::PlanSymbolPainter;

QImage draw(const Canvas& c, Painter* fn, double w, double d) {
  return c.paint([&](QPainter& p) { fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, MAIN, ACC, Value::object(), nullptr); });
}

QImage lamp(const Canvas& c, const Value& fi, double w, double d, bool glow_mark = false) {
  return c.paint([&](QPainter& p) {
    if (glow_mark)
      R::_lamp_glow_mark(p, fi, w, d);
    else
      R::_top_lamp_spec(p, fi, w, d, MAIN, ACC);
  });
}

const QColor GLOW_DEFAULT(0xFF, 0xE7, 0xBE);

}  // namespace

TEST(SymLamps, RoundRectangularAndWallSymbols) {
  const Canvas c{300, 300, 0.25};
  // A fan of 1080: body r 540, glow disc 324, blades beyond it toward -y.
  const QImage fan = lamp(c, Value{{"kind", "fan"}}, 1080, 1080);
  EXPECT_TRUE(same_rgb(c.at(fan, 0, 0), GLOW_DEFAULT));
  EXPECT_TRUE(same_rgb(c.at(fan, 0, -345), ACC));   // the first blade, 280.8 out, 81 deep, beyond the glow
  EXPECT_TRUE(same_rgb(c.at(fan, 400, 0), MAIN));   // between blades
  EXPECT_TRUE(same_rgb(c.at(fan, 0, 560), BG));
  // Pendants get the centre dot; a missing glow and an empty one read "#FFE7BE".
  const QImage pendant = lamp(c, Value{{"kind", "pendant"}, {"glow", ""}}, 1000, 1000);
  EXPECT_TRUE(same_rgb(c.at(pendant, 0, 0), ACC));
  EXPECT_TRUE(same_rgb(c.at(pendant, 200, 0), GLOW_DEFAULT));
  const QImage ring = lamp(c, Value{{"kind", "ring"}, {"glow", "#FFE9C4"}}, 1000, 1000);
  EXPECT_TRUE(same_rgb(c.at(ring, 150, 0), QColor(0xFF, 0xE9, 0xC4)));
  EXPECT_TRUE(same_rgb(c.at(ring, 240, 0), MAIN));  // beyond 0.42 r
  // A strip lamp of 3000 x 60: the lit face 40.8 mm deep inside the box.
  const Canvas strip_c{800, 80, 0.25};
  const QImage strip = lamp(strip_c, Value{{"kind", "strip"}}, 3000, 60);
  EXPECT_TRUE(same_rgb(strip_c.at(strip, 0, 0), GLOW_DEFAULT));
  EXPECT_TRUE(same_rgb(strip_c.at(strip, 1495, 0), MAIN));
  // A wall-mounted "mirror" is a wall lamp: the plate along y0, the shade below.
  const Canvas wc{200, 200, 1.0};
  const QImage wall = lamp(wc, Value{{"kind", "mirror"}, {"mount", "wall"}}, 160, 140);
  EXPECT_TRUE(same_rgb(wc.at(wall, 0, -60), MAIN));          // plate: -70 .. -11.2
  EXPECT_TRUE(same_rgb(wc.at(wall, 0, 20), GLOW_DEFAULT));   // shade: -28 .. 44.8
  EXPECT_TRUE(same_rgb(wc.at(wall, -78, 20), BG));           // inset 9.6 at the sides
  EXPECT_TRUE(same_rgb(wc.at(wall, 0, 60), BG));
}

TEST(SymLamps, GlowMarkIsTranslucentAndMovesForWallLamps) {
  const Canvas c{200, 200, 1.0, QColor(255, 255, 255)};
  const QImage ceil = lamp(c, Value{{"glow", "#FF0000"}}, 160, 140, true);
  const QRgb mid = c.at(ceil, 0, 0);
  EXPECT_GT(qGreen(mid), 100);  // alpha 120 over white
  EXPECT_LT(qGreen(mid), 160);
  const QRectF b = c.ink_mm(ceil);  // radius 42 about the centre
  EXPECT_NEAR(b.center().y(), 0, 1.5);
  EXPECT_NEAR(b.width(), 84, 2);
  const QImage wall = lamp(c, Value{{"glow", "#FF0000"}, {"mount", "wall"}}, 160, 140, true);
  EXPECT_NEAR(c.ink_mm(wall).center().y(), 28, 1.5);
}

TEST(SymOpenings, DoorsWithLeavesKnobsAndArcs) {
  // Single door model 880 x 120: leaf 860 x 104, knob 18 in, arc of radius 84
  // from 66 beyond the y0 edge to x0 + 102.
  const Canvas c{1000, 400, 1.0};
  const QImage door = draw(c, R::_top_door, 880, 120);
  EXPECT_TRUE(same_rgb(c.at(door, 0, 0), MAIN));
  EXPECT_TRUE(same_rgb(c.at(door, -440 + 18, -60 + 18), ACC));
  EXPECT_TRUE(c.has(door, -440 + 18, -60 + 18 - 84, ACC.darker(135)));
  EXPECT_TRUE(c.has(door, -440 + 102, -60 + 18, ACC.darker(135)));
  EXPECT_NEAR(c.ink_mm(door).top(), -60 - 66, 2);
  const Canvas wide{1600, 400, 1.0};
  // Double door 1500: leaves end at x0 + 746 and start at x0 + 754.
  const QImage dbl = draw(c, R::_top_door_dbl, 1500, 120);
  EXPECT_TRUE(same_rgb(c.at(dbl, -750 + 750, 40), BG));
  EXPECT_TRUE(same_rgb(c.at(dbl, -750 + 700, 40), MAIN));
  EXPECT_TRUE(same_rgb(c.at(dbl, -750 + 800, 40), MAIN));
  // Sliding door 1400: the darker second panel reaches x0 + 1404, tracks 10 in.
  const QImage slide = draw(wide, R::_top_door_slide, 1400, 120);
  EXPECT_TRUE(same_rgb(wide.at(slide, -700 + 1000, 30), MAIN.darker(112)));
  EXPECT_TRUE(same_rgb(wide.at(slide, -700 + 200, 30), MAIN));
  EXPECT_NEAR(wide.ink_mm(slide).right(), -700 + 1404, 2);
  EXPECT_TRUE(wide.has(slide, -700 + 200, -60 + 10, ACC.darker(140)));
}

TEST(SymOpenings, WindowsAndOpenings) {
  const Canvas c{400, 400, 0.25};
  const QImage win = draw(c, R::_top_window, 1200, 1500);
  EXPECT_TRUE(c.has(win, 0, 300, ACC.darker(115)));
  EXPECT_TRUE(c.has(win, 300, 0, ACC.darker(115)));
  const QImage slide = draw(c, R::_top_window_slide, 1200, 1500);
  EXPECT_TRUE(c.has(slide, 0, 300, ACC.darker(115)));
  EXPECT_FALSE(c.has(slide, 300, 0, ACC.darker(115)));
  // Louvre bands: one per whole 30 mm, at least three.
  for (auto [d, n] : {std::pair{80.0, 3}, {89.0, 3}, {119.0, 3}, {120.0, 4}, {1500.0, 50}})
    EXPECT_EQ(R::_louver_bands(d), n) << d;
  EXPECT_EQ(R::_louver_bands(1e300), R::SYM_MARKS_MAX);
  EXPECT_EQ(R::_louver_bands(std::nan("")), 3);
  const Canvas lc{400, 200, 2.0};
  const QImage louv = draw(lc, R::_top_window_louver, 150, 80);
  EXPECT_TRUE(lc.has(louv, 0, -40 + 29.33, ACC.darker(115)));
  EXPECT_TRUE(lc.has(louv, 0, -40 + 50.67, ACC.darker(115)));
  // A plain opening is only a dashed outline; an arch springs at y0 + 10 + arc_r.
  const Canvas oc{400, 400, 0.15};
  const QImage open = draw(oc, R::_top_opening, 1200, 2400);
  EXPECT_TRUE(same_rgb(oc.at(open, 0, 0), BG));
  EXPECT_NEAR(oc.ink_mm(open).top(), -1190, 8);
  const QImage arch = draw(oc, R::_top_opening_arch, 1200, 2400);
  EXPECT_TRUE(oc.has(arch, 0, -1200 + 10, ACC.darker(110)));
  EXPECT_TRUE(oc.has(arch, -590, 0, ACC.darker(110)));
  EXPECT_TRUE(same_rgb(oc.at(arch, 0, 0), BG));
}

TEST(SymStructure, PillarsAndBeams) {
  const Canvas c{200, 200, 0.5};
  // Round pillar 300: r 142, no box; the corners stay empty.
  const QImage round = draw(c, R::_top_pillar_round, 300, 300);
  EXPECT_TRUE(same_rgb(c.at(round, 60, 60), MAIN));
  EXPECT_TRUE(same_rgb(c.at(round, 140, 140), BG));
  EXPECT_NEAR(c.ink_mm(round).width(), 284, 3);
  // Octagon 320: circumradius 152, flat sides 140.43 from the centre.
  const std::vector<QPointF> oct = R::_oct_pts(0, 0, 152);
  ASSERT_EQ(oct.size(), 8u);
  EXPECT_NEAR(oct[0].x(), 152 * std::cos(M_PI / 8), 1e-9);
  EXPECT_NEAR(oct[0].y(), 152 * std::sin(M_PI / 8), 1e-9);
  EXPECT_NEAR((oct[0] + oct[7]).x() / 2, 140.43, 0.01);
  const QImage octi = draw(c, R::_top_pillar_oct, 320, 320);
  EXPECT_NEAR(c.ink_mm(octi).width(), 2 * 140.43, 5);
  // Decorative pillar 360: the dashed ring of radius 100.16 is Qt's black dash pen.
  const Canvas fine{400, 400, 1.0};
  const QImage deco = draw(fine, R::_top_pillar_deco, 360, 360);
  EXPECT_TRUE(fine.has(deco, 0, -104.16, ACC.darker(140)));
  EXPECT_TRUE(fine.has(deco, 0, -162.96, ACC.darker(120), 2) || fine.has(deco, 115.2, -115.2, ACC.darker(120), 2));
  // Square pillar 240: the inner square inset 10 and the cross 18 in.
  const QImage sq = draw(fine, R::_top_pillar, 240, 240);
  EXPECT_TRUE(fine.has(sq, -110, 0, ACC.darker(120)));
  EXPECT_TRUE(fine.has(sq, 0, -102, ACC.darker(120)));
  // Beam 3000 x 240: a band 60 deep centred in the depth.
  const Canvas bc{800, 200, 0.25};
  const QImage beam = draw(bc, R::_top_beam, 3000, 240);
  EXPECT_NEAR(bc.ink_mm(beam).height(), 60, 5);
  EXPECT_NEAR(bc.ink_mm(beam).width(), 2984, 5);
}

TEST(SymStructure, ShaftsHolesCoversAndSeats) {
  const Canvas c{500, 500, 1.0};
  const QImage duct = draw(c, R::_top_smoke_duct, 380, 380);
  EXPECT_TRUE(c.has(duct, 114, 0, ACC.darker(120)));
  EXPECT_TRUE(same_rgb(c.at(duct, 0, 0), MAIN));
  const QImage hole = draw(c, R::_top_floor_hole, 600, 600);  // no fill of its own
  EXPECT_TRUE(same_rgb(c.at(hole, 100, 0), BG));
  EXPECT_TRUE(c.has(hole, -300 + 100, -300 + 100, ACC.darker(135)));
  const QImage cover = draw(c, R::_top_pipe_cover, 300, 300);
  const QRgb line = c.at(cover, 0, 0);
  EXPECT_GT(qRed(line), MAIN.red());  // the translucent white centre line
  const Canvas sc{600, 300, 0.3};
  const QImage seat = draw(sc, R::_top_bay_seat, 1800, 600);
  EXPECT_GT(qRed(sc.at(seat, 0, 300 - 32)), MAIN.red());
  EXPECT_TRUE(same_rgb(sc.at(seat, 0, 0), MAIN));
}

TEST(SymStairs, StepCountsAndFlights) {
  for (auto [d, n] : {std::pair{300.0, 6}, {600.0, 6}, {736.0, 6}, {856.0, 7}, {1000.0, 8}, {1200.0, 9},
                      {3000.0, 24}, {4200.0, 34}})
    EXPECT_EQ(R::_stair_steps(d), n) << d;
  EXPECT_EQ(R::_stair_steps(1e300), R::SYM_MARKS_MAX);
  EXPECT_EQ(R::_stair_steps(std::numeric_limits<double>::infinity()), R::SYM_MARKS_MAX);
  EXPECT_EQ(R::_stair_steps(std::nan("")), 6);

  const Canvas c{300, 300, 0.5};
  // Straight flight 300 x 856: 7 steps of 120 mm, treads at y0 + 8 + 120 i.
  const QImage stair = draw(c, R::_top_stair, 300, 856);
  EXPECT_TRUE(c.has(stair, -100, -428 + 128, ACC.darker(115)));
  EXPECT_TRUE(same_rgb(c.at(stair, -100, -428 + 188), MAIN));
  EXPECT_TRUE(c.has(stair, 0, -100, ACC.darker(115)));  // the walking line
  // Steps 1800 x 900: treads at y0 + 302.67 and y0 + 597.33.
  const Canvas sc{500, 300, 0.25};
  const QImage steps = draw(sc, R::_top_steps, 1800, 900);
  EXPECT_TRUE(sc.has(steps, -600, -450 + 302.67, ACC.darker(115)));
  EXPECT_TRUE(sc.has(steps, -600, -450 + 597.33, ACC.darker(115)));
  EXPECT_TRUE(same_rgb(sc.at(steps, -600, -450 + 450), MAIN));
}

TEST(SymStairs, LAndUStairs) {
  const Canvas c{300, 300, 0.1};
  // L 2400 x 2400: fw 1008; the quadrant opposite the landing is empty.
  const QImage l = draw(c, R::_top_stair_l, 2400, 2400);
  EXPECT_TRUE(same_rgb(c.at(l, 600, -600), BG));
  EXPECT_TRUE(same_rgb(c.at(l, -1000, -1000 + 275.2 / 2), MAIN));
  EXPECT_TRUE(c.has(l, -1192 + 504, -1192 + 275.2, ACC.darker(118), 1, 3));
  // U 2400 x 2600: the well between the legs stays empty; the well line at x0 + 1200.
  const QImage u = draw(c, R::_top_stair_u, 2400, 2600);
  EXPECT_TRUE(c.has(u, 0, -600, ACC.darker(118)));
  EXPECT_TRUE(same_rgb(c.at(u, 150, -600), BG));
  EXPECT_TRUE(same_rgb(c.at(u, -900, -600), MAIN));
}

TEST(SymStairs, SpiralCurveAndBandPath) {
  const QPainterPath band = R::_arc_band_path(0, 0, 10, 24, 200, 380);
  ASSERT_EQ(band.elementCount(), 31);  // 30 points and the closing line
  auto pt = [&](int i) { return QPointF(band.elementAt(i).x, band.elementAt(i).y); };
  EXPECT_NEAR(pt(0).x(), -22.553, 1e-3);
  EXPECT_NEAR(pt(0).y(), -8.208, 1e-3);
  EXPECT_NEAR(pt(14).x(), 22.553, 1e-3);
  EXPECT_NEAR(pt(15).x(), 9.397, 1e-3);
  EXPECT_NEAR(pt(15).y(), 3.420, 1e-3);
  EXPECT_NEAR(pt(29).x(), -9.397, 1e-3);
  EXPECT_EQ(pt(30), pt(0));

  const Canvas c{400, 400, 0.2};
  // Spiral 1800: r 890, post 195.8, 14 treads from the post's rim.
  const QImage spiral = draw(c, R::_top_stair_spiral, 1800, 1800);
  EXPECT_TRUE(c.has(spiral, 0, -600, ACC.darker(118)));  // the first tread toward y0
  EXPECT_TRUE(same_rgb(c.at(spiral, 0, 0), MAIN.lighter(104)));
  EXPECT_TRUE(c.has(spiral, 195.8, 0, ACC.darker(118)));
  // Curved 2400 x 3000: the band on the y0 side, the inner circle of 452.2 all round.
  const QImage curve = draw(c, R::_top_stair_curve, 2400, 3000);
  EXPECT_TRUE(same_rgb(c.at(curve, -100, -900), MAIN.lighter(103)));
  EXPECT_TRUE(same_rgb(c.at(curve, 0, 900), BG));
  EXPECT_TRUE(c.has(curve, 0, 452.2, ACC.darker(118)));
}

TEST(SymParts, HugeAndBrokenBoxesEndAndGiveTheTransformBack) {
  Painter* const all[] = {R::_top_door,        R::_top_door_dbl,     R::_top_door_slide, R::_top_window,
                          R::_top_window_slide, R::_top_window_louver, R::_top_opening,    R::_top_opening_arch,
                          R::_top_pillar,      R::_top_pillar_round, R::_top_pillar_oct, R::_top_pillar_deco,
                          R::_top_beam,        R::_top_stair,        R::_top_stair_l,    R::_top_stair_u,
                          R::_top_stair_spiral, R::_top_stair_curve, R::_top_steps,      R::_top_smoke_duct,
                          R::_top_floor_hole,  R::_top_pipe_cover,   R::_top_bay_seat,   R::_top_model};
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const double boxes[][2] = {{0, 0}, {10, 10}, {-300, 200}, {nan, 500}, {inf, inf}, {1e9, 1e9}, {1, 1e7}};
  for (Painter* fn : all)
    for (const auto& [w, d] : boxes) {
      QImage img = blank(100, 100);
      QPainter p(&img);
      p.translate(50, 50);
      p.scale(0.01, 0.01);
      const QTransform tf = p.transform();
      fn(p, -w / 2, -d / 2, w / 2, d / 2, w, d, MAIN, ACC, Value::object(), nullptr);
      EXPECT_EQ(p.transform(), tf);
    }
}
