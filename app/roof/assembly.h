#pragma once
// The roof of one storey as faces for the 3D views: surface and underside,
// gable walls, fascia, eave line, parapet, gutters, ridges, apex cap, tiles
// and, on request, the framing.

#include "base/value.h"
#include "roof/faces.h"

#include <optional>
#include <vector>

namespace orvu::roof {

// Fascia pieces per eave edge at most: a huge edge from a file stays cheap.
inline constexpr int FASCIA_MAX_N = 400;

// Member pieces per part at most, framing shown: an ordinary house takes a
// few thousand, a 60 x 30 m hall some fifteen thousand.
inline constexpr double MEM_PIECES_MAX = 30000.0;

// The faces of storey `idx`'s roof (the roof storey when none); empty when
// no roof can be made.
std::vector<Face> faces(models::Project& project, const std::optional<Value>& idx = std::nullopt);

// Dormers on the long eave edges of hip, gable, mansard and half-hip parts:
// four walls (material colour) reaching down to the slope, a window (frame
// and glass) in the wall facing the eave, a pyramid roof (accent); ten faces
// each.
std::vector<Face> _dormer_faces(const RoofRecord& gm, const QColor& col_top, const QColor& col_acc);

// The faces of one roof part, group by group.
std::vector<Face> _part_faces(const RoofRecord& gm, const models::Project& project);

}  // namespace orvu::roof
