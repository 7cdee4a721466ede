#pragma once
// Pattern images: image files the user picks as surface or curtain patterns,
// turned into texture records for the 3D views.
//
// Paths come from project files (`tex`, `curtain_tex`) and may be anything:
// every operation takes the stored value, treats a missing or empty one as
// the empty path and never raises for it.

#include "base/value.h"
#include "mesh/texture_spec.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace orvu::pattern {

// Accepted file endings, lower case, in the order the file dialog lists them.
inline constexpr std::array<std::string_view, 5> EXTS{".png", ".jpg", ".jpeg", ".bmp", ".webp"};

// "图案图片 (*.png *.jpg *.jpeg *.bmp *.webp)": the pattern pickers' file filter.
const QString& DLG_FILTER();

// The path names a pattern image by its ending alone (the file is not touched).
bool is_image(const Value& path);

// A non-empty image path that exists (any kind of entry). A Windows drive or
// share path from a project made elsewhere never resolves here.
bool usable(const Value& path);

// Opaque average colour of the image; none when it is unusable, not a
// regular file or cannot be decoded. Remembers the last image measured (keyed
// by path and modification time), so parts sharing one image load it once.
// GUI thread only.
std::optional<QColor> avg_color(const Value& path);

// Modification time of a regular file in seconds, rounded to a tenth; 0.0
// when there is none. Safe on any thread.
double stamp(const Value& path);

// A projection basis; su and sv are raised to at least 0.001 mm.
mesh::TexBasis basis(const std::array<double, 3>& o, const std::array<double, 3>& u,
                     const std::array<double, 3>& v, double su, double sv);

// The pattern-image texture record. Does not look at the file: callers test
// `usable` first. A tile that is not a positive finite length takes 1.0.
// Safe on any thread.
mesh::TextureSpec tex_of(const Value& path, const std::optional<mesh::TexBasis>& uv = std::nullopt,
                         double tile = 1.0, bool neutral = false);

}  // namespace orvu::pattern
