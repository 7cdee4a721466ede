#pragma once
// Roof faces for the views: gable-wall colour, triangle area in space, member
// boxes and plain ridge beams.

#include "mesh/face.h"
#include "roof/consts.h"
#include "base/value.h"
#include "roof/field.h"
#include "roof/record.h"

#include <QColor>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

using mesh::Face;

// The colour of the gable walls: the house wall finish, else the plan style's
// wall colour.
QColor _wall_col(const models::Project& project);

// A roof face of `kind` on `layer`.
Face _roof_face(std::vector<mesh::Vec3> pts, const QColor& col, int layer, const char* kind);

double _tri_area3(const P3& a, const P3& b, const P3& c);

// Boxes along a member's underside centre line, pieces of at most `seg`;
// none under 20 mm.
std::vector<Face> _member_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col,
                                double seg = SEG_MAX);

// The pieces `_member_faces` cuts a member into (0 when it gives none).
int _member_pieces(const P3& a3, const P3& b3, double seg = SEG_MAX);

// One ridge beam: the top face, then the four sides.
std::vector<Face> _ridge_faces(const P3& a3, const P3& b3, double w, double h, const QColor& col);

// Budget cost of one tile of the kind record `ti` (at least 3).
int _tile_tris(const Value& ti);

// Ridge tiles on a segment: counted along its length in space; none for a
// length that is not finite.
std::optional<int> _ridge_count(const P3& a3, const P3& b3);

// A face of the tile layer with the tile keys and `sub`.
Face _tile_face(const QColor& col, const char* sub);

// A tile kit shade of the tile colour `cb`: main, lit (112) or dark (114).
QColor _shade_of(const QColor& cb, int shade);

// One whole row of ridge tiles along a3 -> b3 within `budget`: (faces,
// triangles charged), or nothing. `w`, `h` 0 take the default row size.
std::pair<std::vector<Face>, int> _ridge_tiles(const P3& a3, const P3& b3, const Value& ti, std::string_view key,
                                                const std::vector<QColor>& cols, int budget, double w = 0.0,
                                                double h = 0.0);

// A base beam, `layers` narrowing courses and a row of ridge tiles on top;
// all or nothing within `budget`.
std::pair<std::vector<Face>, int> _ridge_stack(const P3& a3, const P3& b3, const Value& ti, std::string_view key,
                                                const std::vector<QColor>& cols, int budget, int layers = 2);

// The bed under a ridge or hip row along a3 -> b3: on each side a face from
// the roof surface up to `lift` over the line, `hw` off it, so no daylight
// shows between the row and the slopes it sits on; closed on top.
std::vector<Face> _ridge_bed(const P3& a3, const P3& b3, double hw, double lift, const Field& fld, const QColor& col);

// A finial: a square pyramid on (cx, cy) at z with a plate at its tip.
std::vector<Face> _apex_cap(double cx, double cy, double z, double w, double h, const std::vector<QColor>& cols);

// An open trough of GUTTER_W x GUTTER_H under a valley segment, level at its
// lower end: the bottom, then four sides.
std::vector<Face> _gutter_faces(const P3& a3, const P3& b3, const QColor& col);

// A level band from z0 to z1, `thick` to the right of a -> b when `inward`,
// else to the left: the face on the segment, the offset face, the top.
std::vector<Face> _band_faces(const Point& a2, const Point& b2, double z0, double z1, double thick,
                              const QColor& col, bool inward = true, int layer = ROOF_LAYER_OUT);

// A fascia board whose top runs from za to zb and whose face hangs `drop`
// below it; sides as for the band.
std::vector<Face> _fascia_faces(const Point& a2, const Point& b2, double za, double zb, double drop, double thick,
                                const QColor& col, bool inward = false, int layer = ROOF_LAYER_OUT);

// The eave edges that carry tile relief, by roof kind.
std::vector<int> _rib_edges(const Value& p, const Field& fld);

// One row of real tiles along edge k within `budget`: (faces, claimed), or
// nothing.
std::pair<std::vector<Face>, int> _eave_course(const Value& p, const Field& fld, const Ring& ring, int k,
                                                const Value& ti, std::string_view key, const std::vector<QColor>& cols,
                                                bool dang, int budget);

// The edges competing for a point of edge k's rib lines.
std::vector<int> _rib_dom(const Value& p, const Field& fld, int k);

// Distance from q to the nearest ring edge (0 for an empty ring).
double _dist_ring(const Ring& ring, const Point& q);

// Even-odd inside test.
bool _in_ring(const Ring& ring, const Point& q);

// A rib line from edge k at t along it, up its own slope, RIB_H above the
// surface, keeping 1.35 x hw from the outline; sampled every `seg` (RIB_SEG
// when absent or 1 mm or less).
// Every surface sample taken is counted off `left` when given; the line
// stops where it runs out.
std::vector<P3> _rib_pts(const Field& fld, const Ring& ring, int k, double t, const std::vector<int>& dom,
                         double hw = 0.0, std::optional<double> seg = std::nullopt, long long* left = nullptr);

// Rib line samples the tile relief of one roof part may take: the most any
// ordinary house takes many times over, so an outline kilometres long from a
// file cannot stall the 3D build.
inline constexpr long long RIB_SAMPLES_MAX = 400000;

// Columns of real tile courses up edge k's slope within `budget`: (faces,
// triangles spent); rib samples are counted off `left` when given.
std::pair<std::vector<Face>, int> _courses_on_edge(const Value& p, const Field& fld, int k, const Value& ti,
                                                    std::string_view key, const std::vector<QColor>& cols, double Ls,
                                                    double Ws, int budget, int grade = 1, long long* left = nullptr);

// What real tile courses take, handed on by the rib builder.
struct RibTiles {
  Value ti;
  std::string key;
  std::vector<QColor> cols;
  int grade = 1;
  double Ls = 0.0, Ws = 0.0;
  int budget = 0;
  long long* left = nullptr;  // rib samples still free, when counted
};

// Rib strips up edge k at `step`, or real tile courses at grade 1 and above
// with a tile kind: (faces, triangles spent; 0 for strips).
std::pair<std::vector<Face>, int> _ribs_on_edge(const Value& p, const Field& fld, int k, double step,
                                                 const QColor& col, const QColor& col_a, const QColor& col_b,
                                                 const RibTiles& tiles = {});

// The tile relief of one part: eave courses at grade 0, then ribs or tile
// courses on every rib edge, held to the part's budgets.
std::vector<Face> _tile_faces(const Value& p, const Field& fld, const Value& mat);

}  // namespace orvu::roof
