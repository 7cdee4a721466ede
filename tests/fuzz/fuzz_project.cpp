// Project files: the input is opened into a live project. A bad file (a
// coordinate beyond the plan's bound among them) ends in ValueError with the
// live project unchanged; a file that opens holds no such wall, can have its
// rooms rebuilt and its wall corners solved on every storey, and is saved to
// text that opens again to the same project.

#include "app_folders.h"
#include "base/json_text.h"
#include "base/plan_limit.h"
#include "data/model_library.h"
#include "geom/wall_corner.h"
#include "geom/wall_solid.h"
#include "io/project_file.h"
#include "mesh/mesh.h"
#include "models/project.h"

namespace G = orvu::geom;
namespace M = orvu::models;
namespace io = orvu::io;

namespace {

std::string snapshot(M::Project& p) { return orvu::json::dump(p.to_dict(false)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::app_folders();
  static const bool hooked = (orvu::mesh::install_measure_hook(), true);
  (void)hooked;
  orvu::data::reset_model_registry();

  static M::Project live;
  static const std::string fresh = snapshot(live);
  const QString path = fuzz::in_scratch(QStringLiteral("plan.json"));
  fuzz::put(path, fuzz::bytes_of(data, size));

  if (!fuzz::reads([&] { (void)io::open_project(path, live); })) {
    if (snapshot(live) != fresh) fuzz::finding("a failed open changed the live project");
    return 0;
  }
  // The readers refuse every coordinate beyond the plan's bound, NaN and infinities too.
  for (int i = 0; i < live.floor_count(); ++i)
    for (const auto& w : live.floor_at(i).walls)
      for (double v : {w->x1.value(), w->y1.value(), w->x2.value(), w->y2.value(), w->thick.value()})
        if (!orvu::num::within_plan(v)) fuzz::finding("a wall beyond the plan's bound opened");
  std::string saved;
  fuzz::must("rooms, corners and save of an opened project:", [&] {
    for (int i = 0; i < live.floor_count(); ++i) {
      live.set_cur(i);
      (void)live.rooms(true);
      const auto& walls = live.floor().walls;
      const G::CornerSolution solve = G::corner_solve(walls);
      for (const auto& w : walls) (void)G::wall_solid(w, solve);
    }
    saved = io::document_text(live.to_dict());
  });
  // What a save writes opens again and saves to the same text.
  std::string resaved;
  fuzz::must("reopening a saved project:", [&] {
    M::Project again = M::Project::from_dict(orvu::json::parse(saved));
    resaved = io::document_text(again.to_dict());
  });
  if (resaved != saved) fuzz::finding("a saved project saves differently after opening it again");
  live.replace_with(M::Project());
  return 0;
}
