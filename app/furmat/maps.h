#pragma once
// Texture maps of a furniture material: the record the GPU export hands to the
// GLB writer for a face group that carries a material key. The images are not
// painted yet: the writer skips a missing image, so a group shows its colour
// with the material's roughness and metalness.

#include "mesh/texture_spec.h"

#include <memory>
#include <string>

namespace orvu::furmat {

struct MatMaps {
  std::shared_ptr<const mesh::TextureSpec> tex;  // png, normal, mr, tile, ns, neutral
  double roughness = 0.76;
  double metalness = 0.0;
};

// The map record of `key` (a key outside the table takes the "matte" values;
// file names always follow the key given). Remembered for the run; any thread.
std::shared_ptr<const MatMaps> maps(const std::string& key);

}  // namespace orvu::furmat
