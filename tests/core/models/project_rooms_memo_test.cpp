// Rebuilds of a storey's rooms that reuse what the storey remembers from the
// last one, held against rebuilds from scratch after every step of long random
// edit sequences: every field of every room, their order, the room data
// written back and the names and kinds the analysis gives must agree.

#include "models/project.h"

#include "models/room.h"

#include "../rooms/random_plans.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace M = orvu::models;
using orvu::Value;
using orvu::testing::RandomPlan;

namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_ring(const orvu::geom::Ring& a, const orvu::geom::Ring& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// The first field in which two rooms differ; null when none does.
const char* differing_field(const M::Room& a, const M::Room& b) {
  if (!same_ring(a.polygon, b.polygon)) return "polygon";
  if (!same_ring(a.interior, b.interior)) return "interior";
  if (!same_ring(a.outer, b.outer)) return "outer";
  if (!same_bits(a.area, b.area)) return "area";
  if (a.name != b.name) return "name";
  if (a.room_type != b.room_type) return "room_type";
  if (a.mat != b.mat) return "mat";
  if (a.key != b.key) return "key";
  if (a.uid != b.uid) return "uid";
  if (a.ceil != b.ceil) return "ceil";
  if (!same_bits(a.ceil_h, b.ceil_h)) return "ceil_h";
  if (!same_bits(a.ceil_top, b.ceil_top)) return "ceil_top";
  if (!same_bits(a.solid_h, b.solid_h)) return "solid_h";
  if (a.walled != b.walled) return "walled";
  if (a.rings != b.rings) return "rings";
  if (!same_bits(a.base_h, b.base_h)) return "base_h";
  if (!same_bits(a.slab_h, b.slab_h)) return "slab_h";
  if (a.wf_on != b.wf_on) return "wf_on";
  if (a.wf_kind != b.wf_kind) return "wf_kind";
  if (!same_bits(a.wf_h, b.wf_h)) return "wf_h";
  if (!same_bits(a.wf_pitch, b.wf_pitch)) return "wf_pitch";
  if (a.wf_opt.dump() != b.wf_opt.dump()) return "wf_opt";
  return nullptr;
}

struct Built {
  std::vector<M::Room> rooms;
  std::string room_data;  // as text: numbers to the last bit, kinds told apart
};

Built rebuilt(M::Project& p) {
  p.invalidate_rooms();
  Built b;
  for (const auto& r : p.rooms()) b.rooms.push_back(*r);
  b.room_data = p.room_data().dump();
  return b;
}

// The current storey's rooms with its memo and without, from the same room data.
// `copied` holds fresh copies of what the last rebuild read: the save check
// must say with them what it says with the copies the rebuild took over.
::testing::AssertionResult memo_agrees(M::Project& p, M::RoomsInputs& copied) {
  M::Floor& fl = p.floor();
  if (copied.set && fl._rooms_inputs.set) {
    const bool held = p._rooms_inputs_hold();
    std::swap(fl._rooms_inputs, copied);
    const bool fresh = p._rooms_inputs_hold();
    std::swap(fl._rooms_inputs, copied);
    if (held != fresh) return ::testing::AssertionFailure() << "the save check tells another story";
  }
  const Value data = fl.room_data;
  const auto memo = fl._faces_memo;
  fl._faces_memo.reset();
  const Built fresh = rebuilt(p);
  fl.room_data = data;
  fl._faces_memo = memo;
  const Built got = rebuilt(p);
  if (got.rooms.size() != fresh.rooms.size())
    return ::testing::AssertionFailure() << got.rooms.size() << " rooms instead of " << fresh.rooms.size();
  for (std::size_t i = 0; i < got.rooms.size(); ++i)
    if (const char* f = differing_field(got.rooms[i], fresh.rooms[i]))
      return ::testing::AssertionFailure() << "room " << i << " (" << fresh.rooms[i].key << "): " << f << " differs";
  if (got.room_data != fresh.room_data) return ::testing::AssertionFailure() << "the room data written back differs";
  copied = p._rooms_inputs();
  return ::testing::AssertionSuccess();
}

// A user's change of one room's settings (or of what its walls say about it).
std::string room_edit(M::Project& p, std::mt19937& rng) {
  const auto rooms = p.rooms();
  if (rooms.empty()) return "no room to set";
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const M::Room& r = *rooms[static_cast<std::size_t>(pick(int(rooms.size())))];
  Value& e = p.room_data()[r.key];
  if (!e.is_object()) e = Value::object();
  static const char* names[] = {"主卧", "", "书房", "厨房"};
  static const char* types[] = {"地基", "卫生间", "", "客厅"};
  switch (pick(10)) {
    case 0: e["name"] = names[pick(4)]; return "named " + r.key;
    case 1: e["type"] = types[pick(4)]; return "kind of " + r.key;
    case 2: e["mat"] = "tile_a", e["mat_auto"] = false; return "floor of " + r.key;
    case 3: e["ceil_h"] = 2500.0 + pick(5) * 100; e["base_h"] = pick(3) * 150; return "heights of " + r.key;
    case 4: e["wf_on"] = true, e["wf_kind"] = pick(2) ? "log" : "sq", e["wf_opt"] = {{"gap", 3}}; return "timber of " + r.key;
    case 5: p.room_data().erase(r.key); return "entry of " + r.key + " dropped";
    case 6: {  // every wall of the room a fence, or none
      const bool fence = pick(2) == 0;
      for (const auto& w : p.walls())
        if (r.key.find(w->uid) != std::string::npos) w->fence = fence ? "fence_wood" : "";
      return "fences of " + r.key;
    }
    case 7: {  // what only a save looks at: a finish, whole or not
      const bool whole = pick(2) == 0;
      for (const auto& w : p.walls())
        if (r.key.find(w->uid) != std::string::npos) w->decor = whole ? Value{{"skirt_h", 120}} : Value{{"skirt_h", 120.0}};
      return "finish of " + r.key;
    }
    case 8: {  // a height, now and then the same number of another kind
      const int h = 2400 + pick(2) * 100;
      for (const auto& w : p.walls())
        if (r.key.find(w->uid) != std::string::npos) w->height = pick(2) ? M::Num(h) : M::Num(double(h));
      return "wall heights of " + r.key;
    }
    default: {  // a door in one of its walls
      for (const auto& w : p.walls())
        if (r.key.find(w->uid) != std::string::npos) {
          auto door = std::make_shared<M::Opening>();
          door->kind = "door";
          door->s = 300.0;
          door->width = 800.0;
          w->openings.push_back(door);
          break;
        }
      return "door in " + r.key;
    }
  }
}

}  // namespace

