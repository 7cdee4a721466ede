#pragma once
// Shared steps of the targets that open a project file for one of its
// settings: the file opened into a fresh project, and the checks that what
// a builder made of it is finite and still saves and opens again.

#include "app_folders.h"
#include "base/json_text.h"
#include "data/model_library.h"
#include "io/project_file.h"
#include "mesh/face.h"
#include "mesh/mesh.h"
#include "models/project.h"

#include <cmath>
#include <optional>
#include <vector>

namespace fuzz {

// The input as a project file opened into a new project; none when the
// reader refused it.
inline std::optional<orvu::models::Project> open_input(const std::uint8_t* data, std::size_t size) {
  app_folders();
  static const bool hooked = (orvu::mesh::install_measure_hook(), true);
  (void)hooked;
  orvu::data::reset_model_registry();
  const QString path = in_scratch(QStringLiteral("plan.json"));
  put(path, bytes_of(data, size));
  orvu::models::Project p;
  if (!reads([&] { (void)orvu::io::open_project(path, p); })) return std::nullopt;
  return p;
}

inline void finite_faces(const char* what, const std::vector<orvu::mesh::Face>& faces) {
  for (const auto& f : faces) {
    if (f.pts.size() < 3) finding(what, "a face of fewer than three points");
    for (const auto& v : f.pts)
      for (double c : v)
        if (!std::isfinite(c)) finding(what, "a point not finite");
  }
}

// Rooms found on every storey: room settings are written for the rooms found,
// so both sides of a comparison of saved texts find them first.
inline void find_rooms(orvu::models::Project& p) {
  const int cur = p.cur;
  for (int i = 0; i < p.floor_count(); ++i) {
    p.set_cur(i);
    (void)p.rooms(true);
  }
  p.set_cur(cur);
}

// The project saves, and what it saves opens to a project that saves it the
// same way from then on. (Right after a builder the live project may still
// order or miss room settings that a fresh open finds.)
inline void saves_again(orvu::models::Project& p) {
  std::string saved, once, twice;
  must("saving the project:", [&] {
    find_rooms(p);
    saved = orvu::io::document_text(p.to_dict());
  });
  const auto reopen = [](const std::string& text) {
    orvu::models::Project again = orvu::models::Project::from_dict(orvu::json::parse(text));
    find_rooms(again);
    return orvu::io::document_text(again.to_dict());
  };
  must("reopening the saved project:", [&] {
    once = reopen(saved);
    twice = reopen(once);
  });
  if (twice != once) finding("a saved project saves differently after opening it again");
}

}  // namespace fuzz
