#pragma once
// One roof part built over a volume's outline: its eave ring (the outline
// grown by the overhang) and height field. The surface mesh, ridge and valley
// lines and framing members come with the roof structure builder.

#include "roof/record.h"

namespace orvu::roof {

RoofRecordPtr _build(int i, const Value& p, const Ring& base, double z_wall);

}  // namespace orvu::roof
