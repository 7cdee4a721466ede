#pragma once
// The model registry (MODELS): every 3D model that can be placed as a
// furniture item, built-in library models ("lib_...") first loaded from the
// library's index file, and the user's imported models ("model_...").
// The registry only grows while the program runs. It is guarded: a worker
// thread may read it while the GUI thread registers a model.

#include "data/record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvu::data {

inline constexpr const char* MODEL_CAT = "家居模型";  // default category of an imported model

// ASSETS_DIR/models: the built-in library (index.json, model files, thumbs/).
std::string BUILTIN_MODEL_DIR();
// USER_DATA_DIR/thumbs: thumbnails made for imported models.
std::string USER_THUMB_DIR();

// "model_" + the first 10 hex digits of the MD5 of the file's absolute, normalised path.
std::string model_key(const std::string& path);

// Loads the user model index and then the built-in library, once per process
// (later calls return at once, whatever the first one found). Never throws:
// a missing or broken library leaves the built-in part empty and says why on
// the error stream.
void load_builtin_models();

// (key, record) of every registered model in registry order; does not load the library.
Listing models();
// True when `key` is registered; does not load the library.
bool is_model(std::string_view key);
// The registered record of `key`, or null; does not load the library.
RecordPtr model_record(std::string_view key);

// Thumbnail of the model file whose base name (no extension) is `base`: the
// user thumbnail, else the built-in one, else the user path where one would be written.
std::string thumb_path(const std::string& base);

// Default folder for the user's project files and exports (created when missing).
std::string scheme_dir();
// The candidate walk behind scheme_dir (exposed for tests).
std::string _scheme_dir_from(const Texts& candidates, const std::string& home);

// Seal check of the built-in library, called with the library folder and the
// index text before the index is used; false leaves the built-in library empty.
// The default accepts every library.
using LibraryCheck = std::function<bool(const std::string& library_dir, const std::string& index_text)>;
void set_library_check(LibraryCheck check);  // an empty function restores the default

// Stores `record` under `key`: a new key goes to the end, a known key keeps its
// place. Drops the key's cached lamp record.
void _store_model(const std::string& key, Value record);

// Moves whenever a model is registered, replaced or removed, so caches of
// model facts know when to forget them.
std::uint64_t model_registry_changes();

// Forgets every registered model, the load-once flags and the lamp cache (tests).
void reset_model_registry();

// Takes the built-in library's models out of the registry (the user's stay),
// for a library found tampered with after it was loaded; the number removed.
int withdraw_builtin_models();

}  // namespace orvu::data
