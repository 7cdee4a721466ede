#pragma once
// Roof faces for the views: gable-wall colour, triangle area in space, member
// boxes and plain ridge beams.

#include "mesh/face.h"
#include "roof/consts.h"
#include "roof/record.h"

#include <QColor>

#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

using mesh::Face;

// The colour of the gable walls: the house wall finish, else the plan style's
// wall colour.
QColor _wall_col(const models::Project& project);

double _tri_area3(const P3& a, const P3& b, const P3& c);

// Boxes along a member's underside centre line, pieces of at most `seg`;
// none under 20 mm.
std::vector<Face> _member_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col,
                                double seg = SEG_MAX);

// One ridge beam: the top face, then the four sides.
std::vector<Face> _ridge_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col);

}  // namespace orvu::roof
