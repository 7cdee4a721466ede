// Room labels and the selected room's size label.

#include "data/model_library.h"
#include "paint_helpers.h"
#include "render/overlay_px.h"
#include "render/overlays.h"

#include <gtest/gtest.h>

#include <QFont>

#include <cmath>

namespace R = orvu::render;
namespace D = orvu::data;
using namespace paint_test;

namespace {

const QColor GREY(139, 139, 136);

std::shared_ptr<M::Room> labelled(double area, double base_h = 0.0, const std::string& type = {}) {
  auto r = room(rect_ring(0, 0, 3600, 4200), "a", {}, type);
  r->area = area;
  r->base_h = base_h;
  return r;
}

// Rows (relative to the label point, in px) that hold ink, on a grey page.
std::pair<int, int> ink_rows(const std::function<void(QPainter&)>& fn, double k, QRgb bg = GREY.rgb()) {
  // The label point (1800, 2100) lands at the middle of the 400 x 200 image.
  const QImage img = paint_plan_image(400, 200, k, 1800 - 200 / k, 2100 - 100 / k, fn, QColor(bg));
  const QRect b = ink_bounds(img, bg);
  return b.isNull() ? std::pair{0, -1} : std::pair{b.top() - 100, b.bottom() - 100};
}

}  // namespace

TEST(RoomLabelTexts, AreaBaseAndSlabLines) {
  const struct {
    double area, base_h;
    const char* type;
    const char* text;
  } cases[] = {
      {12.5, 0.0, "", "12.5㎡"},           {12.0, 0.0, "", "12.0㎡"},
      {12.25, 0.0, "", "12.2㎡"},  // ties to even
      {12.5, 450.0, "", "12.5㎡ 房基450"}, {12.5, 1.0, "", "12.5㎡"},
      {12.5, 1.5, "", "12.5㎡ 房基2"},     {12.5, 2.5, "", "12.5㎡ 房基2"},
      {12.5, -300.0, "", "12.5㎡"},        {12.5, std::nan(""), "", "12.5㎡"},
      {12.5, 450.0, "地基", "厚120mm"},
  };
  for (const auto& c : cases) {
    auto r = labelled(c.area, c.base_h, c.type);
    r->solid_h = 120.0;
    EXPECT_EQ(R::_room_area_text(*r), std::optional<std::string>(c.text)) << c.text;
  }
  EXPECT_FALSE(R::_room_area_text(*labelled(std::nan(""))));
  EXPECT_FALSE(R::_room_area_text(*labelled(12.5, HUGE_VAL)));
  auto solid = labelled(12.5, 0.0, "地基");
  solid->solid_h = std::nan("");
  EXPECT_FALSE(R::_room_area_text(*solid));
}

TEST(RoomLabelTexts, SizeLine) {
  auto r = labelled(15.1);
  EXPECT_EQ(R::_room_size_text(*r), "3600 × 4200");
  r->interior.clear();
  r->polygon.clear();
  EXPECT_EQ(R::_room_size_text(*r), "0 × 0");
  r->interior = {{0, 0}, {HUGE_VAL, 10}, {10, 10}};
  EXPECT_FALSE(R::_room_size_text(*r));
}

TEST(RoomLabels, LinesStandAboveAndBelowTheLabelPointAtAFixedPixelSize) {
  const R::Rooms rooms{labelled(15.1)};
  // Name centred 25 px above, area 6 px above: together about -34 .. -0.
  for (double k : {0.05, 0.4}) {
    const auto [top, bottom] = ink_rows([&](QPainter& p) { R::_paint_room_labels(p, rooms, k); }, k);
    EXPECT_GE(top, -35) << k;
    EXPECT_LE(top, -28) << k;
    EXPECT_LE(bottom, 2) << k;
    EXPECT_GE(bottom, -6) << k;
  }
  // The size line: centred 12 px below.
  const auto [top, bottom] = ink_rows([&](QPainter& p) { R::paint_room_dim(p, *rooms[0], 0.1); }, 0.1);
  EXPECT_GE(top, 4);
  EXPECT_LE(bottom, 20);
}

