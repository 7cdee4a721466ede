// The orbit views' cut-away on the demo flat, seen from eight headings: what
// stands between the camera and the rooms goes, the far walls' room sides with
// their windows and curtains stay, and the GPU and software views agree.

#include "gpu_fixture.h"

#include "geom/polygon.h"
#include "gpu3d/quick_view.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "sample/demo.h"
#include "view3d/view3d.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <cmath>
#include <set>

namespace orvu::gpu3d {
namespace {

namespace G = orvu::geom;
namespace M = orvu::models;

// A wall side with a room on it; `n` points into the room.
struct RoomSide {
  std::string wall;
  G::Point n;
};

// The room sides of the plan's walls, found from the rooms' outlines.
std::vector<RoomSide> room_sides(M::Project& p) {
  std::vector<RoomSide> out;
  for (const auto& w : p.walls()) {
    const double L = w->length();
    const G::Point m = w->point(L / 2.0), n = w->normal(L / 2.0);
    for (int sign : {1, -1}) {
      const double off = sign * (w->thick + 300.0);
      const G::Point probe{m.x + n.x * off, m.y + n.y * off};
      for (const auto& r : p._rooms())
        if (r && G::point_in_poly(probe, r->interior)) {
          out.push_back({w->uid, n * double(sign)});
          break;
        }
    }
  }
  return out;
}

bool on_wall(const view3d::Face& f, const std::string& uid) { return f.wall && *f.wall == uid; }

// A face of the wall body's side facing `n`.
bool is_side(const view3d::Face& f, const std::string& uid, const G::Point& n) {
  return f.wall && *f.wall == uid && !f.trim && !f.exterior && f.hint && f.hint->plan &&
         f.hint->v[0] * n.x + f.hint->v[1] * n.y > 0.99;
}

TEST(CutAway, FarSidesStayNearWallsGoInBothViews) {
  M::Project project = sample::make_demo();
  const auto sides = room_sides(project);
  ASSERT_GE(sides.size(), 12u);
  QuickView3D gpu(project);
  gpu._debounce->stop();

  // Every curtain the flat has, from a walk (nothing is cut there).
  gpu.walk = true;
  auto all = gpu._collect_faces();
  struct Curtain {
    std::string wall, fid;
  };
  std::vector<Curtain> curtains;
  for (const auto& p : all.view->_extra_models)
    if (!p.key.empty() && p.wall)
      curtains.push_back({*p.wall, extra_fid(*p.wall, p.path, p.cx, p.cy)});
  gpu.walk = false;

  for (int heading = 0; heading < 360; heading += 45) {
    SCOPED_TRACE("heading " + std::to_string(heading));
    gpu.yaw = heading;
    auto c = gpu._collect_faces();
    gpu.cx = c.cx;
    gpu.cy = c.cy;
    gpu._update_cam();
    // Where the camera stands, from the scene's own camera (metres, z = -plan y).
    const double ex = gpu._ctxv["camX"].toDouble() * 1000.0 - c.cx;
    const double ey = -gpu._ctxv["camZ"].toDouble() * 1000.0 - c.cy;
    const double len = std::hypot(ex, ey);
    ASSERT_GT(len, 1.0);
    const G::Point eye{ex / len, ey / len};
    const auto job = gpu._make_job(std::move(c.faces), *c.view);

    std::set<std::string> far, near, gone;
    for (const auto& s : sides) {
      const double d = s.n.x * eye.x + s.n.y * eye.y;
      if (d > 0.1) far.insert(s.wall);
      if (d > -0.1) continue;
      bool all_away = true;
      for (const auto& o : sides)
        if (o.wall == s.wall) all_away = all_away && o.n.x * eye.x + o.n.y * eye.y < -0.1;
      if (all_away) near.insert(s.wall);
    }
    EXPECT_FALSE(far.empty());
    EXPECT_FALSE(near.empty());
    // Far sides stay: the room side facing the camera is in the scene.
    for (const auto& s : sides) {
      if (s.n.x * eye.x + s.n.y * eye.y <= 0.1) continue;
      bool kept = false;
      for (const auto& f : job->faces) kept = kept || is_side(f, s.wall, s.n);
      EXPECT_TRUE(kept) << "far side of " << s.wall;
    }
    // Near walls go whole: body, openings, trims and curtains.
    for (const auto& f : job->faces)
      for (const auto& uid : near) EXPECT_FALSE(on_wall(f, uid)) << "near wall " << uid;
    for (const auto& x : job->extras) EXPECT_EQ(near.count(x.wall), 0u) << "model on near wall " << x.wall;
    // Every curtain on a wall with a far side stays.
    std::set<std::string> fids;
    for (const auto& x : job->extras) fids.insert(x.fid);
    for (const auto& x : curtains)
      if (far.count(x.wall)) EXPECT_EQ(fids.count(x.fid), 1u) << "curtain " << x.fid;

    // The software view from the same heading cuts the same walls.
    for (const auto& s : sides) {
      bool any = false;
      for (const auto& f : job->faces) any = any || on_wall(f, s.wall);
      if (!any) gone.insert(s.wall);
    }
    EXPECT_EQ(gone, near);
    view3d::View3D soft(project);
    soft.yaw = heading - 90.0;  // its heading counts from plan +x
    soft._build();
    EXPECT_EQ(soft._cut_away().walls(), gone);
  }
}

}  // namespace
}  // namespace orvu::gpu3d
