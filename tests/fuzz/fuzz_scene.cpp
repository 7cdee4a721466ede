// Finishes, textures and lamps of a project file as the 3D scene reads them:
// the input is opened as a project and its whole scene is built (walls with
// their finishes and bands, floors, ceilings, slabs, timber floors, roof,
// openings with curtains, furniture with surface pictures, lamps). A file that
// opens builds without an exception, into faces of at least three finite
// points whose texture records have finite tiling (what the GLB export
// turns into texture coordinates); the build with the lights off as well.

#include "project_use.h"
#include "view3d/scene_state.h"

#include <QGuiApplication>
#include <QImage>

namespace M = orvu::models;
namespace V = orvu::view3d;

namespace {

// A surface picture at the fixed place, which the corpus names by path.
void put_picture() {
  const QString target = fuzz::FIXED_MODELS() + QStringLiteral("/pattern.png");
  if (QFile::exists(target)) return;
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(QColor(180, 120, 60));
  const QString tmp = fuzz::in_scratch(QStringLiteral("pattern.png"));
  if (!img.save(tmp, "PNG")) fuzz::finding("harness: cannot write the picture");
  QFile::rename(tmp, target);
}

bool finite3(const std::array<double, 3>& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

void sound_textures(const std::vector<V::Face>& faces) {
  for (const auto& f : faces) {
    if (!f.tex) continue;
    const orvu::mesh::TextureSpec& t = *f.tex;
    if (!(std::isfinite(t.tile) && t.tile > 0.0)) fuzz::finding("a texture tile not a positive length");
    if (t.basis) {
      const auto& b = *t.basis;
      if (!finite3(b.origin) || !finite3(b.u) || !finite3(b.v) || !(std::isfinite(b.su) && b.su >= 0.001) ||
          !(std::isfinite(b.sv) && b.sv >= 0.001))
        fuzz::finding("a texture basis not finite");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_scene";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);  // fonts and pictures
  (void)app;
  fuzz::app_folders();
  put_picture();
  std::optional<M::Project> opened = fuzz::open_input(data, size);
  if (!opened) return 0;
  M::Project& p = *opened;
  for (bool lights : {true, false}) {
    V::Scene scene(p);
    scene.lights_on = lights;
    fuzz::must("building the 3D scene:", [&] { scene._build(); });
    fuzz::finite_faces("scene faces:", scene._faces);
    sound_textures(scene._faces);
  }
  return 0;
}
