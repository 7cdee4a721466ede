#pragma once
// Polygon inset: every edge moved inward by one distance, neighbours re-joined.

#include "geom/vec.h"

#include <optional>

namespace orvu::geom {

// The outline (either orientation) shrunk by `d` mm, in positive orientation; absent when it
// collapses, inverts, grows or is thrown beyond the outline's box, or is too degenerate to offset.
std::optional<Ring> inset_polygon(const Ring& poly, double d);

// Acceptance test of an inset candidate `out` of the working ring `poly`. Module-private, declared for tests.
bool _inset_sane(const Ring& poly, const Ring& out, double d);

// The outline with signed area >= 0: unchanged, or reversed.
Ring normalize_polygon_ccw(const Ring& poly);

}  // namespace orvu::geom
