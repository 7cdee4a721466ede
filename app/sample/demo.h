#pragma once
// A built-in sample project: a single-storey two-bedroom flat on a
// 12000 x 8000 mm outline with doors, windows, furniture and named rooms.
// Everything is fixed data; nothing is read from files.

#include <string>

namespace orvu::models {
class Project;
struct Wall;
}  // namespace orvu::models

namespace orvu::sample {

// Thickness of every demo wall, and the default of _w.
inline constexpr double T = 180.0;

models::Project make_demo(const std::string& name = "两室一厅示例");

// Builders of the demo; uids come from the project's own counter.
void _w(models::Project& pr, long long x1, long long y1, long long x2, long long y2, double thick = T);
void _op(models::Project& pr, models::Wall& w, const std::string& kind, long long s, long long width,
         int hinge = 1);
void _f(models::Project& pr, const std::string& key, long long cx, long long cy, long long rot = 0);

}  // namespace orvu::sample
