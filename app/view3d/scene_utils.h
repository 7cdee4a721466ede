#pragma once
// Small services of the scene builders: band clipping of plan polygons, a
// 24-bit hash of two integers, face texture bases, points relative to a wall,
// and the bounded cache of model files fitted into item boxes.

#include "geom/vec.h"
#include "mesh/mesh.h"
#include "mesh/texture_spec.h"
#include "view3d/vec3.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::models {
struct Wall;
}

namespace orvu::view3d {

// The part of `poly` with lo <= coordinate `axis` (0 x, 1 y) <= hi; empty when
// fewer than three points survive the first cut. Input points pass through
// unchanged; crossing points are new. Keeps the winding.
orvu::geom::Ring _clip_band(const orvu::geom::Ring& poly, int axis, double lo, double hi);

namespace detail {
std::uint32_t hash2_words(std::uint32_t a, std::uint32_t b);
// Low 32 bits of the integer part (two's complement); a non-finite value counts as 0.
std::uint32_t low_word(double v);
}  // namespace detail

// FNV-1a over the low 32-bit words of the integer parts of a and b, then mixed;
// 0 .. 16777215. The order of the arguments matters.
template <class A, class B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> std::uint32_t _hash2(A a, B b) {
  auto word = [](auto v) -> std::uint32_t {
    if constexpr (std::is_integral_v<decltype(v)>)
      return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    else
      return detail::low_word(static_cast<double>(v));
  };
  return detail::hash2_words(word(a), word(b));
}

// Texture basis of a planar face: u runs horizontally in the face's plane, v
// straight down from its top edge; `tile` > 0 repeats every tile mm, else one
// repeat spans the face.
orvu::mesh::TexBasis _face_uv(const std::vector<Vec3>& pts, double tile = 0.0);

// The point s along wall `w` (clamped to the wall), `o` towards its normal, at height z.
Vec3 _wall_pt(const orvu::models::Wall& w, double s, double o, double z);

// A model fitted into an item's box: the mesh and one fitted vertex per mesh
// vertex (z up, centred in plan, lowest point at z 0), so the mesh's triangles
// and colours apply unchanged.
struct MeshVerts {
  orvu::mesh::MeshPtr mesh;
  std::shared_ptr<const std::vector<Vec3>> verts;
};

// Fits `path` into w x d (x h) with the fit mode `stretch` ("" for none),
// through a cache keyed by the path as given, the sizes rounded to whole mm
// (absent h as 0) and the fit mode. The cache empties when a new entry would
// make it hold more than 25. Failures of the file pass through and are not
// cached. GUI thread only.
MeshVerts _mesh_verts(const std::string& path, double w, double d, std::optional<double> h = std::nullopt,
                      const std::string& stretch = {});
std::size_t _mesh_cache_size();
void _mesh_cache_clear();

}  // namespace orvu::view3d
