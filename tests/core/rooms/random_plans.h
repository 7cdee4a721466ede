#pragma once
// Seeded random storeys and edits for the tests that hold a cached room
// finding against a fresh one: grids of rooms with the awkward cases mixed in
// (ends within a millimetre of each other and chains of them, crossing walls,
// walls lying on each other, arc walls, ring-beam segments, free-standing
// groups, zero-length and non-finite walls, absorbed uids), then edits as a
// user makes them: walls moved a little or far, thicker or thinner, bent,
// added, removed, reordered, and older wall lists brought back as an undo does.

#include "models/records.h"
#include "room_walls.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvu::testing {

using WallVec = std::vector<std::shared_ptr<models::Wall>>;

// Copies that share nothing with the records (openings included).
inline WallVec deep_copies(const WallVec& ws) {
  WallVec out;
  for (const auto& w : ws) {
    auto c = std::make_shared<models::Wall>(*w);
    for (auto& o : c->openings)
      if (o) o = std::make_shared<models::Opening>(*o);
    out.push_back(std::move(c));
  }
  return out;
}

class RandomPlan {
 public:
  explicit RandomPlan(unsigned seed) : rng_(seed) { build(); }

  WallVec walls, rings;

  // One random edit of the walls or ring segments; what it did, for the failure message.
  std::string edit() {
    if (walls.empty()) {
      build();
      return "drawn again";
    }
    const int kind = pick(0, 12);
    auto& w = *walls[static_cast<std::size_t>(pick(0, int(walls.size()) - 1))];
    switch (kind) {
      case 0:
      case 1: {  // a drag step: a whole wall moved
        const double d = chance(0.5) ? tiny() : real(-400.0, 400.0);
        (chance(0.5) ? shift_x : shift_y)(w, d);
        return "moved " + w.uid;
      }
      case 2: {  // one end moved
        const double d = chance(0.5) ? tiny() : real(-300.0, 300.0);
        models::Num& end = chance(0.5) ? w.x1 : w.y2;
        end = end.value() + d;
        return "end of " + w.uid;
      }
      case 3:
        if (chance(0.5)) {
          w.thick = thick();
          return "thickness of " + w.uid;
        }
        // About the centre line: the room outlines move, the centre lines stay.
        if (!w.is_arc()) {
          const auto [a, b] = centre_line(w);
          const double t = thick();
          const geom::Point n = geom::wall_out_normal(w.p1(), w.p2());
          w.x1 = a.x - n.x * t / 2, w.y1 = a.y - n.y * t / 2, w.x2 = b.x - n.x * t / 2, w.y2 = b.y - n.y * t / 2;
          w.thick = t;
        }
        return "thickness about the centre of " + w.uid;
      case 4:
        w.arc = w.is_arc() ? 0.0 : real(-900.0, 900.0);
        return "bent " + w.uid;
      case 5:
        walls.erase(walls.begin() + pick(0, int(walls.size()) - 1));
        return "removed a wall";
      case 6:
        add_extra();
        return "added a wall";
      case 7: {
        const auto i = static_cast<std::size_t>(pick(0, int(walls.size()) - 1));
        const auto j = static_cast<std::size_t>(pick(0, int(walls.size()) - 1));
        std::swap(walls[i], walls[j]);
        return "reordered";
      }
      case 8:
        if (!history_.empty()) {
          walls = deep_copies(history_[static_cast<std::size_t>(pick(0, int(history_.size()) - 1))]);
          return "undone to an older list";
        }
        history_.push_back(deep_copies(walls));
        return "kept a list";
      case 9:
        w.absorbed.push_back(walls[static_cast<std::size_t>(pick(0, int(walls.size()) - 1))]->uid);
        return "absorbed into " + w.uid;
      case 10:
        if (!rings.empty() && chance(0.5)) {
          rings.erase(rings.begin() + pick(0, int(rings.size()) - 1));
          return "removed a ring segment";
        }
        rings.push_back(cwall(w.x1.value(), w.y1.value(), w.x2.value(), w.y2.value(), "r" + std::to_string(++seq_), 0.0));
        return "ring segment along " + w.uid;
      case 11:
        history_.push_back(deep_copies(walls));
        w.uid = "w" + std::to_string(++seq_);
        return "renamed a wall";
      default:  // an edit that leaves the geometry as it was
        w.height = real(2000.0, 3000.0);
        return "height of " + w.uid;
    }
  }

 private:
  static constexpr double THICKS[] = {0.0, 100.0, 120.0, 200.0, 240.0, 37.5, 0.1};

