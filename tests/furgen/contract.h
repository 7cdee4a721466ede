#pragma once
// Checks shared by every generator test: a result against the group contract
// (colour, faces, texture, preset), and geometric measures of face lists.

#include "furgen/catalogue.h"
#include "furgen/kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvu::furgen::test {

// The key of `p` in MAT, or "" when the pointer is not one of its presets.
inline std::string preset_key(const mesh::MatPreset* p) {
  for (const auto& [key, preset] : MAT().items())
    if (&preset == p) return key;
  return {};
}

// Every group has whole colour channels 0..255 and is opaque, finite points,
// no texture, and a preset that is an entry of MAT itself.
inline ::testing::AssertionResult meets_contract(const Groups& groups) {
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const mesh::MaterialGroup& grp = groups[g];
    for (const double c : {grp.col.r, grp.col.g, grp.col.b})
      if (!(c >= 0.0 && c <= 255.0) || c != std::floor(c))
        return ::testing::AssertionFailure() << "group " << g << ": colour channel " << c;
    if (grp.col.a != 255.0) return ::testing::AssertionFailure() << "group " << g << ": alpha " << grp.col.a;
    if (grp.tex) return ::testing::AssertionFailure() << "group " << g << ": has a texture";
    if (preset_key(grp.preset).empty())
      return ::testing::AssertionFailure() << "group " << g << ": preset not in MAT";
    for (const Face& f : grp.faces)
      for (const Pt3& p : f)
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
          return ::testing::AssertionFailure() << "group " << g << ": non-finite point";
  }
  return ::testing::AssertionSuccess();
}

// What a test expects of one group.
struct GroupWant {
  Rgb col;
  const char* preset;
  std::size_t faces;  // npos: not checked
};
inline constexpr std::size_t ANY = std::numeric_limits<std::size_t>::max();

inline void expect_groups(const Groups& groups, const std::vector<GroupWant>& want) {
  EXPECT_TRUE(meets_contract(groups));
  ASSERT_EQ(groups.size(), want.size());
  for (std::size_t g = 0; g < want.size(); ++g) {
    SCOPED_TRACE("group " + std::to_string(g));
    const auto& c = groups[g].col;
    EXPECT_EQ((Rgb{int(c.r), int(c.g), int(c.b)}), want[g].col);
    EXPECT_EQ(preset_key(groups[g].preset), want[g].preset);
    if (want[g].faces != ANY) {
      EXPECT_EQ(groups[g].faces.size(), want[g].faces);
    }
  }
}

// Equal lists of groups, point for point.
inline bool same_groups(const Groups& a, const Groups& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t g = 0; g < a.size(); ++g)
    if (a[g].col.r != b[g].col.r || a[g].col.g != b[g].col.g || a[g].col.b != b[g].col.b ||
        a[g].preset != b[g].preset || a[g].faces != b[g].faces)
      return false;
  return true;
}

// What a family's rows test expects of one catalogue row (nullptr: none).
struct RowWant {
  int no;
  const char *key, *name, *cat;
  int w, d, h;
  const char* fit;
  const char* plan;
  Generator gen;
};

// The row's fields; `build` meets the contract and equals the generator at
// the row's size. Returns the built groups.
inline Groups expect_row_builds(const RowWant& x) {
  const GenModelSpec& row = FURNITURE().at(x.key);
  EXPECT_EQ(row.no, x.no);
  EXPECT_EQ(row.name, x.name);
  EXPECT_EQ(row.cat, x.cat);
  EXPECT_TRUE(row.w.is_number_integer() && row.d.is_number_integer() && row.h.is_number_integer());
  EXPECT_EQ(row.w, x.w);
  EXPECT_EQ(row.d, x.d);
  EXPECT_EQ(row.h, x.h);
  EXPECT_EQ(row.fit, x.fit ? std::optional<std::string>(x.fit) : std::nullopt);
  EXPECT_EQ(row.plan, x.plan ? std::optional<std::string>(x.plan) : std::nullopt);
  BuildResult built = build(x.key);
  EXPECT_TRUE(meets_contract(built.groups));
  EXPECT_TRUE(same_groups(built.groups, x.gen(x.w, x.d, x.h)));
  return std::move(built.groups);
}

