// Fitting, plan hulls, natural sizes and the software thumbnail.

#include "mesh/glb_writer.h"
#include "mesh/mesh.h"
#include "mesh/units.h"
#include "mesh_test_util.h"

#include "data/mesh_hooks.h"

#include <QColor>

#include <algorithm>

#include <gtest/gtest.h>

namespace orvu::mesh {
namespace {

using testing::ModelDir;

// A y-up box whose z-up extents are 2 x 1 x 0.5.
Mesh box_2_1_half() { return Mesh({{0, 0, 0}, {2, 0.5, -1}}, {{0, 1, 1}}, {_DEFAULT_COLOR}); }

TEST(Normalized, FitModes) {
  struct Case {
    std::string mode;
    std::optional<double> h;
    Vec3 scale;
    double height;
  };
  const std::vector<Case> cases{
      {"", 300.0, {500, 500, 500}, 250},         {"stretch", 300.0, {500, 1000, 600}, 300},
      {"curve", 300.0, {500, 500, 600}, 300},    {"stretch", std::nullopt, {500, 500, 500}, 250},
      {"curve", 0.0, {500, 500, 500}, 250},      {"true", 300.0, {500, 500, 500}, 250},
  };
  const Mesh m = box_2_1_half();
  for (const Case& c : cases) {
    const Fitted f = normalized(m, 1000, 1000, c.h, c.mode);
    EXPECT_EQ(f.scale, c.scale) << c.mode;
    EXPECT_DOUBLE_EQ(f.height, c.height) << c.mode;
    const BBox b = _bbox(f.verts);
    EXPECT_EQ(b[2], 0.0);
    EXPECT_DOUBLE_EQ(b[0], -b[3]);
    EXPECT_DOUBLE_EQ(b[1], -b[4]);
  }
  // Sizes below a millimetre count as one.
  EXPECT_EQ(normalized(m, 0, -5).scale, (Vec3{0.5, 0.5, 0.5}));
  // All vertices in one point: the extent floor.
  const Fitted p = normalized(Mesh({{3, 3, 3}, {3, 3, 3}}, {}, {}), 600, 400);
  EXPECT_EQ(p.scale, (Vec3{4e8, 4e8, 4e8}));
  EXPECT_EQ(p.height, 0.0);
  EXPECT_EQ(p.verts, (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}}));
  const Fitted none = normalized(Mesh(), 100, 100);
  EXPECT_TRUE(none.verts.empty());
  EXPECT_EQ(none.scale, (Vec3{1, 1, 1}));
}

