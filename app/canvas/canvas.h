#pragma once
// The plan editor widget.

namespace orvu::canvas {}  // namespace orvu::canvas
