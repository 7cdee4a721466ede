#pragma once
// The geometry kernel of the procedural models.

namespace orvu::furgen {}  // namespace orvu::furgen