TEST(HullXY, Cases) {
  struct Case {
    std::vector<Vec3> in;
    std::vector<Pt2> out;
  };
  const std::vector<Case> cases{
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {{0, 0}, {3, 3}}},
      {{{1, 2, 0}}, {{1, 2}}},
      {{}, {}},
      {{{1.0001, 0, 0}, {1.0004, 0, 5}}, {{1.0, 0}}},
      {{{0.0625, 0, 0}, {0.1875, 0, 0}, {0.0005, 1, 0}}, {{0.001, 1}, {0.062, 0}, {0.188, 0}}},  // exact ties to even; 0.0005 lies above its tie
      {{{0, 0, 0}, {NAN, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {0, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(hull_xy(c.in), c.out);
}

TEST(Measure, UnitsByFormatAndSize) {
  ModelDir d;
  struct Case {
    double longest;
    double mm;
  };
  const std::vector<Case> cases{{1.8, 1800}, {220, 2200}, {900, 900}, {10, 100}, {350, 350}};
  for (const Case& c : cases) {
    // Longest along the file's z, which is the plan depth after turning z-up.
    const std::string p = d.put("m" + std::to_string(c.longest) + ".obj",
                                "v 0 0 0\nv 0.5 0.25 " + std::to_string(c.longest) + "\nf 1 2 2\n");
    const Size3 s = measure(p);
    EXPECT_DOUBLE_EQ(s.d, c.mm) << c.longest;
    EXPECT_DOUBLE_EQ(s.w, 0.5 * (c.mm / c.longest)) << c.longest;
  }
  install_measure_hook();
  const std::optional<data::MeshSize> hooked =
      data::measure(d.put("h.obj", "v 0 0 0\nv 2 1 0.5\nf 1 2 2\n"));
  ASSERT_TRUE(hooked);
  EXPECT_DOUBLE_EQ(hooked->w, 2000);
  EXPECT_DOUBLE_EQ(hooked->d, 500);
  EXPECT_DOUBLE_EQ(hooked->h, 1000);
  data::set_measure_hook({});
}

TEST(Measure, ExtentsKeepTheFilesNumbersAndNameTheGuessedUnit) {
  ModelDir d;
  struct Case {
    double longest;
    Unit unit;
  };
  const std::vector<Case> cases{{7.9, Unit::m}, {10, Unit::cm}, {349, Unit::cm}, {436, Unit::mm}};
  for (const Case& c : cases) {
    const std::string p = d.put("e" + std::to_string(c.longest) + ".obj",
                                "v 0 0 0\nv " + std::to_string(c.longest) + " 2 1\nf 1 2 2\n");
    const Extents e = extents(p);
    EXPECT_EQ(e.unit, c.unit) << c.longest;
    EXPECT_DOUBLE_EQ(e.raw.w, c.longest);
    EXPECT_DOUBLE_EQ(e.raw.d, 1.0);
    EXPECT_DOUBLE_EQ(e.raw.h, 2.0);
  }
  const struct {
    Unit u;
    double mm;
    const char* name;
  } units[] = {{Unit::mm, 1, "毫米"}, {Unit::cm, 10, "厘米"}, {Unit::m, 1000, "米"}, {Unit::inch, 25.4, "英寸"}};
  for (const auto& u : units) {
    EXPECT_EQ(unit_mm(u.u), u.mm);
    EXPECT_STREQ(unit_name(u.u), u.name);
    const Size3 s = in_mm({2, 3, 4}, u.u);
    EXPECT_DOUBLE_EQ(s.w, 2 * u.mm);
    EXPECT_DOUBLE_EQ(s.d, 3 * u.mm);
    EXPECT_DOUBLE_EQ(s.h, 4 * u.mm);
  }
  EXPECT_EQ(UNITS.size(), std::size(units));
}

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(RenderThumb, NothingToPaint) {
  EXPECT_TRUE(render_thumb(nullptr).isNull());
  const Mesh empty;
  EXPECT_TRUE(render_thumb(&empty).isNull());
  const Mesh m({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {_DEFAULT_COLOR});
  EXPECT_TRUE(render_thumb(&m, 0).isNull());
  EXPECT_EQ(render_thumb(&m, 100000).width(), 4096);  // a stray size is clamped
}

TEST(RenderThumb, TriangleWhoseNormalOverflowsIsUnlit) {
  // Placeable corners whose cross product passes the double range: the normal is NaN.
  const Mesh m({{0, 0, 0}, {1e308, 0, 0}, {0, 1e308, 1e308}}, {{0, 1, 2}}, {_DEFAULT_COLOR});
  const QImage img = render_thumb(&m);
  ASSERT_FALSE(img.isNull());
  int unlit = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) unlit += at(img, x, y) == QColor(92, 90, 85);
  }
  EXPECT_GT(unlit, 0);
}

// The six faces of a box in the scene's axes (millimetres, z up), each wound
// outward, as the catalogue's generators make them: back (-y), front (+y),
// left (-x), right (+x), bottom, top.
std::array<std::vector<Vec3>, 6> box_faces(double x0, double y0, double z0, double x1, double y1, double z1) {
  return {{{{x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}},
           {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}},
           {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}},
           {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}},
           {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}},
           {{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}}}};
}

// The thumbnail of groups written as a library model and read back, as the bake makes it.
QImage thumb_of(const std::vector<MaterialGroup>& groups, int size = 160) {
  ModelDir d;
  const std::string path = d.path("m.glb");
  EXPECT_TRUE(write_glb(path, groups));
  const Mesh m = _read_gltf(path);
  return render_thumb(&m, size);
}

TEST(RenderThumb, ShowsTheFrontAndHidesTheBack) {
  // Visible from the front-left and above: front green, left cyan, top blue.
  // Back, right and bottom have red in them and must not show.
  const std::array<GroupColor, 6> cols{
      {{200, 0, 0}, {0, 200, 0}, {0, 200, 200}, {200, 0, 200}, {200, 100, 0}, {0, 0, 200}}};
  const auto faces = box_faces(-400, -300, 0, 400, 300, 900);
  std::vector<MaterialGroup> groups;
  for (int f = 0; f < 6; ++f) groups.push_back({cols[f], {faces[f]}, {}, nullptr});
  const QImage img = thumb_of(groups);
  int red = 0, front = 0, left = 0, top = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() == 0) continue;
      red += c.red() > 0;
      front += c.green() > 100 && c.blue() == 0;
      left += c.green() > 100 && c.blue() > 100;
      top += c.green() == 0 && c.blue() > 100;
    }
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(front, 1000);
  EXPECT_GT(left, 1000);
  EXPECT_GT(top, 1000);
  // Each visible side gets its own shade: front brightest, then top, then left.
  const QColor f = img.pixelColor(80, 100), l = img.pixelColor(40, 80), t = img.pixelColor(70, 40);
  EXPECT_EQ(f, QColor(0, 172, 0));
  EXPECT_EQ(t, QColor(0, 0, 145));
  EXPECT_EQ(l, QColor(0, 137, 137));
}

