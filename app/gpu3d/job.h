#pragma once
// The records that travel between the GPU view and its scene-build worker: the
// scene job made on the GUI thread, and the rows the worker hands back.

#include "data/record.h"
#include "view3d/face.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvu::gpu3d {

using orvu::view3d::Face;

// One placed catalogue model (scene metres, sizes in mm).
struct ModelRow {
  bool lamp = false;
  std::string fid;
  std::string path;
  double px = 0.0, pz = 0.0, y0 = 0.0;
  double rot = 0.0;  // degrees
  double w = 0.0, d = 0.0, h = 0.0;
  std::string fit;
  double row_h = 0.0;  // a stretched road's row height (view3d::road_row_h), else 0
};

// A model the scene assembly placed itself (door, window, opening, curtain),
// copied with the identity the furniture layer matches rows by.
struct ExtraRow {
  std::string fid;
  orvu::data::RecordPtr fi;  // catalogue record: `fit`, `yaw`
  std::string path;
  std::string wall;                  // curtains: the owning wall
  std::optional<std::vector<double>> hint;  // curtains: the wall side's plan normal
  double cx = 0.0, cy = 0.0, z0 = 0.0;  // mm
  double ang = 0.0;                     // radians
  double w = 0.0, d = 0.0, h = 0.0;
};

// One pooled room light (scene metres, colour 0-1).
struct LampRow {
  std::string fid;
  double px = 0.0, py = 0.0, pz = 0.0;
  double lr = 0.0, lg = 0.0, lb = 0.0;
  double bri = 0.0;
};

// One model instance of the furniture layer.
struct FurnitureRow {
  std::string fid;
  std::string src;  // file URL of the model's component
  double px = 0.0, py = 0.0, pz = 0.0;
  double rot = 0.0;
  double sx = 1.0, sy = 1.0, sz = 1.0;
};

struct SceneJob {
  std::vector<Face> faces;
  std::map<std::string, std::string> wmat;  // wall uid -> finish key
  std::string wall_mat;
  std::vector<std::string> lamps;  // PointLight blocks
  std::vector<LampRow> light_rows;
  std::vector<ModelRow> models;
  std::vector<ExtraRow> extras;
  std::string env;
  long long seq = 0;
};

// What a scene build is doing, reported to the user as step and k of n:
// preparing the scene's model files, the structure layer, loading the scene
// into the view, and done.
enum class PrepStep { models = 0, structure = 1, scene = 2, ready = 3 };
// Called on the building thread (or a conversion thread it started); the
// callee hands the report over to the GUI thread itself.
using ProgressFn = std::function<void(PrepStep step, int k, int n)>;

struct ScenePayload {
  std::optional<std::string> struct_url;
  std::vector<FurnitureRow> rows;
  std::vector<LampRow> lamps;
};

}  // namespace orvu::gpu3d
