/*
 * Turns an outline and its settings into the record of one roof part: the height field is set up
 * on the grown eave ring, and a ring of fewer than three corners gives a failure record instead.
 */
#include "roof/build_part.h"

#include "base/num.h"
#include "base/text_form.h"
#include "roof/params.h"

namespace orvu::roof {

RoofRecordPtr _build(int i, const Value& p, const Ring& base, double z_wall) {
  Ring ring = _offset_out(base, num::float_or(get(p, "eave"), 0.0));
  if (ring.size() < 3) return roof_failure("出挑后的檐口线算不出来（试试减小出挑）");
  auto r = std::make_shared<RoofRecord>();
  r->ok = true;
  r->idx = i;
  r->p = p;
  r->kind = text_or_empty(get(p, "kind"));
  if (r->kind.empty()) r->kind = "hip";
  r->base = base;
  r->ring = std::move(ring);
  r->z_wall = z_wall;
  // Reads `r->ring`, since the local `ring` was moved from above.
  r->fld = std::make_shared<const Field>(r->ring, p, z_wall);
  r->ridge_z = r->fld->ridge_z();
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) r->members[k];
  return r;
}

RoofRecordPtr roof_failure(std::string why) {
  auto r = std::make_shared<RoofRecord>();
  r->why = std::move(why);
  return r;
}

}  // namespace orvu::roof
