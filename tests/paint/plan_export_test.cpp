#include "io/plan_export.h"

#include "base/errors.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "paint_helpers.h"
#include "render/dims_table.h"
#include "render/plan.h"
#include "render/sheet.h"
#include "sample/demo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace io = orvu::io;
namespace M = orvu::models;
namespace R = orvu::render;

namespace {

std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, const std::string& uid) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->uid = uid;
  return w;
}

// A closed 6000 x 4000 box of four walls on the current storey.
void add_box(M::Project& p) {
  p.walls().push_back(wall(0, 0, 6000, 0, "w1"));
  p.walls().push_back(wall(6000, 0, 6000, 4000, "w2"));
  p.walls().push_back(wall(6000, 4000, 0, 4000, "w3"));
  p.walls().push_back(wall(0, 4000, 0, 0, "w4"));
}

int dark_pixels(const QImage& img, QRect r) {
  int n = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 110) ++n;
  return n;
}

// Pixels that differ from white.
int ink_pixels(const QImage& img, QRect r) {
  int n = 0;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

// Where plan_qimage puts the current storey on a fitted image without title:
// its bounds, and the layout with the margins of the outside dimensions.
std::pair<io::PlanBounds, io::PlanLayout> fitted_layout(M::Project& p, int px_target) {
  const io::PlanBounds b = io::plan_bounds(p, 600);
  const R::MarginParts mp = R::dim_out_parts(p, p.rooms(), 1.0, R::dim_k_for(px_target / R::A3_W));
  const io::SideParts parts{mp.l.mm, mp.l.px, mp.r.mm, mp.r.px, mp.b.mm, mp.b.px, mp.t.mm, mp.t.px};
  return {b, io::plan_layout(b, parts, px_target, false, false)};
}

}  // namespace

TEST(PlanLayout, DrawingSheetMeasures) {
  const io::PlanBounds empty{-600, -600, 600, 600};
  io::PlanLayout L = io::plan_layout(empty, {}, 3600, true, true);
  EXPECT_EQ(L.W, 3600);
  EXPECT_EQ(L.H, 2545);
  EXPECT_EQ(std::tie(L.fx0, L.fy0, L.fx1, L.fy1), std::make_tuple(214, 42, 3557, 2502));
  EXPECT_EQ(std::tie(L.tx0, L.ty0, L.tw, L.th), std::make_tuple(2015, 2271, 1542, 231));
  EXPECT_EQ(L.band, 0);
  EXPECT_DOUBLE_EQ(L.k, 1.8575);  // drawing area 3343 x 2229 over 1200 mm
  EXPECT_DOUBLE_EQ(L.ox, 771.0);
  EXPECT_DOUBLE_EQ(L.oy, 42.0);

  L = io::plan_layout(empty, {}, 2400, true, true);
  EXPECT_EQ(L.W, 2400);
  EXPECT_EQ(L.H, 1697);
}

TEST(PlanLayout, FittedImageWithAndWithoutTitleBand) {
  const io::PlanBounds empty{-600, -600, 600, 600};
  io::PlanLayout L = io::plan_layout(empty, {}, 3600, false, true);
  EXPECT_DOUBLE_EQ(L.k, 3.0);
  EXPECT_EQ(L.W, 3600);
  EXPECT_EQ(L.band, 151);
  EXPECT_EQ(L.H, 3751);
  EXPECT_DOUBLE_EQ(L.oy, 151.0);

  L = io::plan_layout(empty, {}, 3600, false, false);
  EXPECT_EQ(L.band, 0);
  EXPECT_EQ(L.H, 3600);
}

TEST(PlanLayout, DimensionBandsReserveRoom) {
  const io::PlanBounds b{0, 0, 10000, 5000};
  io::SideParts parts;
  parts.l_mm = parts.r_mm = 180.0;
  parts.l_px = 31.2;
  parts.r_px = 49.2;
  io::PlanLayout L = io::plan_layout(b, parts, 3600, false, false);
  // Left margin at the final scale: its plan part plus its pixel part in mm.
  EXPECT_NEAR(L.ox, (180.0 + 31.2 / L.k) * L.k, 1e-9);
  // One correction from the first guess: close to the target, not iterated to it.
  EXPECT_NEAR(L.W, 3600, 5);

  // Bands deeper than the sheet: the scale is held at its floor, never zero or negative.
  io::SideParts deep;
  deep.b_px = deep.t_px = 1e6;
  L = io::plan_layout(b, deep, 400, true, true);
  EXPECT_DOUBLE_EQ(L.k, 1e-06);
}

