#pragma once
// Texture maps of a furniture material: the albedo, normal and
// metal-roughness images of a key, painted into CACHE_DIR/furmat the first
// time a run needs them (and again when older than the executable), with the
// material's tiling, relief and surface values.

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

// Records memoised per key: the first call for a key paints its images when
// they are missing or stale and makes the record, every later one returns
// that same record without touching a file. A key the material table lacks
// gets the "matte" images. A folder or image that cannot be written throws
// ValueError and memoises nothing.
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
