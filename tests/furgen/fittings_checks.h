#pragma once
// Shared by the fittings and openings tests: the group contract checks and
// the faces of one group by index.

#include "contract.h"

namespace orvu::furgen::test {

// The faces of group k (checked index).
inline const Faces& faces_of(const Groups& g, std::size_t k) { return g.at(k).faces; }

}  // namespace orvu::furgen::test
