#pragma once
// One roof part built over a volume's outline: its eave ring (the outline
// grown by the overhang) and height field. The surface mesh, ridge and valley
// lines and framing members come with the roof structure builder.

#include "roof/record.h"

namespace orvu::roof {

// `courts` are the rings of the courts inside `base`: each stays open under
// an eave of its own.
RoofRecordPtr _build(int i, const Value& p, const Ring& base, double z_wall, const std::vector<Ring>& courts = {});

}  // namespace orvu::roof
