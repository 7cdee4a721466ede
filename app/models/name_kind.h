#pragma once
// Room kind from a room name through the fit-out rule base's name table.
// Least version until the rule base is built: no keyword table yet, so every
// name gives the empty kind.

#include "base/value.h"

#include <string>

namespace orvu::models {

std::string name_kind(const Value& name);

}  // namespace orvu::models