TEST(PlanBounds, WallEndsAndItemSquares) {
  M::Project p;
  EXPECT_EQ(io::plan_bounds(p), (io::PlanBounds{-800, -800, 800, 800}));
  EXPECT_EQ(io::plan_bounds(p, 600), (io::PlanBounds{-600, -600, 600, 600}));

  auto f = std::make_shared<M::FurnitureItem>();
  f->key = "lib_sofa_03";
  f->cx = 5000;
  f->cy = 5000;
  f->rot = 90;  // rotation is not looked at
  f->w = 2000.0;
  f->d = 600.0;
  p.furnitures().push_back(f);
  EXPECT_EQ(io::plan_bounds(p), (io::PlanBounds{3200, 3200, 6800, 6800}));

  p.walls().push_back(wall(-1000, 200, 9000, 300, "w1"));
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{-1000, 200, 9000, 6000}));

  // A coordinate that is not finite (a file may hold one) does not spoil the box.
  p.walls().push_back(wall(std::nan(""), 0, INFINITY, 0, "w2"));
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{-1000, 200, 9000, 6000}));
  io::PlanImage pi = io::plan_qimage(p, 600, std::nullopt, true, false, false);
  EXPECT_EQ(pi.W, 600);
}

TEST(PlanBounds, DoorSwingsReachOutOfTheBox) {
  // A box whose wall bodies lie inside it: its doors swing out of the box.
  M::Project p;
  p.walls() = {wall(6000, 0, 0, 0, "w1"), wall(0, 0, 0, 4000, "w4"), wall(0, 4000, 6000, 4000, "w3"),
               wall(6000, 4000, 6000, 0, "w2")};
  auto door = paint_test::door(2000, 1000);
  p.walls()[0]->openings.push_back(door);
  // A door opens into the room it leads to: nothing reaches out.
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{0, 0, 6000, 4000}));
  // Swinging outward, the leaf stands open 1000 mm above the top wall, its arc between x 3000 and 4000.
  door->outswing = true;
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{0, -1000, 6000, 4000}));
  door->hinge = -1;
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{0, -1000, 6000, 4000}));
  // A window or an opening has no swing.
  door->kind = "window";
  EXPECT_EQ(io::plan_bounds(p, 0), (io::PlanBounds{0, 0, 6000, 4000}));
  door->kind = "door";

  // On the image the swing's ink stays clear of the top edge.
  p.title_block["enabled"] = false;
  const io::PlanImage pi = io::plan_qimage(p, 800, std::nullopt, false, false, false);
  const QRect plan_part(0, 0, pi.W, pi.H - 40);  // above the copyright line
  // The image spans the box grown by 600 mm on every side and the swing, and
  // the margins of the outside dimensions.
  const auto [b, L] = fitted_layout(p, 800);
  EXPECT_EQ(b.y0, -1600);
  auto px = [&](double x) { return int(L.ox + (x - b.x0) * L.k); };
  auto py = [&](double y) { return int(L.oy + (y - b.y0) * L.k); };
  EXPECT_GT(ink_pixels(pi.image, QRect(px(3000), py(-1000) - 2, px(4000) - px(3000) + 3, 5)), 0);
  EXPECT_EQ(ink_pixels(pi.image, QRect(0, 0, pi.W, py(-1000) - 2).intersected(plan_part)), 0);
}

