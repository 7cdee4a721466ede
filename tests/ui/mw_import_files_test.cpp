// Model files as users bring them (OBJ with MTL and texture images, drawn in
// centimetres, metres or millimetres, with stray construction points, two of
// one name) imported through the window's import path: the size question,
// the library records, their thumbnails and placing each one in a room.

#include "mainwin/main_window.h"

#include "core/rooms/room_walls.h"
#include "data/furniture.h"
#include "data/mesh_hooks.h"
#include "data/model_library.h"
#include "data/user_index.h"
#include "geom/polygon.h"
#include "gpu3d/thumb_renderer.h"
#include "mainwin/import_dialog.h"
#include "mesh/mesh.h"
#include "models/project.h"
#include "models/room.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include <cmath>
#include <set>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
namespace D = orvu::data;
namespace G = orvu::geom;
using orvu::Value;

namespace {

// One model file: a textured box of w x d x h in the file's own numbers
// (y up, depth along the file's z), and the size it has in millimetres.
struct Model {
  const char* rel;
  double w, d, h;     // in the file's unit
  const char* unit;   // the unit the file was drawn in
  const char* guess;  // the unit the import takes without being told
  double mm;          // millimetres in one of the file's unit
  bool strays;        // construction points far off, in no face
};

const Model kModels[] = {
    {"cm/car.obj", 436, 180, 145, "厘米", "毫米", 10, false},
    {"cm/cup.obj", 7.9, 7.9, 7.0, "厘米", "米", 10, false},
    {"m/sofa.obj", 2.1, 0.9, 0.85, "米", "米", 1000, false},
    {"mm/bed3.obj", 2022, 2282, 1142, "毫米", "毫米", 1, true},
    {"a/chair.obj", 45, 50, 90, "厘米", "厘米", 10, false},
    {"b/chair.obj", 52, 55, 80, "厘米", "厘米", 10, true},
};

std::string num(double v) { return QString::number(v, 'g', 12).toStdString(); }

// OBJ text of the box with texture coordinates and its material library.
std::string obj_text(const Model& m, const std::string& base) {
  std::string s = "# exported\nmtllib " + base + ".mtl\no body\n";
  if (m.strays) s += "v " + num(-40 * m.w) + " 0 0\nv 0 " + num(25 * m.h) + " " + num(-30 * m.d) + "\n";
  const int first = m.strays ? 2 : 0;
  for (int i = 0; i < 8; ++i)
    s += "v " + num(i & 1 ? m.w : 0.0) + " " + num(i & 2 ? m.h : 0.0) + " " + num(i & 4 ? m.d : 0.0) + "\n";
  s += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl skin\ns off\n";
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& q : quads) {
    s += "f";
    for (int k = 0; k < 4; ++k) s += " " + std::to_string(first + q[k] + 1) + "/" + std::to_string(k + 1);
    s += "\n";
  }
  if (m.strays) s += "v " + num(3 * m.w) + " " + num(-9 * m.h) + " 0\n";
  return s;
}

class MwImportFiles : public MwTest {
 protected:
  void SetUp() override {
    MwTest::SetUp();
    orvu::mesh::install_measure_hook();
    for (const Model& m : kModels) {
      const QString path = tmp_.filePath(m.rel);
      QDir().mkpath(QFileInfo(path).absolutePath());
      const std::string base = QFileInfo(path).completeBaseName().toStdString();
      put(path, obj_text(m, base));
      put(QFileInfo(path).absolutePath() + "/" + QString::fromStdString(base) + ".mtl",
          "newmtl skin\nKd 0.6 0.4 0.3\nmap_Kd " + base + "_diffuse.png\n");
      QImage tex(16, 16, QImage::Format_RGB32);
      tex.fill(QColor(150, 100, 70));
      ASSERT_TRUE(tex.save(QFileInfo(path).absolutePath() + "/" + QString::fromStdString(base) + "_diffuse.png"));
      files << path;
    }
  }
  void TearDown() override {
    D::set_measure_hook({});
    MwTest::TearDown();
  }
  static void put(const QString& path, const std::string& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
  }
  QStringList files;
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

// Whether the footprint of an item (centre, size, turn in degrees) lies in the ring.
bool footprint_inside(const G::Ring& ring, double cx, double cy, double w, double d, double rot) {
  const double a = rot * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  for (const auto [u, v] : {std::pair{-0.5, -0.5}, std::pair{0.5, -0.5}, std::pair{0.5, 0.5}, std::pair{-0.5, 0.5}}) {
    const G::Point p{cx + u * w * c - v * d * s, cy + u * w * s + v * d * c};
    // A hair inside, so a face touching the wall face counts as inside.
    const G::Point q{p.x + (cx - p.x) * 1e-6, p.y + (cy - p.y) * 1e-6};
    if (!G::point_in_poly(q, ring)) return false;
  }
  return true;
}

}  // namespace

