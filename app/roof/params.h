#pragma once
// The stored roof record (the project's `roof`: only what the user chose) and
// the normalised roof parameter record derived from it on every call.

#include "base/value.h"

#include <string>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// `v` as a float limited to lo..hi; lo when it does not convert. NaN and
// +inf give hi, -inf gives lo.
double _clamp(const Value& v, double lo, double hi);

// The normalised roof parameters: the stored style's catalogue defaults with
// the stored values laid over them, numbers held to their ranges, the
// material resolved (`mat_key`, `matx`), per-volume entries filtered and the
// framing members completed. A new dictionary every call; never raises for
// bad stored values and never changes the project.
Value params(const models::Project& project);

// Stores a copy of the project's `roof` (empty when missing) with each value
// of `kw` (an object) put under its key, unchecked; returns the new `roof`.
Value set_param(models::Project& project, const Value& kw);

// Replaces the project's `roof` by one holding only the stored `style` (empty
// when none is stored) and returns it.
Value reset_params(models::Project& project);

// A switch of a parameter record: missing or null counts as on.
bool _switch_on(const Value& p, const char* key);

// The storey (0 = first) that carries the roof: the parameter `floor`, the
// top storey for -1 or an index outside the storeys.
int roof_floor(const models::Project& project);

}  // namespace orvu::roof