  double thick() { return THICKS[static_cast<std::size_t>(pick(0, int(std::size(THICKS)) - 1))]; }
  // The centre line of a straight wall (its reference line moved half its thickness towards the body).
  static std::pair<geom::Point, geom::Point> centre_line(const models::Wall& w) {
    const geom::Point n = geom::wall_out_normal(w.p1(), w.p2());
    const double h = w.thick.value() / 2;
    return {{w.x1.value() + n.x * h, w.y1.value() + n.y * h}, {w.x2.value() + n.x * h, w.y2.value() + n.y * h}};
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // A nudge of a millimetre or less, now and then exactly the node tolerance.
  double tiny() { return chance(0.2) ? (chance(0.5) ? 2.0 : -2.0) : real(-1.0, 1.0); }
  static void shift_x(models::Wall& w, double d) { w.x1 = w.x1.value() + d, w.x2 = w.x2.value() + d; }
  static void shift_y(models::Wall& w, double d) { w.y1 = w.y1.value() + d, w.y2 = w.y2.value() + d; }

  void add(double x1, double y1, double x2, double y2, double thick = 200.0) {
    walls.push_back(cwall(x1, y1, x2, y2, "w" + std::to_string(++seq_), thick));
  }

  // A grid of rooms, some walls spanning two cells (T junctions), and extras.
  void build() {
    walls.clear();
    rings.clear();
    const int nx = pick(1, 4), ny = pick(1, 4);
    const double cell = real(2500.0, 4000.0);
    for (int r = 0; r <= ny; ++r)
      for (int c = 0; c < nx;) {
        const int span = (c + 1 < nx && chance(0.3)) ? 2 : 1;
        add(c * cell, r * cell, (c + span) * cell, r * cell, chance(0.8) ? 200.0 : 120.0);
        c += span;
      }
    for (int c = 0; c <= nx; ++c)
      for (int r = 0; r < ny; ++r) add(c * cell, r * cell, c * cell, (r + 1) * cell, chance(0.8) ? 200.0 : 120.0);
    const int extras = pick(0, 6);
    for (int i = 0; i < extras; ++i) add_extra();
    if (chance(0.3)) {
      // An open side closed by a ring-beam segment.
      auto side = walls.back();
      walls.pop_back();
      side->uid = "r" + std::to_string(++seq_);
      rings.push_back(side);
    }
  }

  void add_extra() {
    const double x = real(-1000.0, 9000.0), y = real(-1000.0, 9000.0);
    switch (pick(0, 9)) {
      case 0:  // a crossing diagonal
        add(x, y, x + real(1000.0, 6000.0), y + real(1000.0, 6000.0));
        break;
      case 1: {  // a free-standing group
        const double s = real(600.0, 1500.0);
        for (auto& w : rect_walls(x, y, x + s, y + s, "g" + std::to_string(++seq_), 100.0)) walls.push_back(w);
        break;
      }
      case 2: {  // another wall lying on an existing one, before or after it
        const auto& o = *walls[static_cast<std::size_t>(pick(0, int(walls.size()) - 1))];
        const auto [a, b] = centre_line(o);
        add(a.x, a.y, b.x + (chance(0.5) ? 0.0 : real(-500.0, 500.0)), b.y, thick());
        if (chance(0.5)) std::swap(walls.back(), walls[static_cast<std::size_t>(pick(0, int(walls.size()) - 1))]);
        break;
      }
      case 3: {  // a chain of ends each within a millimetre of the last
        double cx = x, cy = y;
        for (int i = 0; i < 4; ++i) {
          const double nx2 = cx + (i % 2 ? 0.0 : 2000.0), ny2 = cy + (i % 2 ? 2000.0 : 0.0);
          add(cx, cy, nx2, ny2);
          cx = nx2 + real(-1.0, 1.0);
          cy = ny2 + real(-1.0, 1.0);
        }
        break;
      }
      case 4:  // a zero-length wall
        add(x, y, x, y);
        break;
      case 5: {  // a wall without finite numbers
        add(x, y, x + 1000.0, y);
        walls.back()->x2 = chance(0.5) ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        break;
      }
      case 6:  // an arc wall across a room
        add(x, y, x + 3000.0, y);
        walls.back()->arc = real(-1200.0, 1200.0);
        break;
      case 7:  // a partition that stops a hair short of a wall
        add(x, 0.0 + real(-1.5, 1.5), x, real(2000.0, 8000.0), 100.0);
        break;
      default:  // a dangling wall
        add(x, y, x + real(-2000.0, 2000.0), y);
        break;
    }
  }

  std::mt19937 rng_;
  int seq_ = 0;
  std::vector<WallVec> history_;
};

// Seeded plans side by side, far apart, each tile's uids (absorbed ones too)
// told apart by a prefix: a storey with enough faces that room finding and the
// rebuild split their per-face work over the threads.
class TiledPlan {
 public:
  TiledPlan(unsigned seed, int tiles) : rng_(seed) {
    for (int k = 0; k < tiles; ++k) plans_.emplace_back(seed * 1000u + unsigned(k));
  }
  // One random edit of one tile.
  std::string edit() {
    const std::size_t k = std::uniform_int_distribution<std::size_t>(0, plans_.size() - 1)(rng_);
    return "tile " + std::to_string(k) + ": " + plans_[k].edit();
  }
  // The tiles' walls and ring segments as new records, in tile order.
  WallVec walls() const { return join(&RandomPlan::walls); }
  WallVec rings() const { return join(&RandomPlan::rings); }

 private:
  WallVec join(WallVec RandomPlan::*part) const {
    WallVec out;
    for (std::size_t k = 0; k < plans_.size(); ++k) {
      const double dx = 60000.0 * double(k);
      const std::string tag = "t" + std::to_string(k) + "_";
      for (auto& w : deep_copies(plans_[k].*part)) {
        w->x1 = w->x1.value() + dx;
        w->x2 = w->x2.value() + dx;
        w->uid = tag + w->uid;
        for (auto& a : w->absorbed) a = tag + a;
        out.push_back(std::move(w));
      }
    }
    return out;
  }
  std::mt19937 rng_;
  std::vector<RandomPlan> plans_;
};

}  // namespace orvu::testing
