#pragma once
// The result of a dining or decor generator: one group per face list, in the
// order given, each with its colour and MAT preset, through _finish.

#include "furgen/catalogue.h"
#include "furgen/dining_colours.h"

#include <initializer_list>

namespace orvu::furgen {

struct GroupOf {
  Rgb col;
  Faces* faces;  // moved into the group
  const char* preset;
};

inline Groups finish_groups(std::initializer_list<GroupOf> parts) {
  const MatTable& m = MAT();
  Groups out;
  out.reserve(parts.size());
  for (const GroupOf& p : parts) out.push_back(group(p.col, std::move(*p.faces), m[p.preset]));
  return std::move(_finish(out));
}

}  // namespace orvu::furgen
