#pragma once
// Shared pieces of the structural-member operations: what carries a spanning
// item's end (a wall or a pillar item), support signatures, poses, and the
// lenient readers of the attachment records kept in an item's `attrs`
// (records come from project files and undo snapshots, so a bad value must
// never stop the re-posing pass).

#include "base/value.h"
#include "geom/vec.h"
#include "models/records.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {

// One end's carrier of a spanning item: a wall (kind 'w') or a pillar item
// (kind 'p'). The kind is the code a span record stores. An item support
// always counts as one point, its centre.
struct Support {
  char kind = 'w';
  std::shared_ptr<Wall> wall;           // kind 'w'
  std::shared_ptr<FurnitureItem> item;  // kind 'p'

  static Support of(std::shared_ptr<Wall> w) { return Support{'w', std::move(w), nullptr}; }
  static Support of(std::shared_ptr<FurnitureItem> f) { return Support{'p', nullptr, std::move(f)}; }

  // Holds its record.
  bool valid() const { return kind == 'p' ? item != nullptr : wall != nullptr; }
  // The record's uid (empty for an invalid support).
  std::string uid() const;
  // The same record (identity, not equality).
  bool same(const Support& o) const;
};

// Numbers of a wall or support signature, each rounded to 1 decimal.
using Sig = std::vector<double>;

// Item centre and rotation (degrees, 0 <= rot < 360).
struct Pose {
  double cx = 0.0, cy = 0.0, rot = 0.0;
};

// Pose of a spanning item: centre, rotation in [0, 360) and its length (`w`).
struct SpanPose {
  double cx = 0.0, cy = 0.0, rot = 0.0, length = 0.0;
};

// Axis-aligned footprint (x_min, y_min, x_max, y_max), mm.
using Footprint = std::array<double, 4>;

namespace structs {

// A signature as a stored list of floats.
Value sig_value(const Sig& s);
// A stored signature (missing, empty or not a list of numbers reads as
// differing from any signature but the empty one) against a computed one.
bool sig_equal(const Value& stored, const Sig& sig);

// A number read from a record: numbers, booleans and numeric text convert;
// anything else (missing, empty, text that is no number, NaN, infinities)
// gives `def`.
double num_or(const Value& v, double def = 0.0);

// The text of a value (base/text_form.h).
std::string text_of(const Value& v);
// ASCII lower case.
std::string lower(std::string_view s);

// The item's `attrs` when it is a dictionary, else an empty one.
const Value& attrs_of(const FurnitureItem& f);
// A copy of the item's attrs without `key` (key order of the rest kept).
Value attrs_without(const FurnitureItem& f, std::string_view key);

// Size (w, d, h) of a placed item: its own sizes, else the catalogue's.
std::array<double, 3> item_dims(const FurnitureItem& f);
// Unit direction of the item's rotation.
orvu::geom::Point item_dir(const FurnitureItem& f);
// Signed angle difference a - b wrapped into [-180, 180).
double angle_diff(double a, double b);

}  // namespace structs

}  // namespace orvu::models
