#pragma once
// The stored plan records: openings, walls, placed items, free door and window
// symbols, text notes and dimension notes. Plain value records: every field is
// public, two records of one type are equal when all their fields are equal,
// and each has a dictionary form (to_dict / static from_dict) that is its
// entry in the project file and in undo snapshots. Storeys own them in lists
// of shared pointers, so a record keeps its address while it lives.

#include "base/value.h"
#include "geom/vec.h"
#include "geom/wall_arc.h"
#include "models/model_base.h"
#include "models/num_field.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvu::models {

class Project;

// Equality of dynamic values the way the records compare them: objects by
// their entries whatever the order, numbers by value (1 == 1.0).
bool value_eq(const Value& a, const Value& b);

// A door, window or plain opening in a wall; `s` is measured from the wall's
// first end along its reference line to the opening's near edge.
struct Opening {
  std::string kind{};  // "door", "window" or "opening"
  Num s{};
  Num width{};
  std::string uid{};
  int hinge = 1;  // 1 or -1
  std::string variant{};
  std::string part{};  // catalogue building part key
  Num height = 2100.0;
  Num bottom = 0.0;  // lower edge above the room floor
  bool outswing = false;
  Num swing_deg = 90.0;
  Value decor = Value::object();  // overrides of the wall-decor settings

  Value to_dict() const;
  static Opening from_dict(const Value& d);
  friend bool operator==(const Opening& a, const Opening& b);
};

// One straight or arc wall. (x1, y1)-(x2, y2) is its reference line, one face
// of the wall; the body lies `thick` wide towards the out normal.
struct Wall {
  // The numbers the network repair and room finding read of every wall, pass
  // after pass, come first and together: fewer cache lines per wall.
  Num x1{}, y1{}, x2{}, y2{};
  Num thick = DEFAULT_WALL_THICK;
  Num arc = 0.0;  // signed sagitta; an arc wall when |arc| > 0.5
  std::string uid{};
  std::vector<std::shared_ptr<Opening>> openings{};
  Num height = DEFAULT_WALL_H;
  Num h2 = 0.0;  // top height at p2 of a sloped wall; 0 = same as height
  std::string mat{};
  Value decor = Value::object();
  std::string fence{};
  std::vector<std::string> absorbed{};  // uids merged into this wall
  Num fence_seg = 0.0;
  std::string split_from{};

  bool is_arc() const;
  bool is_ramp() const;
  // The finish key in force: the wall's own, else the project's wall_mat.
  std::string wall_mat_key(const Project& project) const;

  // Geometry, recomputed from the fields on every call. `s` is the distance
  // from p1 along the reference line (along the arc on an arc wall).
  orvu::geom::Point p1() const { return {x1.value(), y1.value()}; }
  orvu::geom::Point p2() const { return {x2.value(), y2.value()}; }
  double length() const;
  std::optional<orvu::geom::ArcGeom> arc_geom() const;  // absent for a straight wall
  orvu::geom::Point dir(double s = 0.0) const;          // unit tangent; (0, 0) on a zero-length wall
  orvu::geom::Point normal(double s = 0.0) const;       // (-dir.y, dir.x): away from the body
  orvu::geom::Point point(double s) const;              // not clamped on a straight wall
  // A straight wall gives its two ends; an arc wall n points evenly spaced by arc length.
  std::vector<orvu::geom::Point> sample(int n = 16) const;
  // The centre line: the reference line shifted by thick / 2 towards the body (the bulge ignored).
  std::array<orvu::geom::Point, 2> axis() const;
  // Height of the top at s: from `height` at p1 to `h2` at p2 when h2 > 0.
  double top_h(double s = 0.0) const;

  Value to_dict() const;
  static Wall from_dict(const Value& d);
  // Compares the openings by value, element by element.
  friend bool operator==(const Wall& a, const Wall& b);
};

// Anything placed from the catalogue or an imported model.
struct FurnitureItem {
  std::string key{};
  Num cx{}, cy{};
  Num rot = 0;  // degrees, whole or fractional as set
  std::string uid{};
  std::optional<Num> w{}, d{}, h{};  // size overrides; absent = the catalogue's
  std::string model{};           // imported 3D model path
  std::string mount{};           // lamps: "ceil", "wall" or "floor"
  std::optional<Num> z{};
  bool on = true;
  Value attrs = Value::object();  // free-form attributes kept unchanged
  std::string group{};
  std::string fit{};

  Value to_dict() const;
  static FurnitureItem from_dict(const Value& d);
  friend bool operator==(const FurnitureItem& a, const FurnitureItem& b);
};

// A door or window symbol placed freely on the plan.
struct FreePart {
  std::string part{};
  Num cx{}, cy{};
  Num rot = 0;
  std::optional<Num> w{};
  std::string uid{};

  // The width: `w` when set, else the catalogue part's width (900 when it has none).
  double width() const;

  Value to_dict() const;
  static FreePart from_dict(const Value& d);
  friend bool operator==(const FreePart& a, const FreePart& b) = default;
};

struct TextNote {
  std::string text{};
  Num cx{}, cy{};
  int rot = 0;
  double size = 300.0;
  std::string font{};
  std::string color{};
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool vertical = false;
  std::string uid{};

  Value to_dict() const;
  static TextNote from_dict(const Value& d);
  friend bool operator==(const TextNote& a, const TextNote& b) = default;
};

struct DimNote {
  Num x1{}, y1{}, x2{}, y2{};
  std::string uid{};

  Value to_dict() const;
  static DimNote from_dict(const Value& d);
  friend bool operator==(const DimNote& a, const DimNote& b) = default;
};

// Lists of records look records up by value.
template <class T>
std::ptrdiff_t index_of_value(const std::vector<std::shared_ptr<T>>& list, const T& rec) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p && *p == rec; });
  return it == list.end() ? -1 : it - list.begin();
}

// Removes the first record equal to `rec`; false when there is none.
template <class T>
bool remove_value(std::vector<std::shared_ptr<T>>& list, const T& rec) {
  auto i = index_of_value(list, rec);
  if (i < 0) return false;
  list.erase(list.begin() + i);
  return true;
}

}  // namespace orvu::models
