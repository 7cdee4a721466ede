#pragma once
// The GPU export's files under CACHE_DIR: atomic text files, the sky light map
// and the pruning of scene folders, the per-model conversion cache and the
// per-model component files behind the furniture rows.

#include "gpu3d/job.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvu::gpu3d {

// ---- files
// Writes `text` as UTF-8 so that no reader sees a half-written target (the
// temporary beside it replaces it in one rename). Throws the writer's errors;
// a missing folder is an error, nothing is created.
void _atomic_write(const std::string& path, const std::string& text);

// Hexadecimal digests of UTF-8 bytes.
std::string md5_hex(const std::string& bytes);
std::string sha1_hex(const std::string& bytes);

// ---- sky light map and pruning
std::array<std::uint8_t, 4> _rgb_to_rgbe(double r, double g, double b);
// The map's bytes for a given size (header and flat scanlines).
std::string _envmap_bytes(int size = 512);
// The map's path, written first when missing or older than the running program.
// Throws std::filesystem::filesystem_error / std::runtime_error when it cannot be written.
std::string _ensure_envmap(int size = 512);
// The four light-probe lines of a SceneEnvironment; empty when there is no map.
std::string _env_probe(const std::string& indent = "        ");
// Keeps the `keep` newest "scene_" and "struct_" folders of CACHE_DIR.
void _prune_scene_cache(int keep = 32);

// ---- model conversion cache
struct Native {
  double nw = 1.0, nd = 1.0, nh = 1.0, ymin = 0.0;
};
// The two conversion folders of a model file, in the order they are tried.
std::vector<std::string> _model_outs(const std::string& path);
std::string _qt_tag(const std::string& path);
// A finished conversion of `path` in `out`: the .qml whose stem is the model's.
std::optional<std::string> _qml_in(const std::string& out, const std::string& path);
std::string _model_qml_cached(const std::string& path);
Native _model_native(const std::string& path);

// ---- component files and instance rows
std::string _model_file_qml(const std::string& path, bool gate_emissive = false);
std::array<double, 3> _inst_scale(const std::string& fit, double w, double d, double h, double nw, double nd,
                                  double nh);
std::vector<FurnitureRow> _furniture_rows(const SceneJob& job);

// True when this process already holds the component, file and native size
// of a model path: a scene build then touches no disk for it.
bool _model_ready(const std::string& path, bool gate_emissive);

// Forgets the process-wide maps (tests only).
void _clear_model_maps();

}  // namespace orvu::gpu3d