// Two storeys, each drawn and edited at random, the current one switched now
// and then; after every step the current storey is rebuilt both ways.
TEST(RoomCacheMemo, RebuildsAgreeWithRebuildsFromScratch) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    std::mt19937 rng(seed);
    M::Project p;
    p.add_floor();
    std::vector<RandomPlan> plans{RandomPlan(seed), RandomPlan(seed + 500)};
    const auto draw = [&] {
      RandomPlan& plan = plans[static_cast<std::size_t>(p.cur)];
      p.walls() = plan.walls;
      p.furnitures().clear();
      int n = 0;
      for (const auto& r : plan.rings)
        p.furnitures().push_back(orvu::testing::ring_beam(r->x1.value(), r->y1.value(), r->x2.value(), r->y2.value(),
                                                          "b" + std::to_string(++n)));
    };
    draw();
    std::string what = "drawn";
    std::vector<M::RoomsInputs> copied(2);
    for (int step = 0; step < 40; ++step) {
      ASSERT_TRUE(memo_agrees(p, copied[static_cast<std::size_t>(p.cur)])) << "seed " << seed << ", step " << step << " (" << what << ")";
      switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0:
          p.cur = 1 - p.cur;
          what = "storey switched";
          break;
        case 1:
        case 2:
          what = room_edit(p, rng);
          break;
        case 3:
          p.style = p.style == "modern" ? "" : "modern";
          what = "style";
          break;
        default:
          what = plans[static_cast<std::size_t>(p.cur)].edit();
          break;
      }
      draw();
    }
  }
}
