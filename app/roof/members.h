#pragma once
// Framing under a roof part's surface: purlins and battens along the eaves,
// rafters up the slopes, trusses across the ridge, and the shared routines
// the member builders lay their rows with.

#include "base/value.h"
#include "roof/field.h"
#include "roof/record.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvu::roof {

using Members = std::map<std::string, std::vector<Member>>;

// (edge index, eave edge) of every edge that carries a slope.
struct Band {
  int ix;
  Point a, b;
};

// A stretch [t0, t1] of a sampled line inside the ring on edge `ix`'s slope.
struct Run {
  double t0, t1;
  int ix;
};

// The four member lists (purlin, rafter, batten, truss); a kind switched off
// gets an empty list.
Members _members(const Ring& ring, const Field& fld, const Value& p);

std::vector<Band> _bands(const Field& fld);

// Unit normal of a -> b pointing towards the field's centroid.
Point _inward(const Ring& ring, const Point& a, const Point& b, const Field& fld);

// The runs of at least `min_run` mm on the line p0 + dvec * t, 0 <= t <= L. The
// samples taken are counted off `left` when given, and never more than it holds.
std::vector<Run> _runs_on_line(const Ring& ring, const Field& fld, const Point& p0, const Point& dvec, double L,
                               double step = 120.0, long long* left = nullptr, double min_run = 200.0);

// Outline samples one member kind of a roof part may take: the most any
// ordinary house takes many times over, so rows kilometres long from a file
// cannot stall the roof build.
inline constexpr long long ROW_SAMPLES_MAX = 400000;

// Rows along every sloped eave edge, their tops on the surface.
std::vector<Member> _purlins(const Ring& ring, const Field& fld, const Value& pur);

// Rafters up every sloped eave edge under the surface, each in as few straight
// pieces as its slope allows (one on a plane).
std::vector<Member> _rafters(const Ring& ring, const Field& fld, const Value& raf);

// Four members per truss (bottom chord, two top chords, post) on stations
// across the ridge direction; gable, mansard and half-hip parts only.
std::vector<Member> _trusses(const Ring& ring, const Field& fld, const Value& tru, const Value& p);

}  // namespace orvu::roof
