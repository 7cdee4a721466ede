#pragma once
// Conversion of model files into Qt Quick 3D components with the asset import
// tool, and the text rules that make a generated component fit for pasting
// into the view's own documents.

#include <atomic>
#include <optional>
#include <string>

namespace orvu::gpu3d {

// Absolute path of the asset import tool: the one the Qt build names, else the
// Qt installation's program folder. Never searched for on PATH.
std::string balsam_program();
// Tests point the runner at a stand-in tool; empty restores the real one.
void set_balsam_program(const std::string& path);

// A running conversion stops (its child killed) once the flag the calling
// thread registered is set; the scene worker registers its stop flag.
void set_thread_cancel(const std::atomic<bool>* flag);
// The flag the calling thread registered (threads it starts take it over).
const std::atomic<bool>* thread_cancel();

// How many conversions this process has started (each call of `_balsam`).
long long balsam_runs();

// Runs the tool on `src` into `out_dir` (created when missing); the generated
// component's path, or none after a printed failure. Only a failure to create
// or list `out_dir` throws (std::filesystem::filesystem_error).
std::optional<std::string> _balsam(const std::string& src, const std::string& out_dir);
// The same run, for any input the tool takes; whether it succeeded.
bool _run_balsam(const std::string& src, const std::string& out_dir);

// The rewritten component text of `qml_path` (imports dropped, materials
// tamed, ids prefixed outside string literals, asset URLs made absolute).
// Throws when the file cannot be read or is not UTF-8.
std::string _inline_component(const std::string& qml_path, const std::string& prefix, bool casts_shadow = true,
                              bool keep_pbr = false, bool gate_emissive = false);
// The same rules on a component text; `folder_url` is the folder's file URL
// ending in a slash.
std::string _inline_text(std::string text, const std::string& prefix, const std::string& folder_url,
                         bool casts_shadow = true, bool keep_pbr = false, bool gate_emissive = false);
// The version of the rules above; cached rewrites made under another one are
// never served.
inline constexpr const char* INLINE_RULES = "2";
// `baseColor` texts as the converter writes them carry glTF's linear factor;
// QML colours are sRGB. Rewritten to the sRGB colour of that factor.
std::string _base_colour_srgb(const std::string& text);
// Translucent materials (alpha below 0.6) become unlit.
std::string _glass_nolight(const std::string& text);

}  // namespace orvu::gpu3d
