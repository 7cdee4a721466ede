#pragma once
// A colour that carries a furniture material key, and the material pair of a
// catalogue record. Code that knows nothing of materials sees the plain QColor;
// the scene builders read `mat` into each face's material.

#include "base/value.h"

#include <QColor>

#include <string>
#include <utility>

namespace orvu::furmat {

inline constexpr const char* DEFAULT = "matte";

struct MatColor : QColor {
  std::string mat;  // empty: no material

  MatColor() = default;
  MatColor(const QColor& c, std::string key = {})
      : QColor(c), mat(std::move(key)) {}  // NOLINT: a colour is a MatColor
  MatColor(int r, int g, int b, int a = 255, std::string key = {})
      : QColor(r, g, b, a), mat(std::move(key)) {}

  // Qt's shading on the 8-bit components; the key and alpha stay.
  MatColor darker(int f = 200) const;
  MatColor lighter(int f = 150) const;
};

// `color` carrying the key `mat`.
MatColor mc(const QColor& color, std::string mat);
// The key `col` carries, else `fallback`.
std::string mat_of(const MatColor& col, const std::string& fallback = DEFAULT);
std::string mat_of(const QColor& col, const std::string& fallback = DEFAULT);

// (main, accent) material keys of a catalogue record: by "kind", else by "cat",
// else ("matte", "metal"); non-empty "mat" and "mat2" win.
std::pair<std::string, std::string> pair(const Value& fi);

}  // namespace orvu::furmat
