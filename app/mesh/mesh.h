#pragma once
// The model-file layer: one plain triangle record for every imported model
// (OBJ with MTL, glTF, GLB), the cached loader, fitting, measuring, plan hulls
// and software thumbnails. Meshes keep the file's axes (y up); to_zup turns them.

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::mesh {

using Vec3 = std::array<double, 3>;
using Tri = std::array<std::int32_t, 3>;
using Rgb = std::array<std::uint8_t, 3>;
using BBox = std::array<double, 6>;  // min x, min y, min z, max x, max y, max z

// Colour of a triangle whose material names none.
inline constexpr Rgb _DEFAULT_COLOR{206, 200, 190};

// Limits against hostile or runaway files: a kilobyte of glTF can place one
// node 2^40 times, and a gigabyte of OBJ holds a hundred million vertices.
inline constexpr long long MAX_MODEL_BYTES = 1024LL * 1024 * 1024;
inline constexpr std::size_t MAX_TRIS = 10'000'000;
inline constexpr std::size_t MAX_VERTS = 3 * MAX_TRIS;

// One loaded model, never changed after construction and shared through the
// loader's cache. The readers drop every triangle with an index outside
// `verts`, so consumers can index without checking, and every vertex no
// triangle uses, so the bounds are those of the faces.
struct Mesh {
  Mesh() = default;
  Mesh(std::vector<Vec3> verts, std::vector<Tri> tris, std::vector<Rgb> cols, std::string path = {});

  std::vector<Vec3> verts;
  std::vector<Tri> tris;
  std::vector<Rgb> cols;  // one per triangle
  BBox bbox{};
  std::string path;

  std::size_t size() const { return tris.size(); }
};

using MeshPtr = std::shared_ptr<const Mesh>;

BBox _bbox(const std::vector<Vec3>& verts);

// Linear colour component to a display value: clamp to 0..1, gamma 1/2.2,
// round half to even. Throws ValueError for NaN.
int _srgb(double c);
// The same for text read from a file (ValueError when it is not a number).
int _srgb(std::string_view text);

// A glTF baseColorFactor (3 or 4 linear values) to a display colour; fewer
// than three values give _DEFAULT_COLOR.
Rgb _color_from_factor(const std::vector<double>& f);

// y-up model vertices turned into the scene's z-up axes: (x, y, z) -> (x, -z, y).
std::vector<Vec3> to_zup(const std::vector<Vec3>& verts);

// Reads a model file (".obj", ".gltf", ".glb" by the lower-cased extension),
// or returns the cached record of the unchanged file. Throws ValueError for an
// unsupported format, an empty or malformed model, or one beyond the limits;
// FileError when the file system refuses the model file itself.
MeshPtr load_mesh(const std::string& path);

// Readers, reached through load_mesh (`path` absolute).
Mesh _read_obj(const std::string& path);
Mesh _read_gltf(const std::string& path);

// ---- fitting, hull, natural size --------------------------------------

struct Fitted {
  std::vector<Vec3> verts;  // millimetres, z up, centred in x/y, lowest point at z 0
  Vec3 scale{1.0, 1.0, 1.0};
  double height = 0.0;
};

// Fits the model into w x d x h millimetres. `stretch` is the fit mode text:
// "stretch" scales each axis to its target, "curve" the footprint uniformly and
// the height to h; anything else (or h absent / 0) scales uniformly to w x d.
Fitted normalized(const Mesh& mesh, double w, double d, std::optional<double> h = std::nullopt,
                  const std::string& stretch = {});

using Pt2 = std::array<double, 2>;

// Convex hull in plan (x, y) of the points, rounded to 0.001 and merged;
// counter-clockwise with y up, starting at the smallest x.
std::vector<Pt2> hull_xy(const std::vector<Vec3>& verts);

struct Size3 {
  double w = 0.0, d = 0.0, h = 0.0;
};

// Natural size of a model file in millimetres: its extents (mesh/units.h)
// in the unit they are taken to be in. Fails as load_mesh does.
Size3 measure(const std::string& path);

// Makes the model library measure imported models with `measure`.
void install_measure_hook();

// ---- thumbnail -------------------------------------------------------------

// A small shaded picture of the model seen from its front (+y in the scene's
// axes, -z in the file's) to the left and above, near faces hiding far ones, on
// a transparent background (ARGB32). A null image when the mesh has nothing to paint.
QImage render_thumb(const Mesh* mesh, int size = 96);

}  // namespace orvu::mesh
