#pragma once
// The coloured face groups that the furniture generators and the GPU scene
// export produce and the GLB writer turns into one primitive each.

#include "mesh/mesh.h"
#include "mesh/texture_spec.h"

#include <memory>
#include <optional>
#include <vector>

namespace orvu::mesh {

// Surface settings of a material beside its colour; an absent value takes the writer's default.
struct MatPreset {
  std::optional<double> alpha;      // opacity 0-1; replaces the colour's alpha
  std::optional<double> roughness;  // default 0.85
  std::optional<double> metalness;  // default 0.0
  std::vector<double> emissive;     // linear red, green, blue 0-1; fewer than three: no emission
};

// Display colour 0-255; a colour given without alpha is opaque.
struct GroupColor {
  double r = 0.0, g = 0.0, b = 0.0, a = 255.0;
};

struct MaterialGroup {
  GroupColor col;
  std::vector<std::vector<Vec3>> faces;  // planar polygons, millimetres, z up
  std::shared_ptr<const TextureSpec> tex;  // none: untextured
  // Shared preset of the group's material, or none. Presets live in tables
  // that outlast every group; the writer only reads through this.
  const MatPreset* preset = nullptr;
};

}  // namespace orvu::mesh
