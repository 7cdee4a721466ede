#pragma once
// Slab thickness and beam depth rules: the one place where these sizes are
// bounded and put on their grid (10 mm for slabs, BEAM_H_STEP for beams).

#include "base/value.h"

namespace orvu::data {

// Any given thickness (number, numeric text, nothing) as an accepted slab
// thickness: a multiple of 10 within SLAB_H_MIN..SLAB_H_MAX, or SLAB_H_DEFAULT
// when nothing usable (or nothing above 0) is given.
double clamp_slab_h(const Value& v);

// A slab thickness for a clear span (span / 40, clamped); SLAB_H_DEFAULT without a span.
double slab_h_for_span(const Value& span);

// A beam depth for a clear span (span / 12, or / 6 for a cantilever), held to
// BEAM_H_MIN..BEAM_H_MAX and put on the BEAM_H_STEP grid.
double beam_h_for_span(const Value& span, bool cantilever = false);

}  // namespace orvu::data
