#pragma once
// Texture records: which image a surface shows and how it is tiled. Faces of
// the 3D scene, the generators' material groups and the GLB writer all carry
// this one record.

#include <array>
#include <optional>
#include <string>

namespace orvu::mesh {

// How an image lies on a face: texture coordinates of a point P are
// s = ((P - origin) . u) / su and t = ((P - origin) . v) / sv, so with unit
// axes the image repeats every su mm along u and every sv mm along v.
struct TexBasis {
  std::array<double, 3> origin{};  // mm: plan x, plan y, height above the storey floor
  std::array<double, 3> u{};       // direction of s
  std::array<double, 3> v{};       // direction of t
  double su = 1.0;                 // mm per repeat along u, at least 0.001
  double sv = 1.0;                 // mm per repeat along v, at least 0.001

  friend bool operator==(const TexBasis&, const TexBasis&) = default;
};

// The pattern-image form of a texture; the furniture-material form also
// carries a normal map and a metal-roughness image.
struct TextureSpec {
  std::string png;  // image path as given; any pattern-image format despite the name
  // Repeat length in metres, used only without a basis: planar projection
  // with one repeat every tile * 1000 mm.
  double tile = 1.0;
  // false: the image shows its own colours (base colour factor white with the
  // surface's alpha); true: the surface colour multiplies the image.
  bool neutral = false;
  std::optional<TexBasis> basis;
  std::string normal;  // normal map path, empty for none
  std::string mr;      // metal-roughness image path, empty for none
  double ns = 1.0;     // normal-map scale

  friend bool operator==(const TextureSpec&, const TextureSpec&) = default;
};

}  // namespace orvu::mesh
