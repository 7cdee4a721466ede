// Slab and timber-floor settings of a project file: the input is opened as a
// project; the project's slab settings and each room's slab and timber-floor
// choices drive the slab take-off, the board layout and the timber-floor plan
// and build. A file that opens gives them all without an exception, plans
// whose counts and lengths are finite and not negative, a build of at most
// the stated number of members, and a project that still saves to text that
// opens again the same.

#include "models/room.h"
#include "project_use.h"
#include "slab/slab.h"
#include "slab/slab_report.h"
#include "woodfloor/woodfloor.h"

namespace M = orvu::models;
namespace S = orvu::slab;
namespace W = orvu::woodfloor;

namespace {

void sound(const orvu::Value& rec, const char* key) {
  const orvu::Value& v = orvu::get(rec, key);
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0)
    fuzz::finding("timber-floor take-off not a finite count:", key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<M::Project> opened = fuzz::open_input(data, size);
  if (!opened) return 0;
  M::Project& p = *opened;
  fuzz::must("the slab take-off:", [&] {
    for (int i = 0; i < p.floor_count(); ++i) (void)S::floor_stats(p, i);
    (void)S::report(p);
  });
  for (int i = 0; i < p.floor_count(); ++i) {
    p.set_cur(i);
    std::vector<M::Room> rooms;
    fuzz::must("the storey's rooms:", [&] {
      for (const auto& r : p.rooms(true)) rooms.push_back(*r);
    });
    for (const M::Room& room : rooms) {
      fuzz::must("the room's board layout:", [&] { (void)S::lay_room(room); });
      std::optional<orvu::Value> plan;
      fuzz::must("the room's timber-floor plan:", [&] { plan = W::plan_room(room); });
      if (plan) {
        orvu::Value q;
        fuzz::must("the timber-floor take-off:", [&] { q = W::quantity(*plan); });
        for (const char* k : {"joist_n", "joist_len_total", "joist_vol", "deck_n", "deck_area", "deck_sheets"})
          sound(q, k);
      }
      if (!room.wf_on) continue;
      const std::size_t before = p.floor().furnitures.size();
      fuzz::must("building the timber floor:", [&] { (void)W::build_room(p, room); });
      if (p.floor().furnitures.size() > before + W::MAX_BUILD_ITEMS) fuzz::finding("a build beyond its bound");
    }
    fuzz::must("the timber-floor report:", [&] { (void)W::report(p); });
  }
  fuzz::saves_again(p);
  return 0;
}