TEST(PlanImage, CaptionsOfAStorey) {
  M::Project p;
  io::PlanCaptions c = io::plan_captions(p, 0, true);
  EXPECT_EQ(c.title, "一层平面图");
  EXPECT_EQ(c.elev, "楼面标高 ±0.000");
  EXPECT_EQ(c.tag, "一层平面图    楼面标高 ±0.000");
  p.add_floor();
  c = io::plan_captions(p, 1, true);
  EXPECT_EQ(c.tag, "二层平面图    楼面标高 +3.000");
  c = io::plan_captions(p, 1, false);
  EXPECT_TRUE(c.title.empty() && c.elev.empty() && c.tag.empty());
}

TEST(PlanImage, SheetOfAnEmptyStorey) {
  M::Project p;
  io::PlanImage pi = io::plan_qimage(p, 3600, std::nullopt, true, false, true);
  EXPECT_EQ(pi.W, 3600);
  EXPECT_EQ(pi.H, 2545);
  EXPECT_EQ(pi.image.size(), QSize(3600, 2545));
  EXPECT_EQ(pi.image.format(), QImage::Format_ARGB32);
  // Style background inside the drawing area, the frame at its left edge.
  EXPECT_EQ(pi.image.pixel(1000, 1000), QColor("#EFE7DA").rgb());
  EXPECT_GT(dark_pixels(pi.image, QRect(212, 1000, 6, 1)), 0);

  // The storey tag stands left of the title block, level with it; none without captions.
  const QRect tag_strip(230, 2280, 1770, 210);
  EXPECT_GT(dark_pixels(pi.image, tag_strip), 100);
  io::PlanImage untitled = io::plan_qimage(p, 3600, std::nullopt, false, false, true);
  EXPECT_EQ(dark_pixels(untitled.image, tag_strip), 0);

  io::PlanImage plain = io::plan_qimage(p, 1200, std::nullopt, true, false, false);
  EXPECT_EQ(plain.image.pixel(plain.W / 2, plain.H / 3), qRgb(255, 255, 255));
}

TEST(PlanImage, FittedImageHasTitleBandOrCopyright) {
  M::Project p;
  p.title_block["enabled"] = false;
  io::PlanImage with = io::plan_qimage(p, 1200, std::nullopt, true, false, false);
  EXPECT_EQ(with.W, 1200);
  EXPECT_EQ(with.H, 1200 + 52);
  EXPECT_EQ(with.image.pixel(1, 20), qRgb(233, 96, 59));  // accent bar of the band

  io::PlanImage without = io::plan_qimage(p, 1200, std::nullopt, false, false, false);
  EXPECT_EQ(without.H, 1200);
  EXPECT_EQ(without.image.pixel(1, 20), qRgb(255, 255, 255));
  const std::string saved = orvu::render::APP_COPYRIGHT;
  orvu::render::APP_COPYRIGHT = "© 测试";
  io::PlanImage stamped = io::plan_qimage(p, 1200, std::nullopt, false, false, false);
  orvu::render::APP_COPYRIGHT = saved;
  EXPECT_GT(dark_pixels(stamped.image, QRect(900, 1150, 300, 50)), 10);
}

TEST(PlanImage, PaintsTheWallsOfTheChosenStoreyAndRestoresCur) {
  M::Project p;
  p.add_floor();  // storey 1, now current
  add_box(p);     // walls on storey 1 only
  p.set_cur(0);

  p.title_block["enabled"] = false;
  io::PlanImage first = io::plan_qimage(p, 800, std::nullopt, false, false, false);
  EXPECT_EQ(p.cur, 0);
  EXPECT_EQ(ink_pixels(first.image, QRect(0, 0, first.W, first.H - 40)), 0);

  io::PlanImage second = io::plan_qimage(p, 800, 1, false, false, false);
  EXPECT_EQ(p.cur, 0);
  // The wall body along the top edge of the box, in the plan style's wall
  // colour ("cream": #C9B79B), where the layout puts it: bounds start 600 mm
  // left of and above the box, beyond the margins of its outside dimensions.
  p.set_cur(1);
  const auto [b, L] = fitted_layout(p, 800);
  p.set_cur(0);
  const int x = int(L.ox + (3000 - b.x0) * L.k), y = int(L.oy + (-90 - b.y0) * L.k);
  EXPECT_EQ(second.image.pixel(x, y), qRgb(0xC9, 0xB7, 0x9B));
  EXPECT_GT(ink_pixels(second.image, QRect(0, 0, second.W, second.H - 40)), 400);
}

