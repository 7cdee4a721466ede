// The roof over the outlines users draw, judged by the outcome checker: one
// corpus of plans, three pitches, hip and gable.

#include "roof/geometry.h"

#include "core/rooms/room_walls.h"
#include "geom/wall_arc.h"
#include "houses.h"
#include "models/project.h"
#include "models/room.h"
#include "support/roof_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace RF = orvu::roof;
namespace RC = orvu::test::roofcheck;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;
using RC::Poly;
using RC::Pt;

namespace {

constexpr double WALL = 200.0;

// The ring grown by d with mitred corners (simple outlines, no collapse).
Poly grown(const Poly& r, double d) {
  const double sgn = RC::signed_area(r) > 0.0 ? 1.0 : -1.0;
  const std::size_t n = r.size();
  Poly out;
  for (std::size_t i = 0; i < n; ++i) {
    const Pt a = r[(i + n - 1) % n], b = r[i], c = r[(i + 1) % n];
    const auto off = [&](const Pt& p, const Pt& q) {
      const double L = std::hypot(q.x - p.x, q.y - p.y);
      return Pt{(q.y - p.y) / L * d * sgn, -(q.x - p.x) / L * d * sgn};
    };
    const Pt o1 = off(a, b), o2 = off(b, c);
    const Pt p1 = a + o1, d1 = b - a, p2 = b + o2, d2 = c - b;
    const double den = d1.x * d2.y - d1.y * d2.x;
    if (std::abs(den) < 1e-9) {
      out.push_back(b + o1);
      continue;
    }
    const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / den;
    out.push_back(p1 + d1 * t);
  }
  return out;
}

struct Plan {
  std::string name;
  std::function<void(M::Project&)> draw;
  Poly outline;
  std::vector<Poly> courts;
  // Hand ridge height over the eave per unit of tan(pitch); hand plan length
  // of the hip roof's ridge and hip lines.
  std::optional<double> run, hip_lines;
  bool members = true;
};

Plan ring_plan(std::string name, const Poly& centre, std::optional<double> run = {},
               std::optional<double> hip_lines = {}) {
  return {std::move(name), [centre](M::Project& p) { orvu::testing::roof_ring_house(p, centre); },
          grown(centre, WALL / 2), {}, run, hip_lines};
}

Poly rect(double w, double d) { return {{0, 0}, {w, 0}, {w, d}, {0, d}}; }

// A box whose bottom wall is an arc of sagitta |s|, bowing out of the room
// for s > 0 and into it for s < 0.
Plan arc_plan(std::string name, double w, double d, double s) {
  Plan pl;
  pl.name = std::move(name);
  double bulge = s;
  for (int pass = 0; pass < 2; ++pass) {
    M::Project probe("probe");
    orvu::testing::roof_box(probe, w, d);
    probe.walls()[0]->arc = bulge;
    probe.invalidate_rooms();
    double area = 0.0;
    for (const auto& r : probe.rooms()) area += std::abs(RC::signed_area(r->polygon));
    if ((area > (w - WALL) * (d - WALL)) == (s > 0)) break;
    bulge = -bulge;
  }
  // Rows along an arc's many short eaves stay in pieces: their lengths are
  // not judged here.
  pl.members = false;
  pl.draw = [w, d, bulge](M::Project& p) {
    orvu::testing::roof_box(p, w, d);
    p.walls()[0]->arc = bulge;
    p.invalidate_rooms();
  };
  // The outline is the room's outer face as the plan finds it: the roof is
  // judged on what it makes of that.
  M::Project probe("probe");
  pl.draw(probe);
  for (const auto& r : probe.rooms()) pl.outline = r->outer;
  return pl;
}

std::vector<Plan> corpus() {
  std::vector<Plan> c;
  const double h = WALL / 2;
  c.push_back(ring_plan("rectangle 10x6", rect(10000, 6000), 3000 + h + 600, 4000 + 2 * std::sqrt(2.0) * 7400));
  c.push_back(ring_plan("bar 40x3", rect(40000, 3000), 1500 + h + 600, 37000 + 2 * std::sqrt(2.0) * 4400));
  c.push_back(ring_plan("L", {{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}},
                        2000 + h + 600));
  c.push_back(ring_plan("T", {{0, 0}, {12000, 0}, {12000, 4000}, {8000, 4000}, {8000, 10000}, {4000, 10000},
                              {4000, 4000}, {0, 4000}},
                        2000 + h + 600));
  c.push_back(ring_plan("U", {{0, 0}, {12000, 0}, {12000, 10000}, {8000, 10000}, {8000, 4000}, {4000, 4000},
                              {4000, 10000}, {0, 10000}},
                        2000 + h + 600));
  c.push_back(ring_plan("pentagon", {{0, 0}, {10000, 0}, {10000, 6000}, {5000, 9000}, {0, 6000}}));
  Poly hex;
  for (int k = 0; k < 6; ++k)
    hex.push_back({6000 * std::cos(k * std::numbers::pi / 3), 6000 * std::sin(k * std::numbers::pi / 3)});
  c.push_back(ring_plan("hexagon", hex));
  Plan court;
  court.name = "court";
  court.draw = orvu::testing::roof_court_house;
  court.outline = grown(rect(12000, 12000), h);
  court.courts = {grown(Poly{{4000, 4000}, {8000, 4000}, {8000, 8000}, {4000, 8000}}, -h)};
  court.run = 2000 + h + 600;
  c.push_back(court);
  c.push_back(arc_plan("inward arc", 10000, 6000, -1500));
  c.push_back(arc_plan("outward arc", 10000, 6000, 1500));
  return c;
}

}  // namespace

TEST(RoofOutcome, EveryPlanPitchAndKind) {
  for (const Plan& plan : corpus())
    for (const char* style : {"roof_hip", "roof_gable"})
      for (double pitch : {15.0, 30.0, 45.0}) {
        M::Project p("x");
        plan.draw(p);
        p.roof = Value{{"style", style}, {"pitch", pitch}, {"eave", 600.0}};
        const RF::RoofRecordPtr g = RF::geometry(p);
        RC::Case c{plan.name, plan.outline, plan.courts, style == std::string("roof_hip") ? "hip" : "gable", pitch,
                   600.0};
        const double tn = std::tan(pitch * std::numbers::pi / 180.0);
        if (plan.run) c.rise = *plan.run * tn;
        if (plan.hip_lines && c.kind == "hip") c.ridge_len = plan.hip_lines;
        c.members = plan.members;
        for (const std::string& fault : RC::check(*g, c)) ADD_FAILURE() << fault;
      }
}
