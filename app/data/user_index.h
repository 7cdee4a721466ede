#pragma once
// User models: imported model files registered in the model registry and kept
// across restarts in the user model index (USER_DATA_DIR/user_index.json).

#include "base/errors.h"
#include "data/model_library.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvu::data {

// USER_DATA_DIR/user_index.json.
std::string USER_MODEL_INDEX();
// ASSETS_DIR/models/user_index.json: the older place, read when the user file is missing, never written.
std::string _LEGACY_USER_INDEX();

// The user model index could not be written. The registry keeps its models.
class IndexWriteError : public ValueError {
 public:
  using ValueError::ValueError;
};

// What an import may set besides the category and lamp metadata.
struct ModelOverrides {
  std::optional<std::string> name;  // else the file's base name
  std::optional<double> w, d, h;    // mm; any missing size makes the file be measured
  // Degrees; by default glTF models (front +Z) turn half round so their front
  // faces the room as the library's own models do (front -Z), others not at all.
  std::optional<double> yaw;
  bool persist = true;              // write the index afterwards
};

// Registers the model file at `path` (a regular local .obj, .gltf or .glb file)
// and returns its key. Throws ValueError for a file that may not be used, the
// measure's error for one that cannot be measured (nothing registered then),
// and IndexWriteError when the index cannot be written (the model stays
// registered for this session). A model already registered keeps its record
// but takes the category and lamp metadata given (unless those are the
// defaults) and a size given in full.
std::string register_model(const std::string& path, const std::string& cat = MODEL_CAT,
                           const Value& lamp = Value(), const ModelOverrides& more = {});

// The turn a model file gets when its import names none.
double _default_yaw(const std::string& path);

// Reads the user model index into the registry once per process; never throws.
void load_user_models();

// Writes the index from the registry (atomically). Throws IndexWriteError.
void _save_user_models();

// USER_THUMB_DIR/<model_key(path)>.png: an imported model's own thumbnail, so
// two files of one name in different folders each keep theirs.
std::string user_thumb_path(const std::string& model_path);
// The thumbnail to show for a model record: an imported model's own one once
// made, else (libraries of older versions, built-in models) thumb_path of the
// model file's base name; empty without a model path.
std::string record_thumb_path(const Value& fi);

bool is_user_model(std::string_view key);
// (key, record) of every user model in registry order.
Listing user_models();

// True for a regular local file with a model extension the program reads;
// otherwise `why` gets the reason.
bool _usable_model_file(const std::string& path, std::string* why = nullptr);

}  // namespace orvu::data
