#pragma once
// Texture maps of a furniture material: the albedo, normal and
// metal-roughness images of a key in the furniture-texture cache folder, with
// the material's tiling, relief and surface values. Not painted yet: the
// records name the images and the GLB writer skips images that do not load.

#include "mesh/texture_spec.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace orvu::furmat {

// The furniture-material form of a texture record.
struct Maps : orvu::mesh::TextureSpec {
  double roughness = 0.76;
  double metalness = 0.0;
};
using MapsRef = std::shared_ptr<const Maps>;

// The file-name stem of a key: every character outside ASCII letters, digits,
// '_' and '-' becomes '_', so a key's files lie directly in the cache folder.
std::string map_stem(std::string_view key);

// Records memoised per key: the first call for a key makes the record, every
// later one returns that same record.
class TextureMaps {
 public:
  MapsRef operator()(std::string_view key);

 private:
  std::mutex mu_;
  std::map<std::string, MapsRef, std::less<>> memo_;
};

// The process-wide records.
MapsRef maps(std::string_view key);

}  // namespace orvu::furmat
