#pragma once
// The parameter record of one roof volume: a wing's style chosen from the
// project style's family and the wing's proportions, laid over the project's
// parameters (values the user stored keep priority), then the volume's own
// overrides.

#include "base/value.h"

#include <string>

namespace orvu::roof {

// The style key for the volume of `meta` under the parameters `p`.
std::string _auto_style(const Value& p, const Value& meta);

// The part parameter record of volume `k`; `raw` is the stored roof record
// (only its keys are read).
Value _part_params(const Value& p, const Value& raw, const Value& meta, int k);

}  // namespace orvu::roof
