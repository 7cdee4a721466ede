#pragma once
// Getting a scene's model files ready before the view needs them: the
// read-only layer of conversions baked with the built-in library, the bake
// that fills it, and the parallel preparation of what is still missing.

#include "gpu3d/job.h"

#include <optional>
#include <string>
#include <vector>

namespace orvu::gpu3d {

// The baked layer's folder inside a model library folder.
inline constexpr char BAKED_LAYER[] = "_qt_baked";
// The file of a baked conversion that names the model content it was made from.
inline constexpr char BAKED_SOURCE[] = ".source";

// The baked layer the view reads: the built-in library's, unless a test
// points elsewhere (empty restores it).
std::string baked_layer_dir();
void set_baked_layer_dir(const std::string& dir);

// The baked conversion of `path`: the folder `_qt_tag(path)` of the baked
// layer, finished and made from the model's present content; else none.
std::optional<std::string> _baked_qml(const std::string& path);

// The SHA-1 of a file's content (40 hex digits), or empty when unreadable.
std::string file_sha1(const std::string& path);

// The sky light map, prefiltered by the converter, in the baked layer: the
// view's first frame would otherwise prefilter it, which takes seconds under
// software rendering. BAKED_PROBE_SOURCE names the map content it was made from.
inline constexpr char BAKED_PROBE[] = "envmap.ktx";
inline constexpr char BAKED_PROBE_SOURCE[] = "envmap.source";
// Makes the baked light probe in `layer_dir` unless it is current; whether a
// current one is there afterwards. Needs a display for the converter.
bool bake_light_probe(const std::string& layer_dir);
// The baked light probe's path when it is current, else none.
std::optional<std::string> _baked_probe();

// Conversion threads for a machine: half its cores, 1 to 4.
int prep_threads();

// Converts and measures, on up to `threads` threads, every model file of
// `job` that this process has not prepared yet; `progress` hears (models, k, n)
// before the first and after each file. Each file is converted once however
// often the job places it. Returns n. Stops early once the calling thread's
// cancel flag is set.
int _prepare_models(const SceneJob& job, const ProgressFn& progress = {}, int threads = 0);

struct BakeConvReport {
  int converted = 0, kept = 0, removed = 0;
  std::vector<std::string> failed;  // model paths
};

// Fills `model_dir`'s baked layer with a conversion of each of `models` (paths
// inside `model_dir`), on up to `threads` threads. A conversion whose source
// content is unchanged is kept; folders of models no longer listed go.
// Throws std::filesystem::filesystem_error when the layer cannot be written.
BakeConvReport bake_conversions(const std::string& model_dir, const std::vector<std::string>& models,
                                int threads = 0);

}  // namespace orvu::gpu3d
