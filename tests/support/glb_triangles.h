#pragma once
// The triangles of a GLB file as the writer lays it out (one mesh, tightly
// packed float positions and normals, 32-bit indices), measured one by one.

#include "base/files.h"
#include "base/json_text.h"
#include "base/value.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace orvu::testing {

struct GlbTriangles {
  int total = 0;
  int against = 0;    // wound against the normal stored at their first corner
  int flat = 0;       // of no area
  double area = 0.0;  // summed, in square file units
};

inline GlbTriangles glb_triangles(const std::string& path) {
  const std::string b = files::read_file(QString::fromStdString(path));
  std::uint32_t jl = 0;
  EXPECT_GE(b.size(), 20u);
  std::memcpy(&jl, b.data() + 12, 4);
  const Value doc = json::parse(b.substr(20, jl));
  const char* bin = b.data() + 28 + jl;
  auto view_of = [&](int accessor) {
    const Value& v = doc["bufferViews"][doc["accessors"][accessor]["bufferView"].get<int>()];
    return std::pair{bin + v["byteOffset"].get<std::size_t>(), v["byteLength"].get<std::size_t>()};
  };
  auto vec = [](const char* at, std::uint32_t i) {
    float v[3];
    std::memcpy(v, at + 12 * std::size_t(i), 12);
    return std::array<double, 3>{v[0], v[1], v[2]};
  };
  GlbTriangles t;
  for (const Value& prim : doc["meshes"][0]["primitives"]) {
    const char* pos = view_of(prim["attributes"]["POSITION"].get<int>()).first;
    const char* nrm = view_of(prim["attributes"]["NORMAL"].get<int>()).first;
    const auto [idx, len] = view_of(prim["indices"].get<int>());
    for (std::size_t k = 0; k + 12 <= len; k += 12) {
      std::uint32_t c[3];
      std::memcpy(c, idx + k, 12);
      const auto a = vec(pos, c[0]), p = vec(pos, c[1]), q = vec(pos, c[2]), n = vec(nrm, c[0]);
      const double e1[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]}, e2[3] = {q[0] - a[0], q[1] - a[1], q[2] - a[2]};
      const double g[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
      const double twice = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
      ++t.total;
      t.against += g[0] * n[0] + g[1] * n[1] + g[2] * n[2] < 0.0;
      t.flat += twice < 1e-9;
      t.area += twice / 2.0;
    }
  }
  return t;
}

}  // namespace orvu::testing
