#pragma once
// The widget-free side of the 3D view: the settings the scene build reads and
// the state it leaves (faces, storey elevations, scene centre and extent,
// per-build records). The software view owns one and forwards to it; a view
// without a widget (the GPU view's face collection, thumbnails) uses it alone.

#include "base/value.h"
#include "models/struct_support.h"
#include "view3d/face.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace orvu::models {
class Project;
class Floor;
struct Wall;
struct Opening;
struct FurnitureItem;
}  // namespace orvu::models

namespace orvu::view3d {

// The orbit camera looks at WALL_H * 0.35 above the ground.
inline constexpr double WALL_H = 3000.0;

// The storey being built.
struct _FloorView {
  int ix = 0;
  std::shared_ptr<orvu::models::Floor> floor;
};

class Scene {
 public:
  explicit Scene(orvu::models::Project& project);

  orvu::models::Project* project;

  // ---- settings read by the build
  bool lights_on = true;
  std::optional<double> curtain_open;  // percent, forced on every curtain
  std::optional<double> door_open;     // percent, forced on every door and gate
  std::optional<int> floor_filter;     // build only this storey (clamped)
  bool skip_mesh_models = false;       // leave model files to the GPU view

  // ---- state of the last build
  std::vector<Face> _faces;
  bool _dirty = true;
  std::optional<_FloorView> _fv;
  std::vector<orvu::models::Footprint> _slab_holes;
  std::vector<double> _floor_zs;  // elevation of every storey, by index
  // Elevation of each built item's storey, keyed by the item itself.
  std::map<std::shared_ptr<orvu::models::FurnitureItem>, double> _furn_dz;
  bool _bld_active = false;
  std::vector<ModelPlacement> _extra_models;
  double _ex = 4000.0;
  double _cx = 0.0, _cy = 0.0;
  std::vector<int> _built;  // storeys of the last build, in order
  // The last build failed and has been reported; the next paint waits for a
  // change instead of failing (and printing) again.
  bool _build_failed = false;

  // Rebuilds the face list of the chosen storeys; on failure the previous
  // faces and `_dirty` stay and the error reaches the caller.
  void _build();
  // Storeys to build: the filtered one, else the visible ones (storey 0 when none).
  std::vector<int> _floor_indices();

  // Marks the face list for a rebuild.
  void mark_dirty();
  void set_lights_on(bool on);
  void set_curtain_open(std::optional<double> v);
  void set_door_open(std::optional<double> v);

  // Decoration settings of a wall and opening, with the forced curtain opening.
  Value _decor(const orvu::models::Wall* w = nullptr, const orvu::models::Opening* op = nullptr) const;
  // Whether a lamp is drawn lit: its own switch and the view's.
  bool _lights_on(const orvu::models::FurnitureItem& f) const;

 private:
  // Appends the faces of the storey in `_fv` at storey-local heights.
  void _build_layer(std::vector<Face>& faces, double dz);
};

// Plan box (x0, y0, x1, y1) of a storey's walls and items; none when empty.
std::optional<std::array<double, 4>> _scene_bounds(const orvu::models::Floor& storey);

}  // namespace orvu::view3d