TEST(PlanImage, FailureStillRestoresCur) {
  M::Project p;
  p.add_floor();
  p.set_cur(0);
  // An image far too large to allocate fails after the storey was switched.
  EXPECT_THROW(io::plan_qimage(p, 2000000, 1), orvu::ValueError);
  EXPECT_EQ(p.cur, 0);
}

TEST(ExportPng, WritesTheSheetAndReportsFailedWrites) {
  M::Project p;
  add_box(p);
  QTemporaryDir dir;
  const QString path = dir.filePath("一层.png");
  auto [w, h] = io::export_plan_png(p, path, 1200);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 848);
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), QByteArray("png"));
  EXPECT_EQ(reader.size(), QSize(1200, 848));

  // A missing folder, a folder in the way and an unknown format all fail, and
  // an existing file is left as it was.
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  p.add_floor();
  p.set_cur(0);
  EXPECT_THROW(io::export_plan_png(p, dir.filePath("missing/x.png"), 600, 1), orvu::ValueError);
  EXPECT_EQ(p.cur, 0);
  EXPECT_THROW(io::export_plan_png(p, dir.path(), 600), orvu::ValueError);
  QDir(dir.path()).mkdir("sub.png");
  EXPECT_THROW(io::export_plan_png(p, dir.filePath("sub.png"), 600), orvu::ValueError);
  EXPECT_THROW(io::export_plan_png(p, dir.filePath("x.notaformat"), 600), orvu::ValueError);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_EQ(p.cur, 0);
}

namespace {

// Relative luminance of an sRGB colour and the contrast ratio of two colours.
double luminance(QRgb c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Groups of the pixels where two images differ, pixels within `gap` of each other joined.
std::vector<std::vector<QPoint>> diff_groups(const QImage& a, const QImage& b, int gap) {
  std::vector<QPoint> pts;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) pts.emplace_back(x, y);
  std::vector<int> group(pts.size(), -1);
  std::vector<std::vector<QPoint>> out;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (group[i] >= 0) continue;
    group[i] = int(out.size());
    out.push_back({});
    std::vector<std::size_t> todo{i};
    while (!todo.empty()) {
      const QPoint p = pts[todo.back()];
      todo.pop_back();
      out.back().push_back(p);
      for (std::size_t j = 0; j < pts.size(); ++j)
        if (group[j] < 0 && std::abs(pts[j].x() - p.x()) <= gap && std::abs(pts[j].y() - p.y()) <= gap) {
          group[j] = group[i];
          todo.push_back(j);
        }
    }
  }
  return out;
}

}  // namespace

TEST(PlanImage, RoomNamesReadOnTheExportedSheet) {
  // The demo's sheet as exported (white page) and on the style's page colour:
  // each room name stands out from what lies under it by a contrast of at least 4.5.
  for (const bool bg : {false, true}) {
    M::Project named = orvu::sample::make_demo();
    M::Project blank = orvu::sample::make_demo();
    int names = 0;
    for (const auto& r : blank.rooms()) {
      names += !r->name.empty();
      M::RoomProps unnamed;
      unnamed.name = orvu::Value("\u200b");  // a name that draws no ink: a zero-width space
      blank.set_room_prop(*r, unnamed);
    }
    ASSERT_GT(names, 2);
    for (const auto& r : blank.rooms()) ASSERT_EQ(r->name, "\u200b");
    const QImage with = io::plan_qimage(named, 3600, std::nullopt, true, false, bg).image;
    const QImage without = io::plan_qimage(blank, 3600, std::nullopt, true, false, bg).image;
    const auto groups = diff_groups(with, without, 6);
    EXPECT_EQ(int(groups.size()), names) << bg;
    for (const auto& g : groups) {
      int clear = 0;
      for (const QPoint& p : g) clear += contrast(with.pixel(p), without.pixel(p)) >= 4.5;
      EXPECT_GT(clear, 20) << bg << " name at " << g[0].x() << "," << g[0].y() << " of " << g.size() << " px";
    }
  }
}
