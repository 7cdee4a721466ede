// Applying a whole-house plan to a flat of about 50 rooms.
#include "autogen/whole_house.h"

#include "models/project.h"
#include "models/room.h"
#include "support/generated_house.h"

#include <benchmark/benchmark.h>

namespace A = orvu::autogen;
using orvu::Value;

namespace {

// One entry per room: floor, ceiling and four items round its middle.
Value plan_of(orvu::models::Project& p) {
  Value rooms = Value::array();
  for (const auto& r : p.rooms()) {
    const auto c = r->center();
    Value furn = Value::array();
    for (int k = 0; k < 4; ++k)
      furn.push_back(Value{{"key", "sofa"}, {"cx", c.x + 100.0 * k}, {"cy", c.y}, {"rot", 90 * k}});
    rooms.push_back(Value{{"key", r->key}, {"floor", "wood_oak"}, {"ceiling", "ceil_flat"}, {"ceiling_h", 2750.0},
                          {"furniture", furn}});
  }
  return Value{{"level", "standard"}, {"style", "cream"}, {"rooms", rooms}};
}

void BM_ApplyPlan(benchmark::State& st) {
  orvu::models::Project p("bench");
  orvu::test::make_house(p, 110, 1);
  const Value plan = plan_of(p);
  st.counters["rooms"] = double(plan["rooms"].size());
  for (auto _ : st) A::apply_plan(p, plan, true);
}
BENCHMARK(BM_ApplyPlan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