TEST_F(MwImportFiles, SizesUnitsThumbnailsAndPlacesOfRealFiles) {
  MW::MainWindow win;
  sp.answer(files);
  // The size question: each unit preselected as the rule guesses, each size
  // shown for the chosen unit; the user sets the unit each file was drawn in.
  sp.answer(P::ScriptedPrompts::DialogFn([](QDialog& dlg) {
    auto& d = dynamic_cast<MW::_ImportSizeDialog&>(dlg);
    EXPECT_EQ(d.windowTitle(), "导入模型");
    EXPECT_EQ(d.rows.size(), std::size(kModels));
    for (std::size_t i = 0; i < std::size(kModels); ++i) {
      const Model& m = kModels[i];
      EXPECT_EQ(d.units[i]->currentText().toStdString(), m.guess) << m.rel;
      d.units[i]->setCurrentText(QString::fromUtf8(m.unit));
      const D::MeshSize s = d.size_of(int(i));
      EXPECT_EQ(d.sizes[i]->text(), MW::_ImportSizeDialog::size_text(s)) << m.rel;
    }
    return int(QDialog::Accepted);
  }));
  win._import_model(std::nullopt, QString("电视墙"));
  EXPECT_EQ(sp.pending(), 0u);

  // Each record within 1 % of the file's true size.
  std::set<std::string> thumbs;
  for (std::size_t i = 0; i < std::size(kModels); ++i) {
    const Model& m = kModels[i];
    const D::RecordPtr r = D::furniture(D::model_key(files[int(i)].toStdString()));
    ASSERT_TRUE(r) << m.rel;
    const double want[3] = {m.w * m.mm, m.d * m.mm, m.h * m.mm};
    const char* keys[3] = {"w", "d", "h"};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(orvu::get(*r, keys[k]).get<double>(), want[k], 0.01 * want[k]) << m.rel << " " << keys[k];
    thumbs.insert(D::user_thumb_path(files[int(i)].toStdString()));
  }
  EXPECT_EQ(thumbs.size(), std::size(kModels));  // two chair.obj, two pictures
  ASSERT_TRUE(win._thumb_renderer);
  EXPECT_EQ(win._thumb_renderer->_jobs.front().second.toStdString(), D::user_thumb_path(files[0].toStdString()));

  // Placed by a click near a wall of a 6 x 5 m room, whatever the category
  // says, every piece of furniture stands inside it at its own height.
  auto& c = win.canvas();
  win.project.walls() = orvu::testing::rect_walls(0, 0, 6000, 5000, "o");
  win.project.invalidate_rooms();
  c._regenerate();
  ASSERT_FALSE(win.project.rooms().empty());
  const G::Ring ring = win.project.rooms().at(0)->interior;
  const G::Point clicks[] = {{400, 2500}, {3000, 350}, {5600, 2500}, {3000, 4650}, {700, 700}};
  for (std::size_t i = 1; i < std::size(kModels); ++i) {  // the car stays in the garage
    const std::string key = D::model_key(files[int(i)].toStdString());
    const D::RecordPtr r = D::furniture(key);
    for (const G::Point& at : clicks) {
      c.place_furniture_mode(key, files[int(i)].toStdString());
      const std::size_t before = win.project.furnitures().size();
      c._last_place_ts.reset();  // each click its own, not a double click
      c._press_place(at);
      ASSERT_EQ(win.project.furnitures().size(), before + 1) << kModels[i].rel << " at " << at.x << "," << at.y;
      const auto& f = win.project.furnitures().back();
      const double w = f->w ? f->w->value() : orvu::get(*r, "w").get<double>();
      const double d = f->d ? f->d->value() : orvu::get(*r, "d").get<double>();
      EXPECT_TRUE(footprint_inside(ring, f->cx.value(), f->cy.value(), w, d, f->rot.value()))
          << kModels[i].rel << " clicked at " << at.x << "," << at.y << " stands at " << f->cx.value() << "," << f->cy.value();
      EXPECT_FALSE(f->h) << kModels[i].rel << ": " << f->h.value_or(0.0).value();  // the record's own measured height
    }
  }
}
