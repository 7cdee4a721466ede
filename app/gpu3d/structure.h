#pragma once
// The structure layer: the scene's faces grouped by material into one GLB,
// converted once per content digest into a cached QML layer; and the
// single-file scene document built the same way.

#include "gpu3d/job.h"
#include "mesh/material_group.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvu::gpu3d {

// Serialises the making of structure layers and single-file scenes.
std::recursive_mutex& _BUILD_LOCK();

// The finish image of a wall-finish key: the painted wall texture by default;
// unset or none, a wall side groups by its colour.
using WallTexFn = std::function<std::optional<std::string>(const std::string& key, const Value& row)>;
WallTexFn& wall_texture_hook();

enum class GroupKind { emis, tex, wall, mat, plain };

struct GroupKey {
  GroupKind kind = GroupKind::plain;
  int r8 = 0, g8 = 0, b8 = 0, a8 = 255;
  double e = 0.0;                                  // emission, two decimals
  std::shared_ptr<const orvu::mesh::TextureSpec> tex;  // pattern image / wall texture
  std::string name;                                // png path, finish key or material key
  double stamp = 0.0;
  std::string text;  // canonical text: orders the digest
};

struct Grouped {
  std::vector<GroupKey> keys;  // first-met order
  std::vector<std::vector<std::vector<orvu::mesh::Vec3>>> polys;
  std::string digest;  // 12 hex digits
};

// Colour steps: channels down to multiples of 8, alpha to multiples of 32 (ties even, at most 255).
int _q8(int c);
int _qa(int a);

// Groups the job's faces and digests them with the wall finishes.
Grouped _group_faces(const SceneJob& job);
// The writer's groups for `g`; presets live in `presets`.
std::vector<orvu::mesh::MaterialGroup> _out_groups(const Grouped& g, std::deque<orvu::mesh::MatPreset>& presets);

std::optional<std::string> _structure_file_qml(const SceneJob& job);
std::optional<std::string> _write_struct_file(const std::string& d, const std::string& h, const std::string& text);
void _touch_dir(const std::string& d);
std::optional<std::string> _build_scene_qml(const SceneJob& job);
// The node text of one placed model in a single-file scene.
std::string _model_node(double px, double py, double pz, double rot, double sx, double sy, double sz,
                        const std::string& body);

// Forgets the layer memo (tests only).
void _clear_struct_memo();

}  // namespace orvu::gpu3d
