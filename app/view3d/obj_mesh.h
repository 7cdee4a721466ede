#pragma once
// Model files placed for furniture items.
//
// Sources: obj_mesh.cpp (also the scene's `_mesh_model_at`).

#include "view3d/scene_state.h"

#include <optional>
#include <string>

namespace orvu::view3d {

// A model file a view can load: named, a regular file and not over the size
// cap. Items whose file is not are drawn as the catalogue's plain box.
bool model_file_present(const std::string& path);

// Places `fi`'s model (its `path`, else the item's own `model` file) at the
// item's centre unless cx / cy are given, lowest point at z0.
void _add_mesh_model(Scene& sc, std::vector<Face>& faces, const orvu::models::FurnitureItem& f,
                     const orvu::data::RecordPtr& fi, double w, double d, double h, double ang,
                     std::optional<double> cx = std::nullopt, std::optional<double> cy = std::nullopt,
                     double z0 = 0.0);

}  // namespace orvu::view3d