struct Box3 {
  double x0, y0, z0, x1, y1, z1;
};

// Bounding box of faces [first, first + count).
inline Box3 bbox(const Faces& faces, std::size_t first = 0, std::size_t count = ANY) {
  const double inf = std::numeric_limits<double>::infinity();
  Box3 b{inf, inf, inf, -inf, -inf, -inf};
  const std::size_t end = count == ANY ? faces.size() : std::min(faces.size(), first + count);
  for (std::size_t i = first; i < end; ++i)
    for (const Pt3& p : faces[i]) {
      b.x0 = std::min(b.x0, p[0]), b.y0 = std::min(b.y0, p[1]), b.z0 = std::min(b.z0, p[2]);
      b.x1 = std::max(b.x1, p[0]), b.y1 = std::max(b.y1, p[1]), b.z1 = std::max(b.z1, p[2]);
    }
  return b;
}

inline Box3 bbox(const Groups& groups) {
  Faces all;
  for (const auto& g : groups) all.insert(all.end(), g.faces.begin(), g.faces.end());
  return bbox(all);
}

// Boxes of consecutive solids of `each` faces.
inline std::vector<Box3> solids(const Faces& faces, std::size_t each = 6) {
  std::vector<Box3> out;
  for (std::size_t i = 0; i + each <= faces.size(); i += each) out.push_back(bbox(faces, i, each));
  return out;
}

inline void expect_box(const Box3& got, const Box3& want, double tol = 1e-3) {
  EXPECT_NEAR(got.x0, want.x0, tol);
  EXPECT_NEAR(got.y0, want.y0, tol);
  EXPECT_NEAR(got.z0, want.z0, tol);
  EXPECT_NEAR(got.x1, want.x1, tol);
  EXPECT_NEAR(got.y1, want.y1, tol);
  EXPECT_NEAR(got.z1, want.z1, tol);
}

// The Newell normal: the sum of the cross products of the face's edges.
inline Pt3 newell(const Face& f) {
  Pt3 n{0, 0, 0};
  for (std::size_t i = 0; i < f.size(); ++i) {
    const Pt3& a = f[i];
    const Pt3& b = f[(i + 1) % f.size()];
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  return n;
}

// Every edge of non-zero length is used as often in one direction as in the other.
inline ::testing::AssertionResult closed_shell(const Faces& faces) {
  std::map<std::pair<Pt3, Pt3>, int> edges;
  for (const Face& f : faces)
    for (std::size_t i = 0; i < f.size(); ++i) {
      const Pt3& a = f[i];
      const Pt3& b = f[(i + 1) % f.size()];
      if (a != b) ++edges[{a, b}];
    }
  for (const auto& [e, n] : edges) {
    const auto it = edges.find({e.second, e.first});
    if (it == edges.end() || it->second != n)
      return ::testing::AssertionFailure()
             << "open edge (" << e.first[0] << ", " << e.first[1] << ", " << e.first[2] << ") -> ("
             << e.second[0] << ", " << e.second[1] << ", " << e.second[2] << ")";
  }
  return ::testing::AssertionSuccess();
}

// +1 when every face of non-zero area points away from the centre of a convex
// solid, -1 when every one points toward it, 0 when they disagree.
inline int orientation(const Faces& faces) {
  Pt3 c{0, 0, 0};
  double n = 0;
  for (const Face& f : faces)
    for (const Pt3& p : f) c[0] += p[0], c[1] += p[1], c[2] += p[2], ++n;
  for (double& v : c) v /= n;
  int out = 0, in = 0;
  for (const Face& f : faces) {
    const Pt3 nv = newell(f);
    if (std::hypot(nv[0], nv[1], nv[2]) < 1e-9) continue;
    Pt3 m{0, 0, 0};
    for (const Pt3& p : f)
      m[0] += p[0] / double(f.size()), m[1] += p[1] / double(f.size()), m[2] += p[2] / double(f.size());
    const double d = nv[0] * (m[0] - c[0]) + nv[1] * (m[1] - c[1]) + nv[2] * (m[2] - c[2]);
    (d > 0 ? out : in)++;
  }
  return in == 0 && out > 0 ? 1 : out == 0 && in > 0 ? -1 : 0;
}

}  // namespace orvu::furgen::test
