#pragma once
// The placement audit: what a finished room layout does against good
// furnishing (windows and doors blocked, a TV beside the sofa instead of
// facing it, pieces far from their partner, overlaps, a bed facing the
// bathroom door, a sofa turned from the TV), each fault with the placement spec keys
// that ask the placer to do better.

#include "autogen/layout.h"

#include <string>
#include <vector>

namespace orvu::place_reason {

struct Issue {
  const autogen::PlaceRec* rec = nullptr;  // the record at fault, by identity
  std::string code;
  autogen::RectP anchor;  // the partner's footprint for the four "far" codes
  Value patch = Value::object();
};

std::vector<Issue> audit(const std::vector<autogen::PlaceRec>& records, const std::vector<WinBand>& wbands = {},
                         const std::vector<autogen::Rect>& doors = {});
// The record of one of roles whose centre is nearest r's (the first of equals); null when none.
const autogen::PlaceRec* _nearest(const std::vector<autogen::PlaceRec>& records, const autogen::Rect& r,
                                  const std::vector<std::string_view>& roles,
                                  const autogen::PlaceRec* skip = nullptr);
// Facing the same way (dot above 0.7) and closer than 2600 mm.
bool _same_side(const autogen::Rect& a, const autogen::Rect& b);
bool _faces_bath_door(const autogen::Rect& r, const std::vector<autogen::Rect>& doors, double cos_min = 0.82,
                      double far = 6000.0);

}  // namespace orvu::place_reason
