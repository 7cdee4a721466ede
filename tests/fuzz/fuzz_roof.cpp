// Roof settings of a project file: the input is opened as a project and its
// stored roof record drives the roof. A file that opens gives parameters
// inside their ranges, a summary, hints, a report (or the report's own
// error), finite faces, and a build after which the project still has its
// rooms, finite faces, and saves to text that opens again the same.

#include "data/roofs.h"
#include "project_use.h"
#include "roof/assembly.h"
#include "roof/params.h"
#include "roof/report.h"

namespace M = orvu::models;
namespace R = orvu::roof;
namespace RR = orvu::roof::reports;

namespace {

void within(const orvu::Value& p, const char* key, double lo, double hi) {
  const orvu::Value& v = orvu::get(p, key);
  if (!v.is_number()) fuzz::finding("roof parameter not a number:", key);
  const double x = v.get<double>();
  if (!(x >= lo && x <= hi)) fuzz::finding("roof parameter out of its range:", key);
}

void read_roof(M::Project& p) {
  orvu::Value params;
  fuzz::must("the roof parameters:", [&] { params = R::params(p); });
  within(params, "pitch", orvu::data::ROOF_PITCH_MIN, orvu::data::ROOF_PITCH_MAX);
  within(params, "eave", orvu::data::ROOF_EAVE_MIN, orvu::data::ROOF_EAVE_MAX);
  within(params, "t", orvu::data::ROOF_T_MIN, orvu::data::ROOF_T_MAX);
  if (orvu::get(params, "parts").size() > std::size_t(orvu::data::ROOF_VOL_MAX)) fuzz::finding("too many roof parts");
  fuzz::must("the roof summary, hints and take-off:", [&] {
    (void)RR::plan(p);
    (void)RR::check(p);
    (void)RR::stats(p);
    (void)R::roof_floor(p);
  });
  (void)fuzz::reads([&] { (void)RR::report(p); });
  std::vector<orvu::mesh::Face> faces;
  fuzz::must("the roof faces:", [&] { faces = R::faces(p); });
  fuzz::finite_faces("roof faces:", faces);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<M::Project> opened = fuzz::open_input(data, size);
  if (!opened) return 0;
  M::Project& p = *opened;
  read_roof(p);
  fuzz::must("building the roof:", [&] { (void)RR::build(p); });
  fuzz::must("rooms after the roof build:", [&] {
    for (int i = 0; i < p.floor_count(); ++i) {
      p.set_cur(i);
      (void)p.rooms(true);
    }
  });
  read_roof(p);
  fuzz::saves_again(p);
  return 0;
}
