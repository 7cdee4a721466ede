#pragma once
// The software 3D view.

namespace orvu::view3d {}  // namespace orvu::view3d