TEST(RoomLabels, EdgeRooms) {
  QImage img = blank(100, 100, GREY);
  {
    QPainter p(&img);
    R::_paint_room_labels(p, {}, 0.1);
    // An empty centre-line outline puts the label at the origin; a scale of 0 counts as 1.
    auto r = labelled(15.1);
    r->polygon.clear();
    p.translate(50, 50);
    R::_paint_room_labels(p, {r}, 0.0);
    R::paint_room_dim(p, *r, 0.0);
    auto far = labelled(15.1);
    far->polygon = {{std::nan(""), 0}, {1, 1}, {0, 1}};
    R::_paint_room_labels(p, {far, nullptr}, 1.0);
  }
  const QRect b = ink_bounds(img, GREY.rgb());
  EXPECT_FALSE(b.isNull());
  EXPECT_LT(b.top(), 50);
  EXPECT_GT(b.bottom(), 55);
}

TEST(RoomLabels, NamesTakeTheTextColourThatReadsOnTheirGroundWithARingOfTheOther) {
  const R::Rooms rooms{labelled(15.1)};
  const QColor dark(30, 28, 26), light(245, 245, 243);
  // Pixels of the name's box (device px about the label point at (200, 100)) near `c`.
  auto count = [](const QImage& img, const QColor& c) {
    int n = 0;
    for (int y = 64; y < 86; ++y)
      for (int x = 150; x < 250; ++x) n += near(img.pixel(x, y), c, 2);
    return n;
  };
  const struct {
    QColor page;                   // what lies under the name on the image
    std::optional<QColor> ground;  // the ground the painter is told of
    QColor ink, ring;
  } cases[] = {
      {Qt::white, std::nullopt, dark, light},                       // a sheet without floors
      {GREY, QColor(139, 139, 136), light, dark},                   // a dark floor
      {QColor(230, 220, 200), QColor(230, 220, 200), dark, light},  // a light floor
      {QColor(40, 40, 40), std::nullopt, dark,
       light},  // a dark sofa over a light floor: the ring keeps it readable
  };
  for (const auto& c : cases) {
    R::RoomGround ground;
    if (c.ground) ground = [g = *c.ground](const M::Room&) { return g; };
    const QImage img = paint_plan_image(
        400, 200, 0.1, 1800 - 2000, 2100 - 1000,
        [&](QPainter& p) { R::_paint_room_labels(p, rooms, 0.1, ground); }, c.page);
    EXPECT_GT(count(img, c.ink), 10) << c.page.name().toStdString();
    EXPECT_GT(count(img, c.ring), 10) << c.page.name().toStdString();
  }
}

// Labels off the painted area are skipped; one whose point lies off the edge
// but whose long name reaches in is painted exactly as on a larger page.
TEST(RoomLabels, OnlyLabelsReachingThePageAreSkippedOffIt) {
  auto r = room(rect_ring(0, 0, 3600, 4200), "a");
  r->name = "客厅与餐厅相连的开放空间";
  r->area = 15.1;
  const R::Rooms rooms{r};
  // The label point 60 px left of the small page, 200 + 140 px into the wide one.
  const auto paint = [&](int w, double shift) {
    QImage img = blank(w, 100, GREY);
    QPainter p(&img);
    p.translate(shift - 1800 * 0.1, 60 - 2100 * 0.1);
    p.scale(0.1, 0.1);
    R::_paint_room_labels(p, rooms, 0.1);
    return img;
  };
  const QImage small = paint(200, -60), wide = paint(400, 140);
  EXPECT_FALSE(ink_bounds(small, GREY.rgb()).isNull());
  EXPECT_EQ(small, wide.copy(200, 0, 200, 100));
  // Far away it paints nothing.
  EXPECT_TRUE(ink_bounds(paint(200, -5000), GREY.rgb()).isNull());
}

