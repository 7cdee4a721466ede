#pragma once
// The keys of an object value joined by ",", for asserting key order.

#include "base/value.h"

#include <string>

namespace orvu::testing {

inline std::string joined_keys(const Value& d) {
  std::string out;
  for (auto it = d.begin(); it != d.end(); ++it) out += (out.empty() ? "" : ",") + it.key();
  return out;
}

}  // namespace orvu::testing
