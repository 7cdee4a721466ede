#pragma once
// One model file placed in the scene: doors, windows and openings set into
// their walls, curtain panels and sheers. The wall builder, the door leaves and
// the curtain models keep the placements the GPU view draws itself in the
// scene's `_extra_models`; the software view meshes them at once.

#include "data/record.h"
#include "mesh/texture_spec.h"
#include "view3d/face.h"

#include <memory>
#include <optional>
#include <string>

namespace orvu::view3d {

struct ModelPlacement {
  // Catalogue record of the model (`path`, `fit`, `yaw`, `color` are read);
  // the placement's own copy where the placer overrides the fit.
  orvu::data::RecordPtr fi;
  std::string path;                   // empty: the record's `path`
  double w = 0.0, d = 0.0, h = 0.0;   // target box, mm
  double z0 = 0.0;                    // lowest point; absolute once the build has lifted its storey
  double cx = 0.0, cy = 0.0;          // plan centre of the footprint, mm
  double ang = 0.0;                   // turn about the vertical, radians
  std::optional<Hint> hint;           // copied into every face of the model
  std::optional<std::string> wall;    // uid of the owning wall
  bool trim = false;
  std::shared_ptr<const orvu::mesh::TextureSpec> tex;
  bool force = false;  // meshed even where model files are left to the GPU view
  // Carried by curtain placements only.
  std::string key;  // model-library key
  std::string fit;  // copy of the record's fit
  int sd = 0;       // room side of the wall, +1 or -1
};

}  // namespace orvu::view3d