// Labels whose point lies off any edge, by less or more than their names
// reach, paint on a page exactly what a page 256 px larger on every side
// paints there: names long and short, Chinese (more bytes than characters)
// and Latin, on two lines, at several zooms.
TEST(RoomLabels, APageOfLabelsIsTheCropOfALargerPage) {
  const char* names[] = {"客厅与餐厅相连的开放空间", "Kitchen and dining room", "主卧\n套间", "卫"};
  struct Edge {
    const char* what;
    double dx, dy;  // where the label point lies, in page pixels, per pixel beyond the edge
  };
  constexpr int W = 200, H = 100, M_PX = 256;
  const Edge edges[] = {{"left", -1, 0}, {"right", 1, 0}, {"top", 0, -1}, {"bottom", 0, 1}};
  for (double k : {0.02, 0.1, 1.0})
    for (const Edge& e : edges)
      for (double beyond : {0.0, 7.5, 30.0, 95.0, 180.0, 330.0}) {
        R::Rooms rooms;
        for (const char* name : names) {
          auto r = room(rect_ring(0, 0, 3600, 4200), "a");
          r->name = name;
          r->area = 15.1;
          rooms.push_back(r);
        }
        // The label point (1800, 2100) that far beyond the edge, mid-way along it.
        const double px = e.dx == 0 ? W / 2.0 : e.dx < 0 ? -beyond : W + beyond;
        const double py = e.dy == 0 ? H / 2.0 : e.dy < 0 ? -beyond : H + beyond;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
          auto paint = [&](int m) {
            QImage img = blank(W + 2 * m, H + 2 * m, GREY);
            QPainter p(&img);
            p.translate(m + px - 1800 * k, m + py - 2100 * k);
            p.scale(k, k);
            R::_paint_room_labels(p, {rooms[i]}, k);
            p.end();
            return img.copy(m, m, W, H);
          };
          EXPECT_EQ(paint(0), paint(M_PX)) << names[i] << " k " << k << " " << e.what << " " << beyond;
        }
      }
}

// The ring drawn from one shaping of the name is the ring of nine drawText
// copies, pixel for pixel: at fractional places, on both grounds, for names
// that take the one-line path and names that fall back to drawing copy by copy,
// also on a painter the layer before left without a pen.
TEST(RoomLabels, RingFromOneShapingMatchesNineCopies) {
  const QRectF box(-250, -34, 500, 18);
  const char* names[] = {
      "客厅",
      "主卧",
      "卫生间 2",
      "Kitchen Ab",
      "房间-12.5",
      "名 ",
      "双\n行",
      "A&B",
      "",
      "制\t表",
      "很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长"};
  const struct {
    double x, y;
    int px;
    bool bold;
  } places[] = {{350.0, 100.0, 14, true},
                {350.37, 100.61, 14, true},
                {301.5, 57.25, 11, false},
                {400.9, 40.1, 20, true}};
  for (const char* name : names)
    for (const auto& at : places)
      for (const bool dark : {true, false})
        for (const bool no_pen : {false, true}) {  // a painter left without a pen by the layer before
          const auto paint = [&](bool each) {
            QImage img(700, 200, QImage::Format_ARGB32_Premultiplied);
            img.fill(QColor(139, 139, 136));
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.translate(at.x, at.y);
            QFont f;
            f.setPixelSize(at.px);
            f.setBold(at.bold);
            p.setFont(f);
            const QColor a(20, 20, 20), b(250, 250, 250);
            const QString text = QString::fromUtf8(name);
            if (no_pen) p.setPen(Qt::NoPen);
            if (each)
              R::ovl::_ringed_text_each(p, box, text, dark ? b : a, dark ? a : b);
            else
              R::ovl::ringed_text(p, box, text, dark ? b : a, dark ? a : b);
            p.end();
            return img;
          };
          EXPECT_TRUE(paint(false) == paint(true))
              << name << " at " << at.x << ", " << at.y << (no_pen ? " without a pen" : "");
        }
}