TEST(RenderThumb, NearFacesHideWhatIsBehindThem) {
  // A closed grey cabinet with a magenta box inside, close under its top, and
  // a second magenta box behind it: neither may show anywhere.
  std::vector<MaterialGroup> groups;
  MaterialGroup outer{{150, 150, 150}, {}, {}, nullptr}, hidden{{200, 0, 200}, {}, {}, nullptr};
  for (const auto& f : box_faces(0, 0, 0, 1000, 600, 2000)) outer.faces.push_back(f);
  for (const auto& f : box_faces(100, 100, 1700, 900, 500, 1950)) hidden.faces.push_back(f);
  for (const auto& f : box_faces(400, -300, 200, 700, -100, 800)) hidden.faces.push_back(f);
  groups = {hidden, outer};
  for (const QImage& img : {thumb_of(groups), thumb_of({outer, hidden}), thumb_of(groups, 96)}) {
    int shown = 0, grey = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() == 0) continue;
        shown += c.red() != c.green();
        grey += c.alpha() == 255;
      }
    }
    EXPECT_EQ(shown, 0);
    EXPECT_GT(grey, img.width() * img.height() / 5);
  }
}

TEST(RenderThumb, PlacesTheUnitCube) {
  // The unit cube fills the picture less 8 pixels a side along its wider
  // projected extent: x 8 .. 88 and y 16.45 .. 79.55 of 96.
  const auto faces = box_faces(0, 0, 0, 1000, 1000, 1000);
  const QImage img = thumb_of({{{206, 200, 190}, {faces.begin(), faces.end()}, {}, nullptr}}, 96);
  ASSERT_EQ(img.size(), QSize(96, 96));
  EXPECT_EQ(img.format(), QImage::Format_ARGB32);
  int xmin = 96, xmax = -1, ymin = 96, ymax = -1;
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (img.pixelColor(x, y).alpha() == 0) continue;
      xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
  }
  EXPECT_EQ(xmin, 8);
  EXPECT_EQ(xmax, 87);
  EXPECT_EQ(ymin, 16);
  EXPECT_EQ(ymax, 79);
  EXPECT_EQ(img.pixelColor(2, 2).alpha(), 0);  // untouched pixels stay transparent
}


// A 2022 x 2282 x 1142 mm bed as a box in the file's axes (y up, depth along
// z), with `stray` vertex lines no face uses written before, between or
// after the faces. Faces name their corners from the end where `negative`.
std::string bed_obj(const std::string& stray_before, const std::string& stray_between,
                    const std::string& stray_after, bool negative) {
  std::string s = stray_before;
  const double X = 2022, Y = 1142, Z = 2282;
  for (int i = 0; i < 8; ++i)
    s += "v " + std::to_string(i & 1 ? X : 0.0) + " " + std::to_string(i & 2 ? Y : 0.0) + " " +
         std::to_string(i & 4 ? Z : 0.0) + "\n";
  s += stray_between;
  const auto lines = [](const std::string& t) { return int(std::count(t.begin(), t.end(), '\n')); };
  const int first = lines(stray_before), read = first + 8 + lines(stray_between);
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& q : quads) {
    s += "f";
    // A negative corner counts back from the last vertex read so far (-1).
    for (int c : q) s += " " + std::to_string(negative ? first + c - read : first + c + 1);
    s += "\n";
  }
  return s + stray_after;
}

TEST(StrayVertices, LeaveBoundsFitAndThumbnailToTheFaces) {
  ModelDir d;
  const std::string far = "v -50000 0 0\nv 0 9000 -7000\n";
  const std::string near = "v 3000 -200 100\n";
  const std::string clean = d.put("clean/bed3.obj", bed_obj("", "", "", false));
  const QImage want = render_thumb(load_mesh(clean).get(), 160);
  ASSERT_FALSE(want.isNull());
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases{
      {"before", bed_obj(far, "", "", false)},
      {"between", bed_obj("", far + near, "", true)},
      {"after", bed_obj("", "", far, false)},
      {"everywhere", bed_obj(near, far, far + near, false)},
  };
  for (const Case& c : cases) {
    const MeshPtr m = load_mesh(d.put(std::string(c.name) + "/bed3.obj", c.text));
    EXPECT_EQ(m->bbox, (BBox{0, 0, 0, 2022, 1142, 2282})) << c.name;
    EXPECT_EQ(m->verts.size(), 8u) << c.name;
    const Size3 s = measure(m->path);
    EXPECT_NEAR(s.w, 2022, 1e-9) << c.name;
    EXPECT_NEAR(s.d, 2282, 1e-9) << c.name;
    EXPECT_NEAR(s.h, 1142, 1e-9) << c.name;
    const Fitted f = normalized(*m, 2022, 2282, 1142, "stretch");
    EXPECT_EQ(_bbox(f.verts), (BBox{-1011, -1141, 0, 1011, 1141, 1142})) << c.name;
    EXPECT_EQ(render_thumb(m.get(), 160), want) << c.name;  // the same frame as without the strays
  }
}

}  // namespace
}  // namespace orvu::mesh
